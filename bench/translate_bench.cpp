// Blocks and points per second of the SINUMERIK translator on programs of mixed G0/G1/G2/G3 blocks
// (arcs densified), at two lengths to show that time grows linearly. When LinuxCNC's standalone
// rs274 interpreter is on the PATH, it reads the same motion in the same run and the ratio of the
// block rates is printed.
#include "nc/LumoCFLBuffer.h"
#include "nc/LumoCLFCommand.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The same motion in both dialects: the SINUMERIK text and the RS274/NGC text. Moves are
// incremental and short to write, so that 100,000 blocks fit the program memory; the path comes
// back to its start every eight blocks.
void MakePrograms(int blocks, std::string& siemens, std::string& ngc) {
    static const char* const kCycle[] = {"G0 Y1\n", "G1 X10\n", "G2 X10 I5\n", "G3 X-20 I-10\n",
                                         "G0 Y-1\n", "G1 X-10\n", "G3 X-10 I-5\n", "G2 X20 I10\n"};
    siemens = "G17 G91 F300\n";
    ngc = "G21 G17 G91 G94 F300\n";
    for (int i = 0; i < blocks; ++i) {
        siemens += kCycle[i % 8];
        ngc += kCycle[i % 8];
    }
    siemens += "M2\n";
    ngc += "M2\n";
}

double TranslateOnce(const std::string& program, int& points) {
    static CLumoCLFCommand translator;
    if (!g_ProgramBuffer.SetText(program)) {
        std::fprintf(stderr, "the program does not fit the program memory\n");
        std::exit(1);
    }
    auto start = std::chrono::steady_clock::now();
    translator.Run();
    auto stop = std::chrono::steady_clock::now();
    points = translator.m_nPointCount;
    return std::chrono::duration<double>(stop - start).count();
}

void BM_Translate(benchmark::State& state) {
    const int blocks = int(state.range(0));
    std::string siemens, ngc;
    MakePrograms(blocks, siemens, ngc);
    int points = 0;
    for (auto _ : state) TranslateOnce(siemens, points);
    state.counters["blocks/s"] = benchmark::Counter(double(blocks), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["points/s"] = benchmark::Counter(double(points), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["points"] = points;
}
BENCHMARK(BM_Translate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One move, then blocks without axis words: each point of theirs takes the tool of the last move,
// which must not cost a search back through the blocks.
void BM_TranslateWithoutMoves(benchmark::State& state) {
    const int blocks = int(state.range(0));
    std::string program = "G1 X1 F100\n";
    for (int i = 0; i < blocks; ++i) program += i % 2 ? "M9\n" : "M8\n";
    program += "M2\n";
    int points = 0;
    for (auto _ : state) TranslateOnce(program, points);
    state.counters["blocks/s"] = benchmark::Counter(double(blocks), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TranslateWithoutMoves)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// A label on every line: each new one is checked against those before it, which must not cost a
// search through all of them.
void BM_TranslateLabels(benchmark::State& state) {
    const int blocks = int(state.range(0));
    std::string program;
    for (int i = 0; i < blocks; ++i) program += "LB" + std::to_string(i) + ": G1 X" + std::to_string(i % 100) + " F100\n";
    program += "M2\n";
    int points = 0;
    for (auto _ : state) TranslateOnce(program, points);
    state.counters["blocks/s"] = benchmark::Counter(double(blocks), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TranslateLabels)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Seconds rs274 takes for the file, or a negative value when it cannot be run. Spawned, not
// forked: a fork would make every page of the translator's large arrays copy-on-write, and its
// next run would fault them in again.
double RunRs274(const std::string& ngcPath, const std::string& toolPath) {
    if (std::system("command -v rs274 >/dev/null 2>&1") != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const char* const args[] = {"rs274", "-t", toolPath.c_str(), "-n", "0", ngcPath.c_str(), "/dev/null", nullptr};
    std::fflush(stdout);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "rs274", &actions, nullptr, const_cast<char* const*>(args), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    auto stop = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return -1;
    return std::chrono::duration<double>(stop - start).count();
}

void CompareWithRs274() {
    const int blocks = 100000;
    std::string siemens, ngc;
    MakePrograms(blocks, siemens, ngc);
    char dir[] = "/tmp/kt-translate-bench-XXXXXX";
    const bool haveDir = mkdtemp(dir) != nullptr;
    const std::string ngcPath = std::string(dir) + "/motion.ngc", toolPath = std::string(dir) + "/tool.tbl";
    if (haveDir) {
        if (FILE* f = std::fopen(ngcPath.c_str(), "w")) {
            std::fwrite(ngc.data(), 1, ngc.size(), f);
            std::fclose(f);
        }
        if (FILE* f = std::fopen(toolPath.c_str(), "w")) {
            std::fputs("T1 P1 D0 Z0 ;\n", f);
            std::fclose(f);
        }
    }
    // The two take turns, so that a passing load on the shared machine meets both alike; the
    // best time of each counts.
    int points = 0;
    double ours = 1e30, theirs = haveDir ? 1e30 : -1;
    for (int i = 0; i < 5; ++i) {
        ours = std::min(ours, TranslateOnce(siemens, points));
        if (theirs < 0) continue;
        double t = RunRs274(ngcPath, toolPath);
        theirs = t < 0 ? -1 : std::min(theirs, t);
    }
    std::printf("translate: %d blocks in %.3f s: %.0f blocks/s, %.0f points/s (%d points)\n", blocks, ours,
                blocks / ours, points / ours, points);
    if (theirs < 0) std::printf("rs274: not installed (Debian package linuxcnc-uspace); no ratio\n");
    else
        std::printf("rs274: %d blocks in %.3f s: %.0f blocks/s; ratio ours/rs274 = %.2f\n", blocks, theirs,
                    blocks / theirs, theirs / ours);
    if (haveDir) {
        std::remove(ngcPath.c_str());
        std::remove(toolPath.c_str());
        rmdir(dir);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CompareWithRs274();
    return 0;
}
