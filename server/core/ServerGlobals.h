#pragma once
// What the whole server process shares: the data folder, the interface language and its texts,
// and the main window, log view and document once they exist.
#include "common/IniFile.h"

#include <string>

class CMainFrame;
class CServerView;
class CServerDoc;

// The shared data folder ("general.ini", "lang/", "bin/", "tmp/"); empty when none was found.
extern std::string g_szDataFolder;
// The interface language: 0 Chinese, 1 English, 2 German, 3 Korean, 4 Polish, 5 Portuguese,
// 6 Turkish, 7 Hungarian, 9 Spanish (8 only when config.ini names it).
extern int g_nLanguage;
// The server's language-text file; every text the server shows is looked up in it.
extern CIniFile g_LangIni;
extern CMainFrame* g_pMainFrame;
extern CServerView* g_pServerView;
extern CServerDoc* g_pServerDoc;

// A language text of the server (line-break marks turned into line breaks), CP936. Any thread,
// once the file is read.
std::string ServerText(const std::string& section, const std::string& key);
