#include "server/core/ServerGlobals.h"

std::string g_szDataFolder;
int g_nLanguage = 1;
CIniFile g_LangIni;
CMainFrame* g_pMainFrame = nullptr;
CServerView* g_pServerView = nullptr;
CServerDoc* g_pServerDoc = nullptr;

std::string ServerText(const std::string& section, const std::string& key) {
    return g_LangIni.GetValueNoMark(section, key);
}
