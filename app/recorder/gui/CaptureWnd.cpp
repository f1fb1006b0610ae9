#include "app/recorder/gui/CaptureWnd.h"

#include "app/recorder/gui/VscapWnd.h"
#include "common/GlobalIni.h"
#include "platform/Codepage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CCaptureWnd::CCaptureWnd(CVscapWnd* recorder) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
                                                m_recorder(recorder) {
    setWindowTitle("Mouse Capture Wnd");
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

void CCaptureWnd::SetFrame(const RecordRect& frame) {
    m_frame = frame;
    m_shown = !frame.IsEmpty();
    update();
}

void CCaptureWnd::ClearFrame() {
    m_shown = false;
    update();
}

void CCaptureWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_background.isNull())
        p.drawPixmap(mapFromGlobal(QPoint(0, 0)), m_background);
    else
        p.fillRect(rect(), QColor(0, 0, 0, 1));  // nearly transparent, so the window still takes the mouse
    if (!m_shown) return;
    const QPoint origin = mapFromGlobal(QPoint(0, 0));
    const QRect r = QRect(QPoint(m_frame.left, m_frame.top), QPoint(m_frame.right, m_frame.bottom)).translated(origin);
    // Edges: 3-pixel bands hatched in dark blue.
    QBrush hatch(QColor(0, 0, 100), Qt::BDiagPattern);
    for (const QRect& band : {QRect(r.left(), r.top(), r.width(), 3), QRect(r.left(), r.bottom() - 2, r.width(), 3),
                              QRect(r.left(), r.top(), 3, r.height()), QRect(r.right() - 2, r.top(), 3, r.height())}) {
        p.fillRect(band, QColor(255, 255, 255, 160));
        p.fillRect(band, hatch);
    }
    // The position box above the frame, or below it without room above.
    const QString text = kt::FromCp936(AreaInfoText(m_frame, g_LangMain.GetValueNoMark("CAMSETTINGDLG", "AREAINFO")));
    const QFontMetrics fm(font());
    QRect box(0, 0, fm.horizontalAdvance(text) + 16, fm.height() + 8);
    box.moveLeft(r.left() + 6);
    if (r.top() - 5 - box.height() >= 0)
        box.moveBottom(r.top() - 5);
    else
        box.moveTop(r.bottom() + 5);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 10, 10);
    p.drawText(box, Qt::AlignCenter, text);
}

void CCaptureWnd::mousePressEvent(QMouseEvent* event) {
    const QPoint g = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton) m_recorder->OnCaptureButtonDown(g.x(), g.y());
    if (event->button() == Qt::RightButton) m_recorder->OnCaptureRightButton();
}

void CCaptureWnd::mouseMoveEvent(QMouseEvent* event) {
    const QPoint g = event->globalPosition().toPoint();
    m_recorder->OnCaptureMouseMove(g.x(), g.y());
}

void CCaptureWnd::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint g = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton) m_recorder->OnCaptureButtonUp(g.x(), g.y());
}

void CCaptureWnd::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) m_recorder->OnCaptureEscape();
}
