/*
 * Reads, writes and publishes files of exam questions. WriteQuestionFile and WriteStudentCopy each
 * hand a body to WriteFileBeside, which replaces the target only once the new contents are
 * complete. PublishForDownload and PublishStudentPaper each hand Publish a callback that makes the
 * file in a fresh folder, while Publish itself sweeps out old entries and builds the path to send.
 * Failures come back as false, and telling the user or the log is left to the caller.
 */
#include "server/papers/QuestionFiles.h"

#include "common/TransferNames.h"
#include "exam/paper/ChoiceOptions.h"
#include "exam/paper/EkcncPaper.h"
#include "sharedlib/readers/RecordReader.h"

#include <sodium.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file) std::fclose(file);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

char Folded(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

bool ReadQuestionFile(const std::string& path, QuestionList& list) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    lumo::CRecordReader in(file.get());
    int32_t version = 0, count = 0;
    if (!in.ReadInt(version) || !in.ReadInt(count)) return false;
    if (count <= 0) return count == 0;
    // Tested before reserve, so that a damaged count cannot ask for more room than the remaining
    // bytes could fill with questions. A count of 0 is a valid empty file, a negative one is
    // damage.
    if (count > in.Remaining() / CEkcncQElem::kMinQuestionBytes) return false;
    // Questions collect in a list of their own, so a failure at the very last one still leaves the
    // caller's list as it was.
    QuestionList read;
    read.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        auto question = std::make_unique<CEkcncQElem>();
        if (!question->Read(in, false)) return false;
        read.push_back(std::move(question));
    }
    for (auto& question : read) list.push_back(std::move(question));
    return true;
}

bool WriteFileBeside(const std::string& path, const std::function<bool(std::FILE*)>& body) {
    // Next to the target, so that the rename stays within one directory.
    const std::string scratch = path + ".new";
    bool ok = false;
    {
        File file(std::fopen(scratch.c_str(), "wb"));
        if (!file) return false;
        ok = body(file.get()) && std::fflush(file.get()) == 0;
        // Closing by hand instead of through the deleter shows the result of fclose, which can
        // report a late write error. It stands left of ok so that the file is closed after a
        // failed body too, and in either case before the rename.
        ok = std::fclose(file.release()) == 0 && ok;
    }
    std::error_code error;
    if (ok) fs::rename(scratch, path, error);
    if (!ok || error) {
        fs::remove(scratch, error);
        return false;
    }
    return true;
}

bool WriteQuestionFile(const std::string& path, const std::vector<const CEkcncQElem*>& questions) {
    return WriteFileBeside(path, [&](std::FILE* file) {
        const int32_t head[2] = {1, int32_t(questions.size())};
        bool ok = std::fwrite(head, sizeof head, 1, file) == 1;
        for (const CEkcncQElem* question : questions)
            if (ok) ok = question->WriteQuestion(file);
        return ok;
    });
}

// The pointers still belong to the paper and hold only as long as its questions do. Types 3, 0,
// 12, 0 come out as 0, 0, 3, 12.
std::vector<const CEkcncQElem*> GroupedByType(const QuestionList& paper) {
    std::vector<const CEkcncQElem*> grouped;
    grouped.reserve(paper.size());
    for (int32_t type = 0; type <= 9; ++type)
        for (const auto& question : paper)
            if (question->m_nType == type) grouped.push_back(question.get());
    for (const auto& question : paper)
        if (question->m_nType < 0 || question->m_nType > 9) grouped.push_back(question.get());
    return grouped;
}

bool IsSafePaperName(std::string_view name) {
    // The name goes into an INI file, which gives it back without the blanks at its end:
    // the library or paper would then name a folder or file that is not its own.
    if (!IsSafeName(name) || name.back() == ' ') return false;
    // Steps by whole CP936 characters, so only the first byte of each is compared.
    for (std::size_t at = 0; at < name.size(); at += Cp936CharLength(name, at))
        if (name[at] == ':') return false;
    return true;
}

bool SameNameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Folded(a[i]) != Folded(b[i])) return false;
    return true;
}

namespace {

// Places a file as "<exam folder>/Send/<32 random hex digits>/<leaf>" through place (which makes
// the file at the path it is given) and gives the path to send; entries of Send older than a day
// go first.
bool Publish(const std::string& examFolder, const std::string& leaf, std::string& sendPath,
             const std::function<bool(const fs::path&)>& place) {
    // sodium_init gives 1 when the library is already set up, so only a negative result is a
    // failure.
    if (!IsSafeName(leaf) || sodium_init() < 0) return false;
    const fs::path send = fs::path(examFolder) / "Send";
    std::error_code error;
    // What was sent a day ago is no exam of today.
    const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (fs::directory_iterator it(send, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        // An entry whose time cannot be read gets the minimum time and so counts as old. Trouble
        // with one entry does not end the sweep.
        if (fs::last_write_time(it->path(), ignored) < dayAgo) fs::remove_all(it->path(), ignored);
    }
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    // 16 bytes make 32 hex digits, and sodium_bin2hex adds the closing zero.
    char hex[33];
    sodium_bin2hex(hex, sizeof hex, random, sizeof random);
    const fs::path folder = send / hex;
    // Makes Send as well when it is absent, and sets error anew, which the loop above may have
    // left filled for that very reason.
    fs::create_directories(folder, error);
    if (error) return false;
    if (!place(folder / leaf)) {
        fs::remove_all(folder, error);
        return false;
    }
    sendPath = std::string("Exam/Send/") + hex + "/" + leaf;
    return true;
}

}  // namespace

bool PublishForDownload(const std::string& examFolder, const std::string& file, const std::string& leaf,
                        std::string& sendPath) {
    return Publish(examFolder, leaf, sendPath, [&file](const fs::path& target) {
        std::error_code error;
        fs::copy_file(file, target, error);
        return !error;
    });
}

bool WriteStudentCopy(const std::string& path, const QuestionList& paper) {
    return WriteFileBeside(path, [&](std::FILE* file) {
        const int32_t head[2] = {CEkcncPaper::kStudentCopyVersion, int32_t(paper.size())};
        bool ok = std::fwrite(head, sizeof head, 1, file) == 1;
        for (const auto& question : paper) {
            if (!ok) break;
            // Works on a copy, so the paper in memory keeps its answers. The field is emptied for
            // every type and refilled for choice questions alone, from the question text and the
            // original answer.
            CEkcncQElem copy(*question);
            copy.m_pAnswer.reset();
            if (copy.m_nType == QTYPE_SINGLE_CHOICE || copy.m_nType == QTYPE_MULTIPLE_CHOICE)
                copy.m_pAnswer = LettersToOffer(copy.m_pQuestion.value_or(""), question->m_pAnswer.value_or(""));
            ok = copy.WriteQuestion(file);
        }
        return ok;
    });
}

bool PublishStudentPaper(const std::string& examFolder, const std::string& paperFile, const std::string& leaf,
                         std::string& sendPath) {
    // Read ahead of Publish, so a paper that does not read leaves no folder behind. The callback
    // may hold paper by reference because Publish calls it before returning.
    QuestionList paper;
    if (!ReadQuestionFile(paperFile, paper)) return false;
    return Publish(examFolder, leaf, sendPath,
                   [&paper](const fs::path& target) { return WriteStudentCopy(target.string(), paper); });
}

// Send itself stays. When it is missing, the iterator starts at its end and nothing is done.
void ClearPublished(const std::string& examFolder) {
    const fs::path send = fs::path(examFolder) / "Send";
    std::error_code error;
    for (fs::directory_iterator it(send, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}
