// LINK: nc
// The FANUC-M executor on any short program text: the whole run (loops, jumps, offsets, data
// setting, arcs, densification) under the switches and offsets the first byte picks.
#include "QuietMessageBoxSink.h"
#include "nc/FanucParserState.h"
#include "nc/LumoCFLBuffer_M.h"
#include "nc/LumoCLFCommand_M.h"
#include "state/OutputMessageList.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

FanucMEnvironment g_env;

void Fill(FanucMEnvironment& e) { e = g_env; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scope(&sink);
    static CLumoCLFCommand_M executor;
    // Endless loops run to their bounds; short texts keep each run quick.
    if (size < 1 || size > 500) return 0;
    const uint8_t options = data[0];
    g_env = FanucMEnvironment();
    g_env.pathQuality = options & 7;
    g_env.secondMagazine = (options >> 3) & 1;
    g_env.incrementInput = (options >> 4) & 1;
    g_env.radiusAsDiameter = (options >> 5) & 1;
    g_env.work.g54to57[1] = {10.5f, -20.0f, 3.0f};
    g_env.work.g58g59[0] = {-7.25, 1.0, 0.5};
    g_env.work.external = {1.0, 2.0, 3.0};
    for (int n = 1; n <= 400; n += 37) {
        g_env.tools.lengthGeometry[size_t(n)] = n * 0.5;
        g_env.tools.radiusGeometry[size_t(n)] = n * 0.01;
    }
    if (options & 0x40) g_env.findPocket = [](int tool) { return tool % 3 ? tool : 0; };
    SetFanucMEnvironmentHook(&Fill);
    g_FanucParserState.blockSkip = options >> 7;
    executor.m_ptStart = {0.0, 20.0, 0.0};

    g_LumoCFLBuffer_M.SetText(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    const int result = executor.Run();
    for (const CLumoCLFCommand_M::point& p : executor.m_aPoints)
        if (!std::isfinite(p.m_dX) || !std::isfinite(p.m_dY) || !std::isfinite(p.m_dZ)) std::abort();
    if (result && executor.m_nPointCount != int(executor.m_aPoints.size())) std::abort();
    if (!result && (!executor.m_aPoints.empty() || !executor.m_aBlocks.empty())) std::abort();
    g_OutputMessages.Clear();
    return 0;
}
