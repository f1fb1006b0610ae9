#pragma once
// The exam run behind the teacher's exam dialog, headless: the papers to choose from, the default
// title and notice files, sending a paper to the chosen students, and Exam start and Exam stop for
// every logged-in user. The exam clock is the time since Exam start on a monotonic clock (the
// dialog's timer only reads it), so a paper sent to a late student carries the time that is left.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

class CServerDoc;

class CExamRun {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // The local time for the start message, "%04d%02d%02d%02d%02d".
    using LocalTime = std::function<std::string()>;

    // The exam tree ("files/Exam") and the interface language (0 Chinese; any other the "_EN"
    // default files).
    CExamRun(CServerDoc& document, std::string examFolder, int language);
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
    // published paper (121) to the chosen students, and while the exam runs 151 and 150 after them.
    // okWithNobody: the selection was confirmed with nobody ticked. The chosen students are the
    // document's selection, which the selection dialog has just filled (or emptied on cancel).
    Sent SendPaper(const std::string& paper, const std::string& title, const std::string& notice, int minutes,
                   bool shuffle, bool okWithNobody);
    // The minutes a paper sent now would carry.
    int MinutesLeft(int minutes) const;
    // 151 "Exam start" and 150 the local time to every logged-in user; the clock starts from 0.
    void Start();
    // 152 "Exam stop" to every logged-in user; the clock stops.
    void Stop();
    bool IsRunning() const { return m_running; }
    // Whole seconds since Exam start (0 while none runs).
    long long ElapsedSeconds() const;
    // The path the last paper went out as.
    const std::string& LastSentPath() const { return m_lastSent; }

    static std::string LocalTimeNow();

private:
    CServerDoc& m_document;
    std::string m_examFolder;
    int m_language;
    Clock m_clock;
    LocalTime m_localTime;
    bool m_running = false;
    std::chrono::steady_clock::time_point m_started{};
    std::string m_lastSent;
};
