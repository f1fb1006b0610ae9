#pragma once
// The exam paper of the student program: the header of the exam (candidate, start time, duration,
// time used, scores), the questions in storage order and the order in which they are shown.
//
// One little-endian stream serves the question list the teacher distributes (version, count,
// questions in the question form), the answered paper (".ans") and the body of the resume file:
//   version (int32; written as 3) | seat text (version 2 and above) | tag list (version 3 and
//   above: length-prefixed keys closed by "ENDINFOR"; only "USERNAME" is followed by a value) |
//   name | unit | examination number | start time (SYSTEMTIME, 16 bytes) | duration (minutes) |
//   seconds used | full score (double) | score obtained (double) | reserved (int32) |
//   count (int32) | the questions in the answered form.
// Texts are an int32 length and CP936 bytes. A version above 3 is read as 3.
//
// Every reader reads into a scratch paper and takes it over only when the whole stream was read:
// a short or damaged file is refused and the paper stays as it was.
#include "exam/paper/EkcncQElem.h"
#include "sharedlib/readers/RecordReader.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CEkcncPaper {
public:
    // Empty, version 2, the start time the local time of now.
    CEkcncPaper();
    virtual ~CEkcncPaper();
    CEkcncPaper(const CEkcncPaper&) = delete;
    CEkcncPaper& operator=(const CEkcncPaper&) = delete;

    // Deletes every question and empties the display order; the header stays.
    void Clear();
    // A question list: replaces the questions (shown in file order, all unanswered), the version
    // and the full score. The count of questions, or -1 when the list is refused (the paper is
    // then unchanged). A list of version kStudentCopyVersion is the teacher's paper without its
    // reference answers: its choice questions carry the letters to offer in the answer field,
    // and the paper is marked on the teacher's side (m_bTeacherMarks).
    static constexpr int32_t kStudentCopyVersion = 2;
    int ReadQuestionList(std::FILE* file);
    // An answered-paper stream with its questions in the given form: replaces the header fields
    // of the stream and the questions, and empties the display order (the user name stays when
    // the stream names none). 1, or 0 when the stream is refused (the paper is then unchanged).
    int Read(std::FILE* file, bool answered);
    // The answered paper, with loginName as the user name of its tag list: trims the candidate
    // texts, sets version 3, grades every question and recomputes both scores first. A paper the
    // teacher's side marks is not graded here (0 obtained) and its answer fields are left empty,
    // unless they are kept for the resume file (keepAnswerFields). False when a write failed.
    bool Write(std::FILE* file, const std::string& loginName, bool keepAnswerFields = false);

    // The question shown at a display position; null for a position outside the order or an
    // order entry outside the questions.
    CEkcncQElem* ElementAt(int position) const;
    int ElementCount() const { return int(m_elements.size()); }

    // The exam time in minutes from the leading integer of the text (0 when none), the time used
    // cleared. A value outside 1-240 is kept, and the candidate is told so (PAPERDLG/TIMESET).
    void SetDuration(const std::string& minutes);
    // The duration in seconds, held within +-INT32_MAX: the teacher may send any number of
    // minutes, and the countdown still counts one down from it.
    int32_t ExamSeconds() const;
    // The exam's start from exactly twelve characters YYYYMMDDhhmm; another length changes
    // nothing. Day of week, second and milliseconds stay.
    void SetStartTime(const std::string& text);
    // The seconds left to the exam's end as the teacher's server tells them (message 153), at
    // nowMs: the end becomes a moment of this computer's clock. A text that is no number changes
    // nothing.
    void SetTimeLeft(const std::string& seconds, int64_t nowMs);
    // The seconds left at nowMs to the known end, within 0 and the exam's seconds; -1 when no end
    // is known.
    int SecondsLeftAt(int64_t nowMs) const;
    void SetNotice(const std::string& text) { m_notice = text; }
    void SetInstructions(const std::string& text) { m_instructions = text; }

    // The resume file's part after the paper: the display order (count and entries) and one
    // review byte per question in storage order.
    bool WriteOrder(std::FILE* file) const;
    bool WriteMarks(std::FILE* file) const;
    // An answered paper followed by the display order and the review bytes. The order must hold
    // every question index exactly once. False when refused (the paper is then unchanged).
    bool ReadResumeBody(std::FILE* file);
    bool ReadResumeBody(lumo::CRecordReader& in);

    // What the candidate gave each question in storage order, with what tells the question.
    struct GivenAnswer {
        std::string id;
        int32_t type = 0;
        std::optional<std::string> question;
        std::string answer;
        bool marked = false;
    };
    std::vector<GivenAnswer> GivenAnswers() const;
    // The paper given those answers sent again: when every question here is one of theirs (the same
    // identifier, type and text, each taken once) and none is left over, they go back to their
    // questions with their review marks. False, nothing changed, for another paper.
    bool RestoreGivenAnswers(const std::vector<GivenAnswer>& given);

    // Takes over the stream's header fields, the questions and the display order of another paper
    // (the notice texts stay).
    void TakeOver(CEkcncPaper& from);

    std::vector<int32_t> m_order;
    std::vector<std::unique_ptr<CEkcncQElem>> m_elements;
    std::string m_notice, m_instructions;  // CP936
    int32_t m_version = 2;
    int32_t m_nDuration = 0;     // minutes
    int32_t m_nUsedSeconds = 0;  // of the countdown
    double m_dFullScore = 0.0;
    double m_dObtainedScore = 0.0;
    int32_t m_nReserved = 0;
    // Sent without reference answers: marked by the teacher's side when handed in.
    bool m_bTeacherMarks = false;
    // The exam's end in milliseconds since 1970 on this computer's clock; 0 while not known. Not
    // in the stream: the resume file keeps it. A new duration forgets it.
    int64_t m_examEndMs = 0;
    lumo::SystemTime m_startTime;
    // CP936. The seat number is kept in m_cpName.
    std::string m_userName, m_cpName, m_examineeName, m_examineeComp, m_examineeNo;

    // The tag list of version 3 up to "ENDINFOR" into the user name; false when it breaks off.
    bool ReadTags(lumo::CRecordReader& in);

private:
    bool ReadStream(lumo::CRecordReader& in, bool answered);
};

// The one paper of the student program, set by the program when it makes it at start-up; null
// before and after (a paper being destroyed clears it).
extern CEkcncPaper* g_pPaper;
// Makes the program's paper and sets g_pPaper to it.
std::shared_ptr<CEkcncPaper> MakeGlobalPaper();
