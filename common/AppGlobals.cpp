#include "common/AppGlobals.h"

#include <mutex>
#include <unistd.h>

int g_LanguageIndex = 0;
int g_ControlVariant = 0;
int g_PanelVariant = 0;
int g_nMagazineKind = 0;
int g_CrtKeyLayout = 0;
int g_TDGeneration = 0;
std::atomic<int> g_LabControllerKind{6};

namespace {
std::mutex g_dirMutex;
std::string g_appDirOverride;
std::atomic<int> g_machineKind{MACHINE_NONE};

std::string RunningProgramFolder() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return ".";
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

int GetCurrentMachineKind() { return g_machineKind.load(); }
void SetCurrentMachineKind(int kind) { g_machineKind.store(kind); }
