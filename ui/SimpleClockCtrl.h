#pragma once
// A static text that shows the local time (or date) and refreshes it once a second from a window
// timer.
#include "platform/gui/Colors.h"
#include "platform/gui/MessageWindow.h"

#include <QDateTime>
#include <QLabel>

#include <cstdint>
#include <string>

class CSimpleClockCtrl : public kt::MessageWindow<QLabel> {
    Q_OBJECT
public:
    static constexpr int kRefreshTimer = 1;
    static constexpr int kModeDate = 1;
    static constexpr int kModeTime = 2;

    explicit CSimpleClockCtrl(QWidget* parent = nullptr);

    // -1: the system button text / face colour.
    void SetTextColor(std::int64_t colour);
    void SetBkColor(std::int64_t colour);
    // No font: back to the system font.
    void SetColorsAndFont(std::int64_t background, std::int64_t text, const QFont* font);
    void SetMode(int mode) { m_mode = mode; }
    void Start();

    // What a timer tick shows at that moment: "hh:mm:ss" (mode 2) or "yyyy:mm:dd" (mode 1); any
    // other mode leaves the text.
    void Refresh(const QDateTime& now);
    const std::string& ShownText() const { return m_text; }
    int RunningTimer() const { return m_timer; }
    kt::COLORREF TextColor() const { return m_textColor; }
    kt::COLORREF BkColor() const { return m_bkColor; }

protected:
    void OnTimer(int id) override;

private:
    void ApplyColors();

    kt::COLORREF m_bkColor;
    int m_timer = 0;
    int m_mode = kModeTime;
    std::string m_text;
    kt::COLORREF m_textColor;
};
