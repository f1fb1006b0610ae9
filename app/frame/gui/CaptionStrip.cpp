#include "app/frame/gui/CaptionStrip.h"

#include "ui/CaptionButton.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>
#include <QPainter>

namespace {
// Room for the buttons as the caption layout places them (right edge, 18-pixel steps).
constexpr int kStepWidth = 18;
constexpr int kHeight = 23;
}  // namespace

// The buttons place themselves in the frame geometry of their window; for this child window that
// is its parent's coordinates.
QPoint CCaptionStrip::WindowPoint(QMouseEvent* event) const { return event->position().toPoint() + pos(); }

CCaptionStrip::CCaptionStrip(QWidget* receiver, int buttons, QWidget* parent)
    : kt::MessageWindow<QWidget>(parent), m_receiver(receiver) {
    setFixedSize(buttons * kStepWidth + 22, kHeight);
    setMouseTracking(true);
    CCaptionButton::Style style;
    style.thickFrame = style.minMaxBox = style.sysMenu = false;
    CCaptionButton::InstallCaptionButtons(this, style, {});
}

CCaptionStrip::~CCaptionStrip() { CCaptionButton::Uninstall(); }

kt::LRESULT CCaptionStrip::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    if (message == CCaptionButton::HitMessage() && m_receiver) return kt::SendMessage(m_receiver, message, wParam, lParam);
    return 0;
}

void CCaptionStrip::SetActive(bool active) {
    CCaptionButton::CaptionWindowProc(CCaptionButton::WM_NCACTIVATE, active ? 1 : 0, 0);
    update();
}

bool CCaptionStrip::FrameActive() const {
    if (isActiveWindow()) return true;
    const QWindow* handle = window()->windowHandle();
    return handle && handle->isActive() && !QGuiApplication::modalWindow();
}

// The frame is not told every activation: a covering window that had the focus and is taken into
// the frame as a child (the welcome page) keeps the focus inside the frame without one. The
// buttons take the state afresh before they are drawn or meet the mouse.
void CCaptionStrip::SyncActive() {
    const int active = FrameActive() ? 1 : 0;
    if (active != CCaptionButton::CaptionActive())
        CCaptionButton::CaptionWindowProc(CCaptionButton::WM_NCACTIVATE, kt::WPARAM(active), 0);
}

void CCaptionStrip::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    SetActive(true);
}

void CCaptionStrip::paintEvent(QPaintEvent*) {
    SyncActive();
    QPainter p(this);
    const QImage& surface = CCaptionButton::FrameSurface();
    p.drawImage(0, 0, surface);
}

void CCaptionStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    SyncActive();
    CCaptionButton::CaptionWindowProc(CCaptionButton::WM_NCLBUTTONDOWN, 0, CCaptionButton::PackPoint(WindowPoint(event)));
    update();
}

void CCaptionStrip::mouseMoveEvent(QMouseEvent* event) {
    SyncActive();
    CCaptionButton::CaptionWindowProc(CCaptionButton::WM_NCMOUSEMOVE, 0, CCaptionButton::PackPoint(WindowPoint(event)));
    update();
}

void CCaptionStrip::leaveEvent(QEvent* event) {
    // A point outside every button takes the highlight away.
    CCaptionButton::CaptionWindowProc(CCaptionButton::WM_NCMOUSEMOVE, 0, CCaptionButton::PackPoint(QPoint(-1000, -1000)));
    update();
    QWidget::leaveEvent(event);
}
