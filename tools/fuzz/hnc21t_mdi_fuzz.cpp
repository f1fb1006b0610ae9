// LINK: hnc21t_pages
// Typed lines on the HNC-21T MDI run page and its coordinate page: the input split at line breaks,
// each line taken into the run page's fields and the coordinate page (its page chosen by the
// line's first byte), then the composed block checked and translated from a fixed tool position
// and work zero. A translated block has points whose positions are numbers; a refused one none.
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/pages/HncCoordPage.h"
#include "controllers/hnc21t/pages/HncMdiRunPage.h"
#include "controllers/hnc21t/pages/tests/RecordingZeroPoints.h"
#include "QuietMessageBoxSink.h"
#include "state/OutputMessageList.h"
#include "state/OutputMessages.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink sink;
    static kt::ScopedMessageBoxSink scoped(&sink);
    static CStateParams_HNC21T* state = new CStateParams_HNC21T();
    state->SetCurrentTool(1);
    state->m_toolWord = 8;
    state->m_g28Point = {-1e100, -1e100, -1e100};
    state->m_config.toleranceStep = 1;
    state->m_workCoord = CLumoWorkCoord_HNC21T{};
    RecordingZeroPoints zero;
    hnc21t::CHNC21PageCoord coord(*state, zero);
    hnc21t::CHNC21PageMDIRun page(*state);

    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    while (at <= input.size()) {
        size_t end = input.find('\n', at);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(at, end - at);
        if (!line.empty()) coord.SetPage(static_cast<unsigned char>(line[0]) % 8);
        coord.OnEnter(line);
        page.OnEnter(line);
        at = end + 1;
    }
    hnc21t::CHNC21PageMDIRun::Start start;
    start.x = 310, start.z = 390;
    start.origin[0] = 300, start.origin[2] = 380;
    ToolPathPointStore points;
    if (page.RunBlock(start, points)) {
        for (const ToolPathPoint& p : points)
            if (std::isnan(p.m_dX) || std::isnan(p.m_dZ)) std::abort();
    } else if (points.size() != 0) {
        std::abort();
    }
    g_OutputMessages.Clear();
    return 0;
}
