#pragma once
// A thin bar between two sibling panes that the user drags to share the space between them.
// A horizontal bar lies between an upper and a lower pane, a vertical one between a left and a
// right pane. After a completed drag the parent receives message 2024 (WM_USER + 1000), 0, 0.
#include "platform/gui/MessageWindow.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class CSplitterBar : public kt::MessageWindow<QWidget> {
    Q_OBJECT
public:
    static constexpr unsigned kDraggedMessage = kt::WM_USER + 1000;
    static constexpr int kFrameSize = 4;   // the system sizing-frame thickness
    static constexpr int kBorderSize = 1;  // the system border thickness
    static constexpr int kLimitMargin = 40;

    explicit CSplitterBar(QWidget* parent = nullptr);
    ~CSplitterBar() override;

    // rect in the parent's client coordinates.
    bool Create(const QRect& rect, QWidget* parent, int id, bool horizontal);
    // Puts the bar on the edge of the first pane (below it, or right of it), lays the panes out
    // and limits the bar to the span from the first pane's top (left) to the second's bottom (right).
    void SetPanes(QWidget* first, QWidget* second);
    // Limits from the parent's client area: 40 pixels in from top and bottom (horizontal bar), or
    // its whole width (vertical bar).
    void UpdateLimits();

    bool IsHorizontal() const { return m_horizontal; }
    bool IsDragging() const { return m_dragging; }
    int Minimum() const { return m_min; }
    int Maximum() const { return m_max; }
    // The drag feedback rectangle now (parent coordinates); empty while not dragging.
    QRect DragRect() const { return m_dragging ? m_dragRect : QRect(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void LayoutPanes();
    void ShowFeedback(const QRect& rect);
    QRect FeedbackAt(QPoint parentPoint) const;

    QRect m_startRect;
    bool m_dragging = false;
    QRect m_lastDragRect;
    QRect m_dragRect;
    QPointer<QWidget> m_first;
    QPointer<QWidget> m_second;
    int m_min = 0;
    int m_max = 0;
    bool m_horizontal = true;
    QPointer<QWidget> m_feedback;  // child of the parent, shown while dragging
};
