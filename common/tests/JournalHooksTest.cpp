#include "common/GlobalIni.h"
#include "common/JournalHooks.h"
#include "common/WinMacroRecorder.h"
#include "platform/MessageBox.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class FakePlatform : public IJournalPlatform {
public:
    HookHandle InstallJournalHook(JournalKind k, JournalProc p) override {
        kind = k;
        proc = p;
        return ++lastHandle;
    }
    void RemoveJournalHook(HookHandle hook) override {
        if (hook == lastHandle) proc = nullptr;
        ++removed;
    }
    long CallNextHook(HookHandle, int, EVENTMSG*) override {
        ++nextHookCalls;
        return 0;
    }
    bool IsKeyDown(int vk) override { return keys.count(vk) > 0; }
    void ReleaseModifierKeys() override { ++modifierReleases; }
    uint32_t TickCount() override { return tick; }

    JournalKind kind = JournalKind::Record;
    JournalProc proc = nullptr;
    HookHandle lastHandle = 0;
    int removed = 0, nextHookCalls = 0, modifierReleases = 0;
    std::set<int> keys;
    uint32_t tick = 100000;
};

class FakeShell : public IMacroRecorderShell {
public:
    void SetStatusText(const std::string& text, int pane) override { status.push_back(std::to_string(pane) + ":" + text); }
    void SendInputEvent(const EVENTMSG& e) override { sent.push_back(e); }
    void SendTeachInEnded() override { ++teachInEnded; }
    std::vector<std::string> status;
    std::vector<EVENTMSG> sent;
    int teachInEnded = 0;
};

EVENTMSG Event(uint32_t message, uint32_t l, uint32_t h, uint32_t time) {
    EVENTMSG e;
    e.message = message;
    e.paramL = l;
    e.paramH = h;
    e.time = time;
    e.hwnd = 0x1234;
    return e;
}

class JournalHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_LangMain.SetValue("HOOKS", "TEACHREPLAYOVER", "replay over");
        g_LangMain.SetValue("HOOKS", "TEACHOVER", "teach over");
        g_LangMain.SetValue("WINMACRO", "FILEFORMATERR", "bad macro");
    }
    void TearDown() override { g_LangMain.Reset(); }

    // A macro file with these records, and optionally some stray bytes of a further one.
    std::string WriteMacro(const std::vector<EVENTMSG>& events, size_t strayBytes = 0) {
        std::string data(CWinMacroRecorder::kHeader, sizeof CWinMacroRecorder::kHeader);
        for (const EVENTMSG& e : events) {
            unsigned char record[kEventRecordSize];
            EncodeEvent(e, record);
            data.append(reinterpret_cast<char*>(record), sizeof record);
        }
        data.append(strayBytes, '\x01');
        m_folder.Write("macro.mac", data);
        return m_folder.File("macro.mac");
    }

    // Runs the installed playback procedure as the windowing system would, letting time pass for
    // each delay; returns the delivered events.
    std::vector<EVENTMSG> Play(int maxCalls = 1000) {
        std::vector<EVENTMSG> delivered;
        while (m_platform.proc && maxCalls-- > 0) {
            JournalProc proc = m_platform.proc;
            EVENTMSG e;
            long delay = proc(HC_GETNEXT, &e);
            if (!m_platform.proc) break;
            if (delay > 0) {
                m_platform.tick += uint32_t(delay);
                continue;
            }
            delivered.push_back(e);
            proc(HC_SKIP, nullptr);
        }
        return delivered;
    }

    TestFolder m_folder;
    FakePlatform m_platform;
    FakeShell m_shell;
    CWinMacroRecorder m_recorder{&m_platform, &m_shell};
};

const std::vector<EVENTMSG> kThree = {Event(WM_MOUSEMOVE, 10, 20, 0), Event(WM_KEYDOWN, 0x41 | 30 << 8, 1, 40),
                                      Event(WM_KEYUP, 0x41 | 30 << 8, 1, 90)};

TEST_F(JournalHooksTest, PlaysAMacroOnceWithRecordedTiming) {
    ASSERT_TRUE(m_recorder.PlaybackFile(WriteMacro(kThree)));
    EXPECT_EQ(m_platform.kind, JournalKind::Playback);
    const uint32_t start = m_platform.tick;
    auto played = Play();
    ASSERT_EQ(played.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(played[i].message, kThree[i].message);
        EXPECT_EQ(played[i].paramL, kThree[i].paramL);
        EXPECT_EQ(played[i].time, start + kThree[i].time);
    }
    EXPECT_EQ(m_platform.tick, start + 90);
    EXPECT_EQ(m_shell.status, (std::vector<std::string>{"1:replay over"}));
    EXPECT_FALSE(m_recorder.m_playing);
    EXPECT_FALSE(m_recorder.m_file);
}

TEST_F(JournalHooksTest, RepeatsFromTheStoredEventsWithFreshTiming) {
    m_recorder.m_repeatCount = 2;
    ASSERT_TRUE(m_recorder.PlaybackFile(WriteMacro(kThree)));
    auto played = Play();
    ASSERT_EQ(played.size(), 9u);
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(played[i].message, kThree[i % 3].message) << i;
    // Each pass starts its timing at its own start.
    EXPECT_EQ(played[4].time - played[3].time, 40u);
    EXPECT_EQ(played[3].time, played[2].time);
    EXPECT_EQ(m_platform.modifierReleases, 2);
    EXPECT_EQ(m_shell.status.size(), 1u);
    EXPECT_TRUE(m_recorder.m_events.empty());
}

TEST_F(JournalHooksTest, StepTimingAndPartialRecords) {
    m_recorder.m_useRecordedTiming = false;
    ASSERT_TRUE(m_recorder.PlaybackFile(WriteMacro(kThree, 7)));
    const uint32_t start = m_platform.tick;
    auto played = Play();
    ASSERT_EQ(played.size(), 3u);  // the partial fourth record is not delivered
    EXPECT_EQ(m_platform.tick, start);  // step 0: no delay at all

    m_recorder.m_step = 25;
    ASSERT_TRUE(m_recorder.PlaybackFile(WriteMacro(kThree)));
    const uint32_t again = m_platform.tick;
    played = Play();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[2].time, again + 50);
}

TEST_F(JournalHooksTest, RefusesAFileWithoutTheHeader) {
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink scoped(&boxes);
    m_folder.Write("bad.mac", "MORLX\0garbage");
    EXPECT_FALSE(m_recorder.PlaybackFile(m_folder.File("bad.mac")));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "bad macro");
    EXPECT_FALSE(m_platform.proc);
    EXPECT_FALSE(m_recorder.m_playing);
}

TEST_F(JournalHooksTest, RecordsToFileUntilPauseIsHeld) {
    const std::string path = m_folder.File("rec.mac");
    ASSERT_TRUE(m_recorder.RecordToFile(path));
    EXPECT_EQ(m_platform.kind, JournalKind::Record);
    const uint32_t start = m_platform.tick;
    EVENTMSG e = Event(WM_LBUTTONDOWN, 5, 6, start + 15);
    EXPECT_EQ(m_platform.proc(HC_ACTION, &e), 0);
    e = Event(WM_LBUTTONUP, 5, 6, start + 30);
    m_platform.proc(HC_ACTION, &e);
    EXPECT_EQ(m_folder.Read("rec.mac").size(), 6 + 2 * kEventRecordSize);  // flushed as recorded

    m_platform.keys.insert(VK_PAUSE);
    JournalProc proc = m_platform.proc;
    e = Event(WM_KEYDOWN, VK_PAUSE, 1, start + 40);
    proc(HC_ACTION, &e);
    EXPECT_FALSE(m_recorder.m_recording);
    EXPECT_FALSE(m_platform.proc);
    EXPECT_EQ(m_platform.nextHookCalls, 1);

    std::string data = m_folder.Read("rec.mac");
    ASSERT_EQ(data.size(), 6 + 2 * kEventRecordSize);
    EXPECT_EQ(data.substr(0, 6), std::string("MORLA\0", 6));
    EVENTMSG first = DecodeEvent(reinterpret_cast<const unsigned char*>(data.data() + 6));
    EXPECT_EQ(first.message, WM_LBUTTONDOWN);
    EXPECT_EQ(first.time, 15u);
    EXPECT_EQ(first.hwnd, 0x1234u);
}

TEST_F(JournalHooksTest, RecordsToTheServerAndPlaysReceivedEvents) {
    ASSERT_TRUE(m_recorder.RecordToServer());
    EVENTMSG e = Event(WM_MOUSEMOVE, 1, 2, m_platform.tick + 3);
    m_platform.proc(HC_ACTION, &e);
    ASSERT_EQ(m_shell.sent.size(), 1u);
    EXPECT_EQ(m_shell.sent[0].time, 3u);
    m_recorder.Stop();
    EXPECT_EQ(m_shell.teachInEnded, 1);

    // Teach-in playback: received events play as they come; none waiting means a 1 ms wait.
    m_recorder.m_mode = 0;
    m_recorder.m_playing = true;
    m_recorder.m_startTick = m_platform.tick;
    EVENTMSG out;
    EXPECT_EQ(TeachInPlaybackProc(HC_GETNEXT, &out), 1);
    m_recorder.AddReceivedEvent(Event(WM_KEYDOWN, 0x42, 1, 0));
    m_recorder.AddReceivedEvent(Event(WM_KEYUP, 0x42, 1, 5));
    EXPECT_EQ(TeachInPlaybackProc(HC_GETNEXT, &out), 0);
    EXPECT_EQ(out.message, WM_KEYDOWN);
    TeachInPlaybackProc(HC_SKIP, nullptr);
    EXPECT_EQ(TeachInPlaybackProc(HC_GETNEXT, &out), 5);
    m_platform.keys.insert(VK_PAUSE);
    EXPECT_EQ(TeachInPlaybackProc(HC_GETNEXT, &out), 0);
    EXPECT_FALSE(m_recorder.m_playing);
    EXPECT_EQ(m_shell.status.back(), "1:teach over");
}

TEST_F(JournalHooksTest, CancelStopsPlaybackOrRecording) {
    ASSERT_TRUE(m_recorder.PlaybackFile(WriteMacro(kThree)));
    EXPECT_EQ(CancelJournalProc(HC_ACTION, 0x0100), 0);
    EXPECT_TRUE(m_recorder.m_playing);
    CancelJournalProc(HC_ACTION, WM_CANCELJOURNAL);
    EXPECT_FALSE(m_recorder.m_playing);
    EXPECT_EQ(m_shell.status.back(), "1:Playback Interrupted");

    ASSERT_TRUE(m_recorder.RecordToFile(m_folder.File("rec.mac")));
    CancelJournalProc(HC_ACTION, WM_CANCELJOURNAL);
    EXPECT_FALSE(m_recorder.m_recording);
    // Playback after a cancel starts from the beginning.
    ASSERT_TRUE(m_recorder.PlaybackFile(WriteMacro(kThree)));
    EXPECT_EQ(Play().size(), 3u);
}

}  // namespace
