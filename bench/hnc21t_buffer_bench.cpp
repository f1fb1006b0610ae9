// One key of the HNC-21T program editor on a 1 MiB program of 40,000 lines: a character inserted
// in the middle of the program (the text moves, the line table is rebuilt) and the 17 lines the
// editor shows read back. One key should take less than 2 ms; "ofBudget" is the mean time of one
// key divided by 2 ms (below 1: within the budget).
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

std::string Program() {
    std::string text = "%0001\n";
    for (int i = 1; i < 39999; ++i)
        text += "N" + std::to_string(i * 10) + " G01 X" + std::to_string(i % 97) + ".125 Z-12.5\n";
    return text + "M30\n%";
}

void BM_HncEditorKey(benchmark::State& state) {
    CLumoCFLBuffer_HNC21 buffer;
    buffer.SetText(Program());
    const int top = buffer.GetLineCount() / 2;
    std::string line;
    size_t read = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        buffer.InsertChar(top + 8, 4, 'X');
        for (int i = 0; i < 17; ++i) {
            buffer.GetLine(line, top + i);
            read += line.size();
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["lines"] = buffer.GetLineCount();
    state.counters["bytes"] = buffer.GetTextLength();
    state.counters["ofBudget"] = seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())) / 0.002;
    benchmark::DoNotOptimize(read);
}

BENCHMARK(BM_HncEditorKey)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
