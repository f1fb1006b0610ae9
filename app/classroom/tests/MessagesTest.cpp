// The server's message table, driven by a real server end after a real login.
#include "ClassroomPeers.h"
#include "app/commands/OutputAdders.h"
#include "state/OutputMessageList.h"
#include "state/OutputMessages.h"

namespace {

class Messages : public ClassroomFixture {
protected:
    void SetUp() override {
        ClassroomFixture::SetUp();
        Serve(teacher, shell, server, doc);
    }
    void LogIn() { ClassroomFixture::LogIn(*doc); }
    void TearDown() override {
        doc.reset();
        server.reset();
        ClassroomFixture::TearDown();
    }
    // Sends the messages, then a marker, and waits until the client has handled all of them.
    void Deliver(const std::vector<std::pair<int, std::string>>& messages) {
        for (const auto& [type, text] : messages) teacher.Send(type, text);
        teacher.Send(124, "marker");
        ASSERT_TRUE(WaitUntil([&] { return doc->GetWaitingText(0) == "marker"; }));
        WaitUntil([] { return false; }, 100);
    }
    RecordingShell shell;
    TeacherPeer teacher;
    std::unique_ptr<ktnet::CClassroomServer> server;
    std::unique_ptr<KTDocument> doc;
};

}  // namespace

TEST_F(Messages, SettingsPaperAndRecorderMessagesReachTheirWindows) {
    LogIn();
    Deliver({{21, "true"}, {25, "12abc"}, {125, "second"}, {126, "90"}, {150, "202612261530"}, {151, ""}, {152, ""},
             {204, ""}, {207, ""}, {208, "teacher stopped"}, {203, "10.0.0.5"}, {9, "unknown type"}});
    EXPECT_EQ(doc->GetControlTipsAllowed(), 0);  // only "TRUE" exactly
    EXPECT_EQ(doc->GetViewerOption(), 12);
    EXPECT_EQ(doc->GetWaitingText(1), "second");
    const std::vector<std::string> expected = {
        "wait:|second", "duration:90", "time:202612261530", "start", "stop", "children", "children", "recorder",
        "children", "recorder", "status:teacher stopped", "children", "recorder", "macro:1", "play:10.0.0.5",
        "wait:marker|second"};
    EXPECT_EQ(shell.calls, expected);
}

TEST_F(Messages, ExitNoticeShowsEachTimeButClosesOnceAndHelpRequestsAskTheUser) {
    LogIn();
    sink.QueueAnswer(kt::IDNO);
    Deliver({{255, "class is over"}, {255, "class is over"}, {205, "IP:10.0.0.9"}, {205, "Help me?IP:10.0.0.7"}});
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"class is over", "class is over", "Help me?"}));
    EXPECT_EQ(shell.Count("close"), 1);
    // No: the refusal goes back as type 207.
    ASSERT_TRUE(WaitUntil([&] { return teacher.HasReceived(207); }));

    sink.QueueAnswer(kt::IDYES);
    shell.calls.clear();
    Deliver({{205, "Help me?IP:10.0.0.7"}});
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"children", "recorder", "macro:0", "play:10.0.0.7", "wait:marker|"}));

    shell.hooksOn = true;
    Deliver({{202, "stop now"}});
    EXPECT_TRUE(BoxShown("stop now"));
}

TEST_F(Messages, ProgramStartsClosesAndSettingsNeedAConfirmedLogin) {
    teacher.login = TeacherPeer::Login::NotValidated;
    ASSERT_EQ(doc->ConnectToServer("127.0.0.1"), 1);
    ASSERT_TRUE(WaitUntil([&] { return BoxShown("Wrong password"); }));
    sink.Clear();
    Deliver({{203, "10.0.0.5"}, {255, "bye"}, {25, "7"}});
    EXPECT_FALSE(shell.Has("play:10.0.0.5"));
    EXPECT_FALSE(shell.Has("close"));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(doc->GetViewerOption(), 0);
}

TEST_F(Messages, DamagedAndOversizeMessagesAreDroppedWithoutHarm) {
    LogIn();
    server->SendToClient(teacher.last, std::string("\x06$$$$$\xFF\xFF\xFF\x7F", 10));
    server->SendToClient(teacher.last, std::string("\x06$$$$$\xF0\xFF\xFF\xFF" "abc", 13));
    server->SendToClient(teacher.last, std::string());
    Deliver({{6, "still here"}});
    const auto list = g_OutputMessages.Snapshot();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].GetText(), "2026-12-26 teacher: still here");
    EXPECT_EQ(list[0].GetKind(), KIND_NOTICE);
    EXPECT_FALSE(doc->ConnectionLost());

    server->SendToClient(teacher.last, std::string(ktnet::kMaxMessageBytes + 1, '\x06'));
    ASSERT_TRUE(WaitUntil([&] { return doc->ConnectionLost(); }));
    EXPECT_EQ(g_OutputMessages.Size(), 1u);
}

TEST(MessageList, TestRunsAndDaysPickTheirRecords) {
    const std::vector<ClassroomRecord> records = {
        {0, "2026-12-25 09:00", "a"}, {1, "2026-12-25 09:01", "b"}, {2, "2026-12-26 10:00", "c"},
        {0, "2026-12-26 11:00", "d"}, {1, "2026-12-26 11:05", "e"}};
    struct Case {
        std::string request;
        bool sent;
        std::string reply;
    };
    const Case cases[] = {
        {"0", true, "0,2026-12-26 11:00 d\n1,2026-12-26 11:05 e"},
        {"1", true, "0,2026-12-25 09:00 a\n1,2026-12-25 09:01 b\n2,2026-12-26 10:00 c"},
        {"2", false, ""},
        {"2026-12-26", true, "2,2026-12-26 10:00 c\n0,2026-12-26 11:00 d\n1,2026-12-26 11:05 e"},
        {"2026-12-27 and more", true, ""},
    };
    for (const Case& c : cases) {
        std::string reply = "old";
        EXPECT_EQ(KTDocument::BuildMessageList(c.request, records, reply), c.sent) << c.request;
        if (c.sent) {
            EXPECT_EQ(reply, c.reply) << c.request;
        }
    }
}

TEST_F(Messages, TheMessageListRequestIsAnsweredFromTheOutputList) {
    LogIn();
    AddOutputNotice("first");
    teacher.Send(5, "0");
    ASSERT_TRUE(WaitUntil([&] { return teacher.HasReceived(5); }));
    for (const auto& m : teacher.Received())
        if (m.type == 5) {
            EXPECT_NE(m.text.find(" first"), std::string::npos) << m.text;
        }
}

TEST_F(Messages, TestBoundariesOpenAndCloseTestRuns) {
    LogIn();
    state->m_messageCounter = 3;
    Deliver({{11, "begin"}});
    EXPECT_TRUE(shell.Has("run+shown"));
    const auto list = g_OutputMessages.Snapshot();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back().GetText(), "2026-12-26 teacher: begin");
    EXPECT_EQ(list.back().GetNumber(), 0);
    shell.calls.clear();
    state->m_messageCounter = 2;
    Deliver({{12, "end"}});
    EXPECT_TRUE(shell.Has("run"));
    EXPECT_EQ(state->m_messageCounter.load(), 0);
}
