#include "server/core/ServerDoc.h"

#include "common/PasswordCheck.h"
#include "net/MessageForms.h"
#include "server/core/ClientConnections.h"
#include "platform/DiagnosticLog.h"
#include "platform/MessageBox.h"
#include "server/core/LoginText.h"
#include "server/core/ReceivedFiles.h"
#include "server/core/ServerLanguage.h"
#include "server/core/UsersPane.h"
#include "server/core/tests/FakeConnections.h"
#include "server/core/tests/FakeExamDesk.h"
#include "server/core/tests/ServerFixture.h"
#include "sharedlib/core/MessageCipher.h"
#include "sharedlib/tests/ExamRecordBuilder.h"

#include <functional>

namespace {

class ServerDocMessagesTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        WriteLanguages();
        LoadServerLanguageFile(Common(), 1, g_LangIni);
        m_doc = std::make_unique<CServerDoc>();
        m_doc->SetConnections(&m_net);
        m_doc->SetBroadcastDelay(0);
        m_doc->SetLogHook([this](const std::string& line) { m_log.push_back(line); });
        AddUser("ann", "pw");
        AddUser("bob", "pw");
        AddUser("tea", "tpw");
        m_doc->m_strTeacherName = "tea";
    }
    void TearDown() override {
        if (m_recording) kt::SetMessageBoxSink(m_previousBoxes);
        m_doc.reset();
        g_SelectedUserNames.clear();
        g_SendToAllUsers = false;
        ServerFixture::TearDown();
    }

    static void AddUser(const std::string& name, const std::string& password) {
        auto user = std::make_unique<CEkcncUser>();
        user->Set({name, name, password, "", "", "", "", ""});
        g_UserList.push_back(std::move(user));
    }
    static std::string Blob(const std::string& text, std::string* key = nullptr) {
        std::string blob(text.size() + 32, '\0');
        char keyText[32] = {};
        int length = 0;
        EncryptKTCNCStringReturnKey(text, keyText, reinterpret_cast<unsigned char*>(blob.data()), &length);
        blob.resize(size_t(length));
        if (key) *key = keyText;
        return blob;
    }
    static std::pair<std::string, std::string> Open(const std::string& blob) {
        std::string key(blob.size() + 1, '\0'), text(blob.size() + 1, '\0');
        if (!DecryptKTCNCStringReturnKey(reinterpret_cast<const unsigned char*>(blob.data()), int(blob.size()),
                                         key.data(), text.data()))
            return {};
        return {key.c_str(), text.c_str()};
    }
    void Receive(int connection, const std::string& bytes) { m_doc->HandlerServerMessage(connection, bytes); }
    // The last message sent to the connection.
    ktnet::ClassroomMessage LastTo(int connection) {
        ktnet::ClassroomMessage message;
        message.type = -1;
        for (const auto& [id, bytes] : m_net.sent) {
            if (id == connection) ktnet::ReadMessage(bytes, message);
        }
        return message;
    }
    // Logs a user in on a new connection from the address; the role text of the reply.
    std::string LogIn(int connection, const std::string& address, const std::string& user, const std::string& pw) {
        m_doc->HandlerConnect(connection, address);
        const std::string blob = Blob(LoginRequest(user, pw));
        Receive(connection, ktnet::BuildDataForm(30, blob.data(), int(blob.size()), ""));
        return LastTo(connection).text;
    }
    static std::string LoginRequest(const std::string& user, const std::string& pw) {
        char head[8], mid[8];
        std::snprintf(head, sizeof head, "%03d", int(user.size()));
        std::snprintf(mid, sizeof mid, "%03d", int(pw.size()));
        return head + user + mid + pw + "KTCNC Lab";
    }
    CEkcncUser& User(size_t i) { return *g_UserList[i]; }
    // The boxes shown go to m_boxes; the server's language file holds these lines only. Then ann
    // logs in on connection 2.
    void RecordBoxesAndLogInAnn(const std::string& language) {
        m_previousBoxes = kt::SetMessageBoxSink(&m_boxes);
        m_recording = true;
        Write(Common() + "/lang/en_server.ini", language);
        LoadServerLanguageFile(Common(), 1, g_LangIni);
        LogIn(2, "10.0.0.5", "ann", "pw");
    }

    FakeConnections m_net;
    std::unique_ptr<CServerDoc> m_doc;
    std::vector<std::string> m_log;
    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_previousBoxes = nullptr;
    bool m_recording = false;
};

TEST_F(ServerDocMessagesTest, LoginTextSplit) {
    struct Case {
        const char* text;
        bool ok;
        const char* user;
        const char* password;
        const char* product;
    } cases[] = {
        {"003abc002pw", true, "abc", "pw", ""},
        {"003abc002pwKTCNC Lab", true, "abc", "pw", "KTCNC Lab"},
        {"003abc2pw", false, "", "", ""},           // nine characters
        {"003abc02pw", true, "abc", "", ""},        // the password's last byte missing
        {"009abc002pwxx", true, "abc002pwx", "", ""},  // no room for the password's digits
        {"003abc099pwxxxx", true, "abc", "", ""},     // a password past the end
        {"000abc002pwxx", false, "", "", ""},
        {"050abc002pwxx", false, "", "", ""},
        {"xyzabc002pwxx", false, "", "", ""},
    };
    for (const Case& c : cases) {
        LoginText login;
        EXPECT_EQ(SplitLoginText(c.text, login), c.ok) << c.text;
        EXPECT_EQ(login.user, c.user) << c.text;
        EXPECT_EQ(login.password, c.password) << c.text;
        EXPECT_EQ(login.product, c.product) << c.text;
    }
}

TEST_F(ServerDocMessagesTest, LoginRepliesUnderTheClientsKey) {
    // A password that could not be opened is empty: nobody logs in with it.
    AddUser("eve", "x");
    g_UserList.back()->SetText(CEkcncUser::PASSWORD, "");
    struct Case {
        std::string data;
        std::string reply;
        bool clientKey;
    } cases[] = {
        {Blob("003ann0pw"), "failrequest", true},  // nine characters
        {"not a cipher blob", "failrequest", false},
        // A name nobody has and a wrong password read alike.
        {Blob(LoginRequest("cid", "pw")), "loginfailed", true},
        {Blob(LoginRequest("ann", "wrong")), "loginfailed", true},
        {Blob(LoginRequest("ann", "")), "loginfailed", true},
        {Blob(LoginRequest("eve", "")), "loginfailed", true},
        {Blob(LoginRequest("ann", "pw")), "KorvelSoft Student", true},
    };
    for (const Case& c : cases) {
        // Each on a fresh connection: three failures close one.
        m_doc->HandlerConnect(1, "10.0.0.5");
        std::string key;
        if (c.clientKey) key = Open(c.data).first;
        Receive(1, ktnet::BuildDataForm(30, c.data.data(), int(c.data.size()), ""));
        const ktnet::ClassroomMessage reply = LastTo(1);
        EXPECT_EQ(reply.type, 4);
        EXPECT_EQ(reply.text, c.reply);
        const auto [replyKey, replyText] = Open(reply.data);
        EXPECT_EQ(replyText, c.reply);
        EXPECT_EQ(replyKey, c.clientKey ? key : std::string("KTCNCSRV")) << c.reply;
        if (c.reply != std::string("KorvelSoft Student")) m_doc->HandlerDisconnect(1);
    }
    EXPECT_EQ(User(0).m_strAddress, "10.0.0.5");
    EXPECT_EQ(User(0).m_strProduct, "KTCNC Lab");
    EXPECT_TRUE(m_doc->m_strLoginPassword.empty());
    for (const std::string& line : m_log) EXPECT_EQ(line.find("pw"), std::string::npos) << line;
}

// Guessing passwords: a connection is closed at its third failure; past its free failures a name
// and an address wait, longer with each failure; while one waits nothing is checked, the right
// password neither; the teacher's log names the address.
TEST_F(ServerDocMessagesTest, GuessedPasswordsCloseTheConnectionAndTheNameAndTheAddressWait) {
    auto now = CLoginGuard::Clock::now();
    m_doc->SetLoginClock([&] { return now; });
    auto attempt = [&](int connection, const std::string& user, const std::string& pw) {
        const std::string blob = Blob(LoginRequest(user, pw));
        Receive(connection, ktnet::BuildDataForm(30, blob.data(), int(blob.size()), ""));
        return LastTo(connection).text;
    };
    m_doc->HandlerConnect(1, "10.0.0.8");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(attempt(1, "ann", "guess" + std::to_string(i)), "loginfailed") << i;
    EXPECT_EQ(m_net.closed, std::vector<int>{1});
    EXPECT_EQ(m_log.front(), "failed from 10.0.0.8 as ann #1");
    EXPECT_EQ(m_log.back(), "closed 10.0.0.8 3");
    m_doc->HandlerDisconnect(1);

    // Before any login a connection hears the name it tried itself, or none; never another's.
    m_doc->HandlerConnect(2, "10.0.0.8");
    m_doc->HandlerConnect(9, "10.0.0.9");
    const std::string notice = Blob("Login KTCNC Lab");
    Receive(9, ktnet::BuildDataForm(0, notice.data(), int(notice.size()), "Login"));
    EXPECT_EQ(LastTo(9).text, "nologin ");

    // The name's fourth failure makes it wait a second, from every address.
    EXPECT_EQ(attempt(2, "ann", "guess3"), "loginfailed");
    EXPECT_EQ(m_log.back(), "wait 10.0.0.8 ann 1");
    Receive(2, ktnet::BuildDataForm(0, notice.data(), int(notice.size()), "Login"));
    EXPECT_EQ(LastTo(2).text, "nologin ann");
    EXPECT_EQ(attempt(2, "ann", "pw"), "loginwait 1");
    EXPECT_EQ(attempt(9, "ann", "pw"), "loginwait 1");
    EXPECT_TRUE(User(0).m_strAddress.empty());
    // Another name from another address is not held up.
    EXPECT_EQ(attempt(9, "bob", "pw"), "KorvelSoft Student");
    now += std::chrono::seconds(1);
    m_doc->HandlerConnect(3, "10.0.0.8");
    EXPECT_EQ(attempt(3, "ann", "pw"), "KorvelSoft Student");
    EXPECT_EQ(User(0).m_nConnection, 3);

    // One address guessing many names: ten free failures, then 1, 2, 4 s ... up to the bound.
    const int waits[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 8, 16, 30, 30};
    int connection = 100;
    for (int i = 0; i < int(std::size(waits)); ++i) {
        m_doc->HandlerConnect(connection, "10.0.0.20");
        EXPECT_EQ(attempt(connection, "nobody" + std::to_string(i), "x"), "loginfailed") << i;
        const std::string wait = "wait 10.0.0.20 nobody" + std::to_string(i) + " " + std::to_string(waits[i]);
        EXPECT_EQ(m_log.back() == wait, waits[i] > 0) << i << ": " << m_log.back();
        // While it waits, the right password of a real user from there is not even looked at.
        if (waits[i] > 0) {
            EXPECT_EQ(attempt(connection, "bob", "pw"), "loginwait " + std::to_string(waits[i])) << i;
        }
        m_doc->HandlerDisconnect(connection++);
        now += std::chrono::seconds(waits[i]);
    }
    // Quiet for a quarter of an hour, the address is forgotten.
    now += std::chrono::minutes(15);
    m_doc->HandlerConnect(connection, "10.0.0.20");
    EXPECT_EQ(attempt(connection, "bob", "pw"), "KorvelSoft Student");
    for (const std::string& line : m_log) EXPECT_EQ(line.find("guess"), std::string::npos) << line;
}

TEST(LoginGuard, TablesStayWithinTheirBound) {
    CLoginGuard guard;
    CLoginGuard::Limits limits;
    limits.maxEntries = 8;
    guard.SetLimits(limits);
    const auto start = CLoginGuard::Clock::now();
    for (int i = 0; i < 100; ++i)
        guard.Failed("10.1.0." + std::to_string(i), "name" + std::to_string(i), start + std::chrono::milliseconds(i));
    EXPECT_EQ(guard.AddressEntries(), 8u);
    EXPECT_EQ(guard.NameEntries(), 8u);
    // The newest are kept: the last address still counts its failure.
    EXPECT_EQ(guard.Failed("10.1.0.99", "name99", start + std::chrono::seconds(1)).addressFailures, 2);
}

TEST_F(ServerDocMessagesTest, SameNameTwiceTakesTheRecordWhosePasswordMatches) {
    AddUser("ann", "second");
    EXPECT_EQ(LogIn(1, "10.0.0.5", "ann", "second"), "KorvelSoft Student");
    EXPECT_TRUE(User(0).m_strAddress.empty());
    EXPECT_EQ(User(3).m_strAddress, "10.0.0.5");
}

TEST_F(ServerDocMessagesTest, TeacherRoleMovedLoginsAndReconnects) {
    EXPECT_EQ(LogIn(1, "10.0.0.9", "tea", "tpw"), "KorvelSoft Teacher");
    EXPECT_EQ(m_doc->m_strTeacherAddress, "10.0.0.9");
    // The same user from another client: the login moves, the old connection's end changes nothing.
    EXPECT_EQ(LogIn(2, "10.0.0.5", "ann", "pw"), "KorvelSoft Student");
    EXPECT_EQ(LogIn(3, "10.0.0.6", "ann", "pw"), "KorvelSoft Student");
    m_doc->HandlerDisconnect(2);
    EXPECT_EQ(User(0).m_strAddress, "10.0.0.6");
    // Another seat behind the same address connects and logs in: ann's login stays hers.
    EXPECT_EQ(LogIn(4, "10.0.0.6", "bob", "pw"), "KorvelSoft Student");
    EXPECT_EQ(User(0).m_strAddress, "10.0.0.6");
    EXPECT_EQ(User(0).m_nConnection, 3);
    EXPECT_EQ(User(1).m_nConnection, 4);
    const std::string notice = Blob("Login KTCNC Lab");
    Receive(3, ktnet::BuildDataForm(0, notice.data(), int(notice.size()), "Login"));
    EXPECT_EQ(LastTo(3).text, "USER VALIDATED");
    // A login ends with its own connection.
    m_doc->HandlerDisconnect(3);
    EXPECT_TRUE(User(0).m_strAddress.empty());
    EXPECT_EQ(User(0).m_strStatus.rfind("left ", 0), 0u) << User(0).m_strStatus;
    EXPECT_EQ(User(1).m_strAddress, "10.0.0.6");
    // The teacher's role ends with the teacher's login.
    m_doc->HandlerDisconnect(1);
    EXPECT_TRUE(m_doc->m_strTeacherAddress.empty());
}

// A student program that signs in again as someone else on its connection: the first login ends
// there, so its row does not stay online once the connection is gone, and the senders and the
// notices find the user who holds the connection now.
TEST_F(ServerDocMessagesTest, ALoginOfAnotherUserOnTheSameConnectionEndsTheFirst) {
    EXPECT_EQ(LogIn(1, "10.0.0.9", "tea", "tpw"), "KorvelSoft Teacher");
    EXPECT_EQ(LogIn(2, "10.0.0.5", "ann", "pw"), "KorvelSoft Student");
    const std::string blob = Blob(LoginRequest("bob", "pw"));
    Receive(2, ktnet::BuildDataForm(30, blob.data(), int(blob.size()), ""));
    EXPECT_EQ(LastTo(2).text, "KorvelSoft Student");
    EXPECT_TRUE(User(0).m_strAddress.empty());
    EXPECT_EQ(User(0).m_strStatus.rfind("left ", 0), 0u) << User(0).m_strStatus;
    EXPECT_EQ(m_doc->FindUserByConnection(2), &User(1));
    // A wrong password leaves the connection's login as it is.
    const std::string wrong = Blob(LoginRequest("ann", "no"));
    Receive(2, ktnet::BuildDataForm(30, wrong.data(), int(wrong.size()), ""));
    EXPECT_EQ(User(1).m_nConnection, 2);
    // The teacher's connection signed in as a student holds the teacher's role no more.
    const std::string student = Blob(LoginRequest("ann", "pw"));
    Receive(1, ktnet::BuildDataForm(30, student.data(), int(student.size()), ""));
    EXPECT_TRUE(m_doc->m_strTeacherAddress.empty());
    EXPECT_TRUE(User(2).m_strAddress.empty());
    g_SelectedUserNames = {"ann", "bob", "tea"};
    m_net.sent.clear();
    m_doc->SendToClients("x", 24);
    EXPECT_EQ(m_net.TypesTo(1), std::vector<int>{24});
    EXPECT_EQ(m_net.TypesTo(2), std::vector<int>{24});
    m_doc->HandlerDisconnect(2);
    m_doc->HandlerDisconnect(1);
    EXPECT_EQ(m_doc->UsersPaneText().substr(m_doc->UsersPaneText().rfind(':')), ": 0");
}

// The teacher's account deleted from the register, or renamed there, while its program is logged
// in: that connection's next request is checked against the register as it is now.
TEST_F(ServerDocMessagesTest, ATeacherDeletedOrRenamedInTheRegisterHoldsTheRoleNoMore) {
    const std::string templates = Program() + "/files/Exam/FaultTemp";
    const std::string tmpl = std::string("\x07\0\0\0Spindle", 11) + "zlib";
    const std::string asBob = Blob(LoginRequest("bob", "pw"));
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"deleted", [] { g_UserList.erase(g_UserList.begin() + 2); }},
        {"renamed", [] { g_UserList[2]->SetText(CEkcncUser::USER_NAME, "tea2"); }},
    };
    int teacher = 10;
    for (const auto& [how, change] : changes) {
        const int student = teacher + 1;
        ASSERT_EQ(LogIn(teacher, "10.0.0.9", "tea", "tpw"), "KorvelSoft Teacher") << how;
        LogIn(student, "10.0.0.5", "ann", "pw");
        change();
        m_net.sent.clear();
        Receive(teacher, ktnet::BuildTextForm(203, ""));
        EXPECT_EQ(LastTo(teacher).type, 202) << how;
        EXPECT_EQ(LastTo(teacher).text, "noteacher") << how;
        EXPECT_TRUE(m_net.TypesTo(student).empty()) << how;
        EXPECT_TRUE(m_doc->m_strTeacherAddress.empty()) << how;
        // Signed in as a student on that connection, it stores no fault template.
        Receive(teacher, ktnet::BuildDataForm(30, asBob.data(), int(asBob.size()), ""));
        EXPECT_EQ(LastTo(teacher).text, "KorvelSoft Student") << how;
        Receive(teacher, std::string(1, char(128)) + tmpl);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(templates), {}), 0) << how;
        m_doc->HandlerDisconnect(teacher);
        m_doc->HandlerDisconnect(student);
        if (g_UserList.size() == 2) AddUser("tea", "tpw");
        g_UserList[2]->SetText(CEkcncUser::USER_NAME, "tea");
        teacher += 2;
    }
}

TEST_F(ServerDocMessagesTest, RepliesByTypeAndCondition) {
    m_doc->m_nShowCtrlTip = 0;
    m_doc->m_nBDOption = 2;
    // Each holds a blank, which no hash string does: a salt or hash that spells a short password
    // by chance is no leak.
    m_doc->m_strDelPassword = "del word";
    m_doc->m_strWPPassword = "wp word";
    m_doc->HandlerConnect(9, "10.0.0.7");  // nobody logged in here
    struct Case {
        int connection;
        int type;
        const char* text;
        int replyType;  // -1: none
        const char* reply;
    };
    auto run = [&](const std::vector<Case>& cases, const char* stage) {
        for (const Case& c : cases) {
            m_net.sent.clear();
            Receive(c.connection, ktnet::BuildTextForm(c.type, c.text));
            const ktnet::ClassroomMessage reply = LastTo(c.connection);
            EXPECT_EQ(reply.type, c.replyType) << stage << " type " << c.type << " from " << c.connection;
            if (c.replyType >= 0) {
                EXPECT_EQ(reply.text, c.reply) << stage << " type " << c.type;
            }
        }
    };
    run({{9, 21, "", 21, "FALSE"}, {9, 25, "", 25, "2"}, {9, 22, "", -1, ""}, {9, 23, "", -1, ""},
         {9, 0, "hello", 1, "nologin "}, {9, 200, "", 202, "noteacher"}, {9, 203, "", 202, "noteacher"},
         {9, 204, "", 202, "noteacher"}, {9, 205, "", 208, "noteacher"}, {9, 207, "", -1, ""}},
        "no teacher");
    EXPECT_TRUE(m_net.sent.empty());  // 207 with neither address sends nothing

    LogIn(1, "10.0.0.9", "tea", "tpw");
    LogIn(2, "10.0.0.5", "ann", "pw");
    // The two passwords go as their salted checks, never as themselves.
    for (const auto& [type, password] : {std::pair{22, "del word"}, {23, "wp word"}}) {
        Receive(2, ktnet::BuildTextForm(type, ""));
        const ktnet::ClassroomMessage check = LastTo(2);
        EXPECT_EQ(check.type, type);
        EXPECT_EQ(check.text.find(password), std::string::npos) << check.text;
        EXPECT_TRUE(PasswordMatchesCheck(check.text, password)) << check.text;
        EXPECT_FALSE(PasswordMatchesCheck(check.text, "x")) << check.text;
    }
    run({{2, 0, "hi", 1, "USER VALIDATED"},
         {2, 200, "", 202, "setteacher"}, {1, 200, "", -1, ""}, {2, 203, "", 202, "notteacher"},
         {2, 204, "", -1, ""}, {1, 205, "", 208, "noass"}, {9, 205, "", 208, "failass"}},
        "teacher in");
    m_net.sent.clear();
    Receive(2, ktnet::BuildTextForm(205, ""));
    EXPECT_EQ(LastTo(1).type, 205);
    EXPECT_EQ(LastTo(1).text, "requestass ann IP:10.0.0.5");
    EXPECT_EQ(m_doc->m_strAssistAddress, "10.0.0.5");
    run({{9, 205, "", 208, "hasass 10.0.0.5"}}, "assisting");
    // A connection that never logged in cannot end it.
    run({{9, 207, "", -1, ""}}, "assisting");
    EXPECT_TRUE(m_net.sent.empty());
    EXPECT_EQ(m_doc->m_strAssistAddress, "10.0.0.5");
    m_net.sent.clear();
    Receive(2, ktnet::BuildTextForm(207, ""));
    EXPECT_EQ(LastTo(2).type, 207);
    EXPECT_EQ(LastTo(1).text, "10.0.0.9");
    EXPECT_TRUE(m_doc->m_strAssistAddress.empty());
    // Screen sharing from the teacher reaches everybody else.
    m_net.sent.clear();
    Receive(1, ktnet::BuildTextForm(203, ""));
    EXPECT_EQ(LastTo(2).type, 203);
    EXPECT_EQ(LastTo(2).text, "10.0.0.9");
    EXPECT_EQ(LastTo(9).type, 203);
    EXPECT_EQ(LastTo(1).type, -1);
}

TEST_F(ServerDocMessagesTest, AssistanceAndScreenSharingGoToTheSeatBehindASharedAddress) {
    // The teacher and two students all behind one address.
    LogIn(1, "10.0.0.5", "tea", "tpw");
    LogIn(2, "10.0.0.5", "ann", "pw");
    LogIn(3, "10.0.0.5", "bob", "pw");
    m_net.sent.clear();
    Receive(1, ktnet::BuildTextForm(203, ""));
    EXPECT_EQ(m_net.TypesTo(2), std::vector<int>{203});
    EXPECT_EQ(m_net.TypesTo(3), std::vector<int>{203});
    EXPECT_TRUE(m_net.TypesTo(1).empty());

    m_net.sent.clear();
    Receive(3, ktnet::BuildTextForm(205, ""));
    EXPECT_EQ(m_net.TypesTo(1), std::vector<int>{205});
    EXPECT_EQ(LastTo(1).text, "requestass bob IP:10.0.0.5");
    // Ann's login ends: bob's assistance goes on, and its end reaches bob.
    m_doc->HandlerDisconnect(2);
    EXPECT_EQ(m_doc->m_strAssistAddress, "10.0.0.5");
    m_net.sent.clear();
    Receive(1, ktnet::BuildTextForm(207, ""));
    EXPECT_EQ(m_net.TypesTo(3), std::vector<int>{207});
    EXPECT_EQ(m_net.TypesTo(1), std::vector<int>{207});
    EXPECT_TRUE(m_doc->m_strAssistAddress.empty());
}

TEST_F(ServerDocMessagesTest, ParsedFormsAndWhoMayUpload) {
    LogIn(2, "10.0.0.5", "ann", "pw");
    const std::string data(200, 'd');
    CMsg* message = m_doc->ParseMessage(5, ktnet::BuildDataForm(40, data.data(), 200, "after"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->m_nDataLength, 200);
    EXPECT_EQ(message->m_strText, "after");
    std::string negative = ktnet::BuildDataForm(40, "ab", 2, "t");
    negative.replace(6, 4, "\xFF\xFF\xFF\xFF");
    std::string oversized = ktnet::BuildDataForm(40, "ab", 2, "t");
    oversized[6] = 100;
    EXPECT_EQ(m_doc->ParseMessage(2, negative), nullptr);
    EXPECT_EQ(m_doc->ParseMessage(2, oversized), nullptr);

    const std::string workpiece(300 * 1024, 'w');
    Receive(2, std::string(1, char(127)) + workpiece);
    std::vector<std::filesystem::path> stored;
    for (const auto& entry : std::filesystem::directory_iterator(Program() + "/files/Exam/Workpiece"))
        stored.push_back(entry.path());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].extension(), ".wpi");
    EXPECT_EQ(Read(stored[0].string()), workpiece);

    // Another connection from the same address is nobody.
    m_doc->m_strDelPassword = "del";
    m_doc->m_Clients.emplace_back(3, "10.0.0.5");
    Receive(3, std::string(1, char(127)) + "x");
    Receive(3, ktnet::BuildTextForm(22, ""));
    Receive(3, ktnet::BuildTextForm(131, "Exam\\FaultFile\\ann"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Program() + "/files/Exam/Workpiece"), {}), 1);
    EXPECT_EQ(LastTo(3).type, -1);
    EXPECT_FALSE(std::filesystem::exists(Program() + "/files/Exam/FaultFile/ann"));
    // The login's own connection makes one plain folder below Exam\FaultFile as KTMAC names it
    // before its upload, nothing else.
    for (const char* name : {"../escape", "/abs", "a/b", "..", "ann", "Exam\\FaultFile\\", "Exam\\FaultFile\\..",
                             "Exam\\FaultFile\\..\\escape", "Exam\\FaultFile\\a\\b", "Exam\\Paper\\x", "Exam/FaultFilex"})
        Receive(2, ktnet::BuildTextForm(131, name));
    EXPECT_FALSE(std::filesystem::exists(Program() + "/files/Exam/FaultFile/ann"));
    Receive(2, ktnet::BuildTextForm(131, "Exam\\FaultFile\\Lathe01[Spindle]"));
    Receive(2, ktnet::BuildTextForm(131, "exam/faultfile/ann"));
    EXPECT_TRUE(std::filesystem::is_directory(Program() + "/files/Exam/FaultFile/Lathe01[Spindle]"));
    EXPECT_TRUE(std::filesystem::is_directory(Program() + "/files/Exam/FaultFile/ann"));
    EXPECT_FALSE(std::filesystem::exists(Program() + "/files/escape"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Program() + "/files/Exam/FaultFile"), {}), 2);

    // Notices are logged and kept.
    Receive(2, ktnet::BuildTextForm(1, "AUTO"));
    EXPECT_EQ(m_log.back(), "ann:AUTO");
    EXPECT_EQ(User(0).m_strStatus, "AUTO");
    EXPECT_EQ(m_doc->m_MessageList.back(), "AUTO");

    // A flood of notices keeps the newest and counts them all.
    const size_t kept = CServerDoc::kMessagesKept;
    for (size_t i = 0; i < kept + 5; ++i) Receive(2, ktnet::BuildTextForm(1, "N" + std::to_string(i)));
    EXPECT_EQ(m_doc->m_MessageList.size(), kept);
    EXPECT_EQ(m_doc->m_MessageList.front(), "N5");
    EXPECT_EQ(m_doc->m_MessageList.back(), "N" + std::to_string(kept + 4));
    EXPECT_EQ(User(0).m_Messages.size(), CServerDoc::kUserMessagesKept);
    EXPECT_EQ(User(0).m_Messages.back(), "N" + std::to_string(kept + 4));
    EXPECT_EQ(m_doc->MessagesPaneText(), " Messages : " + std::to_string(kept + 6));

    // Long notices are kept by their size too: the newest within the bounds.
    auto bytes = [](const std::vector<std::string>& list) {
        size_t n = 0;
        for (const std::string& text : list) n += text.size();
        return n;
    };
    const std::string longText(60000, 'L');
    const int longOnes = int(CServerDoc::kMessageBytesKept / longText.size()) + 20;
    for (int i = 0; i < longOnes; ++i) Receive(2, ktnet::BuildTextForm(1, std::to_string(10000 + i) + longText));
    const std::string newest = std::to_string(10000 + longOnes - 1) + longText;
    EXPECT_LE(bytes(m_doc->m_MessageList), CServerDoc::kMessageBytesKept);
    EXPECT_GT(bytes(m_doc->m_MessageList), CServerDoc::kMessageBytesKept / 2);
    EXPECT_EQ(m_doc->m_MessageList.back(), newest);
    EXPECT_LE(bytes(User(0).m_Messages), CServerDoc::kUserMessageBytesKept);
    EXPECT_GT(bytes(User(0).m_Messages), CServerDoc::kUserMessageBytesKept / 2);
    EXPECT_EQ(User(0).m_Messages.back(), newest);
    // A single notice longer than the bounds is still kept, alone.
    const std::string huge(CServerDoc::kUserMessageBytesKept, 'H');
    ASSERT_TRUE(m_doc->StoreUserMessage(2, huge + "x"));
    ASSERT_EQ(User(0).m_Messages.size(), 1u);
    EXPECT_EQ(User(0).m_Messages.back(), huge + "x");
}

TEST_F(ServerDocMessagesTest, AHandedInPaperGoesToTheRunningExamAsTheSendersOwnAndItsAnswerBackToHim) {
    RecordBoxesAndLogInAnn("[CEkcncPaper]\nMSG_FAILSAVE=failsave\nMSG_HANDEDIN=%s handed in %s: %s/%s\n");
    // No running exam to take it: the teacher and the student are told.
    Receive(2, std::string(1, char(123)) + "paper");
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "failsave");
    HandInReply reply;
    ASSERT_TRUE(ParseHandInReply(LastTo(2).text, reply));
    EXPECT_EQ(LastTo(2).type, kHandInReplyType);
    EXPECT_EQ(reply.verdict, HandInVerdict::Failed);

    // With it: the bytes of message 123 and the text of message 132, each as ann's, and its answer
    // to ann alone; the teacher's log tells the score.
    auto desk = std::make_unique<FakeExamDesk>();
    FakeExamDesk& exam = *desk;
    m_doc->SetExamDesk(std::move(desk));
    m_net.sent.clear();
    Receive(2, std::string(1, char(123)) + "paper bytes");
    Receive(2, std::string(1, char(kHandInNoticeType)) + "ann_1.ans\t5\tsum");
    ASSERT_EQ(exam.taken.size(), 2u);
    EXPECT_EQ(exam.taken[0].login, "ann");
    EXPECT_EQ(exam.taken[0].what, "paper bytes");
    EXPECT_EQ(exam.taken[1].what, "ann_1.ans\t5\tsum");
    EXPECT_EQ(m_net.TypesTo(2), (std::vector<int>{kHandInReplyType, kHandInReplyType}));
    EXPECT_EQ(m_net.sent.size(), 2u);
    EXPECT_EQ(m_log.back(), "ann handed in : 4.5/10");
    // A connection nobody logged in on hands in nothing.
    m_doc->HandlerConnect(3, "10.0.0.6");
    Receive(3, std::string(1, char(123)) + "paper");
    EXPECT_EQ(exam.taken.size(), 2u);
}

TEST_F(ServerDocMessagesTest, AnEmptyWorkpieceIsRefusedAsAFailedUploadAndTheStoredOnesStay) {
    RecordBoxesAndLogInAnn("[CWPBaseInfor]\nMSG_FAILSAVEWPINFO=failsavewp\n");
    const std::string folder = Program() + "/files/Exam/Workpiece";
    Receive(2, std::string(1, char(127)) + "wpi");
    m_net.sent.clear();
    Receive(2, std::string(1, char(127)));
    std::vector<std::string> stored;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) stored.push_back(Read(entry.path().string()));
    EXPECT_EQ(stored, std::vector<std::string>{"wpi"});
    EXPECT_TRUE(m_net.sent.empty());  // a failed upload is not answered
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "failsavewp");
}

// The header of a fault file as KTMAC's upload writes it: seven texts, full mark and score, then
// its own records and the packed lab.
std::string FaultFileBytes(const std::vector<std::string>& texts, int32_t full = 100, int32_t score = 85) {
    std::string out;
    auto put = [&out](int32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(char(uint8_t(uint32_t(v) >> (8 * i))));
    };
    for (const std::string& text : texts) {
        put(int32_t(text.size()));
        out += text;
    }
    put(full);
    put(score);
    return out + std::string("\0\0\0\0packed lab", 14);
}

TEST_F(ServerDocMessagesTest, FaultTemplatesFromTheTeacherAndFaultFilesAreStoredUnderTheirNames) {
    kt::RecordingMessageBoxSink boxes;
    kt::MessageBoxSink* previous = kt::SetMessageBoxSink(&boxes);
    Write(Common() + "/lang/en_server.ini", "[CFaultTemplateInfor]\nFAILSAVE=failsave\nMSG_NOTYOURS=not yours %s\nMSG_OTHERSTUDENT=other %s %s\n");
    LoadServerLanguageFile(Common(), 1, g_LangIni);
    LogIn(1, "10.0.0.9", "tea", "tpw");
    LogIn(2, "10.0.0.5", "ann", "pw");
    LogIn(4, "10.0.0.7", "bob", "pw");
    const std::string exam = Program() + "/files/Exam";
    auto count = [](const std::string& folder) {
        return std::distance(std::filesystem::directory_iterator(folder), {});
    };

    // A template is stored as sent, only from the teacher; two of one millisecond are both kept.
    const std::string tmpl = std::string("\x07\0\0\0Spindle", 11) + "zlib";
    Receive(2, std::string(1, char(128)) + tmpl);
    EXPECT_EQ(count(exam + "/FaultTemp"), 0);
    Receive(1, std::string(1, char(128)) + tmpl);
    ASSERT_EQ(count(exam + "/FaultTemp"), 1);
    const auto stored = *std::filesystem::directory_iterator(exam + "/FaultTemp");
    EXPECT_EQ(stored.path().extension(), ".ftlz");
    EXPECT_EQ(stored.path().stem().string().size(), 14u);
    EXPECT_EQ(Read(stored.path().string()), tmpl);
    std::string first, second;
    ASSERT_TRUE(SaveReceivedTemplate(tmpl, &first, "04030905070042"));
    ASSERT_TRUE(SaveReceivedTemplate("", &second, "04030905070042"));
    EXPECT_EQ(std::filesystem::path(first).filename(), "04030905070042.ftlz");
    EXPECT_EQ(std::filesystem::path(second).filename(), "04030905070042_1.ftlz");

    // A fault file: "<title>[<text>]/<number>[<name>][<unit>].fclz", the whole file as sent; the
    // same student's next one replaces it.
    const std::vector<std::string> texts = {"Spindle", "Lathe01", "Li", "C3", "12", "M", "A"};
    const std::string fault = FaultFileBytes(texts);
    Receive(2, std::string(1, char(129)) + fault);
    const std::string path = exam + "/FaultFile/Lathe01[Spindle]/12[Li][A].fclz";
    EXPECT_EQ(Read(path), fault);
    const std::string again = FaultFileBytes(texts, 100, 90);
    Receive(2, std::string(1, char(129)) + again);
    EXPECT_EQ(Read(path), again);
    EXPECT_EQ(count(exam + "/FaultFile/Lathe01[Spindle]"), 1);
    FaultFileHeader header;
    ASSERT_TRUE(ReadFaultFileHeader(again, header, true));
    EXPECT_EQ(header.number, "12");
    EXPECT_EQ(header.classNo, "C3");
    EXPECT_EQ(header.score, 90);
    EXPECT_TRUE(boxes.Shown().empty());
    // Another student's file of ann's particulars is refused, ann's kept and the teacher told.
    Receive(4, std::string(1, char(129)) + FaultFileBytes(texts, 100, 0));
    EXPECT_EQ(Read(path), again);
    EXPECT_EQ(m_log.back(), "not yours bob");
    EXPECT_TRUE(boxes.Shown().empty());
    // A file in another registered student's name (his full name or login, case aside) is refused
    // and the teacher told; one in the sender's own name, or a name nobody has, is stored.
    User(0).SetText(CEkcncUser::FULL_NAME, "Ann Lee");
    const struct {
        const char* name;
        bool taken;
    } named[] = {{"Ann Lee", false}, {"ANN", false}, {"bob", true}, {"Wu", true}};
    for (const auto& n : named) {
        SCOPED_TRACE(n.name);
        const size_t logged = m_log.size();
        Receive(4, std::string(1, char(129)) + FaultFileBytes({"Spindle", "Lathe01", n.name, "C3", "31", "M", "B"}));
        EXPECT_EQ(std::filesystem::exists(exam + "/FaultFile/Lathe01[Spindle]/31[" + std::string(n.name) + "][B].fclz"), n.taken);
        if (!n.taken) {
            EXPECT_EQ(m_log.size() > logged ? m_log.back() : "", "other bob ann");
        }
    }
    EXPECT_TRUE(boxes.Shown().empty());

    // Names that would leave their folder or never be listed, and damaged headers: nothing stored.
    const std::vector<std::vector<std::string>> bad = {
        {"..", "Lathe01", "Li", "", "12", "", "A"},   {"Spindle", "../x", "Li", "", "12", "", "A"},
        {"Spindle", "Lathe01", "L/i", "", "12", "", "A"}, {"Spindle", "Lathe01", "Li", "", "1\x01", "", "A"},
        {"Spindle", "Lathe01", "Li", "", "12", "", "C:"}, {"Spindle", "", "Li", "", "12", "", "A"},
    };
    for (const auto& b : bad) Receive(2, std::string(1, char(129)) + FaultFileBytes(b));
    Receive(2, std::string(1, char(129)) + fault.substr(0, 20));
    Receive(2, std::string(1, char(129)) + "\xFF\xFF\xFF\x7F");
    EXPECT_EQ(boxes.Shown().size(), bad.size() + 2);
    EXPECT_EQ(count(exam + "/FaultFile"), 1);
    EXPECT_FALSE(std::filesystem::exists(exam + "/x"));
    kt::SetMessageBoxSink(previous);
}

TEST_F(ServerDocMessagesTest, Senders) {
    LogIn(1, "10.0.0.5", "ann", "pw");
    LogIn(2, "10.0.0.6", "bob", "pw");
    m_doc->HandlerConnect(3, "10.0.0.6");  // another client behind bob's address, not logged in
    LogIn(4, "10.0.0.6", "bob", "pw");
    m_net.sent.clear();

    m_doc->SendToClient(1, "t", 7, {});
    EXPECT_EQ(m_net.sent.back().second, ktnet::BuildTextForm(7, "t"));
    m_doc->SendToClients("nobody", 11);
    EXPECT_EQ(m_net.sent.size(), 1u);  // an empty selection sends nothing
    g_SelectedUserNames = {"ann", "ann"};
    m_doc->SendToClients("p", 120);
    ASSERT_EQ(m_net.sent.size(), 2u);
    EXPECT_EQ(m_net.sent.back(), std::make_pair(1, ktnet::BuildTextForm(121, "p")));
    // Behind one address, only the selected user's own connection gets it.
    g_SelectedUserNames = {"bob"};
    m_doc->SendToClients("b", 11);
    ASSERT_EQ(m_net.sent.size(), 3u);
    EXPECT_EQ(m_net.sent.back(), std::make_pair(4, ktnet::BuildTextForm(11, "b")));

    // Before any teacher, every connection gets it.
    m_net.sent.clear();
    m_doc->SendToAllButTeacher("s", 204);
    EXPECT_EQ(m_net.sent.size(), m_doc->m_Clients.size());

    // 255 drops only the user's own connection behind the address (bob is on 4, not on 2).
    m_net.sent.clear();
    EXPECT_TRUE(m_doc->KickUser(User(1)));
    ASSERT_EQ(m_net.closed.size(), 1u);
    EXPECT_EQ(m_net.closed[0], 4);
    EXPECT_EQ(m_net.sent.back(), std::make_pair(4, ktnet::BuildTextForm(255, "offline")));
    EXPECT_FALSE(m_doc->SendToAddress("10.9.9.9", "x", 1));
}

TEST_F(ServerDocMessagesTest, DownloadMessagesArePacedOnTheTimer) {
    LogIn(1, "10.0.0.5", "ann", "pw");
    LogIn(2, "10.0.0.6", "bob", "pw");
    std::vector<std::pair<int, std::function<void()>>> timers;
    m_doc->SetTimerHook([&](int ms, std::function<void()> then) { timers.emplace_back(ms, std::move(then)); });
    m_doc->SetBroadcastDelay(3);
    m_net.sent.clear();
    for (int type : {121, 160, 164}) {
        SCOPED_TRACE(type);
        g_SendToAllUsers = true;
        m_doc->SendToClients("path", type);
        m_doc->SendToClients("after", 11);
        g_SendToAllUsers = false;
        ASSERT_EQ(m_net.sent.size(), 1u);
        ASSERT_EQ(timers.size(), 1u);
        EXPECT_EQ(timers[0].first, 30);
        auto next = std::move(timers[0].second);
        timers.clear();
        next();  // the second download message, then its own pause
        ASSERT_EQ(m_net.sent.size(), 2u);
        ASSERT_EQ(timers.size(), 1u);
        next = std::move(timers[0].second);
        timers.clear();
        next();  // the two 11s go back to back
        EXPECT_EQ(m_net.sent.size(), 4u);
        EXPECT_TRUE(timers.empty());
        m_net.sent.clear();
    }
}

}  // namespace

namespace {

TEST_F(ServerDocMessagesTest, CommandsAndPanes) {
    int ran = 0;
    std::vector<int> pane;
    EXPECT_FALSE(m_doc->OnCommand(32797));  // no dialog registered
    m_doc->RegisterCommand(32797, [&] { ++ran; });
    EXPECT_TRUE(m_doc->OnCommand(32797));
    EXPECT_EQ(ran, 1);
    for (int test : {32784, 32785, 32786}) m_doc->RegisterCommand(test, [&] { ++ran; });
    struct Case {
        int running;
        bool params, begin, end;
    } cases[] = {{0, true, true, false}, {1, false, false, true}};
    for (const Case& c : cases) {
        m_doc->m_bTestRunning = c.running;
        EXPECT_EQ(m_doc->IsCommandEnabled(32784), c.params) << c.running;
        EXPECT_EQ(m_doc->IsCommandEnabled(32785), c.begin) << c.running;
        EXPECT_EQ(m_doc->IsCommandEnabled(32786), c.end) << c.running;
    }
    EXPECT_FALSE(m_doc->OnCommand(32800));  // no users pane yet
    m_doc->SetUsersPaneCommands([&](int command) { pane.push_back(command); });
    EXPECT_TRUE(m_doc->OnCommand(32801));
    EXPECT_EQ(pane, std::vector<int>{32801});
    EXPECT_TRUE(m_doc->OnCommand(32780));

    Write(Common() + "/lang/en_server.ini", "[CServerDoc]\nsTemp=Online\nversion=V\ntime=T\n");
    LoadServerLanguageFile(Common(), 1, g_LangIni);
    EXPECT_EQ(m_doc->UsersPaneText(), "Online: 0");
    EXPECT_EQ(m_doc->MessagesPaneText(), " Messages : 0");
    LogIn(1, "10.0.0.5", "ann", "pw");
    Receive(1, ktnet::BuildTextForm(1, "AUTO"));
    EXPECT_EQ(m_doc->UsersPaneText(), "Online: 1");
    EXPECT_EQ(m_doc->MessagesPaneText(), " Messages : 1");
    const std::string about = m_doc->AboutText();
    EXPECT_EQ(about.rfind("V:", 0), 0u) << about;
    EXPECT_NE(about.find("\n\nT:"), std::string::npos) << about;
}

}  // namespace

namespace {

// The rows and messages the users pane was asked to show.
class FakePane : public IUsersPane {
public:
    int UpdateUser(const CEkcncUser& user) override {
        rows.push_back(user.Get(CEkcncUser::USER_NAME));
        return 1;
    }
    void AddUserMessage(const CEkcncUser& user, const std::string& text) override {
        messages.push_back(user.Get(CEkcncUser::USER_NAME) + " " + text);
    }
    std::vector<std::string> rows, messages;
};

TEST_F(ServerDocMessagesTest, TheUsersPaneFollowsLoginsLogoutsAndMessages) {
    FakePane pane;
    m_doc->SetUsersPane(&pane);
    LogIn(1, "10.0.0.5", "ann", "pw");
    Receive(1, ktnet::BuildTextForm(2, "G01 X10"));
    m_doc->HandlerDisconnect(1);  // ends ann's login
    LogIn(3, "10.0.0.6", "bob", "pw");
    m_doc->HandlerDisconnect(3);
    EXPECT_EQ(pane.rows, (std::vector<std::string>{"ann", "ann", "bob", "bob"}));
    EXPECT_EQ(pane.messages, std::vector<std::string>{"ann G01 X10"});
    m_doc->SetUsersPane(nullptr);
}

}  // namespace

namespace {

// A connection is no news for the teacher: its trace goes to the standard output, not the log.
TEST_F(ServerDocMessagesTest, AConnectionWritesNothingIntoTheTeachersLog) {
    std::vector<std::string> diagnostics;
    const kt::DiagnosticSink previous =
        kt::SetDiagnosticSink([&](const std::string& line) { diagnostics.push_back(line); });
    testing::internal::CaptureStdout();
    m_doc->HandlerConnect(1, "10.0.0.5");
    const std::string out = testing::internal::GetCapturedStdout();
    kt::SetDiagnosticSink(previous);
    EXPECT_TRUE(diagnostics.empty()) << diagnostics.front();
    EXPECT_TRUE(m_log.empty()) << m_log.front();
    EXPECT_EQ(out, "Connected!\n");
}

TEST_F(ServerDocMessagesTest, HostingAnewEndsEveryLogin) {
    LogIn(1, "10.0.0.5", "ann", "pw");
    LogIn(2, "10.0.0.9", "tea", "tpw");
    m_doc->DeleteContents();
    EXPECT_TRUE(m_doc->m_Clients.empty());
    EXPECT_TRUE(User(0).m_strAddress.empty());
    EXPECT_TRUE(User(2).m_strAddress.empty());
    EXPECT_TRUE(m_doc->m_strTeacherAddress.empty());
}

}  // namespace

namespace {

// A real box runs an event loop of its own, in which the next messages of the network are handled.
// This sink does what that loop would: while the box is open, whatever the test queued arrives.
class LoopingBoxes : public kt::MessageBoxSink {
public:
    int Show(const kt::MessageBoxRequest& request) override {
        shown.push_back(request.text);
        ++depth;
        deepest = std::max(deepest, depth);
        while (!arriving.empty()) {
            auto next = std::move(arriving.front());
            arriving.erase(arriving.begin());
            next();
        }
        --depth;
        return kt::IDOK;
    }
    std::vector<std::function<void()>> arriving;
    std::vector<std::string> shown;
    int depth = 0, deepest = 0;
};

TEST_F(ServerDocMessagesTest, ABoxAboutAStudentsUploadNeitherStacksUpNorMixesUpTheMessagesHandledUnderIt) {
    Write(Common() + "/lang/en_server.ini", "[CEkcncPaper]\nMSG_FAILSAVE=failsave\n[CFaultTemplateInfor]\nFAILSAVE=faultfail\n");
    LoadServerLanguageFile(Common(), 1, g_LangIni);
    LoopingBoxes boxes;
    kt::ScopedMessageBoxSink scoped(&boxes);
    LogIn(2, "10.0.0.5", "ann", "pw");
    m_doc->HandlerConnect(3, "10.0.0.6");
    const std::string damagedPaper = std::string(1, char(123)) + "garbage";
    const std::string damagedFault = std::string(1, char(129)) + "\xFF\xFF\xFF\x7F";
    // While the teacher reads the first box, ann keeps sending damaged uploads of both kinds and
    // bob logs in.
    for (int i = 0; i < 20; ++i) {
        boxes.arriving.push_back([&] { Receive(2, damagedPaper); });
        boxes.arriving.push_back([&] { Receive(2, damagedFault); });
    }
    const std::string blob = Blob(LoginRequest("bob", "pw"));
    boxes.arriving.push_back([&] { Receive(3, ktnet::BuildDataForm(30, blob.data(), int(blob.size()), "")); });
    const size_t sentBefore = m_net.sent.size();
    Receive(2, damagedPaper);

    EXPECT_EQ(boxes.deepest, 1) << "boxes opened over each other";
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"failsave"}));
    // bob has his role, and ann, who only uploaded, got no answer meant for a login: her papers'
    // answers alone.
    EXPECT_EQ(LastTo(3).type, 4);
    EXPECT_EQ(LastTo(3).text, "KorvelSoft Student");
    for (size_t i = sentBefore; i < m_net.sent.size(); ++i) {
        ktnet::ClassroomMessage message;
        ASSERT_EQ(ktnet::ReadMessage(m_net.sent[i].second, message), ktnet::ReadResult::Ok);
        if (m_net.sent[i].first == 2) {
            EXPECT_EQ(message.type, kHandInReplyType);
        }
    }
    // What was not shown is in the log.
    EXPECT_GE(std::count(m_log.begin(), m_log.end(), "failsave"), 20);
    EXPECT_GE(std::count(m_log.begin(), m_log.end(), "faultfail"), 20);

    // Once the box is closed, the next failure has its box again.
    Receive(2, damagedFault);
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"failsave", "faultfail"}));
}

}  // namespace
