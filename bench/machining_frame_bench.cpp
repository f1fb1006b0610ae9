// One frame of the machining view at 1280 x 1024 on the display's OpenGL (Mesa llvmpipe under
// Xvfb): the generated machine with ten cutters in the carousel, a quality-3 blank cut along rows
// of a 100,000-point path of 1 mm steps, and that path drawn. Printed: the frame alone, and the
// frame after one batch of cuts (a 40 mm pass of a 10 mm cutter) with the rebuild of the tiles it
// touched; after the table both beside the goal of 30 frames a second (33 ms). Each frame is read
// back from the framebuffer, so the figures include that read.
// Run with DISPLAY set: bench/machining_frame.
#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/LumoMillingView.h"
#include "common/AppGlobals.h"
#include "models3d/machine/MillingCutter.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "platform/tests/PrivateInstallation.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kPoints = 100000;
constexpr double kGoalMs = 1000.0 / 30.0;
double g_frameMs = 0.0, g_cutFrameMs = 0.0;

struct Bench {
    CLumoMillingDoc doc;
    std::unique_ptr<CLumoMillingView> view;
    ToolPathPointStore bent;
    int pass = 0;

    Bench() {
        doc.m_workpiece.SetQuality(3);
        for (int k = 0; k < 10; ++k) {
            auto cutter = std::make_unique<CMillingCutter>();
            cutter->m_toolNumber = k + 1;
            cutter->m_diameter = 4.0 + 2 * k;
            doc.m_pPocket[size_t(k)] = cutter.get();
            doc.m_toolLibrary.Add(std::move(cutter));
        }
        // Rows of 1 mm steps over the 100 x 100 blank, 0.5 mm deeper each layer, cut with a
        // 10 mm flat cutter and recorded as the path in machine coordinates.
        const CLathe& m = doc.m_machine;
        CMillingWorkpiece& wp = doc.m_workpiece;
        const double length = 80.0;
        MillingCutterShape shape;
        shape.diameter = 10.0;
        ToolPathPoint words;
        words.m_nMotion = 1;
        words.tool = 1;
        doc.m_translator.m_aPoints.StartRun(words);
        bent.StartRun(words);
        GLPoint3D last{};
        for (int i = 0; i < kPoints; ++i) {
            const int row = (i / 100) % 20, layer = i / 2000;
            const double x = row % 2 ? 99 - i % 100 : i % 100, z = row * 5.0, y = wp.m_height - 0.05 * layer;
            const GLPoint3D tip{x, y, z};
            if (i > 0 && i < 20000) wp.CutMove(shape, last, tip);
            last = tip;
            const double at[3] = {x - wp.m_xSize / 2 + doc.m_dPlaceX - m.m_size[0] / 2,
                                  doc.m_dPlaceY - m.m_size[1] / 2 - (z - wp.m_ySize / 2), y + length - m.m_size[2]};
            doc.m_translator.m_aPoints.AppendPosition(at[0], at[1], at[2]);
            // The same rows with every other point 0.1 mm off the line: no two steps in line.
            bent.AppendPosition(at[0], at[1] + 0.1 * (i % 2), at[2]);
        }
        view = std::make_unique<CLumoMillingView>(&doc);
        view->resize(1280, 1024);
        view->show();
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        view->FitToMachine();
        view->WorkpieceReplaced();
        Frame();
    }
    // One frame drawn into the widget's framebuffer and read back (the read is included: a frame
    // that is only asked for may be skipped by the window system).
    void Frame() { benchmark::DoNotOptimize(view->grabFramebuffer()); }
    // A 40 mm pass 1 mm deep across the top, each time at another place.
    void CutBatch() {
        CMillingWorkpiece& wp = doc.m_workpiece;
        MillingCutterShape shape;
        shape.diameter = 10.0;
        const double z = 10.0 + (pass++ % 8) * 10.0, y = wp.m_height - 1.0 - 0.01 * pass;
        WpNodeRect changed;
        wp.CutMove(shape, {30, y, z}, {70, y, z}, &changed);
        view->WorkpieceNodesChanged(changed);
    }
};

// Made on first use and gone before the application, which its window needs.
std::unique_ptr<Bench> g_bench;
Bench& TheBench() {
    if (!g_bench) g_bench = std::make_unique<Bench>();
    return *g_bench;
}

void BM_Frame(benchmark::State& state) {
    Bench& b = TheBench();
    for (auto _ : state) b.Frame();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameAfterACut(benchmark::State& state) {
    Bench& b = TheBench();
    const int before = b.view->TileBuilds();
    for (auto _ : state) {
        state.PauseTiming();
        b.CutBatch();
        state.ResumeTiming();
        b.Frame();
    }
    state.counters["tiles"] = benchmark::Counter(double(b.view->TileBuilds() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameAfterACut)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with the tool path switched off (command 30088), to tell the path's share.
void BM_FrameWithoutThePath(benchmark::State& state) {
    Bench& b = TheBench();
    b.view->OnViewCommand(30088);
    for (auto _ : state) b.Frame();
    b.view->OnViewCommand(30088);
}
BENCHMARK(BM_FrameWithoutThePath)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame with a path whose points never lie in line, as of a program of short moves in all
// directions or of arcs: every one of its 100,000 segments is drawn.
void BM_FrameWithABentPath(benchmark::State& state) {
    Bench& b = TheBench();
    b.doc.m_translator.m_aPoints.swap(b.bent);
    for (auto _ : state) b.Frame();
    b.doc.m_translator.m_aPoints.swap(b.bent);
}
BENCHMARK(BM_FrameWithABentPath)->Unit(benchmark::kMillisecond)->UseRealTime();

// Shares of the scene: the same frame without the workpiece (30089), without the machine
// (30109 twice hides the bed, a third time shows it again) and without the tools (30086).
void BM_FrameWithout(benchmark::State& state, int command, int presses, int pressesBack) {
    Bench& b = TheBench();
    for (int k = 0; k < presses; ++k) b.view->OnViewCommand(command);
    for (auto _ : state) b.Frame();
    for (int k = 0; k < pressesBack; ++k) b.view->OnViewCommand(command);
}
BENCHMARK_CAPTURE(BM_FrameWithout, TheWorkpiece, 30089, 1, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FrameWithout, TheMachine, 30109, 2, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FrameWithout, TheTools, 30086, 1, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.aggregate_name.empty() && run.aggregate_name != "median") continue;
            if (run.run_name.function_name == "BM_Frame") g_frameMs = run.GetAdjustedRealTime();
            if (run.run_name.function_name == "BM_FrameAfterACut") g_cutFrameMs = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A program folder of the bench's own: what the run writes stays out of the installation.
    kt_test::PrivateInstallation installation(KT_DIST_DIR);
    SetAppDirectory(installation.Bin());
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, ms] : {std::pair{"frame", g_frameMs}, std::pair{"frame with a cut's tiles", g_cutFrameMs}})
        if (ms > 0.0)
            std::printf("%s: %.1f ms (goal %.1f ms, 30 frames a second), ratio measured / goal %.2f: %s\n", name, ms,
                        kGoalMs, ms / kGoalMs, ms <= kGoalMs ? "met" : "NOT met");
    g_bench.reset();
    benchmark::Shutdown();
    return 0;
}
