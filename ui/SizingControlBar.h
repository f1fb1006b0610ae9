#pragma once
// A resizable bar docked at a side of a frame (the frame being a QMainWindow): a gripper with the
// bar's title, a client area that the bar lays out on every size change, and a drag switch that
// lets the user float or move the bar from its gripper, or not.
#include "platform/gui/MessageWindow.h"

#include <QDockWidget>
#include <QSize>

#include <string>

class QMainWindow;

class CSizingControlBar : public kt::MessageWindow<QDockWidget> {
    Q_OBJECT
public:
    explicit CSizingControlBar(QWidget* parent = nullptr);

    // Puts the bar into the frame's left dock area at its default size (width used while docked
    // left or right; given to the bar once the frame is wide enough to hold it beside its central
    // widget). False when there is no frame.
    bool Create(const std::string& title, QMainWindow* frame, QSize defaultSize, int id);
    // The sides of the frame the bar may dock at.
    void EnableDocking(Qt::DockWidgetAreas areas);
    void SetDragSwitch(bool on);
    bool DragSwitch() const { return m_drag; }
    // The area the bar's controls are children of.
    QWidget* Client() const { return m_client; }
    QSize DefaultSize() const { return m_defaultSize; }
    // The width the bar has, or gets once its frame holds it, while docked.
    int DockedWidth() const { return m_width > 0 ? m_width : width(); }
    // A new default size, while the bar has not had one yet.
    void SetDefaultSize(QSize size) {
        if (m_widthGiven) return;
        m_defaultSize = size;
        m_width = size.width();
    }

protected:
    // The client area has this size now.
    virtual void OnSize(int cx, int cy) {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The frame is shown, the bar docked, and the frame at least factor times that width and a
    // sliver of its central widget wide.
    bool FrameHolds(int barWidth, int factor) const;
    static constexpr int kSliver = 16;
    // Gives the bar its width after the frame's next layout, when the frame holds it but the bar
    // is narrower.
    void RestoreWidthLater();

    QWidget* m_client;
    QMainWindow* m_frame = nullptr;
    QSize m_defaultSize;
    int m_width = 0;            // the width the bar should have while docked
    bool m_widthGiven = false;  // the bar had that width once (from then on it follows the user)
    bool m_restorePending = false;
    bool m_squeezed = false;    // narrower than its width since a frame too small for it
    bool m_drag = true;
};
