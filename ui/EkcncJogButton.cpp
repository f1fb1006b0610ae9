#include "ui/EkcncJogButton.h"

#include <QApplication>
#include <QMouseEvent>

CEkcncJogButton::CEkcncJogButton(QWidget* parent) : CBitmapButton(parent) {}

void CEkcncJogButton::SetNotify(QObject* dialog, unsigned message) {
    m_notify = dialog;
    m_message = message;
}

void CEkcncJogButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_notify) m_repeatTimer = SetTimer(kRepeatTimer, kRepeatPeriodMs);
    CBitmapButton::mousePressEvent(event);
}

void CEkcncJogButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) StopRepeat();
    CBitmapButton::mouseReleaseEvent(event);
}

void CEkcncJogButton::focusOutEvent(QFocusEvent* event) {
    CBitmapButton::focusOutEvent(event);
    StopRepeat();
}

void CEkcncJogButton::OnTimer(int id) {
    if (id != m_repeatTimer || m_repeatTimer == 0 || !m_notify) return;
    // A modal window (a refusal's message box) takes the release away from the key: the key
    // counts as let go, else its repeats would go on behind the box and bring up box after box.
    // It is drawn up again too, not left looking held.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window() && !modal->isAncestorOf(this)) {
        StopRepeat();
        setDown(false);
        return;
    }
    kt::PostMessage(m_notify, m_message, kt::WPARAM(GetDlgCtrlID()), 0);
}

void CEkcncJogButton::StopRepeat() {
    if (m_repeatTimer != 0) KillTimer(m_repeatTimer);
    m_repeatTimer = 0;
}
