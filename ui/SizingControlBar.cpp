#include "ui/SizingControlBar.h"

#include "platform/Codepage.h"

#include <QEvent>
#include <QMainWindow>
#include <QTimer>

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
    // A frame made hidden is small: the dock would be squeezed to nothing and keep that width.
    m_frame = frame;
    frame->installEventFilter(this);
    return true;
}

void CSizingControlBar::EnableDocking(Qt::DockWidgetAreas areas) { setAllowedAreas(areas); }

void CSizingControlBar::SetDragSwitch(bool on) {
    m_drag = on;
    setFeatures(on ? QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable : QDockWidget::NoDockWidgetFeatures);
}

bool CSizingControlBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize) OnSize(m_client->width(), m_client->height());
    if (watched == m_frame && (event->type() == QEvent::Resize || event->type() == QEvent::Show) && !m_sized && m_frame->isVisible() && m_frame->width() >= 2 * m_defaultSize.width() &&
        m_defaultSize.width() > 0) {
        m_sized = true;
        // After the frame's layout has taken the new size.
        QTimer::singleShot(0, this, [this] {
            // The frame may have been made small again meanwhile (minimised): then the next size.
            if (!m_frame->isVisible() || m_frame->width() < 2 * m_defaultSize.width()) {
                m_sized = false;
                return;
            }
            m_frame->resizeDocks({this}, {m_defaultSize.width()}, Qt::Horizontal);
        });
    }
    return MessageWindow<QDockWidget>::eventFilter(watched, event);
}
