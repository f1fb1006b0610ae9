// A run's wall time against the cycle time its controller counts, on a window that paces its
// runs as the machining view does (the run thread waits the machine's time; a GUI thread serves
// the frames and posts), for every machine kind at two run speeds of the view. Prints
// wall_over_cycle = the run's wall-clock seconds / the cycle seconds the controller state counted
// for it, and the run-speed factor it should come to: 1 at the normal speed (the machine's own
// time), 0.1 at the faster one.
#include "common/AppGlobals.h"
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/translator/Hnc21tMachining.h"
#include "machining/run/ProgramRun.h"
#include "machining/run/tests/QueueWindow.h"
#include "models3d/SelTool.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningControllers.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

struct Document : CMachiningDocument {
    void LoadRunProgram(int) override {}
    void ReportRunMessage(const std::string&, bool, bool) override {}
};

// The view's side of a run: frames and posts served by the GUI thread, the machine's time slept
// away in short slices on the run thread.
struct PacedQueueWindow : QueueWindow {
    bool PacesRuns() const override { return true; }
    void WaitMachineTime(double seconds, const std::function<bool()>& stop) override {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (!stop() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
};

// 30 mm of feed moves at F600 in 3 mm points, out along X and back along Y: 3 s of the machine.
void FeedPoints(CMachiningDocument& doc) {
    auto& tr = doc.m_translator;
    tr.m_aPoints.clear();
    ToolPathPoint p;
    p.feed = 600;
    p.tool = 25;
    p.m_nSpindle = 1;
    for (int k = 0; k <= 10; ++k) {
        p.m_nLine = k;
        p.m_dX = -450 + 3 * std::min(k, 5);
        p.m_dY = -200 + 3 * std::max(0, k - 5);
        p.m_dZ = -100;
        tr.m_aPoints.push_back(p);
    }
    tr.m_nPointCount = int(tr.m_aPoints.size());
}

// The same on the HNC-21T, compiled by its own translator from where the tool stands.
constexpr const char* kHncProgram = "%1\nG91 G94 G01 X6 F600\nX6\nX6\nZ-15\nM30\n";

void BM_PacedRunWallAgainstCycleTime(benchmark::State& state) {
    const int kind = int(state.range(0)), speed = int(state.range(1));
    const std::string root = std::filesystem::temp_directory_path() / "kt-run-pace-bench";
    std::filesystem::create_directories(root + "/bin");
    SetAppDirectory(root + "/bin");
    CStateParams params;
    params.m_emergencyStop = 0;
    params.m_feedOverride = 1.0;
    std::unique_ptr<CStateParams_HNC21T> hnc;
    Document doc;
    ReplaceSelTool();
    CIdleRunHub hub;
    doc.SetRunHub(&hub);
    SetCurrentMachineKind(kind);
    if (kind == MACHINE_HNC21T) {
        hnc = std::make_unique<CStateParams_HNC21T>();
        RegisterHnc21tMachining();
        doc.SetUpHnc21tLathe();
    }
    g_SpindleState = 1;
    g_PointsPerFrame = 10;
    g_RunSpeed = speed;
    double wall = 0, cycle = 0;
    for (auto _ : state) {
        if (kind == MACHINE_HNC21T) {
            doc.m_translator.m_ptCurrent = {350, 0, 430};
            g_HncRunBuffer.SetText(kHncProgram);
            doc.m_nCurPoint = 0;
        } else {
            doc.m_translator.m_ptCurrent = {-450, -200, -100};
            FeedPoints(doc);
            // Started where the tool stands: no compile of a program text.
            doc.m_nCurPoint = 1;
        }
        PacedQueueWindow window;
        CProgramRun run(doc, window);
        window.run = &run;
        const double counted = params.GetTotalRunTime();
        const auto start = std::chrono::steady_clock::now();
        if (!run.StartProgramRun()) state.SkipWithError("the run did not start");
        while (run.IsActive() || window.Serve()) {
            while (window.Serve()) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cycle += params.GetTotalRunTime() - counted;
        if (doc.m_nCurPoint != 0) state.SkipWithError("the run stopped before the end");
    }
    state.counters["wall_s"] = wall / double(state.iterations());
    state.counters["cycle_s"] = cycle / double(state.iterations());
    state.counters["wall_over_cycle"] = cycle > 0 ? wall / cycle : 0.0;
    state.counters["expected"] = 1.0 / CProgramRun::RunSpeedFactor();
    doc.SetRunHub(nullptr);
    if (kind == MACHINE_HNC21T) {
        SetKindTranslator(MACHINE_HNC21T, nullptr);
        SetPlayedPointHook(MACHINE_HNC21T, nullptr);
        SetRunPaceHook(MACHINE_HNC21T, nullptr);
        SetRunOptionHook(MACHINE_HNC21T, nullptr);
        SetRunFeedOverrideHook(MACHINE_HNC21T, nullptr);
        g_HncRunBuffer.Clear();
    }
    DeleteSelTool();
    g_RunSpeed = 0;
    SetCurrentMachineKind(MACHINE_NONE);
    std::filesystem::remove_all(root);
}
// Kinds: 802S, 802D (3), FANUC 0i Mate TC, FANUC 0i Mate MC, HNC-21T; run speeds normal (0) and
// faster (1).
BENCHMARK(BM_PacedRunWallAgainstCycleTime)
    ->ArgsProduct({{MACHINE_802S, 3, MACHINE_FANUC_TC, MACHINE_FANUC_MC, MACHINE_HNC21T}, {0, 1}})
    ->ArgNames({"kind", "run_speed"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
