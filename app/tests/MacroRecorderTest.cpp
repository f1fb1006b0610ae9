#include "app/recorder/MacroClassroomLink.h"
#include "app/recorder/ScreenSharing.h"
#include "common/GlobalIni.h"
#include "common/InputEvent.h"
#include "common/JournalHooks.h"
#include "common/WinMacroRecorder.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

class FakeShell : public IMacroRecorderShell {
public:
    void SetStatusText(const std::string& text, int) override { status.push_back(text); }
    void SendClassroomText(int type, const std::string& text) override { sent.emplace_back(type, text); }
    void MinimizeMainWindow() override { ++minimised; }
    void RestoreMainWindow() override { ++restored; }
    std::vector<std::string> status;
    std::vector<std::pair<int, std::string>> sent;
    int minimised = 0, restored = 0;
};

// A journal that takes hooks; the test steps the playback procedure itself.
class FakeJournal : public IJournalPlatform {
public:
    HookHandle InstallJournalHook(JournalKind, JournalProc) override { return ++m_next; }
    HookHandle m_next = 0;
};

class MacroRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-macro-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        g_LangMain.SetValue("WINMACRO", "FILEDAMAGED", "damaged", true);
        g_LangMain.SetValue("WINMACRO", "SYSTEMERR", "no viewer", true);
    }
    void TearDown() override {
        g_LangMain.Reset();
        std::filesystem::remove_all(m_dir);
    }
    std::string WriteMacro(const std::string& name, const std::vector<EVENTMSG>& events, const std::string& tail = {}) {
        std::string data("MORLA\0", 6);
        for (const EVENTMSG& e : events) {
            unsigned char record[kEventRecordSize];
            EncodeEvent(e, record);
            data.append(reinterpret_cast<const char*>(record), sizeof record);
        }
        data += tail;
        const std::string path = m_dir + "/" + name;
        std::ofstream(path, std::ios::binary) << data;
        return path;
    }
    // Plays the recorder's file through the playback procedure; the events it delivers.
    std::vector<EVENTMSG> Play(CWinMacroRecorder& recorder) {
        std::vector<EVENTMSG> played;
        for (int step = 0; step < 100 && recorder.m_playing; ++step) {
            EVENTMSG e;
            JournalPlaybackProc(HC_GETNEXT, &e);
            if (!recorder.m_playing) break;
            played.push_back(e);
            JournalPlaybackProc(HC_SKIP, nullptr);
        }
        return played;
    }
    std::string m_dir;
    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink m_scoped{&m_boxes};
};

TEST_F(MacroRecorderTest, ADamagedFileReplaysNothingPastTheDamage) {
    const EVENTMSG move{WM_MOUSEMOVE, 10, 20, 0, 1}, key{WM_KEYDOWN, 0x41, 1, 5, 1};
    const EVENTMSG foreign{0x0010, 0, 0, 6, 1};  // a message the recorder never writes
    struct Case {
        const char* name;
        std::vector<EVENTMSG> events;
        std::string tail;
        size_t played;
        bool damaged;
    };
    const Case cases[] = {
        {"whole", {move, key}, "", 2, false},
        {"cut", {move, key}, std::string(7, '\1'), 2, true},
        {"foreign", {move, foreign, key}, "", 1, true},
    };
    for (const Case& c : cases) {
        FakeJournal journal;
        FakeShell shell;
        CWinMacroRecorder recorder(&journal, &shell);
        recorder.m_useRecordedTiming = false;
        recorder.m_kind = 1;
        recorder.m_macroFileName = WriteMacro(std::string(c.name) + ".rec", c.events, c.tail);
        m_boxes.Clear();
        ASSERT_TRUE(recorder.StartPlayback(kMacroReplay)) << c.name;
        EXPECT_TRUE(recorder.IsBusy());
        const std::vector<EVENTMSG> played = Play(recorder);
        EXPECT_EQ(played.size(), c.played) << c.name;
        for (const EVENTMSG& e : played) EXPECT_NE(e.message, foreign.message) << c.name;
        EXPECT_FALSE(recorder.IsBusy()) << c.name;
        const auto shown = m_boxes.Shown();
        EXPECT_EQ(!shown.empty() && shown.back().text == "damaged", c.damaged) << c.name;
        StopPlayback();
    }
}

TEST_F(MacroRecorderTest, AFailedReplayStartStaysBusyUntilStop) {
    FakeJournal journal;
    FakeShell shell;
    CWinMacroRecorder recorder(&journal, &shell);
    recorder.m_kind = 1;
    recorder.m_macroFileName = m_dir + "/missing.rec";
    EXPECT_FALSE(recorder.StartPlayback(kMacroReplay));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Please enter a valid filename to playback.");
    EXPECT_TRUE(recorder.IsBusy());
    EXPECT_FALSE(recorder.StartRecord(kMacroRecord));
    recorder.StopSharing();
    EXPECT_FALSE(recorder.IsBusy());
}

TEST(PeerAddressTest, OnlyAddressesAndHostNames) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {{"192.168.1.20", true}, {"teacher-pc", true}, {"lab.school.example", true},
                          {"", false},            {"-via", false},      {"host;rm", false},
                          {"a b", false},         {"1.2.3.999", false}, {"host:5900", false},
                          {"-listen", false},     {"host-", false},     {"a..b", false}};
    for (const Case& c : cases) EXPECT_EQ(IsPeerAddress(c.text), c.ok) << c.text;
}

// Test doubles of x11vnc and the viewer on PATH write their arguments to a log and wait.
class ScreenSharingTest : public MacroRecorderTest {
protected:
    void SetUp() override {
        MacroRecorderTest::SetUp();
        const std::string bin = m_dir + "/bin";
        std::filesystem::create_directories(bin);
        m_log = m_dir + "/log";
        for (const char* name : {"x11vnc", "xtightvncviewer"}) {
            const std::string path = bin + "/" + name;
            std::ofstream(path) << "#!/bin/sh\n{ echo \"$(basename \"$0\")\"; for a in \"$@\"; do echo \"[$a]\"; done; } >> '"
                                << m_log << "'\nexec sleep 30\n";
            std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        }
        const char* path = std::getenv("PATH");
        m_path = path ? path : "";
        setenv("PATH", (bin + ":" + m_path).c_str(), 1);
        recorder.SetScreenSharing(&sharing);
        recorder.m_kind = 0;
    }
    void TearDown() override {
        setenv("PATH", m_path.c_str(), 1);
        MacroRecorderTest::TearDown();
    }
    std::string Log(size_t lines) {
        std::string text;
        for (int round = 0; round < 200; ++round) {
            std::ifstream in(m_log);
            std::stringstream s;
            s << in.rdbuf();
            text = s.str();
            if (size_t(std::count(text.begin(), text.end(), '\n')) >= lines) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return text;
    }
    std::string m_log, m_path;
    // The recorder under test, with the real sharing layer.
    FakeShell shell;
    CVncScreenSharing sharing;
    CWinMacroRecorder recorder{nullptr, &shell};
};

TEST_F(ScreenSharingTest, TeachInSharesViewOnlyAndTellsTheServer) {
    ASSERT_TRUE(recorder.StartRecord(kMacroTeachIn));
    EXPECT_TRUE(recorder.IsActive());
    EXPECT_EQ(Log(8), "x11vnc\n[-rfbport]\n[5900]\n[-shared]\n[-forever]\n[-nopw]\n[-quiet]\n[-viewonly]\n");
    ASSERT_EQ(shell.sent.size(), 1u);
    EXPECT_EQ(shell.sent[0], std::make_pair(203, std::string(" ")));
    recorder.StopSharing();
    recorder.Stop();
    EXPECT_FALSE(sharing.IsServerRunning());
    EXPECT_FALSE(recorder.IsActive());
    EXPECT_EQ(shell.sent.back(), std::make_pair(204, std::string(" ")));
}

TEST_F(ScreenSharingTest, AScreenTheViewerControlsAcceptsOnlyTheTeacher) {
    // No teacher known: nothing starts and the server hears nothing.
    EXPECT_FALSE(recorder.StartRecord(kMacroAssist));
    EXPECT_FALSE(recorder.IsActive());
    EXPECT_TRUE(shell.sent.empty());
    EXPECT_FALSE(sharing.SetAllowedHost("-all"));
    ASSERT_TRUE(sharing.SetAllowedHost("192.168.1.2"));
    ASSERT_TRUE(recorder.StartRecord(kMacroAssist));
    EXPECT_EQ(Log(9), "x11vnc\n[-rfbport]\n[5900]\n[-shared]\n[-forever]\n[-nopw]\n[-quiet]\n[-allow]\n[192.168.1.2]\n");
    EXPECT_EQ(shell.sent, (std::vector<std::pair<int, std::string>>{{205, " "}}));
    recorder.StopSharing();
    recorder.Stop();
    EXPECT_EQ(shell.sent.back(), std::make_pair(207, std::string(" ")));
}

TEST_F(ScreenSharingTest, AssistanceViewerGetsTheAddressAsOneArgument) {
    recorder.SetPeerAddress(" 192.168.1. 20 ");
    EXPECT_EQ(recorder.PeerAddress(), "192.168.1.20");
    ASSERT_TRUE(recorder.StartPlayback(kMacroAssist));
    EXPECT_TRUE(recorder.IsBusy());
    EXPECT_EQ(Log(2), "xtightvncviewer\n[192.168.1.20::5900]\n");
    recorder.StopSharing();
    EXPECT_FALSE(sharing.IsViewerRunning());
    EXPECT_EQ(shell.restored, 1);
    EXPECT_FALSE(recorder.IsBusy());

    // Teach-in: view only, the main window out of the way.
    std::filesystem::remove(m_log);
    recorder.SetPeerAddress("teacher-pc");
    ASSERT_TRUE(recorder.StartPlayback(kMacroTeachIn));
    EXPECT_EQ(Log(3), "xtightvncviewer\n[-viewonly]\n[teacher-pc::5900]\n");
    EXPECT_EQ(shell.minimised, 1);
    recorder.StopSharing();

    // Something that is no address never reaches the viewer.
    std::filesystem::remove(m_log);
    recorder.SetPeerAddress("-via=evil");
    EXPECT_FALSE(recorder.StartPlayback(kMacroAssist));
    EXPECT_FALSE(std::filesystem::exists(m_log));
    ASSERT_FALSE(m_boxes.Shown().empty());
    EXPECT_EQ(m_boxes.Shown().back().text, "no viewer");
    EXPECT_TRUE(recorder.IsBusy());
    recorder.StopSharing();
}

// Classroom messages: each ends what runs before it starts a viewer.
TEST_F(ScreenSharingTest, ClassroomMessagesStartAndStopTheViewer) {
    EXPECT_EQ(CMacroClassroomLink::WatchTeacher(recorder, "10.0.0.1"), kMacroTeachIn);
    EXPECT_EQ(Log(3), "xtightvncviewer\n[-viewonly]\n[10.0.0.1::5900]\n");
    EXPECT_TRUE(sharing.IsViewerRunning());
    // A help request accepted while watching: the old viewer goes, one with control comes.
    std::filesystem::remove(m_log);
    EXPECT_EQ(CMacroClassroomLink::AssistStudent(recorder, "10.0.0.7"), kMacroAssist);
    EXPECT_EQ(Log(2), "xtightvncviewer\n[10.0.0.7::5900]\n");
    CMacroClassroomLink::StopChildPrograms(recorder);
    EXPECT_FALSE(sharing.IsViewerRunning());
    EXPECT_FALSE(recorder.IsBusy());
    EXPECT_FALSE(CMacroClassroomLink::StopForNotice(recorder));
}

}  // namespace
