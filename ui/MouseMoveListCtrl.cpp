/*
 * Forwards the mouse to the parent widget in two ways: a move is sent first and then handled by
 * the tree as usual, while a right-button release is posted and stops there, whether it reaches
 * the list or its header.
 */
#include "ui/MouseMoveListCtrl.h"

#include "platform/gui/WindowMessage.h"

#include <QHeaderView>
#include <QMouseEvent>

CMouseMoveListCtrl::CMouseMoveListCtrl(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    header()->installEventFilter(this);
}

void CMouseMoveListCtrl::mouseMoveEvent(QMouseEvent* event) {
    kt::SendMessage(parentWidget(), kMouseMove, 0, 0);
    QTreeWidget::mouseMoveEvent(event);
}

void CMouseMoveListCtrl::PostRightButtonUp() { kt::PostMessage(parentWidget(), kRButtonUp, 0, 0); }

void CMouseMoveListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    // A right release coming through the event loop is posted to the parent and goes no further.
    if (event->button() == Qt::RightButton) {
        PostRightButtonUp();
        event->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

bool CMouseMoveListCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == header() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        PostRightButtonUp();
        // True keeps the release from the header itself.
        return true;
    }
    return QTreeWidget::eventFilter(watched, event);
}
