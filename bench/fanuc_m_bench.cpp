// Blocks per second of the FANUC-M executor on a program of mixed G00/G01/G02/G03 moves inside
// two nested macro loops (WHILE ... DO), at two lengths to show that time grows linearly: the
// execution alone (the blocks with their machine targets and arc centres: what rs274's canonical
// calls say) and the whole run (with the arcs cut into chords and the path densified, which
// rs274 does not do).
//
// When LinuxCNC's standalone rs274 interpreter is on the PATH, both read the same moves from a
// file of their own dialect (FANUC WHILE loops, rs274 o-word loops), each as a whole fresh process
// (start, read, interpret, exit), taking turns, best of five; printed with the ratio our time /
// rs274 time (at most 1: ours is as fast or faster). The memory of a block is the growth of the
// whole run's peak resident size from 10,000 to 100,000 moves, divided by the 90,000 moves.
//   fanuc_m [benchmark options]
//   fanuc_m --execute FILE | --run FILE [PEAK]  (one execution or one whole run of a program file;
//                                              its peak memory in KiB written to PEAK)
#include "nc/LumoCFLBuffer_M.h"
#include "nc/LumoCLFCommand_M.h"

#include "ChildProcess.h"
#include "FanucMMoves.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

CLumoCLFCommand_M& Executor() {
    static CLumoCLFCommand_M executor;
    return executor;
}

void Load(const std::string& program) {
    if (!g_LumoCFLBuffer_M.SetText(program)) {
        std::fprintf(stderr, "the program does not fit the program memory\n");
        std::exit(1);
    }
}

int ExecuteOnce(const std::string& program) {
    Load(program);
    Executor().ClearAll();
    if (!Executor().Execute()) {
        std::fprintf(stderr, "the program did not run\n");
        std::exit(1);
    }
    return int(Executor().m_aBlocks.size());
}

int RunOnce(const std::string& program) {
    Load(program);
    if (!Executor().Run()) {
        std::fprintf(stderr, "the program did not run\n");
        std::exit(1);
    }
    return Executor().m_nPointCount;
}

void BM_FanucMExecute(benchmark::State& state) {
    const int moves = int(state.range(0));
    std::string fanuc, ngc;
    MakePrograms(moves, fanuc, ngc);
    int blocks = 0;
    for (auto _ : state) blocks = ExecuteOnce(fanuc);
    state.counters["blocks/s"] = benchmark::Counter(double(moves), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["records"] = blocks;
    Executor().ClearAll();
}
BENCHMARK(BM_FanucMExecute)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FanucMRun(benchmark::State& state) {
    const int moves = int(state.range(0));
    std::string fanuc, ngc;
    MakePrograms(moves, fanuc, ngc);
    int points = 0;
    for (auto _ : state) points = RunOnce(fanuc);
    state.counters["blocks/s"] = benchmark::Counter(double(moves), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["points/s"] = benchmark::Counter(double(points), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["points"] = points;
    Executor().ClearAll();
}
BENCHMARK(BM_FanucMRun)->Arg(10000)->Arg(100000)->MinTime(3)->Unit(benchmark::kMillisecond);

void CompareWithRs274(const char* self) {
    const int moves = 100000, fewer = 10000;
    std::string fanuc, ngc, fanucFewer, ngcFewer;
    MakePrograms(moves, fanuc, ngc);
    MakePrograms(fewer, fanucFewer, ngcFewer);
    char dir[] = "/tmp/kt-fanuc-m-bench-XXXXXX";
    if (!mkdtemp(dir)) return;
    const std::string fanucPath = std::string(dir) + "/o1000.nc", ngcPath = std::string(dir) + "/motion.ngc",
                      toolPath = std::string(dir) + "/tool.tbl", fewerPath = std::string(dir) + "/o1001.nc";
    std::ofstream(fewerPath) << fanucFewer;
    std::ofstream(fanucPath) << fanuc;
    std::ofstream(ngcPath) << ngc;
    std::ofstream(toolPath) << "T1 P1 D0 Z0 ;\n";
    const bool haveRs274 = std::system("command -v rs274 >/dev/null 2>&1") == 0;
    const char* const executeArgs[] = {self, "--execute", fanucPath.c_str(), nullptr};
    const std::string peakPath = std::string(dir) + "/peak";
    const char* const runArgs[] = {self, "--run", fanucPath.c_str(), peakPath.c_str(), nullptr};
    const char* const fewerArgs[] = {self, "--run", fewerPath.c_str(), peakPath.c_str(), nullptr};
    const char* const theirArgs[] = {"rs274", "-t", toolPath.c_str(), "-n", "0", ngcPath.c_str(), "/dev/null", nullptr};
    // Turn about, so that a passing load on the shared machine meets all alike; the best of each.
    double executed = 1e30, run = 1e30, theirs = haveRs274 ? 1e30 : -1, peak = 1e30, peakFewer = 1e30;
    for (int i = 0; i < 5; ++i) {
        double bytes = 0, bytesFewer = 0;
        const double e = TimeProcess(self, executeArgs), r = TimeProcess(self, runArgs, &bytes, peakPath);
        if (e < 0 || r < 0 || TimeProcess(self, fewerArgs, &bytesFewer, peakPath) < 0 || bytes < 0 || bytesFewer < 0) {
            std::printf("fanuc_m: the timed process failed\n");
            return;
        }
        executed = std::min(executed, e);
        run = std::min(run, r);
        peak = std::min(peak, bytes);
        peakFewer = std::min(peakFewer, bytesFewer);
        if (theirs < 0) continue;
        const double t = TimeProcess("rs274", theirArgs);
        theirs = t < 0 ? -1 : std::min(theirs, t);
    }
    std::printf("\nWhole processes on the same %d moves (best of 5):\n", moves);
    std::printf("  fanuc_m --execute: %.3f s, %.0f blocks/s\n", executed, moves / executed);
    std::printf("  fanuc_m --run:     %.3f s, %.0f blocks/s (and the points of the path)\n", run, moves / run);
    const double perBlock = (peak - peakFewer) / double(moves - fewer);
    std::printf("  whole run's peak memory: %.1f MiB at %d moves, %.1f MiB at %d: %.0f bytes a block (goal: under 500)\n",
                peakFewer / 1048576.0, fewer, peak / 1048576.0, moves, perBlock);
    if (theirs < 0) {
        std::printf("  rs274: not installed or failed (Debian package linuxcnc-uspace); no ratio\n");
    } else {
        std::printf("  rs274:             %.3f s, %.0f blocks/s\n", theirs, moves / theirs);
        std::printf("  ratio our time / rs274 time: execution %.2f, whole run %.2f (goal: whole run at most 1)\n",
                    executed / theirs, run / theirs);
    }
    std::remove(fewerPath.c_str());
    std::remove(fanucPath.c_str());
    std::remove(ngcPath.c_str());
    std::remove(toolPath.c_str());
    std::remove(peakPath.c_str());
    rmdir(dir);
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && (std::strcmp(argv[1], "--run") == 0 || std::strcmp(argv[1], "--execute") == 0)) {
        std::ifstream in(argv[2], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (std::strcmp(argv[1], "--run") == 0) RunOnce(text.str());
        else ExecuteOnce(text.str());
        // The peak of this process's own memory (KiB), for the caller.
        if (argc == 4) WritePeakMemory(argv[3]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) > 0) CompareWithRs274(self);
    return 0;
}
