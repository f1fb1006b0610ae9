#include "server/core/ReceivedFiles.h"

#include "common/TransferNames.h"
#include "platform/Paths.h"
#include "server/core/FileOwners.h"
#include "server/core/ServerPaths.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int kNameTries = 50;
constexpr int32_t kMaxHeaderText = 1 << 20;

bool ReadInt32(std::string_view& bytes, int32_t& value) {
    if (bytes.size() < 4) return false;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(bytes[size_t(i)])) << (8 * i);
    value = int32_t(v);
    bytes.remove_prefix(4);
    return true;
}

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

// "Exam/<folder>/<stamp><ext>"; a name taken already gets "_1", "_2" ... so two uploads of one
// millisecond are both kept.
bool SaveUnderFreeName(const char* folderName, std::string stamp, const char* extension, std::string_view bytes,
                       std::string* savedPath) {
    if (stamp.empty()) MakeTimeStampName(stamp);
    const std::string folder = kt::JoinPath(GetExamFolder(), folderName);
    for (int taken = 0; taken < kNameTries; ++taken) {
        const std::string path =
            kt::JoinPath(folder, stamp + (taken ? "_" + std::to_string(taken) : std::string()) + extension);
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

// A counted text: a count of 0 or less is an empty text without bytes.
bool ReadCountedText(std::string_view& bytes, std::string& text) {
    int32_t count = 0;
    if (!ReadInt32(bytes, count)) return false;
    text.clear();
    if (count <= 0) return true;
    if (count > kMaxHeaderText || size_t(count) > bytes.size()) return false;
    text.assign(bytes.substr(0, size_t(count)));
    bytes.remove_prefix(size_t(count));
    return true;
}

// A received text that goes into a name: no separator, drive colon or "..", as the student
// program's own check has it; the whole name is then checked on its own.
bool FitsInName(std::string_view text) {
    for (size_t at = 0; at < text.size(); at += Cp936CharLength(text, at)) {
        const char c = text[at];
        if (Cp936CharLength(text, at) == 1 && (c == '\\' || c == '/' || c == ':')) return false;
    }
    return text.find("..") == std::string_view::npos;
}

}  // namespace

bool SaveReceivedWorkpiece(std::string_view bytes, std::string* savedPath) {
    // An empty upload would stand in the workpiece library as a row of nobody's work.
    if (bytes.empty()) return false;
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

bool MakeFaultFileFolder(std::string_view text) {
    // KTMAC names the folder as its upload path starts: "Exam\FaultFile\<folder>", either separator.
    constexpr std::string_view kPrefix = "exam/faultfile/";
    if (text.size() <= kPrefix.size()) return false;
    for (size_t i = 0; i < kPrefix.size(); ++i) {
        const char c = text[i] == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(text[i])));
        if (c != kPrefix[i]) return false;
    }
    const std::string_view name = text.substr(kPrefix.size());
    if (!IsSafeName(name)) return false;
    std::error_code ec;
    std::filesystem::create_directories(kt::JoinPath(GetExamFolder(), "FaultFile", name), ec);
    return !ec;
}

bool ReadFaultFileHeader(std::string_view bytes, FaultFileHeader& header, bool withMarks) {
    FaultFileHeader read;
    for (std::string* text : {&read.templateText, &read.templateTitle, &read.name, &read.classNo, &read.number,
                              &read.gender, &read.unit})
        if (!ReadCountedText(bytes, *text)) return false;
    if (withMarks && (!ReadInt32(bytes, read.fullMark) || !ReadInt32(bytes, read.score))) return false;
    header = std::move(read);
    return true;
}

bool SaveReceivedTemplate(std::string_view bytes, std::string* savedPath, std::string stamp) {
    return SaveUnderFreeName("FaultTemp", std::move(stamp), ".ftlz", bytes, savedPath);
}

bool SaveReceivedFaultFile(std::string_view bytes, std::string* savedPath, const std::string& sender, bool* notYours) {
    if (notYours) *notYours = false;
    FaultFileHeader header;
    if (!ReadFaultFileHeader(bytes, header, false)) return false;
    for (const std::string* text : {&header.templateText, &header.templateTitle, &header.name, &header.number,
                                    &header.unit})
        if (!FitsInName(*text)) return false;
    // A folder without a title before its "[" is never listed, so its files would be lost to the teacher.
    const std::string folderName = header.templateTitle + "[" + header.templateText + "]";
    const std::string fileName = header.number + "[" + header.name + "][" + header.unit + "].fclz";
    if (header.templateTitle.empty() || !IsSafeName(folderName) || !IsSafeName(fileName)) return false;
    const std::string folder = kt::JoinPath(GetExamFolder(), "FaultFile", folderName);
    std::error_code ec;
    std::filesystem::create_directory(folder, ec);
    if (ec) return false;
    // Written beside and renamed: a file returned again replaces the earlier one only when whole,
    // and only the student's own: another login's file of these particulars stays.
    const std::string path = kt::JoinPath(folder, fileName);
    std::error_code exists;
    if (!sender.empty() && std::filesystem::exists(path, exists)) {
        const std::string owner = StoredBy(path);
        if (!owner.empty() && owner != sender) {
            if (notYours) *notYours = true;
            return false;
        }
    }
    const std::string beside = path + ".part";
    ::unlink(beside.c_str());
    if (WriteNewFile(beside, bytes) != Created::Ok) return false;
    if (std::rename(beside.c_str(), path.c_str()) != 0) {
        ::unlink(beside.c_str());
        return false;
    }
    if (!sender.empty()) AddOwner(ServerOwnerListPath(), path, sender);
    if (savedPath) *savedPath = path;
    return true;
}
