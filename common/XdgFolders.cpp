/*
 * Finds the user's data and configuration base folders: the XDG variable first, then the usual
 * folder below HOME, else an empty path.
 */
#include "common/XdgFolders.h"

#include "platform/Paths.h"

#include <cstdlib>

namespace {
std::string XdgBase(const char* variable, const char* belowHome) {
    const char* xdg = std::getenv(variable);
    // A relative value counts as unset.
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return kt::JoinPath(home, belowHome);
    return {};
}
}  // namespace

std::string GetXdgDataHome() { return XdgBase("XDG_DATA_HOME", ".local/share"); }
std::string GetXdgConfigHome() { return XdgBase("XDG_CONFIG_HOME", ".config"); }
