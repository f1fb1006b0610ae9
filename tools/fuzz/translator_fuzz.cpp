// LINK: nc
// The translator on any short program text: every stage of a run, with jumps, sub-program calls
// and canned cycles. The text is split at lines "%1", "%2", "%3" into the main program and the
// sub-programs L1 ... L3, which the controller state's program directory lists beside one whose
// file lies outside the program folder (OUT) and one without a file (GONE).
//
// An input whose first byte has its top bit set calls a cycle with hostile parameters: the low
// bits of that byte pick the cycle, the next 28 bytes pick R101 .. R127 and the radius of tool 1
// from a table of edge values (the R parameters are the controller state's, as a damaged
// parameter file may leave them), and the rest is the program before the call.
//
// An input whose first byte is 1 to 3 is a contour under cutter-radius compensation: G40, G41 or
// G42 with edge D1 of tool 1, whose radius the second byte picks from the table, the rest the
// program (chamfers and roundings on its corners as it writes them).
#include "tools/fuzz/FuzzFile.h"
#include "QuietMessageBoxSink.h"
#include "common/AppGlobals.h"
#include "common/IniStore.h"
#include "nc/LumoCFLBuffer.h"
#include "nc/LumoCLFCommand.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string g_folder;

CStateParams& State() {
    static CStateParams* state = [] {
        char folder[] = "/tmp/kt-translator-fuzz-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        g_folder = folder;
        FuzzRemoveAtExit(g_folder);
        SetAppDirectory(g_folder + "/bin");
        std::filesystem::create_directories(g_folder + "/bin/NC");
        auto* s = new CStateParams;
        const char* const names[] = {"MAIN.MPF", "L1.SPF", "L2.SPF", "L3.SPF", "OUT.SPF", "GONE.SPF"};
        const char* const paths[] = {"NC/MAIN.MPF", "NC/L1.SPF", "NC/L2.SPF", "NC/L3.SPF", "../OUT.SPF", "NC/GONE.SPF"};
        for (int i = 0; i < 6; ++i) {
            s->m_programNames[size_t(i)] = names[i];
            s->m_programPaths[size_t(i)] = paths[i];
        }
        s->m_programCount = 6;
        s->m_mainProgram = 0;
        s->SetCurrentTool(1);
        std::string message;
        s->m_siemensOffsets.AddTool(1, 120, message);
        kt::WriteWholeFile(g_folder + "/OUT.SPF", "G1 X1\n");
        return s;
    }();
    return *state;
}

// The main text; the sub-programs after it written to their files.
std::string SplitPrograms(const std::string& text) {
    size_t at = text.find("\n%1\n");
    const std::string main = text.substr(0, at);
    for (int n = 1; n <= 3; ++n) {
        std::string body;
        if (at != std::string::npos) {
            const size_t start = at + 4;
            at = n < 3 ? text.find("\n%" + std::to_string(n + 1) + "\n", start) : std::string::npos;
            body = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        }
        kt::WriteWholeFile(g_folder + "/bin/NC/L" + std::to_string(n) + ".SPF", body);
    }
    return main;
}

// Values at the edges of the cycles' checks and of the doubles.
constexpr double kEdgeValues[] = {0, -0.0, 1e-7, -1e-7, 0.5, 1, -1, 2, 3, 5, 6, 10, -10, -30, 82, 84, 840, 85, 86,
                                  -180, 180, 181, 0.0005, 2000, 2000.5, -2001, 1e5, 100001, 250, 1e-300, 1e300,
                                  -1e300, 1.7e308, -1.7e308, std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
constexpr size_t kEdgeCount = sizeof(kEdgeValues) / sizeof(kEdgeValues[0]);
constexpr int kCycles[] = {60, 61, 75, 82, 83, 84, 85};
constexpr size_t kCycleBytes = 1 + 28;

// The program of a cycle input; the R parameters and the radius of tool 1 set from it. Other
// inputs clear them, so that every run starts from the same state.
std::string CycleInput(CStateParams& state, const uint8_t* data, size_t size) {
    std::fill(state.m_rParams.begin() + 101, state.m_rParams.begin() + 128, 0.0);
    state.m_siemensOffsets.m_dRadius[0][0][CSIMENS802SOffset::R_GEOMETRY] = 5;
    if (size >= 2 && data[0] >= 1 && data[0] <= 3) {
        state.m_siemensOffsets.m_dRadius[0][0][CSIMENS802SOffset::R_GEOMETRY] = kEdgeValues[data[1] % kEdgeCount];
        return "T1 D1 G4" + std::to_string(data[0] - 1) + "\n" + std::string(reinterpret_cast<const char*>(data) + 2, size - 2);
    }
    if (size < kCycleBytes || !(data[0] & 0x80)) return std::string(reinterpret_cast<const char*>(data), size);
    for (int r = 101; r <= 127; ++r) state.m_rParams[size_t(r)] = kEdgeValues[data[r - 100] % kEdgeCount];
    state.m_siemensOffsets.m_dRadius[0][0][CSIMENS802SOffset::R_GEOMETRY] = kEdgeValues[data[28] % kEdgeCount];
    const std::string program(reinterpret_cast<const char*>(data) + kCycleBytes, size - kCycleBytes);
    return "T1 D1\n" + program + "\nLCYC" + std::to_string(kCycles[(data[0] & 0x7f) % 7]) + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scope(&sink);
    static CLumoCLFCommand translator;
    // Endless loops run to the jump limit; short texts keep each run quick.
    if (size > 400) return 0;
    const std::string main = SplitPrograms(CycleInput(State(), data, size));
    g_ProgramBuffer.SetText(main);
    const std::string before = g_ProgramBuffer.GetText();
    const int result = translator.Run();
    for (const ToolPathPoint& p : translator.m_aPoints)
        if (!std::isfinite(p.m_dX) || !std::isfinite(p.m_dY) || !std::isfinite(p.m_dZ)) std::abort();
    if (result && translator.m_nPointCount != int(translator.m_aPoints.size())) std::abort();
    if (!result && !translator.m_aPoints.empty()) std::abort();
    if (!translator.m_aBlocks.empty()) std::abort();
    // However the run went, the user's program is as it was.
    if (before != g_ProgramBuffer.GetText()) std::abort();
    g_OutputMessages.Clear();
    return 0;
}
