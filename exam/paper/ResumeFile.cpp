#include "exam/paper/ResumeFile.h"

#include "exam/paper/PaperWriter.h"
#include "platform/Codepage.h"
#include "sharedlib/readers/RecordReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

constexpr int32_t kMaxStoredName = 255;
constexpr int32_t kTeacherMarksFlag = 1;

// Writes a file beside path and renames it over path once every write succeeded.
bool WriteReplacing(const std::string& path, const std::function<bool(std::FILE*)>& write) {
    const std::string beside = path + ".new";
    std::FILE* file = std::fopen(beside.c_str(), "wb");
    if (!file) return false;
    bool ok = write(file) && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    if (ok && std::rename(beside.c_str(), path.c_str()) == 0) return true;
    std::remove(beside.c_str());
    return false;
}

}  // namespace

std::string ResumeFilePath(const std::string& tmpFolder, const std::string& login) {
    if (login.empty()) return tmpFolder + "/" + kResumeFileName;
    static const char* const kHex = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : login) {
        hex += kHex[c >> 4];
        hex += kHex[c & 15];
    }
    return tmpFolder + "/ktcncPaper_" + hex + ".tmp";
}

void AdoptSharedResumeFile(const std::string& tmpFolder, const std::string& login) {
    const std::string shared = ResumeFilePath(tmpFolder), own = ResumeFilePath(tmpFolder, login);
    if (login.empty() || std::filesystem::exists(own)) return;
    CEkcncPaper paper;
    std::string writtenFor;
    if (ReadResumeAnswers(shared, paper, writtenFor) && kt::Cp936CompareNoCase(writtenFor, login) == 0)
        std::rename(shared.c_str(), own.c_str());
}

bool SaveResumeFile(const std::string& path, CEkcncPaper& paper, int remainingSeconds, const std::string& loginName) {
    return WriteReplacing(path, [&](std::FILE* file) {
        // A paper without reference answers keeps the letters it offers.
        if (!paper.Write(file, loginName, true) || !paper.WriteOrder(file) || !paper.WriteMarks(file)) return false;
        CPaperWriter out(file);
        out.Int(remainingSeconds);
        out.Int(paper.ExamSeconds());
        out.Text(loginName);
        // The teacher's texts come once, before the exam: after a restart they are nowhere else.
        out.Text(paper.m_notice);
        out.Text(paper.m_instructions);
        out.Int(paper.m_bTeacherMarks ? kTeacherMarksFlag : 0);
        const uint64_t end = uint64_t(paper.m_examEndMs);
        out.Int(int32_t(uint32_t(end)));
        out.Int(int32_t(uint32_t(end >> 32)));
        return out.Ok();
    });
}

namespace {

// What a whole resume file holds.
struct ResumeContents {
    CEkcncPaper paper;
    int32_t remaining = 0, examSeconds = 0;
    std::string storedName, notice, instructions;
    int32_t flags = 0;
    int64_t examEndMs = 0;
};

// False when the file is missing or not whole.
bool ReadResume(const std::string& path, ResumeContents& r) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    lumo::CRecordReader in(file);
    int32_t nameLength = 0;
    bool ok = r.paper.ReadResumeBody(in) && in.ReadInt(r.remaining) && in.ReadInt(r.examSeconds) &&
              in.ReadInt(nameLength);
    // A name longer than any login name is not read; it then matches no one who has a name.
    if (ok && nameLength >= 1 && nameLength <= kMaxStoredName) {
        r.storedName.resize(size_t(nameLength));
        ok = nameLength <= in.Remaining() && in.ReadBytes(r.storedName.data(), r.storedName.size());
    }
    // The notice texts follow the name; a file written before they were kept ends at the name.
    // After a name too long to read their place is unknown.
    const bool texts = ok && nameLength >= 0 && nameLength <= kMaxStoredName && in.Remaining() > 0;
    if (texts) ok = in.ReadText(r.notice) && in.ReadText(r.instructions);
    // Then how the paper is marked and the exam's end; older files end before them.
    if (texts && ok && in.Remaining() > 0) {
        int32_t low = 0, high = 0;
        ok = in.ReadInt(r.flags) && in.ReadInt(low) && in.ReadInt(high);
        r.examEndMs = int64_t(uint64_t(uint32_t(low)) | uint64_t(uint32_t(high)) << 32);
        r.paper.m_bTeacherMarks = (r.flags & kTeacherMarksFlag) != 0;
    }
    std::fclose(file);
    return ok;
}

}  // namespace

bool LoadResumeFile(const std::string& path, CEkcncPaper& paper, const std::string& loginName, int& remainingSeconds) {
    ResumeContents r;
    r.paper.m_userName = paper.m_userName;
    if (!ReadResume(path, r)) return false;
    // An edited file must not give more time than the exam has.
    if (r.remaining < 0 || r.remaining > r.examSeconds) return false;
    if (kt::Cp936CompareNoCase(loginName, r.storedName) != 0) return false;
    paper.TakeOver(r.paper);
    // A text the teacher never sent leaves the paper's own.
    if (!r.notice.empty()) paper.m_notice = std::move(r.notice);
    if (!r.instructions.empty()) paper.m_instructions = std::move(r.instructions);
    remainingSeconds = r.remaining;
    // An end the teacher's server told since the start of the program is the newer one.
    if (paper.m_examEndMs == 0) paper.m_examEndMs = r.examEndMs;
    return true;
}

bool ReadResumeAnswers(const std::string& path, CEkcncPaper& paper, std::string& loginName) {
    ResumeContents r;
    if (!ReadResume(path, r)) return false;
    paper.TakeOver(r.paper);
    loginName = std::move(r.storedName);
    return true;
}

bool RestoreResumedAnswers(const std::string& path, const std::string& loginName, CEkcncPaper& arrived) {
    ResumeContents r;
    if (!ReadResume(path, r) || kt::Cp936CompareNoCase(loginName, r.storedName) != 0) return false;
    return arrived.RestoreGivenAnswers(r.paper.GivenAnswers());
}

void DeleteResumeFile(const std::string& path) { std::remove(path.c_str()); }

bool WriteAnsweredPaperFile(const std::string& path, CEkcncPaper& paper, const std::string& loginName) {
    return WriteReplacing(path, [&](std::FILE* file) { return paper.Write(file, loginName); });
}
