/*
 * Shows the current time or date as label text, renewed by a one-second window timer. Start sets
 * the timer going, OnTimer passes the current moment to Refresh, and Refresh formats it by mode;
 * colour changes go through the widget's palette.
 */
#include "ui/SimpleClockCtrl.h"

#include "platform/TextFormat.h"

#include <QApplication>

CSimpleClockCtrl::CSimpleClockCtrl(QWidget* parent)
    : MessageWindow<QLabel>(parent), m_bkColor(kt::ButtonFaceColor()), m_textColor(kt::ButtonTextColor()) {
    // Without this the label would not paint the palette's Window colour behind its text.
    setAutoFillBackground(true);
    ApplyColors();
}

void CSimpleClockCtrl::ApplyColors() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kt::ToQColor(m_bkColor));
    pal.setColor(QPalette::WindowText, kt::ToQColor(m_textColor));
    setPalette(pal);
}

void CSimpleClockCtrl::SetTextColor(std::int64_t colour) {
    m_textColor = kt::ColorOrDefault(colour, QPalette::ButtonText);
    ApplyColors();
    update();
}

void CSimpleClockCtrl::SetBkColor(std::int64_t colour) {
    m_bkColor = kt::ColorOrDefault(colour, QPalette::Button);
    ApplyColors();
    update();
}

void CSimpleClockCtrl::SetColorsAndFont(std::int64_t background, std::int64_t text, const QFont* font) {
    SetBkColor(background);
    SetTextColor(text);
    setFont(font ? *font : QApplication::font());
}

void CSimpleClockCtrl::Start() {
    // Calling Start again replaces the running timer. The text first changes on the first tick,
    // about a second later.
    if (m_timer) KillTimer(m_timer);
    m_timer = SetTimer(kRefreshTimer, 1000);
}

void CSimpleClockCtrl::Refresh(const QDateTime& now) {
    // %02d is a minimum width, so the year keeps its four digits: 7 March 2024 becomes 2024:03:07.
    const QDate d = now.date();
    const QTime t = now.time();
    if (m_mode == kModeTime)
        m_text = kt::FormatText("%02d:%02d:%02d", {t.hour(), t.minute(), t.second()});
    else if (m_mode == kModeDate)
        m_text = kt::FormatText("%02d:%02d:%02d", {d.year(), d.month(), d.day()});
    else
        return;
    setText(QString::fromStdString(m_text));
}

void CSimpleClockCtrl::OnTimer(int id) {
    if (id == m_timer) Refresh(QDateTime::currentDateTime());
}
