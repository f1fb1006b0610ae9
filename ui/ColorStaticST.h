#pragma once
// The coloured text cell of the controller screens: text and background colours set by the
// owner, text and background that can blink (one timer, id 1, for both), and a fixed green
// "highlighted" look. Texts are CP936.
#include "platform/gui/Colors.h"
#include "platform/gui/MessageWindow.h"

#include <QLabel>

#include <cstdint>
#include <string>

class CColorStaticST : public kt::MessageWindow<QLabel> {
    Q_OBJECT
public:
    static constexpr int kBlinkTimer = 1;
    static constexpr kt::COLORREF kHighlightBk = 0x14DC32;  // RGB 50, 220, 20

    explicit CColorStaticST(QWidget* parent = nullptr);

    // -1 gives the system button text / button face colour.
    void SetTextColor(std::int64_t colour);
    void SetBkColor(std::int64_t colour);
    // Also remembers the two as the normal colours that SetText(" ") restores.
    void SetColors(std::int64_t background, std::int64_t text);
    void SetColorsAndFont(std::int64_t background, std::int64_t text, const QFont* font);
    void SetTextColorAndFont(std::int64_t text, const QFont* font);

    // A text other than a single blank with highlight set turns the cell green with black text; a
    // single blank restores the normal colours; other texts keep the colours as they are.
    void SetText(std::string text, bool highlight = false);
    const std::string& GetText() const { return m_text; }

    void SetTextBlinkColors(kt::COLORREF first, kt::COLORREF second);
    // mode 1 blinks; speed 0, 1, 2 give 2000, 1000, 500 ms, any other value is the period in ms.
    void SetBlink(int mode, unsigned speed);
    void SetBkBlinkColors(kt::COLORREF first, kt::COLORREF second);
    void SetBkBlink(int mode, unsigned speed);
    // Receives `message` (dialog id in WPARAM) on blink steps that show the second colour.
    void SetNotifyTarget(QObject* window, unsigned message);

    // What the next paint uses.
    kt::COLORREF CurrentTextColor() const;
    kt::COLORREF CurrentBkColor() const;
    int TextBlinkMode() const { return m_textBlinkMode; }
    int BkBlinkMode() const { return m_bkBlinkMode; }
    int TextBlinkStep() const { return m_textBlinkStep; }
    int BkBlinkStep() const { return m_bkBlinkStep; }
    bool BlinkTimerRunning() const { return Timers().IsRunning(kBlinkTimer); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void OnTimer(int id) override;

private:
    static int BlinkPeriod(unsigned speed);

    int m_textBlinkMode = 0;
    kt::COLORREF m_bkColor;
    kt::COLORREF m_normalBk;
    kt::COLORREF m_normalText;
    kt::COLORREF m_textColor;
    kt::COLORREF m_textBlink[2];
    int m_textBlinkStep = 0;
    kt::COLORREF m_bkBlink[2];
    int m_bkBlinkMode = 0;
    int m_bkBlinkStep = 0;
    QObject* m_notifyWindow = nullptr;
    unsigned m_notifyMessage = kt::WM_USER;
    std::string m_text;
};
