#include "machining/run/ProgramRun.h"

#include "common/AppGlobals.h"
#include "state/ControllerGlobals.h"
#include "state/LathePosition.h"
#include "state/MachiningControllers.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <algorithm>
#include <chrono>
#include <cmath>

double MdiMirrored(int axis, double c) {
    return g_MdiSwitches.mirror[axis].load() ? 2.0 * g_MdiSwitches.mirrorAt[axis].load() - c : c;
}

namespace {

double Mirrored(int axis, double c) { return MdiMirrored(axis, c); }

bool IsProgramStopOf(const ToolPathPoint& p) {
    return p.m_nMCode == 0 || (p.m_nMCode == 1 && g_MdiSwitches.optionalStop.load());
}

// The lathe unit's position displays: the lathe's position and the block end, in work coordinates.
void PostLathePositions(IRunWindow& window, const std::array<double, 3>& origin, const double end[3], int line) {
    const std::array<double, 3> at = GetLathePosition().current;
    const std::array<double, 3> target{end[0], end[1], end[2]};
    window.Post([at, target, origin, line] {
        IMachiningController* c = GetMachiningController(WINDOW_FANUC_T);
        if (!c) return;
        c->SetMachinePosition(at[0], at[1], at[2]);
        c->SetCurrentPosition(at[0] - origin[0], at[1] - origin[1], at[2] - origin[2]);
        c->SetWorkPosition(target[0] - origin[0], target[1] - origin[1], target[2] - origin[2]);
        if (line >= 0) c->SetProgramLine(line);
    });
}

// The milling unit's absolute position (the tool from the played point's work zero) and the
// block's end, as an AUTO run shows them.
void PostMillPositions(IRunWindow& window, const double tool[3], const std::array<double, 3>& origin, const double end[3]) {
    const std::array<double, 3> work{tool[0] - origin[0], tool[1] - origin[1], tool[2] - origin[2]};
    const std::array<double, 3> target{end[0], end[1], end[2]};
    window.Post([work, target] {
        IMachiningController* c = GetMachiningController(WINDOW_FANUC_M);
        if (!c) return;
        c->SetCurrentPosition(work[0], work[1], work[2]);
        c->SetWorkPosition(target[0], target[1], target[2]);
    });
}

// The lathe unit shows line 0 again, after its end-of-program refresh when `refresh`.
void PostLatheLineZero(IRunWindow& window, bool refresh) {
    window.Post([refresh] {
        IMachiningController* c = GetMachiningController(WINDOW_FANUC_T);
        if (!c) return;
        if (refresh) c->RefreshPage();
        c->SetProgramLine(0);
    });
}

// The HNC-21T screen's positions: the machine's, the tool from the work zero and the block's end,
// which comes from the work zero already.
void PostHncPositions(IRunWindow& window, const std::array<double, 3>& tool, const std::array<double, 3>& origin,
                      const double end[3]) {
    const std::array<double, 3> target{end[0], end[1], end[2]};
    window.Post([tool, target, origin] {
        IMachiningController* c = GetMachiningController(WINDOW_HNC);
        if (!c) return;
        c->SetMachinePosition(tool[0], tool[1], tool[2]);
        c->SetCurrentPosition(tool[0] - origin[0], tool[1] - origin[1], tool[2] - origin[2]);
        c->SetWorkPosition(target[0], target[1], target[2]);
    });
}

}  // namespace

void CProgramRun::EndMdiRun() {
    m_doc.m_nMdiPoint = 0;
    g_RunFlag = 0;
}

CProgramRun::MdiStop CProgramRun::MdiStopAt(const ToolPathPoint& p, int& line, int& program) const {
    // The first point played fixes the block a single-block run stays in.
    if (line == -1 && program == -1) line = p.m_nLine, program = p.m_nProgram;
    if (g_MdiSwitches.singleBlock.load() && (p.m_nLine != line || p.m_nProgram != program)) return MdiStop::SingleBlock;
    return IsProgramStopOf(p) ? MdiStop::Program : MdiStop::None;
}

bool CProgramRun::PlayMdiBatches(const ToolPathPointStore& points, int& i,
                                 const std::function<bool(const ToolPathPoint&)>& point, const std::function<bool()>& afterBatch) {
    const int count = int(points.size());
    StartPace();
    for (;;) {
        const int n = BatchSize(false);
        for (int k = 0; k < n && !PaceAhead(); ++k) {
            if (Stopping()) {
                m_window.MachineSound(0);
                return false;
            }
            if (i >= count) break;
            if (!point(points[size_t(i)])) return false;
            // A stop that came while the tool was on its way is looked at after this frame.
            if (!g_RunFlag.load()) break;
        }
        Frame();
        WaitPace();
        if (Stopping()) return false;
        if (!afterBatch()) return true;
    }
}

void CProgramRun::MdiDwell(const ToolPathPoint& p, const std::function<void()>& show) {
    if (p.m_abFanucCodes[0] != 4) return;
    const int steps = int(10 * std::clamp(p.m_dDwell, 0.1, 100.0));
    for (int s = 0; s < steps && g_RunFlag.load() && !Stopping(); ++s) {
        ++m_dwellSteps;
        show();
        AddPace(0.1);
        Frame();
        WaitPace();
    }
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
    if (kind == 4 || kind == 5) {
        RunMdiLathe(points);
        return;
    }
    if (kind == 8) {
        RunMdiHnc(points);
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
    int remembered = ToolInSpindle();
    int line = -1, program = -1, shownLine = -1;
    const bool machineLock = g_MdiSwitches.machineLock.load() != 0;
    const bool ended = PlayMdiBatches(points, i, [&](const ToolPathPoint& p) {
        double target[3] = {Mirrored(0, p.m_dX), Mirrored(1, p.m_dY), Mirrored(2, p.m_dZ)};
        if (g_MdiSwitches.zAxisLock.load()) target[2] = m_doc.m_translator.m_ptCurrent[2];
        const MdiStop stop = MdiStopAt(p, line, program);
        if (stop == MdiStop::SingleBlock) {
            EndMdiRun();
            UpdateControllerDisplay(-1);
            m_window.MachineSound(0);
            return false;
        }
        if (stop == MdiStop::Program) {
            if (g_pStateParams) g_pStateParams->UpdateModalState(p);
            EndMdiRun();
            UpdateControllerDisplay(-1);
            if (p.m_nMCode == 1 && g_ControlVariant == 4 && g_pStateParams) g_pStateParams->m_lastCoolantCode = 9;
            m_window.MachineSound(0);
            Frame();
            return false;
        }
        const bool motion = (g_MdiSwitches.dryRun.load() || g_PointsPerFrame.load() != 0) && !machineLock;
        if (motion && g_ControlVariant != 4) {
            if (m_doc.CheckClampCrash(target)) {
                EndMdiRun();
                UpdateControllerDisplay(-1);
                m_window.MachineSound(0);
                Frame();
                PostOutputError("CRASHCLAMP", 2, true, false);
                return false;
            }
            if (m_doc.CheckTravelAndTable(target)) {
                EndMdiRun();
                UpdateControllerDisplay(-1);
                m_window.MachineSound(0);
                Frame();
                return false;
            }
            auto& tr = m_doc.m_translator;
            if (std::fabs(tr.m_ptCurrent[0] - target[0]) >= 0.0001 || std::fabs(tr.m_ptCurrent[1] - target[1]) >= 0.0001 ||
                std::fabs(tr.m_ptCurrent[2] - target[2]) >= 0.0001)
                m_window.MachineSound(1);
            g_MaterialCutFlag = 0;
            const CMachiningDocument::Vec3 to{target[0], target[1], target[2]};
            // Stopped on the way: the point plays again if the run goes on (after an emergency stop).
            if (!PlayMove(to, MachineSeconds(p, tr.m_ptCurrent, to), [this] { UpdateControllerDisplay(-1); })) return true;
        }
        SetOrigin(p);
        if (g_pStateParams) g_pStateParams->UpdateModalState(p);
        // The unit's modal G codes, F, S, M, T, H and D follow the played point.
        if (const PlayedPointHook hook = GetPlayedPointHook(kind)) m_window.Post([hook, p] { hook(p); });
        // A T number the magazine does not hold ends the MDI run as it ends a program run: the
        // spindle stays empty and the rest would play without a cutter.
        if (!ChangeTool(remembered)) {
            EndMdiRun();
            UpdateControllerDisplay(-1);
            Frame();
            return false;
        }
        SetSpindle(p.m_nSpindle);
        if (g_MaterialCutFlag.load()) {
            g_WorkpieceChanged = 1;
            if (g_SpindleState.load() == 0) {
                EndMdiRun();
                PostOutputError("CRASHSPINDLE", 2, true, false);
                m_window.MachineSound(0);
                Frame();
                return false;
            }
        }
        UpdateControllerDisplay(-1);
        {
            std::lock_guard<std::mutex> lock(m_sceneLock);
            const std::array<double, 3>& o = m_doc.m_vWorkOrigin;
            double at[3] = {target[0], target[1], target[2]};
            double end[3] = {target[0] - o[0], target[1] - o[1], target[2] - o[2]};
            if (motion && g_ControlVariant != 4)
                for (int a = 0; a < 3; ++a) at[a] = m_doc.m_translator.m_ptCurrent[size_t(a)];
            m_doc.GetBlockEndInList(points, count, i, end);
            PostMillPositions(m_window, at, m_doc.m_vWorkOrigin, end);
        }
        SetSpindle(p.m_nSpindle);
        // The milling unit marks the MDI line being played.
        if (p.m_nLine != shownLine) {
            shownLine = p.m_nLine;
            m_window.Post([line = shownLine] {
                if (IMachiningController* c = GetMachiningController(WINDOW_FANUC_M)) c->SetProgramLine(line);
            });
        }
        m_doc.m_nMdiPoint = i;
        MdiDwell(p, [this] { UpdateControllerDisplay(-1); });
        ++i;
        {
            std::lock_guard<std::mutex> lock(m_sceneLock);
            SetTableShiftTo(m_doc.m_translator.m_ptCurrent[0], m_doc.m_translator.m_ptCurrent[1]);
        }
        SpindleFollowsPoint(p);
        return true;
    }, [&] {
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
            return false;
        }
        if (i >= count) {
            UpdateControllerDisplay(-1);
            g_MaterialCutFlag = 0;
            EndMdiRun();
            m_window.MachineSound(0);
            return false;
        }
        return true;
    });
    if (ended) m_window.Post([] { RefreshCrtPages(); });
    // The run's end ends the panel's cycle and resets the MDI program.
    if (m_doc.m_nMdiPoint == 0) RunStopped();
}

void CProgramRun::RunMdiLathe(const ToolPathPointStore& points) {
    if (g_StaticDisplay.load() || !GetMachiningController(WINDOW_FANUC_T)) return;
    const int count = int(points.size());
    if (count == 0) {
        g_RunFlag = 0;
        return;
    }
    int i = m_doc.m_nMdiPoint == 0 ? 0 : m_doc.m_nMdiPoint + 1;
    if (i >= count) {
        EndMdiRun();
        return;
    }
    if (g_pStateParams) g_pStateParams->m_resetRequest = 0;
    const std::array<double, 3> origin = m_doc.m_vWorkOrigin;
    int line = -1, program = -1;
    const bool machineLock = g_MdiSwitches.machineLock.load() != 0;
    PlayMdiBatches(points, i, [&](const ToolPathPoint& p) {
        // The lathe mirrors X and Z only.
        const std::array<double, 3> target{Mirrored(0, p.m_dX), p.m_dY, Mirrored(2, p.m_dZ)};
        // The block's end: its last point in the list, mirrored as the tool is.
        size_t k = size_t(i);
        while (k + 1 < size_t(count) && points[k + 1].m_nLine == p.m_nLine) ++k;
        const ToolPathPoint last = points[k];
        double end[3] = {Mirrored(0, last.m_dX), last.m_dY, Mirrored(2, last.m_dZ)};
        const MdiStop stop = MdiStopAt(p, line, program);
        if (stop == MdiStop::SingleBlock) {
            EndMdiRun();
            PostLathePositions(m_window, origin, end, -1);
            m_window.MachineSound(0);
            return false;
        }
        if (stop == MdiStop::Program) {
            if (g_pStateParams) g_pStateParams->UpdateModalState(p);
            EndMdiRun();
            PostLathePositions(m_window, origin, end, -1);
            m_window.MachineSound(0);
            Frame();
            return false;
        }
        const bool motion = (g_MdiSwitches.dryRun.load() || g_PointsPerFrame.load() != 0) && !machineLock;
        if (motion) {
            if (m_doc.CheckTravelAndTable(target.data())) {
                EndMdiRun();
                PostLathePositions(m_window, origin, end, -1);
                m_window.MachineSound(0);
                Frame();
                return false;
            }
            const auto at = GetLathePosition().current;
            if (std::fabs(at[0] - target[0]) >= 0.0001 || std::fabs(at[1] - target[1]) >= 0.0001 ||
                std::fabs(at[2] - target[2]) >= 0.0001)
                m_window.MachineSound(1);
            // The document's tool goes with the lathe: the view shows the move, and the next
            // program starts where this one ended.
            const auto from = m_doc.m_translator.m_ptCurrent;
            if (!PlayMove(target, MachineSeconds(p, from, target), [&] { PostLathePositions(m_window, origin, end, -1); }))
                return true;
        }
        SetOrigin(p);
        if (g_pStateParams) g_pStateParams->UpdateModalState(p);
        if (const PlayedPointHook hook = GetPlayedPointHook(GetCurrentMachineKind())) m_window.Post([hook, p] { hook(p); });
        if (g_MaterialCutFlag.load()) {
            g_WorkpieceChanged = 1;
            if (g_LatheSpindleOn.load() == 0) {
                // The tool goes back to where it stood before the cut.
                LathePosition back = GetLathePosition();
                back.current = back.previous;
                SetLathePosition(back);
                EndMdiRun();
                PostOutputError("CRASHSPINDLE", 2, true, false);
                m_window.MachineSound(0);
                Frame();
                return false;
            }
        }
        PostLathePositions(m_window, origin, end, p.m_nLine);
        SetSpindle(p.m_nSpindle);
        m_doc.m_nMdiPoint = i;
        MdiDwell(p, [&] { PostLathePositions(m_window, origin, end, -1); });
        ++i;
        return true;
    }, [&] {
        if (g_RunFlag.load() == 0) {
            if (g_pStateParams && g_pStateParams->m_emergencyStop.load()) g_LatheSpindleOn = 0;
            else EndMdiRun();
            if (g_pStateParams && g_pStateParams->m_resetRequest.load()) {
                PostLatheLineZero(m_window, false);
                g_LatheSpindleOn = 0;
                g_pStateParams->m_resetRequest = 0;
                m_window.MachineSound(0);
                Frame();
            } else {
                m_window.MachineSound(0);
            }
            return false;
        }
        if (i >= count) {
            const auto at = GetLathePosition().current;
            const double here[3] = {at[0], at[1], at[2]};
            PostLathePositions(m_window, origin, here, -1);
            PostLatheLineZero(m_window, true);
            EndMdiRun();
            m_window.MachineSound(0);
            return false;
        }
        return true;
    });
}

void CProgramRun::RunMdiHnc(const ToolPathPointStore& points) {
    const int count = int(points.size());
    if (count == 0) {
        g_RunFlag = 0;
        return;
    }
    int i = m_doc.m_nMdiPoint == 0 ? 0 : m_doc.m_nMdiPoint + 1;
    if (i >= count) {
        m_mdiPlayed = 1;
        EndMdiRun();
        RunStopped();
        return;
    }
    if (g_pStateParams) g_pStateParams->m_resetRequest = 0;
    const int line = points[size_t(i)].m_nLine;
    auto tool = [this] {
        std::lock_guard<std::mutex> lock(m_sceneLock);
        return m_doc.m_translator.m_ptCurrent;
    };
    auto stop = [this](bool ended) {
        if (ended) EndMdiRun();
        else g_RunFlag = 0;
        m_window.MachineSound(0);
        Frame();
        RunStopped();
    };
    PlayMdiBatches(points, i, [&](const ToolPathPoint& p) {
        if (p.m_nLine != line) {
            // The next block waits for the next start.
            m_doc.m_nMdiPoint = i - 1;
            stop(false);
            return false;
        }
        // Held at a feed override of 0: the same point again after the frame.
        if (MotionCondition() && FeedHeld(p)) return true;
        const std::array<double, 3> target{p.m_dX, p.m_dY, p.m_dZ};
        const std::array<double, 3> origin{p.m_dZeroOffset[0], p.m_dZeroOffset[1], p.m_dZeroOffset[2]};
        if (MotionCondition()) {
            if (m_doc.CheckTravelAndTable(target.data())) {
                stop(true);
                return false;
            }
            const auto at = tool();
            if (std::fabs(at[0] - target[0]) >= 0.0001 || std::fabs(at[2] - target[2]) >= 0.0001) m_window.MachineSound(1);
            g_MaterialCutFlag = 0;
            const std::array<double, 3> end{target[0], target[1], target[2]};
            if (!PlayMove(target, MachineSeconds(p, at, target), [&] { PostHncPositions(m_window, tool(), origin, end.data()); }))
                return true;
        }
        if (g_MaterialCutFlag.load()) {
            g_WorkpieceChanged = 1;
            if (g_SpindleState.load() == 0) {
                // The tool goes back to where it stood before the cut.
                {
                    std::lock_guard<std::mutex> lock(m_sceneLock);
                    m_doc.m_translator.m_ptCurrent = m_doc.m_translator.m_ptPrevious;
                }
                g_MaterialCutFlag = 0;
                PostOutputError("CRASHSPDLNOSTART", 2, true, false);
                stop(true);
                return false;
            }
        }
        // The point's state as an AUTO run of the kind takes it: origin, edge, words, spindle.
        ApplyState(p, true);
        double end[3] = {target[0], target[1], target[2]};
        m_doc.GetBlockEndInList(points, count, i, end);
        PostHncPositions(m_window, tool(), origin, end);
        m_doc.m_nMdiPoint = i;
        MdiDwell(p, [] {});
        ++i;
        return true;
    }, [&] {
        if (g_RunFlag.load() == 0) {
            // A feed hold goes on with the next start; a reset starts the block again.
            const bool reset = g_pStateParams && g_pStateParams->m_resetRequest.load();
            if (reset) g_pStateParams->m_resetRequest = 0;
            stop(reset);
            return false;
        }
        if (i >= count) {
            m_mdiPlayed = 1;
            stop(true);
            return false;
        }
        return true;
    });
}
