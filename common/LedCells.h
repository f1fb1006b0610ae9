#pragma once
// The cells of a seven-segment keypad display without its window: glyph codes, the edit cursor,
// pair mode and blinking, digit stepping with carry and borrow. Shared by the display widget and
// the headless keypad models, so both read back the same text.
#include <array>
#include <string>

class CLedCells {
public:
    static constexpr int kMaxPositions = 14;
    static constexpr int kBlankCode = 10;

    static int CodeOf(char c);
    static char CharOf(int code);
    static int DigitValue(int code) { return code >= 0 && code <= 9 ? code : -1; }

    void SetCount(int count);
    // Right-aligned in the positions; at most 15 characters. The first "." within the shown
    // positions takes no position: it lights the point of the character before it.
    void SetText(const std::string& text, bool blink, int cursor, int pair);
    // The shown characters with the point after its position.
    std::string GetText() const;
    // The number shown after the leading letters, with its sign and point ("Pn12" 12, "060.0"
    // 60.0, "-099" -99); 0 when there is none.
    double GetValue() const;
    // The position whose point is lit; -1 for none.
    int PointPosition() const { return m_point; }
    // Turning blinking on also enables the cursor's value for good.
    void SetBlinking(bool on);
    void MoveCursor(bool left);
    void MoveCursorInField(bool left);
    // limit > 0: when the trailing number reaches it the number starts again at 0 (blinking);
    // true then.
    bool IncrementDigit(int limit, int position, int pair);
    void DecrementDigit(int position, int pair);
    int CursorValue() const;
    int TrailingNumber() const;
    int LeadingText(std::string& out) const;
    char CharAt(int position) const;
    int SetCharAt(char c, int position);
    int CodeAt(int position) const;

    int Cursor() const { return m_cursor; }
    int Pair() const { return m_pair; }
    int Count() const { return m_count; }
    bool Blinking() const { return m_blinking; }
    bool BlinkEnabled() const { return m_blinkEnabled != 0; }

private:
    int m_cursor = 3;
    int m_pair = 0;
    int m_blinkEnabled = 0;
    bool m_blinking = false;
    int m_count = 0;
    int m_point = -1;
    std::array<unsigned char, kMaxPositions> m_codes{};
};
