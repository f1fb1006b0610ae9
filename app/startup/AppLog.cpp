#include "app/startup/AppLog.h"

#include "app/frame/ShellServices.h"
#include "app/startup/AppFolders.h"
#include "app/startup/AppQueries.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "state/DataFolder.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <unistd.h>

namespace {

std::string NowText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return kt::FormatText("%02d:%02d:%02d", {local.tm_hour, local.tm_min, local.tm_sec});
}

std::string LogName() { return GetClientProductName() + ".log"; }

std::string OlderLogPath(const std::string& path) { return path + ".1"; }

// Rotation renames files: two writers at once must not both rotate.
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

bool WriteHeader(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::string header = "Korvelsoft Logfile\nCreated " + NowText() + "\n\n";
    std::fwrite(header.data(), 1, header.size(), f);
    std::fclose(f);
    return true;
}

}  // namespace

std::string AppLogPath() {
    std::string data = GetDataDirectory();
    if (!data.empty() && ::access(data.c_str(), W_OK | X_OK) == 0) return kt::JoinPath(data, LogName());
    std::string user = GetUserDataDirectory();
    std::error_code ec;
    if (!user.empty()) std::filesystem::create_directories(user, ec);
    return kt::JoinPath(user.empty() ? data : user, LogName());
}

void OpenAppLog() {
    std::lock_guard lock(LogMutex());
    const std::string path = AppLogPath();
    // The older half belongs to the run before.
    std::remove(OlderLogPath(path).c_str());
    WriteHeader(path);
}

void WriteLogLine(const std::string& text) {
    std::lock_guard lock(LogMutex());
    const std::string path = AppLogPath();
    FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return;
    const std::string record = "\n" + NowText() + ": " + text;
    // A peer that keeps causing lines must not fill the disk: a full log becomes the older one
    // beside it, so the newest lines stay, at most twice the bound in all.
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    if (size > 0 && std::size_t(size) + record.size() > kMaxAppLogBytes) {
        std::fclose(f);
        if (std::rename(path.c_str(), OlderLogPath(path).c_str()) != 0 || !WriteHeader(path)) return;
        f = std::fopen(path.c_str(), "ab");
        if (!f) return;
    }
    std::fwrite(record.data(), 1, record.size(), f);
    std::fclose(f);
}

std::string GetBuildTimeText() {
    std::string date = __DATE__;  // "Mmm dd yyyy", a day below 10 padded with a blank
    if (date.size() > 4 && date[4] == ' ') date[4] = '0';
    return date + " " + __TIME__;
}

std::string GetBuildTimeText(int language) {
    if (language != 0) return GetBuildTimeText();
    // The same moment as Chinese readers write it: "2016年02月25日 14:41:00".
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string text = GetBuildTimeText();
    int month = 0;
    for (int m = 0; m < 12; ++m)
        if (text.compare(0, 3, kMonths[m]) == 0) month = m + 1;
    const std::string utf8 = text.substr(7, 4) + "年" + (month < 10 ? "0" : "") + std::to_string(month) + "月" +
                             text.substr(4, 2) + "日 " + text.substr(12);
    return kt::Utf8ToCp936(utf8);
}

std::string BuildAboutBody(int runMode, const std::string& serverName) {
    std::string mode;
    if (runMode == 1) {
        mode = g_LangStart.GetValueNoMark("CCCSTARTDLG", "IDC_CNC_NETWORK") + "\n" +
               g_LangStart.GetValueNoMark("CCCSTARTDLG", "IDC_TXT_SERVER") + ":" + serverName;
    } else if (runMode == 2 || runMode == 3) {
        mode = g_LangStart.GetValueNoMark("CCCSTARTDLG", "IDC_CNC_PC");
    }
    return g_LangMain.GetValueNoMark("APPMSG", "VERSION") + ":" + GetFileVersionText() + ":" + mode + "\n" +
           g_LangMain.GetValueNoMark("APPMSG", "BUILDTIME") + ":" + GetBuildTimeText(g_LanguageIndex);
}

std::string BuildShortAboutBody() {
    return g_LangMain.GetValueNoMark("APPMSG", "VERSION") + ":" + GetFileVersionText() + "\n\n" +
           g_LangMain.GetValueNoMark("APPMSG", "BUILDTIME") + ":" + GetBuildTimeText(g_LanguageIndex);
}
