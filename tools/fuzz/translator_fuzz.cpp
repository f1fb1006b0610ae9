// LINK: nc
// The translator on any short program text: every stage of a run, with jumps and sub-program
// calls. The text is split at lines "%1", "%2", "%3" into the main program and the sub-programs
// L1 ... L3, which the controller state's program directory lists beside one whose file lies
// outside the program folder (OUT) and one without a file (GONE).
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scope(&sink);
    static CLumoCLFCommand translator;
    // Endless loops run to the jump limit; short texts keep each run quick.
    if (size > 400) return 0;
    State();
    const std::string main = SplitPrograms(std::string(reinterpret_cast<const char*>(data), size));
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
