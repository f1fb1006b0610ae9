#include "server/core/ServerDoc.h"
#include "server/core/ServerHost.h"

#include "common/PasswordCheck.h"
#include "net/ClassroomClient.h"
#include "net/MessageForms.h"
#include "net/TrustStore.h"
#include "platform/MessageBox.h"
#include "server/core/ServerLanguage.h"
#include "server/core/tests/LoginBlob.h"
#include "server/core/tests/FakeExamDesk.h"
#include "server/core/tests/ServerFixture.h"
#include "sharedlib/tests/ExamRecordBuilder.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// A student's end: what the server sent, as it arrived on the network thread.
class Student : public ktnet::IClientEvents {
public:
    void OnConnect() override {}
    void OnConnectionDenied(const std::string&) override {}
    void OnDisconnect() override { closed = true; }
    void OnServerMessage(std::string_view bytes) override {
        ktnet::ClassroomMessage message;
        ktnet::ReadMessage(bytes, message);
        std::lock_guard lock(mutex);
        received.push_back(message);
        arrived.push_back(std::chrono::steady_clock::now());
    }
    void OnError(const std::string&) override {}
    std::vector<ktnet::ClassroomMessage> Received() {
        std::lock_guard lock(mutex);
        return received;
    }
    std::vector<ktnet::ClassroomMessage> Received(std::vector<std::chrono::steady_clock::time_point>& when) {
        std::lock_guard lock(mutex);
        when = arrived;
        return received;
    }
    std::mutex mutex;
    std::vector<ktnet::ClassroomMessage> received;
    std::vector<std::chrono::steady_clock::time_point> arrived;
    std::atomic<bool> closed{false};
};

class ServerHostTest : public ServerFixture {
protected:
    // Ann in the register, with password "pw".
    static void AddAnn() {
        auto user = std::make_unique<CEkcncUser>();
        user->Set({"ann", "Ann", "pw", "", "", "", "", ""});
        g_UserList.push_back(std::move(user));
    }
    // Connects the client to the port and sends ann's login request.
    static void ConnectAsAnn(ktnet::CClassroomClient& client, int port) {
        client.Connect("127.0.0.1", port);
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.Connected(); }, 10000));
        const std::string request = LoginBlob("003ann002pwKTCNC Lab");
        client.SendServer(ktnet::BuildDataForm(30, request.data(), int(request.size()), ""));
    }
    // A host of the document, its log lines into log, listening on a free port of 127.0.0.1 once
    // prepare has set it up.
    std::unique_ptr<CServerHost> Host(CServerDoc& doc, std::vector<std::string>& log, const ktnet::ServerLimits& limits,
                                      const std::function<void(CServerHost&)>& prepare) {
        AddAnn();
        doc.SetLogHook([&log](const std::string& line) { log.push_back(line); });
        auto host = std::make_unique<CServerHost>(doc);
        doc.SetConnections(host.get());
        prepare(*host);
        std::string error;
        EXPECT_TRUE(host->Listen(m_root + "/identity", 0, "127.0.0.1", limits, error)) << error;
        return host;
    }
};

TEST_F(ServerHostTest, AStudentLogsInOverTheNetworkAndItsNoticeIsLogged) {
    WriteLanguages();
    LoadServerLanguageFile(Common(), 1, g_LangIni);
    CServerDoc doc;  // loads the (empty) register
    AddAnn();
    std::vector<std::string> log;
    doc.SetLogHook([&](const std::string& line) { log.push_back(line); });
    ASSERT_TRUE(doc.OnNewDocument(0, "127.0.0.1"));
    ASSERT_GT(doc.ListeningPort(), 0);
    EXPECT_TRUE(std::filesystem::exists(InProgram("server.crt")) || std::filesystem::exists(InProgram("server.key")));

    Student student;
    ktnet::CTrustStore trust(m_root + "/trusted");
    ktnet::CClassroomClient client(&student, &trust);
    ASSERT_NO_FATAL_FAILURE(ConnectAsAnn(client, doc.ListeningPort()));
    const std::string notice = LoginBlob("Login KTCNC Lab");
    client.SendServer(ktnet::BuildDataForm(0, notice.data(), int(notice.size()), "Login KTCNC Lab"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return student.Received().size() >= 2; }, 10000));
    const auto replies = student.Received();
    EXPECT_EQ(replies[0].type, 4);
    EXPECT_EQ(replies[0].text, "KorvelSoft Student");
    EXPECT_EQ(replies[1].type, 1);
    EXPECT_EQ(replies[1].text, "USER VALIDATED");
    // The login's record and the notice's log line follow on the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.empty() && log.back() == "ann:Login KTCNC Lab"; }, 10000));
    EXPECT_EQ(g_UserList[0]->m_strAddress, "127.0.0.1");

    // An answered paper sent as message 123 reaches the running exam whole as ann's, and its
    // answer reaches her.
    auto desk = std::make_unique<FakeExamDesk>();
    FakeExamDesk& exam = *desk;
    doc.SetExamDesk(std::move(desk));
    const std::string paper = lumotest::PaperHeader({"Ann", "U", "7", "S1"}, 5, 60, 10, 0);
    client.SendServer(std::string(1, char(123)) + paper);
    ASSERT_TRUE(QTest::qWaitFor([&] { return student.Received().back().type == kHandInReplyType; }, 10000));
    ASSERT_EQ(exam.taken.size(), 1u);
    EXPECT_EQ(exam.taken[0].login, "ann");
    EXPECT_EQ(exam.taken[0].what, paper);

    // The teacher takes the student offline: the connection closes and the login ends.
    doc.KickUser(*g_UserList[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g_UserList[0]->m_strAddress.empty(); }, 10000));
    // The server forgets the address when it closes; the notice may reach the student after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !student.Received().empty() && student.Received().back().type == 255; }, 10000))
        << "last message " << student.Received().back().type;

    // A second server on the same port says why it cannot listen.
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink scoped(&boxes);
    CServerDoc second;
    EXPECT_FALSE(second.OnNewDocument(doc.ListeningPort(), "127.0.0.1"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find(std::to_string(doc.ListeningPort())), std::string::npos)
        << boxes.Shown()[0].text;
}

// Two seats behind one address (here both on loopback): the second's login leaves the first's;
// the first student's own new login takes it over.
TEST_F(ServerHostTest, SeatsBehindOneAddressKeepTheirOwnLogins) {
    WriteLanguages();
    LoadServerLanguageFile(Common(), 1, g_LangIni);
    CServerDoc doc;
    AddAnn();
    auto bob = std::make_unique<CEkcncUser>();
    bob->Set({"bob", "Bob", "pw", "", "", "", "", ""});
    g_UserList.push_back(std::move(bob));
    ASSERT_TRUE(doc.OnNewDocument(0, "127.0.0.1"));
    ktnet::CTrustStore trust(m_root + "/trusted");
    Student annSeat, bobSeat, annAgain;
    ktnet::CClassroomClient ann(&annSeat, &trust), other(&bobSeat, &trust), back(&annAgain, &trust);
    ASSERT_NO_FATAL_FAILURE(ConnectAsAnn(ann, doc.ListeningPort()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !annSeat.Received().empty() && g_UserList[0]->m_nConnection >= 0; }, 10000));
    const int annConnection = g_UserList[0]->m_nConnection;

    other.Connect("127.0.0.1", doc.ListeningPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.Connected(); }, 10000));
    const std::string request = LoginBlob("003bob002pwKTCNC Lab");
    other.SendServer(ktnet::BuildDataForm(30, request.data(), int(request.size()), ""));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bobSeat.Received().empty() && g_UserList[1]->m_nConnection >= 0; }, 10000));
    EXPECT_EQ(bobSeat.Received()[0].text, "KorvelSoft Student");
    EXPECT_EQ(g_UserList[0]->m_strAddress, "127.0.0.1");
    EXPECT_EQ(g_UserList[0]->m_nConnection, annConnection);
    const std::string notice = LoginBlob("Login KTCNC Lab");
    ann.SendServer(ktnet::BuildDataForm(0, notice.data(), int(notice.size()), "Login KTCNC Lab"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return annSeat.Received().size() >= 2; }, 10000));
    EXPECT_EQ(annSeat.Received()[1].text, "USER VALIDATED");

    // Ann's program comes back on a new connection before the old one was seen to leave.
    ASSERT_NO_FATAL_FAILURE(ConnectAsAnn(back, doc.ListeningPort()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !annAgain.Received().empty() && g_UserList[0]->m_nConnection != annConnection; }, 10000));
    ann.Disconnect();
    QTest::qWait(200);
    EXPECT_EQ(g_UserList[0]->m_strAddress, "127.0.0.1");
    EXPECT_EQ(g_UserList[1]->m_strAddress, "127.0.0.1");
}

// While the window's thread is busy, what a student keeps sending waits in the network, not in the
// server's memory; once the thread is free again every message is handled in its order and the
// student is still connected.
TEST_F(ServerHostTest, WhileTheWindowIsBusyAFloodWaitsInTheNetworkNotInTheServersMemory) {
    CServerDoc doc;
    std::vector<std::string> log;
    constexpr std::size_t kHeld = 1u << 20;
    // The wait is longer than a silence that drops a client: waiting input counts as heard.
    ktnet::ServerLimits limits;
    limits.pingInterval = std::chrono::milliseconds(100);
    limits.silenceDeadline = std::chrono::milliseconds(300);
    const auto served = Host(doc, log, limits, [](CServerHost& host) { host.SetBacklogLimits(kHeld, 4 * kHeld); });
    CServerHost& host = *served;

    Student student;
    ktnet::CTrustStore trust(m_root + "/trusted");
    ktnet::CClassroomClient client(&student, &trust);
    ASSERT_NO_FATAL_FAILURE(ConnectAsAnn(client, host.Port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !student.Received().empty(); }, 10000));

    const int count = 100;
    const std::string text(60000, 'm');
    for (int i = 0; i < count; ++i) client.SendServer(ktnet::BuildTextForm(1, std::to_string(1000 + i) + text));
    // The window's thread does other work for a while and takes no event.
    std::size_t mostWaiting = 0;
    for (int i = 0; i < 40; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        mostWaiting = std::max(mostWaiting, host.BacklogBytes());
    }
    EXPECT_LE(mostWaiting, kHeld + 2 * 60100) << "the server kept what the window had not taken";

    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() == std::size_t(count); }, 20000)) << log.size();
    for (int i = 0; i < count; ++i) EXPECT_EQ(log[std::size_t(i)].substr(0, 8), "ann:" + std::to_string(1000 + i));
    EXPECT_TRUE(client.Connected());
    EXPECT_EQ(host.BacklogBytes(), 0u);
}

}  // namespace

namespace {

// Guessing over the network: the third wrong password closes the connection, the teacher's log
// names the address, and a name guessed on from a new connection waits, even with the right password.
TEST_F(ServerHostTest, GuessedPasswordsCloseTheConnectionAndTheNameWaits) {
    WriteLanguages();
    LoadServerLanguageFile(Common(), 1, g_LangIni);
    CServerDoc doc;
    AddAnn();
    std::vector<std::string> log;
    doc.SetLogHook([&](const std::string& line) { log.push_back(line); });
    ASSERT_TRUE(doc.OnNewDocument(0, "127.0.0.1"));
    ktnet::CTrustStore trust(m_root + "/trusted");
    auto login = [](ktnet::CClassroomClient& client, const std::string& password) {
        const std::string request = LoginBlob("003ann" + std::string(password.size() < 10 ? "00" : "0") +
                                              std::to_string(password.size()) + password + "KTCNC Lab");
        client.SendServer(ktnet::BuildDataForm(30, request.data(), int(request.size()), ""));
    };
    Student guesser;
    ktnet::CClassroomClient first(&guesser, &trust);
    first.Connect("127.0.0.1", doc.ListeningPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.Connected(); }, 10000));
    for (const char* guess : {"a1", "b2", "c3", "d4"}) login(first, guess);
    ASSERT_TRUE(QTest::qWaitFor([&] { return guesser.closed.load(); }, 10000)) << "the guesser stayed connected";
    const auto replies = guesser.Received();
    ASSERT_EQ(replies.size(), 3u);
    for (const auto& reply : replies) EXPECT_EQ(reply.text, "loginfailed");
    // The teacher's log hears of it on the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.empty() && log.back() == "closed 127.0.0.1 3"; }, 10000));
    EXPECT_NE(std::find(log.begin(), log.end(), "failed from 127.0.0.1 as ann #1"), log.end());

    Student again;
    ktnet::CClassroomClient second(&again, &trust);
    second.Connect("127.0.0.1", doc.ListeningPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.Connected(); }, 10000));
    login(second, "e5");
    login(second, "pw");
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.Received().size() == 2; }, 10000));
    EXPECT_EQ(again.Received()[0].text, "loginfailed");
    EXPECT_EQ(again.Received()[1].text, "loginwait 1");
    EXPECT_TRUE(g_UserList[0]->m_strAddress.empty());
    // A second on, the right password logs in.
    QTest::qWait(1100);
    login(second, "pw");
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.Received().size() == 3; }, 10000));
    EXPECT_EQ(again.Received()[2].text, "KorvelSoft Student");
}

}  // namespace

namespace {

// A student's flood is handed to the window's thread at the client's rate, the rest waiting in the
// network: none of it is lost, and the flooder stays connected.
TEST_F(ServerHostTest, AStudentsMessagesReachTheWindowAtTheClientsRate) {
    CServerDoc doc;
    std::vector<std::string> log;
    constexpr double kRate = 50;
    const auto served = Host(doc, log, ktnet::ServerLimits(), [](CServerHost& host) { host.SetClientRate(kRate, 1 << 20); });
    CServerHost& host = *served;
    Student student;
    ktnet::CTrustStore trust(m_root + "/trusted");
    ktnet::CClassroomClient client(&student, &trust);
    ASSERT_NO_FATAL_FAILURE(ConnectAsAnn(client, host.Port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !student.Received().empty(); }, 10000));

    const int count = 400;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) client.SendServer(ktnet::BuildTextForm(1, "JOG " + std::to_string(i)));
    QTest::qWait(1000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The burst (twice the rate) and a second's worth per second, with a little slack.
    EXPECT_LE(double(log.size()), 2 * kRate + seconds * kRate + 10);
    EXPECT_GE(double(log.size()), 2 * kRate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() == std::size_t(count); }, 20000)) << log.size();
    EXPECT_EQ(log.back(), "ann:JOG " + std::to_string(count - 1));
    EXPECT_TRUE(client.Connected());
}

}  // namespace

namespace {

// The window's thread held for five seconds (a grading run, a box, a print): a student who logs in
// meanwhile has the login's reply and the answers to the queries within a second, a notice right
// after the login hears that it holds, and a wrong password is told at once. The login's record and
// the teacher's log lines follow once the thread is free.
TEST_F(ServerHostTest, TheLoginAndTheQueriesAreAnsweredWhileTheWindowIsBusy) {
    WriteLanguages();
    LoadServerLanguageFile(Common(), 1, g_LangIni);
    CServerDoc doc;
    AddAnn();
    doc.m_nShowCtrlTip = 0;
    doc.m_nBDOption = 2;
    doc.m_strDelPassword = "del";
    std::vector<std::string> log;
    doc.SetLogHook([&](const std::string& line) { log.push_back(line); });
    ASSERT_TRUE(doc.OnNewDocument(0, "127.0.0.1"));
    ktnet::CTrustStore trust(m_root + "/trusted");
    Student student, guesser;
    ktnet::CClassroomClient client(&student, &trust), other(&guesser, &trust);
    client.Connect("127.0.0.1", doc.ListeningPort());
    other.Connect("127.0.0.1", doc.ListeningPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.Connected() && other.Connected(); }, 10000));
    QTest::qWait(50);
    log.clear();

    using Clock = std::chrono::steady_clock;
    const Clock::time_point held = Clock::now();
    const std::string request = LoginBlob("003ann002pwKTCNC Lab");
    client.SendServer(ktnet::BuildDataForm(30, request.data(), int(request.size()), ""));
    const std::string notice = LoginBlob("Login KTCNC Lab");
    client.SendServer(ktnet::BuildDataForm(0, notice.data(), int(notice.size()), "Login KTCNC Lab"));
    for (int type : {21, 25, 22}) client.SendServer(ktnet::BuildTextForm(type, ""));
    const std::string wrong = LoginBlob("003ann002xxKTCNC Lab");
    other.SendServer(ktnet::BuildDataForm(30, wrong.data(), int(wrong.size()), ""));
    // The window's thread takes no event for five seconds.
    while (Clock::now() - held < std::chrono::seconds(5)) std::this_thread::sleep_for(std::chrono::milliseconds(10));

    std::vector<Clock::time_point> when, refusedWhen;
    const auto replies = student.Received(when);
    const auto refused = guesser.Received(refusedWhen);
    ASSERT_EQ(replies.size(), 5u);
    EXPECT_EQ(replies[0].type, 4);
    EXPECT_EQ(replies[0].text, "KorvelSoft Student");
    EXPECT_EQ(replies[1].type, 1);
    EXPECT_EQ(replies[1].text, "USER VALIDATED");
    EXPECT_EQ(replies[2].type, 21);
    EXPECT_EQ(replies[2].text, "FALSE");
    EXPECT_EQ(replies[3].type, 25);
    EXPECT_EQ(replies[3].text, "2");
    EXPECT_EQ(replies[4].type, 22);
    EXPECT_TRUE(PasswordMatchesCheck(replies[4].text, "del")) << replies[4].text;
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].text, "loginfailed");
    when.push_back(refusedWhen[0]);
    for (const Clock::time_point& at : when)
        EXPECT_LT(at - held, std::chrono::seconds(1)) << std::chrono::duration<double>(at - held).count() << " s";
    // The window has not been there yet.
    EXPECT_TRUE(g_UserList[0]->m_strAddress.empty());
    EXPECT_TRUE(log.empty());

    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return g_UserList[0]->m_strAddress == "127.0.0.1" &&
                   std::count(log.begin(), log.end(), "ann:Login KTCNC Lab") == 1 &&
                   std::count(log.begin(), log.end(), "failed from 127.0.0.1 as ann #1") == 1;
        },
        10000));
    EXPECT_EQ(g_UserList[0]->m_strProduct, "KTCNC Lab");
}

}  // namespace
