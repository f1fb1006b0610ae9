#include "controllers/fanuc0im/program/MdiTranslation.h"

#include "machining/document/MachiningDocument.h"
#include "machining/run/MdiTravel.h"
#include "nc/LumoCFLBuffer_M.h"
#include "nc/LumoCLFCommand_M.h"

#include <algorithm>
#include <memory>

namespace fanuc0im {

int TranslateMdiProgram(const std::string& text, ToolPathPointStore& points) {
    points.clear();
    // Only the O number and the end mark: nothing to run.
    bool blocks = false;
    size_t start = 0;
    while (start <= text.size() && !blocks) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        size_t first = line.find_first_not_of(" \t");
        // A block inserted with the cursor on the number stands on the O line after it.
        if (first != std::string::npos && line[first] == 'O') {
            first = line.find_first_not_of("0123456789", first + 1);
            if (first != std::string::npos) first = line.find_first_not_of(" \t", first);
        }
        if (first != std::string::npos && line[first] != '%') blocks = true;
        start = end + 1;
    }
    if (!blocks) return 0;
    auto buffer = std::make_unique<CLumoCFLBuffer_M>();
    if (!buffer->SetText(text)) return 0;
    CLumoCLFCommand_M executor;
    executor.SetBuffer(buffer.get());
    // An MDI program goes on from where the machine stands, its absolute words in the work
    // coordinate system in force (G00 X-100. goes to work X-100).
    executor.RefreshEnvironment();
    executor.m_ptStart = executor.Environment().machinePosition;
    executor.m_bStartInWorkSystem = true;
    // A move beyond the travel is refused before its path is densified.
    executor.m_acceptPath = [](const CLumoCLFCommand_M::PointList& path) {
        CMachiningDocument* doc = CMachiningDocument::Current();
        return !doc || FanucMdiPathWithinTravel(*doc, path, true);
    };
    if (!executor.Run() || executor.m_aPoints.empty()) return 0;
    for (CLumoCLFCommand_M::point p : executor.m_aPoints) {
        // An ending block's line is marked -(line + 100); the run reports the line itself.
        if (p.m_nLine <= -CLumoCLFCommand_M::kEndMarkBase) p.m_nLine = -CLumoCLFCommand_M::kEndMarkBase - p.m_nLine;
        points.push_back(p);
    }
    return points.empty() ? 0 : 1;
}

}  // namespace fanuc0im
