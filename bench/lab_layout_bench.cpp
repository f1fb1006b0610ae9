// The cabinet plate's straddle test, run on every drag move of a device: a plate of n x n mounting
// areas and a device dragged across it. A drag stays smooth while one test takes well under a
// millisecond.
#include "common/IniFile.h"
#include "lab/core/LibElem.h"
#include "lab/core/ElemPicture.h"
#include "lab/core/MachineBoxLayout.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

class BenchPicture : public CElemPicture {
public:
    explicit BenchPicture(double half) : m_half(half) {}
    std::string GetTypeName() const override { return "KM"; }
    int GetFrameCount() const override { return 1; }
    void GetBoundingRect(double rect[4]) const override {
        rect[0] = rect[1] = -m_half;
        rect[2] = rect[3] = m_half;
    }
    bool Is2D() const override { return true; }

private:
    double m_half;
};

// A grid of (n + 1) x (n + 1) blocks 200 apart, with the ring of ducts around each area.
void BuildGrid(CMachineBoxLayout& layout, int n) {
    std::string path = "/tmp/kt_bench_layout_" + std::to_string(getpid()) + ".ini";
    CIniFile file(path);
    auto id = [n](int col, int row) { return row * (n + 1) + col + 1; };
    int points = (n + 1) * (n + 1);
    file.SetValueI("LAYOUT", "PTNUM", points);
    for (int row = 0; row <= n; ++row)
        for (int col = 0; col <= n; ++col)
            file.SetValue("LAYOUT", "PT" + std::to_string(id(col, row)),
                          std::to_string(col * 200) + " " + std::to_string(row * 200) + " 10 10");
    int lines = 0;
    auto horizontal = [&](int col, int row) { return row * n + col + 1; };
    auto vertical = [&](int col, int row) { return n * (n + 1) + row * (n + 1) + col + 1; };
    for (int row = 0; row <= n; ++row)
        for (int col = 0; col < n; ++col)
            file.SetValue("LAYOUT", "LN" + std::to_string(horizontal(col, row)),
                          std::to_string(id(col, row)) + " " + std::to_string(id(col + 1, row))), ++lines;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col <= n; ++col)
            file.SetValue("LAYOUT", "LN" + std::to_string(vertical(col, row)),
                          std::to_string(id(col, row)) + " " + std::to_string(id(col, row + 1))), ++lines;
    file.SetValueI("LAYOUT", "LNNUM", lines);
    file.SetValueI("LAYOUT", "FENUM", n * n);
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col)
            file.SetValue("LAYOUT", "FE" + std::to_string(row * n + col + 1),
                          std::to_string(horizontal(col, row)) + " " + std::to_string(vertical(col + 1, row)) + " " +
                              std::to_string(horizontal(col, row + 1)) + " " + std::to_string(vertical(col, row)));
    file.WriteFile();
    CIniFile reread(path);
    reread.ReadFile();
    layout.LoadLayout(reread);
    std::remove(path.c_str());
}

// args: areas per side, half size of the dragged device.
void BM_StraddleTestWhileDragging(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CMachineBoxLayout layout;
    BuildGrid(layout, n);
    BenchPicture picture(static_cast<double>(state.range(1)));
    CLibElem elem;
    elem.SetPicture(&picture);
    double x = 0.0;
    long overlaps = 0;
    for (auto _ : state) {
        x += 7.3;
        if (x > n * 200.0) x = 0.0;
        const double to[3] = {x, 200.0 * (n / 2) + 103.0, 0.0};  // across the middle row of areas
        elem.MoveTo(to);
        overlaps += layout.OverlapsElement(elem);
    }
    state.counters["areas"] = n * n;
    state.counters["overlapping"] = benchmark::Counter(static_cast<double>(overlaps) / state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StraddleTestWhileDragging)->Args({4, 40})->Args({10, 40})->Args({10, 300})->Args({30, 90})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
