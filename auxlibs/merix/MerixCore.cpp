/*
 * Keeps one atomic language flag for the process, which Builtin reads at each call, so a caption
 * fetched earlier keeps its language after a change; the picture path does not depend on the flag.
 */
#include "auxlibs/merix/MerixCore.h"

#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <atomic>

namespace merix {

namespace {
std::atomic<int> g_language{0};
}  // namespace

int Language() { return g_language.load(); }
void SetLanguage(int flag) { g_language.store(flag); }
QString Builtin(const char* chinese, const char* english) { return QString::fromUtf8(g_language.load() == 0 ? chinese : english); }

std::string EdgeFinderPicture(const std::string& commonFolder, int index) {
    const int number = index == 0 ? 1 : index == 1 ? 2 : 3;
    return kt::JoinPath(commonFolder, kt::FormatText("tools/mill/edge_finder/finder%d.gif", {number}));
}

}  // namespace merix
