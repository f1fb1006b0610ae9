// What the client does with each message type from the teacher's server.
#include "app/classroom/KTDocument.h"

#include "app/startup/AppLog.h"
#include "exam/paper/HandIn.h"
#include "app/startup/LanguageTexts.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "state/OutputMessageList.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>

namespace {

constexpr std::size_t kMaxPendingSettings = 16;

// Decimal conversion as atoi does it: leading blanks, a sign, digits; 0 for no digits.
int DecimalValue(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
    }
    return int(negative ? -value : value);
}

}  // namespace

void KTDocument::HandleServerMessage(int type, const std::string& text, const std::string& data) {
    std::lock_guard lock(m_messageLock);
    IClassroomShell* shell = m_shell;
    switch (type) {
    case 1:
        HandleValidationReply(text, data);
        return;
    case 4:
        HandleRoleReply(text, data);
        return;
    case 5:
        ToWindows([this, text] { SendMessageList(text); });
        return;
    case 6:
    case 11:
    case 12:
        QueueMonitorMessage(type, text);
        return;
    case 21:
    case 22:
    case 25:
        if (IsTrustedSession()) {
            HandleSettingsMessage(type, text);
        } else if (m_pendingSettings.size() < kMaxPendingSettings) {
            m_pendingSettings.emplace_back(type, text);
        } else {
            WriteLogLine("classroom: a setting before the login was dropped");
        }
        return;
    case 124:
    case 125:
        m_waitingTexts[type - 124] = text;
        if (shell) ToWindows([shell, a = m_waitingTexts[0], b = m_waitingTexts[1]] { shell->SetPaperWaitingTexts(a, b); });
        return;
    case 126:
        if (shell) ToWindows([shell, text] { shell->SetPaperDuration(text); });
        return;
    case 150:
        if (shell) ToWindows([shell, text] { shell->SetPaperExamTime(text); });
        return;
    case kExamTimeLeftType:
        // After the paper and its start, which may still be on their way.
        if (shell)
            ToWindows([this, shell, text] {
                if (m_paperDownloads > 0)
                    m_timeLeftAfterPaper = text;
                else
                    shell->SetExamTimeLeft(text);
            });
        return;
    case kHandInReplyType:
        if (shell) ToWindows([shell, text] { shell->HandInAnswered(text); });
        return;
    case 151:
        // A late joiner is sent the paper and the start together: the start waits for the paper.
        if (shell)
            ToWindows([this, shell] {
                if (m_paperDownloads > 0)
                    m_startAfterPaper = true;
                else
                    shell->StartExam();
            });
        return;
    case 152:
        if (shell)
            ToWindows([this, shell] {
                m_startAfterPaper = false;
                m_timeLeftAfterPaper.clear();
                shell->StopExam();
            });
        return;
    case 202:
        if (shell)
            ToWindows([this, shell, text] {
                if (shell->StopMacroActivity()) QueueServerBox([text] { kt::MessageBox(text); });
            });
        return;
    case 203:
        // Starts the screen viewer: only on the server this workstation logged in to.
        if (!IsTrustedSession()) {
            WriteLogLine("classroom: a screen-sharing start from an unconfirmed server was refused");
            return;
        }
        if (shell)
            ToWindows([shell, text] {
                shell->StopRecorderChildren();
                shell->StopRecorder();
                shell->SetMacroMode(1);
                shell->StartRemotePlayback(text);
            });
        return;
    case 204:
        if (shell) ToWindows([shell] { shell->StopRecorderChildren(); });
        return;
    case 205: {
        const std::size_t at = text.find("IP:");
        if (at == std::string::npos || at == 0) return;
        const std::string question = text.substr(0, at), address = text.substr(at + 3);
        // A request that finds the queue full is refused, so the server does not wait for it.
        QueueServerBox(
            [this, shell, question, address] {
                if (kt::MessageBox(question, {}, kt::MB_YESNO | kt::MB_ICONQUESTION) == kt::IDYES) {
                    if (!shell) return;
                    shell->StopRecorderChildren();
                    shell->StopRecorder();
                    shell->SetMacroMode(0);
                    shell->StartRemotePlayback(address);
                } else {
                    SendText("", 207);
                }
            },
            [this] { SendText("", 207); });
        return;
    }
    case 207:
        if (shell)
            ToWindows([shell] {
                shell->StopRecorderChildren();
                shell->StopRecorder();
            });
        return;
    case 208:
        if (shell)
            ToWindows([shell, text] {
                shell->StopRecorderChildren();
                shell->StopRecorder();
                shell->SetStatusText(text, 1);
            });
        return;
    case 255: {
        if (!IsTrustedSession()) {
            WriteLogLine("classroom: a close request from an unconfirmed server was refused");
            return;
        }
        const bool first = !m_exitNoticeShown.exchange(true);
        auto close = [shell, first] {
            if (first && shell) shell->PostCloseRequest();
        };
        std::function<void()> closeWithoutBox;
        if (first) closeWithoutBox = [this, close] { OnGui(close); };
        QueueServerBox(
            [text, close] {
                kt::MessageBox(text);
                close();
            },
            closeWithoutBox);
        return;
    }
    default:
        return;
    }
}

void KTDocument::HandleSettingsMessage(int type, const std::string& text) {
    switch (type) {
    case 21:
        m_controlTips = text == "TRUE" ? 1 : 0;
        break;
    case 22:
        m_deletionPassword = text;
        break;
    case 25:
        m_viewerOption = DecimalValue(text);
        break;
    default:
        break;
    }
}

void KTDocument::ApplyPendingSettings() {
    if (!IsTrustedSession()) return;
    for (const auto& [type, text] : m_pendingSettings) HandleSettingsMessage(type, text);
    m_pendingSettings.clear();
}

std::string KTDocument::GetDeletionPassword() const {
    std::lock_guard lock(m_messageLock);
    return m_deletionPassword;
}

std::string KTDocument::GetWaitingText(int which) const {
    std::lock_guard lock(m_messageLock);
    return (which == 0 || which == 1) ? m_waitingTexts[which] : std::string();
}

bool KTDocument::BuildMessageList(const std::string& request, const std::vector<ClassroomRecord>& records,
                                  std::string& reply) {
    reply.clear();
    auto line = [&reply](const ClassroomRecord& r) {
        if (!reply.empty()) reply += '\n';
        reply += std::to_string(r.number) + "," + r.time + " " + r.text;
    };
    if (request.size() < 10) {
        const int k = DecimalValue(request);
        if (k < 0) return false;
        int found = -1;
        for (int i = int(records.size()) - 1, seen = 0; i >= 0; --i) {
            if (records[i].number != 0) continue;
            if (seen++ == k) {
                found = i;
                break;
            }
        }
        if (found < 0) return false;
        line(records[found]);
        for (std::size_t i = std::size_t(found) + 1; i < records.size() && records[i].number != 0; ++i) line(records[i]);
        return true;
    }
    const std::string day = request.substr(0, 10);
    for (const ClassroomRecord& r : records)
        if (r.time.compare(0, day.size(), day) == 0) line(r);
    return true;
}

void KTDocument::SendMessageList(const std::string& request) {
    std::vector<ClassroomRecord> records;
    for (const CEkcncError& e : g_OutputMessages.Snapshot()) records.push_back({e.GetNumber(), e.GetTime(), e.GetText()});
    std::string reply;
    if (BuildMessageList(request, records, reply)) SendText(reply, 5);
}

void KTDocument::AddMonitorMessage(const std::string& text, int refresh) {
    const std::string date = m_shell && m_shell->HasOutputWindow() ? m_shell->OutputDateText() : std::string();
    CEkcncError record;
    record.SetKind(KIND_NOTICE);
    // Number 0: a monitor notice also opens a test run for the message list.
    record.SetNumberAndText(0, kt::FormatText(GetMainLangText("APPMSG", "MONITORMSG"), {date, text}));
    g_OutputMessages.Append(record);
    if (refresh == 1 && m_shell && m_shell->HasOutputWindow()) m_shell->RedrawOutput();
}

void KTDocument::QueueMonitorMessage(int type, const std::string& text) {
    // The list keeps no more of a text than a record holds.
    PushToGui(
        m_monitorQueue, std::pair<int, std::string>(type, text.substr(0, CEkcncError::kRecordSize)),
        [this] { OnGui([this] { ShowQueuedMonitorMessages(); }); },
        [] { WriteLogLine("classroom: monitor messages come faster than they can be shown; some were dropped"); });
}

void KTDocument::ShowQueuedMonitorMessages() {
    const bool loop = QCoreApplication::instance() != nullptr;
    for (;;) {
        std::vector<std::pair<int, std::string>> turn;
        std::pair<int, std::string> item;
        bool more = true;
        while (turn.size() < kMonitorMessagesPerTurn && (more = m_monitorQueue.Take(item))) turn.push_back(std::move(item));
        for (const auto& [type, text] : turn) {
            if (type == 6)
                AddMonitorMessage(text, 0);
            else
                AddTestBoundaryMessage(text, type == 11 ? 1 : 0);
        }
        if (m_shell && m_shell->HasOutputWindow()) m_shell->RedrawOutput();
        if (!more) return;
        if (!loop) continue;
        // The rest after the windows had their turn.
        QTimer::singleShot(kMonitorTurnMs, m_guiContext.get(), [this] { ShowQueuedMonitorMessages(); });
        return;
    }
}

void KTDocument::AddTestBoundaryMessage(const std::string& text, int begin) {
    const bool window = m_shell && m_shell->HasOutputWindow();
    const std::string notice =
        kt::FormatText(GetMainLangText("APPMSG", "MONITORMSG"), {window ? m_shell->OutputDateText() : std::string(), text});
    std::atomic<int>* counter = g_pStateParams ? &g_pStateParams->m_messageCounter : nullptr;
    const int count = counter ? counter->load() : 0;
    if (begin) {
        if (count > 0) {
            if (count > 1) counter->store(0);
            if (window) m_shell->AdvanceOutputTestRun(true);
        }
        AddOutputNotice(notice);
    } else {
        AddOutputNotice(notice);
        if (count > 0) {
            counter->store(0);
            if (window) m_shell->AdvanceOutputTestRun(false);
        }
    }
    if (window) m_shell->RedrawOutput();
}
