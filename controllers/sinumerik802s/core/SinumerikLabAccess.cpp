/*
 * Answers lab devices' questions by forwarding them to whichever object holds the answer: the
 * shared controller state, the active lab model, the SINUMERIK panel or the lab shell. The lab
 * model and the panel are looked up anew on each call, so either may come and go between calls.
 */
#include "controllers/sinumerik802s/core/SinumerikLabAccess.h"

#include "common/AppGlobals.h"
#include "controllers/sinumerik802s/core/SinumerikPanelCore.h"
#include "lab/core/LabShell.h"
#include "lab/model/EDeviceLabModel.h"
#include "platform/Numbers.h"
#include "state/ControllerGlobals.h"
#include "state/StateParams.h"

namespace {

CEDeviceLabModel* Lab() { return CEDeviceLabModel::GetActive(); }

}  // namespace

int IsCoolantOutputOn() {
    const CStateParams* state = g_pStateParams;
    return state && state->m_machineEnable && !state->m_emergencyStop && state->m_coolantOn ? 1 : 0;
}

int GetLabSpindleState() { return CSinumerikPanelCore::GetReady() ? g_SpindleState.load() : 0; }

void SetLabMotorStates(const int axisValues[3], int spindleState, int extra) {
    // Stored for all machine kinds and even without a panel, because GetLabSpindleState reads this
    // global; the axis values go further for one kind alone.
    g_SpindleState = spindleState;
    if (GetCurrentMachineKind() != MACHINE_802C) return;
    if (CSinumerikPanelCore* panel = CSinumerikPanelCore::Get()) panel->SetAxisMotorStates(axisValues, extra);
}

int IsSystemTerminalOnX200(int terminalId) { return Lab() ? Lab()->IsSystemTerminalOnX200(terminalId) : 0; }

int IsSystemTerminalPairWired(int terminalId, const int nets[2]) {
    return Lab() ? Lab()->IsSystemTerminalPairWired(terminalId, nets) : 0;
}

int IsServoDriveOnNet(int eid, int net) { return Lab() ? Lab()->IsServoDriveOnNet(eid, net) : 0; }

void TripServoDriveByTerminal(int terminalId) {
    if (Lab()) Lab()->TripServoDriveByTerminal(terminalId);
}

void GetOverTravelAxes(int out[3]) {
    // Filled before the tests, so that the early return and a missing panel both leave a valid "no
    // axis" answer.
    out[0] = out[1] = out[2] = -1;
    const int kind = GetCurrentMachineKind();
    if (kind != MACHINE_802C && kind != MACHINE_802S) return;
    if (CSinumerikPanelCore* panel = CSinumerikPanelCore::Get()) panel->GetOverTravelAxes(out);
}

int IsHncTerminalOnXS30(int terminalId) { return 0; }

int IsFaultFileUploading() { return CLabShell::Get().IsFaultFileUploading() ? 1 : 0; }

void GetDisplayedSpindleSpeeds(double& actual, double& set) {
    // Both are cleared first because the two fields are read independently: one that is not shown
    // keeps 0 while the other still gives its number.
    actual = set = 0.0;
    CSinumerikPanelCore* panel = CSinumerikPanelCore::Get();
    if (!panel) return;
    std::string text;
    if (panel->GetShownSpindleSpeedText(0, text)) actual = kt::AtoF(text);
    if (panel->GetShownSpindleSpeedText(1, text)) set = kt::AtoF(text);
}

void SetServoDriveText(int eid, const std::string& text) {}

void TraceServoDriveLinks(int eid, const std::string& first, const std::string& second) {}
