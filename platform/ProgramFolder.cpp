/*
 * Gives the folder of the running executable, taken from /proc/self/exe, unless an override is
 * set; one mutex guards the override, and callers get copies.
 */
#include "platform/ProgramFolder.h"

#include <mutex>
#include <unistd.h>

namespace {
std::mutex g_dirMutex;
std::string g_appDirOverride;

std::string RunningProgramFolder() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return ".";
    // readlink writes no terminating zero, so the length must come from n.
    std::string path(buf, size_t(n));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

std::string GetAppDirectory() {
    std::lock_guard<std::mutex> lock(g_dirMutex);
    if (!g_appDirOverride.empty()) return g_appDirOverride;
    static const std::string running = RunningProgramFolder();
    return running;
}

void SetAppDirectory(std::string folder) {
    std::lock_guard<std::mutex> lock(g_dirMutex);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    g_appDirOverride = std::move(folder);
}
