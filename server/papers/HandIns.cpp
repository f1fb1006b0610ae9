/*
 * Takes an answered paper from a student, either as a file in the intake folder or as bytes sent
 * whole, marks it and stores it in the answer folder. Both entry points parse the bytes, compare
 * the student named in the paper with the sender's login and only then go on to MarkAndStore,
 * where MarkWithReferences puts in the reference answers before the marking. Every outcome is
 * returned as a HandInReply. Nothing is kept between calls: folders, reference lookup and log all
 * come from the caller.
 */
#include "server/papers/HandIns.h"

#include "common/IniStore.h"
#include "common/TransferNames.h"
#include "exam/paper/EkcncPaper.h"
#include "platform/Codepage.h"
#include "server/core/FileOwners.h"
#include "server/core/ServerPaths.h"
#include "server/papers/AnsweredPaperFile.h"
#include "server/papers/AnsweredPapers.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A bare ".ans" is refused, as the name must be longer than the ending.
bool EndsWithAns(const std::string& name) {
    return name.size() > 4 && kt::Cp936CompareNoCase(name.substr(name.size() - 4), ".ans") == 0;
}

// A name of the folder that is not taken: the leaf, else "<stem>_1<ext>", "_2", ...
std::string FreeLeaf(const std::string& folder, const std::string& leaf) {
    std::error_code error;
    if (!fs::exists(fs::path(folder) / leaf, error)) return leaf;
    // The name is split at its last dot: with p.ans taken, p_1.ans is tried first, then p_2.ans.
    const fs::path name(leaf);
    for (int n = 1;; ++n) {
        const std::string next = name.stem().string() + "_" + std::to_string(n) + name.extension().string();
        if (!fs::exists(fs::path(folder) / next, error)) return next;
    }
}

// The whole paper of the bytes; false when they are no answered paper.
bool PaperOf(std::string_view bytes, CEkcncPaper& paper) {
    if (bytes.size() < 4) return false;
    // Little-endian, so bytes 2, 1, 0, 0 give 258. The step through uint8_t keeps a byte above 127
    // from being sign-extended over the others; a top byte above 127 makes the version negative,
    // which is refused below.
    const int32_t version = int32_t(uint32_t(uint8_t(bytes[0])) | uint32_t(uint8_t(bytes[1])) << 8 |
                                    uint32_t(uint8_t(bytes[2])) << 16 | uint32_t(uint8_t(bytes[3])) << 24);
    if (version < 0 || version > kMaxPaperVersion) return false;
    // The stream works on the caller's bytes without a copy; mode rb only reads them, which the
    // const_cast relies on.
    std::FILE* file = ::fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (!file) return false;
    const bool read = paper.Read(file, true) == 1;
    std::fclose(file);
    return read;
}

HandInReply Verdict(const std::string& name, HandInVerdict verdict) { return {name, verdict, 0.0, 0.0}; }

// Marks the paper and stores it as the leaf (or a free name beside it) in the answer folder.
HandInReply MarkAndStore(const HandInPlaces& places, CEkcncPaper& paper, const std::string& leaf,
                         const ReferenceFinder& find, const std::function<void(const std::string&)>& log) {
    const std::string login = paper.m_userName;
    if (const int unknown = MarkWithReferences(paper, find); unknown > 0)
        log("The paper " + leaf + " of " + login + " holds " + std::to_string(unknown) +
            " question(s) of no paper sent or kept here; they obtain 0 until marked by hand.");
    const std::string stored = FreeLeaf(places.answers, leaf);
    if (!WritePaperFile(paper, (fs::path(places.answers) / stored).string())) {
        log("The paper " + leaf + " of " + login + " could not be stored in " + places.answers + ".");
        return Verdict(leaf, HandInVerdict::Failed);
    }
    // The reply carries the leaf asked for, even when the paper was stored under another free
    // name.
    return {leaf, HandInVerdict::Taken, paper.m_dObtainedScore, paper.m_dFullScore};
}

}  // namespace

int MarkWithReferences(CEkcncPaper& paper, const ReferenceFinder& find) {
    int unknown = 0;
    for (const auto& question : paper.m_elements) {
        const CEkcncQElem* reference = find ? find(*question) : nullptr;
        // Cleared for found and unknown questions alike, so the marks the file claims as obtained
        // are gone before AutoMark runs.
        question->m_dObtained = 0.0;
        if (!reference) {
            // What the file claims to be the answer and the marks is not taken.
            question->m_pAnswer.reset();
            ++unknown;
            continue;
        }
        question->m_nType = reference->m_nType;
        question->m_pAnswer = reference->m_pAnswer;
        question->m_dScore = reference->m_dScore;
    }
    // A paper handed in is no paper the teacher has reviewed.
    paper.m_nReserved = 0;
    AutoMark(paper);
    // Summed anew from the questions: two of 5 and 10 marks make 15, whatever total the file held.
    paper.m_dFullScore = 0.0;
    for (const auto& question : paper.m_elements) paper.m_dFullScore += question->m_dScore;
    return unknown;
}

HandInReply TakeUploadedPaper(const HandInPlaces& places, const std::string& login, const HandInNotice& notice,
                              const ReferenceFinder& find, const std::function<void(const std::string&)>& log) {
    const std::string& name = notice.name;
    // Checked before the name becomes part of a path.
    if (!IsSafeName(name) || !EndsWithAns(name)) return Verdict(name, HandInVerdict::Damaged);
    const std::string path = (fs::path(places.intake) / name).string();
    std::string bytes;
    std::error_code error;
    if (!fs::is_regular_file(path, error) || !kt::ReadWholeFile(path, bytes)) return Verdict(name, HandInVerdict::Missing);
    // Only the sender's own upload: another student may have stored a file under this name first.
    const std::string owner = OwnerOf(places.owners, path);
    // Another login's file under this name answers Differs without a log line; an empty owner is
    // logged and answers NotYours.
    if (owner != login) {
        if (!owner.empty()) return Verdict(name, HandInVerdict::Differs);
        log("The paper " + name + " told by " + login + " was not stored by the FTP account " + login + ".");
        return Verdict(name, HandInVerdict::NotYours);
    }
    // The size is compared first, which spares the hash when it differs. The bytes hashed are the
    // ones parsed below, so a change of the file on disk after the read has no effect.
    if (bytes.size() != size_t(notice.size) || Sha256Hex(bytes) != notice.sha256)
        return Verdict(name, HandInVerdict::Differs);
    CEkcncPaper paper;
    if (!PaperOf(bytes, paper)) {
        log("The paper " + name + " uploaded by " + login + " is damaged; it is kept in " + places.intake + ".");
        return Verdict(name, HandInVerdict::Damaged);
    }
    if (paper.m_userName != login) {
        log("The paper " + name + " uploaded by " + login + " names the student " + paper.m_userName +
            " and was refused; it is kept in " + places.intake + ".");
        return Verdict(name, HandInVerdict::NotYours);
    }
    HandInReply reply = MarkAndStore(places, paper, name, find, log);
    // Removed only once stored: after a failed store the upload stays in the intake folder. An
    // error in the removal does not alter the reply.
    if (reply.verdict == HandInVerdict::Taken) fs::remove(path, error);
    return reply;
}

HandInReply TakeSentPaper(const HandInPlaces& places, const std::string& login, std::string_view bytes,
                          const ReferenceFinder& find, const std::function<void(const std::string&)>& log) {
    CEkcncPaper paper;
    if (!PaperOf(bytes, paper)) return Verdict({}, HandInVerdict::Damaged);
    if (paper.m_userName != login) {
        log("A paper sent by " + login + " names the student " + paper.m_userName + " and was refused.");
        return Verdict({}, HandInVerdict::NotYours);
    }
    // Should two papers get the same stamp, FreeLeaf keeps both by adding _1 to the second.
    std::string stamp;
    MakeTimeStampName(stamp);
    return MarkAndStore(places, paper, stamp + ".ans", find, log);
}
