#pragma once
// The exam run, headless: the papers to choose from, the default title and notice files, sending
// a paper to the chosen students, and Exam start and Exam stop for every logged-in user. The server
// document keeps the one run of the program (Of), so the running exam outlives the teacher's exam
// dialog until Exam stop. The exam clock is the time since Exam start on a monotonic clock, so a
// paper sent to a late student carries the time that is left; the exam's end is the start plus the
// paper's length, told to the students as the seconds left (153) at the start and with every paper
// sent while it runs. A student of the running exam who logs in and has not handed in is sent his
// paper, already started, with the time left: one it was sent to (back after a restart), or one
// who was not signed in when the papers went out (late; he gets the last one), never one the
// teacher left out of a send while he was signed in. It takes the students' hand-ins: marked with
// the reference answers of the papers sent (or of the paper library), and refused after the end
// (or an earlier Exam stop) plus the grace of the document's setting.
#include "server/core/ExamDesk.h"
#include "server/papers/HandIns.h"
#include "server/papers/QuestionFiles.h"

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class CServerDoc;

class CExamRun : public IExamDesk {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // The local time for the start message, "%04d%02d%02d%02d%02d".
    using LocalTime = std::function<std::string()>;

    // The exam tree ("files/Exam") and the interface language (0 Chinese; any other the "_EN"
    // default files).
    CExamRun(CServerDoc& document, std::string examFolder, int language);
    // The document's run, made and handed to the document on first use.
    static CExamRun& Of(CServerDoc& document, const std::string& examFolder, int language);
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    void SetLocalTime(LocalTime localTime) { m_localTime = std::move(localTime); }

    // The names of Paper.ini, sorted; false when the file cannot be read.
    bool ReadPapers(std::vector<std::string>& names) const;
    // "Paper/ptitle.txt" or "Paper/ptitle_EN.txt" of the exam tree; the notice's "pnotice...".
    std::string DefaultTitlePath() const;
    std::string DefaultNoticePath() const;
    // At most 102401 bytes, up to the first zero byte; false (text unchanged) when it cannot be read.
    static bool LoadDefaultText(const std::string& path, std::string& text);
    static bool SaveDefaultText(const std::string& path, const std::string& text);

    enum class Sent {
        Nothing,      // no paper, or OK with nobody ticked
        NoTimeLeft,   // the exam time is over: nothing sent (MSG_TIMEOVER)
        NotPublished, // the paper file could not be published (MSG_FAILSEND)
        Sent,
    };
    // Sends title (124), the random flag (119), notice (125), the minutes left (126) and the
    // published paper (121) to the chosen students, and while the exam runs 151, 150 and the
    // seconds left (153) after them. okWithNobody: the selection was confirmed with nobody ticked.
    // The chosen students are the document's selection, which the selection dialog has just filled
    // (or emptied on cancel). Before the start, minutes is the paper's length.
    Sent SendPaper(const std::string& paper, const std::string& title, const std::string& notice, int minutes,
                   bool shuffle, bool okWithNobody);
    // The minutes a paper sent now would carry.
    int MinutesLeft(int minutes) const;
    // 151 "Exam start", 150 the local time and 153 the seconds of the paper's length to every
    // logged-in user; the clock starts from 0. Without minutes, the length of the last paper sent.
    void Start(int minutes = -1);
    // 152 "Exam stop" to every logged-in user; the clock stops.
    void Stop();
    bool IsRunning() const { return m_running; }
    // Whole seconds since Exam start (0 while none runs).
    long long ElapsedSeconds() const;
    // Seconds to the exam's end while it runs (below 0 once it is past).
    long long SecondsLeft() const;
    int LengthMinutes() const { return m_minutes; }
    // The path the last paper went out as, and the paper's name.
    const std::string& LastSentPath() const { return m_lastSent; }
    const std::string& LastSentPaper() const { return m_lastPaper; }
    // A hand-in now is in time: no exam has run in this program, or it is at most the grace past
    // the exam's end (or past Exam stop, when that came first).
    bool TakesHandInsNow() const;

    // The teacher's question that an answered question answers: of a paper sent in this run of
    // the program, else of the paper library; null when none is known.
    const CEkcncQElem* FindReference(const CEkcncQElem& answered);

    // IExamDesk
    void OnStudentLogin(const CEkcncUser& user, int connection) override;
    std::string TakeUploadedPaper(const CEkcncUser& user, std::string_view notice) override;
    std::string TakeSentPaper(const CEkcncUser& user, std::string_view bytes) override;
    // Where the hand-ins are taken from and put (the document's file servers' unless set).
    void SetHandInPlaces(HandInPlaces places) { m_places = std::move(places); }
    HandInPlaces Places() const;

    static std::string LocalTimeNow();

private:
    // A paper as it went out.
    struct SentPaper {
        std::string path, title, notice;
        bool shuffle = false;
    };
    // 124, 119, 125, 126, 120 and, while the exam runs, 151, 150 and 153, each through send.
    void SendPaperWith(const SentPaper& sent, int minutesLeft,
                       const std::function<void(const std::string&, int)>& send) const;
    // The paper a student who logs in now is to get; null for none.
    const SentPaper* PaperAtLogin(const std::string& login);
    void KeepReferences(const std::string& paperFile);
    void Log(const std::string& line) const;
    std::string Late(const std::string& login, const std::string& name) const;

    CServerDoc& m_document;
    std::string m_examFolder;
    int m_language;
    Clock m_clock;
    LocalTime m_localTime;
    bool m_running = false;
    bool m_everStarted = false;
    std::chrono::steady_clock::time_point m_started{}, m_stopped{};
    int m_minutes = 60;
    std::string m_lastSent, m_lastPaper;
    // The papers sent since the last Exam stop, each student's (by login) the last sent to him,
    // the students signed in and not chosen when papers went out, and those whose paper of the
    // running exam the server has taken.
    std::vector<SentPaper> m_sent;
    std::map<std::string, size_t> m_recipients;
    std::set<std::string> m_passedOver, m_handedIn;
    // The questions of the papers sent, with their reference answers; of the library when looked up.
    QuestionList m_sentQuestions, m_libraryQuestions;
    bool m_libraryRead = false;
    HandInPlaces m_places;
};
