/*
 * Simulates a drive keypad as a state machine fed by keys and timers. State 9 is editing, with
 * m_prevState telling what is edited: 0 the frequency command, 1 to 5 an entry of a parameter
 * group; state 6 is the monitor. Handlers fill m_parts, ComposeAndShow joins them into m_display,
 * and messages overwrite m_display alone. ValidateParams may put up a message and set m_locked,
 * which RESET clears. Several display changes end a run by clearing m_running, so PressKey and
 * OnTimer compare it before and after and report a stop through the spindle hook.
 */
#include "lab/devices/converters/Teco7200MAKeypadMachine.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "lab/devices/converters/KeypadPanelText.h"
#include "lab/devices/params/ConverterParamStorage.h"
#include "platform/Paths.h"

#include <cstdio>

namespace {

using keypad_text::FormatReal;
using keypad_text::Gbk;

// The display's words in the session's language (section "TECO7200MA" of the main language
// file); the keypad's own Chinese words where the file has none.
struct DisplayWord {
    const char* key;
    const char* builtIn;  // UTF-8
};
constexpr DisplayWord kFrequencyLabel{"FREQCOMMAND", "频率指令"};
constexpr DisplayWord kMaker{"MAKER", "东元电机"};
constexpr DisplayWord kOutputLabel{"OUTFREQ", "输出频率"};
constexpr DisplayWord kAccepted{"ACCEPTED", "输入接受"};
constexpr DisplayWord kOverload{"OVERLOAD", "变频器过负载"};
constexpr DisplayWord kOverVoltage{"OVERVOLTAGE", "过电压"};
constexpr DisplayWord kBadInput{"BADINPUT", "输入不正确"};
constexpr DisplayWord kExternalFault{"EXTERNALFAULT", "外部异常"};
// The position is the message number: ValidateParams uses 0, 1 and 2 for its own checks, and a
// fault index from 1 up picks its text directly. Reordering the list changes what both report.
const DisplayWord kMessages[CTeco7200MAKeypadMachine::kMessageCount] = {
    kOverload, kOverVoltage, kBadInput, kExternalFault, kBadInput,
    kBadInput, kBadInput,    kBadInput, kBadInput,      kBadInput};
const char* const kPrefixes[] = {"AN", "BN", "CN", "SN"};

// CP936, as the display takes it.
std::string Word(const DisplayWord& word) {
    const std::string text = g_LangMain.GetValueNoMark("TECO7200MA", word.key);
    return text.empty() ? Gbk(word.builtIn) : text;
}

}  // namespace

CTeco7200MAKeypadMachine::CTeco7200MAKeypadMachine() {
    // The order must follow the Group values, since the tables are indexed by them: AN, BN, CN,
    // SN, UN. The states use another order, see GroupOfState.
    const int counts[] = {ConverterParamTable::kAnCount, ConverterParamTable::kBnCount, ConverterParamTable::kCnCount,
                          ConverterParamTable::kSnCount, ConverterParamTable::kUnCount};
    for (size_t g = 0; g < m_tables.size(); ++g) m_tables[g].InitDescriptors(counts[g]);
    m_parts[kUnit] = "\n";
    LoadWorkParams("SIEMENS802C.txt");
}

std::string CTeco7200MAKeypadMachine::MessageText(int index) {
    return index >= 0 && index < kMessageCount ? Word(kMessages[index]) : std::string();
}

// ---- set-up and files --------------------------------------------------------------------------

void CTeco7200MAKeypadMachine::SetDisplayTexts(const std::string& labPath, const std::string& section) {
    // Only noted here; Initialize reads them, so this has to be called before it. With an empty
    // section Initialize leaves the lab file out.
    m_labPath = labPath;
    m_section = section;
}

void CTeco7200MAKeypadMachine::Initialize(const std::string& descriptorName) {
    if (!m_powered) {
        m_parts = {};
        m_cursor = 0;
        m_display.clear();
        Refresh();
    } else {
        m_programMode = 0;
        m_cursor = 0;
        char digits[16];
        // Padding to five digits leaves room to put the point before the last two: 6000 becomes
        // 06000 and then 060.00, as the command counts hundredths of a hertz.
        std::snprintf(digits, sizeof digits, "%05d", m_freqCommand);
        std::string value = digits;
        value.insert(value.size() - 2, ".");
        m_parts = {Word(kFrequencyLabel), value, "Hz", "\n" + Word(kMaker), "", ""};
        ComposeAndShow();
        UpdateLamps();
        SetCursorBlink(true, true);
        EnterState(9);
    }
    // The descriptor file comes first and the values saved with the lab go over it. The check runs
    // last, on the values that result, and may replace the text just shown by a message.
    LoadDescriptorFile(descriptorName);
    if (!m_section.empty()) {
        CIniFile lab(m_labPath);
        if (lab.ReadFile()) LoadState(m_section, lab);
    }
    ValidateParams();
}

void CTeco7200MAKeypadMachine::SetParamTables(const ConverterParamTable& an, const ConverterParamTable& bn,
                                              const ConverterParamTable& cn, const ConverterParamTable& sn) {
    m_tables[kAn] = an;
    m_tables[kBn] = bn;
    m_tables[kCn] = cn;
    m_tables[kSn] = sn;
}

bool CTeco7200MAKeypadMachine::LoadDescriptorFile(const std::string& name) {
    CIniFile file(kt::JoinPath(GetAppDirectory(), "Infor", name));
    if (!file.ReadFile()) return false;
    // UN has no prefix in kPrefixes and is not read here; the bound of 4 keeps the index inside
    // that array.
    for (size_t g = 0; g < 4; ++g) {
        // A damaged group keeps what it had.
        ConverterParamTable read = m_tables[g];
        if (LoadConverterPanelParams(read, kPrefixes[g], file) == ParamLoad::Loaded) m_tables[g] = read;
    }
    return true;
}

bool CTeco7200MAKeypadMachine::SaveDescriptorFile(const std::string& name) const {
    CIniFile file(kt::JoinPath(GetAppDirectory(), "Infor", name));
    for (size_t g = 0; g < 4; ++g) SaveConverterPanelParams(m_tables[g], kPrefixes[g], file);
    return file.WriteFile();
}

void CTeco7200MAKeypadMachine::LoadWorkParams(const std::string& name) { m_work.Load(kt::JoinPath(GetAppDirectory(), name)); }

bool CTeco7200MAKeypadMachine::MatchesWorkParams() {
    return m_work.Matches(m_tables[kAn], m_tables[kBn], m_tables[kCn], m_tables[kSn]);
}

int CTeco7200MAKeypadMachine::SaveState(const std::string& section, CIniFile& file) {
    for (size_t g = 0; g < 4; ++g) SaveConverterParamValues(m_tables[g], section, kPrefixes[g], file);
    m_modified = 0;
    return 1;
}

int CTeco7200MAKeypadMachine::LoadState(const std::string& section, CIniFile& file) {
    for (size_t g = 0; g < 4; ++g) {
        ConverterParamTable read = m_tables[g];
        if (LoadConverterParamValues(read, section, kPrefixes[g], file) == ParamLoad::Loaded) m_tables[g] = read;
    }
    m_modified = 0;
    return 1;
}

// ---- display -----------------------------------------------------------------------------------

int CTeco7200MAKeypadMachine::Scaled(Group g, int number) const {
    // Takes entry numbers counted from 1, while the table counts from 0: number 4 reads index 3.
    // The cast drops a fraction, so ValidateParams compares whole numbers.
    return int(m_tables[size_t(g)].GetScaledValue(number - 1));
}

std::string CTeco7200MAKeypadMachine::Composed() const {
    // Label, value, unit, second line, second value, tail.
    std::string s;
    for (const std::string& p : m_parts) s += p;
    return s;
}

void CTeco7200MAKeypadMachine::ComposeAndShow() {
    m_display = Composed();
    Refresh();
}

bool& CTeco7200MAKeypadMachine::TimerFlag(int id) {
    return id == kBlinkTimer ? m_blinkTimer : id == kAcceptTimer ? m_acceptTimer : m_resetTimer;
}

bool CTeco7200MAKeypadMachine::IsTimerRunning(int id) const {
    switch (id) {
    case kBlinkTimer: return m_blinkTimer;
    case kAcceptTimer: return m_acceptTimer;
    case kResetTimer: return m_resetTimer;
    default: return false;
    }
}

void CTeco7200MAKeypadMachine::StartTimer(int id, int periodMs) {
    // Stopping first ends a running period, so a restart counts in full. The flag is kept with or
    // without a hook, and OnTimer uses it to ignore a tick that arrives after the stop.
    StopTimer(id);
    TimerFlag(id) = true;
    if (m_hooks.startTimer) m_hooks.startTimer(id, periodMs);
}

void CTeco7200MAKeypadMachine::StopTimer(int id) {
    bool& running = TimerFlag(id);
    if (!running) return;
    running = false;
    if (m_hooks.stopTimer) m_hooks.stopTimer(id);
}

void CTeco7200MAKeypadMachine::SetCursorBlink(bool on, bool restart) {
    if (!on) {
        m_blinking = 0;
        m_blinkCopy.clear();
        m_blinkPhase = 0;
        StopTimer(kBlinkTimer);
        return;
    }
    m_blinking = 1;
    // The copy is made from the value and cursor as they are now, so both must be set before this
    // call. With restart false the timer and phase run on, which suits a cursor move.
    m_blinkCopy = keypad_text::BlankAt(m_parts[kValue], m_cursor);
    if (restart) {
        m_blinkPhase = 1;
        StartTimer(kBlinkTimer, kBlinkMs);
    }
}

// Besides the lamps this settles the run state: without power or in program mode it clears
// m_running, and OnRun depends on that. In drive mode with Sn 4 and Sn 5 at 0, direction 1 and a
// run on, lamps 0 and 2 light and m_runHeld is set.
void CTeco7200MAKeypadMachine::UpdateLamps() {
    if (!m_powered) {
        m_lamps = {};
        m_running = 0;
        m_runHeld = m_stopHeld = false;
        return;
    }
    const int sn04 = Raw(kSn, 4), sn05 = Raw(kSn, 5);
    if (m_programMode) {
        m_lamps[0] = m_lamps[1] = m_lamps[2] = false;
        m_running = 0;
        m_runHeld = m_stopHeld = false;
    } else {
        m_lamps[0] = true;
        if (sn04 != 0 || sn05 != 0) {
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

void CTeco7200MAKeypadMachine::SetFrequencyTexts() {
    m_parts = {Word(kFrequencyLabel), FormatReal("%06.2f", m_freqCommand / 100.0), "Hz", "\n" + Word(kMaker), "", ""};
}

// Going back to this display ends a run and resets the direction, but the lab is not told from
// here; PressKey and OnTimer do that. State 0 is entered before 9 so that the editing that follows
// counts as editing the command. The check comes last because its message must replace the text.
void CTeco7200MAKeypadMachine::ShowFrequencyCommand() {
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
    EnterState(0);
    EnterState(9);
    ValidateParams();
}

// The state order differs from the table order: state 3 is SN and 4 is CN, though the tables hold
// CN before SN. Other states give -1, which must not be used as an index.
int CTeco7200MAKeypadMachine::GroupOfState(int s) {
    switch (s) {
    case 1: return kAn;
    case 2: return kBn;
    case 3: return kSn;
    case 4: return kCn;
    case 5: return kUn;
    default: return -1;
    }
}

void CTeco7200MAKeypadMachine::ShowGroupEntry(int s) {
    const int g = GroupOfState(s);
    if (g < 0) return;
    const ConverterParamTable& t = m_tables[size_t(g)];
    m_parts = {t.GetCurrentTitle(), "", "\n", t.GetCurrentTip(), "", ""};
    ComposeAndShow();
}

void CTeco7200MAKeypadMachine::ShowEntryEdit(int s) {
    const int g = GroupOfState(s);
    if (g < 0) return;
    const ConverterParamTable& t = m_tables[size_t(g)];
    int digits = 0, decimals = 0;
    const std::string value = keypad_text::EntryValueText(t, digits, decimals);
    m_cursorLimit = digits;
    m_decimals = decimals;
    m_parts = {t.GetCurrentParmName(), value, t.GetCurrentUnit() + "\n", t.GetCurrentTip(), "", ""};
    ComposeAndShow();
}

void CTeco7200MAKeypadMachine::ShowMonitor() {
    m_decimals = 2;
    std::string out = "00.00", command = "00.00";
    if (m_freqCommand > 0) {
        m_outFreq = m_running ? m_freqCommand : 0;
        out = keypad_text::MonitorNumber(m_outFreq);
        command = keypad_text::MonitorNumber(m_freqCommand);
    }
    m_parts = {Word(kOutputLabel), out, "Hz\n", Word(kFrequencyLabel), command, "Hz"};
    ComposeAndShow();
}

// ---- power, messages and checks ----------------------------------------------------------------

void CTeco7200MAKeypadMachine::SetPowerSource(int powered) {
    // Reduced to 0 or 1 so that the comparison sees only a real change. m_powered must be set
    // before ShowFrequencyCommand, which reads it to choose between the dark and the lit display.
    powered = powered ? 1 : 0;
    if (powered != m_powered) {
        m_powered = powered;
        // A text set while dark was never shown; its lock goes (the check below sets it again).
        if (powered) m_locked = 0;
        ShowFrequencyCommand();
        UpdateLamps();
        return;
    }
    if (powered) return;
    // A further pass without power loses the command too.
    m_programMode = 0;
    m_display.clear();
    Refresh();
    SetCursorBlink(false, false);
    m_direction = 0;
    m_running = 0;
    m_freqCommand = 0;
}

// The message goes into m_display alone, so m_parts still holds the normal text. Blinking is
// stopped because the next tick would compose m_parts over the message.
void CTeco7200MAKeypadMachine::SetStatusText(const std::string& text) {
    m_display = text;
    SetCursorBlink(false, false);
    if (m_powered) Refresh();
    m_locked = 1;
}

void CTeco7200MAKeypadMachine::UpdateDisplay(int faultIndex) {
    // Saved only while no fault is set, so that a second fault does not replace the text kept from
    // before the first. Nothing is shown here; ValidateParams turns the index into a message.
    if (m_fault < 0) m_savedText = Composed();
    m_fault = faultIndex;
}

bool CTeco7200MAKeypadMachine::ValidateParams() {
    int text = -1;
    // The first failing test wins: a fault from 1 up, then Cn 9, then Bn 2, then the order of the
    // Cn entries. A fault index beyond the list uses message 2.
    if (m_fault >= 1) {
        text = m_fault < kMessageCount ? m_fault : 2;
    } else if (Raw(kCn, 9) != 90) {
        text = 0;
    } else if (Raw(kBn, 2) != 30) {
        text = 1;
    } else {
        // Required are Cn 2 >= Cn 4 > Cn 5 > Cn 7, Cn 3 > Cn 6 > Cn 8 and Cn 18 >= Cn 19. With Cn
        // 4 and Cn 5 both at 60 the strict test fails and message 2 appears.
        const bool inOrder = Scaled(kCn, 2) >= Scaled(kCn, 4) && Scaled(kCn, 5) < Scaled(kCn, 4) &&
                             Scaled(kCn, 7) < Scaled(kCn, 5) && Scaled(kCn, 6) < Scaled(kCn, 3) &&
                             Scaled(kCn, 8) < Scaled(kCn, 6) && Scaled(kCn, 19) <= Scaled(kCn, 18);
        if (!inOrder) text = 2;
    }
    if (text >= 0) {
        SetStatusText(MessageText(text));
        return false;
    }
    if (m_fault < 0 && !m_savedText.empty()) m_shown = m_savedText;
    return true;
}

// ---- editing -----------------------------------------------------------------------------------

bool CTeco7200MAKeypadMachine::CanEdit() const {
    if (Raw(kSn, 3) != 0) return false;
    const bool onCn = m_state == 4 || (m_state == 9 && m_prevState == 4);
    // Cn 1 to Cn 8 are barred while Sn 2 is 0 to 14; at 15 they open. The cast turns a negative Sn
    // 2 into a large number, which counts as outside the range.
    if (onCn && m_tables[kCn].GetCurrentIndex() < 8 && unsigned(Raw(kSn, 2)) <= 14u) return false;
    return true;
}

void CTeco7200MAKeypadMachine::StepCursorDigit(bool up) {
    keypad_text::StepDigit(m_parts[kValue], m_cursor, up);
    m_parts[kLine2Value].clear();
    m_parts[kTail].clear();
    ComposeAndShow();
}

void CTeco7200MAKeypadMachine::ShowAccepted(const std::string& text) {
    StopTimer(kAcceptTimer);
    m_display = text;
    Refresh();
    StartTimer(kAcceptTimer, kAcceptMs);
}

void CTeco7200MAKeypadMachine::StoreEntry(Group g) {
    ConverterParamTable& t = m_tables[size_t(g)];
    const int index = t.GetCurrentIndex();
    // The new value is written before it is checked, because CheckValueRange tests what the table
    // holds; the old one has to be read first so that it can go back. m_modified is set only for
    // an accepted value.
    const int old = t.GetRawValue(index);
    t.SetCurrentValue(keypad_text::ParseValueText(m_parts[kValue]));
    SetCursorBlink(false, false);
    // A value outside the entry's limits is refused; the old one stays.
    std::string message;
    if (!t.CheckValueRange(message, index)) {
        t.SetValue(index, old);
        ShowAccepted("\n" + message);
        return;
    }
    m_modified = 1;
    ShowAccepted("\n" + Word(kAccepted));
}

void CTeco7200MAKeypadMachine::TellLab() {
    const int state = m_running ? (m_direction == 0 ? 1 : 2) : 0;
    if (m_hooks.spindle) m_hooks.spindle(state, m_outFreq / 100.0, Scaled(kCn, 4));
}

// ---- keys --------------------------------------------------------------------------------------

void CTeco7200MAKeypadMachine::PressKey(int key, bool ctrl) {
    // The pause after a RESET of a message holds the keypad, as the blocked window did.
    if (!m_powered || m_resetTimer || key == kJog) return;
    if (m_locked && (key == kPrgmDrive || key == kDspl || key == kFwdRev || key == kEditEnter)) return;
    // Taken before the handler runs, since handlers clear m_running on the way. STOP and FWD/REV
    // are left out below because their handlers call the spindle hook themselves.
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
    // A key that ends the keypad's run tells the lab as STOP does, or the motor would run on.
    if (wasRunning && !m_running && key != kStop && key != kFwdRev) {
        if (m_hooks.spindle) m_hooks.spindle(0, 0, 0);
    }
}

void CTeco7200MAKeypadMachine::OnPrgmDrive() {
    if (!m_programMode) {
        m_programMode = 1;
        m_direction = 0;
        m_running = 0;
        SetCursorBlink(false, false);
        EnterState(1);
        ShowGroupEntry(1);
    } else {
        m_programMode = 0;
        EnterState(0);
        SetFrequencyTexts();
        ComposeAndShow();
        m_decimals = 2;
        m_cursor = 0;
        SetCursorBlink(true, true);
        EnterState(9);
    }
    UpdateLamps();
    Refresh();
}

void CTeco7200MAKeypadMachine::OnDspl(bool ctrl) {
    // Program mode pages AN, BN, SN, CN and round again. Drive mode goes from the frequency
    // command to the monitor, UN, AN, BN and back; ctrl at BN goes through SN and CN first.
    auto toGroup = [this](int s) {
        ShowGroupEntry(s);
        EnterState(s);
    };
    auto toFrequency = [this] {
        EnterState(0);
        // This call clears m_running, so paging back to the command ends a run.
        ShowFrequencyCommand();
    };
    auto leaveEdit = [this] {
        // The typed digits live only in m_parts, so leaving this way drops them and the table
        // keeps its value. m_prevState is copied first because it belongs to the state being left.
        const int back = m_prevState;
        EnterState(8);
        EnterState(back);
        ShowGroupEntry(back);
        SetCursorBlink(false, false);
    };
    const bool editingEntry = m_state == 9 && m_prevState >= 1 && m_prevState <= 5;
    if (m_programMode) {
        switch (m_state) {
        case 1: toGroup(2); break;
        case 2: toGroup(3); break;
        case 3: toGroup(4); break;
        case 4: toGroup(1); break;
        case 9:
            if (editingEntry) leaveEdit();
            break;
        default: break;
        }
    } else {
        switch (m_state) {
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
            if (editingEntry) {
                leaveEdit();
            } else if (m_prevState == 0) {
                ShowMonitor();
                SetCursorBlink(false, false);
                EnterState(6);
            }
            break;
        default: break;
        }
    }
    UpdateLamps();
    Refresh();
}

void CTeco7200MAKeypadMachine::OnFwdRev() {
    if (Raw(kSn, 4) != 0 || Raw(kSn, 5) != 0) return;
    m_direction = 1 - m_direction;
    UpdateLamps();
    Refresh();
    TellLab();
}

void CTeco7200MAKeypadMachine::OnUpDown(bool up) {
    const int g = GroupOfState(m_state);
    const int lastGroupState = m_programMode ? 4 : 5;
    if (m_state >= 1 && m_state <= lastGroupState) {
        up ? m_tables[size_t(g)].SelectNext() : m_tables[size_t(g)].SelectPrevious();
        ShowGroupEntry(m_state);
    } else if (m_state == 9) {
        bool step = false;
        if (m_programMode) {
            // With Sn 3 nonzero CanEdit refuses every entry, so index 2, which is Sn 3 itself,
            // stays adjustable; otherwise the lock could not be undone from the keys.
            if (m_prevState == 3) step = CanEdit() || m_tables[kSn].GetCurrentIndex() == 2;
            else if (m_prevState == 1 || m_prevState == 2 || m_prevState == 4) step = CanEdit();
        } else {
            if (m_prevState == 0) step = true;
            else if (m_prevState == 1 || m_prevState == 2) step = CanEdit();
        }
        if (!step) return;
        StepCursorDigit(up);
    }
    Refresh();
}

void CTeco7200MAKeypadMachine::OnEditEnter() {
    auto startEdit = [this](bool blink) {
        ShowEntryEdit(m_state);
        m_cursor = 0;
        if (blink) SetCursorBlink(true, true);
        EnterState(9);
    };
    if (m_programMode) {
        m_cursor = 0;
        if (m_state >= 1 && m_state <= 3) {
            startEdit(true);
        } else if (m_state == 4) {
            startEdit(CanEdit());
        } else if (m_state == 9) {
            const Group groups[] = {kAn, kBn, kSn, kCn};
            if (m_prevState >= 1 && m_prevState <= 3) {
                StoreEntry(groups[m_prevState - 1]);
            } else if (m_prevState == 4) {
                // A barred CN entry was opened without a cursor, for reading, so a second press
                // leaves it as DSPL does instead of storing.
                if (!CanEdit()) {
                    OnDspl(false);
                    return;
                }
                StoreEntry(kCn);
            }
        }
    } else {
        if (m_state == 1 || m_state == 2) {
            startEdit(true);
        } else if (m_state >= 3 && m_state <= 5) {
            startEdit(false);
        } else if (m_state == 9 && m_prevState == 0) {
            // The command is held to 0-400.00 Hz; the cursor keeps blinking either way.
            const int value = keypad_text::ParseValueText(m_parts[kValue]);
            if (value > kMaxFrequency) {
                ShowAccepted("\n" + g_LangMain.GetValueNoMark("PARAMSTRUCT", "PARAMOUTBOUNDARY"));
            } else {
                m_freqCommand = value;
                ShowAccepted("\n" + Word(kAccepted));
            }
        } else if (m_state == 9 && (m_prevState == 1 || m_prevState == 2)) {
            StoreEntry(m_prevState == 1 ? kAn : kBn);
        }
    }
    Refresh();
}

void CTeco7200MAKeypadMachine::OnReset() {
    if (m_locked) {
        m_locked = 0;
        m_display.clear();
        Refresh();
        // The rest follows after a second, without holding the program.
        StartTimer(kResetTimer, kResetMs);
        return;
    }
    if (m_state == 9) {
        bool moves = false;
        if (m_programMode) {
            moves = m_prevState >= 1 && m_prevState <= 4;
        } else if (m_prevState == 0) {
            m_cursorLimit = 5;
            moves = true;
        } else {
            moves = m_prevState == 1 || m_prevState == 2;
        }
        if (moves) {
            // The cursor counts from the right end, so m_decimals is the position of the point.
            // For 060.00 with 2 decimals and limit 5 it goes 0, 1, 3, 4, 5 and back to 0.
            ++m_cursor;
            // The point is skipped.
            if (m_cursor == m_decimals) ++m_cursor;
            if (m_cursor > m_cursorLimit || m_cursor >= int(m_parts[kValue].size())) m_cursor = 0;
            if (m_blinking) SetCursorBlink(true, false);
        }
    }
    UpdateLamps();
    Refresh();
}

void CTeco7200MAKeypadMachine::OnResetTimer() {
    // Stopped first, so the keys are released even if the power went during the pause. The
    // parameters are not checked again here; the next ValidateParams can bring the message back.
    StopTimer(kResetTimer);
    if (!m_powered) return;
    const int wasRunning = m_running;
    m_programMode = 0;
    SetFrequencyTexts();
    ComposeAndShow();
    SetCursorBlink(true, true);
    m_direction = 0;
    m_running = 0;
    if (wasRunning && m_hooks.spindle) m_hooks.spindle(0, 0, 0);
}

void CTeco7200MAKeypadMachine::OnRun() {
    if (m_freqCommand <= 0) return;
    // In program mode UpdateLamps sets this back to 0, so RUN starts nothing there and TellLab
    // reports a stop. m_outFreq is set before TellLab because it is sent along.
    m_running = 1;
    UpdateLamps();
    m_outFreq = m_freqCommand;
    if (!m_programMode && m_state == 6) {
        m_parts[kValue] = m_parts[kLine2Value] = FormatReal("%05.2f", m_freqCommand / 100.0);
        ComposeAndShow();
    }
    Refresh();
    TellLab();
    if (m_hooks.redrawLab) m_hooks.redrawLab();
}

void CTeco7200MAKeypadMachine::OnStop() {
    m_direction = 0;
    m_running = 0;
    UpdateLamps();
    if (!m_programMode && m_state == 6) {
        m_outFreq = 0;
        m_parts[kValue] = "00.00";
        m_parts[kLine2Value] = m_freqCommand > 0 ? FormatReal("%05.2f", m_freqCommand / 100.0) : "00.00";
        ComposeAndShow();
    }
    Refresh();
    if (m_hooks.spindle) m_hooks.spindle(0, 0, 0);
}

// ---- timers ------------------------------------------------------------------------------------

void CTeco7200MAKeypadMachine::OnTimer(int id) {
    // Each branch needs its timer's flag, so a late tick of a stopped timer does nothing.
    // OnResetTimer reports its own stop, so only the accept branch compares the run state.
    const int wasRunning = m_running;
    if (id == kBlinkTimer && m_blinkTimer) OnBlinkTimer();
    else if (id == kResetTimer && m_resetTimer) OnResetTimer();
    else if (id == kAcceptTimer && m_acceptTimer) {
        OnAcceptTimer();
        // The frequency display it returns to ends a run; the lab hears of it.
        if (wasRunning && !m_running && m_hooks.spindle) m_hooks.spindle(0, 0, 0);
    }
}

void CTeco7200MAKeypadMachine::OnBlinkTimer() {
    // The order must match Composed, or the display would jump with each blink. Only the value is
    // swapped for its blanked copy; m_parts is not changed.
    m_display = m_parts[kLabel] + (m_blinkPhase ? m_blinkCopy : m_parts[kValue]) + m_parts[kUnit] + m_parts[kLine2] +
                m_parts[kLine2Value] + m_parts[kTail];
    m_blinkPhase = 1 - m_blinkPhase;
    Refresh();
}

void CTeco7200MAKeypadMachine::OnAcceptTimer() {
    // After a stored or refused entry the display returns to the group it came from, or to the
    // command. The timer is stopped on each path, so the message runs out once.
    const int back = m_prevState;
    if (m_programMode) {
        if (back >= 1 && back <= 4) {
            EnterState(back);
            ShowGroupEntry(back);
            Refresh();
        }
    } else if (back == 0) {
        ShowFrequencyCommand();
        Refresh();
    } else if (back == 1 || back == 2) {
        EnterState(back);
        ShowGroupEntry(back);
        Refresh();
    } else {
        Refresh();
    }
    StopTimer(kAcceptTimer);
}
