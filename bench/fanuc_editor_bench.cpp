// One INSERT of the FANUC 0i T program editor at the end of a program of 524,320 characters (the
// largest a copied program may have): the block goes in behind the last word and the whole
// program is written to its file, as every edit does. Beside it the same text written once, the
// floor of the save. One key must stay within a frame: "ofBudget" is the mean time of one INSERT
// divided by 16 ms (below 1: within the budget); "perWrite" the INSERT's time over the write's.
#include "common/IniStore.h"
#include "controllers/fanuc0i/core/Fanuc0iPrgEditor.h"
#include "nc/LumoCFLBuffer.h"
#include "state/ProgramLink.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t kProgramSize = 524320;
constexpr double kBudgetSeconds = 0.016;

std::string Program() {
    std::string text = "%\nO0001\n";
    for (int i = 1; text.size() < kProgramSize - 40; ++i)
        text += "N" + std::to_string(i * 10 % 100000) + "G01X" + std::to_string(i % 97) + ".125Z-12.5F0.2\n";
    text += "M30\n";
    text.resize(std::min(text.size(), kProgramSize - 2), 'X');
    return text + "\n%";
}

class Host : public IFanuc0iPrgEditorHost {
public:
    std::string path;
    std::string ProgramPath() const override { return path; }
    std::string KeyInText() const override { return "G01X1.;"; }
    bool SequenceNumbersOn() const override { return false; }
    void ShowPrompt(int) override {}
    void PostSearchAlarm() override {}
    void Warn(const std::string&) override { std::abort(); }
};

std::string Folder() {
    char pattern[] = "/tmp/kt-fanuc-editor-bench-XXXXXX";
    return mkdtemp(pattern) ? pattern : "/tmp";
}

double g_writeSeconds = 0.0;

void BM_WriteProgramOnce(benchmark::State& state) {
    const std::string folder = Folder();
    const std::string text = Program();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(kt::WriteWholeFile(folder + "/O0001.cnc", text));
    g_writeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                     double(std::max<benchmark::IterationCount>(1, state.iterations()));
    std::filesystem::remove_all(folder);
}

void BM_InsertAndSave(benchmark::State& state) {
    const std::string folder = Folder();
    CLumoCFLBuffer buffer;
    SetProgramBuffer(&buffer);
    Host host;
    host.path = folder + "/O0001.cnc";
    CFanuc0iPrgEditor editor(buffer, host);
    buffer.SetText(Program());
    const int last = buffer.CountLines() - 2;  // the line before the final "%"
    double seconds = 0.0;
    for (auto _ : state) {
        // Each INSERT adds a block; the program starts again from its full size now and then.
        if (buffer.GetLength() > int(kProgramSize) + 8000) {
            state.PauseTiming();
            buffer.SetText(Program());
            state.ResumeTiming();
        }
        editor.SetCursor(last, 0);
        const auto start = std::chrono::steady_clock::now();
        editor.InsertKeyIn();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double mean = seconds / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["chars"] = buffer.GetLength();
    state.counters["ofBudget"] = mean / kBudgetSeconds;
    if (g_writeSeconds > 0) state.counters["perWrite"] = mean / g_writeSeconds;
    SetProgramBuffer(nullptr);
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_WriteProgramOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertAndSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
