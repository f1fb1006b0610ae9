// The measuring views of the machining view on the finest grid: compiling the plan list at
// quality 3 and display step 2 (250,000 quadrilaterals with both profiles) and one replayed
// feature-points frame of 1280 x 1024, each finished on the GPU. Needs a display (xcb). After the
// table each beside its goal: compile under 300 ms, frame under 33 ms.
#include "models3d/workpiece/MillingWorkpiece.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include <GL/gl.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

std::map<std::string, double> g_ms;

struct Gl {
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> target;
    CMillingWorkpiece wp;
    Gl() {
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setVersion(2, 1);
        format.setDepthBufferSize(24);
        context.setFormat(format);
        context.create();
        surface.setFormat(context.format());
        surface.create();
        context.makeCurrent(&surface);
        target = std::make_unique<QOpenGLFramebufferObject>(1280, 1024, QOpenGLFramebufferObject::Depth);
        target->bind();
        glViewport(0, 0, 1280, 1024);
        glMatrixMode(GL_PROJECTION);
        glOrtho(-120, 120, -96, 96, -2000, 2000);
        glMatrixMode(GL_MODELVIEW);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        // A pocket and a groove on the fine grid, as after a program.
        wp.SetQuality(3);
        wp.SetDisplayStep(2);
        wp.CutFlat({20, 30, 20}, {80, 30, 20}, 8);
        wp.CutBall({-10, 32, 60}, {110, 32, 70}, 10);
        wp.ComputeSections();
    }
};

// Made on first use, ended before the application so its context goes first.
std::unique_ptr<Gl> g_gl;
Gl& TheGl() {
    if (!g_gl) g_gl = std::make_unique<Gl>();
    return *g_gl;
}

void BM_CompilePlanList(benchmark::State& state) {
    Gl& gl = TheGl();
    for (auto _ : state) {
        gl.wp.BuildPlanList();
        glFinish();
    }
}
BENCHMARK(BM_CompilePlanList)->Unit(benchmark::kMillisecond);

void BM_ReplayFeaturePointsFrame(benchmark::State& state) {
    Gl& gl = TheGl();
    gl.wp.BuildPlanList();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        gl.wp.DrawFeaturePoints();
        glFinish();
    }
}
BENCHMARK(BM_ReplayFeaturePointsFrame)->Unit(benchmark::kMillisecond);

class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name.empty() || run.aggregate_name == "median")
                g_ms[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

void Goal(const char* name, const char* what, double goal) {
    const auto found = g_ms.find(name);
    if (found == g_ms.end()) return;
    std::printf("%s: %.1f ms (goal under %.0f ms), ratio measured / goal %.2f: %s\n", what, found->second, goal,
                found->second / goal, found->second < goal ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Goal("BM_CompilePlanList", "plan list at quality 3, step 2", 300);
    Goal("BM_ReplayFeaturePointsFrame", "feature-points frame replayed", 33);
    std::fflush(stdout);
    benchmark::Shutdown();
    g_gl.reset();
    return 0;
}
