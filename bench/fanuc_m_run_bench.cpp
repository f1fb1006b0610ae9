// The FANUC 0i-M program run as a student starts it: a generated program of 100,000 blocks (rows
// of G01 moves facing the blank) compiled through the machining document, then played at fast
// speed while the milling unit, shown on its position page, takes every point the run reports,
// over the GUI thread's event loop. Prints the compile time beside the SINUMERIK translator's
// (the document compiling the same path of 100,000 G1 blocks), their ratio fanuc_m / sinumerik,
// the compile time of a 20,000-block program of lines and half circles (about 15 points a block),
// and the longest GUI stall during the run: the lateness of a 1 ms tick on the GUI thread.
// Goal: no stall above 20 ms. Needs a display (the unit is a window).
#include "common/AppGlobals.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "machining/document/FanucMMachining.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "QtRunWindow.h"
#include "models3d/SelTool.h"
#include "nc/FanucMEnvironment.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/MessageBox.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/MachiningControllers.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <QApplication>
#include <QMetaObject>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int kBlocks = 100000;

// Block b of the facing path, incremental (so that 100,000 blocks fit the SINUMERIK program
// memory): rows of 99 moves of 1 mm along X, back and forth, 1 mm apart, 80 rows and back to the
// first, 0.5 mm into the top.
std::string Move(int b, const char* decimal) {
    const int row = b / 100, step = b % 100;
    if (step == 99) return (row % 80 == 79 ? "Y-79" : "Y1") + std::string(decimal) + "\n";
    return (row % 2 ? "X-1" : "X1") + std::string(decimal) + "\n";
}

std::string FanucProgram() {
    std::string text = "O0001\nG21 G17 G40 G80 G90 G94\nG54\nS3000 M03\nG00 X-450. Y-240. Z-200.\nG01 Z-235.5 F1000.\nG91\n";
    for (int b = 0; b < kBlocks; ++b) text += Move(b, ".");
    return text + "G90 G00 Z-200.\nM05\nM30\n%\n";
}

// 20,000 blocks of lines and half circles (incremental, back to their start): most points of the
// compile are the arcs' chords, many to a block.
std::string FanucArcProgram() {
    const char* const cycle[] = {"G00 Y1.\n", "G01 X10.\n", "G02 X10. I5.\n", "G03 X-20. I-10.\n",
                                 "G00 Y-1.\n", "G01 X-10.\n", "G03 X-10. I-5.\n", "G02 X20. I10.\n"};
    std::string text = "O0001\nG21 G17 G40 G80 G90 G94\nG54\nS3000 M03\nG00 X-450. Y-240. Z-200.\nG01 Z-235.5 F1000.\nG91\n";
    for (int b = 0; b < 20000; ++b) text += cycle[b % 8];
    return text + "G90 G00 Z-200.\nM05\nM30\n%\n";
}

std::string SinumerikProgram() {
    std::string text = "G17 G90 G94 F1000 S3000 M3\nG0 X-450 Y-240 Z-200\nG1 Z-235.5\nG91\n";
    for (int b = 0; b < kBlocks; ++b) text += Move(b, "");
    return text + "G90 G0 Z-200\nM5\nM2\n";
}

double CompileMs(CMachiningDocument& doc) {
    const auto start = std::chrono::steady_clock::now();
    if (!doc.CompileProgram()) {
        std::fprintf(stderr, "the program did not compile\n");
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_FanucMRunWithThePositionPage(benchmark::State& state) {
    char pattern[] = "/tmp/kt-fanuc-m-run-XXXXXX";
    if (!mkdtemp(pattern)) return state.SkipWithError("no temporary folder");
    const std::string root = pattern;
    fs::create_directories(fs::path(root) / "bin" / "nc");
    for (const char* folder : {"Res_0i", "lang", "fanuc0im"})
        fs::copy(fs::path(KT_DIST_DIR "/bin") / folder, fs::path(root) / "bin" / folder, fs::copy_options::recursive);
    fs::create_directories(fs::path(root) / "common");
    fs::copy(fs::path(KT_DIST_DIR "/common/alarmlist.ini"), fs::path(root) / "common" / "alarmlist.ini");
    SetAppDirectory(root + "/bin");
    SetDataDirectory(root + "/common");
    std::ofstream(root + "/bin/nc/O0001.cnc") << FanucProgram();
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink scopedBoxes(&boxes);

    auto params = std::make_unique<CStateParams>();
    params->m_emergencyStop = 0;
    params->m_programCount = 1;
    params->m_programNames[0] = "O0001";
    params->m_programPaths[0] = "nc/O0001.cnc";
    params->m_fanucSlotCount = 1;
    params->m_fanucProgramNumbers[0] = 1;
    params->m_selectedProgram = 0;
    params->m_currentTool = 1;
    g_WorkFilePath = root + "/bin/nc/O0001.cnc";
    ReplaceSelTool();
    auto doc = std::make_unique<QuietRunDocument>();
    // The whole top is faced: no clamps on it.
    doc->m_machine.m_worktable.m_fixture.layout = -1;
    auto cutter = std::make_unique<CMillingCutter>();
    cutter->m_toolNumber = 1;
    cutter->m_type = CMillingCutter::FLAT;
    cutter->m_diameter = 10, cutter->m_length = 75;
    doc->m_toolLibrary.Add(std::move(cutter));
    GetCurrentSelTool()->m_places[0].toolNumber = 1;
    GetCurrentSelTool()->m_places[0].tNumber = 1;
    RegisterFanucMMachining();
    auto unit = std::make_unique<CFanuc0iMCRT>();
    unit->show();
    unit->SetPower(1);
    QtRunWindow window;
    CProgramRun run(*doc, window);
    window.run = &run;
    SetProgramRun(&run);
    g_SpindleState = 1;
    g_PointsPerFrame = 10;
    g_RunSpeed = 1;

    double fanucMs = 0, sinumerikMs = 0, arcsMs = 0, worstMs = 0, points = 0, seconds = 0;
    for (auto _ : state) {
        // The program of arcs first, through the same document.
        SetCurrentMachineKind(MACHINE_FANUC_MC);
        std::ofstream(root + "/bin/nc/O0001.cnc") << FanucArcProgram();
        arcsMs += CompileMs(*doc);
        std::ofstream(root + "/bin/nc/O0001.cnc") << FanucProgram();

        // The SINUMERIK translator on the same path, through the same document.
        SetCurrentMachineKind(MACHINE_802S);
        if (!g_ProgramBuffer.SetText(SinumerikProgram())) return state.SkipWithError("the SINUMERIK program does not fit");
        sinumerikMs += CompileMs(*doc);
        const int sinumerikPoints = doc->m_translator.m_nPointCount;

        SetCurrentMachineKind(MACHINE_FANUC_MC);
        doc->m_workpiece.ResetSurface();
        doc->m_pCutter = doc->m_toolLibrary.Find(1);
        fanucMs += CompileMs(*doc);
        if (doc->m_translator.m_nPointCount < kBlocks || sinumerikPoints < kBlocks)
            return state.SkipWithError("a compile gave fewer points than blocks");

        doc->m_nCurPoint = 1;
        const auto start = std::chrono::steady_clock::now();
        if (!run.StartProgramRun()) return state.SkipWithError("the run did not start");
        // Each pass is one tick of a 1 ms timer on the GUI thread: what it takes beyond the
        // millisecond is late.
        auto tick = start;
        while (run.IsActive() || g_RunFlag.load()) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto now = std::chrono::steady_clock::now();
            worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(now - tick).count() - 1.0);
            tick = now;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
        if (doc->m_nCurPoint != 0) state.SkipWithError("the run stopped before the end");
        points += doc->m_translator.m_nPointCount;
    }
    const double n = double(state.iterations());
    state.counters["fanuc_m_compile_ms"] = fanucMs / n;
    state.counters["fanuc_m_20k_arcs_compile_ms"] = arcsMs / n;
    state.counters["sinumerik_compile_ms"] = sinumerikMs / n;
    state.counters["fanuc_m/sinumerik"] = fanucMs / sinumerikMs;
    state.counters["points_per_second"] = points / seconds;
    state.counters["longest_gui_stall_ms"] = worstMs;

    run.StopAndJoin();
    SetProgramRun(nullptr);
    unit.reset();
    doc.reset();
    DeleteSelTool();
    SetKindTranslator(MACHINE_FANUC_MC, nullptr);
    SetKindTranslator(MACHINE_FANUC_MD, nullptr);
    SetFanucMEnvironmentHook(nullptr);
    params.reset();
    g_RunSpeed = 0;
    g_WorkFilePath.clear();
    SetCurrentMachineKind(MACHINE_NONE);
    fs::remove_all(root);
}
BENCHMARK(BM_FanucMRunWithThePositionPage)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
