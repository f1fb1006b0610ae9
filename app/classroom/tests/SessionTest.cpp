// The program's classroom session against a real server end on 127.0.0.1: the start-up's login
// makes the client document and logs in for real, the recorder's notices reach the teacher, and
// the teacher's screen-sharing messages reach the recorder side.
#include "ClassroomPeers.h"

#include "app/classroom/ClassroomSession.h"
#include "app/frame/FrameWorkspace.h"
#include "common/AppGlobals.h"
#include "state/DataFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

class Session : public ClassroomFixture {
protected:
    void SetUp() override {
        ClassroomFixture::SetUp();
        server = std::make_unique<ktnet::CClassroomServer>(&teacher);
        teacher.server = server.get();
        ASSERT_TRUE(server->Listen(m_root + "/server", 0, "127.0.0.1")) << server->Error();
        // Pinned beforehand, as the teacher would: the first meeting is the login tests' own.
        ASSERT_TRUE(ktnet::CTrustStore(m_root + "/config/trusted-servers").SetFingerprint("127.0.0.1", server->Fingerprint()));
        session = std::make_unique<CClassroomSession>(m_root + "/config/trusted-servers");
        ClassroomPorts ports;
        ports.connection = server->Port();
        session->SetPorts(ports);
        session->loggedIn = [this](const std::string& host) { loggedInHost = host; };
        SetClassroomStart(session.get());
    }
    void TearDown() override {
        SetClassroomStart(nullptr);
        session.reset();
        server.reset();
        g_MacroMode = 0;
        ClassroomFixture::TearDown();
    }
    TeacherPeer teacher;
    std::unique_ptr<ktnet::CClassroomServer> server;
    std::unique_ptr<CClassroomSession> session;
    std::string loggedInHost;
};

}  // namespace

TEST_F(Session, TheStartUpsClassroomLoginLogsInAndTheSessionSendsThroughTheDocument) {
    ASSERT_EQ(LogInToClassroom("127.0.0.1"), 1);
    ASSERT_NE(session->Document(), nullptr);
    EXPECT_EQ(GetClientDocument(), session->Document());
    ASSERT_TRUE(WaitUntil([&] { return session->Document()->IsTrustedSession(); }));
    EXPECT_EQ(loggedInHost, "127.0.0.1");
    // Neither the "not installed" notice nor any other box.
    EXPECT_TRUE(Boxes().empty());

    // The recorder's notice and the start-up's logout go to the teacher.
    session->SendClassroomText(204, "sharing ended");
    session->SendText("bye", 255);
    ASSERT_TRUE(WaitUntil([&] { return teacher.HasReceived(204) && teacher.HasReceived(255); }));
    for (const auto& m : teacher.Received()) {
        if (m.type == 204) {
            EXPECT_EQ(m.text, "sharing ended");
        }
    }
}

TEST_F(Session, TheTeachersScreenSharingSetsTheMacroModeAndAStopNoticeWithoutRecorderShowsNothing) {
    ASSERT_EQ(LogInToClassroom("127.0.0.1"), 1);
    ASSERT_TRUE(WaitUntil([&] { return session->Document()->IsTrustedSession(); }));
    teacher.Send(203, "127.0.0.1");
    EXPECT_TRUE(WaitUntil([&] { return g_MacroMode.load() == kMacroTeachIn; }));
    // No recorder in the globals here: nothing was hooked, so the teacher's notice is not shown.
    teacher.Send(202, "stop now");
    std::string status;
    session->statusSink = [&](const std::string& text, int) { status = text; };
    teacher.Send(208, "stopped again");
    EXPECT_TRUE(WaitUntil([&] { return status == "stopped again"; }));
    EXPECT_FALSE(BoxShown("stop now"));
}

TEST_F(Session, ARefusedConnectionLeavesTheStartUpWithoutLogin) {
    server.reset();
    sink.QueueAnswer(kt::IDNO);
    EXPECT_EQ(LogInToClassroom("127.0.0.1"), 0);
    EXPECT_TRUE(loggedInHost.empty());
}

TEST_F(Session, AnAnsweredPaperHandedBackOpensInThePaperViewer) {
    const std::string bin = m_root + "/viewer-bin", seen = m_root + "/viewer-argument";
    std::filesystem::create_directories(bin);
    std::ofstream(bin + "/KTPaperAns") << "#!/bin/sh\nprintf %s \"$1\" > " << seen << ".part && mv " << seen << ".part " << seen << "\n";
    std::filesystem::permissions(bin + "/KTPaperAns", std::filesystem::perms::owner_all);
    const std::string app = GetAppDirectory(), data = GetDataDirectory();
    const int language = g_LanguageIndex;
    SetAppDirectory(bin);
    SetDataDirectory(bin);
    g_LanguageIndex = 1;
    static_cast<IClassroomShell*>(session.get())->StartPaperViewer("/home/s/my paper.ans");
    for (int i = 0; i < 100 && !std::filesystem::exists(seen); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SetAppDirectory(app);
    SetDataDirectory(data);
    g_LanguageIndex = language;
    std::ifstream in(seen);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "/home/s/my paper.ans1");
}
