// The FANUC 0i T lathe's AUTO run as a student plays it: the shipped O0001 repeated to 20,000
// blocks, compiled by the lathe conversion and played at normal speed, once with the lathe's
// CRT unit showing its POS page (the unit takes every position, line and page refresh the run
// sends, over the GUI thread's event loop) and once with no controller window at all. Prints the
// points per second of both, their ratio with_unit / without_unit (goal: at least 0.9) and the
// longest GUI stall of each: the lateness of a 1 ms tick on the GUI thread (goal: at most 20 ms).
// Then the peak memory a point of a whole lathe compile beside a FANUC-M milling run's, each in a
// process of its own (goal: under 100 bytes). Needs a display (the unit is a window).
#include "common/AppGlobals.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "machining/document/FanucLatheMachining.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/FanucLatheMdi.h"
#include "machining/run/ProgramRun.h"
#include "ChildProcess.h"
#include "FanucMMoves.h"
#include "QtRunWindow.h"
#include "models3d/SelTool.h"
#include "nc/FanucLatheConversion.h"
#include "nc/LumoCFLBuffer.h"
#include "nc/LumoCFLBuffer_M.h"
#include "nc/LumoCLFCommand_M.h"
#include "platform/MessageBox.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/LathePosition.h"
#include "state/MachiningControllers.h"
#include "state/StateParams.h"

#include <QApplication>
#include <QMetaObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kBlocks = 20000;
constexpr int kRounds = 3;
// KT_BENCH_BLOCKS shortens the program for a quick look.
int Blocks() {
    const char* env = std::getenv("KT_BENCH_BLOCKS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : kBlocks;
}

// O0001's blocks between its head line and M05 repeated until the program has `blocks` blocks.
std::string RepeatedProgram(const std::string& shipped, int blocks = Blocks()) {
    std::vector<std::string> lines;
    std::istringstream in(shipped);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    std::vector<std::string> body;
    for (size_t i = 1; i < lines.size() && lines[i].find("M05") == std::string::npos; ++i) body.push_back(lines[i]);
    std::string text = lines.empty() ? "O0001\n" : lines[0] + "\n";
    for (int b = 0; b + 3 < blocks && !body.empty(); ++b) text += body[size_t(b) % body.size()] + "\n";
    return text + "M05\nM30\n%\n";
}

std::string ShippedProgram() {
    std::ifstream in(KT_DIST_DIR "/bin/FANUC/O0001.cnc");
    std::stringstream shipped;
    shipped << in.rdbuf();
    return shipped.str();
}

struct Played {
    double pointsPerSecond = 0, worstStallMs = 0, compileMs = 0;
};

class LatheBench {
public:
    bool SetUp(std::string& error) {
        char pattern[] = "/tmp/kt-fanuc-lathe-run-XXXXXX";
        if (!mkdtemp(pattern)) return error = "no temporary folder", false;
        m_root = pattern;
        fs::create_directories(fs::path(m_root) / "bin");
        for (const char* folder : {"Res_0i", "lang"})
            fs::copy(fs::path(KT_DIST_DIR "/bin") / folder, fs::path(m_root) / "bin" / folder, fs::copy_options::recursive);
        fs::create_directories(fs::path(m_root) / "common");
        fs::copy(fs::path(KT_DIST_DIR "/common/alarmlist.ini"), fs::path(m_root) / "common" / "alarmlist.ini");
        SetAppDirectory(m_root + "/bin");
        SetDataDirectory(m_root + "/common");
        kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
        m_scopedBoxes = std::make_unique<kt::ScopedMessageBoxSink>(&m_boxes);

        const std::string shipped = ShippedProgram();
        if (shipped.empty()) return error = "no shipped O0001.cnc", false;
        if (g_ProgramBuffer.SetText(RepeatedProgram(shipped)) != 1) return error = "the program does not fit", false;

        m_params = std::make_unique<CStateParams>();
        m_params->m_emergencyStop = 0;
        m_params->m_selectedProgram = 0;
        SetCurrentMachineKind(MACHINE_FANUC_TC);
        RegisterFanucLatheMachining();
        RegisterFanucLatheRun();
        ReplaceSelTool();
        m_doc = std::make_unique<QuietRunDocument>();
        m_doc->SetUpHnc21tLathe();
        m_doc->SetRunHub(&m_idleHub);
        m_start = m_doc->m_translator.m_ptCurrent;
        m_run = std::make_unique<CProgramRun>(*m_doc, m_window);
        m_window.run = m_run.get();
        SetProgramRun(m_run.get());
        g_SpindleState = 1;
        g_PointsPerFrame = 10;
        g_RunSpeed = 0;
        return true;
    }

    ~LatheBench() {
        m_run.reset();
        SetProgramRun(nullptr);
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
        m_doc.reset();
        DeleteSelTool();
        SetKindTranslator(MACHINE_FANUC_TC, nullptr);
        SetPlayedPointHook(MACHINE_FANUC_TC, nullptr);
        SetPlayedPointHook(MACHINE_FANUC_TD, nullptr);
        m_params.reset();
        g_ProgramBuffer.SetText("");
        g_RunSpeed = 0;
        SetCurrentMachineKind(MACHINE_NONE);
        kt::ResourceRegistry::Instance().SetFolder("");
        if (!m_root.empty()) fs::remove_all(m_root);
    }

    // One whole run from the program's start; the unit, when asked for, shows POS throughout.
    bool Play(bool withUnit, Played& out, std::string& error) {
        std::unique_ptr<CFanuc0iCRT> unit;
        if (withUnit) {
            unit = std::make_unique<CFanuc0iCRT>();
            unit->CreateDlg();
            unit->LoadLanguageTexts();
            unit->SetCtrlParam(3);
            unit->ApplyLayout(0);
            unit->show();
            unit->SetPower(1);
            for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        }
        m_doc->m_translator.m_ptCurrent = m_start;
        m_doc->m_nCurPoint = 0;
        SetLathePosition({m_start, m_start});
        const auto compileStart = std::chrono::steady_clock::now();
        if (!m_run->StartProgramRun()) return error = "the run did not start", false;
        const auto start = std::chrono::steady_clock::now();
        out.compileMs = std::chrono::duration<double, std::milli>(start - compileStart).count();
        // Each pass is one tick of a 1 ms timer on the GUI thread: what it takes beyond the
        // millisecond is late.
        auto tick = start;
        out.worstStallMs = 0;
        while (m_run->IsActive() || g_RunFlag.load()) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto now = std::chrono::steady_clock::now();
            out.worstStallMs = std::max(out.worstStallMs, std::chrono::duration<double, std::milli>(now - tick).count() - 1.0);
            tick = now;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
        if (m_doc->m_nCurPoint != 0) return error = "the run stopped before the end", false;
        if (m_doc->m_translator.m_nPointCount < Blocks()) return error = "fewer points than blocks", false;
        out.pointsPerSecond = m_doc->m_translator.m_nPointCount / seconds;
        std::fprintf(stderr, "%s: compile %.0f ms, %d points in %.1f s, longest stall %.1f ms\n",
                     withUnit ? "with the unit" : "no window", out.compileMs, m_doc->m_translator.m_nPointCount, seconds,
                     out.worstStallMs);
        return true;
    }

private:
    std::string m_root;
    kt::RecordingMessageBoxSink m_boxes;
    std::unique_ptr<kt::ScopedMessageBoxSink> m_scopedBoxes;
    std::unique_ptr<CStateParams> m_params;
    std::unique_ptr<QuietRunDocument> m_doc;
    CIdleRunHub m_idleHub;
    QtRunWindow m_window;
    std::unique_ptr<CProgramRun> m_run;
    CMachiningDocument::Vec3 m_start{};
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Both sides in turn, kRounds times each, so that load on the machine falls on both alike.
void BM_FanucLatheRunWithTheUnitBesideNone(benchmark::State& state) {
    LatheBench bench;
    std::string error;
    if (!bench.SetUp(error)) return state.SkipWithError(error.c_str());
    std::vector<double> with, without, compile;
    double stallWith = 0, stallWithout = 0;
    for (auto _ : state) {
        for (int r = 0; r < kRounds; ++r) {
            Played a, b;
            if (!bench.Play(false, a, error) || !bench.Play(true, b, error)) return state.SkipWithError(error.c_str());
            without.push_back(a.pointsPerSecond);
            with.push_back(b.pointsPerSecond);
            compile.push_back(b.compileMs);
            stallWithout = std::max(stallWithout, a.worstStallMs);
            stallWith = std::max(stallWith, b.worstStallMs);
        }
    }
    state.counters["points_per_s_with_unit"] = Median(with);
    state.counters["points_per_s_without"] = Median(without);
    state.counters["with_unit/without"] = Median(with) / Median(without);
    state.counters["longest_gui_stall_ms_with_unit"] = stallWith;
    state.counters["longest_gui_stall_ms_without"] = stallWithout;
    state.counters["compile_ms"] = Median(compile);
}
BENCHMARK(BM_FanucLatheRunWithTheUnitBesideNone)->Unit(benchmark::kSecond)->Iterations(1);

// One compile in this process, as the AUTO start makes it: the lathe's O0001 repeated to `count`
// blocks into the document's point store, or the FANUC-M run of `count` moves (lines, rapids and
// half circles) into its own. The number of points goes to pointsPath.
int CompileInThisProcess(bool lathe, int count, const char* pointsPath) {
    size_t points = 0;
    if (lathe) {
        CStateParams params;
        SetCurrentMachineKind(MACHINE_FANUC_TC);
        QuietRunDocument doc;
        doc.SetUpHnc21tLathe();
        if (!CompileFanucLatheText(doc, RepeatedProgram(ShippedProgram(), count))) return 1;
        points = doc.m_translator.m_aPoints.size();
    } else {
        std::string fanuc, ngc;
        MakePrograms(count, fanuc, ngc);
        static CLumoCLFCommand_M executor;
        if (!g_LumoCFLBuffer_M.SetText(fanuc) || !executor.Run()) return 1;
        points = size_t(executor.m_nPointCount);
    }
    std::ofstream(pointsPath) << points << "\n";
    return 0;
}

// The bytes a point of each whole compile: the growth of its process's peak memory from the
// shorter program to the longer, over the points it adds; best of three, both in turn.
void PrintBytesAPoint(const char* self) {
    char dir[] = "/tmp/kt-fanuc-lathe-bytes-XXXXXX";
    if (!mkdtemp(dir)) return;
    const std::string peak = std::string(dir) + "/peak", count = std::string(dir) + "/points";
    struct Side {
        const char* flag;
        int fewer, more;
        double peakFewer = 1e30, peakMore = 1e30, points = 0, pointsFewer = 0;
    } sides[] = {{"--lathe-compile", 2000, kBlocks}, {"--mill-run", 10000, 100000}};
    auto points = [&] {
        std::ifstream in(count);
        double n = -1;
        in >> n;
        return n;
    };
    for (int round = 0; round < 3; ++round)
        for (Side& side : sides)
            for (const bool more : {false, true}) {
                const std::string n = std::to_string(more ? side.more : side.fewer);
                const char* const args[] = {self, side.flag, n.c_str(), peak.c_str(), count.c_str(), nullptr};
                double bytes = -1;
                if (TimeProcess(self, args, &bytes, peak) < 0 || bytes < 0) {
                    std::printf("fanuc_lathe_run: the compile process %s %s failed\n", side.flag, n.c_str());
                    return;
                }
                (more ? side.peakMore : side.peakFewer) = std::min(more ? side.peakMore : side.peakFewer, bytes);
                (more ? side.points : side.pointsFewer) = points();
            }
    const auto perPoint = [](const Side& s) { return (s.peakMore - s.peakFewer) / (s.points - s.pointsFewer); };
    std::printf("\nPeak memory a point of a whole compile (growth from the shorter program to the longer):\n");
    std::printf("  FANUC lathe, O0001 to %d blocks:  %.0f points, %.0f bytes a point (goal: under 100)\n",
                sides[0].more, sides[0].points, perPoint(sides[0]));
    std::printf("  FANUC-M milling run, %d moves: %.0f points, %.0f bytes a point\n", sides[1].more, sides[1].points,
                perPoint(sides[1]));
    std::printf("  ratio lathe / milling: %.2f\n", perPoint(sides[0]) / perPoint(sides[1]));
    std::remove(peak.c_str());
    std::remove(count.c_str());
    rmdir(dir);
}

}  // namespace

int main(int argc, char** argv) {
    // fanuc_lathe_run_bench --lathe-compile BLOCKS PEAK POINTS | --mill-run MOVES PEAK POINTS
    if (argc == 5 && (std::strcmp(argv[1], "--lathe-compile") == 0 || std::strcmp(argv[1], "--mill-run") == 0)) {
        const int result = CompileInThisProcess(argv[1][2] == 'l', std::atoi(argv[2]), argv[4]);
        WritePeakMemory(argv[3]);
        return result;
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) > 0) PrintBytesAPoint(self);
    return 0;
}
