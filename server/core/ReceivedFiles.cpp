#include "server/core/ReceivedFiles.h"

#include "common/TransferNames.h"
#include "platform/Paths.h"
#include "server/core/ServerPaths.h"
#include "sharedlib/readers/EkcncPaper.h"

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int kNameTries = 50;

// Writes all bytes to a new file; no file is left when it existed already or a write failed.
enum class Created { Ok, Exists, Failed };
Created WriteNewFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno == EEXIST ? Created::Exists : Created::Failed;
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += size_t(n);
    }
    const bool ok = ::close(fd) == 0 && written == bytes.size();
    if (!ok) ::unlink(path.c_str());
    return ok ? Created::Ok : Created::Failed;
}

bool IsAnsweredPaper(std::string_view bytes) {
    if (bytes.empty()) return false;
    std::FILE* file = ::fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (!file) return false;
    lumo::CEkcncPaper header;
    const bool ok = header.ReadHeader(file) == 1;
    std::fclose(file);
    return ok;
}

}  // namespace

bool SaveReceivedWorkpiece(std::string_view bytes, std::string* savedPath) {
    const std::string folder = kt::JoinPath(GetExamFolder(), "Workpiece");
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        std::string stamp;
        MakeTimeStampName(stamp);
        const std::string path = kt::JoinPath(folder, stamp + ".wpi");
        // Two uploads in one millisecond must not share a file.
        const Created created = WriteNewFile(path, bytes);
        if (created == Created::Exists) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (created == Created::Ok && savedPath) *savedPath = path;
        return created == Created::Ok;
    }
    return false;
}

bool SaveReceivedAnswer(std::string_view bytes, std::string* savedPath, std::string stamp) {
    // An empty or damaged upload would only stand in the answer list as a paper of nobody.
    if (!IsAnsweredPaper(bytes)) return false;
    if (stamp.empty()) MakeTimeStampName(stamp);
    const std::string folder = kt::JoinPath(GetExamFolder(), "Answer");
    for (int taken = 0; taken < kNameTries; ++taken) {
        const std::string path =
            kt::JoinPath(folder, stamp + (taken ? "_" + std::to_string(taken) : std::string()) + ".ans");
        switch (WriteNewFile(path, bytes)) {
        case Created::Ok:
            if (savedPath) *savedPath = path;
            return true;
        case Created::Exists:
            continue;
        case Created::Failed:
            return false;
        }
    }
    return false;
}

bool MakeFaultFileFolder(std::string_view name) {
    if (!IsSafeName(name)) return false;
    std::error_code ec;
    std::filesystem::create_directories(kt::JoinPath(GetExamFolder(), "FaultFile", name), ec);
    return !ec;
}
