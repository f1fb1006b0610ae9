// The pace of a run: on the view, where a student watches, a run plays in the machine's own time
// (its moves at their feeds and the feed override, times the view's run-speed setting), each long
// move drawn a frame's way at a time with the read-outs following the tool.
#include "machining/run/ProgramRun.h"

#include "machining/run/ProgramRunParts.h"
#include "state/LathePosition.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cmath>

namespace {

// A run that fell behind the clock (frames slower than the machine) catches up by at most this
// much: it does not race to make up a long stall.
constexpr double kMostBehind = 0.2;

double Distance(const CMachiningDocument::Vec3& a, const CMachiningDocument::Vec3& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The feed the point plays at as the controller state takes it from the point, mm/min.
double PointFeed(const ToolPathPoint& p) {
    double feed = double(p.feed) * program_run::FeedOverride();
    if (p.modal.feedMode == ModalState::kFeedPerRevolution) {
        const double speed = p.speed < ToolPathPoint::kSpeedNotProgrammed ? double(p.speed)
                             : g_pStateParams                              ? double(g_pStateParams->m_programmedSpeed.load())
                                                                           : 0.0;
        feed *= speed;
    }
    return feed;
}

}  // namespace

double CProgramRun::RunSpeedFactor() {
    switch (g_RunSpeed.load()) {
    case -1: return 0.5;
    case 1: return 10.0;
    default: return 1.0;
    }
}

double CProgramRun::MachineSeconds(const ToolPathPoint& p, const CMachiningDocument::Vec3& from,
                                   const CMachiningDocument::Vec3& to) const {
    const double d = Distance(from, to);
    if (program_run::DryRun()) return MoveSeconds(d, g_DryRunFeed.load());
    // A kind with a pace of its own: its rapid moves at its rapid rate, whatever F is in force.
    if (const double own = KindMoveSeconds(p, d); own >= 0.0) return own;
    if (p.modal.motion == 0 && d >= 0.0001) {
        // A rapid move runs at the axes' rapid traverse rates, not at the programmed feed.
        const double rapid = RapidMoveSeconds(from, to, m_rapidRates);
        if (rapid >= 0.0) return rapid;
    }
    return MoveSeconds(d, PointFeed(p));
}

void CProgramRun::StartPace() { m_paceDue = m_window.Now(); }

void CProgramRun::AddPace(double machineSeconds) {
    if (!Paced() || !(machineSeconds > 0.0) || !std::isfinite(machineSeconds)) return;
    m_paceDue = std::max(m_paceDue, m_window.Now() - kMostBehind) + machineSeconds / RunSpeedFactor();
}

bool CProgramRun::PaceAhead() const { return Paced() && m_paceDue - m_window.Now() > kFrameSeconds; }

void CProgramRun::WaitPace() {
    if (!Paced()) return;
    const double remaining = m_paceDue - m_window.Now();
    if (remaining > 0.001) m_window.WaitMachineTime(remaining, [this] { return Stopping() || !program_run::Running(); });
}

void CProgramRun::StepToolTo(const CMachiningDocument::Vec3& at) {
    std::lock_guard<std::mutex> lock(m_sceneLock);
    auto& tr = m_doc.m_translator;
    tr.m_ptPrevious = tr.m_ptCurrent;
    tr.m_ptCurrent = at;
    // The FANUC lathe's displays follow its own position: it goes with the tool.
    if (IsFanucLatheKind(GetCurrentMachineKind())) MoveLatheTo(tr.m_ptCurrent);
    // The machining centre's table carries the blank under the spindle.
    if (!m_doc.LatheGeometryActive()) SetTableShiftTo(at[0], at[1]);
    CutSegment(tr.m_ptPrevious, tr.m_ptCurrent);
}

bool CProgramRun::PlayMove(const CMachiningDocument::Vec3& to, double machineSeconds, const std::function<void()>& show) {
    const double wall = machineSeconds > 0.0 && std::isfinite(machineSeconds) ? machineSeconds / RunSpeedFactor() : 0.0;
    if (!Paced() || wall <= kFrameSeconds) {
        StepToolTo(to);
        AddPace(machineSeconds);
        return true;
    }
    // The moves before this one are due first.
    WaitPace();
    const CMachiningDocument::Vec3 from = m_doc.m_translator.m_ptCurrent;
    const double start = std::max(m_paceDue, m_window.Now() - kMostBehind);
    // Each step goes as far as the tool is due a frame from now; a slow frame makes the next
    // step longer, so the move keeps its time.
    double done = 0.0;
    bool stopped = false;
    while (done < 1.0) {
        const double next = std::max(m_window.Now(), start + done * wall) + kFrameSeconds;
        done = std::min(1.0, (next - start) / wall);
        CMachiningDocument::Vec3 at;
        for (size_t a = 0; a < 3; ++a) at[a] = from[a] + done * (to[a] - from[a]);
        StepToolTo(done < 1.0 ? at : to);
        if (show) show();
        Frame();
        m_paceDue = start + done * wall;
        WaitPace();
        if (done < 1.0 && (Stopping() || !program_run::Running())) {
            stopped = true;
            break;
        }
    }
    {
        // The move is one move for what follows (the run time, a cut with the spindle stopped).
        std::lock_guard<std::mutex> lock(m_sceneLock);
        m_doc.m_translator.m_ptPrevious = from;
        if (IsFanucLatheKind(GetCurrentMachineKind())) SetLathePosition({GetLathePosition().current, from});
    }
    if (stopped) m_paceDue = m_window.Now();
    return !stopped;
}
