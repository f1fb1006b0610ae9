// One "%1234" program of 100,000 G0/G1 blocks translated whole, lines to densified points, by the
// HNC-21T translator and by the common translator, in turns in one process. Min and median of
// the repetitions are in the table; the goal is ratio = HNC-21T median / common median <= 1.5.
#include "SideBySide.h"

#include "common/AppGlobals.h"
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "nc/LumoCFLBuffer.h"
#include "nc/LumoCLFCommand.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kBlocks = 100000;

// Short absolute lines, so that the text fits the common program memory as well, and moves short
// enough that neither translator's path density inserts points: both make the same 100,000 points.
std::string Program() {
    std::string text = "%1234\n";
    for (int i = 0; i < kBlocks; ++i) text += i % 2 ? "G1 X3 Z1\n" : "G0 X4 Z0\n";
    return text + "M30\n";
}

kt::RecordingMessageBoxSink g_boxes;
kt::ScopedMessageBoxSink g_scopedBoxes(&g_boxes);

void BM_Hnc21tTranslator(benchmark::State& state) {
    g_HncRunBuffer.SetText(Program());
    CLumoCLFCommand_HNC21T translator;
    for (auto _ : state) {
        if (!translator.Run()) state.SkipWithError("the HNC-21T translator refused the program");
        state.counters["points"] = double(translator.m_arPoints.size());
    }
}

void BM_CommonTranslator(benchmark::State& state) {
    if (!g_ProgramBuffer.SetText(Program())) state.SkipWithError("the program does not fit the program memory");
    CLumoCLFCommand translator;
    for (auto _ : state) {
        if (!translator.Run()) state.SkipWithError("the common translator refused the program");
        state.counters["points"] = double(translator.m_aPoints.size());
    }
}

double Min(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_Hnc21tTranslator)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ComputeStatistics("min", Min);
BENCHMARK(BM_CommonTranslator)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ComputeStatistics("min", Min);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The HNC-21T state (tools, reference point) in a folder of its own.
    char folder[] = "/tmp/kt-hnc-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    std::filesystem::create_directories(std::string(folder) + "/bin/" + CStateParams_HNC21T::kDataFolder);
    SetAppDirectory(std::string(folder) + "/bin");
    auto hnc = std::make_unique<CStateParams_HNC21T>();
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.Median("BM_Hnc21tTranslator/iterations:1"),
                 common = reporter.Median("BM_CommonTranslator/iterations:1");
    if (ours > 0 && common > 0)
        std::printf("\n100,000 blocks: HNC-21T %.1f ms, common %.1f ms (medians); ratio = HNC-21T / common = %.2f "
                    "(goal <= 1.5)\n",
                    ours, common, ours / common);
    hnc.reset();
    std::filesystem::remove_all(folder);
    benchmark::Shutdown();
    return 0;
}
