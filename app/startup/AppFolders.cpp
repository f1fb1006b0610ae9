#include "app/startup/AppFolders.h"

#include "platform/Paths.h"
#include "state/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

bool IsWritableFolder(const std::string& folder) {
    return kt::IsDirectory(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string GetUserDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return kt::JoinPath(xdg, "KTMAC");
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return kt::JoinPath(home, ".local/share/KTMAC");
    return {};
}

std::string GetTmpDirectory() {
    std::string data = GetDataDirectory();
    if (!data.empty()) {
        std::string tmp = kt::ResolvePath(kt::JoinPath(data, "tmp"));
        if (IsWritableFolder(tmp)) return tmp;
        if (!kt::PathExists(tmp) && IsWritableFolder(data)) return tmp;
    }
    std::string user = GetUserDataDirectory();
    if (user.empty()) return kt::JoinPath(data, "tmp");
    std::string tmp = kt::JoinPath(user, "tmp");
    std::error_code ec;
    std::filesystem::create_directories(tmp, ec);
    return tmp;
}

std::string ProgramFolderOf(const std::string& programPath) {
    size_t cut = programPath.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : programPath.substr(0, cut);
}
