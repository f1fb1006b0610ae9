// The assembly lab's open sequence on the shipped ball-screw model: clearing, the tool library,
// the part libraries, the parts with every reference shape built and displayed once, the
// components and the steps, as the lab's open command runs them; then the same with every part's
// own shape built, as the lab shows the assembled model. Each is printed beside its goal as
// measured / goal (below 1: within the goal), with the STEP reads of one run beside the distinct
// files the run needs. Needs an X display for the viewer (run under Xvfb).
#include "assembly/AssemblyDoc.h"
#include "assembly/AssemblyMsgSink.h"
#include "assembly/LibraryPart.h"
#include "assembly/LibraryRef.h"
#include "assembly/ModelPart.h"
#include "assembly/ToolModel.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "models3d/StepBrepExchange.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

namespace {

constexpr double kGoalMs = 1500.0;

class CountingSink : public CAssemblyMsgSink {
public:
    void AddTipMessage(const std::string&) override { ++messages; }
    void AddErrorMessage(const std::string&) override { ++messages; }
    int messages = 0;
};

CountingSink g_sink;

void Open(CGlobalInfor& infor, KAM::AssemblyModel& model) {
    infor.LoadModelCatalogue("screw");
    model.ClearAll();
    model.LoadTools("screw");
    model.LoadLibrary("screw");
    model.LoadModelParts("screw");
    model.LoadComponents("screw");
    model.LoadSteps("screw");
}

// The distinct STEP files of the entries the run read: outlines and tools, and with the parts
// shown their definitions too.
int DistinctFiles(const KAM::AssemblyModel& model, bool parts) {
    std::set<std::string> files;
    for (const auto& r : model.GetLibRefs()) files.insert(r->GetFile());
    for (const auto& m : model.GetToolModels())
        if (!m->GetShape().IsNull()) files.insert(m->GetFile());
    if (parts)
        for (const auto& p : model.GetLibParts())
            if (!p->GetShape().IsNull()) files.insert(p->GetFile());
    return int(files.size());
}

void Run(benchmark::State& state, bool parts) {
    CGlobalInfor infor(std::string(KT_DIST_DIR) + "/common");
    CAssemblyDoc doc;
    if (doc.GetContext().IsNull()) {
        state.SkipWithError("no graphic driver");
        return;
    }
    int reads = 0, files = 0;
    for (auto _ : state) {
        const int before = StepReadCount();
        Open(infor, doc.GetModel());
        if (parts)
            for (const auto& p : doc.GetModel().GetParts()) p->BuildModelShape();
        reads = StepReadCount() - before;
        state.PauseTiming();
        files = DistinctFiles(doc.GetModel(), parts);
        state.ResumeTiming();
    }
    state.counters["step_reads"] = reads;
    state.counters["distinct_files"] = files;
    if (reads != files) state.SkipWithError("a STEP file was read more than once");
    if (g_sink.messages) state.SkipWithError("the shipped model gave messages");
}

void BM_OpenScrewModel(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_OpenScrewModel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenScrewModelAndBuildEveryPart(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_OpenScrewModelAndBuildEveryPart)->Unit(benchmark::kMillisecond)->Iterations(5);

class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) m_ms[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Print() const {
        std::fprintf(stderr, "\nGoals (ratio = measured time / goal, below 1: within the goal)\n");
        for (const auto& [name, ms] : m_ms)
            std::fprintf(stderr, "  %-46s %9.1f ms, goal %6.0f ms, ratio %.3f\n", name.c_str(), ms, kGoalMs, ms / kGoalMs);
    }

private:
    std::map<std::string, double> m_ms;
};

}  // namespace

int main(int argc, char** argv) {
    kt::RecordingMessageBoxSink boxes;
    kt::SetMessageBoxSink(&boxes);
    // The settings of the run are not the user's: they are read and written in a folder of their own.
    const std::string bin = std::filesystem::temp_directory_path() / ("kt-assembly-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(bin);
    SetAppDirectory(bin);
    g_LangMain.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_en_main.ini");
    g_LangLab.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_en_lab.ini");
    g_LangMain.ReadFile();
    g_LangLab.ReadFile();
    SetAssemblyMessageSink(&g_sink);
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    reporter.SetOutputStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Print();
    SetAssemblyMessageSink(nullptr);
    std::filesystem::remove_all(bin);
    return 0;
}
