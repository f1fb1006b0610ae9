// Proximity tests on a mesh of 200,000 triangles (a gently curved cut surface): 100,000
// tests through the mesh's tree, beside a plain scan of every triangle for 100 of the same points
// in the same run. Ratio = scan time per test / tree time per test; goal: at least 100.
#include "SideBySide.h"
#include "server/grading/WorkpieceMesh.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kSide = 316;  // 2 x 316 x 316 triangles on top: about 200,000

struct Fixture {
    WorkpieceMesh mesh;
    std::vector<MeshVertex> points;
    Fixture() {
        for (int i = 0; i <= kSide; ++i)
            for (int j = 0; j <= kSide; ++j)
                mesh.vertices.push_back({i * 0.3, j * 0.3, 20 + std::sin(i * 0.05) * std::cos(j * 0.07)});
        for (int i = 0; i < kSide; ++i)
            for (int j = 0; j < kSide; ++j) {
                const int32_t a = i * (kSide + 1) + j, b = a + kSide + 1;
                mesh.faces.push_back({{a, b, b + 1}, 1, 0});
                mesh.faces.push_back({{a, b + 1, a + 1}, 1, 0});
            }
        uint32_t seed = 11;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / double(1 << 24);
        };
        // Points around the cut surface, as a dimension check samples them.
        for (int k = 0; k < 100000; ++k) points.push_back({next() * kSide * 0.3, next() * kSide * 0.3, 18 + next() * 4});
        mesh.Triangles();
        MeshIsNear(mesh, points[0], 0.1);  // the tree is built once, before timing
    }
};
const Fixture& TheFixture() {
    static const Fixture f;
    return f;
}

void BM_TreeTests(benchmark::State& state) {
    const Fixture& f = TheFixture();
    for (auto _ : state) {
        int near = 0;
        for (const MeshVertex& p : f.points) near += MeshIsNear(f.mesh, p, 0.5);
        benchmark::DoNotOptimize(near);
    }

}
BENCHMARK(BM_TreeTests)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_ScanTests(benchmark::State& state) {
    const Fixture& f = TheFixture();
    for (auto _ : state) {
        int near = 0;
        for (size_t k = 0; k < 100; ++k) near += MeshIsNearByScan(f.mesh, f.points[k], 0.5);
        benchmark::DoNotOptimize(near);
    }
}
BENCHMARK(BM_ScanTests)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double tree = reporter.Median("BM_TreeTests") / 100000, scan = reporter.Median("BM_ScanTests") / 100;
    if (tree > 0 && scan > 0)
        std::printf("\n%zu triangles: tree %.4f ms per test, scan %.4f ms per test, scan / tree %.0f (goal: at least "
                    "100)\n", TheFixture().mesh.Triangles().corners.size(), tree, scan, scan / tree);
    benchmark::Shutdown();
    return 0;
}
