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

namespace {
std::string ProgramFolderIn(const std::string& base) { return base.empty() ? base : kt::JoinPath(base, "KTMAC"); }
}  // namespace

std::string GetUserDataDirectory() { return ProgramFolderIn(GetXdgDataHome()); }
std::string GetUserConfigDirectory() { return ProgramFolderIn(GetXdgConfigHome()); }

std::string GetTmpDirectory() {
    std::string data = GetDataDirectory();
    if (!data.empty()) {
        std::string tmp = kt::ResolvePath(kt::JoinPath(data, "tmp"));
        if (IsWritableFolder(tmp)) return tmp;
        // A fresh installation has none yet: it is made where the data folder can hold it.
        std::error_code ec;
        if (!kt::PathExists(tmp) && IsWritableFolder(data) && std::filesystem::create_directory(tmp, ec)) return tmp;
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
