// LINK: nc
// The translator on any short program text: every stage of a run.
#include "QuietMessageBoxSink.h"
#include "nc/LumoCFLBuffer.h"
#include "nc/LumoCLFCommand.h"
#include "state/OutputMessageList.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scope(&sink);
    static CLumoCLFCommand translator;
    // Endless loops run to the jump limit; short texts keep each run quick.
    if (size > 400) return 0;
    g_ProgramBuffer.SetText(std::string(reinterpret_cast<const char*>(data), size));
    translator.Run();
    for (const ToolPathPoint& p : translator.m_aPoints)
        if (std::isnan(p.m_dX) || std::isnan(p.m_dY) || std::isnan(p.m_dZ)) std::abort();
    g_OutputMessages.Clear();
    return 0;
}
