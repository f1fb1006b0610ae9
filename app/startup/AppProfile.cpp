#include "app/startup/AppProfile.h"

#include "app/startup/AppFolders.h"
#include "common/IniFile.h"
#include "platform/Paths.h"

#include <filesystem>

std::string AppProfilePath() {
    std::string folder = GetUserConfigDirectory();
    return folder.empty() ? folder : kt::JoinPath(folder, "KTMAC.INI");
}

int GetProfileInt(const std::string& section, const std::string& key, int fallback) {
    std::string path = AppProfilePath();
    if (path.empty()) return fallback;
    CIniFile ini(path);
    if (!ini.ReadFile()) return fallback;
    int v = ini.GetValueI(section, key);
    return v == -999999 ? fallback : v;
}

bool WriteProfileInt(const std::string& section, const std::string& key, int value) {
    std::string path = AppProfilePath();
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(kt::ParentPath(path), ec);
    CIniFile ini(path);
    ini.ReadFile();
    ini.SetValueI(section, key, value, true);
    return ini.WriteFile();
}
