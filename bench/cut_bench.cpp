// Material removal on the height-field workpiece: a 100 x 100 x 40 mm block cut by a 10 mm flat
// and a 10 mm ball end mill along a zig-zag path of 100,000 points (1 mm steps along x, rows 5 mm
// apart, 0.5 mm lower each layer, about 47 layers), on the grids of quality 1, 2 and 3 (200, 500
// and 1000 cells). A node update is one node of a move's node range weighed against the tool.
// Printed per run: node updates per second on one core and the workpiece's bytes per node; after
// the table each figure beside its goal (at least 10 million node updates a second, at most 40
// bytes a node).
#include "models3d/workpiece/MillingWorkpiece.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kPathPoints = 100000;
constexpr double kGoalUpdatesPerSecond = 10e6;
constexpr double kGoalBytesPerNode = 40.0;

int Cells(int quality) { return quality <= 1 ? 200 : quality == 2 ? 500 : 1000; }

std::vector<GLPoint3D> ZigZagPath() {
    std::vector<GLPoint3D> path;
    path.reserve(kPathPoints);
    // Each layer runs its rows back the other way, so the tool steps down where it stands.
    for (int layer = 0; path.size() < size_t(kPathPoints); ++layer) {
        const double tip = 39.5 - 0.5 * layer;
        for (int k = 0; k <= 20 && path.size() < size_t(kPathPoints); ++k) {
            const int row = layer % 2 ? 20 - k : k;
            for (int step = 0; step <= 100 && path.size() < size_t(kPathPoints); ++step) {
                const double x = row % 2 ? 100 - step : step;
                path.push_back({x, tip, row * 5.0});
            }
        }
    }
    return path;
}

// The nodes the cut of each move weighs: those of its bounding rectangle's node range.
double NodeUpdates(const CMillingWorkpiece& wp, const std::vector<GLPoint3D>& path, double r) {
    double count = 0;
    for (size_t k = 1; k < path.size(); ++k) {
        const GLPoint3D &p = path[k - 1], &q = path[k];
        int i0, i1, j0, j1;
        if (wp.GetNodeRange(i0, i1, j0, j1, std::min(p.x, q.x) - r, std::max(p.x, q.x) + r, std::min(p.z, q.z) - r,
                            std::max(p.z, q.z) + r))
            count += double(i1 - i0 + 1) * double(j1 - j0 + 1);
    }
    return count;
}

double BytesPerNode(const CMillingWorkpiece& wp) {
    const double bytes = double(wp.m_heights.capacity() * sizeof(double) + wp.m_roughness.capacity() * sizeof(double) +
                                wp.m_colours.capacity() * sizeof(WpColour) + sizeof wp);
    return bytes / wp.NodeCount();
}

MillingCutConditions Turning() { return {true, 1, 800.0, 3000.0}; }

void BM_Cut(benchmark::State& state) {
    const int quality = int(state.range(0));
    const MillingCutterShape cutter{int(state.range(1)), 10.0, 5.0};
    static const std::vector<GLPoint3D> path = ZigZagPath();
    SetMillingCutConditionsHook(&Turning);
    g_WorkpieceQuality = quality;
    double updates = 0, bytesPerNode = 0, deepest = 40;
    for (auto _ : state) {
        state.PauseTiming();
        CMillingWorkpiece wp;
        state.ResumeTiming();
        for (size_t k = 1; k < path.size(); ++k) wp.CutMove(cutter, path[k - 1], path[k]);
        state.PauseTiming();
        updates += NodeUpdates(wp, path, 5.0);
        bytesPerNode = BytesPerNode(wp);
        deepest = wp.m_heights[size_t(wp.NodeIndex(wp.m_cellsX / 2, wp.m_cellsY / 2))];
        state.ResumeTiming();
    }
    SetMillingCutConditionsHook(nullptr);
    state.counters["node_updates_per_s"] = benchmark::Counter(updates, benchmark::Counter::kIsRate);
    state.counters["bytes_per_node"] = bytesPerNode;
    state.counters["centre_height_mm"] = deepest;
    state.SetLabel(std::string(cutter.type == MillingCutterShape::BALL ? "ball" : "flat") + ", " +
                   std::to_string(Cells(quality)) + " cells");
}

}  // namespace

BENCHMARK(BM_Cut)
    ->ArgsProduct({{1, 2, 3}, {MillingCutterShape::FLAT, MillingCutterShape::BALL}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

namespace {

class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_runs[run.benchmark_name()] = {run.counters.at("node_updates_per_s").value,
                                                run.counters.at("bytes_per_node").value, run.report_label};
        ConsoleReporter::ReportRuns(runs);
    }
    void Print() const {
        std::printf("\nGoals (ratio = measured / goal; updates: above 1 meets it, bytes: below 1 meets it)\n");
        for (const auto& [name, r] : m_runs)
            std::printf("  %-22s %8.1f M node updates/s (goal %.0f M, ratio %5.2f)   %5.1f bytes/node (goal %.0f, ratio %4.2f)\n",
                        r.label.c_str(), r.updates / 1e6, kGoalUpdatesPerSecond / 1e6, r.updates / kGoalUpdatesPerSecond,
                        r.bytes, kGoalBytesPerNode, r.bytes / kGoalBytesPerNode);
    }

private:
    struct Figures {
        double updates, bytes;
        std::string label;
    };
    std::map<std::string, Figures> m_runs;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Print();
    benchmark::Shutdown();
    return 0;
}
