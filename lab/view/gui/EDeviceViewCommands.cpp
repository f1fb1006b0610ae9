// The lab view's commands from its tool bars, its lab tools menu and its context menus: view tools,
// the fit, the probe positions, the check, troubleshooting and the element and wire commands
// that are refused while the main switch is on.
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "lab/core/LabShell.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceView.h"
#include "lab/view/gui/LibElemStatusDlg.h"
#include "lab/view/gui/TravelDlg.h"
#include "lab/view/gui/ViewSettingDlg.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

namespace {

std::string MainText(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }

}  // namespace

// Builds a fresh snapshot on every call, so menu state and the troubleshooting prompt follow the
// current shell, model and view state with nothing cached to invalidate. Without a state object,
// networkMode and exerciseMode are both false and standAlone is true.
tag_LabCommandContext CEDeviceView::CommandContext() const {
    const CLabShell& shell = CLabShell::Get();
    const CStateParams* state = g_pStateParams;
    tag_LabCommandContext c;
    c.examScreen = shell.IsExamScreen();
    c.networkMode = state && state->m_runMode == 1;
    c.standAlone = !c.networkMode;
    tag_LabWebExamLaunch launch;
    // Only the return value matters here; the launch details filled into the local are dropped.
    c.webLaunch = shell.GetWebExamLaunch(launch);
    c.exerciseMode = state && state->IsExerciseMode();
    c.userType = shell.GetUserType();
    c.labVariant = shell.GetLabVariant();
    c.documentMode = shell.GetDocumentMode();
    c.labNotEmpty = !m_model.GetElements().empty();
    c.programRunning = g_RunFlag.load() != 0;
    c.probeHeld = m_probeMode != 0;
    c.hasSiemensSystem = m_model.HasSiemens802CSystem() != 0;
    c.viewTool = m_viewTool;
    c.editMode = m_editMode;
    return c;
}

bool CEDeviceView::OnUpdateLabCommand(int id, bool& enabled, bool& checked) const {
    return LabCommandRules::GetState(id, CommandContext(), enabled, checked);
}

// Returns true when the command has been dealt with, even if it changed nothing. Ids without a
// case here go to the selection commands first and then to the file commands.
bool CEDeviceView::OnLabCommand(int id) {
    switch (id) {
    case 4328:
    case 4329:
    case 4330:
        // One field holds the active tool, so choosing a tool replaces the previous one and
        // choosing it again switches it off: with 4329 active, 4329 gives 0 and 4330 gives 4330.
        m_viewTool = m_viewTool == id ? 0 : id;
        if (CEDeviceFrame* frame = CEDeviceFrame::GetActive()) frame->ShowLibraryBar(m_editMode, 0);
        Redraw();
        return true;
    case 4331:
        FitView(-1, -1);
        Redraw();
        return true;
    // Claimed without any action, which keeps the id from falling through to the selection and
    // file handlers.
    case 4337: return true;
    case 9101: CTravelDlg::OpenForLab(this); return true;
    case 9102:
        // The check works on the lab as a fault file.
        CLabShell::Get().SetDocumentMode(2);
        Redraw();
        return OnFaultCommand(id);
    case 9205: OnDebugElement(); return true;
    case 21101:
    case 21102:
    case 21103:
    case 21104:
        // The ids map to positions 1 to 4, so 21103 sets position 3.
        m_model.SetProbePosition(id - 21100);
        Redraw();
        return true;
    case 30145: {
        m_model.Update(1);
        const int directions[3] = {1, 1, 1};
        m_model.UpdateServoMotors(directions);
        update();
        return true;
    }
    case 30189: StartTroubleshooting(); return true;
    case kElementStatusCommand: CLibElemStatusDlg::Open(this); return true;
    case 42941: {
        CViewSettingDlg dialog(this);
        for (int kind = 1; kind <= 2; ++kind) {
            // White stands in for both colours when there is no global info object to ask.
            unsigned top = 0xFFFFFF, bottom = 0xFFFFFF;
            if (g_pGlobalInfor) g_pGlobalInfor->GetViewColors(top, bottom, 0, kind);
            // Splits the packed colour lowest byte first: 0x123456 becomes 0x56, 0x34, 0x12.
            const std::uint8_t t[3] = {std::uint8_t(top), std::uint8_t(top >> 8), std::uint8_t(top >> 16)};
            const std::uint8_t b[3] = {std::uint8_t(bottom), std::uint8_t(bottom >> 8), std::uint8_t(bottom >> 16)};
            dialog.SetColours(t, b, kind);
        }
        if (dialog.exec() == QDialog::Accepted) RefreshBackgroundColors();
        return true;
    }
    case 30190:
        m_model.UpdateDeviceParamFlags();
        m_model.MarkRepairedLines();
        m_model.UpdateParamRepairFlags();
        m_model.ComputeScores();
        return true;
    default: break;
    }
    if (RunSelectionCommand(id)) return true;
    return OnFileCommand(id);
}

// False means the id is not handled here and the caller tries the file commands. A command that
// has nothing to do or is refused still returns true, so it goes no further.
bool CEDeviceView::RunSelectionCommand(int id) {
    const LabCommandRules::tag_SelectionCommand* command = LabCommandRules::FindSelectionCommand(id);
    // Deleting and reselecting a wire's end belong to the deletion and the gestures.
    if (!command || id == 9203 || id == 9204 || id == 32950) return false;
    int kind = -1, selected = -1;
    m_model.GetSelection(kind, selected);
    // The outcome depends on the kind of the selected item and on whether the main switch is on;
    // any nonzero switch state counts as on.
    switch (LabCommandRules::Plan(*command, kind, m_model.GetMainSwitchState() != 0)) {
    case LabCommandRules::Outcome::Nothing: return true;
    case LabCommandRules::Outcome::Refused:
        ShowMessage(MainText("EDeviceCheckWarningInfo", command->refusalKey), "", kt::MB_OK);
        return true;
    case LabCommandRules::Outcome::Run: break;
    }
    // Variant 0's restore takes the fault off, which is the teacher's to do; a student's restore
    // undoes the replacement and leaves the fault with its points.
    const bool clearFault = CLabShell::Get().IsLabVariant0() && !CLabShell::Get().IsStudentFaultExercise();
    // Stays true except when a restore also clears the fault: that path goes through
    // ResetElementById or ResetLineById and skips RequestReset below.
    bool reset = true;
    switch (id) {
    case 9200: m_model.SetFault(selected, 1); break;
    case 9202: m_model.SetFault(selected, 0); break;
    case 30185: m_model.ReplaceElement(selected); break;
    case 30186: m_model.ReplaceLine(selected); break;
    case 42934:
        if (clearFault)
            m_model.ResetElementById(selected);
        else
            m_model.RestoreElement(selected);
        reset = !clearFault;
        break;
    case 42936:
        if (clearFault)
            m_model.ResetLineById(selected);
        else
            m_model.RestoreLine(selected);
        reset = !clearFault;
        break;
    default: break;
    }
    if (reset) m_model.RequestReset();
    Redraw();
    return true;
}

void CEDeviceView::StartTroubleshooting() {
    const tag_LabCommandContext c = CommandContext();
    // The save question with the temporary file key is used only in network mode for user type 1;
    // every other combination gets the mode switch text.
    const char* key = c.networkMode && c.userType == 1 ? "QUERYSAVETEMPFILE" : "SWITCHTOCHECKMODE";
    const int answer = ShowMessage(MainText("FILE", key), "", kt::MB_YESNOCANCEL | kt::MB_ICONINFORMATION);
    // Yes saves first, No goes on without saving, and any other answer leaves the document mode
    // untouched.
    if (answer != kt::IDYES && answer != kt::IDNO) return;
    // A save that was cancelled or failed leaves the lab where it was.
    if (answer == kt::IDYES && !SaveLab(0)) return;
    // Switched only after the save, so SaveLab still runs under the previous document mode.
    CLabShell::Get().SetDocumentMode(1);
    m_model.FormatFaultSummary();
    Redraw();
}
