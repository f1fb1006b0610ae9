// The server's message table, driven by a real server end after a real login.
#include "ClassroomPeers.h"
#include "PeerProcess.h"
#include "app/startup/AppLog.h"
#include "app/commands/OutputAdders.h"
#include "platform/GuiBusy.h"
#include "state/OutputMessageList.h"
#include "state/OutputMessages.h"

#include <QTimer>

#include <fstream>
#include <thread>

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

// A GUI thread that took a flood on itself would stall for seconds; on a loaded machine a 20 ms
// tick may come a few hundred ms late.
constexpr qint64 kFrozenMs = 1500;

// Runs the GUI thread until done(), watching the longest gap between two ticks of its 20 ms timer.
qint64 LongestGapUntil(const std::function<bool()>& done, const std::function<void()>& watch, int timeoutMs) {
    QElapsedTimer since;
    since.start();
    qint64 longest = 0;
    QTimer gui;
    QObject::connect(&gui, &QTimer::timeout, [&] {
        longest = std::max(longest, since.restart());
        watch();
    });
    gui.start(20);
    EXPECT_TRUE(WaitUntil(done, timeoutMs));
    return longest;
}

int LogLinesWith(const std::string& text) {
    std::ifstream in(AppLogPath());
    std::string line;
    int n = 0;
    while (std::getline(in, line)) n += line.find(text) != std::string::npos;
    return n;
}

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

    // Monitor notices and test boundaries reach the list in the order they were sent, which
    // decides the test run each notice belongs to.
    g_OutputMessages.Clear();
    Deliver({{6, "a"}, {11, "begin"}, {6, "b"}, {12, "end"}, {6, "c"}});
    std::vector<std::string> texts;
    for (const CEkcncError& e : g_OutputMessages.Snapshot()) texts.push_back(e.GetText().substr(20));
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "begin", "b", "end", "c"}));
}

// A teacher's machine that floods the client: the windows keep their turn, and the queues, the
// output list and the log stay bounded.
TEST_F(Messages, AMonitorFloodKeepsTheWindowsTurnAndTheListQueueAndLogBounded) {
    LogIn();
    const std::string log = m_root + "/ktcncmsg.log";
    ASSERT_TRUE(g_OutputMessages.StartJournal(log));
    const int count = 100000;
    std::thread teacherThread([&] {
        for (int i = 0; i < count; ++i) teacher.Send(6, "notice " + std::to_string(100000 + i) + " abcdef");
        teacher.Send(124, "marker");
    });
    std::size_t mostQueued = 0, mostListed = 0;
    const qint64 gap = LongestGapUntil(
        [&] { return doc->GetWaitingText(0) == "marker" && doc->QueuedMonitorMessages() == 0; },
        [&] {
            mostQueued = std::max(mostQueued, doc->QueuedMonitorMessages());
            mostListed = std::max(mostListed, g_OutputMessages.Size());
        },
        60000);
    teacherThread.join();
    EXPECT_LT(gap, kFrozenMs);
    EXPECT_LE(mostQueued, KTDocument::kMaxQueuedMonitorMessages);
    EXPECT_LE(mostListed, COutputMessageList::kDefaultCapacity);
    const std::vector<CEkcncError> list = g_OutputMessages.Snapshot();
    ASSERT_FALSE(list.empty());
    // The newest notices are kept; those that found the queue full were dropped with one line
    // for each flood.
    EXPECT_NE(list.back().GetText().find("notice"), std::string::npos);
    EXPECT_LE(LogLinesWith("monitor messages come faster"), count / int(KTDocument::kMaxQueuedMonitorMessages));
    g_OutputMessages.FlushJournal();
    EXPECT_LE(std::filesystem::file_size(log), 4 + 2 * COutputMessageList::kDefaultCapacity * CEkcncError::kRecordSize);
    g_OutputMessages.StopJournal();
    g_OutputMessages.Clear();
}

TEST_F(Messages, DownloadFloodsWaitInABoundedQueueAndTheSameFileIsAskedForOnce) {
    LogIn();
    // Downloads that never end, so that every one asked for stays queued.
    lumotest::PeerProcess hang({lumotest::Python(), std::string(KT_SOURCE_DIR) + "/sharedlib/tests/data/http_server.py", "hang"});
    ClassroomPorts hanging = doc->Ports();
    hanging.http = std::atoi(hang.FirstLine().c_str());
    ASSERT_GT(hanging.http, 0);
    doc->SetPorts(hanging);
    for (int i = 0; i < 3; ++i) teacher.Send(2, "Exam\\Exercise\\same.kex");
    teacher.Send(124, "first");
    ASSERT_TRUE(WaitUntil([&] { return doc->GetWaitingText(0) == "first"; }));
    EXPECT_EQ(doc->PendingDownloads(), 1);

    const int count = 100000;
    std::thread teacherThread([&] {
        for (int i = 0; i < count; ++i) teacher.Send(2, "Exam\\Exercise\\e" + std::to_string(i) + ".kex");
        teacher.Send(124, "marker");
    });
    int mostPending = 0;
    const qint64 gap = LongestGapUntil([&] { return doc->GetWaitingText(0) == "marker"; },
                                       [&] { mostPending = std::max(mostPending, doc->PendingDownloads()); }, 60000);
    teacherThread.join();
    EXPECT_LT(gap, kFrozenMs);
    EXPECT_LE(mostPending, KTDocument::kMaxPendingDownloads);
    EXPECT_EQ(doc->PendingDownloads(), KTDocument::kMaxPendingDownloads);
    EXPECT_FALSE(shell.Has("exercise:1"));
}

namespace {

// A real box runs an event loop of its own while it waits for its answer; this one does too, for a
// moment, and counts the boxes open at once. The first stays open until holdFirst() says so, as a
// user who reads it slowly: a network thread that a loaded machine holds up still fills the queue
// while it is open, where a box answered in its moment would let the queue run dry in between.
class LoopingBoxes : public kt::MessageBoxSink {
public:
    int Show(const kt::MessageBoxRequest& request) override {
        bool first;
        {
            std::lock_guard lock(mutex);
            first = shown.empty();
            shown.push_back(request.text);
        }
        ++depth;
        deepest = std::max(deepest, depth);
        if (first && holdFirst) heldUntilDone = WaitUntil(holdFirst, 30000);
        WaitUntil([] { return false; }, 20);
        --depth;
        return kt::IDNO;
    }
    std::vector<std::string> Shown() {
        std::lock_guard lock(mutex);
        return shown;
    }
    std::mutex mutex;
    std::vector<std::string> shown;
    int depth = 0, deepest = 0;
    std::function<bool()> holdFirst;
    bool heldUntilDone = false;
};

}  // namespace

// While the GUI thread waits for a cycle start's translation, a box the server asks for and the
// work its messages hand to the windows wait: a box's loop would run the timers and take clicks,
// and the windows' work could change the programs being translated. They come once it has ended.
TEST_F(Messages, BoxesAndWindowWorkWaitWhileACycleStartTranslates) {
    LogIn();
    kt::MarkBusyWork(true);
    teacher.Send(255, "class is over");
    teacher.Send(124, "held");
    ASSERT_TRUE(WaitUntil([&] { return doc->QueuedServerBoxes() == 1 && doc->QueuedWindowWork() == 1; }));
    WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(shell.Count("wait:held|"), 0);
    kt::MarkBusyWork(false);
    EXPECT_TRUE(WaitUntil([&] { return shell.Count("wait:held|") == 1 && !Boxes().empty(); }));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"class is over"});
    EXPECT_EQ(shell.Count("close"), 1);
}

// A server that keeps asking for boxes: they come one after the other, a bounded number of them
// waits, and what a dropped box would have led to still happens.
TEST_F(Messages, BoxesAskedForByTheServerOpenOneAtATimeAndTheirQueueIsBounded) {
    LogIn();
    LoopingBoxes boxes;
    boxes.holdFirst = [&] { return doc->GetWaitingText(0) == "marker"; };
    kt::ScopedMessageBoxSink looping(&boxes);
    const int count = 2000;
    for (int i = 0; i < count; ++i) teacher.Send(i % 2 ? 255 : 205, i % 2 ? "class is over" : "help?IP:10.0.0.7");
    teacher.Send(124, "marker");
    ASSERT_TRUE(WaitUntil([&] { return doc->GetWaitingText(0) == "marker"; }, 30000));
    ASSERT_TRUE(WaitUntil([&] { return doc->QueuedServerBoxes() == 0 && boxes.depth == 0; }, 30000));
    EXPECT_TRUE(boxes.heldUntilDone);
    EXPECT_EQ(boxes.deepest, 1);
    const auto shown = boxes.Shown();
    EXPECT_GE(shown.size(), 2u);
    EXPECT_LE(shown.size(), KTDocument::kMaxQueuedServerBoxes + 2);
    EXPECT_EQ(shell.Count("close"), 1);
    // Each help request is answered: refused by the user or by the full queue.
    auto refusals = [&] {
        const auto received = teacher.Received();
        return std::count_if(received.begin(), received.end(), [](const auto& m) { return m.type == 207; });
    };
    ASSERT_TRUE(WaitUntil([&] { return refusals() == count / 2; }, 30000)) << refusals();
    EXPECT_EQ(LogLinesWith("the server asks for boxes faster"), 1);
}

// Whatever else a server's messages hand to the windows waits in a bounded queue: a server that
// keeps sending them neither holds the windows nor grows the program without end.
TEST_F(Messages, WindowWorkOfAServerFloodIsBoundedAndTheWindowsKeepTheirTurn) {
    LogIn();
    // A full output list makes each message-list request a piece of work for the windows.
    for (std::size_t i = 0; i < COutputMessageList::kDefaultCapacity; ++i) AddOutputNotice("notice " + std::to_string(i));
    const int count = 20000;
    std::atomic<bool> sent{false};
    std::thread teacherThread([&] {
        for (int i = 0; i < count; ++i) teacher.Send(i % 2 ? 5 : 124, "3");
        sent = true;
    });
    std::size_t mostQueued = 0;
    const qint64 gap = LongestGapUntil([&] { return sent.load() && doc->QueuedWindowWork() == 0; },
                                       [&] { mostQueued = std::max(mostQueued, doc->QueuedWindowWork()); }, 60000);
    teacherThread.join();
    EXPECT_LT(gap, kFrozenMs);
    EXPECT_LE(mostQueued, KTDocument::kMaxQueuedWindowWork);
    // The client still takes what comes after the flood.
    ASSERT_TRUE(WaitUntil([&] { return doc->QueuedWindowWork() == 0; }, 30000));
    Deliver({{126, "45"}});
    EXPECT_TRUE(shell.Has("duration:45"));
    g_OutputMessages.Clear();
}
