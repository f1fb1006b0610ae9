// LINK: server_core
// The teacher's server reading its settings on arbitrary bytes, cut at "@@@\n" into the program
// folder's config.ini, the data folder's general.ini, the language list lang/LanTool.ini and a
// language file lang/srv.ini: the application object's values stay in their ranges whatever the
// files hold, and the language texts it loads serve as formats without harm.
#include "FuzzFile.h"
#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/TextFormat.h"
#include "server/core/ServerApp.h"
#include "server/core/ServerGlobals.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string& Root() {
    static const std::string root = [] {
        const std::string path = FuzzScratchFolder("settings");
        setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (path + "/data").c_str(), 1);
        SetAppDirectory(path + "/bin");
        return path;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& root = Root();
    std::error_code error;
    fs::remove_all(root, error);
    fs::create_directories(root + "/bin", error);
    fs::create_directories(root + "/common/lang", error);
    const std::vector<std::string> part = FuzzParts(data, size, 4);
    std::ofstream(root + "/bin/config.ini", std::ios::binary) << part[0];
    std::ofstream(root + "/common/general.ini", std::ios::binary) << part[1];
    std::ofstream(root + "/common/lang/LanTool.ini", std::ios::binary) << part[2];
    std::ofstream(root + "/common/lang/srv.ini", std::ios::binary) << part[3];
    // A missing LANG is taken from the locale, as on a teacher's machine.
    setenv("LANG", size % 2 ? "de_DE.UTF-8" : "zh_CN.GBK", 1);
    {
        CServerApp app;
        if (GetServerApp() != &app) std::abort();
        if (app.m_nBroadcastDelay < 0 || app.m_nBroadcastDelay > 10) std::abort();
        if (g_nLanguage < 0 || g_nLanguage > 9) std::abort();
        if (app.m_strLoginKey.size() < 2 || app.m_strLoginKey.size() > 127) std::abort();
        if (g_szDataFolder != root + "/common") std::abort();
        // general.ini that reads gives every product text, a default where it has none.
        CIniFile general(root + "/common/general.ini");
        if (general.ReadFile() &&
            (app.m_strTitle.empty() || app.m_strCompany.empty() || app.m_strWebAddress.empty() ||
             app.m_strSupportAddress.empty()))
            std::abort();
        (void)app.GetServerName();
        // Texts of the language file are formats of the server's messages.
        for (const char* key : {"MSG_LISTENFAIL", "MSG_DBFAIL", "MSG_IMPORTED"})
            (void)kt::FormatText(ServerText("CServerDoc", key), {8082, "address", 1.5});
    }
    if (GetServerApp() != nullptr) std::abort();
    return 0;
}
