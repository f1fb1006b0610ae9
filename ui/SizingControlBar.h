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
    // A new default size, while the bar has not been given one yet.
    void SetDefaultSize(QSize size) {
        if (!m_sized) m_defaultSize = size;
    }

protected:
    // The client area has this size now.
    virtual void OnSize(int cx, int cy) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_client;
    QMainWindow* m_frame = nullptr;
    QSize m_defaultSize;
    bool m_sized = false;
    bool m_drag = true;
};
