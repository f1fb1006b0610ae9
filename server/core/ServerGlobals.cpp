#include "server/core/ServerGlobals.h"

#include <mutex>

std::string g_szDataFolder;
int g_nLanguage = 1;
CIniFile g_LangIni;
CMainFrame* g_pMainFrame = nullptr;
CServerView* g_pServerView = nullptr;
CServerDoc* g_pServerDoc = nullptr;

std::string ServerText(const std::string& section, const std::string& key) {
    // A lookup that misses notes its error in the file object: one at a time, as the grading
    // runs look texts up on their worker.
    static std::mutex lookups;
    std::lock_guard lock(lookups);
    return g_LangIni.GetValueNoMark(section, key);
}
