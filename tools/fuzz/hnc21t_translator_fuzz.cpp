// LINK: hnc21t_translator
// Any text as the HNC-21T run buffer's program through the whole translation: lines into blocks,
// the cycles into points, densifying. The state is made once, with one program file in its list
// for M98 P1001 (which calls the run buffer's own %2 again); each input starts from the same tool,
// origin and run step (an odd-length one from a run's own tool and work zero); tool 1 has a nose
// radius, so G41/G42 stretches are compensated. Seeds with the compound cycles and compensation:
// tools/fuzz/seeds/hnc21t_translator.
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "machining/document/MachiningDocument.h"
#include "QuietMessageBoxSink.h"
#include "tools/fuzz/FuzzFile.h"
#include "state/OutputMessageList.h"
#include "state/OutputMessages.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scoped(&sink);
    static CStateParams_HNC21T* state = new CStateParams_HNC21T();
    static CLumoCLFCommand_HNC21T* translator = new CLumoCLFCommand_HNC21T();
    static const bool listed = [] {
        static const char sub[] = "%1001\n#1=#1+1\nG01 U2 W-1 F100\nIF #1<3\nM98 P2\nENDIF\nM99\n";
        state->m_programCount = 1;
        state->m_programNames[0] = "O1001.cnc";
        state->m_programPaths[0] = FuzzWriteFile("O1001.cnc", reinterpret_cast<const uint8_t*>(sub), sizeof sub - 1);
        return true;
    }();
    (void)listed;
    state->SetCurrentTool(1);
    state->m_noseRadius[1] = 0.4;
    state->m_g92 = {0.0, 0.0, 0.0};
    state->m_g28Point = {-1e100, -1e100, -1e100};
    state->m_config.toleranceStep = 1;
    g_PointsPerFrame = 2;
    // Inputs of odd length start where a run of the screen does: at the tool, from its work zero.
    translator->m_start.reset();
    if (size % 2) translator->m_start = CLumoCLFCommand_HNC21T::RunStart{330.0, 450.0, 300.0, 380.0};

    g_HncRunBuffer.SetText(std::string(reinterpret_cast<const char*>(data), size));
    const std::string text = g_HncRunBuffer.Text();
    if (translator->Run()) {
        if (translator->m_nPointCount != int(translator->m_arPoints.size())) std::abort();
        for (const auto& p : translator->m_arPoints)
            if (!p) std::abort();
    } else if (g_HncRunBuffer.Text() != text) {
        // A refused program leaves the run buffer's text as it was.
        std::abort();
    }
    translator->Reset();
    g_OutputMessages.Clear();
    return 0;
}
