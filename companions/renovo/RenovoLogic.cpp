/*
 * Turns the start argument, the installation's folders, the update information and the /proc tree
 * into plain values, and copies and checks the installer. The functions share no state; what one
 * finds out reaches the next through its return value. The version from ParseArguments goes into
 * ReadUpdateInfo, which walks upwards from it to the first version that has an address.
 * RunningPrograms gathers the executables that AnyRunning compares with the wanted names.
 * PrivateInstallerCopy has to come before VerifyInstaller, so that the file checked is the one
 * that is started.
 */
#include "companions/renovo/RenovoLogic.h"

#include "common/IniFile.h"
#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/TextFormat.h"

#include <sodium.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace renovo {

namespace {

// Reads the leading number and ignores what follows it. from_chars accepts no leading blanks,
// hence the skip, and takes a point as decimal sign in every locale. Text without a number leaves
// the value at 0, so any positive latest version then counts as newer.
double ParseNumber(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return 0;
    double value = 0;
    std::from_chars(text.data() + first, text.data() + text.size(), value);
    return value;
}

// Whether the text begins with a finite number, as the value of a key is read.
bool StartsWithNumber(const std::string& text) {
    double value = 0;
    return kt::ParseDoublePrefix(text, value) != 0 && std::isfinite(value);
}

// Replacing before converting works because the second byte of a CP936 character is 0x40 or above:
// a ";" byte (0x3B) is never half of a Chinese character.
std::string Lines(std::string text) {
    std::replace(text.begin(), text.end(), ';', '\n');
    return kt::Cp936ToUtf8(text);
}

std::string Lower(std::string text) {
    // The cast matters for bytes above 0x7F: passed as a negative char they would be undefined
    // input for tolower.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Reduces a path to the name that is compared. The order counts: "/usr/bin/KTCNC.EXE (deleted)"
// loses its folder, then the suffix, then its capitals, and only then does it end in ".exe",
// leaving "ktcnc".
std::string ProgramName(std::string name) {
    const size_t slash = name.find_last_of("/\\");  // a Windows path too (a program under Wine)
    if (slash != std::string::npos) name.erase(0, slash + 1);
    // Linux adds this to the target of an "exe" link when the file was removed or replaced while
    // the program runs.
    const std::string deleted = " (deleted)";
    if (name.size() > deleted.size() && name.compare(name.size() - deleted.size(), deleted.size(), deleted) == 0)
        name.resize(name.size() - deleted.size());
    name = Lower(name);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    return name;
}

// The real user a process runs as, from its "Uid:" line, else its folder's owner.
bool OwnedBy(const fs::path& process, uid_t user) {
    std::ifstream status(process / "status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, 4, "Uid:") == 0) {
            const char* begin = line.c_str() + 4;
            while (*begin == ' ' || *begin == '\t') ++begin;
            unsigned long long owner = 0;
            const auto [end, error] = std::from_chars(begin, line.c_str() + line.size(), owner);
            // The first "Uid:" line decides. Its first number is the real user; the effective and
            // saved ones after it are not read. A line without a number means not owned, with no
            // recourse to the folder.
            return error == std::errc() && end != begin && owner == user;
        }
    struct stat folder {};
    return ::stat(process.c_str(), &folder) == 0 && folder.st_uid == user;
}

}  // namespace

Arguments ParseArguments(const char* argument) {
    Arguments arguments;
    if (!argument) return arguments;
    arguments.ok = true;
    const std::string text = argument;
    const size_t colon = text.find(':');
    // Without a colon the count is npos, so the whole text is the version. "2.105:1:0" gives
    // "2.105", and atoi then reads 1 and stops at the second colon.
    arguments.version = text.substr(0, colon);
    if (colon != std::string::npos) arguments.english = std::atoi(text.c_str() + colon + 1) == 1;
    return arguments;
}

std::string CommonFolder(const std::string& programFolder) {
    fs::path folder = fs::path(programFolder);
    // "/opt/kt/bin/" has an empty file name; without this step its parent would be the program
    // folder itself.
    if (!folder.has_filename()) folder = folder.parent_path();  // a trailing "/"
    const fs::path parent = folder.parent_path();
    std::error_code error;
    std::string common;
    // At the root parent_path returns the same path, which the comparison with folder catches. The
    // grandparent is looked at afterwards and overwrites this result, which gives it precedence.
    if (!parent.empty() && parent != folder && fs::is_directory(parent / "common", error)) common = (parent / "common").string();
    const fs::path grandparent = parent.parent_path();
    if (!grandparent.empty() && grandparent != parent && fs::is_directory(grandparent / "common", error))
        common = (grandparent / "common").string();
    return common;
}

UpdateInfo ReadUpdateInfo(const std::string& path, const std::string& currentVersion, bool english) {
    UpdateInfo info;
    std::error_code error;
    const auto bytes = fs::file_size(path, error);
    // Information that cannot be read, or names no latest version (a server's error page), ends
    // the check as a failure the status line reports.
    info.status = english ? "unable to start the updates......" : "无法启动更新下载......";
    // On failure file_size returns the largest unsigned value, which turns into -1 here and would
    // pass the size limit, so the error has to be tested as well.
    if (error || int64_t(bytes) > kMaxUpdateInfoBytes) return info;
    CIniFile ini(path);
    if (!ini.ReadFile() || !StartsWithNumber(ini.GetValue("GENERAL", "VERSION"))) return info;
    info.status.clear();

    const char* descriptionKey = english ? "UPDATE1" : "UPDATE";
    const double current = ParseNumber(currentVersion);
    const double latest = ini.GetValueF("GENERAL", "VERSION");
    info.latest = std::string(english ? "The latest version:" : "最新版本:") +
                  Lines(ini.GetValue(kt::FormatText("%0.3lf", {latest}), descriptionKey));
    const std::string currentLine = (english ? "Current version:" : "当前版本:") + currentVersion;

    if (latest > current) {
        info.found = true;
        std::string offered;
        // Each step is computed from the current version, so rounding errors do not add up. From
        // 2.105 it looks for the sections "2.106", "2.107" and so on, at most 10000 steps, which
        // is 10.0 in version numbers.
        for (int i = 1; i <= 10000; ++i) {
            const double step = current + i * 0.001;
            // With a latest version of 2.107 the bound is about 2.108, so the section of 2.107 is
            // still reached when the sum comes out a hair too high.
            if (step > latest + 0.001 + 1e-9) break;
            const std::string section = kt::FormatText("%5.3lf", {step});
            if (ini.GetValue(section, descriptionKey).empty()) continue;
            // Stored before it is tested, so a short address stays in installerUrl when no later
            // step replaces it. A text there is therefore no proof of an offer; IsInstallerAddress
            // has to be asked.
            info.installerUrl = ini.GetValue(section, "URL");
            if (!IsInstallerAddress(info.installerUrl)) continue;
            offered = section;
            const int close = ini.GetValueI(section, "CLOSERENOVO");
            // A negative number leaves the preset 1 in place, 0 gives 0 and any positive number 1.
            if (close != -999999 && close >= 0) info.closeOnInstall = close != 0 ? 1 : 0;
            info.updateText = (english ? "Update version:" : "更新版本:") + section;
            break;
        }
        info.currentText = currentLine;
        // Without an installer to fetch the update cannot start: Download is not offered.
        if (offered.empty())
            info.status = english ? "unable to start the updates......" : "无法启动更新下载......";
        else
            info.status = english ? "To update to the next version " + offered + ",click Download button"
                                  : "点击下载后,软件将被升级到" + offered + "版,之后才能升级到下个版本";
        // Each row is one value of "GENERAL", so the list never holds more rows than that section.
        const int listed = std::min(ini.GetValueI("GENERAL", "UPDATENUM"), ini.GetNumValues("GENERAL"));
        for (int i = 1; i <= listed; ++i) {
            const std::string version = ini.GetValue("GENERAL", kt::FormatText("VERSION%d", {i}));
            // The version names its section in the file's own bytes; only the texts put into the
            // row are converted to UTF-8.
            info.rows.push_back({kt::Cp936ToUtf8(version), kt::Cp936ToUtf8(ini.GetValue(version, "SIZE")),
                                 Lines(ini.GetValue(version, descriptionKey))});
        }
    } else {
        // A server whose latest version lies below the installed one has nothing newer either.
        info.status = english ? "The Current version is the latest version" : "当前版本已经为最新版本";
        info.currentText = currentLine;
    }
    return info;
}

std::string FormatFigures(int64_t received, int64_t total, double seconds) {
    const double speed = seconds > 0 ? double(received) / 1024.0 / seconds : 0.0;
    int left = 0;
    // The remaining bytes divided by the speed so far: 2048 of 10240 bytes in 2 s leave 8192 at
    // 1024 per second, so 8 s. The cap is 99:59:59, which keeps the hours at two digits and the
    // value within an int.
    if (total > received && received > 0 && seconds > 0)
        left = int(std::min<double>(double(total - received) / (double(received) / seconds), 99 * 3600 + 3599));
    if (total <= 0) {
        // The server gave no length: the bytes so far, in the unit they have reached, and no time left to tell.
        const char* time = "--:--:--";
        if (received < 1024) return kt::FormatText("%s \n%d Bytes\n(%0.1f KB/s)", {time, int(received), speed});
        if (received < 1024 * 1024) return kt::FormatText("%s \n%.3lf KB\n(%0.1f KB/s)", {time, double(received) / 1024.0, speed});
        return kt::FormatText("%s \n%.3lf MB\n(%0.1f KB/s)", {time, double(received) / 1048576.0, speed});
    }
    const std::string time = kt::FormatText("%02d:%02d:%02d", {left / 3600, left / 60 % 60, left % 60});
    if (total < 1024)
        return kt::FormatText("%s \n%d Bytes of %s\n(%0.1f KB/s)",
                              {time, int(received), kt::FormatText("%d Bytes", {int(total)}), speed});
    if (total < 1024 * 1024)
        return kt::FormatText("%s \n%.3lf KB of %s\n(%0.1f KB/s)",
                              {time, double(received) / 1024.0, kt::FormatText("%.3lf KB", {double(total) / 1024.0}), speed});
    return kt::FormatText("%s \n%.3lf MB of %s\n(%0.1f KB/s)",
                          {time, double(received) / 1048576.0, kt::FormatText("%.3lf MB", {double(total) / 1048576.0}), speed});
}

std::vector<std::string> RunningPrograms(const std::string& procRoot, uid_t user) {
    std::vector<std::string> names;
    std::error_code error;
    // A tree that cannot be opened gives an empty list, and an error on the way ends the walk with
    // the names found so far.
    for (fs::directory_iterator it(procRoot, error), end; !error && it != end; it.increment(error)) {
        const std::string pid = it->path().filename().string();
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (!OwnedBy(it->path(), user)) continue;
        // A separate error code: a link that cannot be read must not end the loop, which tests the
        // outer one.
        std::error_code linkError;
        const fs::path exe = fs::read_symlink(it->path() / "exe", linkError);
        if (!linkError && !exe.empty()) {
            names.push_back(exe.string());
            continue;
        }
        // The words of "cmdline" end in zero bytes, so reading up to the first one gives the
        // program. Processes without a command line, such as kernel threads, add no name.
        std::ifstream in(it->path() / "cmdline", std::ios::binary);
        std::string first;
        std::getline(in, first, '\0');
        if (!first.empty()) names.push_back(first);
    }
    return names;
}

bool AnyRunning(const std::vector<std::string>& running, const std::vector<std::string>& names) {
    for (const std::string& program : running) {
        const std::string name = ProgramName(program);
        for (const std::string& wanted : names)
            if (name == ProgramName(wanted)) return true;
    }
    return false;
}

Signature VerifyInstaller(const std::string& installerPath, const std::string& signaturePath,
                          const std::string& publicKeyBase64) {
    // sodium_init returns 1 when the library is already initialised; only a negative result is a
    // failure.
    if (sodium_init() < 0) return Signature::Invalid;
    unsigned char key[crypto_sign_PUBLICKEYBYTES];
    size_t keyLength = 0;
    // Blanks and line ends inside the key are skipped, but it has to decode to exactly 32 bytes.
    // "AAAA" is valid Base64 and gives only three, so it counts as no key.
    if (publicKeyBase64.empty() ||
        sodium_base642bin(key, sizeof key, publicKeyBase64.data(), publicKeyBase64.size(), " \t\r\n", &keyLength, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        keyLength != sizeof key)
        return Signature::NoKey;

    std::ifstream in(signaturePath, std::ios::binary);
    const std::string signature((std::istreambuf_iterator<char>(in)), {});
    if (!in && !in.eof()) return Signature::NoSignature;
    // The signature file holds the 64 raw bytes, not Base64; any other length counts as no
    // signature.
    if (signature.size() != crypto_sign_BYTES) return Signature::NoSignature;

    // The installer is checked as one mapped block: it may be large, and it is only read.
    const int fd = ::open(installerPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Signature::Invalid;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kMaxInstallerBytes) {
        ::close(fd);
        return Signature::Invalid;
    }
    const size_t size = size_t(status.st_size);
    // mmap refuses a length of 0, so an empty installer is represented by this empty block and
    // goes through the same check.
    const unsigned char* data = reinterpret_cast<const unsigned char*>("");
    void* mapped = MAP_FAILED;
    if (size > 0) {
        mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped == MAP_FAILED) {
            ::close(fd);
            return Signature::Invalid;
        }
        data = static_cast<const unsigned char*>(mapped);
    }
    const bool valid = crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()), data, size, key) == 0;
    if (mapped != MAP_FAILED) ::munmap(mapped, size);
    ::close(fd);
    return valid ? Signature::Valid : Signature::Invalid;
}

namespace {

constexpr const char* kPrivatePrefix = "renovo-";

}  // namespace

std::string PrivateInstallerCopy(const std::string& installer, const std::string& base) {
    std::string folder = base + "/" + kPrivatePrefix + "XXXXXX";
    // mkdtemp creates the folder with mode 0700 and writes the chosen name over the X's, so folder
    // holds the real path from here on.
    if (base.empty() || !::mkdtemp(folder.data())) return {};
    const std::string copy = folder + "/update.run";
    bool ok = false;
    // O_NOFOLLOW makes the open fail when the installer's own name is a symbolic link.
    const int in = ::open(installer.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0700);
    struct stat status {};
    if (in >= 0 && out >= 0 && ::fstat(in, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size <= kMaxInstallerBytes) {
        ok = true;
        char buffer[1 << 16];
        int64_t total = 0;
        // The total is checked again while copying because the file can grow after fstat. A read
        // interrupted by a signal is repeated; a short write fails the copy.
        for (ssize_t n; ok && (n = ::read(in, buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            total += n;
            ok = n > 0 && total <= kMaxInstallerBytes && ::write(out, buffer, size_t(n)) == n;
        }
        // The mode given to open is reduced by the umask, so it is set once more here.
        ok = ok && ::fchmod(out, 0700) == 0 && ::fsync(out) == 0;
    }
    if (in >= 0) ::close(in);
    // A late write error can first show in close. The descriptor also has to be closed before the
    // start: Linux refuses to execute a file that is open for writing.
    if (out >= 0 && ::close(out) != 0) ok = false;
    if (ok) return copy;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return {};
}

void RemovePrivateCopies(const std::string& base) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
        const std::string name = entry.path().filename().string();
        // is_directory follows links, so a link named "renovo-..." that points to a folder needs
        // the second test to be left alone.
        if (name.rfind(kPrivatePrefix, 0) == 0 && entry.is_directory(error) && !entry.is_symlink(error))
            std::filesystem::remove_all(entry.path(), error);
    }
}

}  // namespace renovo
