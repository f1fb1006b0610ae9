/*
 * Works out where the server reads and writes, and makes, lists and sets aside files there. The
 * files that change hang from GetServerWritableFolder, which is the program folder when that can
 * be written and otherwise a folder in the user's data home. That choice is not cached, so each
 * call tests the disk again and may create folders. The key is kept apart from them, in the config
 * folder.
 */
#include "server/core/ServerPaths.h"

#include "common/AppGlobals.h"
#include "common/IniStore.h"
#include "common/XdgFolders.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "server/core/ServerGlobals.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr const char* kServerFolderName = "KTCNCSrv";

bool IsWritableFolder(const std::string& folder) {
    return !folder.empty() && kt::IsDirectory(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

void MakeFolders(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
}

std::string DataPath(const std::string& relative) {
    return g_szDataFolder.empty() ? relative : kt::JoinPath(g_szDataFolder, relative);
}

}  // namespace

std::string GetServerProgramFolder() { return GetAppDirectory(); }

// For /opt/kt/server/bin the parent is /opt/kt/server and the grandparent /opt/kt. The result is
// the grandparent's common folder, else the parent's, else the parent itself when it holds lang,
// else empty.
std::string FindServerDataFolder(const std::string& programFolder) {
    std::string parent, grandparent;
    bool haveParent = false, haveGrandparent = false;
    // From the second-last character back to the second: a separator in the last place or at
    // the start cuts nothing.
    for (size_t i = programFolder.size() >= 2 ? programFolder.size() - 2 : 0; i >= 1; --i) {
        if (programFolder[i] != '/' && programFolder[i] != '\\') continue;
        if (!haveParent) {
            parent = programFolder.substr(0, i);
            haveParent = true;
        } else {
            grandparent = programFolder.substr(0, i);
            haveGrandparent = true;
            break;
        }
    }
    // Each test that succeeds overwrites the one before: the last success wins.
    std::string found;
    if (haveParent && kt::IsDirectory(kt::ResolvePath(kt::JoinPath(parent, "lang")))) found = parent;
    if (haveParent) {
        std::string common = kt::ResolvePath(kt::JoinPath(parent, "common"));
        if (kt::IsDirectory(common)) found = common;
    }
    if (haveGrandparent) {
        std::string common = kt::ResolvePath(kt::JoinPath(grandparent, "common"));
        if (kt::IsDirectory(common)) found = common;
    }
    return found;
}

std::string GetServerWritableFolder() {
    std::string program = GetServerProgramFolder();
    if (IsWritableFolder(program)) return program;
    std::string base = GetXdgDataHome();
    // With no data home the program folder is returned although it cannot be written, so callers
    // must expect a failed write.
    if (base.empty()) return program;
    std::string folder = kt::JoinPath(base, kServerFolderName);
    // Laid out as an installation is, so that the register can be saved.
    if (!kt::IsDirectory(kt::JoinPath(folder, "UserLogIn"))) MakeFolders(kt::JoinPath(folder, "UserLogIn"));
    return folder;
}

std::string GetServerConfigFolder() {
    std::string base = GetXdgConfigHome();
    return base.empty() ? base : kt::JoinPath(base, kServerFolderName);
}

std::string GetServerKeyPath() {
    std::string folder = GetServerConfigFolder();
    // An empty folder passes through, so an empty path means there is no place for the key.
    return folder.empty() ? folder : kt::JoinPath(folder, "secret.key");
}

std::string GetUserFilePath() { return kt::JoinPath(GetServerWritableFolder(), "UserLogIn", "user.dat"); }

std::string GetFileServerRoot() { return kt::JoinPath(GetServerWritableFolder(), "files"); }

std::string GetExamFolder() {
    std::string exam = kt::JoinPath(GetFileServerRoot(), "Exam");
    for (const char* sub : {"Answer", "HandIn", "Workpiece", "FaultTemp", "FaultFile", "Send"}) MakeFolders(kt::JoinPath(exam, sub));
    return exam;
}

void GetTestDataPath(std::string& path, const std::string& name, const std::string& extension) {
    // Two sets of test data: language 0 takes name.ext, every other language name_EN.ext.
    std::string file = g_nLanguage == 0 ? name + "." + extension : name + "_EN." + extension;
    path = kt::JoinPath(GetServerWritableFolder(), "test", file);
}

int MakeTimeStampName(std::string& name) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const int millis =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    // 14 digits without the year: 7 March, 09:05:02 and 45 ms gives 03070905020045. The
    // milliseconds stay below 1000, so their field begins with 0.
    std::snprintf(text, sizeof(text), "%02d%02d%02d%02d%02d%04d", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, millis);
    name = text;
    return 1;
}

std::FILE* CreateTempFile(std::string& path) {
    std::string folder = kt::ResolvePath(DataPath("tmp"));
    if (!IsWritableFolder(folder)) {
        // The shared tmp folder is made only when it is missing and the data folder can be
        // written; one that exists but is closed to writing sends the file to the server's own
        // folder.
        if (!kt::PathExists(folder) && IsWritableFolder(g_szDataFolder)) MakeFolders(folder);
        if (!IsWritableFolder(folder)) {
            folder = kt::JoinPath(GetServerWritableFolder(), "tmp");
            MakeFolders(folder);
        }
    }
    std::string stamp;
    MakeTimeStampName(stamp);
    path = kt::JoinPath(folder, stamp);
    // The caller owns the open file and must close it; nothing here deletes it. Null when it
    // cannot be opened.
    return std::fopen(path.c_str(), "wb+");
}

std::vector<std::string> ListFolder(const std::string& folder, const std::string& extension) {
    auto folded = [](std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return text;
    };
    // The extension comes without its dot and A to Z are folded, so "txt" matches "A.TXT".
    const std::string wanted = extension.empty() ? std::string() : "." + folded(extension);
    std::vector<std::string> names;
    std::error_code error;
    // A missing folder or a failure on the way ends the loop without an exception, and the names
    // found so far are returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored)) continue;
        const std::string name = it->path().filename().string();
        // A name that is nothing but the extension, such as ".txt", is left out.
        if (!wanted.empty() && (name.size() <= wanted.size() || folded(name.substr(name.size() - wanted.size())) != wanted))
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string KeepDamagedFile(const std::string& path, bool move) {
    namespace fs = std::filesystem;
    std::string bytes;
    kt::ReadWholeFile(path, bytes);
    // Tries .bad, .bad2 and so on to .bad100 and takes the first name that is free or already
    // holds the same bytes. With all taken by other contents the result is empty.
    for (int n = 1; n <= 100; ++n) {
        const std::string kept = path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        std::string earlier;
        // The same damaged file kept at an earlier start takes its own name again.
        if (fs::exists(kept) && !(kt::ReadWholeFile(kept, earlier) && earlier == bytes)) continue;
        std::error_code ec;
        if (move) {
            fs::rename(path, kept, ec);
        } else {
            fs::copy_file(path, kept, fs::copy_options::overwrite_existing, ec);
        }
        // A failed move or copy is not tried under the next number; the empty name tells the
        // caller that nothing was kept.
        return ec ? std::string() : kept;
    }
    return {};
}

std::string DamagedFileNotice(const DamagedFile& damaged, const char* key) {
    // With no kept copy the notice names the damaged file itself in the last place.
    return kt::FormatText(ServerText("CServerDoc", key),
                          {damaged.path, damaged.why, damaged.keptAs.empty() ? damaged.path : damaged.keptAs});
}
