// The FANUC 0i-M unit's power, RESET and alarms, and the program run's calls.
#include "controllers/fanuc0im/Fanuc0iMCRT.h"

#include "controllers/fanuc0im/Fanuc0iMBlockPage.h"
#include "controllers/fanuc0im/Fanuc0iMCheckPage.h"
#include "controllers/fanuc0im/Fanuc0iMPageGraph.h"
#include "controllers/fanuc0im/Fanuc0iMPageOft.h"
#include "controllers/fanuc0i/Fanuc0iPageSysParam.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSMenu.h"
#include "controllers/fanuc0im/Fanuc0iMLibPage.h"
#include "common/IniFile.h"
#include "controllers/fanuc0i/FanucInfoBar.h"
#include "controllers/fanuc0i/Fanuc0iPageSysMonitorMenu.h"
#include "controllers/fanuc0im/core/Fanuc0iMModes.h"
#include "controllers/fanuc0im/core/Fanuc0iMVariants.h"
#include "controllers/fanuc0im/core/MillKeys.h"
#include "controllers/fanuc0im/core/PadImages.h"
#include "controllers/fanuc0im/core/PanelKeys.h"
#include "controllers/fanuc0im/core/PosFormats.h"
#include "lab/core/LibElem.h"
#include "machining/run/ProgramRun.h"
#include "lab/model/EDeviceLabModel.h"
#include "machining/document/MachiningDocument.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"

#include <algorithm>
#include <filesystem>

using namespace fanuc0im;
using fanuc0im::CWordEditor;

namespace {

CStateParams* State() { return g_pStateParams; }

constexpr int kAlarmEmergencyStop = 2001;

std::function<void(const std::string&)>& StatusTextSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

}  // namespace

// ---- power, reset, alarms ----------------------------------------------------------------------

void CFanuc0iMCRT::SetPower(int on) {
    on = on ? 1 : 0;
    if (!State() || State()->IsPowerOn() == on) return;
    State()->SetPowerOn(on);
    // The layout resets the status cells; the emergency stop's texts stand on them.
    ApplyLayout();
    if (on) {
        const CStartupKeys::PowerOn start = m_startup.SwitchOn();
        if (start.clearParameters) {
            State()->ResetParameterValues(1);
            State()->CacheSpindleParams();
        }
        State()->ApplyLanguageParam(0);
        // Only a parameter clear starts the check afresh; otherwise the alarms the controller
        // keeps (a servo set-up not yet initialised again) stand again after the power cycle.
        State()->ApplyParameters(start.clearParameters ? 1 : 0);
        if (!start.clearParameters) State()->MergeActiveAlarms();
        // A new cycle; the run time holds each second of the last one already.
        State()->RestartCycleTime();
        m_pages.PowerOn(start.bootMonitor);
        if (start.clearParameters && !start.bootMonitor) m_pages.ShowAlarmPage(true, true, true);
        if (start.bootMonitor) {
            // The monitor's place and look follow the boot flag.
            ApplyLayout();
            m_pageMonitor->StartMonitor();
        }
        m_pagePos.State().Reset();
        if (State()->m_emergencyStop.load() != 0) {
            PostAlarm(kAlarmEmergencyStop, -1);
            ShowAlarmPage(1, -1);
            m_statusLine->SetItemText(2, "- -EMG- -", 1);
            m_statusLine->SetItemText(3, "- -ALM- -", 1);
        } else {
            State()->RemoveAlarm(kAlarmEmergencyStop, -1);
            m_pageAlarm.RefreshList();
            m_statusLine->SetItemText(3, "", 0);
        }
    } else {
        m_statusLine->SetItemText(2, "***", 0);
        m_statusLine->SetItemText(3, "", 0);
    }
    // The power-on check and a parameter clear change parameters.
    State()->SaveDeviceData();
    LoadBackground();
    RefreshPages();
    update();
}

void CFanuc0iMCRT::OnResetKey() {
    if (!IsCncOn()) {
        m_startup.OnReset();
        return;
    }
    // Over-travel alarms go once their limit is left; alarm 100 once parameter writing is off.
    // The over-travel alarms record their axis as 1..3, as the unit posts them.
    for (int axis = 0; axis < 3; ++axis) {
        if (!State()->m_overTravel[size_t(3 + axis)]) State()->RemoveAlarm(506, axis + 1);
        if (!State()->m_overTravel[size_t(axis)]) State()->RemoveAlarm(507, axis + 1);
    }
    if (!State()->m_fanucMill.settings[0]) State()->RemoveAlarm(100, -1);
    m_pageAlarm.ClearAndRefresh();
    State()->RequestReset();
    // The program views go back to the program's first block; no move is left to go.
    ShowExecutingBlock(0);
    ResetMdiProgram();
    m_pagePos.ClearDistanceToGo();
    ShowAlarmPage(0, -1);
    RefreshPages();
}

// ---- the program run ---------------------------------------------------------------------------

void CFanuc0iMCRT::ShowExecutingBlock(int block) {
    m_executingBlock = block < -2 ? -1 : block;
    if (block >= 0) {
        m_pageBlock->SetCurrentBlock(block);
        m_pageCheck->BlockCtrl().SetCurrentBlock(block);
    }
    m_pagePrg->Editor().SetExecutingBlock(block);
    m_refreshOnce.Request();
}

void CFanuc0iMCRT::ShowEmergencyState(int on) {
    if (!State()) return;
    if (on) {
        PostAlarm(kAlarmEmergencyStop, -1);
        if (IsCncOn()) {
            m_statusLine->SetItemText(2, "- -EMG- -", 1);
            m_statusLine->SetItemText(3, "- -ALM- -", 1);
        }
    } else if (IsCncOn()) {
        m_statusLine->SetItemText(2, "***", 0);
        m_statusLine->SetItemText(3, "", 0);
    }
    RefreshPages();
}

void CFanuc0iMCRT::RemoveAlarm(int number, int axis) {
    if (!State()) return;
    State()->RemoveAlarm(number, axis);
    m_pageAlarm.RefreshList();
    RefreshPages();
}

void CFanuc0iMCRT::SetStatusTextSink(std::function<void(const std::string&)> sink) { StatusTextSink() = std::move(sink); }

void CFanuc0iMCRT::OnMachineStateChanged() {
    if (StatusTextSink()) StatusTextSink()("");
    if (State()) State()->SaveRegisters();
    DrawModeStatus();
    RefreshPages();
}

int CFanuc0iMCRT::StartMdiRun() {
    CProgramRun* run = GetProgramRun();
    if (!run || run->IsActive()) return 0;
    ToolPathPointStore points;
    // Nothing to run, or a translation the executor refused (it said why): no run, no flag.
    if (!m_pageMdi->PrepareRun(points)) return 0;
    return run->StartMdiRun(points);
}

void CFanuc0iMCRT::ResetMdiProgram() { m_pageMdi->Reset(); }

void CFanuc0iMCRT::ShowMdiExecutingLine(int line) { m_pageMdi->SetExecutingLine(line); }

void CFanuc0iMCRT::PostAlarm(int number, int axis) {
    if (number < 0) return;
    m_pageAlarm.AddAlarm(number, axis);
}

void CFanuc0iMCRT::ShowAlarmPage(int flag, int) {
    m_pages.ShowAlarmPage(flag != 0, m_pageAlarm.HasAlarms(), IsCncOn());
    RefreshPages();
}
