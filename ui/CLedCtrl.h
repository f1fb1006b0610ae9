#pragma once
// The seven-segment display of the drive and inverter keypads: up to 14 positions drawn from a
// background picture and a strip of 12 x 17 glyphs, an edit cursor whose digit (or digit pair)
// blinks, and digit stepping with carry and borrow. Texts are single-byte.
#include "common/LedCells.h"
#include "platform/gui/MessageWindow.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <deque>
#include <string>

class CCLedCtrl : public kt::MessageWindow<QWidget> {
    Q_OBJECT
public:
    static constexpr int kMaxPositions = CLedCells::kMaxPositions;
    static constexpr int kBlankCode = CLedCells::kBlankCode;
    static constexpr int kBlinkTimer = 1;
    static constexpr int kBlinkPeriodMs = 500;
    // Each paint adds one trace entry; only the newest ones are kept.
    static constexpr size_t kMaxTraceEntries = 1000;

    explicit CCLedCtrl(QWidget* parent = nullptr);
    ~CCLedCtrl() override;

    static int CodeOf(char c) { return CLedCells::CodeOf(c); }
    static char CharOf(int code) { return CLedCells::CharOf(code); }
    static int DigitValue(int code) { return CLedCells::DigitValue(code); }

    // 0 on success, 1 when a picture is missing (the window then keeps its size).
    int LoadDigitBitmaps(int backgroundId, int glyphId, int count);
    // Right-aligned in the positions; at most 15 characters, the first "." within the shown
    // positions lights the point of the character before it. Returns 1.
    int SetText(const std::string& text, bool blink, int cursor, int pair);
    std::string GetText() const { return m_cells.GetText(); }
    // Shows cells a headless keypad composed (their count included), blinking as they do.
    void ShowCells(const CLedCells& cells);
    double GetValue() const { return m_cells.GetValue(); }
    void SetBlink(bool on);
    void MoveCursor(bool left);
    // Moves the cursor among positions 2 to count - 1 while it stands on a digit.
    void MoveCursorInField(bool left);
    // limit > 0: when the trailing number reaches it the number starts again at 0.
    void IncrementDigit(int limit, int position, int pair);
    void DecrementDigit(int ignored, int position, int pair);
    // -1 while blinking is off or there is no cursor.
    int CursorValue() const { return m_cells.CursorValue(); }
    int TrailingNumber() const { return m_cells.TrailingNumber(); }
    // The characters before the first digit; returns their number.
    int LeadingText(std::string& out) const { return m_cells.LeadingText(out); }
    // position < 0: the cursor's position.
    char CharAt(int position) const { return m_cells.CharAt(position); }
    int SetCharAt(char c, int position);

    int Cursor() const { return m_cells.Cursor(); }
    int Pair() const { return m_cells.Pair(); }
    int Count() const { return m_cells.Count(); }
    bool BlinkEnabled() const { return m_cells.BlinkEnabled(); }
    const CLedCells& Cells() const { return m_cells; }
    int BlinkPhase() const { return m_blinkPhase; }
    const std::deque<std::string>& TraceList() const { return m_trace; }
    // Writes the trace list as "<index> \t<entry>" without line breaks; false when the file
    // cannot be created.
    bool WriteTraceFile(const std::string& path) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void OnTimer(int id) override;

private:
    void AddTrace(const char* entry);
    void ComposeFrame(QPixmap& frame, bool blankCursor);

    CLedCells m_cells;
    int m_blinkPhase = 0;
    std::deque<std::string> m_trace;
    // The loaded background, under every composed frame so an unlit point leaves no trace.
    QPixmap m_background;
    QPixmap m_normalFrame;
    QPixmap m_cursorFrame;
    QPixmap m_glyphs;
};
