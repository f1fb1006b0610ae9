/*
 * Parses a paper stream into a scratch object and moves it into the live paper only once all of it
 * was read; Write recomputes the scores before it puts the paper out. Questions lie in m_elements
 * in storage order, and m_order holds indices into them, through which ElementAt resolves a
 * display position. ReadQuestionList fills that order itself, while Read leaves it empty. The
 * countdown works from an end time on the local clock, which SetTimeLeft sets and SetDuration
 * forgets, so the duration has to be set first.
 */
#include "exam/paper/EkcncPaper.h"

#include "common/GlobalIni.h"
#include "exam/paper/AnswerRule.h"
#include "exam/paper/PaperWriter.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "state/AlarmMsg.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

// Does not own the paper: the shared_ptr returned by MakeGlobalPaper does, and the destructor
// resets this pointer.
CEkcncPaper* g_pPaper = nullptr;

namespace {

constexpr int kMinDuration = 1, kMaxDuration = 240;

// The initializer goes by position: as in the Windows SYSTEMTIME, the day of week stands between
// month and day.
lumo::SystemTime LocalTimeNow() {
    const AlarmTime now = LocalAlarmTime();
    return {now.year, now.month, now.dayOfWeek, now.day, now.hour, now.minute, now.second, now.millisecond};
}

// The leading decimal integer of a text as atoi reads it (blanks, a sign, digits); 0 when there is
// none, cut to the int range.
int LeadingInt(const std::string& text) {
    errno = 0;
    // Where long has 32 bits, strtol itself stops at the limits; where it has 64, the two tests
    // after it do the cutting.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return int(value);
}

// Whether count records of at least minBytes each can still follow.
bool CountFits(lumo::CRecordReader& in, int32_t count, long minBytes) {
    // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 440 bytes
    // left and a minimum of 44, a count of 10 passes and 11 is refused before a question is
    // allocated.
    return count >= 0 && count <= in.Remaining() / minBytes;
}

}  // namespace

CEkcncPaper::CEkcncPaper() : m_startTime(LocalTimeNow()) {}

CEkcncPaper::~CEkcncPaper() {
    // The scratch papers used for reading are destroyed too; the comparison keeps them from
    // clearing the pointer to the live one.
    if (g_pPaper == this) g_pPaper = nullptr;
}

std::shared_ptr<CEkcncPaper> MakeGlobalPaper() {
    auto paper = std::make_shared<CEkcncPaper>();
    g_pPaper = paper.get();
    return paper;
}

void CEkcncPaper::Clear() {
    m_elements.clear();
    m_order.clear();
}

int CEkcncPaper::ReadQuestionList(std::FILE* file) {
    lumo::CRecordReader in(file);
    int32_t version = 0, count = 0;
    if (!in.ReadInt(version) || !in.ReadInt(count) || !CountFits(in, count, CEkcncQElem::kMinQuestionBytes))
        return -1;
    CEkcncPaper next;
    for (int32_t i = 0; i < count; ++i) {
        auto element = std::make_unique<CEkcncQElem>();
        if (!element->Read(in, false)) return -1;
        next.m_dFullScore += element->m_dScore;
        next.m_elements.push_back(std::move(element));
        next.m_order.push_back(i);
    }
    // Members change only from here on, when no read can fail any more. Candidate texts, times and
    // the obtained score are left alone.
    m_version = version;
    m_bTeacherMarks = version == kStudentCopyVersion;
    m_dFullScore = next.m_dFullScore;
    m_elements = std::move(next.m_elements);
    m_order = std::move(next.m_order);
    return count;
}

bool CEkcncPaper::ReadTags(lumo::CRecordReader& in) {
    int32_t length = 0;
    if (!in.ReadInt(length)) return false;
    // The first pass tests the length read above, later passes the one read at the loop's end.
    // Each further pass has to read another length, so a list without its closing key ends with
    // the file.
    for (;;) {
        if (length < 0 || length > lumo::CRecordReader::kMaxKey || length > in.Remaining()) return false;
        std::string key(size_t(length), '\0');
        if (!in.ReadBytes(key.data(), key.size())) return false;
        if (key == "USERNAME") {
            // A value length outside 0-1024 reads no value: the next key length follows it.
            int32_t valueLength = 0;
            if (!in.ReadInt(valueLength)) return false;
            if (valueLength >= 0 && valueLength <= lumo::CRecordReader::kMaxKey) {
                if (valueLength > in.Remaining()) return false;
                std::string value(size_t(valueLength), '\0');
                if (!in.ReadBytes(value.data(), value.size())) return false;
                m_userName = std::move(value);
            }
        } else if (key == "ENDINFOR") {
            return true;
        }
        // The next key; other keys carry no value.
        if (!in.ReadInt(length)) return false;
    }
}

bool CEkcncPaper::ReadStream(lumo::CRecordReader& in, bool answered) {
    // Fills this object as it goes and may stop half-way, so the callers run it on a scratch paper
    // and discard that on failure.
    if (!in.ReadInt(m_version)) return false;
    if (m_version > 1 && !in.ReadText(m_cpName)) return false;
    if (m_version > 2 && !ReadTags(in)) return false;
    int32_t count = 0;
    if (!in.ReadText(m_examineeName) || !in.ReadText(m_examineeComp) || !in.ReadText(m_examineeNo) ||
        !in.ReadTime(m_startTime) || !in.ReadInt(m_nDuration) || !in.ReadInt(m_nUsedSeconds) ||
        !in.ReadDouble(m_dFullScore) || !in.ReadDouble(m_dObtainedScore) || !in.ReadInt(m_nReserved) ||
        !in.ReadInt(count))
        return false;
    if (!CountFits(in, count, answered ? CEkcncQElem::kMinAnsweredBytes : CEkcncQElem::kMinQuestionBytes))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        auto element = std::make_unique<CEkcncQElem>();
        if (!element->Read(in, answered)) return false;
        m_elements.push_back(std::move(element));
    }
    return true;
}

std::vector<CEkcncPaper::GivenAnswer> CEkcncPaper::GivenAnswers() const {
    std::vector<GivenAnswer> given;
    for (const auto& e : m_elements) given.push_back({e->Id(), e->m_nType, e->m_pQuestion, e->m_pGivenAnswer, e->m_bMarked});
    return given;
}

bool CEkcncPaper::RestoreGivenAnswers(const std::vector<GivenAnswer>& given) {
    // Equal sizes, together with a separate partner for each question here, make the match one to
    // one, so no answer can be left over.
    if (given.size() != m_elements.size()) return false;
    // The question each one answers; a paper sent again may hold its questions in another order.
    std::vector<const GivenAnswer*> answers;
    // Two questions alike in identifier, type and text take the first and the second matching
    // answer in turn instead of sharing one.
    std::vector<bool> taken(given.size(), false);
    for (const auto& e : m_elements) {
        const std::string id = e->Id();
        size_t i = 0;
        while (i < given.size() && (taken[i] || given[i].id != id || given[i].type != e->m_nType ||
                                    given[i].question != e->m_pQuestion))
            ++i;
        if (i == given.size()) return false;
        taken[i] = true;
        answers.push_back(&given[i]);
    }
    // Writing waits for a second loop so that a failed match has changed nothing.
    for (size_t i = 0; i < m_elements.size(); ++i) {
        m_elements[i]->SetGivenAnswer(answers[i]->answer);
        m_elements[i]->m_bMarked = answers[i]->marked;
    }
    return true;
}

// The known end of the exam, m_examEndMs, is not among the fields taken, so it survives a reload.
// The source loses its questions and order to this paper.
void CEkcncPaper::TakeOver(CEkcncPaper& from) {
    m_version = from.m_version;
    m_cpName = std::move(from.m_cpName);
    m_userName = std::move(from.m_userName);
    m_examineeName = std::move(from.m_examineeName);
    m_examineeComp = std::move(from.m_examineeComp);
    m_examineeNo = std::move(from.m_examineeNo);
    m_startTime = from.m_startTime;
    m_nDuration = from.m_nDuration;
    m_nUsedSeconds = from.m_nUsedSeconds;
    m_dFullScore = from.m_dFullScore;
    m_dObtainedScore = from.m_dObtainedScore;
    m_nReserved = from.m_nReserved;
    m_bTeacherMarks = from.m_bTeacherMarks;
    m_elements = std::move(from.m_elements);
    m_order = std::move(from.m_order);
}

int CEkcncPaper::Read(std::FILE* file, bool answered) {
    lumo::CRecordReader in(file);
    CEkcncPaper next;
    // TakeOver replaces the user name in any case, so the scratch paper starts with the present
    // one in case the stream brings none.
    next.m_userName = m_userName;
    if (!next.ReadStream(in, answered)) return 0;
    TakeOver(next);
    return 1;
}

bool CEkcncPaper::Write(std::FILE* file, const std::string& loginName, bool keepAnswerFields) {
    for (std::string* text : {&m_examineeName, &m_examineeComp, &m_examineeNo, &m_cpName}) *text = kt::Cp936Trim(*text);
    m_version = 3;
    CPaperWriter out(file);
    // From here the fields must go out in the order in which ReadStream takes them, the tag list
    // being one key with its value and then the closing key.
    out.Int(m_version);
    out.Text(m_cpName);
    out.Text("USERNAME");
    out.Text(loginName);
    out.Text("ENDINFOR");
    out.Text(m_examineeName);
    out.Text(m_examineeComp);
    out.Text(m_examineeNo);
    out.Time(m_startTime);
    out.Int(m_nDuration);
    out.Int(m_nUsedSeconds);
    // Both scores stand before the questions in the stream, so all grading has to be finished
    // first; the obtained total is summed from the marks stored in this loop.
    m_dFullScore = 0.0;
    for (const auto& element : m_elements) {
        m_dFullScore += element->m_dScore;
        // The letters offered to a paper without reference answers earn nothing.
        element->m_dObtained = m_bTeacherMarks ? 0.0 : element->Grade();
    }
    m_dObtainedScore = ObtainedTotal(*this);
    out.Double(m_dFullScore);
    out.Double(m_dObtainedScore);
    out.Int(m_nReserved);
    out.Int(int32_t(m_elements.size()));
    // Each question creates its own writer on the same file, so the outcome of the header is asked
    // for here.
    if (!out.Ok()) return false;
    for (const auto& element : m_elements)
        if (!element->WriteAnswered(file, !m_bTeacherMarks || keepAnswerFields)) return false;
    return true;
}

CEkcncQElem* CEkcncPaper::ElementAt(int position) const {
    if (position < 0 || size_t(position) >= m_order.size()) return nullptr;
    const int32_t index = m_order[size_t(position)];
    if (index < 0 || size_t(index) >= m_elements.size()) return nullptr;
    return m_elements[size_t(index)].get();
}

void CEkcncPaper::SetDuration(const std::string& minutes) {
    m_nDuration = LeadingInt(minutes);
    m_nUsedSeconds = 0;
    // The end of an exam before this one; the server tells this one's after its start.
    m_examEndMs = 0;
    if (m_nDuration < kMinDuration || m_nDuration > kMaxDuration)
        kt::MessageBox(g_LangMain.GetValueNoMark("PAPERDLG", "TIMESET"), {}, kt::MB_OK);
}

int32_t CEkcncPaper::ExamSeconds() const {
    // Multiplied in 64 bits: 90 minutes give 5400, while from 35791395 minutes on the product no
    // longer fits int32 and is held at INT32_MAX.
    return int32_t(std::clamp<int64_t>(int64_t(m_nDuration) * 60, -INT32_MAX, INT32_MAX));
}

void CEkcncPaper::SetTimeLeft(const std::string& seconds, int64_t nowMs) {
    const std::string digits = kt::Cp936Trim(seconds);
    // At most nine digits, so stol cannot overflow even where long has 32 bits. A sign is refused
    // too, while "0" is taken and ends the exam at nowMs.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return;
    m_examEndMs = nowMs + int64_t(std::stol(digits)) * 1000;
}

int CEkcncPaper::SecondsLeftAt(int64_t nowMs) const {
    if (m_examEndMs == 0) return -1;
    // Adding 999 rounds up: 59001 ms left count as 60 seconds, and 0 appears only once the end is
    // reached.
    const int64_t left = (m_examEndMs - nowMs + 999) / 1000;
    // The inner max keeps the upper bound from falling below 0 when the duration is negative,
    // since clamp requires ordered bounds.
    return int(std::clamp<int64_t>(left, 0, std::max<int32_t>(ExamSeconds(), 0)));
}

void CEkcncPaper::SetStartTime(const std::string& text) {
    if (text.size() != 12) return;
    // LeadingInt's fixed base 10 matters here: with automatic base detection a field such as "09"
    // would be read as octal and give 0.
    auto field = [&text](size_t at, size_t length) { return uint16_t(LeadingInt(text.substr(at, length))); };
    m_startTime.year = field(0, 4);
    m_startTime.month = field(4, 2);
    m_startTime.day = field(6, 2);
    m_startTime.hour = field(8, 2);
    m_startTime.minute = field(10, 2);
}
