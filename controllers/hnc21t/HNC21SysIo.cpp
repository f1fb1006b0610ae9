// The HNC-21T window's PLC side and what it shows of it: the lab poll and the alarm state of the
// summary strip and the information strip.
#include "controllers/hnc21t/HNC21Sys.h"

#include "controllers/hnc21t/core/HncIoTable.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/panels/gui/HncPanels.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "state/ControllerGlobals.h"
#include "ui/ColorStaticST.h"

using namespace hnc21t;

namespace {
constexpr kt::COLORREF kAlarmRed = kt::RGB(255, 0, 0);
}  // namespace

void CHNC21Sys::PollLabInputs() {
    CStateParams_HNC21T* state = g_pStateParamsHNC21T;
    HncPollState poll;
    poll.turretPosition = m_panel->TurretPosition();
    poll.toolChangeRunning = m_panel->ToolChangeRunning();
    poll.requestedTool = m_panel->RequestedTool();
    poll.emergencyStop = state ? state->m_emergencyStop.load() : 0;
    poll.refMode = g_OperatingMode.load() == kModeRef ? 1 : 0;
    poll.xRefSwitch = state ? state->m_xReferenced : 0;
    poll.zRefSwitch = state ? state->m_zReferenced : 0;
    const bool stopChanged = m_io->PollLabInputs(poll);
    m_panel->SetTurretPosition(poll.turretPosition);
    if (!state) return;
    state->m_xReferenced = poll.xRefSwitch;
    state->m_zReferenced = poll.zRefSwitch;
    if (stopChanged) {
        state->m_emergencyStop = poll.emergencyStop;
        RefreshScreen();
    }
    ShowAlarmState();
}

void CHNC21Sys::OnTravelAlarm(int axis, int side) {
    m_io->SetTravelAlarm(axis, side);
    ShowAlarmState();
}

void CHNC21Sys::ShowAlarmState() {
    const CStateParams_HNC21T* state = g_pStateParamsHNC21T;
    const bool stop = state && state->m_emergencyStop.load();
    const std::vector<HncAlert>& alarms = m_io->Alarms();
    // The run state says what stands in the way; the alarms themselves, by number and text, go
    // on the information strip's message field while they stand.
    if (CColorStaticST* runState = m_summaryPanel ? m_summaryPanel->RunState() : nullptr) {
        const bool normal = !stop && alarms.empty();
        runState->SetText(ScreenText(stop ? "急停" : normal ? "运行正常" : "出错"));
        runState->SetColors(normal ? kBlue : kAlarmRed, kWhite);
    }
    std::string text;
    for (const HncAlert& a : alarms) text += (text.empty() ? "" : "  ") + a.number + " " + a.text;
    if (!text.empty()) {
        ShowMessage(text);
        m_alarmMessage = text;
    } else if (!m_alarmMessage.empty()) {
        // Only the alarms' own message goes with them.
        if (m_infoPanel && m_infoPanel->Message() && m_infoPanel->Message()->GetText() == m_alarmMessage) ShowMessage("");
        m_alarmMessage.clear();
    }
}
