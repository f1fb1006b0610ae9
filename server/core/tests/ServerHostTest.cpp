#include "server/core/ServerDoc.h"

#include "net/ClassroomClient.h"
#include "net/MessageForms.h"
#include "net/TrustStore.h"
#include "platform/MessageBox.h"
#include "server/core/ServerLanguage.h"
#include "server/core/tests/LoginBlob.h"
#include "server/core/tests/ServerFixture.h"
#include "sharedlib/tests/ExamRecordBuilder.h"

#include <QTest>

#include <mutex>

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
    }
    void OnError(const std::string&) override {}
    std::vector<ktnet::ClassroomMessage> Received() {
        std::lock_guard lock(mutex);
        return received;
    }
    std::mutex mutex;
    std::vector<ktnet::ClassroomMessage> received;
    std::atomic<bool> closed{false};
};

using ServerHostTest = ServerFixture;

TEST_F(ServerHostTest, AStudentLogsInOverTheNetworkAndItsNoticeIsLogged) {
    WriteLanguages();
    LoadServerLanguageFile(Common(), 1, g_LangIni);
    CServerDoc doc;  // loads the (empty) register
    auto user = std::make_unique<CEkcncUser>();
    user->Set({"ann", "Ann", "pw", "", "", "", "", ""});
    g_UserList.push_back(std::move(user));
    std::vector<std::string> log;
    doc.SetLogHook([&](const std::string& line) { log.push_back(line); });
    ASSERT_TRUE(doc.OnNewDocument(0, "127.0.0.1"));
    ASSERT_GT(doc.ListeningPort(), 0);
    EXPECT_TRUE(std::filesystem::exists(InProgram("server.crt")) || std::filesystem::exists(InProgram("server.key")));

    Student student;
    ktnet::CTrustStore trust(m_root + "/trusted");
    ktnet::CClassroomClient client(&student, &trust);
    client.Connect("127.0.0.1", doc.ListeningPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.Connected(); }, 10000));
    const std::string request = LoginBlob("003ann002pwKTCNC Lab");
    client.SendServer(ktnet::BuildDataForm(30, request.data(), int(request.size()), ""));
    const std::string notice = LoginBlob("Login KTCNC Lab");
    client.SendServer(ktnet::BuildDataForm(0, notice.data(), int(notice.size()), "Login KTCNC Lab"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return student.Received().size() >= 2; }, 10000));
    const auto replies = student.Received();
    EXPECT_EQ(replies[0].type, 4);
    EXPECT_EQ(replies[0].text, "KorvelSoft Student");
    EXPECT_EQ(replies[1].type, 1);
    EXPECT_EQ(replies[1].text, "USER VALIDATED");
    EXPECT_EQ(g_UserList[0]->m_strAddress, "127.0.0.1");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "ann:Login KTCNC Lab");

    // An answered paper sent as message 123 lands in Exam/Answer as it was sent.
    const std::string paper = lumotest::PaperHeader({"Ann", "U", "7", "S1"}, 5, 60, 10, 0);
    client.SendServer(std::string(1, char(123)) + paper);
    const std::string answers = InProgram("files/Exam/Answer");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !std::filesystem::is_empty(answers); }, 10000));
    const auto stored = std::filesystem::directory_iterator(answers)->path();
    EXPECT_EQ(stored.extension(), ".ans");
    EXPECT_EQ(Read(stored.string()), paper);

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

}  // namespace
