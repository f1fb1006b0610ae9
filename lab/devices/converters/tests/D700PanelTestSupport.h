#pragma once
// A D700 panel on its own: set-up tables (catalogue defaults with the exercise's motor current
// and deceleration time), its timers and spindle commands recorded.
#include "lab/devices/converters/D700PanelMachine.h"
#include "lab/devices/params/tests/ParamTestSupport.h"
#include "platform/Codepage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

inline ConverterParamTable SetUpGroup(int count) {
    ConverterParamTable t;
    t.InitDescriptors(count);
    for (int i = 0; i < t.GetCount(); ++i) t.SetValue(i, t.FindParam(i)->dftValue);
    return t;
}

// The catalogue defaults with Cn-09 9.0 A and Bn-02 3.0 s: no alarm.
inline void SetUpTables(ConverterParamTable& an, ConverterParamTable& bn, ConverterParamTable& cn, ConverterParamTable& sn) {
    an = SetUpGroup(ConverterParamTable::kAnCount);
    bn = SetUpGroup(ConverterParamTable::kBnCount);
    cn = SetUpGroup(ConverterParamTable::kCnCount);
    sn = SetUpGroup(ConverterParamTable::kSnCount);
    cn.SetValue(8, 90);
    bn.SetValue(1, 30);
}

using SpindleCall = std::tuple<int, double, double>;

struct D700Panel {
    explicit D700Panel(bool powered = true) {
        CD700PanelMachine::Hooks hooks;
        hooks.startTimer = [this](int id, int) { timers.insert(id); };
        hooks.stopTimer = [this](int id) { timers.erase(id); };
        hooks.spindle = [this](int d, double s, double v) { spindle.emplace_back(d, s, v); };
        panel.SetHooks(hooks);
        ConverterParamTable an, bn, cn, sn;
        SetUpTables(an, bn, cn, sn);
        panel.SetParamTables(an, bn, cn, sn);
        if (powered) panel.SetPower(1);
    }
    // What the display shows, in UTF-8.
    std::string Shown() const { return kt::Cp936ToUtf8(panel.GetShownText()); }
    void Keys(std::initializer_list<int> keys) {
        for (int k : keys) panel.PressKey(k);
    }
    // The message timer runs out.
    void MessageEnds() { panel.OnTimer(CD700PanelMachine::kMessageTimer); }
    // Sets the frequency command through the keys (from the frequency screen): hundredths of Hz.
    void EnterFrequency(int hundredths) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%05d", hundredths);
        // Positions from the right: 0, 1 (hundredths, tenths), 3, 4, 5.
        const int positions[] = {0, 1, 3, 4, 5};
        for (int k = 0; k < 5; ++k) {
            const int digit = digits[4 - k] - '0';
            while (panel.GetCursor() != positions[k]) panel.PressKey(CD700PanelMachine::kReset);
            for (int i = 0; i < digit; ++i) panel.PressKey(CD700PanelMachine::kUp);
        }
        panel.PressKey(CD700PanelMachine::kEditEnter);
        MessageEnds();
    }

    CD700PanelMachine panel;
    std::set<int> timers;
    std::vector<SpindleCall> spindle;
};

// The English main language file, from which the tables read their messages.
class D700PanelTest : public LanguageTextsTest {};
