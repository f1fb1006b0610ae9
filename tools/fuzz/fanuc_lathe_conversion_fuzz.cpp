// LINK: nc
// Any text through the FANUC lathe conversion (parse, points, densify), as an MDI program or a
// lathe program in AUTO: it converts or refuses, and a conversion never passes the path bound.
#include "nc/FanucLatheConversion.h"
#include "nc/LumoCLFCommand.h"
#include "QuietMessageBoxSink.h"
#include "state/OutputMessageList.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scoped(&sink);
    static CLumoCLFCommand translator;
    if (size > 4096) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    FanucLatheConversion conversion;
    FanucLatheStart start;
    start.tool = {25, 5};
    start.pathQuality = size % 7;
    const bool ok = conversion.Run(text, start, translator);
    if (!ok && !conversion.m_points.empty()) std::abort();
    if (conversion.m_points.size() > CLumoCLFCommand::kMaxPathPoints) std::abort();
    if (!conversion.m_blocks.empty()) std::abort();
    g_OutputMessages.Clear();
    return 0;
}
