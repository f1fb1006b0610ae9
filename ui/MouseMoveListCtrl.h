#pragma once
// A list that hands its mouse moves and right-button releases to its parent window as window
// messages without positions (the parent reads the pointer itself).
#include <QTreeWidget>

class CMouseMoveListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr unsigned kMouseMove = 0x0200;    // WM_MOUSEMOVE
    static constexpr unsigned kRButtonUp = 0x0205;    // WM_RBUTTONUP

    explicit CMouseMoveListCtrl(QWidget* parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PostRightButtonUp();
};
