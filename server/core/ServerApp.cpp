/*
 * Builds the server's shared start-up state while its one object is constructed. The constructor
 * publishes the object and then reads the configuration: ReadConfigIni settles the ports, the
 * login key and the language index, the data folder is looked up, and general.ini and the language
 * texts are read from it. The language and the folder go to globals, the rest into members. The
 * single-instance lock stays apart: the constructor does not take it, so the start-up has to call
 * CreateMutex itself.
 */
#include "server/core/ServerApp.h"

#include "platform/Paths.h"
#include "server/core/ServerGlobals.h"
#include "server/core/ServerLanguage.h"
#include "server/core/ServerPaths.h"
#include "state/MakerDefaults.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace {

CServerApp* g_pTheApp = nullptr;

constexpr int kMaxBroadcastDelay = 10;
constexpr int kMaxLanguage = 10;
constexpr int kEnglish = 1;
const char* const kDefaultTitle = "KorvelSoft Simulation";

// An integer of a settings file; -1 when the entry is missing or empty.
int ReadInt(CIniFile& ini, const char* section, const char* key) {
    // The text is tested first to keep a written 0 apart from a missing entry: LANG=0 gives 0, no
    // LANG gives -1.
    if (ini.GetValue(section, key).empty()) return -1;
    return ini.GetValueI(section, key);
}

std::string ValueOr(CIniFile& ini, const char* key, const char* fallback) {
    std::string value = ini.GetValue("GENERAL", key);
    return value.empty() ? std::string(fallback) : value;
}

}  // namespace

CServerApp* GetServerApp() { return g_pTheApp; }

CServerApp::CServerApp() {
    g_pTheApp = this;
    ReadConfiguration();
}

CServerApp::~CServerApp() {
    if (g_pTheApp == this) g_pTheApp = nullptr;
}

void CServerApp::ReadConfiguration() {
    ReadConfigIni();
    // The folder must be known before the two reads below, and the language index from
    // ReadConfigIni before the texts are loaded.
    g_szDataFolder = FindServerDataFolder(GetServerProgramFolder());
    ReadGeneralIni(g_szDataFolder);
    LoadServerLanguageFile(g_szDataFolder, g_nLanguage, g_LangIni);
}

void CServerApp::ReadConfigIni() {
    m_nBroadcastDelay = 0;
    g_nLanguage = kEnglish;
    const std::string written = kt::JoinPath(GetServerWritableFolder(), "config.ini");
    const std::string installed = kt::JoinPath(GetServerProgramFolder(), "config.ini");
    m_ConfigIni.Reset();
    m_ConfigIni.SetPath(kt::PathExists(written) ? written : installed);
    if (!m_ConfigIni.ReadFile()) return;

    // A missing entry arrives as -1 and becomes 0; 25 becomes 10.
    m_nBroadcastDelay = std::clamp(ReadInt(m_ConfigIni, "GENERAL", "BROADCASTDELAY"), 0, kMaxBroadcastDelay);
    // Each port is judged alone: PORT=70000 leaves the classroom port as it was, while
    // FTPPORT=2121 beside it is taken.
    for (auto [key, port] : {std::pair{"PORT", &m_nClassroomPort}, {"FTPPORT", &m_nFtpPort}, {"HTTPPORT", &m_nHttpPort}})
        if (const int read = ReadInt(m_ConfigIni, "GENERAL", key); read > 0 && read <= 65535) *port = read;
    const std::string key = m_ConfigIni.GetValue("GENERAL", "LOGINKEY");
    // The cipher takes keys of 2 to 127 bytes.
    if (key.size() >= 2 && key.size() <= 127) m_strLoginKey = key;
    const int language = ReadInt(m_ConfigIni, "GENERAL", "LANG");
    // An index of 10 or more, say 12, falls back to English and is not written back. Only a
    // negative result, as from a missing LANG, goes on to the detection below.
    if (language >= 0) {
        g_nLanguage = language >= kMaxLanguage ? kEnglish : language;
        return;
    }
    g_nLanguage = GetServerLanguageIndex();
    m_ConfigIni.SetValueI("GENERAL", "LANG", g_nLanguage);
    // The detected language is kept where the server writes.
    m_ConfigIni.SetPath(written);
    m_ConfigIni.WriteFile();
}

void CServerApp::ReadGeneralIni(const std::string& dataFolder) {
    CIniFile ini(dataFolder.empty() ? std::string("general.ini") : kt::JoinPath(dataFolder, "general.ini"));
    if (!ini.ReadFile()) return;
    m_nOemFlag = ReadInt(ini, "GENERAL", "OEM");
    m_strTitle = ValueOr(ini, "TITLE", kDefaultTitle);
    m_strCompany = ValueOr(ini, "COMPANY", kt::kMakerCompany);
    m_strWebAddress = ValueOr(ini, "HTTP", kt::kMakerHttp);
    m_strSupportAddress = ValueOr(ini, "SUPPORT", kt::kMakerSupport);
}

std::string CServerApp::MutexPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return (folder + "/KorvelSoft CNC Monitor.lock").toStdString();
}

bool CServerApp::CreateMutex(const std::string& path) {
    m_hMutex = std::make_unique<QLockFile>(QString::fromStdString(path));
    // Zero turns off staleness by age, so a server that runs for days keeps its lock; QLockFile
    // can still take over one whose process has ended.
    m_hMutex->setStaleLockTime(0);
    return m_hMutex->tryLock(0);
}
