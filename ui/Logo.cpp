/*
 * Keeps a picture button at the right end of a tool bar and reports to the top-level window. A
 * repeating timer drives UpdatePosition, so the button follows the bar's width without watching
 * for resizes. One prompt string feeds both the status text, sent on mouse movement and withdrawn
 * on leaving, and the tool tip.
 */
#include "ui/Logo.h"

#include "platform/Codepage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolBar>

CLogo::CLogo(QWidget* parent) : MessageWindow<QPushButton>(parent) {
    SetDlgCtrlID(IDC_LOGO);
    setFlat(true);
    setMouseTracking(true);
    SetTimer(kPositionTimer, 100);
}

unsigned CLogo::LogoClickMessage() { return kt::RegisterWindowMessage("OnLogoClick"); }

void CLogo::SetPictures(const QPixmap& released, const QPixmap& pressed) {
    m_released = released;
    m_pressed = pressed;
    if (!released.isNull()) setFixedSize(released.size());
    update();
}

void CLogo::SetPrompt(std::string prompt) {
    m_prompt = std::move(prompt);
    setToolTip(kt::FromCp936(ToolTipText()));
}

// "Home\nOpen the start page" gives "Home" here and the rest as tool tip. Without a line feed find
// returns npos, and substr then takes the whole prompt.
std::string CLogo::StatusText() const { return m_prompt.substr(0, m_prompt.find('\n')); }

std::string CLogo::ToolTipText() const {
    const size_t lf = m_prompt.find('\n');
    return lf == std::string::npos ? m_prompt : m_prompt.substr(lf + 1);
}

QWidget* CLogo::GetDockBar() const { return qobject_cast<QToolBar*>(parentWidget()); }

void CLogo::UpdatePosition() {
    QWidget* bar = GetDockBar();
    // Under a parent that is not a tool bar the button is neither moved nor shown.
    if (!bar) return;
    const int edge = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // With a contents width of 800, a button 60 wide and an edge of 2, the target is x = 738.
    const QPoint target(bar->contentsRect().width() - width() - edge, 0);
    if (pos() != target) move(target);
    if (isHidden()) show();
}

void CLogo::OnTimer(int id) {
    if (id == kPositionTimer) UpdatePosition();
}

void CLogo::paintEvent(QPaintEvent* event) {
    const QPixmap& picture = isDown() && !m_pressed.isNull() ? m_pressed : m_released;
    if (picture.isNull()) return QPushButton::paintEvent(event);
    QPainter(this).drawPixmap(0, 0, picture);
}

void CLogo::mouseMoveEvent(QMouseEvent* event) {
    QPushButton::mouseMoveEvent(event);
    if (event->buttons() == Qt::NoButton) {
        const std::string status = StatusText();
        // The message carries the address of a local string, so the receiver must finish with it
        // before returning and must not keep the pointer.
        kt::SendMessage(window(), WM_SETMESSAGESTRING, 0, kt::LPARAM(&status));
    }
}

void CLogo::leaveEvent(QEvent* event) {
    kt::SendMessage(window(), WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    QPushButton::leaveEvent(event);
}

void CLogo::mouseReleaseEvent(QMouseEvent* event) {
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) kt::SendMessage(window(), LogoClickMessage(), 0, 0);
}
