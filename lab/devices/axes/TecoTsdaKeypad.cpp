#include "lab/devices/axes/TecoTsdaKeypad.h"

#include "common/IniFile.h"
#include "lab/devices/params/PnParam.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <strings.h>

namespace {

constexpr int kCells = 5;
// Alarm texts by index; their codes are the last two characters.
constexpr const char* kAlarms[] = {"Er-05", "Er-10", "Er-11", "Er-14", "Er-15", "Er-03"};
// Codes of modes 1, 2 and 3 wrap at these numbers.
constexpr int kFnItems = 11, kPnItems = 45, kDnItems = 24;

int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

CTecoTsdaKeypad::CTecoTsdaKeypad(Clock clock) : m_clock(clock ? std::move(clock) : Clock(SteadyMs)) {
    m_led.SetCount(kCells);
    SetMode(0);
}

void CTecoTsdaKeypad::Show(const std::string& text, bool blink, int cursor, int pair) {
    m_led.SetText(text, blink, cursor, pair);
    ++m_revision;
}

void CTecoTsdaKeypad::SetMode(int mode) {
    if (!m_powered) {
        m_shown.clear();
        Show("", false, -1, 0);
        return;
    }
    m_prevMode = m_mode;
    m_mode = mode;
    switch (mode) {
    case 0: m_shown = "0"; Show(m_shown, false, -1, 0); break;
    case 1: m_shown = m_fn; Show(m_shown, true, 4, 0); break;
    case 2: m_shown = m_pn; Show(m_shown, true, 4, 0); break;
    case 3: m_shown = m_dn; Show(m_shown, true, 4, 0); break;
    default: break;
    }
}

void CTecoTsdaKeypad::ResetKeypad() {
    m_fn = "fn000";
    m_pn = "pn000";
    m_dn = "dn000";
    m_mode = m_prevMode = 0;
    m_longPressed = m_fn9Step = m_valueStored = m_valueEdited = 0;
    m_paramLock = 1;
    StopTimer(kLongTimer);
    StopTimer(kFuncTimer);
    const bool jogging = m_jogDir != 0;
    m_jogDir = 0;
    if (jogging && m_onJog) m_onJog();
}

void CTecoTsdaKeypad::SetServoOn(int on) {
    on = on ? 1 : 0;
    if (on == m_powered) return;
    if (on) {
        m_powered = 1;
        ResetKeypad();
        SetMode(0);
        return;
    }
    Show("", false, -1, 0);
    m_powered = 0;
    // A jog does not outlive the power.
    ResetKeypad();
    SetMode(0);
}

void CTecoTsdaKeypad::SetDisplayText(const std::string& code) {
    int index = -1;
    if (!code.empty() && m_powered)
        for (int i = 0; i < 6; ++i)
            if (strcasecmp(code.c_str(), kAlarms[i] + 3) == 0) {
                index = i;
                break;
            }
    // An alarm holds the keypad in mode 0; without one only a change of alarm resets it, so an
    // edit or a jog survives the evaluation passes.
    if (index >= 0) {
        m_mode = m_prevMode = 0;
        m_fn = "fn000";
        m_shown = kAlarms[index];
        Show(m_shown, false, -1, 0);
        if (m_jogDir) ResetKeypad();
    }
    if (index == m_alarm) return;
    m_alarm = index;
    m_mode = m_prevMode = 0;
    m_fn = "fn000";
    if (index == -1 && m_powered) {
        ResetKeypad();
        SetMode(0);
    }
}

int CTecoTsdaKeypad::LoadParams(const std::string& section, CIniFile& ini) {
    if (m_table) m_table->LoadDriveParamValues(section, ini);
    return 1;
}

int CTecoTsdaKeypad::SaveParams(const std::string& section, CIniFile& ini) const {
    if (section.empty()) return 0;
    if (m_table) m_table->SaveDriveParamValues(section, ini);
    return 1;
}

bool CTecoTsdaKeypad::LoadDescriptors(CIniFile& ini) { return m_table && m_table->LoadDescriptors(ini); }

int CTecoTsdaKeypad::IsRunAllowed() const { return m_mode == 0 || m_fn == "Fn002" ? 1 : 0; }

int CTecoTsdaKeypad::IsPanelChanged() {
    const int changed = m_resetDone;
    m_resetDone = 0;
    return changed;
}

bool CTecoTsdaKeypad::TimerRunning(int id) const {
    return (id == kLongTimer || id == kFuncTimer) && m_timers[id - 1].running;
}

void CTecoTsdaKeypad::StartTimer(int id, int period) {
    Timer& t = m_timers[id - 1];
    t.running = true;
    t.period = period;
    t.due = m_clock() + period;
}

void CTecoTsdaKeypad::StopTimer(int id) { m_timers[id - 1].running = false; }

void CTecoTsdaKeypad::Tick() {
    const int64_t now = m_clock();
    for (int id : {kLongTimer, kFuncTimer}) {
        Timer& t = m_timers[id - 1];
        // One firing per tick, as a window timer coalesces its messages.
        if (!t.running || now < t.due) continue;
        t.due = now + t.period;
        if (id == kLongTimer) m_longPressed = 1;
        else OnFunctionTimer();
    }
}

void CTecoTsdaKeypad::ArmLongPress(int stop) {
    StopTimer(kLongTimer);
    if (stop) m_longPressed = 0;
    else StartTimer(kLongTimer, kLongPressMs);
}

int CTecoTsdaKeypad::ParseCodeNumber(const std::string& text) {
    return std::atoi(text.substr(text.size() > 3 ? text.size() - 3 : 0).c_str());
}

int CTecoTsdaKeypad::ValueOf(const std::string& text) {
    std::string digits = text;
    if (text.find('H') != std::string::npos) digits = text.substr(text.size() > 4 ? text.size() - 4 : 0);
    return std::atoi(digits.c_str());
}

void CTecoTsdaKeypad::OnKeyPress(int key) {
    m_pressedKey = key;
    switch (key) {
    case kKeyU: OnJog(1, "jog-p"); break;
    case kKeyD: OnJog(-1, "jog-n"); break;
    case kKeyS: ArmLongPress(0); break;
    default: break;
    }
}

void CTecoTsdaKeypad::OnKeyRelease(int key) {
    m_pressedKey = -1;
    switch (key) {
    case kKeyM: OnKeyM(); break;
    case kKeyU: OnKeyU(); break;
    case kKeyD: OnKeyD(); break;
    case kKeyS:
        if (m_longPressed) {
            OnKeySLong();
        } else if (Executing(2)) {
            m_led.MoveCursor(true);
            ++m_revision;
            m_valueStored = 0;
        } else if (m_powered) {
            m_led.MoveCursorInField(true);
            ++m_revision;
        }
        ArmLongPress(1);
        break;
    default: break;
    }
}

void CTecoTsdaKeypad::OnJog(int direction, const char* text) {
    if (!m_powered || !Executing(1) || m_fn != "Fn002") return;
    Show(text, false, -1, 0);
    m_jogDir = direction;
    if (m_onJog) m_onJog();
}

void CTecoTsdaKeypad::OnKeyM() {
    switch (m_mode) {
    case 0: SetMode(1); return;
    case 1: SetMode(2); return;
    case 2: SetMode(3); return;
    case 3: SetMode(1); return;
    default: break;
    }
    if (!m_powered) return;
    if (m_fn == "Fn001") {
        Show("done", true, -1, 0);
        StartTimer(kFuncTimer, 1000);
        m_history.RemoveAt(0);
    } else if (m_fn == "Fn004") {
        SetMode(0);
        m_fn = "fn000";
        m_pn = "pn000";
        m_dn = "dn000";
    } else if (m_fn == "Fn009") {
        Show(m_led.GetText(), true, -1, 0);
        StartTimer(kFuncTimer, 1500);
    } else if (m_fn == "Fn010") {
        if (m_paramLock) {
            Show("unloc", true, -1, 0);
            StartTimer(kFuncTimer, 1500);
        } else {
            Show("loc ", false, -1, 0);
            m_paramLock = 1;
        }
    }
}

void CTecoTsdaKeypad::OnKeyU() { OnKeyStep(true); }

void CTecoTsdaKeypad::OnKeyD() { OnKeyStep(false); }

void CTecoTsdaKeypad::OnKeyStep(bool up) {
    if (!m_powered) return;
    // Codes wrap upward at their item count; values step without a limit.
    const int limits[] = {0, kFnItems, kPnItems, kDnItems};
    auto step = [&](int limit) {
        if (up) m_led.IncrementDigit(limit, -1, 0);
        else m_led.DecrementDigit(-1, 0);
    };
    if (m_mode >= 1 && m_mode <= 3) {
        step(limits[m_mode]);
    } else if (Executing(2)) {
        step(0);
        m_valueEdited = 1;
    } else if (Executing(1)) {
        if (m_fn == "Fn000") {
            const int at = m_led.CursorValue();
            const int index = up ? std::min(std::max(at, 0) + 1, 9) : std::max(at - 1, 0);
            m_shown = m_history.GetText(index);
            Show(m_shown, true, 0, 0);
        } else if (m_fn == "Fn002") {
            Show("jog--", false, -1, 0);
            m_jogDir = 0;
            if (m_onJog) m_onJog();
        } else if (m_fn == "Fn005" || m_fn == "Fn006") {
            StepTerminal(up);
        }
    }
    ++m_revision;
}

void CTecoTsdaKeypad::StepTerminal(bool next) {
    const int kind = m_fn == "Fn005" ? 0 : 1;
    int n = m_led.CursorValue();
    if (n < 0 || !m_led.Pair()) {
        m_shown = m_led.GetText();
        Show(m_shown, true, 2, 1);
        n = m_led.CursorValue();
    }
    m_shown = next ? m_sockets.GetNextText(kind, n) : m_sockets.GetPrevText(kind, n);
    Show(m_shown, true, 2, 1);
}

void CTecoTsdaKeypad::OnKeySLong() {
    if (!m_powered) return;
    switch (m_mode) {
    case 1:
        m_fn = m_led.GetText();
        if (m_fn == "Fn000") {
            m_shown = m_history.GetText(0);
            Show(m_shown, true, 0, 0);
        } else if (m_fn == "Fn001") {
            Show("erclr", false, -1, 0);
        } else if (m_fn == "Fn002") {
            Show("jog--", false, -1, 0);
        } else if (m_fn == "Fn003") {
            Show("06a08", false, -1, 0);
        } else if (m_fn == "Fn004") {
            Show("reset", false, -1, 0);
            m_resetDone = 1;
            m_alarm = -1;
        } else if (m_fn == "Fn005" || m_fn == "Fn006") {
            m_shown = m_sockets.GetNextText(m_fn == "Fn005" ? 0 : 1, -1);
            Show(m_shown, false, -1, 0);
        } else if (m_fn == "Fn009") {
            Show("pinit", false, -1, 0);
        } else if (m_fn == "Fn010") {
            Show("unloc", false, -1, 0);
        }
        SetMode(4);
        return;
    case 2:
        m_fn = "Fn000";
        m_dn = "Dn000";
        m_pn = m_led.GetText();
        if (m_table) m_shown = m_table->GetValueText(ParseCodeNumber(m_pn));
        Show(m_shown, true, 4, 0);
        m_valueStored = m_valueEdited = 0;
        SetMode(4);
        return;
    case 3:
        m_fn = "Fn000";
        m_pn = "Pn000";
        m_dn = m_led.GetText();
        m_shown = m_monitor.GetValueText(ParseCodeNumber(m_dn));
        Show(m_shown, false, -1, 0);
        SetMode(4);
        return;
    case 4:
        if (m_prevMode == 2 && !m_valueStored) StoreEdited();
        SetMode(m_prevMode == 1 ? 1 : m_prevMode == 3 ? 3 : 2);
        return;
    default: return;
    }
}

void CTecoTsdaKeypad::StoreEdited() {
    // An untouched value is left as stored: the display may have cut a longer one.
    if (!m_valueEdited) return;
    m_shown = m_led.GetText();
    Show(m_shown, false, -1, 0);
    if (!m_table) return;
    const int value = ValueOf(m_shown);
    const int index = m_table->GetCurIndex();
    const tag_DRVPARAM* p = m_table->FindParam(index);
    // A value outside the limits is refused and the stored one shown again.
    if (p && (value < p->minValue || value > p->maxValue)) {
        m_shown = m_table->GetValueText(index);
        Show(m_shown, false, -1, 0);
        return;
    }
    m_table->SetValue(value, -1);
}

void CTecoTsdaKeypad::OnFunctionTimer() {
    if (m_fn == "Fn001") {
        Show("erclr", false, -1, 0);
        StopTimer(kFuncTimer);
    } else if (m_fn == "Fn009") {
        if (m_fn9Step == 0) {
            Show("done", true, -1, 0);
            m_fn9Step = 1;
            return;
        }
        if (m_paramLock) {
            Show("loc ", false, -1, 0);
        } else {
            if (m_table) m_table->ResetToDefaults();
            Show("pinit", false, -1, 0);
        }
        StopTimer(kFuncTimer);
        m_fn9Step = 0;
    } else if (m_fn == "Fn010") {
        Show("done", true, -1, 0);
        m_paramLock = 0;
        StopTimer(kFuncTimer);
    } else if (Executing(2)) {
        m_valueStored = 1;
        Show(m_shown, false, -1, 0);
        if (m_table) m_table->SetValue(ValueOf(m_shown), -1);
        StopTimer(kFuncTimer);
    }
}
