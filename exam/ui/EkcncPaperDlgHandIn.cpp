// Handing the paper in: the answered paper written, a copy kept on this computer and the file sent
// to the teacher's server, which answers whether it took the very file and with which score. The
// paper counts as handed in only once the server has taken it: a paper it could not take comes
// back to the candidate to hand in again, the kept copy named.
#include "exam/ui/EkcncPaperDlg.h"

#include "exam/paper/CandidateTexts.h"
#include "exam/paper/EkcncPaper.h"
#include "exam/paper/HandIn.h"
#include "exam/paper/ResumeFile.h"
#include "exam/ui/EkcncPaperDlgExt1.h"
#include "exam/ui/PaperDlgTexts.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <utility>

using paperdlg::QText;
using paperdlg::Text;

namespace {

// The login as it can stand in a file name: each character that could not is a '_' (CP936
// double-byte characters stay).
std::string LoginForName(const std::string& login) {
    std::string kept;
    for (size_t at = 0; at < login.size();) {
        const unsigned char c = static_cast<unsigned char>(login[at]);
        if (kt::IsCp936LeadByte(c) && at + 1 < login.size()) {
            kept.append(login, at, 2);
            at += 2;
            continue;
        }
        kept += (std::isalnum(c) || c == '-' || c == '_' || c == '.') && !(kept.empty() && c == '.') ? char(c) : '_';
        ++at;
    }
    return kept;
}

// "<login>_" then MMDD hhmmss and four digits of milliseconds, then ".ans": two students' papers
// of one millisecond never share a name.
std::string AnsweredPaperName(const std::string& login, const QDateTime& at) {
    const QDate d = at.date();
    const QTime t = at.time();
    return (login.empty() ? std::string() : LoginForName(login) + "_") + kt::FormatText("%02d%02d", {d.month(), d.day()}) +
           kt::FormatText("%02d%02d%02d%04d", {t.hour(), t.minute(), t.second(), t.msec()}) + ".ans";
}

bool Ask(const std::string& text, unsigned icon) {
    return kt::MessageBox(text, {}, kt::MB_YESNO | icon) == kt::IDYES;
}

std::string Login() { return g_pStateParams ? g_pStateParams->m_userName : std::string(); }

std::string g_nextPaperName;

}  // namespace

void CEkcncPaperDlg::SetNextPaperName(std::string name) { g_nextPaperName = std::move(name); }

void CEkcncPaperDlg::FreeAnsweredPaperName(std::string& name, std::string& local, std::string& kept) const {
    // A name that neither folder holds yet: one millisecond later while it is taken.
    for (QDateTime at = QDateTime::currentDateTime();; at = at.addMSecs(1)) {
        name = AnsweredPaperName(Login(), at);
        local = kt::JoinPath(m_tmpFolder, name);
        kept = kt::JoinPath(m_keptFolder, name);
        std::error_code error;
        if (!std::filesystem::exists(local, error) && !std::filesystem::exists(kept, error)) return;
    }
}

void CEkcncPaperDlg::KeepAnsweredCopy(CEkcncPaper& paper, const std::string& login) const {
    if (m_keptFolder.empty()) return;
    std::string name, local, kept;
    FreeAnsweredPaperName(name, local, kept);
    WriteAnsweredPaperFile(kept, paper, login);
}

void CEkcncPaperDlg::OnSubmit() {
    if (!Ask(Text("IDC_QELEM_SUBMIT") + "?", kt::MB_ICONQUESTION)) return;
    if (!m_bShowCandidate) {
        kt::MessageBox(Text("NAME"));
        return;
    }
    if (!Ask(Text("INFOEXIST"), kt::MB_ICONERROR)) return;
    Transfer(false);
    if (CEkcncQElem* current = m_paper.ElementAt(m_nCurrent)) current->SetGivenAnswer(CollectAnswer(current));
    std::string* fields[] = {&m_paper.m_examineeName, &m_paper.m_examineeComp, &m_paper.m_examineeNo, &m_paper.m_cpName};
    for (int i = 0; i < 4; ++i) *fields[i] = kt::Cp936Trim(kt::ToCp936(m_pCandidatePanel->Edit(i)->text()));
    const char* missing[] = {"NAME", "UNIT", "NUMBER", "SEATNO"};
    for (int i = 0; i < 4; ++i)
        if (fields[i]->empty()) {
            kt::MessageBox(Text(missing[i]));
            return;
        }
    CandidateTexts& candidate = GetCandidateTexts();
    candidate.name = m_paper.m_examineeName;
    candidate.unit = m_paper.m_examineeComp;
    candidate.number = m_paper.m_examineeNo;
    candidate.seat = m_paper.m_cpName;

    std::string name, local, kept;
    FreeAnsweredPaperName(name, local, kept);
    if (!g_nextPaperName.empty()) {
        name = std::exchange(g_nextPaperName, {});
        local = kt::JoinPath(m_tmpFolder, name);
        kept = kt::JoinPath(m_keptFolder, name);
    }
    if (!WriteAnsweredPaperFile(local, m_paper, Login())) {
        kt::MessageBox(Text("SAVEFAILED"), {}, kt::MB_OK | kt::MB_ICONERROR);
        return;
    }
    std::error_code error;
    const bool copied = !m_keptFolder.empty() && std::filesystem::copy_file(local, kept, error);
    const std::string keptCopy = copied ? kept : local;
    if (!m_sendAnsweredPaper) {
        // No teacher to send it to: the paper stays on this computer, a practice paper with its score.
        if (copied) std::filesystem::remove(local, error);
        if (!m_resumePath.empty()) DeleteResumeFile(m_resumePath);
        LeaveHandedIn(m_paper.m_bTeacherMarks ? Text("HANDEDINKEPT") : ScoreLine(m_paper.m_dObtainedScore, m_paper.m_dFullScore));
        return;
    }
    const bool sent = m_sendAnsweredPaper(local, name, keptCopy);
    // Without a kept copy the written file stays where it is.
    if (copied) std::filesystem::remove(local, error);
    // A failed send has been told by the sender, naming the copy: the candidate hands it in again.
    if (!sent) return;
    m_pendingHandIn = {name, keptCopy, 0};
    LeaveHandedIn(Text("HANDEDIN"));
    SetTimer(kHandInTimer, kHandInWaitMs);
}

std::string CEkcncPaperDlg::ScoreLine(double obtained, double full) const {
    return kt::FormatText(Text("HANDEDINSCORE"), {ScoreNumberText(obtained), ScoreNumberText(full)});
}

void CEkcncPaperDlg::LeaveHandedIn(const std::string& label) {
    ShowWaitingLayout();
    g_bPaperEntered = false;
    // The top line is the waiting state's again: the teacher's notice, not the last question's summary.
    m_strSummary = m_paper.m_notice;
    m_summary->setText(QText(m_strSummary));
    m_picture->hide();
    m_bHandedIn = true;
    m_examTime->SetText(label);
    m_examTime->SetBlink(0, 0);
    m_rcSaved.setHeight(m_rcSaved.height() - m_nGridHeight);
    ResizeToSaved(0);
    m_exit->setEnabled(true);
}

void CEkcncPaperDlg::HandInAnswered(const std::string& text) {
    HandInReply reply;
    if (!ParseHandInReply(text, reply) || m_pendingHandIn.name.empty() || reply.name != m_pendingHandIn.name) return;
    KillTimer(kHandInTimer);
    const std::string keptCopy = m_pendingHandIn.keptCopy;
    switch (reply.verdict) {
    case HandInVerdict::Taken:
        m_pendingHandIn = {};
        if (!m_resumePath.empty()) DeleteResumeFile(m_resumePath);
        m_examTime->SetText(ScoreLine(reply.obtained, reply.full));
        kt::MessageBox(ScoreLine(reply.obtained, reply.full), {}, kt::MB_OK | kt::MB_ICONINFORMATION);
        return;
    case HandInVerdict::Missing:
    case HandInVerdict::Differs:
        // What reached the server is not this paper (cut, or another's of the name): once more
        // under a new name.
        if (++m_pendingHandIn.attempts <= kHandInRetries) {
            std::string name, local, kept;
            FreeAnsweredPaperName(name, local, kept);
            // Sent again in the same millisecond: the name is still another.
            if (name == m_pendingHandIn.name)
                name.insert(name.size() - 4, "-" + std::to_string(m_pendingHandIn.attempts));
            if (m_sendAnsweredPaper && m_sendAnsweredPaper(keptCopy, name, keptCopy)) {
                m_pendingHandIn.name = name;
                SetTimer(kHandInTimer, kHandInWaitMs);
                return;
            }
            NotDelivered({});
            return;
        }
        break;
    case HandInVerdict::Late:
        // The exam is over for the server: the paper cannot be handed in any more.
        m_pendingHandIn = {};
        if (!m_resumePath.empty()) DeleteResumeFile(m_resumePath);
        m_examTime->SetText(Text("HANDEDINKEPT"));
        kt::MessageBox(kt::FormatText(Text("HANDINLATE"), {keptCopy}), {}, kt::MB_OK | kt::MB_ICONWARNING);
        return;
    default:
        break;
    }
    NotDelivered(Text("NOTDELIVERED"));
}

void CEkcncPaperDlg::NotDelivered(const std::string& why) {
    const std::string keptCopy = m_pendingHandIn.keptCopy;
    m_pendingHandIn = {};
    // Back to the paper as it was handed in, to hand it in again.
    m_bHandedIn = false;
    ShowInFront();
    OnEnter();
    if (m_nRemaining < 0) StopExam();
    if (!why.empty()) kt::MessageBox(kt::FormatText(why, {keptCopy}), {}, kt::MB_OK | kt::MB_ICONWARNING);
}
