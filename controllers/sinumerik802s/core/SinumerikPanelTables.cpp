/*
 * Steps the feed override through a fixed table and turns a PC key-down into what the key pad does
 * with it. The two feed functions share kFeedSteps: one finds a value in it and returns the
 * neighbour's index, the other turns an index back into a value. TranslatePcKey keeps no state; it
 * tries digits, then letters, then a switch, and answers with a command, with text or with an
 * empty action.
 */
#include "controllers/sinumerik802s/core/SinumerikPanelTables.h"

#include <Qt>

#include <algorithm>
#include <array>
#include <cmath>

namespace sinumerik {

namespace {

// Must stay in ascending order, since one step up or down is simply the next or previous index;
// the spacing is uneven.
constexpr std::array<double, kFeedOverrideSteps> kFeedSteps = {0,   0.01, 0.02, 0.04, 0.06, 0.08, 0.1, 0.2,
                                                               0.3, 0.4,  0.5,  0.6,  0.7,  0.75, 0.8, 0.85,
                                                               0.9, 0.95, 1.0,  1.05, 1.1,  1.15, 1.2};

PcKeyAction Command(int id, int latch = -1) { return {PcKeyAction::Command, id, latch, {}}; }
PcKeyAction Type(std::string text) { return {PcKeyAction::Type, 0, -1, std::move(text)}; }

// What Shift gives over the digits 0-9 on a US keyboard; 6 stays 6.
constexpr char kShiftedDigits[] = ")!@#$%6&*(";

}  // namespace

int FeedOverrideStep(double value, int direction) {
    // The tolerance absorbs rounding in value and is far below the smallest gap of 0.01, so at
    // most one entry matches. For example 1.0 is index 18, and up gives 19, which is 1.05; at 1.2
    // up stays at 22. A direction of 0 counts as down.
    for (int i = 0; i < kFeedOverrideSteps; ++i)
        if (std::fabs(kFeedSteps[size_t(i)] - value) <= 1e-6)
            return std::clamp(i + (direction > 0 ? 1 : -1), 0, kFeedOverrideSteps - 1);
    return -1;
}

// An index outside the table gives 1.0, so a -1 from FeedOverrideStep has to be caught before it
// gets here, or the override would jump to 1.0.
double FeedOverrideValue(int step) { return step >= 0 && step < kFeedOverrideSteps ? kFeedSteps[size_t(step)] : 1.0; }

PcKeyAction TranslatePcKey(int key, bool shift, bool keypad, bool shiftLatch) {
    // Qt numbers these keys consecutively, so the difference is the digit: Shift with Key_5 takes
    // index 5, a percent sign.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const int digit = key - Qt::Key_0;
        return Type(std::string(1, shift ? kShiftedDigits[digit] : char('0' + digit)));
    }
    // Letters come out in upper case with or without Shift.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return Type(std::string(1, char('A' + (key - Qt::Key_A))));
    switch (key) {
    case Qt::Key_Backspace: return Command(6838);
    case Qt::Key_Tab: return Type("    ");
    case Qt::Key_Return:
    case Qt::Key_Enter: return Command(6842);
    // Page Up and Up share one command and differ only in the latch they ask for, as do Page Down
    // and Down.
    case Qt::Key_PageUp: return Command(6846, 1);
    case Qt::Key_Up: return Command(6846, 0);
    case Qt::Key_PageDown: return Command(6845, 1);
    case Qt::Key_Down: return Command(6845, 0);
    case Qt::Key_Left: return Command(6843);
    case Qt::Key_Right: return Command(6844);
    case Qt::Key_Space: return Type(" ");
    // The shifted digits as the keyboard reports them.
    case Qt::Key_ParenRight: return Type(")");
    case Qt::Key_Exclam: return Type("!");
    case Qt::Key_At: return Type("@");
    case Qt::Key_NumberSign: return Type("#");
    case Qt::Key_Dollar: return Type("$");
    case Qt::Key_Percent: return Type("%");
    case Qt::Key_AsciiCircum: return Type("6");
    case Qt::Key_Ampersand: return Type("&");
    case Qt::Key_Asterisk: return keypad ? PcKeyAction{} : Type("*");
    case Qt::Key_ParenLeft: return Type("(");
    case Qt::Key_Plus: return Type("+");
    case Qt::Key_Minus: return Type(keypad || !shift ? "-" : "_");
    case Qt::Key_Underscore: return Type("_");
    case Qt::Key_Period:
        // On the numeric block the key pad's latch decides, not the PC's Shift.
        if (keypad) return shiftLatch ? PcKeyAction{} : Type(".");
        return Type(shift ? ">" : ".");
    case Qt::Key_Greater: return Type(">");
    case Qt::Key_Semicolon: return Type(shift ? ":" : ";");
    case Qt::Key_Colon: return Type(":");
    case Qt::Key_Equal: return Type(shift ? "+" : "=");
    case Qt::Key_Comma: return Type(shift ? "<" : ",");
    case Qt::Key_Less: return Type("<");
    case Qt::Key_Slash: return keypad ? PcKeyAction{} : Type("/");
    case Qt::Key_Question: return Type("/");
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return Type("[");
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return Type("]");
    case Qt::Key_Backslash: return Type(shift ? "|" : "\\");
    case Qt::Key_Bar: return Type("|");
    case Qt::Key_QuoteDbl: return Type("\"");
    case Qt::Key_Apostrophe: return shift ? Type("\"") : PcKeyAction{};
    default: return {};
    }
}

}  // namespace sinumerik
