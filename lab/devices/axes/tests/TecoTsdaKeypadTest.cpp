// The TSDA keypad on a fake clock: key sequences through the modes and function items, parameter
// editing on the drive's table, the alarm refresh of each pass and the jog.
#include "lab/devices/axes/TecoTsdaKeypad.h"
#include "lab/devices/params/PnParam.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <strings.h>

namespace {

using K = CTecoTsdaKeypad;

struct Keypad {
    int64_t now = 0;
    CPnParam table;
    int jogCalls = 0;
    CTecoTsdaKeypad pad{[this] { return now; }};

    explicit Keypad(bool powered = true) {
        pad.SetParamTable(&table);
        pad.SetJogHandler([this] { ++jogCalls; });
        if (powered) pad.SetServoOn(1);
    }
    void Tap(int key) {
        pad.OnKeyPress(key);
        pad.OnKeyRelease(key);
    }
    void Taps(int key, int n) {
        for (int i = 0; i < n; ++i) Tap(key);
    }
    void Wait(int ms) {
        for (int t = 0; t < ms; t += 50) {
            now += 50;
            pad.Tick();
        }
    }
    void HoldS() {
        pad.OnKeyPress(K::kKeyS);
        Wait(1000);
        pad.OnKeyRelease(K::kKeyS);
    }
    // The display reads back in its glyphs' letters ("fn000" as "Fn000"): compare ignoring case,
    // blanks trimmed.
    std::string Text() const {
        std::string t = pad.DisplayText();
        while (!t.empty() && t.front() == ' ') t.erase(t.begin());
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    }
};

#define EXPECT_SHOWS(k, text) EXPECT_EQ(strcasecmp((k).Text().c_str(), text), 0) << (k).Text()

TEST(TecoTsdaKeypad, PowerAndModeCycle) {
    Keypad k(false);
    EXPECT_SHOWS(k, "");
    k.Tap(K::kKeyM);  // unpowered: stays blank
    EXPECT_SHOWS(k, "");
    EXPECT_EQ(k.pad.Mode(), 0);
    k.pad.SetServoOn(1);
    EXPECT_SHOWS(k, "0");
    const char* cycle[] = {"fn000", "pn000", "dn000", "fn000"};
    for (const char* text : cycle) {
        k.Tap(K::kKeyM);
        EXPECT_SHOWS(k, text);
        EXPECT_TRUE(k.pad.Display().Blinking());
        EXPECT_EQ(k.pad.Display().Cursor(), 4);
    }
    k.pad.SetServoOn(0);
    EXPECT_SHOWS(k, "");
    k.pad.SetServoOn(1);
    EXPECT_SHOWS(k, "0");
    EXPECT_EQ(k.pad.Mode(), 0);
}

TEST(TecoTsdaKeypad, FunctionCodesWrapUpAndStopAtZeroDown) {
    Keypad k;
    k.Tap(K::kKeyM);
    k.Tap(K::kKeyD);
    EXPECT_SHOWS(k, "fn000");
    k.Taps(K::kKeyU, 10);
    EXPECT_SHOWS(k, "fn010");
    k.Tap(K::kKeyU);
    EXPECT_SHOWS(k, "fn000");
    // Short S moves the cursor among the digits and never enters mode 4.
    k.pad.OnKeyPress(K::kKeyS);
    k.Wait(900);
    k.pad.OnKeyRelease(K::kKeyS);
    EXPECT_EQ(k.pad.Mode(), 1);
    EXPECT_EQ(k.pad.Display().Cursor(), 3);
}

TEST(TecoTsdaKeypad, JogTurnsAndStops) {
    Keypad k;
    k.Tap(K::kKeyM);
    k.Taps(K::kKeyU, 2);
    EXPECT_SHOWS(k, "fn002");
    EXPECT_EQ(k.pad.IsRunAllowed(), 0);
    k.HoldS();
    EXPECT_SHOWS(k, "jog--");
    EXPECT_EQ(k.pad.Mode(), 4);
    EXPECT_EQ(k.pad.IsRunAllowed(), 1);
    struct Case {
        int key;
        const char* shown;
        int dir;
    };
    for (const Case c : {Case{K::kKeyU, "jog-p", 1}, Case{K::kKeyD, "jog-n", -1}}) {
        k.pad.OnKeyPress(c.key);
        EXPECT_SHOWS(k, c.shown);
        EXPECT_EQ(k.pad.GetJogDirection(), c.dir);
        // The pass of the lab keeps the jog running.
        k.pad.SetServoOn(1);
        k.pad.SetDisplayText("");
        EXPECT_EQ(k.pad.Mode(), 4);
        k.pad.OnKeyRelease(c.key);
        EXPECT_SHOWS(k, "jog--");
        EXPECT_EQ(k.pad.GetJogDirection(), 0);
    }
    EXPECT_EQ(k.jogCalls, 4);
    // An alarm stops a running jog.
    k.pad.OnKeyPress(K::kKeyU);
    k.pad.SetDisplayText("14");
    EXPECT_EQ(k.pad.GetJogDirection(), 0);
    EXPECT_SHOWS(k, "er-14");
}

TEST(TecoTsdaKeypad, ParameterEditing) {
    Keypad k;
    k.Taps(K::kKeyM, 2);
    k.Taps(K::kKeyU, 10);
    EXPECT_SHOWS(k, "pn010");
    k.HoldS();
    EXPECT_SHOWS(k, "h0000");
    k.Tap(K::kKeyU);
    EXPECT_SHOWS(k, "h0001");
    k.HoldS();
    EXPECT_EQ(k.table.GetValue(10), 1);
    EXPECT_SHOWS(k, "pn010");
    EXPECT_EQ(k.pad.Mode(), 2);

    // Pn001: 00040, last cell blinking; a short S moves the cell left and wraps from the first.
    Keypad p;
    p.Taps(K::kKeyM, 2);
    p.Tap(K::kKeyU);
    p.HoldS();
    EXPECT_SHOWS(p, "00040");
    EXPECT_EQ(p.pad.Display().Cursor(), 4);
    for (int expected : {3, 2, 1, 0, 4}) {
        p.Tap(K::kKeyS);
        EXPECT_EQ(p.pad.Display().Cursor(), expected);
    }
    p.Tap(K::kKeyS);  // cursor on the tens: 40 -> 50
    p.Tap(K::kKeyU);
    EXPECT_SHOWS(p, "00050");
    p.HoldS();
    EXPECT_EQ(p.table.GetValue(1), 50);
}

TEST(TecoTsdaKeypad, StoredValuesKeepTheLimitsAndLongValues) {
    struct Case {
        int param, stored, ups;
        int expected;
        const char* shownAfter;
    };
    const Case cases[] = {
        {1, 500, 1, 500, "pn001"},        // 501 is above the limit of 500: refused
        {1, 100000, 0, 100000, "pn001"},  // shown cut to 10000, not edited: kept
        {1, 98, 1, 99, "pn001"},
    };
    for (const Case& c : cases) {
        Keypad k;
        k.table.SetValue(c.stored, c.param);
        k.Taps(K::kKeyM, 2);
        k.Taps(K::kKeyU, c.param);
        k.HoldS();
        k.Taps(K::kKeyU, c.ups);
        k.pad.OnKeyPress(K::kKeyS);
        k.Wait(1000);
        k.pad.OnKeyRelease(K::kKeyS);
        EXPECT_EQ(k.table.GetValue(c.param), c.expected) << c.stored;
        EXPECT_SHOWS(k, c.shownAfter);
    }
    // The refused value shows the stored one again before returning.
    Keypad k;
    k.table.SetValue(500, 1);
    k.Taps(K::kKeyM, 2);
    k.Tap(K::kKeyU);
    k.HoldS();
    k.Tap(K::kKeyU);
    EXPECT_SHOWS(k, "00501");
}

TEST(TecoTsdaKeypad, TimedFunctionItems) {
    Keypad k;
    auto enter = [&](int code) {
        k.pad.SetServoOn(0);
        k.pad.SetServoOn(1);
        k.Tap(K::kKeyM);
        k.Taps(K::kKeyU, code);
        k.HoldS();
    };
    // Fn009 locked: blink, done, loc; the values stay.
    k.table.SetValue(77, 1);
    enter(9);
    EXPECT_SHOWS(k, "pinit");
    k.Tap(K::kKeyM);
    EXPECT_TRUE(k.pad.Display().Blinking());
    k.Wait(1500);
    EXPECT_SHOWS(k, "done");
    k.Wait(1500);
    EXPECT_SHOWS(k, "loc");
    EXPECT_EQ(k.table.GetValue(1), 77);
    EXPECT_FALSE(k.pad.TimerRunning(K::kFuncTimer));

    // Fn010 unlocks, then Fn009 resets to the defaults (the keypad keeps its power between).
    k.HoldS();
    k.Tap(K::kKeyU);  // Fn010
    k.HoldS();
    EXPECT_SHOWS(k, "unloc");
    k.Tap(K::kKeyM);
    k.Wait(1500);
    EXPECT_SHOWS(k, "done");
    EXPECT_EQ(k.pad.ParamLock(), 0);
    k.HoldS();
    k.Tap(K::kKeyD);  // Fn009
    k.HoldS();
    k.Tap(K::kKeyM);
    k.Wait(3000);
    EXPECT_SHOWS(k, "pinit");
    EXPECT_EQ(k.table.GetValue(1), 40);

    // Fn001: done for a second, then erclr; the oldest alarm goes.
    k.pad.AlarmHistory().Add(14);
    enter(1);
    EXPECT_SHOWS(k, "erclr");
    k.Tap(K::kKeyM);
    EXPECT_SHOWS(k, "done");
    EXPECT_TRUE(k.pad.AlarmHistory().GetCodes().empty());
    k.Wait(1000);
    EXPECT_SHOWS(k, "erclr");
}

TEST(TecoTsdaKeypad, BrowsingItems) {
    Keypad k;
    auto enter = [&](int mPresses, int code) {
        k.pad.SetServoOn(0);
        k.pad.SetServoOn(1);
        k.Taps(K::kKeyM, mPresses);
        k.Taps(K::kKeyU, code);
        k.HoldS();
    };
    enter(1, 5);
    EXPECT_SHOWS(k, "i01-0");
    k.Tap(K::kKeyU);
    EXPECT_SHOWS(k, "i02-0");
    enter(1, 5);
    k.Tap(K::kKeyD);
    EXPECT_SHOWS(k, "i13-0");

    enter(1, 0);
    EXPECT_SHOWS(k, "0-a00");
    k.Taps(K::kKeyU, 9);
    EXPECT_SHOWS(k, "9-a00");
    k.Tap(K::kKeyU);
    EXPECT_SHOWS(k, "9-a00");

    enter(3, 11);
    EXPECT_SHOWS(k, "300");
    k.Tap(K::kKeyU);
    k.Tap(K::kKeyD);
    EXPECT_SHOWS(k, "300");
    k.HoldS();
    EXPECT_SHOWS(k, "dn011");
    EXPECT_EQ(k.pad.Mode(), 3);

    // Fn004: reset reported once, M returns to the status display.
    enter(1, 4);
    EXPECT_SHOWS(k, "reset");
    EXPECT_EQ(k.pad.IsPanelChanged(), 1);
    EXPECT_EQ(k.pad.IsPanelChanged(), 0);
    k.Tap(K::kKeyM);
    EXPECT_SHOWS(k, "0");
    EXPECT_EQ(k.pad.Mode(), 0);
}

TEST(TecoTsdaKeypad, AlarmRefresh) {
    Keypad k;
    k.Tap(K::kKeyM);
    k.Taps(K::kKeyU, 3);
    k.pad.SetDisplayText("14");
    EXPECT_SHOWS(k, "er-14");
    EXPECT_EQ(k.pad.Mode(), 0);
    k.Tap(K::kKeyM);
    k.pad.SetDisplayText("14");
    EXPECT_SHOWS(k, "er-14");
    EXPECT_EQ(k.pad.Mode(), 0);
    k.pad.SetDisplayText("");
    EXPECT_SHOWS(k, "0");
    EXPECT_EQ(k.pad.FnCode(), "fn000");
    EXPECT_EQ(k.pad.PnCode(), "pn000");
    EXPECT_EQ(k.pad.DnCode(), "dn000");
    for (const char* code : {"Er-05", "07"}) {
        k.pad.SetDisplayText(code);
        EXPECT_EQ(k.pad.AlarmIndex(), -1) << code;
    }
    k.pad.SetDisplayText("03");
    EXPECT_EQ(k.pad.AlarmIndex(), 5);
    // Without an alarm an edit survives the passes.
    k.pad.SetDisplayText("");
    k.Taps(K::kKeyM, 2);
    k.Tap(K::kKeyU);
    k.pad.SetServoOn(1);
    k.pad.SetDisplayText("");
    EXPECT_EQ(k.pad.Mode(), 2);
    EXPECT_SHOWS(k, "pn001");
}

TEST(TecoTsdaKeypad, SaveAndLoadTheTable) {
    Keypad k;
    CIniFile ini;
    EXPECT_EQ(k.pad.SaveParams("", ini), 0);
    k.table.SetValue(55, 1);
    EXPECT_EQ(k.pad.SaveParams("Elem1", ini), 1);
    Keypad other;
    EXPECT_EQ(other.pad.LoadParams("Elem1", ini), 1);
    EXPECT_EQ(other.table.GetValue(1), 55);
}

}  // namespace
