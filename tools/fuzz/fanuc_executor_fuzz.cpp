// LINK: nc
// The FANUC-M executor on any short program text: the whole run (loops, jumps, calls, offsets,
// data setting, transformations, drilling cycles, finishing passes, arcs, densification) under
// the switches and offsets the first two bytes pick. The text is split at lines "%1", "%2", "%3"
// into the main program and sub-programs 1 ... 3, which the program directory lists.
#include "tools/fuzz/FuzzFile.h"
#include "QuietMessageBoxSink.h"
#include "nc/FanucParserState.h"
#include "nc/LumoCFLBuffer_M.h"
#include "nc/LumoCLFCommand_M.h"
#include "state/FanucPanelSwitches.h"
#include "state/OutputMessageList.h"

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

FanucMEnvironment g_env;
std::string g_folder;
int g_programs = 0;  // sub-programs 1 ... g_programs exist

void Fill(FanucMEnvironment& e) { e = g_env; }

std::string ProgramFile(int number) { return g_folder + "/O" + std::to_string(number) + ".cnc"; }

// The main text; the sub-programs after it written to their files.
std::string SplitPrograms(const std::string& text) {
    if (g_folder.empty()) {
        char folder[] = "/tmp/kt-fanuc-fuzz-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        g_folder = folder;
        FuzzRemoveAtExit(g_folder);
    }
    g_programs = 0;
    size_t at = text.find("\n%1\n");
    const std::string main = text.substr(0, at);
    for (int n = 1; n <= 3 && at != std::string::npos; ++n) {
        const size_t start = at + 4;
        at = n < 3 ? text.find("\n%" + std::to_string(n + 1) + "\n", start) : std::string::npos;
        std::ofstream(ProgramFile(n), std::ios::binary | std::ios::trunc)
            << text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        g_programs = n;
    }
    return main;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scope(&sink);
    static CLumoCLFCommand_M executor;
    // Endless loops run to their bounds; short texts keep each run quick.
    if (size < 2 || size > 600) return 0;
    const uint8_t options = data[0], more = data[1];
    g_env = FanucMEnvironment();
    g_env.pathQuality = options & 7;
    g_env.secondMagazine = (options >> 3) & 1;
    g_env.incrementInput = (options >> 4) & 1;
    g_env.radiusAsDiameter = (options >> 5) & 1;
    g_env.stepRepeatCount = more & 7;
    g_env.work.g54to57[1] = {10.5f, -20.0f, 3.0f};
    g_env.work.g58g59[0] = {-7.25, 1.0, 0.5};
    g_env.work.external = {1.0, 2.0, 3.0};
    if (more & 8) g_env.machineZero = {-100.0, 50.0, 25.0};
    for (int n = 1; n <= 400; n += 37) {
        g_env.tools.lengthGeometry[size_t(n)] = n * 0.5;
        g_env.tools.radiusGeometry[size_t(n)] = n * 0.01 * ((more >> 4) + 1);
    }
    if (options & 0x40) g_env.findPocket = [](int tool) { return tool % 3 ? tool : 0; };
    g_env.findProgram = [](int number, int& index) {
        if (number < 1 || number > g_programs) return 0;
        index = number;
        return 1;
    };
    g_env.programPath = [](int index) { return ProgramFile(index); };
    SetFanucMEnvironmentHook(&Fill);
    g_FanucPanelSwitches.blockSkip = options >> 7;
    executor.m_ptStart = {0.0, 20.0, 0.0};

    const std::string main = SplitPrograms(std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    g_LumoCFLBuffer_M.SetText(main);
    const std::string before = g_LumoCFLBuffer_M.GetText();
    const int result = executor.Run();
    for (const CLumoCLFCommand_M::point& p : executor.m_aPoints)
        if (!std::isfinite(p.m_dX) || !std::isfinite(p.m_dY) || !std::isfinite(p.m_dZ)) std::abort();
    if (result && executor.m_nPointCount != int(executor.m_aPoints.size())) std::abort();
    if (!result && (!executor.m_aPoints.empty() || !executor.m_aBlocks.empty())) std::abort();
    // However the run went, the user's program is as it was.
    if (before != g_LumoCFLBuffer_M.GetText()) std::abort();
    g_OutputMessages.Clear();
    return 0;
}
