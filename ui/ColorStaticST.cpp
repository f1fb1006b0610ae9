#include "ui/ColorStaticST.h"

#include "platform/Codepage.h"

#include <QPainter>

CColorStaticST::CColorStaticST(QWidget* parent)
    : MessageWindow<QLabel>(parent),
      m_bkColor(kt::ButtonFaceColor()),
      m_normalBk(kt::ButtonFaceColor()),
      m_normalText(kt::ButtonTextColor()),
      m_textColor(kt::ButtonTextColor()),
      m_textBlink{kt::ButtonTextColor(), kt::ButtonTextColor()},
      m_bkBlink{kt::ButtonFaceColor(), kt::ButtonFaceColor()} {}

void CColorStaticST::SetTextColor(std::int64_t colour) {
    m_textColor = kt::ColorOrDefault(colour, QPalette::ButtonText);
    update();
}

void CColorStaticST::SetBkColor(std::int64_t colour) {
    m_bkColor = kt::ColorOrDefault(colour, QPalette::Button);
    update();
}

void CColorStaticST::SetColors(std::int64_t background, std::int64_t text) {
    SetBkColor(background);
    SetTextColor(text);
    m_normalBk = m_bkColor;
    m_normalText = m_textColor;
}

void CColorStaticST::SetColorsAndFont(std::int64_t background, std::int64_t text, const QFont* font) {
    SetBkColor(background);
    SetTextColor(text);
    if (font) setFont(*font);
}

void CColorStaticST::SetTextColorAndFont(std::int64_t text, const QFont* font) {
    SetTextColor(text);
    if (font) setFont(*font);
}

void CColorStaticST::SetText(std::string text, bool highlight) {
    if (text != " " && highlight) {
        SetBkColor(kHighlightBk);
        SetTextColor(0);
    } else if (text == " ") {
        SetBkColor(m_normalBk);
        SetTextColor(m_normalText);
    }
    m_text = std::move(text);
    setText(kt::FromCp936(m_text));
}

void CColorStaticST::SetTextBlinkColors(kt::COLORREF first, kt::COLORREF second) {
    m_textBlink[0] = first;
    m_textBlink[1] = second;
}

int CColorStaticST::BlinkPeriod(unsigned speed) {
    switch (speed) {
    case 0: return 2000;
    case 1: return 1000;
    case 2: return 500;
    default: return int(speed);
    }
}

void CColorStaticST::SetBlink(int mode, unsigned speed) {
    KillTimer(kBlinkTimer);
    if (mode != m_textBlinkMode && mode == 0) update();
    m_textBlinkMode = mode;
    m_textBlinkStep = 0;
    if (mode == 1) SetTimer(kBlinkTimer, BlinkPeriod(speed));
}

void CColorStaticST::SetBkBlinkColors(kt::COLORREF first, kt::COLORREF second) {
    m_bkBlink[0] = first;
    m_bkBlink[1] = second;
    update();
}

void CColorStaticST::SetBkBlink(int mode, unsigned speed) {
    KillTimer(kBlinkTimer);
    m_bkBlinkMode = mode;
    m_bkBlinkStep = 0;
    if (mode == 1) SetTimer(kBlinkTimer, BlinkPeriod(speed));
}

void CColorStaticST::SetNotifyTarget(QObject* window, unsigned message) {
    m_notifyWindow = window;
    m_notifyMessage = message;
}

kt::COLORREF CColorStaticST::CurrentTextColor() const {
    return m_textBlinkMode == 1 ? m_textBlink[m_textBlinkStep] : m_textColor;
}

kt::COLORREF CColorStaticST::CurrentBkColor() const {
    return m_bkBlinkMode == 1 ? m_bkBlink[m_bkBlinkStep] : m_bkColor;
}

void CColorStaticST::OnTimer(int id) {
    if (id != kBlinkTimer) return;
    if (m_textBlinkMode == 1) m_textBlinkStep ^= 1;
    if (m_bkBlinkMode == 1) m_bkBlinkStep ^= 1;
    if (m_textBlinkMode != 1 && m_bkBlinkMode != 1) return;
    update();
    if (m_notifyWindow && (m_textBlinkStep == 1 || m_bkBlinkStep == 1))
        kt::PostMessage(m_notifyWindow, m_notifyMessage, kt::WPARAM(GetDlgCtrlID()), 0);
}

void CColorStaticST::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kt::ToQColor(CurrentBkColor()));
    p.setPen(kt::ToQColor(CurrentTextColor()));
    p.setFont(font());
    int flags = int(alignment());
    if (wordWrap()) flags |= Qt::TextWordWrap;
    p.drawText(contentsRect().adjusted(margin(), margin(), -margin(), -margin()), flags, text());
}
