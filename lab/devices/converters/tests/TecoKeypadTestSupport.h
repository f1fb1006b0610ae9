#pragma once
// A TECO 7200MA keypad as a converter sets it up (catalogue tables with the exercise's motor
// current and deceleration time copied in), its timers, spindle commands and lab redraws recorded.
#include "lab/devices/converters/Teco7200MAKeypadMachine.h"
#include "lab/devices/converters/tests/D700PanelTestSupport.h"

#include <cstdio>
#include <set>
#include <vector>

// Types the frequency command digit by digit (hundredths of Hz) and presses ENTER.
inline void TypeTecoFrequency(CTeco7200MAKeypadMachine& keypad, int hundredths) {
    using K = CTeco7200MAKeypadMachine;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%05d", hundredths);
    const int positions[] = {0, 1, 3, 4, 5};
    for (int k = 0; k < 5; ++k) {
        while (keypad.GetCursor() != positions[k]) keypad.PressKey(K::kReset);
        for (int i = 0; i < digits[4 - k] - '0'; ++i) keypad.PressKey(K::kUp);
    }
    keypad.PressKey(K::kEditEnter);
}

struct TecoKeypad {
    using K = CTeco7200MAKeypadMachine;
    explicit TecoKeypad(bool powered = true) {
        K::Hooks hooks;
        hooks.startTimer = [this](int id, int) { timers.insert(id); };
        hooks.stopTimer = [this](int id) { timers.erase(id); };
        hooks.spindle = [this](int d, double s, double v) { spindle.emplace_back(d, s, v); };
        hooks.redrawLab = [this] { ++redraws; };
        keypad.SetHooks(hooks);
        ConverterParamTable an, bn, cn, sn;
        SetUpTables(an, bn, cn, sn);
        keypad.SetParamTables(an, bn, cn, sn);
        if (powered) keypad.SetPowerSource(1);
    }
    std::string Shown() const { return kt::Cp936ToUtf8(keypad.GetShownText()); }
    void Keys(std::initializer_list<int> keys) {
        for (int k : keys) keypad.PressKey(k);
    }
    void AcceptEnds() { keypad.OnTimer(K::kAcceptTimer); }
    void TypeFrequency(int hundredths) { TypeTecoFrequency(keypad, hundredths); }

    CTeco7200MAKeypadMachine keypad;
    std::set<int> timers;
    std::vector<SpindleCall> spindle;
    int redraws = 0;
};
