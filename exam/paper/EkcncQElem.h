#pragma once
// One question of the exam paper: identifier, type, mark, question text, correct answer, the
// candidate's answer, marks and a picture file image.
//
// Stream records, little-endian: the identifier (16 bytes as stored), the type (int32), the mark,
// the question and the correct answer each as an int32 length and its bytes (an absent text has
// length 0), then in the question form the marks (double), in the answered form the given answer
// (length and bytes), the marks and the marks obtained (doubles); last the picture length (int32)
// and its bytes.
#include "state/PictureFile.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace lumo {
class CRecordReader;
}

// How a question is answered and graded.
enum EkcncQuestionType : int32_t {
    QTYPE_SINGLE_CHOICE = 0,    // one letter A-J
    QTYPE_MULTIPLE_CHOICE = 1,  // a set of letters A-J, kept in alphabetical order
    QTYPE_TRUE_FALSE = 2,       // "T" or "F"
    QTYPE_FILL_IN = 3,          // a text
    QTYPE_FREE_TEXT = 4,        // 4 and above: graded by the teacher
};

class CEkcncQElem {
public:
    // Lengths read from a stream beyond these are refused as damaged.
    static constexpr int32_t kMaxTextBytes = 1 << 20;
    static constexpr int32_t kMaxPictureBytes = kMaxPictureFileBytes;
    // The fewest bytes one record takes, in each form.
    static constexpr long kMinQuestionBytes = 16 + 4 + 3 * 4 + 8 + 4;
    static constexpr long kMinAnsweredBytes = 16 + 4 + 4 * 4 + 8 + 8 + 4;

    // Empty identifier, type 0, no texts, an empty given answer, no marks, no picture.
    CEkcncQElem();
    virtual ~CEkcncQElem() = default;
    // Copies everything but the marks obtained (0) and the review mark (clear).
    CEkcncQElem(const CEkcncQElem& other);
    CEkcncQElem& operator=(const CEkcncQElem&) = delete;

    // One record in the question form (answered false) or the answered form. False for a short
    // record or a length above its limit; the element may then hold part of the record.
    bool Read(lumo::CRecordReader& in, bool answered);
    bool Read(std::FILE* file, bool answered);
    // The question form through the framework's file object, which is the same stream here.
    bool ReadArchived(std::FILE* file) { return Read(file, false); }
    // One record in the answered form, graded first (the marks obtained are stored). False when a
    // write failed.
    bool Write(std::FILE* file);
    // One record in the answered form with the marks obtained as they stand (the teacher's
    // marking keeps its own); without the answer field's text unless withAnswer. False when a
    // write failed.
    bool WriteAnswered(std::FILE* file, bool withAnswer = true) const;
    // One record in the question form (what the teacher's question files and papers hold). False
    // when a write failed.
    bool WriteQuestion(std::FILE* file) const;

    // The question as the teacher's editor makes it: refused (0, nothing changed) unless the
    // identifier has exactly 14 characters and question and answer are given; an empty label
    // keeps the label there is. 1 when taken.
    int Set(const std::string& id, int32_t type, const std::string& label, const std::string& question,
            const std::string& answer, double score);
    // The texts and the score alone, with the same refusals and the same label rule.
    int SetTexts(const std::string& label, const std::string& question, const std::string& answer, double score);

    // The marks the given answer earns by the one answer rule (AnswerRule.h).
    double Grade() const;
    void SetGivenAnswer(const std::string& answer) { m_pGivenAnswer = answer; }
    // Drops the picture and takes the whole file in its place (an empty path: none); false with an
    // error box when the file cannot be read.
    bool LoadPicture(const std::string& path);

    // The identifier as text: the bytes before the first NUL.
    std::string Id() const;

    std::array<char, 16> m_szId{};
    int32_t m_nType = QTYPE_SINGLE_CHOICE;
    std::optional<std::string> m_pMark, m_pQuestion, m_pAnswer;  // CP936; absent when the stream has length 0
    std::string m_pGivenAnswer;                                  // CP936
    double m_dScore = 0.0;
    double m_dObtained = 0.0;
    std::vector<unsigned char> m_pPicture;
    // Marked for review by the candidate; kept only in the resume file.
    bool m_bMarked = false;
};
