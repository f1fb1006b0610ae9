// The machining view's pick on a path of 100,000 points (the demo's kind: short steps in rows, a
// click on a point half way along it, where several layers overlap) through an oblique camera of a
// 1280 x 1024 viewport, and the path's length-weighted centre. Printed: the time of one pick and
// one centre; after the table the pick beside its goal (under 5 ms).
#include "app/documents/ToolPathPick.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPoints = 100000;
constexpr double kGoalPickMs = 5.0;
double g_pickMs = 0.0;

struct Scene {
    std::vector<std::array<double, 3>> path;
    double modelview[16], projection[16];
    int viewport[4] = {0, 0, 1280, 1024};
    Scene() {
        // Rows of 1 mm steps over a 100 x 100 block, 0.5 mm lower each layer.
        for (int i = 0; i < kPoints; ++i) {
            const int row = (i / 100) % 20, layer = i / 2000;
            const double x = row % 2 ? 99 - i % 100 : i % 100;
            path.push_back({x, row * 5.0, 40.0 - 0.5 * layer});
        }
        // Turned 30 degrees about Z and tilted 60 about X, then an orthographic box of 300 mm.
        const double a = 30 * M_PI / 180, b = 60 * M_PI / 180;
        const double rz[9] = {std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a), 0, 0, 0, 1};
        const double rx[9] = {1, 0, 0, 0, std::cos(b), std::sin(b), 0, -std::sin(b), std::cos(b)};
        double r[9] = {};
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                for (int j = 0; j < 3; ++j) r[c * 3 + k] += rx[j * 3 + k] * rz[c * 3 + j];
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k) modelview[c * 4 + k] = c < 3 && k < 3 ? r[c * 3 + k] : (c == k ? 1 : 0);
        modelview[12] = -50, modelview[13] = -50;
        const double w = 150 * 1280.0 / 1024.0, h = 150;
        const double p[16] = {1 / w, 0, 0, 0, 0, 1 / h, 0, 0, 0, 0, -1.0 / 100000, 0, 0, 0, 0, 1};
        std::copy(p, p + 16, projection);
        // The click lands on the projection of a point half way along the path.
        const auto& q = path[kPoints / 2];
        double eye[4];
        for (int k = 0; k < 4; ++k) eye[k] = modelview[k] * q[0] + modelview[4 + k] * q[1] + modelview[8 + k] * q[2] + modelview[12 + k];
        clickX = int(std::lround((eye[0] * projection[0] + 1) * viewport[2] / 2.0)) + 2;
        clickY = viewport[3] - int(std::lround((eye[1] * projection[5] + 1) * viewport[3] / 2.0)) - 2;
    }
    int clickX = 0, clickY = 0;
    PathVertex Vertex() const {
        return [this](size_t i, double xyz[3]) {
            for (int k = 0; k < 3; ++k) xyz[k] = path[i][size_t(k)];
        };
    }
};

const Scene& TheScene() {
    static const Scene scene;
    return scene;
}

void BM_PickOnTheWholePath(benchmark::State& state) {
    const Scene& s = TheScene();
    const PathVertex vertex = s.Vertex();
    long picked = -1;
    for (auto _ : state) {
        picked = PickToolPathSegment(s.path.size(), 0, vertex, s.modelview, s.projection, s.viewport, s.clickX, s.clickY);
        benchmark::DoNotOptimize(picked);
    }
    state.counters["picked"] = double(picked);
}
BENCHMARK(BM_PickOnTheWholePath)->Unit(benchmark::kMillisecond);

void BM_PathCentre(benchmark::State& state) {
    const Scene& s = TheScene();
    const PathVertex vertex = s.Vertex();
    double centre[3];
    for (auto _ : state) benchmark::DoNotOptimize(ToolPathCentre(s.path.size(), 0, vertex, centre));
}
BENCHMARK(BM_PathCentre)->Unit(benchmark::kMillisecond);

// Reports the pick's real time per iteration beside its goal.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            // A single run, or the median of repetitions.
            if (run.run_name.function_name == "BM_PickOnTheWholePath" &&
                (run.aggregate_name.empty() || run.aggregate_name == "median"))
                g_pickMs = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_pickMs > 0.0)
        std::printf("pick on %d points: %.2f ms (goal under %.1f ms) %s\n", kPoints, g_pickMs, kGoalPickMs,
                    g_pickMs < kGoalPickMs ? "met" : "NOT met");
    benchmark::Shutdown();
    return 0;
}
