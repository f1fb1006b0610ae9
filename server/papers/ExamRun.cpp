#include "server/papers/ExamRun.h"

#include "common/IniFile.h"
#include "platform/Paths.h"
#include "server/admin/EkcncUser.h"
#include "server/core/FileOwners.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerPaths.h"
#include "server/papers/QuestionFiles.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

namespace {

constexpr size_t kDefaultTextBytes = 102401;

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file) std::fclose(file);
    }
};

}  // namespace

CExamRun::CExamRun(CServerDoc& document, std::string examFolder, int language)
    : m_document(document), m_examFolder(std::move(examFolder)), m_language(language),
      m_clock([] { return std::chrono::steady_clock::now(); }), m_localTime(&CExamRun::LocalTimeNow) {}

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
    const int count = std::max(0, ini.GetValueI("PAPER", "LIBNUM"));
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
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    text = bytes.substr(0, bytes.find('\0'));
    return true;
}

bool CExamRun::SaveDefaultText(const std::string& path, const std::string& text) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    const bool ok = text.empty() || std::fwrite(text.data(), text.size(), 1, file.get()) == 1;
    return std::fclose(file.release()) == 0 && ok;
}

long long CExamRun::ElapsedSeconds() const {
    if (!m_running) return 0;
    return std::chrono::duration_cast<std::chrono::seconds>(m_clock() - m_started).count();
}

int CExamRun::MinutesLeft(int minutes) const { return minutes - int(ElapsedSeconds() / 60); }

long long CExamRun::SecondsLeft() const { return m_running ? m_minutes * 60LL - ElapsedSeconds() : 0; }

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
    m_lastSent = path;
    m_lastPaper = paper;
    if (!m_running) m_minutes = minutes;
    KeepReferences(m_examFolder + "/Paper/" + paper + ".pap");
    m_recipients.insert(g_SelectedUserNames.begin(), g_SelectedUserNames.end());
    m_document.SendToClients(title, 124);
    m_document.SendToClients(shuffle ? "1" : "0", 119);
    m_document.SendToClients(notice, 125);
    m_document.SendToClients(std::to_string(left), 126);
    m_document.SendToClients(path, 120);
    if (m_running) {
        m_document.SendToClients("Exam start", 151);
        m_document.SendToClients(m_localTime(), 150);
        m_document.SendToClients(std::to_string(std::max(0LL, SecondsLeft())), kExamTimeLeftType);
    }
    return Sent::Sent;
}

void CExamRun::Start(int minutes) {
    if (minutes > 0) m_minutes = minutes;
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
    if (m_running) m_stopped = m_clock();
    m_running = false;
}

void CExamRun::KeepReferences(const std::string& paperFile) {
    QuestionList read;
    if (!ReadQuestionFile(paperFile, read)) return;
    for (auto& question : read) m_sentQuestions.push_back(std::move(question));
}

namespace {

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
    if (answered.Id().empty()) return nullptr;
    if (const CEkcncQElem* found = FindIn(m_sentQuestions, answered)) return found;
    // A paper handed in after the server was started again: the papers of the library know it.
    if (!m_libraryRead) {
        m_libraryRead = true;
        std::error_code error;
        for (std::filesystem::directory_iterator it(m_examFolder + "/Paper", error), end; !error && it != end;
             it.increment(error))
            if (it->path().extension() == ".pap") ReadQuestionFile(it->path().string(), m_libraryQuestions);
    }
    return FindIn(m_libraryQuestions, answered);
}

HandInPlaces CExamRun::Places() const {
    if (!m_places.intake.empty()) return m_places;
    return {m_examFolder + "/HandIn", m_examFolder + "/Answer", FtpOwnerListPath()};
}

void CExamRun::Log(const std::string& line) const { m_document.AddLogLine(line); }

std::string CExamRun::Late(const std::string& login, const std::string& name) const {
    Log("The paper " + name + " of " + login + " came after the exam's end and its grace and was not taken; it is kept in " +
        Places().intake + ".");
    return BuildHandInReply({name, HandInVerdict::Late});
}

void CExamRun::OnStudentLogin(const CEkcncUser& user, int connection) {
    // A student of the running exam who comes back (or comes late) learns the time that is left.
    if (!m_running || !m_recipients.count(user.Get(CEkcncUser::USER_NAME))) return;
    m_document.SendToClient(connection, std::to_string(std::max(0LL, SecondsLeft())), kExamTimeLeftType);
}

std::string CExamRun::TakeUploadedPaper(const CEkcncUser& user, std::string_view text) {
    const std::string login = user.Get(CEkcncUser::USER_NAME);
    HandInNotice notice;
    if (!ParseHandInNotice(text, notice)) return BuildHandInReply({{}, HandInVerdict::Damaged});
    if (!TakesHandInsNow()) return Late(login, notice.name);
    const HandInReply reply = ::TakeUploadedPaper(Places(), login, notice,
                                                  [this](const CEkcncQElem& q) { return FindReference(q); },
                                                  [this](const std::string& line) { Log(line); });
    return BuildHandInReply(reply);
}

std::string CExamRun::TakeSentPaper(const CEkcncUser& user, std::string_view bytes) {
    const std::string login = user.Get(CEkcncUser::USER_NAME);
    if (!TakesHandInsNow()) {
        Log("A paper sent by " + login + " came after the exam's end and its grace and was not taken.");
        return BuildHandInReply({{}, HandInVerdict::Late});
    }
    return BuildHandInReply(::TakeSentPaper(Places(), login, bytes,
                                            [this](const CEkcncQElem& q) { return FindReference(q); },
                                            [this](const std::string& line) { Log(line); }));
}

std::string CExamRun::LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return text;
}
