/*
 * Conducts an exam for the server. SendPaper publishes a paper, notes who got it and who was
 * passed over, and keeps its questions as references; Start and Stop set the clock, and a
 * student's login is answered from those notes. A hand-in first passes the time check and is then
 * compared with the kept references. Stop clears the notes on who gets which paper but leaves the
 * references, the length and the stop time, because hand-ins are still taken during the grace.
 */
#include "server/papers/ExamRun.h"

#include "common/IniFile.h"
#include "platform/Paths.h"
#include "server/admin/EkcncUser.h"
#include "server/admin/UserRegister.h"
#include "server/core/FileOwners.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerPaths.h"
#include "server/papers/IndexCounts.h"
#include "server/papers/QuestionFiles.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

namespace {

constexpr size_t kDefaultTextBytes = 102401;

// Lets unique_ptr close the file on every way out.
struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file) std::fclose(file);
    }
};

}  // namespace

// steady_clock does not jump when the computer's time is set, so such a change does not move the
// exam's end.
CExamRun::CExamRun(CServerDoc& document, std::string examFolder, int language)
    : m_document(document), m_examFolder(std::move(examFolder)), m_language(language),
      m_clock([] { return std::chrono::steady_clock::now(); }), m_localTime(&CExamRun::LocalTimeNow) {}

// The folder and language count only when the run is made; later calls return the existing one
// whatever they pass. The reference is taken before the move, which leaves the pointer empty and
// the document as owner.
CExamRun& CExamRun::Of(CServerDoc& document, const std::string& examFolder, int language) {
    if (auto* run = dynamic_cast<CExamRun*>(document.ExamDesk())) return *run;
    auto run = std::make_unique<CExamRun>(document, examFolder, language);
    CExamRun& made = *run;
    document.SetExamDesk(std::move(run));
    return made;
}

bool CExamRun::ReadPapers(std::vector<std::string>& names) const {
    names.clear();
    CIniFile ini(m_examFolder + "/Paper.ini");
    if (!ini.ReadFile()) return false;
    const int count = IndexCount(ini, "PAPER", "LIBNUM");
    for (int i = 1; i <= count; ++i) names.push_back(ini.GetValue("LIB" + std::to_string(i), "NAME"));
    std::sort(names.begin(), names.end());
    return true;
}

std::string CExamRun::DefaultTitlePath() const {
    return m_examFolder + (m_language == 0 ? "/Paper/ptitle.txt" : "/Paper/ptitle_EN.txt");
}

std::string CExamRun::DefaultNoticePath() const {
    return m_examFolder + (m_language == 0 ? "/Paper/pnotice.txt" : "/Paper/pnotice_EN.txt");
}

bool CExamRun::LoadDefaultText(const std::string& path, std::string& text) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    std::string bytes(kDefaultTextBytes, '\0');
    // Cut to the bytes really read, so a short file does not keep the zero filling. Without a zero
    // byte find returns npos and the next line takes the whole text.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    text = bytes.substr(0, bytes.find('\0'));
    return true;
}

bool CExamRun::SaveDefaultText(const std::string& path, const std::string& text) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    // The text is written as one item, so 1 means all of it went out. An empty text would give 0
    // and is therefore tested first.
    const bool ok = text.empty() || std::fwrite(text.data(), text.size(), 1, file.get()) == 1;
    // fclose writes out what is still buffered and can fail there, so its result counts too. It
    // stands first so that it runs even after a failed write, and release keeps the deleter from
    // closing the file twice.
    return std::fclose(file.release()) == 0 && ok;
}

long long CExamRun::ElapsedSeconds() const {
    if (!m_running) return 0;
    return std::chrono::duration_cast<std::chrono::seconds>(m_clock() - m_started).count();
}

// Only full minutes are taken off: 45 minutes after 100 seconds leave 44. Before the start nothing
// has elapsed and the whole length is left.
int CExamRun::MinutesLeft(int minutes) const { return minutes - int(ElapsedSeconds() / 60); }

long long CExamRun::SecondsLeft() const { return m_running ? m_minutes * 60LL - ElapsedSeconds() : 0; }

// With 60 minutes and a grace of 120 seconds, hand-ins are taken up to 62:00 after the start. A
// stop at 40:00 brings that to 42:00, while a stop after the end does not extend it, because the
// earlier time wins. A negative grace counts as 0.
bool CExamRun::TakesHandInsNow() const {
    if (!m_everStarted) return true;
    const auto grace = std::chrono::seconds(std::max(0, m_document.m_nHandInGrace));
    auto end = m_started + std::chrono::minutes(m_minutes);
    if (!m_running) end = std::min(end, m_stopped);
    return m_clock() <= end + grace;
}

CExamRun::Sent CExamRun::SendPaper(const std::string& paper, const std::string& title, const std::string& notice,
                                   int minutes, bool shuffle, bool okWithNobody) {
    if (paper.empty() || okWithNobody) return Sent::Nothing;
    const int left = MinutesLeft(minutes);
    if (left <= 0) return Sent::NoTimeLeft;
    std::string path;
    // The students fetch a copy of their own without the reference answers: the paper library is
    // never given out.
    if (!IsSafePaperName(paper) ||
        !PublishStudentPaper(m_examFolder, m_examFolder + "/Paper/" + paper + ".pap", paper + ".pap", path))
        return Sent::NotPublished;
    // Everything above can still refuse; from here on the run's records change, so a refused send
    // leaves them as they were.
    m_lastSent = path;
    m_lastPaper = paper;
    // While the exam runs its length stays fixed, since the end, the seconds left and the hand-in
    // limit all derive from it.
    if (!m_running) m_minutes = minutes;
    KeepReferences(m_examFolder + "/Paper/" + paper + ".pap");
    m_sent.push_back({path, title, notice, shuffle});
    for (const std::string& login : g_SelectedUserNames) {
        // An index, not a pointer: the next push_back may move the papers. A student chosen now is
        // also no longer counted as left out.
        m_recipients[login] = m_sent.size() - 1;
        m_passedOver.erase(login);
    }
    // A student signed in now and not chosen is left out on purpose: no paper comes at his logins.
    for (const auto& user : g_UserList) {
        const std::string login = user->Get(CEkcncUser::USER_NAME);
        // A non-empty address counts as signed in. Whoever got an earlier paper of this exam stays
        // its recipient: if one student got the first paper and only another gets the second, the
        // first is not passed over and still gets his own at login.
        if (!user->m_strAddress.empty() && login != m_document.m_strTeacherName && !m_recipients.count(login))
            m_passedOver.insert(login);
    }
    SendPaperWith(m_sent.back(), left, [this](const std::string& text, int type) { m_document.SendToClients(text, type); });
    return Sent::Sent;
}

// Both the send to the chosen students and the one at login go through here, so they keep the same
// order. For 45 minutes and 100 seconds elapsed, 126 carries 44 and the last message 2600. Seconds
// past the end go out as 0, not below it.
void CExamRun::SendPaperWith(const SentPaper& sent, int minutesLeft,
                             const std::function<void(const std::string&, int)>& send) const {
    send(sent.title, 124);
    send(sent.shuffle ? "1" : "0", 119);
    send(sent.notice, 125);
    send(std::to_string(minutesLeft), 126);
    send(sent.path, 120);
    if (m_running) {
        send("Exam start", 151);
        send(m_localTime(), 150);
        send(std::to_string(std::max(0LL, SecondsLeft())), kExamTimeLeftType);
    }
}

// Zero or negative minutes keep the present length. Called while an exam runs, it sets the clock
// back to the start but keeps the list of those who handed in, who thus still get no paper at
// login.
void CExamRun::Start(int minutes) {
    if (minutes > 0) m_minutes = minutes;
    // A new exam: nobody has handed its paper in yet.
    if (!m_running) m_handedIn.clear();
    m_document.SendToAllUsers("Exam start", 151);
    m_document.SendToAllUsers(m_localTime(), 150);
    m_document.SendToAllUsers(std::to_string(m_minutes * 60LL), kExamTimeLeftType);
    m_running = true;
    m_everStarted = true;
    m_started = m_clock();
    // Each student's uploads are counted for this exam.
    m_document.BeginUploadPeriod();
}

void CExamRun::Stop() {
    m_document.SendToAllUsers("Exam stop", 152);
    // A Stop while nothing runs keeps the earlier stop time, so pressing it again does not
    // lengthen the grace.
    if (m_running) m_stopped = m_clock();
    m_running = false;
    // The papers of the next exam go to its own students.
    m_sent.clear();
    m_recipients.clear();
    m_passedOver.clear();
}

// Takes the teacher's own file, as the published copy has no reference answers. The list grows
// with every send and outlives Stop. A file that cannot be read adds nothing.
void CExamRun::KeepReferences(const std::string& paperFile) {
    QuestionList read;
    if (!ReadQuestionFile(paperFile, read)) return;
    for (auto& question : read) m_sentQuestions.push_back(std::move(question));
}

namespace {

// Later papers stand later in the list, so the last match wins unless a text agrees. If two sent
// papers hold the same identifier with different texts, an answer to the first finds the first by
// its text, and one that agrees with neither gets the second.
const CEkcncQElem* FindIn(const QuestionList& questions, const CEkcncQElem& answered) {
    const std::string id = answered.Id();
    const CEkcncQElem* found = nullptr;
    // The newest of that identifier; one whose text agrees above all.
    for (const auto& q : questions) {
        if (q->Id() != id) continue;
        if (q->m_pQuestion == answered.m_pQuestion) return q.get();
        found = q.get();
    }
    return found;
}

}  // namespace

const CEkcncQElem* CExamRun::FindReference(const CEkcncQElem& answered) {
    // Without this, an answer with no identifier would match any question that has none.
    if (answered.Id().empty()) return nullptr;
    if (const CEkcncQElem* found = FindIn(m_sentQuestions, answered)) return found;
    // A paper handed in after the server was started again: the papers of the library know it.
    if (!m_libraryRead) {
        // The folder is read at most once, and only when a sent paper does not hold the answer.
        // The error code makes a missing folder end the loop instead of throwing.
        m_libraryRead = true;
        std::error_code error;
        for (std::filesystem::directory_iterator it(m_examFolder + "/Paper", error), end; !error && it != end;
             it.increment(error))
            if (it->path().extension() == ".pap") ReadQuestionFile(it->path().string(), m_libraryQuestions);
    }
    return FindIn(m_libraryQuestions, answered);
}

HandInPlaces CExamRun::Places() const {
    // The intake alone decides: once it is set, the other places are taken from m_places as well.
    if (!m_places.intake.empty()) return m_places;
    return {m_examFolder + "/HandIn", m_examFolder + "/Answer", FtpOwnerListPath()};
}

void CExamRun::Log(const std::string& line) const { m_document.AddLogLine(line); }

std::string CExamRun::Late(const std::string& login, const std::string& name) const {
    Log("The paper " + name + " of " + login + " came after the exam's end and its grace and was not taken; it is kept in " +
        Places().intake + ".");
    return BuildHandInReply({name, HandInVerdict::Late});
}

// The pointer leads into m_sent and holds only until the next send or Stop, so it is to be used at
// once.
const CExamRun::SentPaper* CExamRun::PaperAtLogin(const std::string& login) {
    if (!m_running || m_handedIn.count(login)) return nullptr;
    if (const auto it = m_recipients.find(login); it != m_recipients.end()) return &m_sent[it->second];
    // Late: not signed in when the exam's papers went out, so not left out either.
    if (m_sent.empty() || m_passedOver.count(login)) return nullptr;
    // Noted so that he keeps this paper at his next login even when another has been sent to
    // others since.
    m_recipients[login] = m_sent.size() - 1;
    return &m_sent.back();
}

void CExamRun::OnStudentLogin(const CEkcncUser& user, int connection) {
    // A student of the running exam who comes back, or comes late, and has not handed in gets his
    // paper, already started, with the time that is left; once the time is over only that.
    const SentPaper* paper = PaperAtLogin(user.Get(CEkcncUser::USER_NAME));
    if (!paper) return;
    const int left = MinutesLeft(m_minutes);
    // At 59:59 of 60 minutes one minute is still left; at 60:00 it is 0 and no paper goes out.
    if (left <= 0) {
        m_document.SendToClient(connection, "0", kExamTimeLeftType);
        return;
    }
    SendPaperWith(*paper, left, [this, connection](const std::string& text, int type) {
        // The paper's path goes on the wire as 121, as the send to the chosen students does.
        m_document.SendToClient(connection, text, type == 120 ? 121 : type);
    });
}

std::string CExamRun::TakeUploadedPaper(const CEkcncUser& user, std::string_view text) {
    const std::string login = user.Get(CEkcncUser::USER_NAME);
    HandInNotice notice;
    // Read before the time check because the late reply and its log line need the paper's name.
    if (!ParseHandInNotice(text, notice)) return BuildHandInReply({{}, HandInVerdict::Damaged});
    if (!TakesHandInsNow()) return Late(login, notice.name);
    // The leading :: picks the free function; without it the name would mean this method.
    const HandInReply reply = ::TakeUploadedPaper(Places(), login, notice,
                                                  [this](const CEkcncQElem& q) { return FindReference(q); },
                                                  [this](const std::string& line) { Log(line); });
    // After any other verdict the student does not count as handed in, so a login during the exam
    // still brings him his paper.
    if (reply.verdict == HandInVerdict::Taken) m_handedIn.insert(login);
    return BuildHandInReply(reply);
}

// Here the paper itself comes in the message, with no notice to name it, so the late reply carries
// an empty name.
std::string CExamRun::TakeSentPaper(const CEkcncUser& user, std::string_view bytes) {
    const std::string login = user.Get(CEkcncUser::USER_NAME);
    if (!TakesHandInsNow()) {
        Log("A paper sent by " + login + " came after the exam's end and its grace and was not taken.");
        return BuildHandInReply({{}, HandInVerdict::Late});
    }
    const HandInReply reply = ::TakeSentPaper(Places(), login, bytes,
                                              [this](const CEkcncQElem& q) { return FindReference(q); },
                                              [this](const std::string& line) { Log(line); });
    if (reply.verdict == HandInVerdict::Taken) m_handedIn.insert(login);
    return BuildHandInReply(reply);
}

std::string CExamRun::LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // tm counts years from 1900 and months from 0, so March is 2 and prints as "03".
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return text;
}
