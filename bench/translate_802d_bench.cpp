// One program of 100,000 G0/G1/G2/G3 blocks that both translators read, translated whole (lines
// to points) by the 802D translator and by the common translator, in turns in one process. Min
// and median of the repetitions are in the table; the goal is ratio = 802D median / common
// median <= 1.5.
#include "SideBySide.h"

#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"
#include "nc/LumoCFLBuffer.h"
#include "nc/LumoCLFCommand.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int kBlocks = 100000;

// Short moves and quarter circles of radius 1 about a square, the same words in both dialects.
std::string Program() {
    static const char* const kLines[] = {"G0 X0 Y0 Z0\n", "G1 X2 Y0 F500\n", "G3 X3 Y1 I0 J1\n", "G1 X3 Y2\n",
                                         "G2 X2 Y3 I-1 J0\n"};
    std::string text;
    for (int i = 0; i < kBlocks; ++i) text += kLines[i % 5];
    return text + "M30\n";
}

kt::RecordingMessageBoxSink g_boxes;
kt::ScopedMessageBoxSink g_scopedBoxes(&g_boxes);

void BM_802DTranslator(benchmark::State& state) {
    CLumoCFLBuffer_802DM buffer;
    buffer.SetText(Program());
    CLumoCLFCommand_802DM translator;
    translator.SetBuffer(&buffer);
    for (auto _ : state) {
        if (!translator.Run()) state.SkipWithError("the 802D translator refused the program");
        state.counters["points"] = double(translator.points.size());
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

BENCHMARK(BM_802DTranslator)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ComputeStatistics("min", Min);
BENCHMARK(BM_CommonTranslator)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ComputeStatistics("min", Min);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.Median("BM_802DTranslator/iterations:1"),
                 common = reporter.Median("BM_CommonTranslator/iterations:1");
    if (ours > 0 && common > 0)
        std::printf("\n100,000 blocks: 802D %.1f ms, common %.1f ms (medians); ratio = 802D / common = %.2f "
                    "(goal <= 1.5)\n",
                    ours, common, ours / common);
    benchmark::Shutdown();
    return 0;
}
