/*
 * Drives the 7200CX keypad with key presses and timer ticks and checks its display, its blinking
 * lamp and the stored parameter values. DSPL moves through steps 0, 2, 3, 4, 5 and 1, and from 1
 * on to 2, so step 0 shows after the start or a fault reset but is not part of the cycle. A value
 * edited in step 1 goes into the table when the next DSPL leaves that step. The tests share no
 * keypad: they build their own Keypad, whose hooks record the timers in place of a window.
 */
#include "lab/devices/converters/Teco7200CXKeypadMachine.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using K = CTeco7200CXKeypadMachine;

struct Keypad {
    K keypad;
    std::map<int, int> timers;  // running timer -> period
    int restarts = 0;
    // The hooks are set before Start, so that the check timer which Start sets going is recorded.
    // They hold this, so a Keypad must not be copied or moved.
    Keypad() {
        K::Hooks hooks;
        hooks.startTimer = [this](int id, int ms) {
            timers[id] = ms;
            ++restarts;
        };
        hooks.stopTimer = [this](int id) { timers.erase(id); };
        keypad.SetHooks(hooks);
        keypad.Start();
    }
    void Keys(std::initializer_list<int> keys) {
        for (int k : keys) keypad.PressKey(k);
    }
    // A tick is passed on only while the check timer runs, as a stopped timer would send none.
    void Tick() {
        if (timers.count(K::kCheckTimer)) keypad.OnTimer(K::kCheckTimer);
    }
};

TEST(Teco7200CXKeypadMachine, DisplayCycleOverFrequencyVoltageAndParameters) {
    Keypad k;
    EXPECT_EQ(k.keypad.Shown(), "  0.0");
    EXPECT_FALSE(k.keypad.Led().Blinking());
    EXPECT_EQ(k.timers[K::kCheckTimer], 1000);

    struct Step { int key; const char* shown; bool editable; int step; };
    const Step steps[] = {
        {K::kUp, "  0.0", false, 0},         // no digit keys outside the editing steps
        {K::kDsplStr, " 60.0", true, 2},     // the frequency, editable
        {K::kUp, " 60.1", true, 2},          // the shown frequency takes the digit keys
        {K::kDown, " 60.0", true, 2},
        {K::kDsplStr, " 60.0", false, 3},
        {K::kDown, " 60.0", false, 3},
        {K::kDsplStr, "220.0", false, 4},
        {K::kDsplStr, "Pn00", true, 5},
        {K::kUp, "Pn01", true, 5},
        {K::kUp, "Pn02", true, 5},
        {K::kDsplStr, "060.0", true, 1},     // entry 2, 600 with divisor 10
        {K::kCursor, "060.0", true, 1},
        {K::kUp, "061.0", true, 1},
        {K::kCursor, "061.0", true, 1},
        {K::kDown, "051.0", true, 1},
        {K::kCursor, "051.0", true, 1},
        {K::kPrgDrv, "051.0", true, 1},      // PRG/DRV, FWD/REV and RUN change nothing
        {K::kFwdRev, "051.0", true, 1},
        {K::kRun, "051.0", true, 1},
        {K::kStopReset, "051.0", true, 1},   // nor STOP/RESET outside a fault
        {K::kDsplStr, " 60.0", true, 2},
    };
    // The rows run on one keypad, so each depends on the keys before it. In entry 2 the cursor
    // goes leftwards from the tenths: UP on the units makes 061.0, DOWN on the tens 051.0, and the
    // last DSPL stores 51.0 * 10 = 510.
    for (const Step& s : steps) {
        k.keypad.PressKey(s.key);
        EXPECT_EQ(k.keypad.Shown(), s.shown) << s.key;
        EXPECT_EQ(k.keypad.Led().Blinking(), s.editable) << s.key;
        EXPECT_EQ(k.keypad.DisplayStep(), s.step) << s.key;
    }
    EXPECT_EQ(k.keypad.SelectedParam(), 2);
    EXPECT_EQ(k.keypad.Params().Entry(2).value, 510);
    // The frequency shown in step 2 is the one stored there, kept through the cycle.
    EXPECT_DOUBLE_EQ(k.keypad.Frequency(), 60.0);
}

TEST(Teco7200CXKeypadMachine, EditedValuesAreStoredInRawUnits) {
    struct Case { int param; int ups; int raw; const char* shown; };
    const Case cases[] = {
        {2, 0, 600, "060.0"},   // the shown number times the divisor, not its integer part
        {2, 5, 605, "060.5"},
        {42, 3, 103, "01.03"},  // divisor 100
        {0, 1, 3, "0003"},      // no divisor: the integer
    };
    for (const Case& c : cases) {
        Keypad k;
        // Four DSPL presses lead from step 0 to Pn00. The number is then set digit by digit: for
        // 42 two UPs, the cursor key, then four UPs.
        k.Keys({K::kDsplStr, K::kDsplStr, K::kDsplStr, K::kDsplStr});
        for (int i = 0; i < c.param % 10; ++i) k.keypad.PressKey(K::kUp);
        if (c.param >= 10) {
            k.keypad.PressKey(K::kCursor);
            for (int i = 0; i < c.param / 10; ++i) k.keypad.PressKey(K::kUp);
        }
        k.keypad.PressKey(K::kDsplStr);
        ASSERT_EQ(k.keypad.SelectedParam(), c.param);
        for (int i = 0; i < c.ups; ++i) k.keypad.PressKey(K::kUp);
        EXPECT_EQ(k.keypad.Shown(), c.shown) << c.param;
        k.keypad.PressKey(K::kDsplStr);
        EXPECT_EQ(k.keypad.Params().Entry(c.param).value, c.raw) << c.param;
    }
}

TEST(Teco7200CXKeypadMachine, FrequencyEditedInStepTwoIsKept) {
    Keypad k;
    k.Keys({K::kDsplStr, K::kCursor, K::kCursor, K::kDown});
    EXPECT_EQ(k.keypad.Shown(), " 50.0");
    // Six presses go through steps 3, 4, 5, 1 and 2 to 3, so the value has survived a whole cycle,
    // voltage step included.
    k.Keys({K::kDsplStr, K::kDsplStr, K::kDsplStr, K::kDsplStr, K::kDsplStr, K::kDsplStr});
    EXPECT_EQ(k.keypad.Shown(), " 50.0");
    EXPECT_DOUBLE_EQ(k.keypad.Frequency(), 50.0);
}

TEST(Teco7200CXKeypadMachine, ParameterNumberPastTheTableShowsZeroAndStoresNothing) {
    Keypad k;
    k.Keys({K::kDsplStr, K::kDsplStr, K::kDsplStr, K::kDsplStr, K::kUp, K::kUp, K::kDsplStr});
    ASSERT_EQ(k.keypad.Shown(), "060.0");  // entry 2 is the current one now
    k.Keys({K::kDsplStr, K::kDsplStr, K::kDsplStr, K::kDsplStr});
    ASSERT_EQ(k.keypad.Shown(), "Pn00");
    // Nine UPs on both digits give Pn99, a number past the table's end. The display then falls
    // back to 0, and the two UPs that follow must not reach entry 2, which was the last valid one.
    for (int i = 0; i < 9; ++i) k.keypad.PressKey(K::kUp);
    k.keypad.PressKey(K::kCursor);
    for (int i = 0; i < 9; ++i) k.keypad.PressKey(K::kUp);
    ASSERT_EQ(k.keypad.Shown(), "Pn99");
    k.keypad.PressKey(K::kDsplStr);
    EXPECT_EQ(k.keypad.Shown(), "   0");
    EXPECT_EQ(k.keypad.SelectedParam(), 99);
    k.Keys({K::kUp, K::kUp, K::kDsplStr});
    EXPECT_EQ(k.keypad.Params().Entry(2).value, 600);  // the last entry shown keeps its value
}

TEST(Teco7200CXKeypadMachine, ShownVoltageTurnsIntoOverVoltageUntilStopReset) {
    Keypad k;
    k.Tick();
    EXPECT_EQ(k.keypad.Mode(), K::kNormal);  // the check only acts on the voltage
    k.Keys({K::kDsplStr, K::kDsplStr, K::kDsplStr});
    ASSERT_EQ(k.keypad.Shown(), "220.0");
    k.Tick();
    EXPECT_EQ(k.keypad.Shown(), "  ov");
    EXPECT_EQ(k.keypad.Mode(), K::kFault);
    EXPECT_FALSE(k.keypad.Led().Blinking());
    EXPECT_EQ(k.timers.count(K::kCheckTimer), 0u);

    for (int key : {K::kPrgDrv, K::kUp, K::kDown, K::kFwdRev, K::kDsplStr, K::kCursor, K::kRun}) {
        k.keypad.PressKey(key);
        EXPECT_EQ(k.keypad.Shown(), "  ov") << key;
    }
    // restarts counts each start, the one in the constructor included, so the difference is what
    // tells that STOP/RESET starts the check again exactly once.
    const int restarts = k.restarts;
    k.keypad.PressKey(K::kStopReset);
    EXPECT_EQ(k.keypad.Shown(), "  0.0");
    EXPECT_EQ(k.keypad.Mode(), K::kNormal);
    EXPECT_EQ(k.keypad.DisplayStep(), 0);
    EXPECT_EQ(k.restarts, restarts + 1);
    EXPECT_EQ(k.timers[K::kCheckTimer], 1000);
    k.keypad.PressKey(K::kDsplStr);
    EXPECT_EQ(k.keypad.Shown(), " 60.0");
}

}  // namespace
