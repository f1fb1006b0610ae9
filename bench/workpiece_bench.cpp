// Two uploaded milled blocks of 1000 x 1000 cells (24 MB each): loaded and compared node by node,
// beside a plain read of the same two files' bytes into memory in the same run.
// Ratio = (load + compare time) / plain read time, once with the buffers kept between rounds and
// once with fresh objects each round on both sides (both files held at once); goal: at most 3.
#include "SideBySide.h"
#include "server/grading/WPBaseInfor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kCells = 1000;

struct Files {
    std::string folder, workpiece, standard;
    Files() {
        folder = (std::filesystem::temp_directory_path() / ("kt_workpiece_bench_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
        workpiece = folder + "/workpiece.wpi";
        standard = folder + "/standard.wpi";
        for (const std::string* path : {&workpiece, &standard}) {
            CWPBaseInfor wp;
            wp.m_nVersion = 2;
            wp.m_dLength = wp.m_dWidth = 100;
            wp.m_dHeight = 30;
            wp.m_nCellsX = wp.m_nCellsY = kCells;
            wp.m_pHeights.assign(size_t(kCells + 1) * (kCells + 1), 30.0);
            wp.m_pNodeMarks.assign(wp.m_pHeights.size(), {});
            // A pocket in each, of different depths.
            for (size_t at = 0; at < wp.m_pHeights.size(); at += 3) wp.m_pHeights[at] = path == &workpiece ? 24.0 : 25.0;
            wp.SaveScore(*path);
        }
    }
    ~Files() { std::filesystem::remove_all(folder); }
};
const Files& TheFiles() {
    static const Files files;
    return files;
}

// Both sides keep their buffers from one round to the next, as a server going through the
// uploads one after another does.
void BM_LoadAndCompare(benchmark::State& state) {
    const Files& files = TheFiles();
    CWPBaseInfor wp, standard;
    for (auto _ : state) {
        if (!wp.Load(files.workpiece) || !standard.Load(files.standard)) state.SkipWithError("load failed");
        std::string message;
        double o[4];
        benchmark::DoNotOptimize(wp.CompareWithStandard(standard, message, o[0], o[1], o[2], o[3]));
        benchmark::DoNotOptimize(o);
    }
}
BENCHMARK(BM_LoadAndCompare)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_PlainRead(benchmark::State& state) {
    const Files& files = TheFiles();
    std::string buffers[2];
    for (auto _ : state) {
        for (const std::string* path : {&files.workpiece, &files.standard}) {
            std::string& bytes = buffers[path == &files.workpiece ? 0 : 1];
            std::FILE* f = std::fopen(path->c_str(), "rb");
            std::fseek(f, 0, SEEK_END);
            bytes.resize(size_t(std::ftell(f)));
            std::rewind(f);
            benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
            std::fclose(f);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Fresh objects each round on both sides: every round's arrays come new from the system.
void BM_LoadAndCompareFresh(benchmark::State& state) {
    const Files& files = TheFiles();
    for (auto _ : state) {
        CWPBaseInfor wp, standard;
        if (!wp.Load(files.workpiece) || !standard.Load(files.standard)) state.SkipWithError("load failed");
        std::string message;
        double o[4];
        benchmark::DoNotOptimize(wp.CompareWithStandard(standard, message, o[0], o[1], o[2], o[3]));
        benchmark::DoNotOptimize(o);
    }
}
BENCHMARK(BM_LoadAndCompareFresh)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_PlainReadFresh(benchmark::State& state) {
    const Files& files = TheFiles();
    for (auto _ : state) {
        // Both files held at once, as a comparison needs them.
        std::unique_ptr<char[]> bytes[2];
        int k = 0;
        for (const std::string* path : {&files.workpiece, &files.standard}) {
            std::FILE* f = std::fopen(path->c_str(), "rb");
            std::fseek(f, 0, SEEK_END);
            const size_t size = size_t(std::ftell(f));
            std::rewind(f);
            bytes[k].reset(new char[size]);  // not zeroed, as the loader's arrays
            benchmark::DoNotOptimize(std::fread(bytes[k].get(), 1, size, f));
            std::fclose(f);
            benchmark::DoNotOptimize(bytes[k++].get());
        }
    }
}
BENCHMARK(BM_PlainReadFresh)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.Median("BM_LoadAndCompare");
    const double plain = reporter.Median("BM_PlainRead");
    if (ours > 0 && plain > 0)
        std::printf("\nTwo 1000 x 1000 blocks: load and compare %.1f ms, plain read %.1f ms, (load + compare) / plain "
                    "read %.2f (goal: at most 3)\n", ours, plain, ours / plain);
    const double fresh = reporter.Median("BM_LoadAndCompareFresh");
    const double plainFresh = reporter.Median("BM_PlainReadFresh");
    if (fresh > 0 && plainFresh > 0)
        std::printf("Fresh objects each round on both sides: load and compare %.1f ms, plain read %.1f ms, ratio %.2f "
                    "(goal: at most 3)\n", fresh, plainFresh, fresh / plainFresh);
    benchmark::Shutdown();
    return 0;
}
