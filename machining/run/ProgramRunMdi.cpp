#include "machining/run/ProgramRun.h"

#include "common/AppGlobals.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningControllers.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

double Mirrored(int axis, double c) {
    return g_MdiSwitches.mirror[axis].load() ? 2.0 * g_MdiSwitches.mirrorAt[axis].load() - c : c;
}

int CurrentToolOfState() { return g_pStateParams ? int(g_pStateParams->m_currentTool.load()) : 0; }
bool IsProgramStopOf(const ToolPathPoint& p) {
    return p.m_nMCode == 0 || (p.m_nMCode == 1 && g_MdiSwitches.optionalStop.load());
}

}  // namespace

void CProgramRun::EndMdiRun() {
    m_doc.m_nMdiPoint = 0;
    g_RunFlag = 0;
}

void CProgramRun::SpindleFollowsPoint(const ToolPathPoint& p) {
    m_window.LabSpindleFollows(p.m_nSpindle, p.m_fSpeed);
}

void CProgramRun::RunMdiProgram(const ToolPathPointStore& points) {
    const int kind = GetCurrentMachineKind();
    if (g_StaticDisplay.load()) return;
    const int count = int(points.size());
    if (kind == 1) {
        // Kind 1 plays the list from its first point with the travel test only.
        for (int i = 0; i < count;) {
            const int n = BatchSize(false);
            for (int k = 0; k < n && i < count; ++k, ++i) {
                if (Stopping()) return;
                const ToolPathPoint p = points[size_t(i)];
                if (IsProgramStopOf(p)) {
                    if (g_pStateParams) g_pStateParams->UpdateModalState(p);
                    g_RunFlag = 0;
                    UpdateControllerDisplay(-1);
                    return;
                }
                const double pos[3] = {Mirrored(0, p.m_dX), p.m_dY, Mirrored(2, p.m_dZ)};
                if (MotionCondition()) {
                    if (m_doc.CheckTravelAndTable(pos)) {
                        g_RunFlag = 0;
                        return;
                    }
                    std::lock_guard<std::mutex> lock(m_sceneLock);
                    auto& tr = m_doc.m_translator;
                    tr.m_ptPrevious = tr.m_ptCurrent;
                    tr.m_ptCurrent = {pos[0], pos[1], pos[2]};
                    CutSegment(tr.m_ptPrevious, tr.m_ptCurrent);
                }
                SetOrigin(p);
                SetSpindle(p.m_nSpindle);
                if (g_pStateParams) g_pStateParams->UpdateModalState(p);
            }
            Frame();
            if (Stopping()) return;
            if (g_RunFlag.load() == 0) {
                if (g_pStateParams && g_pStateParams->m_emergencyStop.load()) g_SpindleState = 0;
                if (g_pStateParams && g_pStateParams->m_resetRequest.load()) {
                    g_SpindleState = 0;
                    g_pStateParams->m_resetRequest = 0;
                }
                g_MaterialCutFlag = 0;
                m_window.MachineSound(0);
                return;
            }
        }
        UpdateControllerDisplay(-1);
        g_MaterialCutFlag = 0;
        g_RunFlag = 0;
        m_window.MachineSound(0);
        return;
    }
    if (kind != 6 && kind != 7) return;
    if (count == 0) {
        g_RunFlag = 0;
        return;
    }
    int i = m_doc.m_nMdiPoint + 1;
    // A run stopped by a feed hold or reset starts again from its first point.
    if (m_doc.m_nMdiPoint == 0) i = 0;
    if (i >= count) {
        m_doc.m_nMdiPoint = 0;
        EndMdiRun();
        return;
    }
    if (g_pStateParams) g_pStateParams->m_resetRequest = 0;
    int remembered = CurrentToolOfState();
    int line = -1, program = -1;
    const bool machineLock = g_MdiSwitches.machineLock.load() != 0;
    for (;;) {
        const int n = BatchSize(false);
        for (int k = 0; k < n; ++k) {
            if (Stopping()) {
                m_window.MachineSound(0);
                return;
            }
            if (i >= count) break;
            const ToolPathPoint p = points[size_t(i)];
            double target[3] = {Mirrored(0, p.m_dX), Mirrored(1, p.m_dY), Mirrored(2, p.m_dZ)};
            if (g_MdiSwitches.zAxisLock.load()) target[2] = m_doc.m_translator.m_ptCurrent[2];
            if (line == -1 && program == -1) line = p.m_nLine, program = p.m_nProgram;
            if (g_MdiSwitches.singleBlock.load() && (p.m_nLine != line || p.m_nProgram != program)) {
                EndMdiRun();
                UpdateControllerDisplay(-1);
                m_window.MachineSound(0);
                return;
            }
            if (p.m_nMCode == 0 || (p.m_nMCode == 1 && g_MdiSwitches.optionalStop.load())) {
                if (g_pStateParams) g_pStateParams->UpdateModalState(p);
                EndMdiRun();
                UpdateControllerDisplay(-1);
                if (p.m_nMCode == 1 && g_ControlVariant == 4 && g_pStateParams) g_pStateParams->m_lastCoolantCode = 9;
                m_window.MachineSound(0);
                Frame();
                return;
            }
            const bool motion = (g_MdiSwitches.dryRun.load() || g_PointsPerFrame.load() != 0) && !machineLock;
            if (motion && g_ControlVariant != 4) {
                if (m_doc.CheckClampCrash(target)) {
                    EndMdiRun();
                    UpdateControllerDisplay(-1);
                    m_window.MachineSound(0);
                    Frame();
                    PostOutputError("CRASHCLAMP", 2, true, false);
                    return;
                }
                if (m_doc.CheckTravelAndTable(target)) {
                    EndMdiRun();
                    UpdateControllerDisplay(-1);
                    m_window.MachineSound(0);
                    Frame();
                    return;
                }
                auto& tr = m_doc.m_translator;
                if (std::fabs(tr.m_ptCurrent[0] - target[0]) >= 0.0001 || std::fabs(tr.m_ptCurrent[1] - target[1]) >= 0.0001 ||
                    std::fabs(tr.m_ptCurrent[2] - target[2]) >= 0.0001)
                    m_window.MachineSound(1);
                std::lock_guard<std::mutex> lock(m_sceneLock);
                tr.m_ptPrevious = tr.m_ptCurrent;
                tr.m_ptCurrent = {target[0], target[1], target[2]};
                g_MaterialCutFlag = 0;
                CutSegment(tr.m_ptPrevious, tr.m_ptCurrent);
            }
            SetOrigin(p);
            if (g_pStateParams) g_pStateParams->UpdateModalState(p);
            ChangeTool(remembered);
            SetSpindle(p.m_nSpindle);
            if (g_MaterialCutFlag.load()) {
                g_WorkpieceChanged = 1;
                if (g_SpindleState.load() == 0) {
                    EndMdiRun();
                    PostOutputError("CRASHSPINDLE", 2, true, false);
                    m_window.MachineSound(0);
                    Frame();
                    return;
                }
            }
            UpdateControllerDisplay(-1);
            SetSpindle(p.m_nSpindle);
            m_doc.m_nMdiPoint = i;
            if (p.m_abFanucCodes[0] == 4) {
                const int steps = int(10 * std::clamp(p.m_dDwell, 0.1, 100.0));
                for (int s = 0; s < steps && g_RunFlag.load() && !Stopping(); ++s) {
                    ++m_dwellSteps;
                    UpdateControllerDisplay(-1);
                    Frame();
                }
            }
            ++i;
            {
                std::lock_guard<std::mutex> lock(m_sceneLock);
                SetTableShiftTo(m_doc.m_translator.m_ptCurrent[0], m_doc.m_translator.m_ptCurrent[1]);
            }
            SpindleFollowsPoint(p);
        }
        Frame();
        if (Stopping()) return;
        if (g_RunFlag.load() == 0) {
            if (!(g_pStateParams && g_pStateParams->m_emergencyStop.load())) EndMdiRun();
            if (g_pStateParams && g_pStateParams->m_resetRequest.load()) {
                g_pStateParams->m_resetRequest = 0;
                m_window.MachineSound(0);
                Frame();
            } else {
                g_MaterialCutFlag = 0;
                m_window.MachineSound(0);
            }
            break;
        }
        if (i >= count) {
            UpdateControllerDisplay(-1);
            g_MaterialCutFlag = 0;
            EndMdiRun();
            m_window.MachineSound(0);
            break;
        }
    }
    m_window.Post([] { RefreshCrtPages(); });
}
