/*
 * Writes the texts of the panel's screen from the shared controller state and keeps the alarm
 * display. RefreshMode is the main entry: it rewrites the channel state, the area name, the
 * captions and the status line, then lets the pages refresh themselves. Alarms pass through
 * ShowAlarm, which holds one number at a time and shares its place with the increment field. The
 * remaining methods take the choices made in the screen dialogs over into the controller state, or
 * serve the dialogs' calls back to the window. Fields are reached by id, and an id without a
 * control is skipped.
 */
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/dialogs/C802SLatheData.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlgParts.h"
#include "controllers/sinumerik802s/SinumerikPanelKey.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/SinumerikScreenDialog.h"
#include "platform/TextFormat.h"
#include "state/ClassroomLink.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <QThread>
#include <QTimer>

using namespace sinumerik;
using crt_dlg::IsOn;
using crt_dlg::State;

namespace {

// Indexed by the current area, 0 to 5; the menu and the machine area share one tip.
const char* const kAreaTips[6] = {"TIPMILLING", "TIPMILLING", "TIPPARAM", "TIPPROGRAM", "TIPCOMM", "TIPDIAG"};

}  // namespace

// ---- texts -------------------------------------------------------------------------------------

std::string CSIEMENS802SCRTDlg::Text(const char* key, const char* section) { return g_LangMain.GetValueNoMark(section, key); }

void CSIEMENS802SCRTDlg::SetFieldText(int id, const std::string& text) {
    if (CColorStaticST* field = Field(id)) field->SetText(text);
}

void CSIEMENS802SCRTDlg::ShowField(int id, int show) {
    if (QWidget* control = Control(id)) ShowIfChanged(control, show);
}

// ---- screen state ------------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::RefreshMode() {
    // Without power no field is written, but the pages are still refreshed below so that they can
    // follow the power state.
    if (IsOn()) {
        static const char* const kChannel[4] = {nullptr, "MODERUN", "MODERESET", "MODESTOP"};
        // Entry 0 of the table is null, so the range test must come before the lookup.
        if (m_nChannelState >= 1 && m_nChannelState <= 3) SetFieldText(kChannelStateId, Text(kChannel[m_nChannelState], "MAINGLVIEW"));
        else SetFieldText(kChannelStateId, Text("TIPRESET"));  // no run yet: the channel is in reset
        if (m_nArea >= 0 && m_nArea <= 5) {
            SetFieldText(kAreaNameId, Text(kAreaTips[m_nArea]));
            // Area 0 is the menu, whose five captions the window writes itself; in the other areas
            // the page writes them.
            if (m_nArea == 0) RefreshAreaCaptions();
            else if (CSinumerikAreaPage* page = Page(m_nArea)) page->UpdateSoftKeys();
            RefreshStatusLine();
        }
    }
    ForEachPage([](CSinumerikAreaPage& page) { page.Refresh(); });
}

// Modes other than 0, 1 and 3 leave the line as it stands. The caller checks for power; this
// method does not.
void CSIEMENS802SCRTDlg::RefreshStatusLine() {
    static const char* const kOptionNames[6] = {"SKP", "DRY", "ROV", "M01", "PRT", "SBL"};
    auto showOptions = [this] {
        const CStateParams* state = State();
        for (int i = 0; i < 6; ++i) {
            // The texts are written even while the screen is hidden, but the fields are shown only
            // with it.
            if (m_bScreenShown) ShowField(kFirstOptionFieldId + i, 1);
            // The first five options come from the program control; the sixth, single block, has a
            // global of its own.
            const bool on = i < 5 ? state && state->m_programOptions[size_t(i)] != 0 : g_SinumerikSingleBlock != 0;
            SetFieldText(kFirstOptionFieldId + i, on ? kOptionNames[i] : "");
        }
    };
    switch (g_OperatingMode.load()) {
    case 0: {
        for (int i = 0; i < 6; ++i) ShowField(kFirstOptionFieldId + i, 0);
        SetFieldText(kModeLineId, Text("TIPJOG"));
        const int jog = g_SinumerikJogMode;
        // The increment is shown in thousandths: 0.01 reads "10  INC".
        if (jog == 1) SetFieldText(kIncrementId, kt::FormatText("%d  INC", {int(g_SinumerikJogIncrement.load() * 1000.0)}));
        else SetFieldText(kIncrementId, "");
        // Replaces the jog text written above, so it has to come after it.
        if (jog == 2) SetFieldText(kModeLineId, Text("TIPJOGREF"));
        break;
    }
    case 1:
        showOptions();
        SetFieldText(kModeLineId, Text("TIPAUTO"));
        break;
    case 3:
        showOptions();
        SetFieldText(kModeLineId, "MDA");
        break;
    default: break;
    }
}

void CSIEMENS802SCRTDlg::RefreshAreaCaptions() {
    if (!IsOn()) return;
    static const char* const kItems[5] = {"ITEMMACHINE", "ITEMPARAM", "ITEMPROGRAM", "ITEMCOMMUNT", "ITEMDIAGN"};
    for (int i = 0; i < 5; ++i) SetFieldText(kFirstCaptionId + i, Text(kItems[i]));
}

// Mode 2 is no operating mode here: OnSingleBlockKey passes it in AUTO to report the single block
// switch.
void CSIEMENS802SCRTDlg::SendModeText(int mode) {
    std::string text;
    switch (mode) {
    case 0: {
        const int jog = g_SinumerikJogMode;
        text = jog == 0 ? "SINUMERIK 802Se: Jog" : jog == 1 ? "SINUMERIK: VAR" : "SINUMERIK 802Se: Ref";
        break;
    }
    case 1: text = "SINUMERIK 802Se: Auto"; break;
    case 2: text = g_SinumerikSingleBlock ? "SINUMERIK 802Se:Single Block-On" : "SINUMERIK 802Se:Single Block-Off"; break;
    case 3: text = "SINUMERIK 802Se: MDA"; break;
    default: break;
    }
    if (State() && State()->m_runMode == 1) SendClassroomText(text, 1);
    AddOutputMessage(text, 1);
}

// The text key is built from the number, 26140 giving ALARMTEXT26140. Zero or less clears the
// display.
void CSIEMENS802SCRTDlg::ShowAlarmNumber(int number) { ShowAlarm(number, Text(("ALARMTEXT" + std::to_string(number)).c_str())); }

// A new alarm replaces the one shown; there is no list behind it to fall back on.
void CSIEMENS802SCRTDlg::ShowAlarm(int number, const std::string& text) {
    if (number <= 0) {
        m_bAlarmShown = 0;
        SetFieldText(kAlarmFieldId, "");
        SetFieldText(kTextFieldId, "");
        ShowField(kAlarmFieldId, 0);
        // The increment field gets its place back once the alarm number is gone.
        if (IsOn()) ShowField(kIncrementId, 1);
        return;
    }
    static const int kCommissioningAlarms[] = {700000, 700002, 700003, 700004, 700005, 700006, 700007, 700014, 700015};
    for (int alarm : kCommissioningAlarms)
        if (number == alarm && m_latheData->IsActivated()) return;
    SetFieldText(kAlarmFieldId, kt::FormatText("  %d", {number}));
    // The alarm's text on the line below, so that the operator reads why.
    SetFieldText(kTextFieldId, text);
    m_bAlarmShown = 1;
    // Kept so that ClearAlarm can tell whose alarm is on the screen.
    m_nShownAlarm = number;
    if (IsOn()) ShowField(kAlarmFieldId, 1);
    ShowField(kIncrementId, 0);
}

// Clearing names its alarm, so an alarm raised since then stays: with 26140 shown, clearing
// another number does nothing.
void CSIEMENS802SCRTDlg::ClearAlarm(int number) {
    if (m_bAlarmShown && m_nShownAlarm == number) ShowAlarmNumber(0);
}

void CSIEMENS802SCRTDlg::ClearStartUpAlarms() {
    for (int alarm : {kDataNotActivatedAlarm, kMachineNotEnabledAlarm}) ClearAlarm(alarm);
}

void CSIEMENS802SCRTDlg::ShowEmergencyStopKey() {
    // A missing state counts as released.
    const bool pressed = State() && State()->m_emergencyStop;
    if (CSinumerikPanelKey* key = Key(1444))
        key->SetBitmaps(pressed ? kEStopPressedPicture : kEStopReleasedPicture, kEStopPressedPicture);
}

void CSIEMENS802SCRTDlg::CheckCommissioningData() {
    struct Expected {
        const char* key;
        int value;
        int alarm;
    };
    static constexpr Expected kExpected[] = {
        {"14510[26]", 25, 700002}, {"14510[27]", 27, 700003}, {"14510[28]", 28, 700004}, {"14510[29]", 24, 700005},
        {"14510[30]", 23, 700006}, {"14510[31]", 29, 700007}, {"14512[0]", 255, 700014}, {"14512[1]", 255, 700014},
        {"14512[2]", 128, 700014}, {"14512[3]", 0, 700014},   {"14512[4]", 255, 700015}, {"14512[5]", 15, 700015},
        {"14512[6]", 0, 700015},   {"14512[7]", 0, 700015}};
    // The data must be activated and the machine enabled before single values are compared; each
    // failed step ends the check.
    if (!m_latheData->IsActivated()) {
        ShowAlarmNumber(kDataNotActivatedAlarm);
        return;
    }
    if (!State() || !State()->m_machineEnable) {
        ShowAlarmNumber(kMachineNotEnabledAlarm);
        return;
    }
    // The start-up alarms of an earlier check go once the data are activated and the machine on.
    ClearStartUpAlarms();
    // The walk ends at the first datum that differs, so the table order sets the priority.
    for (const Expected& datum : kExpected) {
        int value = 0, isInteger = 0;
        // A datum that cannot be read counts as correct.
        if (m_latheData->GetDataInt("COMMDATA", datum.key, value, isInteger) && value != datum.value) {
            ShowAlarmNumber(datum.alarm);
            return;
        }
    }
}

int CSIEMENS802SCRTDlg::WriteMachineData(const std::string& section, const std::string& number, const std::string& text) {
    // The lab plants its faults here; the controller's own values come back when the lab goes.
    int done = 0;
    // The result is caught by reference and stays 0 unless the write runs before ChangeForLab
    // returns. The change is filed under the number with a D added, such as "14512[0]D".
    ChangeForLab(section, number + "D", [&] { done = m_latheData->SetDataValue(section, number, text); });
    return done;
}

void CSIEMENS802SCRTDlg::SetPlcSignal(const std::string& name, int state) {
    if (QThread::currentThread() != thread()) {
        // A call from another thread returns before the signal is set. The name is copied into the
        // queued call, and Qt drops the call if the window is destroyed first.
        QMetaObject::invokeMethod(this, [this, name, state] { m_plcState.SetSignal(name, state); }, Qt::QueuedConnection);
        return;
    }
    m_plcState.SetSignal(name, state);
}

void CSIEMENS802SCRTDlg::ApplyProgramControl() {
    if (CStateParams* state = State()) {
        // Read before the loop overwrites it, as the comparison below needs the old value.
        const int skip = state->m_programOptions[CStateParams::OPT_SKP].load();
        for (size_t i = 0; i < m_programControl.m_checks.size(); ++i)
            state->m_programOptions[i] = m_programControl.m_checks[i] ? 1 : 0;
        // The next AUTO or NC START translates again: skipped blocks change the points.
        if (state->m_programOptions[CStateParams::OPT_SKP].load() != skip) state->m_updateFlags[2] = 1;
        // Set on every call, changed or not; OnAutoKey and OnCycleStart treat any set flag as a
        // changed program.
        state->m_updateFlags[3] = 1;
    }
    RefreshStatusLine();
}

void CSIEMENS802SCRTDlg::ApplyHandWheelAxis() {
    const int axis = m_wheelChoice.m_nAxis;
    // A choice outside X, Y, Z keeps the axis chosen before.
    if (axis >= 0 && axis <= 2) m_nHandWheelAxis = axis;
}

void CSIEMENS802SCRTDlg::SetSoftKeyText(int key, const std::string& text) {
    if (key >= 1 && key <= 5) SetFieldText(kFirstCaptionId + key - 1, text);
}

void CSIEMENS802SCRTDlg::SetTipLine(const std::string& text) { SetFieldText(kTipLineId, text); }

// Machine position less the machine zero: 120.5 with a zero of 100 gives 20.5. Without a document
// the zero is 0, and an unknown axis gives 0.
double CSIEMENS802SCRTDlg::MeasuringPosition(int axis) const {
    if (axis < 0 || axis > 2) return 0.0;
    double zero[3] = {0.0, 0.0, 0.0};
    if (IMillingDocument* doc = GetMillingDocument()) doc->GetMachineZero(zero);
    return m_vecMachinePos[size_t(axis)] - zero[axis];
}

// Returns 1 only when the visibility changed; a window already shown is not raised again.
int CSIEMENS802SCRTDlg::ShowOrHideWindow(int templateId, int show) {
    CSinumerikScreenDialog* dialog = ScreenDialog(templateId);
    // Its own flag, not isVisible(): that stays false while the panel itself is hidden.
    if (!dialog || !dialog->isHidden() == (show != 0)) return 0;
    dialog->setVisible(show != 0);
    if (show) dialog->raise();
    return 1;
}

void CSIEMENS802SCRTDlg::DialogHostCalls::ShowInputBox(int show) {
    m_window.ShowOrHideWindow(C802SEnterPSWD::kTemplateId, show);
    // The box is refreshed even when its visibility did not change.
    Changed(C802SEnterPSWD::kTemplateId);
}

void CSIEMENS802SCRTDlg::DialogHostCalls::PowerOnNcAfter(int delayMs) {
    CSIEMENS802SCRTDlg* window = &m_window;
    // The window is the timer's context, so a window destroyed during the delay cancels the call.
    // Power comes first because ShowAlarm shows its number field only with power on.
    QTimer::singleShot(delayMs, window, [window] {
        window->PowerOn();
        window->CheckCommissioningData();
    });
}

void CSIEMENS802SCRTDlg::DialogHostCalls::Changed(int templateId) {
    if (CSinumerikScreenDialog* dialog = m_window.ScreenDialog(templateId)) dialog->RefreshFromModel();
}

void CSIEMENS802SCRTDlg::SetChannelState(const std::string& text, int state) {
    SetFieldText(kChannelStateId, text);
    // RefreshMode writes the text anew from this number (1 run, 2 reset, 3 stop), so text and
    // number must agree.
    m_nChannelState = state;
}
