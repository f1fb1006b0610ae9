#pragma once
// A multi-line tip in a small box above and to the right of the pointer, a child of the view it
// describes. Texts are CP936; lines are split at line feeds.
#include <QFont>
#include <QPoint>
#include <QWidget>

#include <string>
#include <vector>

class CToolTip2 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kControlId = 0xFFFF;

    CToolTip2();
    // Makes the tip a child of the view (visible, empty, at the view's origin).
    void Create(QWidget* view);
    // Trailing white space is dropped before the text is split into lines.
    void SetTipText(const std::string& text);
    // 0 when there is no text or the tip already stands at the point; else shows it there, 1.
    int ShowTip(QPoint point);
    void HideTip();

    const std::vector<std::string>& Lines() const { return m_lines; }
    bool IsShown() const { return m_shown != 0; }
    QPoint LastPoint() const { return m_lastPoint; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawAt(QPoint point);

    std::vector<std::string> m_lines;
    std::string m_text;
    QWidget* m_view = nullptr;
    int m_shown = 0;
    QPoint m_lastPoint{0, 0};
    QFont m_font;
    int m_lineHeight = 0;
};
