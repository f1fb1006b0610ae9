// The model view's catalogue on the shipped models: listing a folder (LoadModel, which must read
// no STEP file), the first part shown (LoadPart) and a whole machine (LoadAllParts of the largest
// model). Each is printed beside its goal as measured / goal (below 1: within the goal). Needs an
// X display for the viewer (run under Xvfb).
#include "models3d/MacViewDoc.h"
#include "models3d/StepBrepExchange.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>

namespace {

const char* const kFolders[] = {"Milling/SCREW",        "Milling/SPINDLE",  "Milling/Servo", "Milling/ZAXIS",
                                "Milling/spindleframe", "Milling/assembly", "Lathe/All",     "Milling/VR1-All"};

std::string Folder(const char* model) { return std::string(KT_DIST_DIR) + "/bin/Model/" + model; }

class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_ms[run.benchmark_name()] = run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMicrosecond ? 1e-3 : 1.0);
        ConsoleReporter::ReportRuns(runs);
    }
    void Print() const {
        std::fprintf(stderr, "\nGoals (ratio = measured time / goal, below 1: within the goal)\n");
        for (const auto& [name, ms] : m_ms) {
            const double goal = name.find("LoadAllParts") != std::string::npos ? 3000.0
                                : name.find("LoadModel") != std::string::npos ? 5.0 : 0.0;
            if (goal > 0) std::fprintf(stderr, "  %-40s %9.3f ms, goal %6.0f ms, ratio %.3f\n", name.c_str(), ms, goal, ms / goal);
        }
    }

private:
    std::map<std::string, double> m_ms;
};

void BM_LoadModel(benchmark::State& state) {
    const char* model = kFolders[state.range(0)];
    CMacViewDoc doc;
    const int reads = StepReadCount();
    for (auto _ : state) benchmark::DoNotOptimize(doc.LoadModel(Folder(model)));
    if (StepReadCount() != reads) state.SkipWithError("LoadModel read a STEP file");
    state.SetLabel(model);
}
BENCHMARK(BM_LoadModel)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_FirstLoadPart(benchmark::State& state) {
    CMacViewDoc doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.LoadModel(Folder("Milling/SCREW"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc.LoadPart("SCREW", 1, 1, 0));
    }
}
BENCHMARK(BM_FirstLoadPart)->Unit(benchmark::kMillisecond);

void BM_LoadAllParts(benchmark::State& state) {
    CMacViewDoc doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.LoadModel(Folder("Milling/VR1-All"));
        state.ResumeTiming();
        doc.LoadAllParts();
    }
    state.SetLabel("Milling/VR1-All");
}
BENCHMARK(BM_LoadAllParts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    kt::RecordingMessageBoxSink boxes;
    kt::SetMessageBoxSink(&boxes);
    std::freopen("/dev/null", "w", stdout);  // the loaders' diagnostic lines
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    reporter.SetOutputStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Print();
    return 0;
}
