#include "ui/SizingControlBar.h"

#include "platform/Codepage.h"

#include <QEvent>
#include <QMainWindow>

CSizingControlBar::CSizingControlBar(QWidget* parent) : MessageWindow<QDockWidget>(parent), m_client(new QWidget(this)) {
    setWidget(m_client);
    m_client->installEventFilter(this);
    SetDragSwitch(true);
}

bool CSizingControlBar::Create(const std::string& title, QMainWindow* frame, QSize defaultSize, int id) {
    if (!frame) return false;
    setWindowTitle(kt::FromCp936(title));
    setObjectName(QString("bar%1").arg(id));
    SetDlgCtrlID(id);
    m_defaultSize = defaultSize;
    setParent(frame);
    frame->addDockWidget(Qt::LeftDockWidgetArea, this);
    frame->resizeDocks({this}, {defaultSize.width()}, Qt::Horizontal);
    return true;
}

void CSizingControlBar::EnableDocking(Qt::DockWidgetAreas areas) { setAllowedAreas(areas); }

void CSizingControlBar::SetDragSwitch(bool on) {
    m_drag = on;
    setFeatures(on ? QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable : QDockWidget::NoDockWidgetFeatures);
}

bool CSizingControlBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize) OnSize(m_client->width(), m_client->height());
    return MessageWindow<QDockWidget>::eventFilter(watched, event);
}
