#pragma once
// The update manager's rules without its window: the argument, the folders, the update
// information file, the transfer figures, the running-program check and the installer's signature.
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace renovo {

// "<version>:<language>": after the first ":" 1 is English, any other number Chinese; without
// ":" English. ok is false without an argument (the program then ends at once).
struct Arguments {
    bool ok = false;
    std::string version;
    bool english = true;
};
Arguments ParseArguments(const char* argument);

// The installation's common folder: "common" beside the program folder's grandparent when that
// exists, else beside its parent, else empty.
std::string CommonFolder(const std::string& programFolder);

// The largest update information and installer kept.
constexpr int64_t kMaxUpdateInfoBytes = int64_t(4) << 20;
constexpr int64_t kMaxInstallerBytes = int64_t(1) << 30;
constexpr int64_t kMaxSignatureBytes = 4096;

// One row of the version list; texts UTF-8, ";" already turned into line breaks.
struct VersionRow {
    std::string version, size, description;
};

// An installer address shorter than nine characters counts as missing.
inline bool IsInstallerAddress(const std::string& url) { return url.size() >= 9; }

// What the update information file says against the current version. Texts are UTF-8; an empty
// text leaves its control as it was.
struct UpdateInfo {
    bool found = false;          // a newer version is listed; Download also needs an installer address
    std::string latest;          // the description box: "The latest version:" and its text
    std::string status;          // the status line
    std::string currentText;     // "Current version:" ...
    std::string updateText;      // "Update version:" ...
    std::string installerUrl;    // the last described step's when none qualified; empty when none had a description
    int closeOnInstall = 1;
    std::vector<VersionRow> rows;
};
// An unreadable file, one above kMaxUpdateInfoBytes or one without a latest version finds nothing
// and says the check failed.
UpdateInfo ReadUpdateInfo(const std::string& path, const std::string& currentVersion, bool english);

// The download figures: remaining time, bytes so far of the total in Bytes, KB or MB by the total,
// and the speed. Without a total (0): the bytes so far in their own unit, and no remaining time.
std::string FormatFigures(int64_t received, int64_t total, double seconds);

// The names of one user's running programs' executables under a /proc tree: the file the "exe"
// link names, else the first word of "cmdline". On a shared machine another user's programs are
// not this user's to close, so they are left out: the owner is the real user of "status", else
// the owner of the process's folder.
std::vector<std::string> RunningPrograms(const std::string& procRoot = "/proc", uid_t user = ::getuid());
// Whether one of names runs, compared without case and without ".exe".
bool AnyRunning(const std::vector<std::string>& running, const std::vector<std::string>& names);

// The installer's detached Ed25519 signature against the publisher's key (Base64).
enum class Signature { Valid, NoKey, NoSignature, Invalid };
Signature VerifyInstaller(const std::string& installerPath, const std::string& signaturePath,
                          const std::string& publicKeyBase64);

// The installer as it is run: copied into a new folder below base that only this user may enter
// (mode 0700), the copy itself 0700. What is verified and started is this copy, which nobody else
// can change between the check and the start (the downloaded file lies in the shared tmp folder).
// The copy's path; empty when it cannot be made (nothing is left then).
std::string PrivateInstallerCopy(const std::string& installer, const std::string& base);
// The folders of earlier private copies below base ("renovo-*"), with what they hold.
void RemovePrivateCopies(const std::string& base);

}  // namespace renovo
