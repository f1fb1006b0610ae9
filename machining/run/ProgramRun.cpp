#include "machining/run/ProgramRun.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "machining/run/ProgramRunParts.h"
#include "models3d/SelTool.h"
#include "platform/TextFormat.h"
#include "state/ControllerGlobals.h"
#include "state/LathePosition.h"
#include "state/MachiningControllers.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>

std::atomic<int> g_RunSpeed{0};
std::atomic<int> g_StaticDisplay{0};
std::atomic<float> g_DryRunFeed{1000.0f};
FanucPanelSwitches& g_MdiSwitches = g_FanucPanelSwitches;

using program_run::CurrentTool;
using program_run::DryRun;
using program_run::RandomTurn;
using program_run::Running;
using program_run::Text;

namespace {

CProgramRun* g_programRun = nullptr;

// The cut conditions of the running machine: the spindle's tool, the actual feed and speed.
MillingCutConditions RunCutConditions() {
    MillingCutConditions c;
    CMachiningDocument* doc = CMachiningDocument::Current();
    c.toolMounted = doc && doc->m_pCutter;
    c.toolNumber = CurrentTool();
    if (g_pStateParams) {
        c.feed = KindActualFeed();
        c.spindleSpeed = g_SpindleState.load() ? g_pStateParams->m_spindleSpeed.load() : 0.0;
    }
    return c;
}

// The rapid traverse rate per axis, mm/min, 0 where the machine has none: the FANUC milling units'
// parameter 1420, otherwise what the controller window driving the run keeps (the SINUMERIK
// panels' machine data 32000).
std::array<double, 3> RapidRates(const IRunHub* hub) {
    std::array<double, 3> rates{};
    const int kind = GetCurrentMachineKind();
    if (kind == MACHINE_FANUC_MC || kind == MACHINE_FANUC_MD) {
        int values[3] = {0, 0, 0};
        if (g_pStateParams && g_pStateParams->GetParamInts(1420, values, 3))
            for (size_t a = 0; a < 3; ++a) rates[a] = values[a] > 0 ? double(values[a]) : 0.0;
        return rates;
    }
    if (hub)
        for (size_t a = 0; a < 3; ++a) rates[a] = std::max(0.0, hub->RapidTraverseRate(int(a)));
    return rates;
}

}  // namespace

double IRunWindow::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

CProgramRun* GetProgramRun() { return g_programRun; }
void SetProgramRun(CProgramRun* run) { g_programRun = run; }

int StartProgramRun() {
    if (!g_programRun) {
        g_RunFlag = 0;
        return 0;
    }
    return g_programRun->StartProgramRun();
}

int StartProgramRun(int startPoint) {
    if (!g_programRun) {
        g_RunFlag = 0;
        return 0;
    }
    return g_programRun->StartProgramRun(startPoint);
}

CProgramRun::CProgramRun(CMachiningDocument& document, IRunWindow& window) : m_doc(document), m_window(window) {
    SetMillingCutConditionsHook(&RunCutConditions);
}

CProgramRun::~CProgramRun() {
    StopAndJoin();
    if (g_programRun == this) g_programRun = nullptr;
}

// ---- threads and frames ------------------------------------------------------------------------

void CProgramRun::StartThread(std::function<void()> body) {
    if (m_thread.joinable()) m_thread.join();
    m_manualThread = false;
    m_stop = 0;
    m_active = 1;
    m_doc.m_runThreadActive = 1;
    m_thread = std::thread([this, body = std::move(body)] {
        body();
        m_doc.m_runThreadActive = 0;
        m_active = 0;
    });
}

int CProgramRun::StartProgramRun() {
    // A run still finishing keeps the points it plays.
    if (IsActive() || !m_doc.RunHub()) {
        g_RunFlag = 0;
        return 0;
    }
    // A RESET pressed while no run stood (after a feed hold or a single block) cancelled the held
    // program: this start runs it from its beginning, and a later feed hold is a hold again.
    if (g_pStateParams && g_pStateParams->m_resetRequest.exchange(0)) m_doc.m_nCurPoint = 0;
    // A run held on another controller's points starts this controller's program afresh.
    if (!m_doc.PointsOfCurrentKind()) m_doc.m_nCurPoint = 0;
    if (m_doc.m_nCurPoint == 0 &&
        !m_doc.CompileProgram([this](const std::function<int()>& translate) { return m_window.Translate(translate); })) {
        g_RunFlag = 0;
        return 0;
    }
    TakeRapidRates();
    g_RunFlag = 1;
    StartThread([this] {
        RunThreadProc();
        // A loop that ended before it took its start point leaves none for the next run.
        m_startPoint = -1;
        // The run-stopped notice reaches the panel later: the flag is down when the thread ends.
        g_RunFlag = 0;
    });
    return 1;
}

void CProgramRun::TakeRapidRates() { m_rapidRates = RapidRates(m_doc.RunHub()); }

int CProgramRun::StartProgramRun(int startPoint) {
    if (IsActive()) return StartProgramRun();
    m_startPoint = startPoint >= 0 ? startPoint : -1;
    const int started = StartProgramRun();
    if (!started) m_startPoint = -1;
    return started;
}

int CProgramRun::TakeStartPoint(int otherwise) {
    const int start = m_startPoint.exchange(-1);
    const int count = std::min(m_doc.m_translator.m_nPointCount, int(m_doc.m_translator.m_aPoints.size()));
    return start >= 0 && start < count ? start : otherwise;
}

int CProgramRun::StartFastSimulation() {
    if (IsActive() || m_doc.m_translator.m_nPointCount <= 0 || !m_doc.PointsOfCurrentKind()) return 0;
    StartThread([this] { RunFastSimulation(); });
    return 1;
}

int CProgramRun::StartMdiRun(const ToolPathPointStore& points, std::function<void()> ended) {
    if (IsActive()) return 0;
    m_mdiPoints.clear();
    for (const ToolPathPoint& p : points) m_mdiPoints.push_back(p);
    m_mdiPlayed = 0;
    g_RunFlag = 1;
    StartThread([this, ended = std::move(ended)] {
        RunMdiProgram(m_mdiPoints);
        g_RunFlag = 0;
        if (ended) m_window.Post(ended);
    });
    return 1;
}

void CProgramRun::StopAndJoin() {
    m_stop = 1;
    g_RunFlag = 0;
    m_sync.notify_all();
    if (m_thread.joinable()) m_thread.join();
    m_active = 0;
}

bool CProgramRun::Stopping() const { return m_stop.load() != 0; }

void CProgramRun::FrameDrawn() {
    {
        std::lock_guard<std::mutex> lock(m_syncLock);
        m_frameDrawn = true;
    }
    m_sync.notify_all();
}

void CProgramRun::Frame(int word) {
    {
        std::lock_guard<std::mutex> lock(m_syncLock);
        m_frameDrawn = false;
    }
    ++m_frameRequests;
    m_window.RequestFrame(word);
    // A panel key on the GUI thread (a magazine step) cannot wait for its own drawing.
    if (m_window.OnGuiThread()) return;
    WaitFrame();
}

void CProgramRun::WaitFrame() {
    std::unique_lock<std::mutex> lock(m_syncLock);
    // The flags of a stop are plain atomics: the wait looks at them every few milliseconds.
    while (!m_frameDrawn && !Stopping()) m_sync.wait_for(lock, std::chrono::milliseconds(5));
    m_frameDrawn = false;
}

WpNodeRect CProgramRun::TakeChangedNodes() {
    WpNodeRect r = m_changed;
    m_changed = WpNodeRect{};
    return r;
}

std::vector<CProgramRun::LatheMove> CProgramRun::TakeLatheMoves() { return std::exchange(m_latheMoves, {}); }

void CProgramRun::RunStopped() {
    m_window.Post([this] {
        if (IRunHub* hub = m_doc.RunHub()) hub->RunStopped();
    });
}

void CProgramRun::ModeText(const char* key, int kind) {
    m_window.Post([this, key, kind] {
        if (IRunHub* hub = m_doc.RunHub()) hub->SetModeText(Text("MAINGLVIEW", key), kind);
    });
}

void CProgramRun::PostOutputError(const std::string& key, int level, bool statusPane, bool box) {
    m_window.Post([this, key, level, statusPane, box] {
        const std::string text = Text("TOOL", key.c_str());
        AddOutputError(text, 1, level);
        if (statusPane || box) m_doc.ReportRunMessage(text, statusPane, box);
    });
}

// ---- rules -------------------------------------------------------------------------------------

int CProgramRun::BatchSize(bool speedModes) {
    int n;
    if (DryRun()) {
        const float feed = g_DryRunFeed.load();
        // Capped before the conversion: a typed feed beyond an int's range made a negative batch.
        n = feed < 20 ? 2 : int(std::min(20.0f, feed / 10));
    } else {
        const int perFrame = g_PointsPerFrame.load();
        n = perFrame > 1 ? perFrame : 2;
    }
    if (speedModes) {
        if (g_RunSpeed.load() == 1) n = 2 * n + 4;
        else if (g_RunSpeed.load() == -1) n = std::max(1, n / 2);
    }
    return n;
}

bool CProgramRun::MotionCondition() {
    return DryRun() ? g_DryRunFeed.load() > 0 : g_PointsPerFrame.load() != 0;
}

double CProgramRun::DwellSeconds(double dwell, double rpm) {
    if (dwell > 0) return std::clamp(dwell, 0.1, 100.0);
    if (rpm > 0.001) return std::clamp(dwell / rpm * -60.0, 0.1, 100.0);
    return 1.0;
}

double CProgramRun::MoveSeconds(double distance, double feed) {
    return feed / 60.0 < 0.1 ? 0.1 : distance / (feed / 60.0);
}

double CProgramRun::RapidMoveSeconds(const CMachiningDocument::Vec3& from, const CMachiningDocument::Vec3& to,
                                     const std::array<double, 3>& rates) {
    double seconds = 0.0;
    for (size_t a = 0; a < 3; ++a) {
        const double d = std::fabs(to[a] - from[a]);
        if (d < 0.0001) continue;
        if (!(rates[a] > 0.0)) return -1.0;
        seconds = std::max(seconds, d / (rates[a] / 60.0));
    }
    return seconds;
}

// ---- one point ---------------------------------------------------------------------------------

void CProgramRun::SetTableShiftTo(double x, double y) {
    const CLathe& m = m_doc.m_machine;
    m_doc.m_vTableShift[0] = -(m.m_size[0] / 2 + x);
    m_doc.m_vTableShift[2] = m.m_size[1] / 2 + y;
}

void CProgramRun::CutSegment(const CMachiningDocument::Vec3& from, const CMachiningDocument::Vec3& to) {
    if (m_doc.LatheGeometryActive() && m_doc.ToolInLatheFrame()) m_latheMoves.push_back({from, to});
    const CMillingCutter* c = m_doc.m_pCutter;
    if (!c) return;
    double a[3], b[3];
    m_doc.ToWorkpieceFrame(from.data(), a);
    m_doc.ToWorkpieceFrame(to.data(), b);
    MillingCutterShape shape;
    shape.type = c->m_type;
    shape.diameter = c->m_diameter;
    shape.cornerRadius = c->m_cornerRadius;
    const GLPoint3D p{a[0], a[1] - c->m_length, a[2]}, q{b[0], b[1] - c->m_length, b[2]};
    m_doc.m_workpiece.CutMove(shape, p, q, &m_changed);
    if (!m_changed.Empty()) g_WorkpieceChanged = 1;
}

CProgramRun::Move CProgramRun::MoveToPoint(int index, const ToolPathPoint& p) {
    double pos[3] = {p.m_dX, p.m_dY, p.m_dZ};
    program_run::MirrorMillPoint(pos);
    if (m_doc.CheckClampCrash(pos)) {
        UpdateControllerDisplay(index);
        RunStopped();
        m_window.MachineSound(0);
        m_doc.m_nCurPoint = index;
        Frame();
        PostOutputError("CRASH", 2, false, true);
        return Move::Ended;
    }
    if (m_doc.CheckTravelAndTable(pos)) {
        UpdateControllerDisplay(index);
        RunStopped();
        m_window.MachineSound(0);
        m_doc.m_nCurPoint = index;
        Frame();
        return Move::Ended;
    }
    if (DryRun() && g_pStateParams) g_pStateParams->m_programmedFeed = g_DryRunFeed.load();
    const CMachiningDocument::Vec3 from = m_doc.m_translator.m_ptCurrent, to = {pos[0], pos[1], pos[2]};
    const double d = std::hypot(from[0] - to[0], from[1] - to[1], from[2] - to[2]);
    if (d >= 0.0001) m_window.MachineSound(1);
    if (PlayMove(to, MachineSeconds(p, from, to), [this, index] { UpdateControllerDisplay(index); })) return Move::Done;
    m_doc.m_nCurPoint = index;
    m_replayPoint = true;
    return Move::Stopped;
}

namespace {
int SpindlePlace() { return g_nMagazineKind == 1 ? SelTool::kManipulatorPlaces : SelTool::kPlaces; }
}  // namespace

int CProgramRun::ToolInSpindle() {
    const int tool = CurrentTool();
    if (tool <= 0 || tool == SpindlePlace() || m_doc.LatheGeometryActive()) return tool;
    std::lock_guard<std::mutex> lock(m_sceneLock);
    return m_doc.m_pCutter ? tool : SpindlePlace();
}

bool CProgramRun::ChangeTool(int& remembered, bool stopWhenMissing) {
    const int tool = CurrentTool();
    if (tool == remembered) return true;
    // The lathe's turret holds its tools: the machining centre's magazine has no part in it.
    if (m_doc.LatheGeometryActive()) {
        remembered = tool;
        return true;
    }
    // The magazine is asked first: a change to a T number it does not hold turns nothing and
    // swaps nothing, so the spindle and the pockets stay as they were.
    CMillingCutter* cutter = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_sceneLock);
        cutter = m_doc.FindCutterByTNumber(tool);
    }
    // T0 and the spindle's own place (the empty spindle at the start) ask for no cutter.
    const bool found = cutter || tool <= 0 || tool == SpindlePlace();
    if (found) {
        AnimateToolChange(remembered, tool);
        std::lock_guard<std::mutex> lock(m_sceneLock);
        m_doc.SwapToolIntoLastSlot(remembered, tool);
        // The spindle holds the cutter of the new T number.
        m_doc.m_pCutter = cutter;
        remembered = tool;
        return true;
    }
    // A T number the magazine does not hold stops the run, as the control does: going on would
    // run the whole path without the cutter it asks for.
    // The SINUMERIK panels give it their alarm line; the other controllers have no alarm for it,
    // and a box says why their run stopped.
    const int kind = GetCurrentMachineKind();
    const bool panelAlarm = stopWhenMissing && (kind == 1 || kind == 2 || kind == 3);
    const bool box = stopWhenMissing && !panelAlarm;
    CMachiningDocument* doc = &m_doc;
    m_window.Post([tool, panelAlarm, box, doc] {
        const std::string text = kt::FormatText(Text("TOOL", "NOTOOL"), {tool});
        AddOutputError(text, 1, 0);
        if (IRunHub* hub = panelAlarm ? doc->RunHub() : nullptr) hub->ToolMissing(text);
        if (box) doc->ReportRunMessage(text, false, true);
    });
    if (!stopWhenMissing) return true;
    // T shows the tool the spindle still holds: the missing number is no tool of the controller,
    // or the next translation would give it to every block before the program's own T word.
    if (g_pStateParams) g_pStateParams->m_currentTool = uint8_t(remembered);
    RunStopped();
    m_window.MachineSound(0);
    return false;
}

namespace {
// One hook of a kind per machine kind, set on the GUI thread and read on the run thread.
template <class Hook>
class KindHooks {
public:
    static constexpr int kKinds = 16;
    Hook Set(int kind, Hook hook) { return Valid(kind) ? m_hooks[size_t(kind)].exchange(hook) : nullptr; }
    Hook Get(int kind) const { return Valid(kind) ? m_hooks[size_t(kind)].load() : nullptr; }
    Hook Current() const { return Get(GetCurrentMachineKind()); }

private:
    static bool Valid(int kind) { return kind >= 0 && kind < kKinds; }
    std::array<std::atomic<Hook>, kKinds> m_hooks{};
};
KindHooks<PlayedPointHook> g_playedPointHooks;
KindHooks<RunPaceHook> g_paceHooks;
KindHooks<RunOptionHook> g_optionHooks;
KindHooks<RunFeedOverrideHook> g_feedOverrideHooks;
RunPaceHook PaceHook() { return g_paceHooks.Current(); }
}  // namespace

PlayedPointHook SetPlayedPointHook(int machineKind, PlayedPointHook hook) {
    return g_playedPointHooks.Set(machineKind, hook);
}
PlayedPointHook GetPlayedPointHook(int machineKind) { return g_playedPointHooks.Get(machineKind); }
RunPaceHook SetRunPaceHook(int machineKind, RunPaceHook hook) { return g_paceHooks.Set(machineKind, hook); }

double KindMoveSeconds(const ToolPathPoint& point, double distance) {
    const RunPaceHook hook = PaceHook();
    return hook ? hook(point, distance) : -1.0;
}
RunOptionHook SetRunOptionHook(int machineKind, RunOptionHook hook) { return g_optionHooks.Set(machineKind, hook); }

int KindRunOption(int option) {
    const RunOptionHook hook = g_optionHooks.Current();
    return hook ? hook(option) : -1;
}

RunFeedOverrideHook SetRunFeedOverrideHook(int machineKind, RunFeedOverrideHook hook) {
    return g_feedOverrideHooks.Set(machineKind, hook);
}

double program_run::FeedOverride() {
    const RunFeedOverrideHook hook = g_feedOverrideHooks.Current();
    if (hook) return hook();
    return g_pStateParams ? g_pStateParams->m_feedOverride.load() : 1.0;
}

float KindActualFeed() {
    if (!g_pStateParams) return 0.0f;
    const RunFeedOverrideHook hook = g_feedOverrideHooks.Current();
    return hook ? g_pStateParams->GetActualFeed(1, hook()) : g_pStateParams->GetActualFeed(1);
}

bool CProgramRun::FeedHeld(const ToolPathPoint& p) const {
    const RunFeedOverrideHook hook = g_feedOverrideHooks.Current();
    // The keys step in whole percents and ten steps of 10 % leave some 1e-16: below half a
    // percent is 0 %.
    if (!hook || p.m_nMotion == 0 || DryRun() || hook() >= 0.005) return false;
    const auto& at = m_doc.m_translator.m_ptCurrent;
    return std::hypot(at[0] - p.m_dX, at[1] - p.m_dY, at[2] - p.m_dZ) >= 0.0001;
}

void CProgramRun::ApplyState(const ToolPathPoint& p, bool originFirst) {
    std::lock_guard<std::mutex> lock(m_sceneLock);
    if (originFirst) {
        m_doc.SetWorkOrigin(p.m_dZeroOffset[0], p.m_dZeroOffset[1], p.m_dZeroOffset[2]);
        m_doc.SetToolEdge(uint8_t(p.m_nEdge));
    }
    if (g_pStateParams) g_pStateParams->UpdateFromSiemensBlock(p);
    if (const PlayedPointHook hook = g_playedPointHooks.Current()) m_window.Post([hook, p] { hook(p); });
    // The point's spindle turns before its cut is judged, not only at the end of the batch.
    m_doc.SetSpindleDirection(p.m_nSpindle);
    m_window.Post([this] {
        if (IRunHub* hub = m_doc.RunHub()) hub->RefreshCoolantLamp();
    });
    if (!originFirst) {
        m_doc.SetWorkOrigin(p.m_dZeroOffset[0], p.m_dZeroOffset[1], p.m_dZeroOffset[2]);
        m_doc.SetToolEdge(uint8_t(p.m_nEdge));
    }
}

void CProgramRun::SetSpindle(int direction) {
    // The direction signs the cutters the view draws.
    std::lock_guard<std::mutex> lock(m_sceneLock);
    m_doc.SetSpindleDirection(direction);
}

void CProgramRun::SetOrigin(const ToolPathPoint& p) {
    std::lock_guard<std::mutex> lock(m_sceneLock);
    m_doc.SetWorkOrigin(p.m_dZeroOffset[0], p.m_dZeroOffset[1], p.m_dZeroOffset[2]);
}

void CProgramRun::TurnSpindle(double degrees) {
    // The spindle angle is the panel's: the turn goes to the GUI thread.
    m_window.Post([this, degrees] { m_doc.TurnSpindle(degrees); });
}

bool CProgramRun::SpindleStoppedCut(int index, bool resetPoint, bool frame) {
    if (!g_MaterialCutFlag.load()) return false;
    g_WorkpieceChanged = 1;
    if (g_SpindleState.load() != 0) return false;
    m_window.MachineSound(0);
    {
        std::lock_guard<std::mutex> lock(m_sceneLock);
        m_doc.m_translator.m_ptCurrent = m_doc.m_translator.m_ptPrevious;
    }
    UpdateControllerDisplay(index);
    RunStopped();
    PostOutputError("CRASHSPDLNOSTART", 2, true, false);
    if (resetPoint) m_doc.m_nCurPoint = index;
    if (frame) Frame();
    return true;
}

void CProgramRun::Dwell(int index, const ToolPathPoint& p) {
    if (p.m_nNonModal != 4) return;
    UpdateControllerDisplay(index);
    const double rpm = g_pStateParams ? double(g_pStateParams->m_programmedSpeed.load()) : 0.0;
    const int steps = int(DwellSeconds(p.m_dDwell, rpm) * 10);
    for (int k = 0; k < steps; ++k) {
        if (g_pStateParams) g_pStateParams->AddRunTime(0.1);
        TurnSpindle(RandomTurn());
        UpdateControllerDisplay(index);
        ++m_dwellSteps;
        AddPace(0.1);
        Frame();
        WaitPace();
        if (!Running() || Stopping()) break;
    }
}

void CProgramRun::UpdateControllerDisplay(int index) {
    const int kind = GetCurrentMachineKind();
    const auto tool = m_doc.m_translator.m_ptCurrent;
    if (g_pStateParams) g_pStateParams->SetMachinePosition(tool[0], tool[1], tool[2]);
    const ToolPathPointStore& pts = m_doc.m_translator.m_aPoints;
    const int count = std::min(m_doc.m_translator.m_nPointCount, int(pts.size()));
    const bool valid = index >= 0 && index < count;
    double end[3] = {tool[0], tool[1], tool[2]};
    int line = -1;
    double work[3] = {0, 0, 0};
    int window = -1;
    if (kind == 1 || kind == 2 || kind == 3) {
        window = ControllerWindowOfKind(kind);
        if (valid) {
            work[0] = tool[0] - m_doc.GetWorkX(), work[1] = tool[1] - m_doc.GetWorkY(), work[2] = tool[2] - m_doc.GetWorkZ();
            m_doc.GetBlockEnd(index, end);
            line = pts[size_t(index)].m_nLine;
        }
    } else if (kind == 8) {
        // The HNC-21T shows the tool and the block's end from its work zero, X a radius.
        window = WINDOW_HNC;
        if (valid) {
            const auto& o = m_doc.m_vWorkOrigin;
            m_doc.GetBlockEndInList(pts, count, index, end);
            for (int a = 0; a < 3; ++a) work[a] = tool[size_t(a)] - o[size_t(a)];
            line = pts[size_t(index)].m_nLine;
        }
    } else if (IsFanucLatheKind(kind)) {
        // The FANUC lathe unit: its position, the tool and the block's end from the work zero.
        window = WINDOW_FANUC_T;
        if (valid) {
            const auto& o = m_doc.m_vWorkOrigin;
            m_doc.GetBlockEndInList(pts, count, index, end);
            for (int a = 0; a < 3; ++a) work[a] = tool[size_t(a)] - o[size_t(a)];
            line = pts[size_t(index)].m_nLine;
        }
    } else if (kind == 6 || kind == 7) {
        window = WINDOW_FANUC_M;
        if (valid) {
            const ToolPathPoint p = pts[size_t(index)];
            const auto& o = m_doc.m_vWorkOrigin;
            const int control = g_ControlVariant;
            if (g_MdiSwitches.machineLock.load() || control == 4) {
                work[0] = p.m_dX - o[0], work[1] = p.m_dY - o[1], work[2] = p.m_dZ - o[2];
            } else {
                work[0] = tool[0] - o[0], work[1] = tool[1] - o[1];
                work[2] = (g_MdiSwitches.zAxisLock.load() ? p.m_dZ : tool[2]) - o[2];
            }
            m_doc.GetBlockEnd(index, end);
            line = p.m_nLine;
        } else if (index == -2) {
            line = -2;
        }
    }
    if (window < 0) return;
    const bool showWork = valid;
    m_window.Post([window, tool, work, end, line, showWork] {
        IMachiningController* c = GetMachiningController(window);
        if (!c) return;
        c->SetMachinePosition(tool[0], tool[1], tool[2]);
        if (showWork) {
            c->SetCurrentPosition(work[0], work[1], work[2]);
            c->SetWorkPosition(end[0], end[1], end[2]);
        }
        if (line != -1) {
            c->SetExecutingBlock(line);
            c->SetProgramLine(line);
        }
    });
}

