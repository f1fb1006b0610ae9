#include "machining/run/ProgramRun.h"

#include "common/AppGlobals.h"
#include "machining/run/ProgramRunParts.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningControllers.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

using program_run::CurrentTool;
using program_run::DryRun;
using program_run::Option;
using program_run::RandomTurn;
using program_run::Running;
using program_run::Text;

namespace {

constexpr int kEndOfProgram = std::numeric_limits<int32_t>::max();
// The time a fast run's batch of points takes at most before its frame is drawn.
constexpr auto kFastFrame = std::chrono::milliseconds(10);

bool ProgramTest() { return Option(CStateParams::OPT_PRT) != 0; }
bool OptionalStop() { return Option(CStateParams::OPT_M01) != 0; }
bool EmergencyStop() { return g_pStateParams && g_pStateParams->m_emergencyStop.load(); }
bool IsProgramStop(const ToolPathPoint& p) { return p.m_nMCode == 0 || (p.m_nMCode == 1 && OptionalStop()); }

}  // namespace

// ---- the run thread ----------------------------------------------------------------------------

void CProgramRun::RunThreadProc() {
    if (!m_doc.RunHub()) return;
    ModeText("MODERUN", 1);
    const bool single = program_run::SingleBlock(), test = ProgramTest();
    if (single && test) RunSingleBlockNoMotion();
    else if (single) RunSingleBlock();
    else if (test) RunAutoNoMotion();
    else RunAuto();
    ModeText("MODESTOP", 3);
}

void CProgramRun::AfterStopRequest(int lastLine, int reached, bool executingPoint) {
    if (EmergencyStop()) {
        if (g_pStateParams) g_pStateParams->m_lastCoolantCode = 9;
        g_SpindleState = 0;
    } else if (g_pStateParams && g_pStateParams->m_resetRequest.load()) {
        RunStopped();
        m_doc.m_nCurPoint = 0;
        g_pStateParams->SetAllAxisFlags(0);
        g_pStateParams->m_lastCoolantCode = 9;
        g_pStateParams->m_resetRequest = 0;
        m_window.Post([this] {
            if (IRunHub* hub = m_doc.RunHub()) {
                hub->ResetCursor();
                hub->SetModeText(Text("MAINGLVIEW", "MODERESET"), 2);
                hub->SetProgramLine(0);
            }
        });
        g_SpindleState = 0;
        Frame();
    } else {
        RunStopped();
    }
    // Feed hold, reset and the emergency stop leave where the run stood.
    if (executingPoint && g_pStateParams) g_pStateParams->SetExecutingPoint(lastLine, reached);
    g_MaterialCutFlag = 0;
    m_window.MachineSound(0);
}

void CProgramRun::EndOfPoints() {
    g_MaterialCutFlag = 0;
    if (g_pStateParams) g_pStateParams->ClearSkipFlags();
    m_doc.m_nCurPoint = 0;
    RunStopped();
    m_window.MachineSound(0);
}

bool CProgramRun::ContinuousStart(int& first, int& last) {
    last = std::min(m_doc.m_translator.m_nPointCount, int(m_doc.m_translator.m_aPoints.size())) - 1;
    if (last < 0 || m_doc.m_nCurPoint > last) {
        m_doc.m_nCurPoint = 0;
        RunStopped();
        return false;
    }
    // A resume starts after the point played last, or with it again when a stop came while the
    // tool was on its way to it.
    first = m_doc.m_nCurPoint;
    const bool replay = TakeReplay();
    if (first != 0 && !replay) ++first;
    first = TakeStartPoint(first);
    return true;
}

void CProgramRun::CountMoveTime(const ToolPathPoint& p, bool turnOnlyWhenMoved) {
    const auto& tr = m_doc.m_translator;
    const double d = std::hypot(tr.m_ptCurrent[0] - tr.m_ptPrevious[0], tr.m_ptCurrent[1] - tr.m_ptPrevious[1],
                                tr.m_ptCurrent[2] - tr.m_ptPrevious[2]);
    // The run time counts what the pace plays.
    if (g_pStateParams) g_pStateParams->AddRunTime(MachineSeconds(p, tr.m_ptPrevious, tr.m_ptCurrent));
    if ((!turnOnlyWhenMoved || d > 0.0001) && g_SpindleState.load() != 0) TurnSpindle(RandomTurn());
}

void CProgramRun::RunAuto() {
    if (g_StaticDisplay.load()) return;
    const ToolPathPointStore& pts = m_doc.m_translator.m_aPoints;
    int i = 0, last = 0;
    if (!ContinuousStart(i, last)) return;
    int remembered = ToolInSpindle();
    int handled = std::min(i, last);
    StartPace();
    for (;;) {
        const int n = BatchSize(true);
        const bool motion = MotionCondition();
        // The fast simulation plays as many points as it can in a frame's time: a frame every few
        // dozen points held it to the frames' pace, far below its own.
        const bool fast = g_RunSpeed.load() == 1;
        const auto batchStart = std::chrono::steady_clock::now();
        g_MaterialCutFlag = 0;
        // Each point answers for its own cut: a cut earlier in the batch is not the next
        // point's (an M2 after the cut stops the spindle without cutting). The view's sound and
        // chips still see a batch that cut.
        bool batchCut = false;
        for (int k = 0; k < n || (fast && std::chrono::steady_clock::now() - batchStart < kFastFrame); ++k) {
            if (Stopping()) {
                m_window.MachineSound(0);
                return;
            }
            if (i > last) break;
            const ToolPathPoint p = pts[size_t(i)];
            if (g_RunSpeed.load() == 1 && p.m_bInterpolated) {
                ++i;
                continue;
            }
            handled = i;
            if (IsProgramStop(p)) {
                RunStopped();
                UpdateControllerDisplay(i);
                if (g_pStateParams) g_pStateParams->SetExecutingPoint(p.m_nLine, i);
                m_window.MachineSound(0);
                m_doc.m_nCurPoint = i;
                Frame();
                return;
            }
            g_MaterialCutFlag = 0;
            if (motion && FeedHeld(p)) {
                // The pace starts afresh once the cut goes on: the time held is no time cut.
                StartPace();
                break;
            }
            if (motion) {
                const Move move = MoveToPoint(i, p);
                if (move == Move::Ended) return;
                if (move == Move::Stopped) break;
            }
            ApplyState(p, false);
            if (!ChangeTool(remembered)) {
                m_doc.m_nCurPoint = i;
                return;
            }
            const auto& tr = m_doc.m_translator;
            CountMoveTime(p, false);
            if (SpindleStoppedCut(i, true, true)) return;
            batchCut = batchCut || g_MaterialCutFlag.load() != 0;
            if (batchCut) g_MaterialCutFlag = 1;
            Dwell(i, p);
            UpdateControllerDisplay(i);
            m_doc.m_nCurPoint = i;
            {
                std::lock_guard<std::mutex> lock(m_sceneLock);
                SetTableShiftTo(tr.m_ptCurrent[0], tr.m_ptCurrent[1]);
            }
            if (g_PointsPerFrame.load() >= 1) ++i;
            // A paced run draws once the moves played are a frame ahead of the clock.
            if (PaceAhead()) break;
        }
        // Unpaced, the table goes on to the next point with the frame.
        if (motion && !Paced()) {
            std::lock_guard<std::mutex> lock(m_sceneLock);
            const ToolPathPoint at = pts[size_t(std::min(i, last))];
            double shift[3] = {at.m_dX, at.m_dY, at.m_dZ};
            program_run::MirrorMillPoint(shift);
            SetTableShiftTo(shift[0], shift[1]);
        }
        if (motion && i > last) UpdateControllerDisplay(last);
        SetSpindle(pts[size_t(handled)].m_nSpindle);
        Frame();
        WaitPace();
        if (!Running() || Stopping()) {
            if (Stopping()) return;
            AfterStopRequest(pts[size_t(handled)].m_nLine, i, true);
            return;
        }
        if (i > last) break;
    }
    EndOfPoints();
}

void CProgramRun::RunSingleBlock() {
    if (g_StaticDisplay.load()) return;
    const ToolPathPointStore& pts = m_doc.m_translator.m_aPoints;
    const int count = std::min(m_doc.m_translator.m_nPointCount, int(pts.size()));
    int i = TakeStartPoint(m_doc.m_nCurPoint + (TakeReplay() ? 0 : 1));
    auto endOfPoints = [this] {
        m_doc.m_nCurPoint = 0;
        g_MaterialCutFlag = 0;
        RunStopped();
        m_window.MachineSound(0);
    };
    if (i >= count) return endOfPoints();
    int remembered = ToolInSpindle();
    int line = -1, program = -1;
    StartPace();
    for (;;) {
        g_MaterialCutFlag = 0;
        const ToolPathPoint p = pts[size_t(i)];
        if (line == -1 && program == -1) line = p.m_nLine, program = p.m_nProgram;
        if (p.m_nLine != line || p.m_nProgram != program) {
            if (i == count - 1 && g_pStateParams) g_pStateParams->RestartCycleTime();
            if (g_pStateParams) g_pStateParams->SetExecutingPoint(p.m_nLine, i);
            UpdateControllerDisplay(i);
            m_window.MachineSound(0);
            RunStopped();
            return;
        }
        if (p.m_nLine == kEndOfProgram) {
            UpdateControllerDisplay(i);
            if (g_pStateParams) g_pStateParams->ClearSkipFlags();
            if (g_pStateParams) g_pStateParams->RestartCycleTime();
            ApplyState(p, false);
            SetSpindle(p.m_nSpindle);
            m_doc.m_nCurPoint = 0;
            m_window.MachineSound(0);
            RunStopped();
            return;
        }
        const bool motion = MotionCondition();
        const bool held = motion && FeedHeld(p);
        if (!held) {
            if (motion) {
                const Move move = MoveToPoint(i, p);
                if (move == Move::Ended) return;
                if (move == Move::Stopped) {
                    if (Stopping()) return;
                    AfterStopRequest(p.m_nLine, i, false);
                    RunStopped();
                    return;
                }
            }
            ApplyState(p, true);
            if (!ChangeTool(remembered)) {
                m_doc.m_nCurPoint = i;
                return;
            }
            if (DryRun() && g_pStateParams) g_pStateParams->m_programmedFeed = g_DryRunFeed.load();
            const auto& tr = m_doc.m_translator;
            CountMoveTime(p, true);
            if (SpindleStoppedCut(i, false, false)) return;
            Dwell(i, p);
            UpdateControllerDisplay(i);
            m_doc.m_nCurPoint = i;
            {
                std::lock_guard<std::mutex> lock(m_sceneLock);
                SetTableShiftTo(tr.m_ptCurrent[0], tr.m_ptCurrent[1]);
            }
            SetSpindle(p.m_nSpindle);
        }
        Frame();
        WaitPace();
        if (Stopping()) return;
        if (!Running()) {
            AfterStopRequest(p.m_nLine, i, false);
            RunStopped();
            return;
        }
        if (!held && g_PointsPerFrame.load() > 0) ++i;
        if (i >= count) return endOfPoints();
    }
}

void CProgramRun::RunAutoNoMotion() {
    if (g_StaticDisplay.load()) return;
    const ToolPathPointStore& pts = m_doc.m_translator.m_aPoints;
    int i = 0, last = 0;
    if (!ContinuousStart(i, last)) return;
    int remembered = ToolInSpindle();
    for (;;) {
        const int n = BatchSize(false);
        for (int k = 0; k < n && i <= last; ++k, ++i) {
            if (Stopping()) return;
            const ToolPathPoint p = pts[size_t(i)];
            if (IsProgramStop(p)) {
                RunStopped();
                if (g_pStateParams) g_pStateParams->SetExecutingPoint(p.m_nLine, i);
                UpdateControllerDisplay(i);
                m_doc.m_nCurPoint = i;
                return;
            }
            ApplyState(p, false);
            if (!ChangeTool(remembered)) {
                m_doc.m_nCurPoint = i;
                return;
            }
            UpdateControllerDisplay(i);
            m_doc.m_nCurPoint = i;
        }
        if (i > last) UpdateControllerDisplay(last);
        Frame();
        if (Stopping()) return;
        if (!Running()) {
            AfterStopRequest(pts[size_t(std::clamp(i - 1, 0, last))].m_nLine, i, true);
            RunStopped();
            return;
        }
        if (i > last) break;
    }
    UpdateControllerDisplay(-2);
    if (g_pStateParams) g_pStateParams->ClearSkipFlags();
    m_doc.m_nCurPoint = 0;
    RunStopped();
}

void CProgramRun::RunSingleBlockNoMotion() {
    if (g_StaticDisplay.load()) return;
    const ToolPathPointStore& pts = m_doc.m_translator.m_aPoints;
    const int count = std::min(m_doc.m_translator.m_nPointCount, int(pts.size()));
    int i = TakeStartPoint(m_doc.m_nCurPoint + (TakeReplay() ? 0 : 1));
    if (i >= count) {
        m_doc.m_nCurPoint = 0;
        RunStopped();
        return;
    }
    int remembered = ToolInSpindle();
    const int line = pts[size_t(i)].m_nLine;
    for (; i < count; ++i) {
        const ToolPathPoint p = pts[size_t(i)];
        if (p.m_nLine != line) {
            if (g_pStateParams) g_pStateParams->SetExecutingPoint(p.m_nLine, i);
            RunStopped();
            return;
        }
        ApplyState(p, true);
        if (!ChangeTool(remembered)) {
            m_doc.m_nCurPoint = i;
            return;
        }
        UpdateControllerDisplay(i);
        m_doc.m_nCurPoint = i;
        Frame();
        if (Stopping()) return;
        if (!Running()) {
            AfterStopRequest(line, i, true);
            RunStopped();
            return;
        }
    }
    m_doc.m_nCurPoint = 0;
    RunStopped();
}

// ---- fast simulation ---------------------------------------------------------------------------

void CProgramRun::RunFastSimulation() {
    const ToolPathPointStore& pts = m_doc.m_translator.m_aPoints;
    const int count = std::min(m_doc.m_translator.m_nPointCount, int(pts.size()));
    if (count <= 0) return;
    auto crashed = [this](const ToolPathPoint& p) {
        const double pos[3] = {p.m_dX, p.m_dY, p.m_dZ};
        if (m_doc.CheckClampCrash(pos)) {
            PostOutputError("CRASH", 2, false, true);
            return true;
        }
        return m_doc.CheckTravelAndTable(pos) != 0;
    };
    if (crashed(pts[0])) return;
    int remembered = ToolInSpindle();
    // The tool stays where it is: the path is cut from point to point without moving it.
    CMachiningDocument::Vec3 from = {pts[0].m_dX, pts[0].m_dY, pts[0].m_dZ};
    for (int i = 1; i < count; ++i) {
        if (Stopping()) return;
        if (i % 100 == 0) Frame(1000);
        const ToolPathPoint p = pts[size_t(i)];
        if (crashed(p)) return;
        ApplyState(p, false);
        if (!ChangeTool(remembered)) return;
        const CMachiningDocument::Vec3 to = {p.m_dX, p.m_dY, p.m_dZ};
        {
            std::lock_guard<std::mutex> lock(m_sceneLock);
            CutSegment(from, to);
        }
        from = to;
    }
    if (g_MaterialCutFlag.load()) g_WorkpieceChanged = 1;
    g_MaterialCutFlag = 0;
    Frame(1000);
}

// ---- stop and reset ----------------------------------------------------------------------------

void CProgramRun::StopSpindleAndReset() {
    m_doc.ReportRunMessage("", false, false);
    m_doc.m_referenced = {0, 0, 0};
    IRunHub* hub = m_doc.RunHub();
    if (hub) hub->ResetSpindleKeys();
    if (g_SpindleState.load() != 0) {
        if (GetCurrentMachineKind() == 1 && hub) hub->PressSpindleStop();
        g_SpindleState = 0;
    }
    g_MaterialCutFlag = 0;
    m_doc.RestartChips();
}
