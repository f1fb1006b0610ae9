/*
 * Runs the operator panel as a small state machine driven by keys and timer ticks. m_step tells
 * what the display holds: 0 idle, 1 a parameter value, 2 the frequency for editing, 3 the
 * frequency as taken over, 4 the voltage, 5 a parameter number. Edits live only in m_led until the
 * next DSPL/STR press, when StepDisplay reads them back. A check tick during step 4 switches to
 * fault mode, which STOP/RESET ends.
 */
#include "lab/devices/converters/Teco7200CXKeypadMachine.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace {

std::string OneDecimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.1f", value);
    return text;
}

}  // namespace

CTeco7200CXKeypadMachine::CTeco7200CXKeypadMachine() {
    m_led.SetCount(kPositions);
}

void CTeco7200CXKeypadMachine::Start() {
    SetMode(kNormal);
    RestartCheckTimer();
}

void CTeco7200CXKeypadMachine::Show(const std::string& text, bool editable) {
    m_led.SetText(text, editable, editable ? 3 : -1, 0);
}

// The fault text is looked up from m_faultCode, so that field must be set before kFault is
// entered. Returning to normal also puts the display cycle back to idle.
void CTeco7200CXKeypadMachine::SetMode(int mode) {
    m_mode = mode;
    if (mode == kNormal) {
        Show(m_idleText, false);
        m_step = 0;
    } else if (mode == kFault) {
        Show(CTeco7200CXParams::GetFaultText(m_faultCode), false);
    }
}

void CTeco7200CXKeypadMachine::RestartCheckTimer() {
    // Stopping first gives the restarted timer a full period. Both hooks are tested because
    // calling an empty std::function throws.
    if (m_hooks.stopTimer) m_hooks.stopTimer(kCheckTimer);
    if (m_hooks.startTimer) m_hooks.startTimer(kCheckTimer, kCheckMs);
}

void CTeco7200CXKeypadMachine::PressKey(int key) {
    // In fault mode only STOP/RESET acts, and it also restarts the check timer that the fault had
    // stopped.
    if (m_mode != kNormal) {
        if (key == kStopReset && m_mode == kFault) {
            SetMode(kNormal);
            RestartCheckTimer();
        }
        return;
    }
    // Digit keys act while the display is editable: a parameter value, the frequency (read back
    // in its step) or the parameter number.
    const bool editing = m_step == 1 || m_step == 2 || m_step == 5;
    switch (key) {
    case kUp:
        if (editing) m_led.IncrementDigit(0, -1, 0);
        break;
    case kDown:
        if (editing) m_led.DecrementDigit(-1, 0);
        break;
    case kCursor:
        if (editing) m_led.MoveCursor(true);
        break;
    case kDsplStr:
        StepDisplay();
        break;
    default:
        break;
    }
}

// The caller must have checked m_selected, as it picks the table entry here. A divisor of 10 turns
// 60.0 into 600, and a divisor of zero or less counts as 1.
int CTeco7200CXKeypadMachine::RawShownValue() const {
    const double divisor = m_params.Entry(m_selected).divisor;
    // Rounding matters because 0.29 * 100 falls just below 29 in floating point and would be cut
    // to 28.
    const double raw = std::round(m_led.GetValue() * (divisor > 0 ? divisor : 1.0));
    // Limited before the cast, since converting an out-of-range double to int is undefined.
    return raw >= INT_MAX ? INT_MAX : raw <= INT_MIN ? INT_MIN : int(raw);
}

void CTeco7200CXKeypadMachine::StepDisplay() {
    switch (m_step == 0 ? 1 : m_step) {
    case 1:
        // The entry picked by number, not the last one formatted: a number past the table
        // selects nothing to store into.
        if (m_selected >= 0 && m_selected < CTeco7200CXParams::kCount)
            m_params.SetParamValue(RawShownValue(), m_selected);
        Show(OneDecimal(m_frequency), true);
        m_step = 2;
        break;
    case 2:
        // An edited frequency takes effect only here, when the key is pressed again.
        m_frequency = m_led.GetValue();
        Show(OneDecimal(m_frequency), false);
        m_step = 3;
        break;
    case 3:
        Show(OneDecimal(m_voltage), false);
        m_step = 4;
        break;
    case 4:
        Show("Pn00", true);
        m_step = 5;
        break;
    default: {
        // The chosen entry's value is shown for editing; the next press stores it through case 1.
        const int m = int(m_led.GetValue());
        Show(m_params.FormatParamValue(m), true);
        m_step = 1;
        m_selected = m;
        break;
    }
    }
}

void CTeco7200CXKeypadMachine::OnTimer(int id) {
    // Ticks in other steps are ignored without restarting the timer, so the fault may follow the
    // voltage display in less than a full period.
    if (id != kCheckTimer || m_step != 4) return;
    m_faultCode = kOverVoltage;
    SetMode(kFault);
    if (m_hooks.stopTimer) m_hooks.stopTimer(kCheckTimer);
}
