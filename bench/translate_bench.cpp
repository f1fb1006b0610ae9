// The SINUMERIK translator on programs of mixed G0/G1/G2/G3 blocks (arcs densified) beside LinuxCNC's
// rs274 interpreter, when it is on the PATH (Debian package linuxcnc-uspace).
//
// Side by side, both read the same file in processes of their own, started cold, each run timed
// from the spawn to the exit, taking turns: the largest program of absolute CAM-style blocks that
// the program memory holds, and 100,000 short incremental blocks, where the translator's entry
// (Run, the first one of a fresh process, and again in one process as the machining document
// translates again) is timed as well. Ratios are our time divided by
// rs274's ("ours/rs274", below 1: ours is faster). Peak resident memory of both processes is
// printed per block. The in-process cases give warm block rates and the worst loops a program of
// the program memory's size can make.
#include "nc/LumoCFLBuffer.h"
#include "nc/LumoCLFCommand.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The same motion in a text both read: incremental and short, so that 100,000 blocks fit the
// program memory; the path comes back to its start every eight blocks.
std::string CompactProgram(int blocks) {
    static const char* const kCycle[] = {"G0 Y1\n", "G1 X10\n", "G2 X10 I5\n", "G3 X-20 I-10\n",
                                         "G0 Y-1\n", "G1 X-10\n", "G3 X-10 I-5\n", "G2 X20 I10\n"};
    std::string text = "G17 G91 G94 F300\n";
    for (int i = 0; i < blocks; ++i) text += kCycle[i % 8];
    return text + "M2\n";
}

// The same motion as a CAM system writes it: numbered absolute blocks with three decimals, as
// many as the program memory holds.
std::string CamProgram(int& blocks) {
    std::string text = "G17 G90 G94 F300\n";
    char line[96];
    double x = 0, y = 0;
    blocks = 0;
    for (int i = 0;; ++i) {
        int n = 0;
        switch (i % 8) {
        case 0: y += 1; n = std::snprintf(line, sizeof line, "N%d G0 X%.3f Y%.3f\n", i + 1, x, y); break;
        case 1: x += 10; n = std::snprintf(line, sizeof line, "N%d G1 X%.3f Y%.3f\n", i + 1, x, y); break;
        case 2: x += 10; n = std::snprintf(line, sizeof line, "N%d G2 X%.3f Y%.3f I5.000 J0.000\n", i + 1, x, y); break;
        case 3: x -= 20; n = std::snprintf(line, sizeof line, "N%d G3 X%.3f Y%.3f I-10.000 J0.000\n", i + 1, x, y); break;
        case 4: y -= 1; n = std::snprintf(line, sizeof line, "N%d G0 X%.3f Y%.3f\n", i + 1, x, y); break;
        case 5: x -= 10; n = std::snprintf(line, sizeof line, "N%d G1 X%.3f Y%.3f\n", i + 1, x, y); break;
        case 6: x -= 10; n = std::snprintf(line, sizeof line, "N%d G3 X%.3f Y%.3f I-5.000 J0.000\n", i + 1, x, y); break;
        default: x += 20; n = std::snprintf(line, sizeof line, "N%d G2 X%.3f Y%.3f I10.000 J0.000\n", i + 1, x, y); break;
        }
        if (text.size() + size_t(n) + 3 >= size_t(CLumoCFLBuffer::kCapacity)) break;
        text.append(line, size_t(n));
        ++blocks;
    }
    return text + "M2\n";
}

// Boxes are answered at once: the loops below end with a message.
kt::RecordingMessageBoxSink g_boxes;
kt::ScopedMessageBoxSink g_scopedBoxes(&g_boxes);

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
    const std::string program = CompactProgram(blocks);
    int points = 0;
    for (auto _ : state) TranslateOnce(program, points);
    state.counters["blocks/s"] = benchmark::Counter(double(blocks), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["points/s"] = benchmark::Counter(double(points), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["points"] = points;
}
BENCHMARK(BM_Translate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Endless loops of the program memory's size are stopped within their bounds: a body of comment
// lines, a counted loop that evaluates expressions, a long body of motion blocks.
void BM_TranslateEndlessLoop(benchmark::State& state) {
    std::string program = "R1=0\nLOOP1:\n";
    switch (state.range(0)) {
    case 0:
        for (int i = 0; i < 1000; ++i) program += ";just a comment\n";
        break;
    case 1: program += "R1=R1+1 R2=R1*2\nIF R1>=0 GOTOB LOOP1\n"; break;
    default:
        for (int i = 0; i < 10000; ++i) program += i % 2 ? "G1 X10 F100\n" : "G1 X0\n";
        break;
    }
    program += "GOTOB LOOP1\n";
    int points = 0;
    for (auto _ : state) TranslateOnce(program, points);
    state.SetLabel(state.range(0) == 0 ? "comment body" : state.range(0) == 1 ? "counted expressions" : "motion body");
}
BENCHMARK(BM_TranslateEndlessLoop)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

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

struct ProcessRun {
    double seconds = -1;  // fork to exit; negative when the program cannot be run
    long peakKiB = 0;
    std::string output;  // what the program printed
};

// One cold process, run by "translate_file --run", a small process of its own, which times it from
// the fork to the exit and reads its peak resident memory; ours and rs274 alike.
ProcessRun RunProcess(const std::string& runner, const std::vector<std::string>& argv) {
    ProcessRun run;
    char outPath[] = "/tmp/kt-translate-out-XXXXXX";
    const int out = mkstemp(outPath);
    if (out < 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all = {runner, "--run"};
    all.insert(all.end(), argv.begin(), argv.end());
    std::vector<char*> args;
    for (const std::string& a : all) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::fflush(stdout);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, runner.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (!failed) waitpid(pid, &status, 0);
    if (!failed && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        char buffer[512];
        const ssize_t n = pread(out, buffer, sizeof buffer - 1, 0);
        if (n > 0) {
            run.output.assign(buffer, size_t(n));
            // The runner's line is the last one.
            const size_t last = run.output.find_last_of('\n', run.output.size() - 2);
            const std::string tail = last == std::string::npos ? run.output : run.output.substr(last + 1);
            if (std::sscanf(tail.c_str(), "%lf %ld", &run.seconds, &run.peakKiB) != 2) run.seconds = -1;
        }
    }
    close(out);
    std::remove(outPath);
    return run;
}

bool HaveRs274() { return std::system("command -v rs274 >/dev/null 2>&1") == 0; }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

std::string LoadAverage() {
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) != 3) return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

void WriteText(const std::string& path, const std::string& text) {
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

// Ours and rs274 on one file, taking turns, seven runs each; medians count (best in brackets).
void CompareOnFile(const std::string& name, const std::string& program, int blocks, const std::string& dir,
                   const std::string& ours) {
    const std::string path = dir + "/" + name + ".ngc", tools = dir + "/tool.tbl", small = dir + "/small.ngc";
    WriteText(path, program);
    WriteText(tools, "T1 P1 D0 Z0 ;\n");
    WriteText(small, "G17 G90 G94 F300\nG1 X1\nM2\n");
    auto rs274 = [&tools](const std::string& file) {
        return std::vector<std::string>{"rs274", "-t", tools, "-n", "0", file, "/dev/null"};
    };
    const bool peerThere = HaveRs274();
    std::vector<double> wall, entry, peer;
    long oursKiB = 0, peerKiB = 0;
    int points = 0;
    for (int i = 0; i < 7; ++i) {
        const ProcessRun a = RunProcess(ours, {ours, path});
        double run = 0;
        long hwm = 0;
        if (a.seconds >= 0 && std::sscanf(a.output.c_str(), "%d %lf %ld", &points, &run, &hwm) == 3) {
            wall.push_back(a.seconds);
            entry.push_back(run);
            oursKiB = std::max(oursKiB, a.peakKiB);
        }
        if (!peerThere) continue;
        const ProcessRun b = RunProcess(ours, rs274(path));
        if (b.seconds >= 0) {
            peer.push_back(b.seconds);
            peerKiB = std::max(peerKiB, b.peakKiB);
        }
    }
    if (wall.empty()) {
        std::printf("%s: translate_file did not run\n", name.c_str());
        return;
    }
    const long oursBase = RunProcess(ours, {ours, small}).peakKiB;
    const double ourWall = Median(wall), ourEntry = Median(entry);
    std::printf("%s: %d blocks, %zu bytes, %d points\n", name.c_str(), blocks, program.size(), points);
    std::printf("  ours, whole process: %.3f s (best %.3f); translator entry Run: %.3f s (best %.3f)\n", ourWall,
                *std::min_element(wall.begin(), wall.end()), ourEntry, *std::min_element(entry.begin(), entry.end()));
    std::printf("  ours, peak memory: %ld KiB, %ld KiB over a three-block program: %.0f bytes a block\n", oursKiB,
                oursKiB - oursBase, double(oursKiB - oursBase) * 1024 / blocks);
    if (peer.empty()) {
        std::printf("  rs274: not installed (Debian package linuxcnc-uspace); no ratio\n");
        return;
    }
    // The translator's entry once more in this process, as the machining document translates again
    // (its points' memory kept from the run before): the median of five runs after one.
    std::vector<double> warm;
    int warmPoints = 0;
    TranslateOnce(program, warmPoints);
    for (int i = 0; i < 5; ++i) warm.push_back(TranslateOnce(program, warmPoints));
    std::printf("  ours, translator entry Run again in one process: %.3f s\n", Median(warm));
    const long peerBase = RunProcess(ours, rs274(small)).peakKiB;
    const double theirs = Median(peer);
    std::printf("  rs274, whole process: %.3f s (best %.3f); peak memory %ld KiB, %ld KiB over a three-block program: "
                "%.0f bytes a block\n",
                theirs, *std::min_element(peer.begin(), peer.end()), peerKiB, peerKiB - peerBase,
                double(peerKiB - peerBase) * 1024 / blocks);
    std::printf("  ratio ours/rs274 (our whole process / rs274's whole process): %.2f\n", ourWall / theirs);
    std::printf("  ratio ours/rs274 (our translator entry / rs274's whole process): %.2f\n", ourEntry / theirs);
    std::printf("  ratio ours/rs274 (our translator entry run again / rs274's whole process): %.2f\n",
                Median(warm) / theirs);
}

void CompareWithRs274(const char* self) {
    std::string ours = self;
    ours = ours.substr(0, ours.find_last_of('/') + 1) + "translate_file";
    char dir[] = "/tmp/kt-translate-bench-XXXXXX";
    if (!mkdtemp(dir)) return;
    std::printf("\nSide by side with rs274 (same file, cold processes; load average before: %s)\n", LoadAverage().c_str());
    int camBlocks = 0;
    const std::string cam = CamProgram(camBlocks);
    CompareOnFile("cam", cam, camBlocks, dir, ours);
    CompareOnFile("compact", CompactProgram(100000), 100000, dir, ours);
    std::printf("load average after: %s\n", LoadAverage().c_str());
    for (const char* name : {"/cam.ngc", "/compact.ngc", "/tool.tbl", "/small.ngc"}) std::remove((std::string(dir) + name).c_str());
    rmdir(dir);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CompareWithRs274(argv[0]);
    return 0;
}
