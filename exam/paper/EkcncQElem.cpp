/*
 * Moves one question between memory and its stream record, in a question form and an answered form
 * that begin with the same five fields. The records carry no field names, so Read and the writers
 * must keep the same order and widths. An absent mark, question or answer goes out with length 0
 * and comes back absent. Write grades first and then hands over to WriteAnswered, which leaves the
 * stored marks as they are.
 */
#include "exam/paper/EkcncQElem.h"

#include "exam/paper/AnswerRule.h"
#include "exam/paper/PaperWriter.h"
#include "platform/Codepage.h"
#include "sharedlib/readers/RecordReader.h"

#include <cstring>

namespace {

// A counted block: a length of 0 or less is no block (nothing more is read); a length above the
// limit or beyond the end of the file is a damaged record.
bool ReadCounted(lumo::CRecordReader& in, int32_t limit, std::string& out, bool& present) {
    int32_t length = 0;
    if (!in.ReadInt(length)) return false;
    present = length > 0;
    out.clear();
    if (!present) return true;
    // Both limits are tested before the resize, so a damaged length cannot cause a huge
    // allocation.
    if (length > limit || length > in.Remaining()) return false;
    out.resize(size_t(length));
    return in.ReadBytes(out.data(), out.size());
}

bool ReadOptional(lumo::CRecordReader& in, std::optional<std::string>& text) {
    std::string bytes;
    bool present = false;
    if (!ReadCounted(in, CEkcncQElem::kMaxTextBytes, bytes, present)) return false;
    // The reset matters when an element is read into again: a text from the earlier record must
    // not remain.
    if (present)
        text = std::move(bytes);
    else
        text.reset();
    return true;
}

}  // namespace

CEkcncQElem::CEkcncQElem() = default;

// The marks obtained and the review mark are left out of the list and so take their default
// initializers. A new member is copied only if it is added here.
CEkcncQElem::CEkcncQElem(const CEkcncQElem& other)
    : m_szId(other.m_szId),
      m_nType(other.m_nType),
      m_pMark(other.m_pMark),
      m_pQuestion(other.m_pQuestion),
      m_pAnswer(other.m_pAnswer),
      m_pGivenAnswer(other.m_pGivenAnswer),
      m_dScore(other.m_dScore),
      m_pPicture(other.m_pPicture) {}

bool CEkcncQElem::Read(lumo::CRecordReader& in, bool answered) {
    if (!in.ReadBytes(m_szId.data(), m_szId.size()) || !in.ReadInt(m_nType) || !ReadOptional(in, m_pMark) ||
        !ReadOptional(in, m_pQuestion) || !ReadOptional(in, m_pAnswer))
        return false;
    if (answered) {
        bool present = false;
        // The given answer is a plain string, so present is not looked at: ReadCounted has already
        // emptied the string when the length is 0.
        if (!ReadCounted(in, kMaxTextBytes, m_pGivenAnswer, present) || !in.ReadDouble(m_dScore) ||
            !in.ReadDouble(m_dObtained))
            return false;
    } else if (!in.ReadDouble(m_dScore)) {
        return false;
    }
    std::string picture;
    bool present = false;
    if (!ReadCounted(in, kMaxPictureBytes, picture, present)) return false;
    m_pPicture.assign(picture.begin(), picture.end());
    return true;
}

bool CEkcncQElem::Read(std::FILE* file, bool answered) {
    lumo::CRecordReader in(file);
    return Read(in, answered);
}

namespace {

// Identifier, type, mark, question and correct answer: the front both record forms share.
void WriteFront(CPaperWriter& out, const CEkcncQElem& q, bool withAnswer = true) {
    out.Bytes(q.m_szId.data(), q.m_szId.size());
    out.Int(q.m_nType);
    for (const std::optional<std::string>* text : {&q.m_pMark, &q.m_pQuestion, &q.m_pAnswer}) {
        // Compares addresses, not contents, so only the answer field is held back even if another
        // text equals it. A text held back is still written as an empty one, which keeps the
        // reader in step.
        const bool written = text->has_value() && (withAnswer || text != &q.m_pAnswer);
        out.Text(written ? std::string_view(**text) : std::string_view());
    }
}

}  // namespace

bool CEkcncQElem::Write(std::FILE* file) {
    m_dObtained = Grade();
    return WriteAnswered(file);
}

bool CEkcncQElem::WriteAnswered(std::FILE* file, bool withAnswer) const {
    CPaperWriter out(file);
    WriteFront(out, *this, withAnswer);
    out.Text(m_pGivenAnswer);
    out.Double(m_dScore);
    out.Double(m_dObtained);
    out.Int(int32_t(m_pPicture.size()));
    out.Bytes(m_pPicture.data(), m_pPicture.size());
    return out.Ok();
}

bool CEkcncQElem::WriteQuestion(std::FILE* file) const {
    CPaperWriter out(file);
    WriteFront(out, *this);
    out.Double(m_dScore);
    out.Int(int32_t(m_pPicture.size()));
    out.Bytes(m_pPicture.data(), m_pPicture.size());
    return out.Ok();
}

int CEkcncQElem::Set(const std::string& id, int32_t type, const std::string& label, const std::string& question,
                     const std::string& answer, double score) {
    // The texts are tested here as well as in SetTexts, because identifier and type are stored
    // before that call and would otherwise change on a refusal.
    if (id.size() != 14 || question.empty() || answer.empty()) return 0;
    // Fourteen characters go into sixteen bytes; clearing first leaves two NULs behind them and no
    // rest of a longer identifier.
    m_szId.fill('\0');
    std::memcpy(m_szId.data(), id.data(), id.size());
    m_nType = type;
    return SetTexts(label, question, answer, score);
}

int CEkcncQElem::SetTexts(const std::string& label, const std::string& question, const std::string& answer,
                          double score) {
    if (question.empty() || answer.empty()) return 0;
    if (!label.empty()) m_pMark = label;
    m_pQuestion = question;
    m_pAnswer = answer;
    m_dScore = score;
    return 1;
}

double CEkcncQElem::Grade() const { return MarksEarned(m_nType, m_pAnswer, m_pGivenAnswer, m_dScore); }

bool CEkcncQElem::LoadPicture(const std::string& path) { return LoadPictureFile(path, m_pPicture); }

// An identifier read from a stream may fill all 16 bytes without a NUL; strnlen then stops at the
// end of the array.
std::string CEkcncQElem::Id() const { return std::string(m_szId.data(), strnlen(m_szId.data(), m_szId.size())); }
