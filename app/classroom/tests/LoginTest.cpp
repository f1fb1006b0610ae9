// The login against a real server end on 127.0.0.1: the request's form, every reply case, and the
// faults of the connection (refused, no answer, changed certificate, a server that goes away).
#include "ClassroomPeers.h"
#include "PeerProcess.h"
#include "app/frame/FrameTimerRule.h"
#include "app/frame/FrameWorkspace.h"

#include <QTimer>

namespace {

class Login : public ClassroomFixture {
protected:
    void Start(TeacherPeer::Login login = TeacherPeer::Login::Normal) {
        teacher = std::make_unique<TeacherPeer>(login);
        Serve(*teacher, shell, server, doc);
    }
    void TearDown() override {
        doc.reset();
        server.reset();
        ClassroomFixture::TearDown();
    }
    RecordingShell shell;
    std::unique_ptr<TeacherPeer> teacher;
    std::unique_ptr<ktnet::CClassroomServer> server;
    std::unique_ptr<KTDocument> doc;
};

}  // namespace

TEST_F(Login, ValidatedStudentSendsTheEncipheredRequestAndTakesTheSettingsOnlyAfterTheLogin) {
    Start();
    ASSERT_EQ(LogInToServer(*doc, "127.0.0.1"), 1);
    ASSERT_TRUE(WaitUntil([&] { return doc->IsLoginValidated() == 1; }));
    EXPECT_EQ(doc->IsRoleAccepted(), 1);
    EXPECT_EQ(state->m_userType, 0);
    EXPECT_TRUE(doc->IsTrustedSession());
    // "%03d%s%03d%s%s": name of 5, password of 12, the product.
    EXPECT_EQ(teacher->request, "005alice012pw-123456789KTCNC Lab");
    EXPECT_EQ(teacher->loginText, "LOGIN KTCNC Lab");
    EXPECT_EQ(teacher->plainLogin, "LOGIN KTCNC Lab");
    ASSERT_TRUE(WaitUntil([&] { return teacher->HasReceived(23); }));
    std::vector<int> order;
    for (const auto& m : teacher->Received()) order.push_back(m.type);
    EXPECT_EQ(order, (std::vector<int>{30, 0, 21, 22, 23}));
    EXPECT_TRUE(WaitUntil([&] { return doc->GetControlTipsAllowed() == 1; }));
    EXPECT_EQ(doc->GetDeletionPassword(), "del-pw");
    EXPECT_TRUE(Boxes().empty());
}

// The frame timer ends an unconfirmed login from its third tick on; a confirmed one stays until
// the student leaves, however long the lesson lasts.
TEST_F(Login, TheFrameTimerKeepsAConfirmedStudentAndEndsAnUnconfirmedLogin) {
    struct Case {
        TeacherPeer::Login login;
        int endingTick;  // -1: never within the ticks run
    };
    const Case cases[] = {{TeacherPeer::Login::Normal, -1},
                          {TeacherPeer::Login::NotValidated, 2},
                          {TeacherPeer::Login::RoleGarbage, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.login));
        doc.reset();
        server.reset();
        Start(c.login);
        ASSERT_EQ(doc->ConnectToServer("127.0.0.1"), 1);
        ASSERT_TRUE(WaitUntil([&] { return doc->IsTrustedSession() || !Boxes().empty(); }));
        WaitUntil([] { return false; }, 200);
        const IFrameWorkspace& workspace = GetFrameWorkspace();
        CFrameTimerRule rule;
        int ending = -1;
        for (int tick = 0; tick < 10 && ending < 0; ++tick)
            if (rule.OnTick(state->m_runMode, workspace.LoginValidated(), workspace.RoleAccepted())) ending = tick;
        EXPECT_EQ(ending, c.endingTick);
    }
}

// A server met for the first time is shown with its name and fingerprint before the first login;
// the login goes only to a server whose pin is stored, and the student is told when it cannot be.
TEST_F(Login, AFirstServerIsConfirmedOnceAndAPinThatCannotBeStoredSendsNoLogin) {
    prePin = false;
    enum class Profile { Fresh, ReadOnly, Unreadable };
    struct Case {
        const char* what;
        Profile profile;
        int answer;
        int result;
        bool asked, login;
        const char* box;  // after the question, when it is asked
    };
    const Case cases[] = {
        {"confirmed", Profile::Fresh, kt::IDYES, 1, true, true, nullptr},
        {"refused", Profile::Fresh, kt::IDNO, 0, true, false, nullptr},
        {"read-only profile", Profile::ReadOnly, kt::IDYES, 0, true, false, "pin of 127.0.0.1 not stored in "},
        {"trust file unreadable", Profile::Unreadable, kt::IDYES, 0, false, false, "pin of 127.0.0.1 not stored in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.Clear();
        doc.reset();
        server.reset();
        const std::string config = m_root + "/config";
        std::filesystem::remove_all(config);
        std::filesystem::create_directories(config);
        // A folder in the trust file's place cannot be read; nobody, root neither, writes a file
        // into /proc.
        if (c.profile == Profile::Unreadable) std::filesystem::create_directories(config + "/trusted-servers");
        trustPath = c.profile == Profile::ReadOnly ? "/proc/self/kt-profile/trusted-servers" : "";
        Start();
        sink.QueueAnswer(c.answer);
        EXPECT_EQ(doc->ConnectToServer("127.0.0.1"), c.result);
        std::vector<std::string> expected;
        if (c.asked) expected.push_back("first time 127.0.0.1: " + ktnet::CTrustStore::Grouped(server->Fingerprint()) + "?");
        std::vector<std::string> boxes = Boxes();
        if (c.box) {
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes.back().rfind(c.box, 0), 0u) << boxes.back();
            boxes.pop_back();
        }
        EXPECT_EQ(boxes, expected);
        WaitUntil([] { return false; }, 300);
        EXPECT_EQ(teacher->HasReceived(30) || teacher->HasReceived(0), c.login);
        EXPECT_EQ(doc->IsLoginValidated() == 1, c.login);
        EXPECT_EQ(doc->Trust().Fingerprint("127.0.0.1"), c.login ? server->Fingerprint() : "");
    }
    // Asked once: the next login to the confirmed server goes on without a word.
    sink.Clear();
    doc.reset();
    server.reset();
    trustPath.clear();
    std::filesystem::remove_all(m_root + "/config");
    Start();
    sink.QueueAnswer(kt::IDYES);
    ASSERT_EQ(doc->ConnectToServer("127.0.0.1"), 1);
    doc.reset();
    sink.Clear();
    doc = std::make_unique<KTDocument>(&shell, m_root + "/config/trusted-servers");
    SetClientDocument(doc.get());
    ClassroomPorts ports;
    ports.connection = server->Port();
    doc->SetPorts(ports);
    ASSERT_EQ(doc->ConnectToServer("127.0.0.1"), 1);
    EXPECT_TRUE(WaitUntil([&] { return doc->IsTrustedSession(); }));
    EXPECT_TRUE(Boxes().empty());
}

// The request holds a user name and a password of at most 255 bytes each: longer ones are refused
// with a word, never cut and sent.
TEST_F(Login, NamesAndPasswordsPast255BytesAreRefusedWithAMessage) {
    const struct {
        std::size_t user, password;
        bool sent;
    } cases[] = {{255, 5, true}, {256, 5, false}, {5, 255, true}, {5, 256, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.user) + "/" + std::to_string(c.password));
        sink.Clear();
        doc.reset();
        server.reset();
        state->m_userName = std::string(c.user, 'u');
        state->m_password = std::string(c.password, 'p');
        Start();
        ASSERT_EQ(doc->ConnectToServer("127.0.0.1"), 1);
        ASSERT_TRUE(WaitUntil([&] { return teacher->HasReceived(23); }));
        // The network thread posts the box to this thread before it sends 23, and the wait for the
        // connection may have ended before this thread took it: what is posted is handed out now.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(teacher->HasReceived(30), c.sent);
        EXPECT_EQ(BoxShown("too long"), !c.sent);
        if (c.sent) {
            EXPECT_EQ(teacher->request.substr(0, 3), std::to_string(c.user).insert(0, 3 - std::to_string(c.user).size(), '0'));
        }
    }
}

TEST_F(Login, ATeacherRoleMakesTheUserATeacher) {
    Start();
    teacher->role = "KorvelSoft Teacher";
    ASSERT_EQ(doc->ConnectToServer("127.0.0.1"), 1);
    ASSERT_TRUE(WaitUntil([&] { return doc->IsLoginValidated() == 1; }));
    EXPECT_EQ(state->m_userType, 1);
}

TEST_F(Login, EveryRefusalShowsItsTextAndLeavesTheFlagUnset) {
    struct Case {
        TeacherPeer::Login login;
        std::string box;
        int validated, roleAccepted;
    };
    const Case cases[] = {
        {TeacherPeer::Login::ValidationGarbage, "Error Occured, ECODE 1", 0, 1},
        {TeacherPeer::Login::RoleGarbage, "Error Occured, ECODE 2", 1, 0},
        {TeacherPeer::Login::RoleUnderOtherKey, "Error Occured, ECODE 3", 1, 0},
        {TeacherPeer::Login::ValidationUnderOtherKey, "Error Occured, ECODE 4", 0, 1},
        {TeacherPeer::Login::RefuseUser, "The user name is not registered", 0, 0},
        {TeacherPeer::Login::NotValidated, "Wrong password", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        sink.Clear();
        doc.reset();
        server.reset();
        Start(c.login);
        ASSERT_EQ(doc->ConnectToServer("127.0.0.1"), 1);
        ASSERT_TRUE(WaitUntil([&] { return BoxShown(c.box); }));
        WaitUntil([] { return false; }, 200);
        EXPECT_EQ(doc->IsLoginValidated(), c.validated);
        EXPECT_EQ(doc->IsRoleAccepted(), c.roleAccepted);
        EXPECT_FALSE(doc->IsTrustedSession());
        // Settings of a session that is not confirmed are never applied.
        EXPECT_EQ(doc->GetControlTipsAllowed(), 0);
        EXPECT_EQ(doc->GetDeletionPassword(), "");
    }
}

TEST_F(Login, ARefusedConnectionAsksAgainAndNoGivesUp) {
    Start();
    ClassroomPorts ports;
    ports.connection = 1;
    doc->SetPorts(ports);
    sink.QueueAnswer(kt::IDYES);
    sink.QueueAnswer(kt::IDNO);
    EXPECT_EQ(doc->ConnectToServer("127.0.0.1"), 0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Try again?", "Try again?"}));
}

TEST_F(Login, ASilentPeerIsWaitedForAtMostFiveSecondsWhileTheWindowKeepsRunning) {
    Start();
    lumotest::PeerProcess hang({lumotest::Python(), std::string(KT_SOURCE_DIR) + "/sharedlib/tests/data/http_server.py", "hang"});
    const int port = std::atoi(hang.FirstLine().c_str());
    ASSERT_GT(port, 0);
    ClassroomPorts ports;
    ports.connection = port;
    doc->SetPorts(ports);
    int ticks = 0;
    QTimer gui;
    QObject::connect(&gui, &QTimer::timeout, [&] { ++ticks; });
    gui.start(100);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(doc->ConnectToServer("127.0.0.1"), 0);
    EXPECT_GE(clock.elapsed(), KTDocument::kConnectWaitMs - 50);
    EXPECT_LT(clock.elapsed(), KTDocument::kConnectWaitMs + 2000);
    EXPECT_GE(ticks, 30);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Try again?"}));
}

TEST_F(Login, AChangedCertificateIsRefusedWithAClearMessageAndNothingIsSent) {
    Start();
    ASSERT_TRUE(doc->Trust().SetFingerprint("127.0.0.1", std::string(64, '0')));
    EXPECT_EQ(doc->ConnectToServer("127.0.0.1"), 0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"certificate of 127.0.0.1 changed", "Try again?"}));
    EXPECT_TRUE(teacher->Received().empty());
}

TEST_F(Login, AServerThatGoesAwayMidLoginClosesTheProgramOnlyWithTheWorkSavedAndNotInAnExam) {
    struct Case {
        bool exam, unsaved, saves;
        std::string box;
        bool closes;
    };
    const Case cases[] = {
        {false, false, true, "lost", true},
        {true, false, true, "lost, answers saved to /tmp/work.tmp, stay", false},
        {false, true, true, "lost, saved to /tmp/work.tmp", true},
        {true, false, false, "lost, not saved", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        sink.Clear();
        shell = RecordingShell();
        shell.exam = c.exam;
        shell.unsaved = c.unsaved;
        shell.saves = c.saves;
        doc.reset();
        server.reset();
        // The server hears the login and dies before it answers.
        Start(TeacherPeer::Login::Silent);
        ASSERT_EQ(doc->ConnectToServer("127.0.0.1"), 1);
        ASSERT_TRUE(WaitUntil([&] { return teacher->HasReceived(23); }));
        server->Close();
        ASSERT_TRUE(WaitUntil([&] { return !sink.Shown().empty(); }));
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
        EXPECT_EQ(shell.Has("save"), c.exam || c.unsaved);
        EXPECT_EQ(shell.Has("close"), c.closes);
        EXPECT_TRUE(doc->ConnectionLost());
        EXPECT_EQ(doc->IsLoginValidated(), 0);
    }
}
