#include "state/DataFolder.h"

#include "platform/Paths.h"

#include <mutex>

namespace {
std::mutex g_mutex;
std::string g_dataFolder;

// The folder part of a path, ignoring a separator in the last place; empty when there is none.
std::string CutLastComponent(std::string path) {
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}
}  // namespace

std::string FindDataFolder(const std::string& programFolder) {
    std::string found;
    std::string folder = programFolder;
    // The parent first, then the grandparent, which wins when both hold one.
    for (int up = 0; up < 2; ++up) {
        folder = CutLastComponent(folder);
        if (folder.empty()) break;
        std::string candidate = kt::ResolvePath(kt::JoinPath(folder, "common"));
        if (kt::IsDirectory(candidate)) found = candidate;
    }
    return found;
}

std::string GetDataDirectory() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_dataFolder;
}

void SetDataDirectory(std::string folder) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_dataFolder = std::move(folder);
}
