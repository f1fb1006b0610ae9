#include "ui/SizingControlBar.h"

#include "platform/Codepage.h"

#include <QEvent>
#include <QMainWindow>
#include <QResizeEvent>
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
    m_width = defaultSize.width();
    setParent(frame);
    frame->addDockWidget(Qt::LeftDockWidgetArea, this);
    m_frame = frame;
    frame->installEventFilter(this);
    return true;
}

void CSizingControlBar::EnableDocking(Qt::DockWidgetAreas areas) { setAllowedAreas(areas); }

void CSizingControlBar::SetDragSwitch(bool on) {
    m_drag = on;
    setFeatures(on ? QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable : QDockWidget::NoDockWidgetFeatures);
}

bool CSizingControlBar::FrameHolds(int barWidth, int factor) const {
    return m_frame && m_frame->isVisible() && !isFloating() && m_frame->width() >= factor * barWidth + kSliver;
}

void CSizingControlBar::resizeEvent(QResizeEvent* event) {
    MessageWindow<QDockWidget>::resizeEvent(event);
    if (!FrameHolds(m_width, 1)) {
        // Hidden, or squeezed by a frame too small for it.
        if (width() < m_width) m_squeezed = true;
        return;
    }
    if (m_squeezed || !m_widthGiven) RestoreWidthLater();
    // The width the bar has while its frame holds it: the user's, after a drag.
    else if (FrameHolds(width(), 2)) m_width = width();
}

void CSizingControlBar::RestoreWidthLater() {
    if (m_width <= 0 || !FrameHolds(m_width, 1) || width() >= m_width || m_restorePending) return;
    m_restorePending = true;
    QTimer::singleShot(0, this, [this] {
        m_restorePending = false;
        if (!FrameHolds(m_width, 1) || width() >= m_width) return;
        m_frame->resizeDocks({this}, {m_width}, Qt::Horizontal);
        m_widthGiven = true;
        m_squeezed = false;
    });
}

bool CSizingControlBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize) OnSize(m_client->width(), m_client->height());
    // A frame made too small for the bar (hidden at first, minimised, or narrowed by a pane beside
    // it) squeezes it, and the bar would keep the squeezed width: it gets its width back once the
    // frame holds it again, after the frame has laid its docks out.
    if (watched == m_frame && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) RestoreWidthLater();
    return MessageWindow<QDockWidget>::eventFilter(watched, event);
}
