// Manual motion: jog and hand-wheel steps and the reference returns. They play on the run thread
// like a program run, one sub-step or reference step a frame, so the window stays live while an
// axis travels; their results reach the caller by a call posted to the GUI thread.
#include "machining/run/ProgramRun.h"

#include "common/AppGlobals.h"
#include "machining/document/SettingToolCommands.h"
#include "common/GlobalIni.h"
#include "state/ControllerGlobals.h"
#include "state/LathePosition.h"
#include "state/MachiningControllers.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kAxisLetter[3] = {'X', 'Y', 'Z'};
// The inch factor of the jog: one thousandth of an inch, not exactly 25.4 um.
constexpr double kInchFactor = 2.5400000025908;

bool IsSinumerik(int kind) { return kind == 1 || kind == 2; }
bool IsLathe(int kind) { return kind == 4 || kind == 5; }
std::string Text(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }
bool ProgramTest() { return g_pStateParams && g_pStateParams->m_programOptions[size_t(CStateParams::OPT_PRT)].load() != 0; }

}  // namespace

// ---- queue -------------------------------------------------------------------------------------

int CProgramRun::QueueManual(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(m_manualLock);
    // A program run owns the machine until it has ended; a manual thread just ending is no run.
    if (!m_manualRunning && (g_RunFlag.load() || (IsActive() && !m_manualThread))) return 0;
    m_manual.push_back(std::move(job));
    if (m_manualRunning) return 1;
    m_manualRunning = true;
    // The thread before has given up the lock for the last time: the join inside is short.
    StartThread([this] {
        for (;;) {
            std::function<void()> next;
            {
                std::lock_guard<std::mutex> l(m_manualLock);
                if (m_manual.empty() || Stopping()) {
                    m_manual.clear();
                    m_manualRunning = false;
                    return;
                }
                next = std::move(m_manual.front());
                m_manual.pop_front();
            }
            next();
            // A RESET pressed meanwhile was meant for this move, not for the next program run.
            if (g_pStateParams) g_pStateParams->m_resetRequest = 0;
        }
    });
    m_manualThread = true;
    return 1;
}

bool CProgramRun::ManualBusy() {
    std::lock_guard<std::mutex> lock(m_manualLock);
    return m_manualRunning;
}

ManualGates CProgramRun::CurrentGates(const IRunHub* hub) {
    ManualGates g;
    g.machineKind = GetCurrentMachineKind();
    if (IsSinumerik(g.machineKind)) {
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side)
                g.limitActive[axis][side] = hub ? (hub->HardwareLimitOpen(axis, side ? 1 : -1) ? 0 : 1) : 0;
    }
    if (hub) {
        for (int axis = 0; axis < 3; ++axis) g.referenceCondition[axis] = hub->ReferenceCondition(axis);
        g.programControl = hub->GetProgramControl();
    }
    return g;
}

int CProgramRun::Jog(int axis, long step) {
    const ManualGates gates = CurrentGates(m_doc.RunHub());
    return QueueManual([this, axis, step, gates] { OnSimMessage(axis, step, gates); });
}

int CProgramRun::ReturnReference(int axis, std::function<void(int)> done, ReferenceRule rule) {
    if (axis < 0 || axis > 2) return 0;
    const ManualGates gates = CurrentGates(m_doc.RunHub());
    return QueueManual([this, axis, rule, gates, done = std::move(done)] {
        const int result = ReturnReferenceAxis(axis, rule, gates);
        if (done) m_window.Post([done, result] { done(result); });
    });
}

// ---- reports -----------------------------------------------------------------------------------

void CProgramRun::ReportOvertravel(int axis, int side) {
    const std::string text = std::string(1, kAxisLetter[axis]) + " " + Text("TOOL", side > 0 ? "OVERTRAVELP" : "OVERTRAVELN");
    m_window.Post([this, text] {
        AddOutputError(text, 1, 0);
        m_doc.ReportRunMessage(text, true, false);
        m_window.Beep(10);
    });
}

void CProgramRun::PushManualPositions(const CMachiningDocument::Vec3& remaining) {
    const auto tool = m_doc.m_translator.m_ptCurrent;
    if (g_pStateParams) g_pStateParams->SetMachinePosition(tool[0], tool[1], tool[2]);
    const double work[3] = {tool[0] - m_doc.GetWorkX(), tool[1] - m_doc.GetWorkY(), tool[2] - m_doc.GetWorkZ()};
    const double end[3] = {work[0] + remaining[0], work[1] + remaining[1], work[2] + remaining[2]};
    const int window = ControllerWindowOfKind(GetCurrentMachineKind());
    if (window < 0) return;
    m_window.Post([window, tool, work, end] {
        IMachiningController* c = GetMachiningController(window);
        if (!c) return;
        c->SetMachinePosition(tool[0], tool[1], tool[2]);
        c->SetCurrentPosition(work[0], work[1], work[2]);
        c->SetWorkPosition(end[0], end[1], end[2]);
    });
}

// ---- jog ---------------------------------------------------------------------------------------

void CProgramRun::SplitJog(long step, bool inch, int& n, double& t) {
    double s = step == 0 ? 0.0005 : double(step) * 0.001;
    if (inch) s *= kInchFactor;
    n = 1;
    if (s > 10) n = std::clamp(int(std::fabs(s / 3)), 1, 10);
    t = s / n;
}

int CProgramRun::JogStep(int axis, double t, const ManualGates& gates) {
    auto& tr = m_doc.m_translator;
    const double v = tr.m_ptCurrent[size_t(axis)] + t;
    const int side = v > m_doc.TravelMax(axis) + CLathe::kEpsilon && gates.limitActive[axis][1]   ? 1
                     : v < m_doc.TravelMin(axis) - CLathe::kEpsilon && gates.limitActive[axis][0] ? -1
                                                                                                   : 0;
    m_doc.m_overTravel[size_t(axis)] = side;
    if (side != 0) return side;
    std::lock_guard<std::mutex> lock(m_sceneLock);
    tr.m_ptPrevious = tr.m_ptCurrent;
    tr.m_ptCurrent[size_t(axis)] = v;
    // A Z jog leaves the table where it is.
    if (axis != 2) SetTableShiftTo(tr.m_ptCurrent[0], tr.m_ptCurrent[1]);
    CutSegment(tr.m_ptPrevious, tr.m_ptCurrent);
    return 0;
}

int CProgramRun::HncJogStep(int axis, double t) {
    auto& tr = m_doc.m_translator;
    const double v = tr.m_ptCurrent[size_t(axis)] + t;
    // The window's limit codes: X 1 minus, 2 plus; Z 7 minus, 8 plus; 9 none.
    const int side = v > m_doc.TravelMax(axis) + CLathe::kEpsilon ? 1 : v < m_doc.TravelMin(axis) - CLathe::kEpsilon ? -1 : 0;
    const int code = side == 0 ? 9 : (axis == 0 ? 0 : 6) + (side > 0 ? 2 : 1);
    m_window.Post([this, axis, code] { m_window.HncAxisLimit(axis, code); });
    if (side != 0) return side;
    std::lock_guard<std::mutex> lock(m_sceneLock);
    tr.m_ptPrevious = tr.m_ptCurrent;
    tr.m_ptCurrent[size_t(axis)] = v;
    CutSegment(tr.m_ptPrevious, tr.m_ptCurrent);
    return 0;
}

int CProgramRun::JogStepX(double t, const ManualGates& gates) { return JogStep(0, t, gates); }
int CProgramRun::JogStepY(double t, const ManualGates& gates) { return JogStep(1, t, gates); }
int CProgramRun::JogStepZ(double t, const ManualGates& gates) { return JogStep(2, t, gates); }

void CProgramRun::OnSimMessage(int axis, long step, const ManualGates& gates) {
    if (ProgramTest()) return;
    if (axis >= 10 && axis <= 12) axis -= 10;
    if (axis < 0 || axis > 2) return;
    const bool inch = g_pStateParams && g_pStateParams->m_unitSystem != 0;
    int n = 1;
    double t = 0.0;
    SplitJog(step, inch, n, t);
    // The HNC-21T's X amounts are diameters; its tool moves by the radius.
    if (gates.machineKind == 8 && axis == 0) t *= 0.5;
    const double s = t * n;
    CMachiningDocument::Vec3 remaining{};
    remaining[size_t(axis)] = s;
    const int direction = s > 0 ? 1 : (s < 0 ? -1 : 0);
    m_window.Post([this, axis, direction] { m_window.JogSignals(axis, direction); });
    auto setSignal = [this](int index, int value) {
        m_window.Post([index, value] {
            if (g_pStateParams) g_pStateParams->SetAxisValue(value, index);
        });
    };
    // The lathe moves its own X and Z with the document's; the HNC-21T tests the machine's travel
    // itself and tells its window, without moving the table.
    const bool lathe = IsLathe(gates.machineKind) && axis != 1;
    const bool hnc = gates.machineKind == 8, hncOwnTest = hnc && axis != 1;
    const auto start = m_doc.m_translator.m_ptCurrent;
    const LathePosition latheStart = GetLathePosition();
    for (int k = 0; k < n && !Stopping(); ++k) {
        const int r = hncOwnTest ? HncJogStep(axis, t) : JogStep(axis, t, gates);
        if (r != 0) {
            if (!hncOwnTest) {
                setSignal(3 * axis + (r < 0 ? 1 : 2), 1);
                setSignal(3 * axis, 0);
            }
            // The HNC-21T's window has its limit code as well: the operator reads why the jog stopped.
            const double now = m_window.Now();
            const Refusal& last = m_lastRefusal;
            if (last.axis != axis || last.side != r || now - last.at >= kRepeatSeconds) ReportOvertravel(axis, r);
            m_lastRefusal = {axis, r, now};
            // The controller's own over-travel alarm, on its screen.
            m_overTravelShown[size_t(axis)] = true;
            m_window.Post([this, axis, r] {
                if (IRunHub* hub = m_doc.RunHub()) hub->OverTravel(axis, r);
            });
            break;
        }
        m_lastRefusal = Refusal{};
        if (m_overTravelShown[size_t(axis)]) {
            // Back inside the travel: RESET may clear the alarm now.
            m_overTravelShown[size_t(axis)] = false;
            m_window.Post([this, axis] {
                if (IRunHub* hub = m_doc.RunHub()) hub->OverTravel(axis, 0);
            });
        }
        if (hnc && !hncOwnTest) m_window.Post([this] { m_window.HncAxisLimit(1, 9); });
        if (lathe) {
            auto to = GetLathePosition().current;
            to[size_t(axis)] += t;
            MoveLatheTo(to);
        }
        setSignal(3 * axis + 1, 0);
        setSignal(3 * axis + 2, 0);
        remaining[size_t(axis)] -= t;
        const auto& tr = m_doc.m_translator;
        const double d = std::hypot(tr.m_ptCurrent[0] - tr.m_ptPrevious[0], tr.m_ptCurrent[1] - tr.m_ptPrevious[1],
                                    tr.m_ptCurrent[2] - tr.m_ptPrevious[2]);
        if (d >= 0.0001) m_window.MachineSound(1);
        PushManualPositions(remaining);
        if (g_MaterialCutFlag.load()) {
            g_WorkpieceChanged = 1;
            m_window.Post([this] { m_doc.RestartChips(); });
        }
        Frame();
    }
    m_window.Post([this, axis] { m_window.JogSignals(axis, 0); });
    {
        // The view draws the whole jog as one move.
        std::lock_guard<std::mutex> lock(m_sceneLock);
        m_doc.m_translator.m_ptPrevious = start;
    }
    if (lathe) SetLathePosition({GetLathePosition().current, latheStart.current});
    PushManualPositions({});
    if (g_RefStickMounted || g_EdgeFinderMounted) m_window.Post([this] { m_window.SettingToolMoved(); });
    Frame();
    m_window.MachineSound(0);
}

// ---- reference returns -------------------------------------------------------------------------

int CProgramRun::ReferenceStepCount(int axis, double distance, ReferenceRule rule) {
    const double d = std::fabs(distance);
    switch (rule) {
    case ReferenceRule::Lathe: return 5 * std::clamp(int(d / 3), 2, 10);
    case ReferenceRule::LabMover:
        if (axis == 0) return std::clamp(int(d / 20), 10, 20);
        if (axis == 1) return std::clamp(int(d / 5), 10, 100);
        return std::clamp(int(d), 10, 100);
    case ReferenceRule::View: break;
    }
    return std::clamp(axis == 0 ? int(d / 3) : int(d), 10, 100);
}

int CProgramRun::ReturnReferenceAxis(int axis, ReferenceRule rule, const ManualGates& gates) {
    if (axis < 0 || axis > 2) return 0;
    m_window.Post([this] { m_doc.ReportRunMessage("", false, false); });
    const bool lathe = rule == ReferenceRule::Lathe;
    if (!lathe && gates.programControl) return 0;
    auto& tr = m_doc.m_translator;
    // The FANUC lathe's own position returns with the tool's axis.
    const bool fanucLathe = IsFanucLatheKind(gates.machineKind);
    auto followLathe = [&] {
        if (!fanucLathe) return;
        auto to = GetLathePosition().current;
        to[size_t(axis)] = tr.m_ptCurrent[size_t(axis)];
        MoveLatheTo(to);
    };
    const CLathe& m = m_doc.m_machine;
    // The HNC-21T's lathe frame: its own reference point and work zero, and only the tool moves.
    const bool latheFrame = m_doc.LatheGeometryActive();
    double home[3];
    m_doc.GetReferencePosition(home);
    const double target = latheFrame ? home[axis] : m.m_reference[axis];
    // The axis's work coordinates start again from the machine's (the lathe keeps Z's).
    if (!latheFrame && (!lathe || axis == 0)) {
        std::lock_guard<std::mutex> lock(m_sceneLock);
        m_doc.m_vWorkOrigin[size_t(axis)] = lathe ? 0.0 : m.m_origin[axis];
    }
    if (!lathe && g_pStateParams) g_pStateParams->SetGlobalWorkOffset(axis, 0.0);
    // The flags are the panels' (GUI thread): the message once per axis until the next reset.
    auto referenced = [this, axis, lathe] {
        const std::string text = lathe ? Text("CNCOPERATION", axis == 0 ? "RETURNREFX" : "RETURNREFZ")
                                       : std::string(1, kAxisLetter[axis]) + " " + Text("CNCOPERATION", "REFERENCED");
        m_window.Post([this, axis, lathe, text] {
            if (!m_doc.m_referenced[size_t(axis)]) AddOutputMessage(text, 1);
            m_doc.m_referenced[size_t(axis)] = 1;
            if (lathe) m_doc.SetProgramModified(1);
        });
    };
    const double d = target - tr.m_ptCurrent[size_t(axis)];
    if (std::fabs(d) < (lathe ? 0.0001 : 0.00001)) {
        followLathe();
        PushManualPositions({});
        referenced();
        return 1;
    }
    const int n = ReferenceStepCount(axis, d, rule);
    const double step = d / n;
    // The SINUMERIK hold: from the fourth step a step counts only while the reference condition
    // holds; past the axis's travel of uncounted steps the return is cut short. The panel's lab
    // approach waits so for the lab's reference sensor of every axis.
    const bool hold = IsSinumerik(gates.machineKind) &&
                      ((rule == ReferenceRule::View && axis != 2) || rule == ReferenceRule::LabMover);
    const double travel = m.m_travelMax[axis] - m.m_travelMin[axis];
    const auto start = tr.m_ptCurrent;
    CMachiningDocument::Vec3 remaining{};
    remaining[size_t(axis)] = d;
    int counted = 0, taken = 0;
    double uncounted = 0.0;
    bool cutShort = false;
    while (counted < n) {
        if (Stopping()) return 0;
        {
            std::lock_guard<std::mutex> lock(m_sceneLock);
            tr.m_ptPrevious = tr.m_ptCurrent;
            tr.m_ptCurrent[size_t(axis)] += step;
            if (axis != 2 && !latheFrame) SetTableShiftTo(tr.m_ptCurrent[0], tr.m_ptCurrent[1]);
            CutSegment(tr.m_ptPrevious, tr.m_ptCurrent);
            followLathe();
        }
        remaining[size_t(axis)] -= step;
        if (std::fabs(step) >= 0.0001) m_window.MachineSound(1);
        if (g_MaterialCutFlag.load()) {
            g_WorkpieceChanged = 1;
            m_window.Post([this] { m_doc.RestartChips(); });
        }
        PushManualPositions(remaining);
        Frame();
        ++taken;
        if (hold && taken >= 4 && !gates.referenceCondition[axis]) {
            uncounted += std::fabs(step);
            if (uncounted > travel) {
                cutShort = true;
                break;
            }
            continue;
        }
        ++counted;
    }
    {
        std::lock_guard<std::mutex> lock(m_sceneLock);
        tr.m_ptPrevious = start;
        // Rounding of the steps leaves the axis exactly on its reference point.
        if (!cutShort) tr.m_ptCurrent[size_t(axis)] = target;
        if (axis != 2 && !latheFrame) SetTableShiftTo(tr.m_ptCurrent[0], tr.m_ptCurrent[1]);
        followLathe();
    }
    PushManualPositions({});
    Frame();
    m_window.MachineSound(0);
    if (cutShort) return 0;
    referenced();
    return 1;
}
