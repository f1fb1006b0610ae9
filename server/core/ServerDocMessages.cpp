// The document's client table and the handling of what the student programs send.
#include "server/core/ServerDoc.h"

#include "net/MessageForms.h"
#include "platform/DiagnosticLog.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "common/PasswordCheck.h"
#include "exam/paper/HandIn.h"
#include "server/admin/UserRegister.h"
#include "server/core/ExamDesk.h"
#include "server/core/ReceivedFiles.h"
#include "server/core/ServerGlobals.h"
#include "server/core/ServerPaths.h"
#include "server/core/UsersPane.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// BuildReply compares this with the sender's address once its blanks are out, and refuses requests
// 203 and 205 that come from the server's own machine.
constexpr const char* kLocalHost = "127.0.0.1";

// These types carry no length fields: ParseMessage takes all that follows the type byte as data,
// so the damaged-length check never applies to them.
bool IsRawType(int type) { return type == 123 || type == 127 || type == 128 || type == 129; }

// The requests answered on this thread; the desk answers the login and the queries.
bool IsAnsweredType(int type) {
    // The list must match the cases of BuildReply: a type handled there but absent here would
    // never be asked for its reply.
    switch (type) {
    case 200: case 203: case 204: case 205: case 207:
        return true;
    default:
        return false;
    }
}

// The address with its blanks taken out.
std::string Compact(std::string address) {
    address.erase(std::remove(address.begin(), address.end(), ' '), address.end());
    address.erase(std::remove(address.begin(), address.end(), '\t'), address.end());
    return address;
}

std::string Text(const char* key) { return ServerText("CServerDoc", key); }

}  // namespace

// Drops from the front until both limits hold, but never the text just added, even when it alone
// exceeds the bytes. With count 3 and bytes 10, a fourth text of 4 bytes each makes 16: the count
// drops one (12 left), the bytes drop another (8 left), and two stay.
void CServerDoc::KeepNewest(std::vector<std::string>& list, const std::string& text, size_t count, size_t bytes) {
    list.push_back(text);
    size_t total = 0;
    for (const std::string& kept : list) total += kept.size();
    // The sizes are unsigned, so the subtraction is made only when the list is longer than the
    // limit; otherwise it would wrap to a huge number.
    size_t drop = list.size() > count ? list.size() - count : 0;
    for (size_t i = 0; i < drop; ++i) total -= list[i].size();
    while (total > bytes && drop + 1 < list.size()) total -= list[drop++].size();
    // Everything to drop is erased in one step, so the indexes used above stay valid while the
    // total is worked out.
    list.erase(list.begin(), list.begin() + std::ptrdiff_t(drop));
}

void CServerDoc::KeepMessage(const std::string& text) {
    KeepNewest(m_MessageList, text, kMessagesKept, kMessageBytesKept);
    // Counts on when KeepNewest drops old texts, so it is not the length of the list.
    ++m_nMessagesReceived;
}

void CServerDoc::AddLogLine(const std::string& text) {
    if (m_log)
        m_log(text);
    else
        kt::WriteDiagnostic(text);
}

std::string CServerDoc::AddressOf(int connection) const {
    for (const auto& [id, address] : m_Clients) {
        if (id == connection) return address;
    }
    // A connection not in the table gives an empty address, which HandlerDisconnect takes as
    // having no login to end.
    return {};
}

void CServerDoc::HandlerConnect(int connection, const std::string& address) {
    // A new connection ends no login: seats behind one NAT address share it. A student who comes
    // back logs in again and takes the login over; a connection left behind goes at its silence.
    // A trace for whoever runs the server from a terminal; the teacher's log is no place for it.
    std::fputs("Connected!\n", stdout);
    m_Clients.emplace_back(connection, address);
    m_desk.Connected(connection, address);
}

// The order matters: the address is read while the table still has the connection, and the user is
// looked up before LogoutAddress, which sets the user's connection to -1 and would make the lookup
// fail. The entry itself stays in the register, so the pointer still serves to update the pane.
void CServerDoc::HandlerDisconnect(int connection) {
    const std::string address = AddressOf(connection);
    const CEkcncUser* user = address.empty() ? nullptr : FindUserByConnection(connection);
    std::string name;
    // The connection goes along with the address, so other seats behind the same address keep
    // their logins.
    if (user && LogoutAddress(address, name, connection) && m_pUsersPane) m_pUsersPane->UpdateUser(*user);
    std::erase_if(m_Clients, [&](const auto& client) { return client.first == connection; });
    m_desk.Disconnected(connection);
    // What is left under this number goes too: if the number came back for a new connection,
    // HandlerServerMessage would ignore its messages as those of a closing one.
    m_closing.erase(connection);
    std::erase_if(m_queue, [&](const Pending& p) { return p.connection == connection; });
}

// HandlerDisconnect erases the entry it is given, so the loop takes the new front each time
// instead of walking a list that changes under it, and ends when the list is empty.
void CServerDoc::DropAllConnections() {
    while (!m_Clients.empty()) HandlerDisconnect(m_Clients.front().first);
}

// Returns the one shared m_Received, which holds only until the next message or FreeData, or null
// for an empty or damaged message. A logged-in sender's message is acted on before the return; one
// from a connection without a login is only returned, so that BuildReply can still answer it.
CMsg* CServerDoc::ParseMessage(int connection, std::string_view bytes) {
    m_Received.FreeData();
    m_Received.Clear();
    // The register may have changed since the teacher logged in.
    CheckTeacherRole();
    if (bytes.empty()) return nullptr;
    const int type = uint8_t(bytes[0]);
    if (IsRawType(type)) {
        m_Received.m_nType = type;
        // The type byte is not part of the data: a message of 5 bytes gives 4, and a lone type
        // byte gives a length of 0.
        m_Received.SetData(bytes.data() + 1, int32_t(bytes.size() - 1));
    } else {
        ktnet::ClassroomMessage message;
        if (ktnet::ReadMessage(bytes, message) != ktnet::ReadResult::Ok) {
            kt::WriteDiagnostic("A message of type " + std::to_string(type) + " from " + AddressOf(connection) +
                                " has a damaged length and was dropped.");
            return nullptr;
        }
        m_Received.m_nType = message.type;
        // The text ends at its first zero byte; without one, find gives npos and substr keeps the
        // whole text.
        m_Received.m_strText = message.text.substr(0, message.text.find('\0'));
        m_Received.SetData(message.data.data(), int32_t(message.data.size()));
    }
    if (CEkcncUser* user = FindUserByConnection(connection)) HandleFromUser(*user, connection, m_Received);
    return &m_Received;
}

void CServerDoc::HandleFromUser(CEkcncUser& user, int connection, const CMsg& message) {
    const std::string& name = user.Get(CEkcncUser::USER_NAME);
    // Copied by length, not up to a zero byte, because uploaded files may contain zeros.
    const std::string data(reinterpret_cast<const char*>(message.m_pData.get()), size_t(message.m_nDataLength));
    switch (message.m_nType) {
    case 0: case 1: case 255:
        AddLogLine(name + ":" + message.m_strText);
        StoreUserMessage(connection, message.m_strText);
        if (m_pUsersPane) m_pUsersPane->AddUserMessage(user, message.m_strText);
        KeepMessage(message.m_strText);
        break;
    case 2: {
        const std::string line = name + ":" + ServerText("SERVERDOC", "ExerciseAnswer") + "\r\n" + message.m_strText;
        AddLogLine(line);
        StoreUserMessage(connection, message.m_strText);
        if (m_pUsersPane) m_pUsersPane->AddUserMessage(user, message.m_strText);
        // Kept with the name and the label, while the user's own list gets the bare text.
        KeepMessage(line);
        break;
    }
    case 127:
        // Checked before anything is written; Stored follows only a successful save, so a failed
        // one does not use up the student's allowance.
        if (!MayStore(name, UploadKind::Workpiece, data.size())) break;
        if (SaveReceivedWorkpiece(data)) {
            m_uploads.Stored(name, UploadKind::Workpiece);
        } else {
            kt::WriteDiagnostic("The workpiece uploaded by " + name + " is empty or cannot be stored.");
            TellTeacher(ServerText("CWPBaseInfor", "MSG_FAILSAVEWPINFO"), kt::MB_OK | kt::MB_ICONERROR);
        }
        break;
    case 123:
    case kHandInNoticeType: {
        // The student is the sender's own login; the paper is marked here, never by its file.
        std::string reply;
        // A paper sent whole here counts as an upload; one stored over FTP was counted there.
        const bool sent = message.m_nType == 123;
        // A refused paper never reaches the exam desk, but its sender still gets a Failed verdict.
        // A notice skips this check.
        if (sent && !MayStore(name, UploadKind::Paper, data.size())) {
            SendToClient(connection,
                         BuildHandInReply({message.m_strText.substr(0, message.m_strText.find('\t')), HandInVerdict::Failed}),
                         kHandInReplyType);
            break;
        }
        // Without an exam desk the reply stays empty, and the failure branch below fills it in.
        if (m_examDesk)
            reply = sent ? m_examDesk->TakeSentPaper(user, data) : m_examDesk->TakeUploadedPaper(user, message.m_strText);
        HandInReply verdict;
        if (sent && ParseHandInReply(reply, verdict) && verdict.verdict == HandInVerdict::Taken)
            m_uploads.Stored(name, UploadKind::Paper);
        // Verdicts other than Taken, Failed and Damaged pass with neither a log line nor a notice;
        // their reply is still sent.
        if (!ParseHandInReply(reply, verdict) || verdict.verdict == HandInVerdict::Failed ||
            verdict.verdict == HandInVerdict::Damaged) {
            kt::WriteDiagnostic("The answered paper of " + name + " could not be taken.");
            TellTeacher(ServerText("CEkcncPaper", "MSG_FAILSAVE"), kt::MB_OK | kt::MB_ICONERROR);
            if (reply.empty()) reply = BuildHandInReply({message.m_strText.substr(0, message.m_strText.find('\t')),
                                                         HandInVerdict::Failed});
        } else if (verdict.verdict == HandInVerdict::Taken) {
            AddLogLine(kt::FormatText(ServerText("CEkcncPaper", "MSG_HANDEDIN"),
                                      {name, verdict.name, ScoreNumberText(verdict.obtained), ScoreNumberText(verdict.full)}));
        }
        SendToClient(connection, reply, kHandInReplyType);
        break;
    }
    // ParseMessage has just run CheckTeacherRole, so the number compared is current. Without a
    // teacher it is -1, which no logged-in sender's connection can equal.
    case 128:
        // Only the teacher makes fault templates for the class.
        if (connection != m_nTeacherConnection) {
            kt::WriteDiagnostic("A fault template from " + name + ", who is not the teacher, was not stored.");
        } else if (!SaveReceivedTemplate(data)) {
            TellTeacher(ServerText("CFaultTemplateInfor", "FAILSAVE"), kt::MB_OK);
        }
        break;
    case 129: {
        if (!MayStore(name, UploadKind::FaultFile, data.size())) break;
        // The student is the sender's login: a file in another registered student's name is not his.
        if (FaultFileHeader header; ReadFaultFileHeader(data, header, false)) {
            // Ends before the file is saved. A header that cannot be read skips this test and
            // leaves the decision to SaveReceivedFaultFile.
            if (const std::string other = OtherUserNamed(g_UserList, header.name, name); !other.empty()) {
                AddLogLine(kt::FormatText(ServerText("CFaultTemplateInfor", "MSG_OTHERSTUDENT"), {name, other}));
                break;
            }
        }
        bool notYours = false;
        if (SaveReceivedFaultFile(data, nullptr, name, &notYours)) {
            m_uploads.Stored(name, UploadKind::FaultFile);
            break;
        }
        // The save returned false here too, so the flag is what tells this case from a real
        // failure: no upload is counted and no box is shown.
        if (notYours) {
            // Another student's file of the particulars the header names: kept, the teacher told.
            AddLogLine(kt::FormatText(ServerText("CFaultTemplateInfor", "MSG_NOTYOURS"), {name}));
            break;
        }
        kt::WriteDiagnostic("The fault file sent by " + name + " is damaged, badly named or cannot be stored.");
        TellTeacher(ServerText("CFaultTemplateInfor", "FAILSAVE"), kt::MB_OK);
        break;
    }
    case 131:
        if (!MakeFaultFileFolder(message.m_strText))
            kt::WriteDiagnostic("The folder name sent by " + name + " is not a plain name and was ignored.");
        break;
    // The requests BuildReply answers, such as 200 or 205, also pass through here and have no
    // effect.
    default:
        break;
    }
}

// Type 22 uses the first slot, any other type the second. The check is made again only when the
// password has changed, which matters because PublishToDesk asks for both each time. The made flag
// tells a slot never filled from one made for an empty password.
std::string CServerDoc::PasswordCheckOf(int type) {
    const std::string& password = type == 22 ? m_strDelPassword : m_strWPPassword;
    MadeCheck& made = m_passwordChecks[type == 22 ? 0 : 1];
    if (!made.made || made.of != password) made = {true, password, MakePasswordCheck(password)};
    return made.check;
}

// Only asks and logs a refusal; the caller must report the upload with Stored once it is saved.
bool CServerDoc::MayStore(const std::string& user, UploadKind kind, std::size_t size) {
    const UploadRefusal refusal = m_uploads.Check(user, kind, (long long)size, GetExamFolder());
    if (refusal == UploadRefusal::None) return true;
    AddLogLine(m_uploads.RefusalText(refusal, user, kind));
    return false;
}

// With answered set, the desk has already replied and only the document's own part is left.
// Otherwise a Window message skips the desk, a Desk message ends after it, and the remaining route
// goes through both.
void CServerDoc::HandlerServerMessage(int connection, std::string_view bytes, bool answered) {
    if (m_closing.count(connection)) return;
    const CLoginDesk::Route route = CLoginDesk::RouteOf(bytes.empty() ? -1 : uint8_t(bytes[0]));
    ktnet::ClassroomMessage read;
    // Not through the host: the desk answers here, from the register as it is now.
    if (!answered && route != CLoginDesk::Route::Window && ktnet::ReadMessage(bytes, read) == ktnet::ReadResult::Ok) {
        // Published before each answer, so an account or password changed a moment ago already
        // counts.
        PublishToDesk();
        CLoginDesk::Outcome outcome = m_desk.Answer(connection, read.type, read.data);
        if (outcome.reply) {
            SendToClient(connection, outcome.reply->text, outcome.reply->type, outcome.reply->data);
            if (outcome.reply->close) CloseAfterSent(connection);
        }
        // Comes after the reply is sent, because ApplyLogin tells the running exam of the student
        // and relies on the login's reply being out.
        TakeDeskOutcome(std::move(outcome));
        if (route == CLoginDesk::Route::Desk) return;
    }
    CMsg* message = ParseMessage(connection, bytes);
    if (message && IsAnsweredType(message->m_nType)) {
        Reply reply;
        if (BuildReply(connection, *message, reply)) {
            SendToClient(connection, reply.text, reply.type, reply.data);
            if (reply.close) CloseAfterSent(connection);
        }
    }
    m_Received.FreeData();
    // Last, so that the reply has been handed over and the received data freed before a box opens.
    ShowTeacherNotice();
}

// Only notes the text; ShowTeacherNotice opens the box later. One notice at a time can wait or be
// open, and further texts go to the log, so ten failed saves in a row do not stack ten boxes.
void CServerDoc::TellTeacher(const std::string& text, unsigned type) {
    if (m_noticeOpen || m_noticePending) {
        AddLogLine(text);
        return;
    }
    m_notice = text;
    m_noticeType = type;
    m_noticePending = true;
}

void CServerDoc::ShowTeacherNotice() {
    if (!m_noticePending || m_noticeOpen) return;
    m_noticePending = false;
    // Raised while the box is open: a message handled meanwhile then opens no second box, and its
    // notice goes to the log.
    m_noticeOpen = true;
    kt::MessageBox(m_notice, {}, m_noticeType);
    m_noticeOpen = false;
}

// Returns 1 when the sender gets the reply, and 0 when nothing goes back to it, even if others
// were sent something.
int CServerDoc::BuildReply(int connection, const CMsg& message, Reply& reply) {
    reply = {};
    const std::string sender = Compact(AddressOf(connection));
    const bool noTeacher = m_strTeacherAddress.empty();
    // The teacher is known by connection, not by address, since several seats can share an
    // address.
    const bool fromTeacher = !noTeacher && connection == m_nTeacherConnection;
    CEkcncUser* user = FindUserByConnection(connection);
    auto answer = [&](int type, std::string text) {
        reply.type = type;
        reply.text = std::move(text);
        return 1;
    };
    switch (message.m_nType) {
    case 200:
        if (noTeacher) return answer(202, Text("MSG_NOTEACHER"));
        if (fromTeacher) return 0;
        return answer(202, Text("MSG_SETTEACHER"));
    case 203:
        if (noTeacher) return answer(202, Text("MSG_NOTEACHER"));
        // Tested before the teacher's role, so even a teacher at the server's own machine is
        // refused.
        if (sender == kLocalHost) return answer(202, Text("MSG_FAILSETTEACHER"));
        if (fromTeacher) {
            SendToAllButTeacher(sender, 203);
            return 0;
        }
        return answer(202, Text("MSG_NOTTEACHER"));
    case 204:
        if (noTeacher) return answer(202, Text("MSG_NOTEACHER"));
        if (fromTeacher) SendToAllButTeacher(message.m_strText, 204);
        return 0;
    case 205:
        if (noTeacher) return answer(208, Text("MSG_NOTEACHER"));
        // One assistance at a time: a second request is refused with the address being assisted,
        // even when the same student asks again.
        if (!m_strAssistAddress.empty())
            return answer(208, kt::FormatText(Text("MSG_HASASS"), {m_strAssistAddress}));
        if (sender == kLocalHost) return answer(208, Text("MSG_FAILSETTEACHER"));
        if (fromTeacher) return answer(208, Text("MSG_NOASS"));
        if (user) {
            const std::string text =
                kt::FormatText(Text("MSG_REQUESTASS"), {user->Get(CEkcncUser::USER_NAME), AddressOf(connection)});
            // Address and connection are kept together, because EndLogin ends the assistance only
            // when both match the user leaving.
            m_strAssistAddress = AddressOf(connection);
            m_nAssistConnection = connection;
            SendToPeer(m_nTeacherConnection, m_strTeacherAddress, text, 205);
            return 0;
        }
        return answer(208, kt::FormatText(Text("MSG_FAILASS"), {std::string()}));
    case 207:
        // Only a logged-in program ends an assistance.
        if (!user) return 0;
        // Both sides are told before the fields are cleared, as the address and connection are
        // needed to reach the assisted student.
        if (!m_strAssistAddress.empty()) SendToPeer(m_nAssistConnection, m_strAssistAddress, m_strTeacherAddress, 207);
        if (!noTeacher) SendToPeer(m_nTeacherConnection, m_strTeacherAddress, m_strTeacherAddress, 207);
        m_strAssistAddress.clear();
        m_nAssistConnection = -1;
        return 0;
    default:
        return 0;
    }
}
