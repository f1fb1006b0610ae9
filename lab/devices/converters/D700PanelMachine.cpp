/*
 * Turns key presses and timer ticks into screens, lamp states, stored parameters and spindle
 * commands. The current mode and the previous one together say where the operator is: opening a
 * value sets mode 9 and leaves the group's mode, or 0 for the frequency, in m_prevMode, so the
 * order of SetMode calls matters. Screens are built in m_parts, joined into m_display and copied
 * to m_shown by Refresh. Timers are only flagged here; the hooks must run them and return their
 * ticks through OnTimer. UpdateLamps may also end a run, so the key and timer entry points compare
 * the running state before and after.
 */
#include "lab/devices/converters/D700PanelMachine.h"

#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "lab/devices/converters/KeypadPanelText.h"
#include "lab/devices/params/ConverterParamStorage.h"
#include "platform/Codepage.h"

#include <cstdio>
#include <cstdlib>

namespace {

using keypad_text::Gbk;

// The texts pass through Gbk before display; a leading line break puts a text on the second line
// of the panel.
const char* const kFrequencyLabel = "频率指令";
const char* const kFrequencyLine2 = "\n东元电机";
const char* const kAccepted = "\n输入接受";
const char* const kAlarms[] = {"变频器过负载", "过电压", "输入不正确"};

std::string Format(const char* format, double value) { return keypad_text::FormatReal(format, value); }

}  // namespace

CD700PanelMachine::CD700PanelMachine() {
    // The order matches the Group enum, because the loop index is used as the group number.
    const int counts[] = {ConverterParamTable::kAnCount, ConverterParamTable::kBnCount, ConverterParamTable::kCnCount,
                          ConverterParamTable::kSnCount, ConverterParamTable::kUnCount};
    for (size_t g = 0; g < m_tables.size(); ++g) m_tables[g].InitDescriptors(counts[g]);
    m_parts[kSeparator] = "\n";
}

const char* CD700PanelMachine::AlarmText(int index) {
    return index >= 0 && index < 3 ? Gbk(kAlarms[index]).c_str() : "";
}

void CD700PanelMachine::SetSource(const std::string& path, const std::string& section) {
    m_path = path;
    m_section = section;
}

void CD700PanelMachine::Initialize(const std::string& descriptorFile) {
    m_parts = {};
    m_display.clear();
    Refresh();
    m_cursor = 0;
    CIniFile defaults(descriptorFile);
    if (defaults.ReadFile()) {
        const char* prefixes[] = {"AN", "BN", "CN", "SN"};
        for (int g = 0; g < 4; ++g) {
            // A damaged group keeps its built-in records.
            ConverterParamTable read = m_tables[size_t(g)];
            if (LoadConverterPanelParams(read, prefixes[g], defaults) == ParamLoad::Loaded) m_tables[size_t(g)] = read;
        }
    }
    // The lab's values are read after the descriptor defaults so that they win. SetSource has to
    // come first: with an empty section the lab file is not opened.
    if (!m_section.empty()) {
        CIniFile lab(m_path);
        if (lab.ReadFile()) LoadParams(m_section, lab);
    }
}

void CD700PanelMachine::SetParamTables(const ConverterParamTable& an, const ConverterParamTable& bn,
                                       const ConverterParamTable& cn, const ConverterParamTable& sn) {
    m_tables[kAn] = an;
    m_tables[kBn] = bn;
    m_tables[kCn] = cn;
    m_tables[kSn] = sn;
}

// The Un group is not written, and LoadParams does not read it either. The modified flag drops
// once the four groups have been handed to the file.
void CD700PanelMachine::SaveParams(const std::string& section, CIniFile& file) {
    const char* prefixes[] = {"AN", "BN", "CN", "SN"};
    const Group groups[] = {kAn, kBn, kCn, kSn};
    for (int i = 0; i < 4; ++i) SaveConverterParamValues(m_tables[groups[i]], section, prefixes[i], file);
    m_modified = 0;
}

void CD700PanelMachine::LoadParams(const std::string& section, CIniFile& file) {
    const char* prefixes[] = {"AN", "BN", "CN", "SN"};
    const Group groups[] = {kAn, kBn, kCn, kSn};
    for (int i = 0; i < 4; ++i) {
        ConverterParamTable read = m_tables[groups[i]];
        if (LoadConverterParamValues(read, section, prefixes[i], file) == ParamLoad::Loaded) m_tables[groups[i]] = read;
    }
    m_modified = 0;
}

// ---- display -----------------------------------------------------------------------------------

int CD700PanelMachine::Scaled(Group g, int number) const {
    // Parameter numbers count from 1 and table indices from 0, so number 4 reads index 3; Raw
    // shifts in the same way.
    return int(m_tables[size_t(g)].GetScaledValue(number - 1));
}

std::string CD700PanelMachine::Composed() const {
    std::string s;
    for (const std::string& p : m_parts) s += p;
    return s;
}

void CD700PanelMachine::ComposeAndShow() {
    m_display = Composed();
    Refresh();
}

bool CD700PanelMachine::IsTimerRunning(int id) const {
    switch (id) {
    case kBlinkTimer: return m_blinkTimer;
    case kMessageTimer: return m_messageTimer;
    case kResetTimer: return m_resetTimer;
    default: return false;
    }
}

void CD700PanelMachine::StartTimer(int id, int periodMs) {
    // A running timer is stopped first, so the owner sees a stop before the new start and the
    // period begins again.
    StopTimer(id);
    (id == kBlinkTimer ? m_blinkTimer : id == kMessageTimer ? m_messageTimer : m_resetTimer) = true;
    if (m_hooks.startTimer) m_hooks.startTimer(id, periodMs);
}

void CD700PanelMachine::StopTimer(int id) {
    bool& running = id == kBlinkTimer ? m_blinkTimer : id == kMessageTimer ? m_messageTimer : m_resetTimer;
    // The stop hook is called only for a timer that was started, so callers may stop freely
    // without checking.
    if (!running) return;
    running = false;
    if (m_hooks.stopTimer) m_hooks.stopTimer(id);
}

void CD700PanelMachine::SetCursorBlink(bool on, bool arm) {
    if (!on) {
        m_blinking = 0;
        m_blinkCopy.clear();
        m_blinkPhase = 0;
        StopTimer(kBlinkTimer);
        return;
    }
    m_blinking = 1;
    // The copy is cut from the value part at the cursor, so both must be set before this call.
    // Without arm only the copy is renewed, and a running blink keeps its timer and phase.
    m_blinkCopy = keypad_text::BlankAt(m_parts[kValue], m_cursor);
    if (arm) {
        m_blinkPhase = 1;
        StartTimer(kBlinkTimer, kBlinkMs);
    }
}

// Besides the lamps this settles the run state: no power, program mode, or a non-zero Sn-04 or
// Sn-05 clears m_running. Call it after changing any of these or the direction.
void CD700PanelMachine::UpdateLamps() {
    if (!m_powered) {
        m_lamps = {};
        m_running = 0;
        m_runHeld = m_stopHeld = false;
        return;
    }
    const int sn04 = Raw(kSn, 4), sn05 = Raw(kSn, 5);
    if (m_programMode) {
        m_running = 0;
        m_lamps[0] = m_lamps[1] = m_lamps[2] = false;
        m_runHeld = m_stopHeld = false;
    } else {
        m_lamps[0] = true;
        // Either source set away from the keypad ends the keypad's run and shows Stop as held,
        // whatever key was pressed last.
        if (sn04 != 0 || sn05 != 0) {
            m_running = 0;
            m_lamps[1] = m_lamps[2] = false;
            m_runHeld = false;
            m_stopHeld = true;
        } else {
            m_lamps[1] = m_direction == 0;
            m_lamps[2] = m_direction != 0;
            m_runHeld = m_running != 0;
            m_stopHeld = !m_runHeld;
        }
    }
    m_lamps[3] = sn04 != 0;
    m_lamps[4] = sn05 != 0;
}

void CD700PanelMachine::SetFrequencyTexts() {
    // A command of 5000 becomes 050.00; the zero padding keeps the text six characters long, so
    // cursor positions do not move with the size of the value.
    m_parts = {Gbk(kFrequencyLabel), Format("%06.2f", m_freqCommand / 100.0), "Hz", Gbk(kFrequencyLine2), "", ""};
}

void CD700PanelMachine::ShowFrequencySetting() {
    m_programMode = 0;
    if (!m_powered) {
        m_display.clear();
        Refresh();
        SetCursorBlink(false, false);
        m_direction = 0;
        m_running = 0;
        return;
    }
    SetFrequencyTexts();
    ComposeAndShow();
    SetCursorBlink(true, true);
    m_direction = 0;
    m_running = 0;
    // The two calls leave mode 9 with previous mode 0, which the key handlers read as editing the
    // frequency.
    SetMode(0);
    SetMode(9);
    // Checked last, because an alarm replaces the text and stops the blinking set up above.
    ValidateParams();
}

// Modes 3 and 4 are Sn and Cn, the reverse of their order in the Group enum, so a mode must not be
// turned into a table index by arithmetic. Modes without a group, such as 0, 6 and 9, give -1.
int CD700PanelMachine::GroupOfMode(int mode) {
    switch (mode) {
    case 1: return kAn;
    case 2: return kBn;
    case 3: return kSn;
    case 4: return kCn;
    case 5: return kUn;
    default: return -1;
    }
}

// Draws the entry but leaves the mode alone; the callers set it themselves.
void CD700PanelMachine::ShowGroupEntry(int mode) {
    const int g = GroupOfMode(mode);
    if (g < 0) return;
    const ConverterParamTable& t = m_tables[size_t(g)];
    m_parts = {t.GetCurrentTitle(), "", "\n", t.GetCurrentTip(), "", ""};
    ComposeAndShow();
}

void CD700PanelMachine::ShowValueEntry(int mode) {
    const int g = GroupOfMode(mode);
    if (g < 0) return;
    const ConverterParamTable& t = m_tables[size_t(g)];
    int digits = 0, decimals = 0;
    const std::string value = keypad_text::EntryValueText(t, digits, decimals);
    // The digit count limits how far ShiftCursor moves in this value, so it is renewed each time a
    // value is opened.
    m_digitLimit = digits;
    m_decimals = decimals;
    m_parts = {t.GetCurrentParmName(), value, t.GetCurrentUnit() + "\n", t.GetCurrentTip(), "", ""};
    ComposeAndShow();
}

void CD700PanelMachine::ShowMonitor() {
    m_decimals = 2;
    std::string out = "00.00", command = "00.00";
    if (m_freqCommand > 0) {
        // The output follows the command while running and is 0 at standstill. Without a command
        // both numbers read 00.00 and m_outFreq keeps its value.
        m_outFreq = m_running ? m_freqCommand : 0;
        out = keypad_text::MonitorNumber(m_outFreq);
        command = keypad_text::MonitorNumber(m_freqCommand);
    }
    m_parts = {Gbk("输出频率"), out, "Hz\n", Gbk(kFrequencyLabel), command, "Hz"};
    ComposeAndShow();
}

// ---- power and alarms --------------------------------------------------------------------------

void CD700PanelMachine::SetPower(int on) {
    on = on ? 1 : 0;
    // A change in either direction goes through the frequency screen, which blanks itself when
    // power is gone. The frequency command survives this pass and is cleared by the next one
    // without power.
    if (on != m_powered) {
        m_powered = on;
        ShowFrequencySetting();
        UpdateLamps();
        return;
    }
    if (on) return;
    // Every further pass without power: the command is lost too.
    m_programMode = 0;
    m_display.clear();
    Refresh();
    SetCursorBlink(false, false);
    m_direction = 0;
    m_running = 0;
    m_freqCommand = 0;
}

void CD700PanelMachine::ShowAlarm(const std::string& text) {
    m_display = text;
    // The blink has to stop, or its next tick would write the edited value over the alarm. The
    // latch set below is cleared only by Reset, so it outlasts a loss of power.
    SetCursorBlink(false, false);
    if (m_powered) Refresh();
    m_latched = 1;
}

// The first failed check picks the alarm, so a wrong Cn-09 hides a wrong Bn-02 until it is
// corrected. In the ordering check Cn-02 = Cn-04 = 60 passes, since equality is allowed there, but
// Cn-05 = 60 then fails because it must lie below Cn-04.
bool CD700PanelMachine::ValidateParams() {
    int alarm = -1;
    if (Raw(kCn, 9) != 90) {
        alarm = 0;
    } else if (Raw(kBn, 2) != 30) {
        alarm = 1;
    } else {
        const bool inOrder = Scaled(kCn, 2) >= Scaled(kCn, 4) && Scaled(kCn, 5) < Scaled(kCn, 4) &&
                             Scaled(kCn, 7) < Scaled(kCn, 5) && Scaled(kCn, 6) < Scaled(kCn, 3) &&
                             Scaled(kCn, 8) < Scaled(kCn, 6) && Scaled(kCn, 19) <= Scaled(kCn, 18);
        if (!inOrder) alarm = 2;
    }
    if (alarm >= 0) {
        ShowAlarm(AlarmText(alarm));
        return false;
    }
    // Only the shown text is replaced by the saved one; m_display stays, so the next Refresh
    // brings the current screen back.
    if (!m_savedDisplay.empty()) m_shown = m_savedDisplay;
    return true;
}

// ---- editing -----------------------------------------------------------------------------------

bool CD700PanelMachine::CanEditCurrent() const {
    // A non-zero Sn-03 locks every entry. OnUpDown makes an exception for Sn-03 itself, without
    // which the lock could not be lifted from the keypad.
    if (Raw(kSn, 3) != 0) return false;
    const bool onCn = (m_mode == 9 && m_prevMode == 4) || m_mode == 4;
    // The first eight Cn entries open only with Sn-02 above 14: at 14 they are locked, at 15 they
    // can be edited. This holds both in the list and in an opened value.
    if (onCn && m_tables[kCn].GetCurrentIndex() < 8 && Raw(kSn, 2) <= 14) return false;
    return true;
}

void CD700PanelMachine::StepCursorDigit(bool up) {
    keypad_text::StepDigit(m_parts[kValue], m_cursor, up);
    m_parts[kLine2Value].clear();
    m_parts[kSuffix].clear();
    ComposeAndShow();
}

void CD700PanelMachine::ShiftCursor() {
    ++m_cursor;
    if (m_cursor == m_decimals) ++m_cursor;
    // Moving past the last digit or the end of the text wraps to the first position: with a limit
    // of 5, a step from 5 to 6 gives 0.
    if (m_cursor > m_digitLimit || m_cursor >= int(m_parts[kValue].size())) m_cursor = 0;
    if (m_blinking) SetCursorBlink(true, false);
}

int CD700PanelMachine::ParseEditedValue() const {
    return keypad_text::ParseValueText(m_parts[kValue]);
}

void CD700PanelMachine::ShowMessage(const std::string& text) {
    StopTimer(kMessageTimer);
    m_display = text;
    Refresh();
    StartTimer(kMessageTimer, kMessageMs);
}

bool CD700PanelMachine::StoreEntry(Group g) {
    ConverterParamTable& t = m_tables[size_t(g)];
    const int index = t.GetCurrentIndex();
    const int old = t.GetRawValue(index);
    // The entry is written before it is checked, because CheckValueRange examines what the table
    // holds. The old raw value is kept above so that a refusal can put it back.
    t.SetCurrentValue(ParseEditedValue());
    std::string message;
    SetCursorBlink(false, false);
    if (!t.CheckValueRange(message, index)) {
        t.SetValue(index, old);
        ShowMessage("\n" + message);
        return false;
    }
    m_modified = 1;
    ShowMessage(Gbk(kAccepted));
    return true;
}

void CD700PanelMachine::Spindle(int direction, double speed, double value2) {
    if (m_hooks.spindle) m_hooks.spindle(direction, speed, value2);
}

// ---- keys --------------------------------------------------------------------------------------

void CD700PanelMachine::PressKey(int key, bool ctrl) {
    // The pause after a latched Reset holds the panel, as the blocked window did.
    if (m_resetTimer || key == kJog || !m_powered) return;
    // While an alarm is latched, Up, Down, Run, Stop and Reset still get through.
    const bool blocked = m_latched && (key == kPrgmDrive || key == kDspl || key == kFwdRev || key == kEditEnter);
    if (blocked) return;
    const int wasRunning = m_running;
    switch (key) {
    case kPrgmDrive: OnPrgmDrive(); break;
    case kDspl: OnDspl(ctrl); break;
    case kFwdRev: OnFwdRev(); break;
    case kUp: OnUpDown(true); break;
    case kDown: OnUpDown(false); break;
    case kEditEnter: OnEditEnter(); break;
    case kReset: OnReset(); break;
    case kRun: OnRun(); break;
    case kStop: OnStop(); break;
    default: return;
    }
    // A key that stops the panel's run tells the lab, as Stop does, or the motor would run on.
    if (wasRunning && !m_running && key != kRun && key != kStop && key != kFwdRev) Spindle(0, 0, 0);
    if (m_hooks.changed) m_hooks.changed();
}

void CD700PanelMachine::OnPrgmDrive() {
    if (m_programMode) {
        m_programMode = 0;
        SetMode(0);
    } else {
        // Entering program mode ends a run and returns the direction to forward; PressKey then
        // tells the lab, since it sees that the run has ended.
        m_programMode = 1;
        m_direction = 0;
        m_running = 0;
        SetCursorBlink(false, false);
        SetMode(1);
    }
    if (m_programMode && m_mode == 1) {
        ShowGroupEntry(1);
    } else if (m_mode == 0) {
        m_decimals = 2;
        m_cursor = 0;
        SetFrequencyTexts();
        ComposeAndShow();
        SetCursorBlink(true, true);
        SetMode(9);
    }
    UpdateLamps();
    Refresh();
}

void CD700PanelMachine::OnDspl(bool ctrl) {
    auto toGroup = [this](int mode) {
        ShowGroupEntry(mode);
        SetMode(mode);
    };
    auto toFrequency = [this] {
        SetMode(0);
        ShowFrequencySetting();
        SetMode(9);
    };
    auto backFromValue = [this] {
        // Read before SetMode overwrites m_prevMode. The edited digits live only in m_parts, so
        // leaving this way drops them and the table keeps its value.
        const int back = m_prevMode;
        SetMode(8);
        SetMode(back);
        ShowGroupEntry(back);
        SetCursorBlink(false, false);
    };
    if (m_programMode) {
        // In program mode the key circles An, Bn, Sn, Cn and back to An; Un and the monitor are
        // not on this path.
        switch (m_mode) {
        case 1: toGroup(2); break;
        case 2: toGroup(3); break;
        case 3: toGroup(4); break;
        case 4: toGroup(1); break;
        case 9:
            if (m_prevMode >= 1 && m_prevMode <= 5) backFromValue();
            break;
        default: break;
        }
    } else {
        // In drive mode the path is frequency, monitor, Un, An, Bn and back to frequency. Ctrl at
        // Bn goes on through Sn and Cn first.
        switch (m_mode) {
        case 1: toGroup(2); break;
        case 2:
            if (ctrl) toGroup(3);
            else toFrequency();
            break;
        case 3: toGroup(4); break;
        case 4: toFrequency(); break;
        case 5: toGroup(1); break;
        case 6: toGroup(5); break;
        case 9:
            if (m_prevMode >= 1 && m_prevMode <= 5) {
                backFromValue();
            } else if (m_prevMode == 0) {
                ShowMonitor();
                SetCursorBlink(false, false);
                SetMode(6);
            }
            break;
        default: break;
        }
    }
    UpdateLamps();
    Refresh();
}

void CD700PanelMachine::OnFwdRev() {
    if (Raw(kSn, 4) != 0 || Raw(kSn, 5) != 0) return;
    m_direction = 1 - m_direction;
    UpdateLamps();
    Refresh();
    // The codes sent here run opposite to GetDriveState: forward, held as 0, sends 2 and reverse
    // sends 1. At standstill the code is 0, so only the stored direction changes.
    Spindle(m_running ? (m_direction ? 1 : 2) : 0, m_outFreq / 100.0, Scaled(kCn, 4));
}

void CD700PanelMachine::OnUpDown(bool up) {
    // This is -1 in modes without a group, so it may index a table only inside the branches that
    // test for a group mode.
    const int g = GroupOfMode(m_mode);
    if (m_programMode) {
        if (m_mode >= 1 && m_mode <= 4) {
            up ? m_tables[size_t(g)].SelectNext() : m_tables[size_t(g)].SelectPrevious();
            ShowGroupEntry(m_mode);
        } else if (m_mode == 9 && m_prevMode == 3) {
            if (!CanEditCurrent() && m_tables[kSn].GetCurrentIndex() != 2) return;
            StepCursorDigit(up);
        } else if (m_mode == 9 && (m_prevMode == 1 || m_prevMode == 2 || m_prevMode == 4)) {
            if (!CanEditCurrent()) return;
            StepCursorDigit(up);
        }
    } else {
        if (m_mode >= 1 && m_mode <= 5) {
            up ? m_tables[size_t(g)].SelectNext() : m_tables[size_t(g)].SelectPrevious();
            ShowGroupEntry(m_mode);
        } else if (m_mode == 9 && m_prevMode == 0) {
            // In drive mode only the frequency and the An and Bn values can be stepped; Sn, Cn and
            // Un values open for viewing, without a blinking cursor.
            StepCursorDigit(up);
        } else if (m_mode == 9 && (m_prevMode == 1 || m_prevMode == 2)) {
            if (!CanEditCurrent()) return;
            StepCursorDigit(up);
        }
    }
    Refresh();
}

void CD700PanelMachine::OnEditEnter() {
    auto startEntry = [this](bool blink) {
        // Must run while m_mode is still the group's mode, and before the blink, which copies the
        // value part filled here.
        ShowValueEntry(m_mode);
        m_cursor = 0;
        if (blink) SetCursorBlink(true, true);
        SetMode(9);
    };
    if (m_programMode) {
        m_cursor = 0;
        if (m_mode >= 1 && m_mode <= 3) {
            startEntry(true);
        } else if (m_mode == 4) {
            startEntry(CanEditCurrent());
        } else if (m_mode == 9) {
            // Listed in mode order, not enum order, so that m_prevMode - 1 finds the group: mode 3
            // gives index 2, which is Sn.
            const Group groups[] = {kAn, kBn, kSn, kCn};
            if (m_prevMode >= 1 && m_prevMode <= 3) {
                StoreEntry(groups[m_prevMode - 1]);
            } else if (m_prevMode == 4) {
                // On a locked Cn value Enter stores nothing and acts like Dspl, going back to the
                // group's entry.
                if (!CanEditCurrent()) {
                    OnDspl(false);
                    return;
                }
                StoreEntry(kCn);
            }
        }
    } else {
        if (m_mode == 1 || m_mode == 2) {
            startEntry(true);
        } else if (m_mode >= 3 && m_mode <= 5) {
            startEntry(false);
        } else if (m_mode == 9 && m_prevMode == 0) {
            const int value = ParseEditedValue();
            // Both sides are in hundredths of Hz: 40000 is accepted and 40001 refused, with the
            // old command kept. Either way the frequency screen returns when the message ends, and
            // that ends a run in progress.
            if (value > kMaxFrequency) {
                SetCursorBlink(false, false);
                ShowMessage("\n" + g_LangMain.GetValueNoMark("PARAMSTRUCT", "PARAMOUTBOUNDARY"));
            } else {
                m_freqCommand = value;
                ShowMessage(Gbk(kAccepted));
            }
        } else if (m_mode == 9 && (m_prevMode == 1 || m_prevMode == 2)) {
            StoreEntry(m_prevMode == 1 ? kAn : kBn);
        }
    }
    Refresh();
}

void CD700PanelMachine::OnReset() {
    if (m_latched) {
        m_latched = 0;
        m_shown.clear();
        // The rest follows after a second, without holding the program.
        StartTimer(kResetTimer, kResetMs);
        return;
    }
    // Without a latched alarm, Reset moves the cursor to the next digit, but only in values whose
    // digits the current mode allows to be edited.
    const bool editing = m_mode == 9 && (m_programMode ? (m_prevMode >= 1 && m_prevMode <= 4) : (m_prevMode >= 0 && m_prevMode <= 2));
    if (editing) ShiftCursor();
    UpdateLamps();
    Refresh();
}

void CD700PanelMachine::OnResetTimer() {
    // Stopped at once to make it single shot, and before the power check, since a timer left
    // flagged would keep the keys dead after power returns.
    StopTimer(kResetTimer);
    if (!m_powered) return;
    const int wasRunning = m_running;
    m_programMode = 0;
    SetFrequencyTexts();
    ComposeAndShow();
    SetCursorBlink(true, true);
    m_direction = 0;
    m_running = 0;
    UpdateLamps();
    Refresh();
    if (wasRunning) Spindle(0, 0, 0);
}

void CD700PanelMachine::OnRun() {
    if (m_freqCommand <= 0) return;
    m_running = 1;
    // This can take back the run just set, in program mode or with Sn-04 or Sn-05 non-zero; the
    // spindle call below then sends 0 instead of a direction.
    UpdateLamps();
    m_outFreq = m_freqCommand;
    if (!m_programMode && m_mode == 6) {
        m_decimals = 2;
        m_parts[kValue] = m_parts[kLine2Value] = Format("%05.2f", m_freqCommand / 100.0);
        ComposeAndShow();
    }
    Refresh();
    Spindle(m_running ? (m_direction ? 1 : 2) : 0, m_outFreq / 100.0, Scaled(kCn, 4));
}

void CD700PanelMachine::OnStop() {
    m_direction = 0;
    m_running = 0;
    UpdateLamps();
    if (!m_programMode && m_mode == 6) {
        m_outFreq = -1;
        m_parts[kValue] = "00.00";
        m_decimals = 2;
        m_parts[kLine2Value] = m_freqCommand > 0 ? Format("%05.2f", m_freqCommand / 100.0) : "00.00";
        ComposeAndShow();
    }
    Refresh();
    // Sent even when nothing was running. PressKey leaves Stop out of its own check so that the
    // lab is not told twice.
    Spindle(0, 0, 0);
}

// ---- timers ------------------------------------------------------------------------------------

void CD700PanelMachine::OnTimer(int id) {
    // A late tick for a timer already stopped matches no branch below and is ignored, without
    // calling the changed hook.
    const int wasRunning = m_running;
    if (id == kBlinkTimer && m_blinkTimer) OnBlinkTimer();
    else if (id == kMessageTimer && m_messageTimer) OnMessageTimer();
    else if (id == kResetTimer && m_resetTimer) OnResetTimer();
    else return;
    // Limited to the message timer because OnResetTimer sends its own stop.
    if (wasRunning && !m_running && id == kMessageTimer) Spindle(0, 0, 0);
    if (m_hooks.changed) m_hooks.changed();
}

void CD700PanelMachine::OnBlinkTimer() {
    // Joined by hand because the value alternates with its blanked copy; m_parts keeps the real
    // digits, which the next key press edits. Each phase lasts one 800 ms tick, so a full blink
    // takes 1600 ms.
    m_display = m_parts[kLabel] + (m_blinkPhase ? m_blinkCopy : m_parts[kValue]) + m_parts[kSeparator] +
                m_parts[kLine2] + m_parts[kLine2Value] + m_parts[kSuffix];
    m_blinkPhase = 1 - m_blinkPhase;
    Refresh();
}

void CD700PanelMachine::OnMessageTimer() {
    StopTimer(kMessageTimer);
    // The mode is still 9 after storing a value, so m_prevMode names the group to return to. It is
    // copied first because SetMode overwrites it.
    if (m_programMode) {
        if (m_prevMode >= 1 && m_prevMode <= 4) {
            const int back = m_prevMode;
            SetMode(back);
            ShowGroupEntry(back);
            Refresh();
        }
        return;
    }
    if (m_prevMode == 0) {
        ShowFrequencySetting();
    } else if (m_prevMode == 1 || m_prevMode == 2) {
        const int back = m_prevMode;
        SetMode(back);
        ShowGroupEntry(back);
    }
    Refresh();
}
