#include "server/core/ReceivedFiles.h"

#include "common/TransferNames.h"
#include "platform/Paths.h"
#include "server/core/ServerPaths.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int kNameTries = 50;
}

bool SaveReceivedWorkpiece(std::string_view bytes, std::string* savedPath) {
    const std::string folder = kt::JoinPath(GetExamFolder(), "Workpiece");
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        std::string stamp;
        MakeTimeStampName(stamp);
        const std::string path = kt::JoinPath(folder, stamp + ".wpi");
        // Two uploads in one millisecond must not share a file.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (fd < 0) return false;
        size_t written = 0;
        while (written < bytes.size()) {
            ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (n <= 0) break;
            written += size_t(n);
        }
        const bool ok = ::close(fd) == 0 && written == bytes.size();
        if (!ok) ::unlink(path.c_str());
        if (ok && savedPath) *savedPath = path;
        return ok;
    }
    return false;
}

bool MakeFaultFileFolder(std::string_view name) {
    if (!IsSafeName(name)) return false;
    std::error_code ec;
    std::filesystem::create_directories(kt::JoinPath(GetExamFolder(), "FaultFile", name), ec);
    return !ec;
}
