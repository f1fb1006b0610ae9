// The feed override steps and the PC keyboard as the SINUMERIK key pad.
#include "controllers/sinumerik802s/core/SinumerikPanelTables.h"

#include <Qt>

#include <gtest/gtest.h>

namespace {

using sinumerik::FeedOverrideStep;
using sinumerik::FeedOverrideValue;
using sinumerik::PcKeyAction;
using sinumerik::TranslatePcKey;

TEST(FeedOverrideSteps, StepThroughTheTableAndStayAtItsEnds) {
    struct Case {
        double from;
        int direction;
        double to;  // -1: not a step, stays
    };
    const Case cases[] = {
        {1.0, 1, 1.05}, {1.0, -1, 0.95}, {0.0, -1, 0.0},   {1.2, 1, 1.2},   {0.02, 1, 0.04},
        {0.7, 1, 0.75}, {0.1, -1, 0.08}, {0.9999999, 1, 1.05}, {0.33, 1, -1}, {1.5, -1, -1},
    };
    for (const Case& c : cases) {
        const int step = FeedOverrideStep(c.from, c.direction);
        // 0.0 is a real expected value, so the marker for "no step" has to be negative.
        if (c.to < 0) {
            EXPECT_EQ(step, -1) << c.from;
        } else {
            // ASSERT leaves the test at once, so FeedOverrideValue is not called with a negative
            // index.
            ASSERT_GE(step, 0) << c.from;
            EXPECT_NEAR(FeedOverrideValue(step), c.to, 1e-9) << c.from << " " << c.direction;
        }
    }
    // Up from 0 % reaches 120 % in 22 presses.
    double v = 0.0;
    // Each value goes back in as the next start, so the lookup must recognise every value the
    // table itself hands out. The presses beyond the 22 needed check that the top step holds.
    for (int i = 0; i < 30; ++i) v = FeedOverrideValue(FeedOverrideStep(v, 1));
    EXPECT_NEAR(v, 1.2, 1e-9);
}

// Rows that are not Type expect an empty text and rows that are not Command expect command 0, so a
// translation that fills a field its kind does not use fails too.
TEST(PcKeyboard, KeysTranslateAsOnAUsKeyboard) {
    struct Case {
        int key;
        // Qt gives a key the same code on the main block and on the keypad, so the flag has to
        // separate them: Key_Slash with Shift expects "/", but from the keypad it expects no
        // action.
        bool shift, keypad, latch;
        PcKeyAction::Kind kind;
        const char* text;
        // PageUp and Up expect the same command 6846 and PageDown and Down the same 6845. Only
        // shiftLatch tells the keys of a pair apart: 1 for the page keys, 0 for the arrows.
        int command, shiftLatch;
    };
    // A shifted key can arrive as its base key or as the shifted character, so some keys stand
    // here in both forms: Key_6 and Key_AsciiCircum both expect "6", Key_Slash and Key_Question
    // both expect "/".
    const Case cases[] = {
        {Qt::Key_A, false, false, false, PcKeyAction::Type, "A", 0, -1},
        {Qt::Key_Q, true, false, false, PcKeyAction::Type, "Q", 0, -1},  // letters ignore Shift
        {Qt::Key_7, false, false, false, PcKeyAction::Type, "7", 0, -1},
        {Qt::Key_1, true, false, false, PcKeyAction::Type, "!", 0, -1},
        {Qt::Key_6, true, false, false, PcKeyAction::Type, "6", 0, -1},
        {Qt::Key_AsciiCircum, true, false, false, PcKeyAction::Type, "6", 0, -1},  // Shift+6 as X reports it
        {Qt::Key_0, true, false, false, PcKeyAction::Type, ")", 0, -1},
        {Qt::Key_5, false, true, false, PcKeyAction::Type, "5", 0, -1},
        {Qt::Key_Plus, false, true, false, PcKeyAction::Type, "+", 0, -1},
        {Qt::Key_Minus, false, true, false, PcKeyAction::Type, "-", 0, -1},
        {Qt::Key_Minus, true, false, false, PcKeyAction::Type, "_", 0, -1},
        {Qt::Key_Period, false, true, false, PcKeyAction::Type, ".", 0, -1},
        {Qt::Key_Period, false, true, true, PcKeyAction::None, "", 0, -1},  // keypad point under SHIFT latch
        {Qt::Key_Period, true, false, false, PcKeyAction::Type, ">", 0, -1},
        {Qt::Key_Semicolon, true, false, false, PcKeyAction::Type, ":", 0, -1},
        {Qt::Key_Equal, true, false, false, PcKeyAction::Type, "+", 0, -1},
        {Qt::Key_Comma, true, false, false, PcKeyAction::Type, "<", 0, -1},
        {Qt::Key_Slash, true, false, false, PcKeyAction::Type, "/", 0, -1},
        {Qt::Key_Question, true, false, false, PcKeyAction::Type, "/", 0, -1},
        {Qt::Key_BraceLeft, true, false, false, PcKeyAction::Type, "[", 0, -1},
        {Qt::Key_Backslash, true, false, false, PcKeyAction::Type, "|", 0, -1},
        {Qt::Key_Apostrophe, false, false, false, PcKeyAction::None, "", 0, -1},
        {Qt::Key_QuoteDbl, true, false, false, PcKeyAction::Type, "\"", 0, -1},
        {Qt::Key_Tab, false, false, false, PcKeyAction::Type, "    ", 0, -1},
        {Qt::Key_Space, false, false, false, PcKeyAction::Type, " ", 0, -1},
        {Qt::Key_Backspace, false, false, false, PcKeyAction::Command, "", 6838, -1},
        {Qt::Key_Return, false, false, false, PcKeyAction::Command, "", 6842, -1},
        {Qt::Key_Enter, false, true, false, PcKeyAction::Command, "", 6842, -1},
        {Qt::Key_PageUp, false, false, false, PcKeyAction::Command, "", 6846, 1},
        {Qt::Key_Up, false, false, true, PcKeyAction::Command, "", 6846, 0},
        {Qt::Key_PageDown, false, false, false, PcKeyAction::Command, "", 6845, 1},
        {Qt::Key_Down, false, false, false, PcKeyAction::Command, "", 6845, 0},
        {Qt::Key_Left, false, false, false, PcKeyAction::Command, "", 6843, -1},
        {Qt::Key_Right, false, false, false, PcKeyAction::Command, "", 6844, -1},
        {Qt::Key_Asterisk, false, true, false, PcKeyAction::None, "", 0, -1},
        {Qt::Key_Slash, false, true, false, PcKeyAction::None, "", 0, -1},
        {Qt::Key_Escape, false, false, false, PcKeyAction::None, "", 0, -1},
        {Qt::Key_F1, false, false, false, PcKeyAction::None, "", 0, -1},
        {Qt::Key_Delete, false, false, false, PcKeyAction::None, "", 0, -1},
        {Qt::Key_Shift, true, false, false, PcKeyAction::None, "", 0, -1},
    };
    for (const Case& c : cases) {
        const PcKeyAction a = TranslatePcKey(c.key, c.shift, c.keypad, c.latch);
        // EXPECT lets the loop go on, so one run reports all failing rows. The key is printed in
        // hexadecimal, the form in which Qt lists its key codes.
        EXPECT_EQ(a.kind, c.kind) << std::hex << c.key;
        EXPECT_EQ(a.text, c.text) << std::hex << c.key;
        EXPECT_EQ(a.command, c.command) << std::hex << c.key;
        EXPECT_EQ(a.shiftLatch, c.shiftLatch) << std::hex << c.key;
    }
}

}  // namespace
