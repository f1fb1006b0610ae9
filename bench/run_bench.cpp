// A program run at fast speed with cutting while a GUI thread serves the run's frames and posts
// and draws under the scene lock, as the machining view does. Prints the points played per second
// end to end (goal: at least 100,000) beside the points per second of the same cuts made alone on
// the workpiece, with no run around them, their ratio run / cut alone, and the longest GUI stall:
// the lateness of a 1 ms tick on the GUI thread (goal: no stall above 20 ms over the whole run).
#include "common/AppGlobals.h"
#include "machining/run/ProgramRun.h"
#include "machining/run/tests/QueueWindow.h"
#include "models3d/SelTool.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningControllers.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

struct Document : CMachiningDocument {
    void LoadRunProgram(int) override {}
};

// 100,000 blocks facing the blank 0.5 mm deep in rows 1 mm apart, with a 10 mm end mill.
void FacingPoints(CMachiningDocument& doc) {
    auto& tr = doc.m_translator;
    tr.m_aPoints.clear();
    ToolPathPoint p;
    p.tool = 1;
    p.feed = 1000;
    p.m_nSpindle = 1;
    for (int block = 0; block < 100000; ++block) {
        const int row = (block / 100) % 80, step = block % 100;
        p.m_nLine = block;
        p.m_dX = -450 + (row % 2 ? 100 - step : step);
        p.m_dY = -240 + row;
        p.m_dZ = -235.5 - 0.5 * (block / 8000);
        tr.m_aPoints.push_back(p);
    }
    tr.m_nPointCount = int(tr.m_aPoints.size());
}

void BM_FastRunWithCutting(benchmark::State& state) {
    const std::string root = std::filesystem::temp_directory_path() / "kt-run-bench";
    std::filesystem::create_directories(root + "/bin");
    SetAppDirectory(root + "/bin");
    CStateParams params;
    params.m_emergencyStop = 0;
    Document doc;
    // The whole top is faced: no clamps on it.
    doc.m_machine.m_worktable.m_fixture.layout = -1;
    ReplaceSelTool();
    auto cutter = std::make_unique<CMillingCutter>();
    cutter->m_toolNumber = 1;
    cutter->m_type = CMillingCutter::FLAT;
    cutter->m_diameter = 10, cutter->m_length = 75;
    doc.m_toolLibrary.Add(std::move(cutter));
    GetCurrentSelTool()->m_places[24].toolNumber = 1;
    GetCurrentSelTool()->m_places[24].tNumber = 1;
    params.m_currentTool = 1;
    CIdleRunHub hub;
    doc.SetRunHub(&hub);
    SetCurrentMachineKind(MACHINE_802S);
    g_SpindleState = 1;
    g_PointsPerFrame = 10;
    g_RunSpeed = 1;
    double worstMs = 0, points = 0, seconds = 0;
    for (auto _ : state) {
        doc.m_workpiece.ResetSurface();
        doc.m_pCutter = doc.m_toolLibrary.Find(1);
        FacingPoints(doc);
        QueueWindow window;
        CProgramRun run(doc, window);
        window.run = &run;
        doc.m_nCurPoint = 1;
        const auto start = std::chrono::steady_clock::now();
        run.StartProgramRun();
        // Each pass is one tick of a 1 ms timer: what it takes beyond the millisecond is late.
        auto tick = start;
        while (run.IsActive() || window.Serve()) {
            while (window.Serve()) {
            }
            {
                // The view's frame: the changed tiles taken under the lock.
                std::lock_guard<std::mutex> scene(run.SceneLock());
                benchmark::DoNotOptimize(run.TakeChangedNodes());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto now = std::chrono::steady_clock::now();
            worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(now - tick).count() - 1.0);
            tick = now;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The points played: a run that stopped early has not met the goal.
        if (doc.m_nCurPoint != 0) state.SkipWithError("the run stopped before the end");
        points += doc.m_translator.m_nPointCount;
    }
    // The peer: the same segments cut alone, as the run cuts them, on a fresh surface.
    double cutSeconds = 0;
    {
        doc.m_workpiece.ResetSurface();
        FacingPoints(doc);
        const CMillingCutter* c = doc.m_pCutter;
        MillingCutterShape shape;
        shape.type = c->m_type;
        shape.diameter = c->m_diameter;
        shape.cornerRadius = c->m_cornerRadius;
        WpNodeRect changed;
        const auto start = std::chrono::steady_clock::now();
        double from[3] = {};
        bool first = true;
        for (const ToolPathPoint& p : doc.m_translator.m_aPoints) {
            double to[3];
            const double at[3] = {p.m_dX, p.m_dY, p.m_dZ};
            doc.ToWorkpieceFrame(at, to);
            if (!first)
                doc.m_workpiece.CutMove(shape, GLPoint3D{from[0], from[1] - c->m_length, from[2]},
                                        GLPoint3D{to[0], to[1] - c->m_length, to[2]}, &changed);
            std::copy(to, to + 3, from);
            first = false;
        }
        cutSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double run = points / seconds, cut = double(doc.m_translator.m_aPoints.size()) / cutSeconds;
    state.counters["points_per_second"] = run;
    state.counters["cut_alone_points_per_second"] = cut;
    state.counters["run/cut_alone"] = run / cut;
    state.counters["longest_gui_stall_ms"] = worstMs;
    std::printf("\nFast run with cutting: %.0f points a second end to end (goal: at least 100,000), the same cuts "
                "alone %.0f; ratio run / cut alone %.2f\n",
                run, cut, run / cut);
    doc.SetRunHub(nullptr);
    DeleteSelTool();
    g_RunSpeed = 0;
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_FastRunWithCutting)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
