#include "server/papers/ExamRun.h"

#include "common/IniFile.h"
#include "server/core/ServerDoc.h"
#include "server/papers/QuestionFiles.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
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
    m_document.SendToClients(title, 124);
    m_document.SendToClients(shuffle ? "1" : "0", 119);
    m_document.SendToClients(notice, 125);
    m_document.SendToClients(std::to_string(left), 126);
    m_document.SendToClients(path, 120);
    if (m_running) {
        m_document.SendToClients("Exam start", 151);
        m_document.SendToClients(m_localTime(), 150);
    }
    return Sent::Sent;
}

void CExamRun::Start() {
    m_document.SendToAllUsers("Exam start", 151);
    m_document.SendToAllUsers(m_localTime(), 150);
    m_running = true;
    m_started = m_clock();
}

void CExamRun::Stop() {
    m_document.SendToAllUsers("Exam stop", 152);
    m_running = false;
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
