#include "sharedlib/core/LumoSetup.h"

#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "sharedlib/dialogs/HelpViewer.h"

#include <QApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <strings.h>
#include <filesystem>
#include <unistd.h>

namespace lumo {
namespace {

struct ModuleState {
    std::string baseFolder;
    int languageIndex = 0;
    int unitSystem = 0;
    int latheMode = 0;
    int siemensMode = 0;
    CIniFile langTable;
    std::string appDataFolder;  // cached once found
    ShellOpener opener;
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

bool DefaultShellOpen(const std::string& path) {
    // The program's HTML help in its own window: a machine without a browser still shows it.
    const std::string ext = std::filesystem::path(path).extension().string();
    const bool html = strcasecmp(ext.c_str(), ".htm") == 0 || strcasecmp(ext.c_str(), ".html") == 0;
    if (html && qobject_cast<QApplication*>(QCoreApplication::instance()) && ShowHelpFile(path)) return true;
    return QProcess::startDetached(QStringLiteral("xdg-open"), QStringList{QString::fromLocal8Bit(path.c_str())});
}

// Copies a path into a caller's buffer of LUMO_MAX_PATH bytes; one that does not fit is refused.
bool CopyToBuffer(char* buffer, const std::string& text) {
    if (!buffer || text.size() >= size_t(LUMO_MAX_PATH)) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

bool MakeFolder(const std::string& path) {
    std::error_code ec;
    if (kt::IsDirectory(path)) return true;
    std::filesystem::create_directories(path, ec);
    return kt::IsDirectory(path);
}

// The language code of the index from the language list; false when the list cannot be read.
bool ReadLanguageList(CIniFile& list) {
    list.SetPath(DataPath("lang/LanTool.ini"));
    return list.ReadFile();
}

std::string LanguageKey(const char* prefix, int languageIndex) {
    return kt::FormatText("%s%d", {prefix, languageIndex + 1});
}

std::string UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return kt::JoinPath(home, ".local/share");
    return {};
}

// The folder below the user's data folder, or below the installation's when that fails; the base
// itself when the folder cannot be made.
std::string UserSubFolder(std::string_view name) {
    char appData[LUMO_MAX_PATH];
    std::string base = GetAppDataDirPath(appData) ? std::string(appData) : GetBaseFolder();
    std::string folder = kt::JoinPath(base, name);
    return MakeFolder(folder) ? folder : base;
}

std::string LogFilePath() {
    char appData[LUMO_MAX_PATH];
    std::string base = GetAppDataDirPath(appData) ? std::string(appData) : GetBaseFolder();
    return kt::JoinPath(base, "korvelsoftLog.txt");
}

std::string TextOr(const std::string& section, const std::string& key, const char* fallback) {
    std::string text = LangText(section, key);
    return text.empty() ? std::string(fallback) : text;
}

}  // namespace

const std::string& GetBaseFolder() { return State().baseFolder; }
std::string DataPath(std::string_view relative) { return kt::JoinPath(State().baseFolder, relative); }
int GetLanguageIndex() { return State().languageIndex; }
CIniFile& GetLangTable() { return State().langTable; }
std::string LangText(const std::string& section, const std::string& key) {
    return State().langTable.GetValueNoMark(section, key);
}
int GetUnitSystem() { return State().unitSystem; }
int GetLatheMode() { return State().latheMode; }
void SetLatheMode(int lathe) { State().latheMode = lathe; }
int GetSiemensMode() { return State().siemensMode; }
void SetSiemensMode(int siemens) { State().siemensMode = siemens; }

std::string GetLibProgramFolder() {
    char path[4096];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return {};
    return kt::ParentPath(std::string(path, size_t(n)));
}

std::string GetCommonFolder() {
    std::string parent = kt::ParentPath(GetLibProgramFolder());
    std::string common = kt::JoinPath(parent, "common");
    if (kt::IsDirectory(common)) return common;
    common = kt::JoinPath(kt::ParentPath(parent), "common");
    return kt::IsDirectory(common) ? common : std::string();
}

bool IsMetricUnit() { return State().unitSystem == 0; }
double GetUnitToMmFactor() { return IsMetricUnit() ? 1.0 : 25.400000025908; }
double GetMmToUnitFactor() { return IsMetricUnit() ? 1.0 : 0.0393700787; }

void RoundTo4Decimals(double& value) {
    double t = value * 10000.0;
    if (t > 0.0001) value = std::trunc(t + 0.5) / 10000.0;
    else if (t < -0.0001) value = std::trunc(t - 0.5) / 10000.0;
    else value = 0.0;
}

void ConvertMmToUnit(double& value) {
    value *= GetMmToUnitFactor();
    RoundTo4Decimals(value);
}

void FormatDisplayLength(double length, std::string& text) {
    text = IsMetricUnit() ? kt::FormatText("%.3lf", {length}) : kt::FormatText("%.4lf", {length * 0.0393700787});
}

ShellOpener SetShellOpener(ShellOpener opener) {
    ShellOpener previous = std::move(State().opener);
    State().opener = std::move(opener);
    return previous;
}

kt::MessageBoxSink* SetMessageBoxSink(kt::MessageBoxSink* sink) { return kt::SetMessageBoxSink(sink); }

bool ShellOpen(const std::string& path) {
    const ShellOpener& opener = State().opener;
    return opener ? opener(path) : DefaultShellOpen(path);
}

}  // namespace lumo

using lumo::State;

int SetLanIniPath(const char* folder) {
    State().baseFolder = std::string(folder ? folder : "") + "/";
    return int(State().baseFolder.size());
}

int SetLUMODllUnit(int unit) {
    State().unitSystem = unit;
    return unit;
}

void SetLUMODllLanguage(int languageIndex) {
    State().languageIndex = languageIndex;
    lumo::CIniFile list;
    std::string code;
    if (lumo::ReadLanguageList(list)) code = list.GetValue("LANNUMS", lumo::LanguageKey("ICON", languageIndex));
    lumo::CIniFile& table = State().langTable;
    table.Reset();
    table.SetPath(lumo::DataPath(kt::FormatText("lang/lang_%s_dll.ini", {code})));
    table.ReadFile();
}

int GetLangFileName(std::string format, std::string& out, int languageIndex) {
    lumo::CIniFile list;
    if (!lumo::ReadLanguageList(list)) return 0;
    std::string code = list.GetValue("LANNUMS", lumo::LanguageKey("ICON", languageIndex));
    out = kt::FormatText(format, {code});
    if (kt::PathExists(kt::ResolvePath(out))) return 1;
    out = kt::FormatText(format, {"en"});
    return kt::PathExists(kt::ResolvePath(out)) ? 1 : 0;
}

int GetCharsetName(std::string& out, int languageIndex) {
    lumo::CIniFile list;
    if (!lumo::ReadLanguageList(list)) return 0;
    out = list.GetValue("LANNUMS", lumo::LanguageKey("CHARSET", languageIndex));
    return 1;
}

bool GetAppDataDirPath(char* buffer) {
    std::string& cached = State().appDataFolder;
    if (cached.empty()) {
        std::string base = lumo::UserDataFolder();
        if (base.empty() || !lumo::MakeFolder(base)) return false;
        std::string folder = kt::JoinPath(base, "QELVO");
        if (!lumo::MakeFolder(folder)) return false;
        cached = folder;
    }
    return lumo::CopyToBuffer(buffer, cached);
}

void GetAnsweredPaperDirPath(char* buffer) {
    if (!lumo::CopyToBuffer(buffer, lumo::UserSubFolder("Answer")) && buffer) buffer[0] = '\0';
}

void GetUploadedWPDirPath(char* buffer) {
    if (!lumo::CopyToBuffer(buffer, lumo::UserSubFolder("UploadedWP")) && buffer) buffer[0] = '\0';
}

void WriteLogFile(const char* text) {
    std::FILE* file = std::fopen(lumo::LogFilePath().c_str(), "ab");
    if (!file) return;
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    std::string stamp = kt::FormatText("%04d-%02d-%02d %02d:%02d:%02d",
        {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec});
    std::string line = stamp + "->" + (text ? text : "") + "\n";
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

void OpenLogFile() { lumo::ShellOpen(lumo::LogFilePath()); }

void OnOpenChmHelp() {
    const char* name = lumo::GetLanguageIndex() != 0 ? "help/ktcncbuilder_en.chm" : "help/ktcncbuilder.chm";
    std::string help = kt::ResolvePath(kt::JoinPath(lumo::GetLibProgramFolder(), name));
    if (!kt::PathExists(help)) {
        std::string common = lumo::GetCommonFolder();
        std::string pattern = kt::JoinPath(common, "help/ktcnc_%s.chm");
        std::string found;
        // Without the compiled help of the other installations, the HTML help of this one.
        if (!common.empty() && !GetLangFileName(pattern, found, lumo::GetLanguageIndex()))
            GetLangFileName(kt::JoinPath(common, "help/ktcnc_%s.htm"), found, lumo::GetLanguageIndex());
        if (common.empty() || found.empty() || !kt::PathExists(kt::ResolvePath(found))) {
            kt::MessageBox(lumo::TextOr("GLOBALS", "NOHELPFILE", "The help file cannot be found."));
            return;
        }
        help = kt::ResolvePath(found);
    }
    if (!lumo::ShellOpen(help)) {
        std::string text = lumo::TextOr("GLOBALS", "NOHELPVIEWER", "No program can open the help file %s.");
        kt::MessageBox(kt::FormatText(text, {help}));
    }
}
