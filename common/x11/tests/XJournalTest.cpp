// GoogleTest first: the X headers define macros (None, Bool) that its headers use as names.
#include <gtest/gtest.h>

#include "common/JournalHooks.h"
#include "common/WinMacroRecorder.h"
#include "common/x11/XJournalPlatform.h"
#include "common/x11/tests/JournalTestSupport.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

namespace {

std::string ReadFile(const std::string& path) { return ReadMacroFile(path); }
std::vector<EVENTMSG> Records(const std::string& data) { return MacroRecords(data); }
std::string Describe(const std::vector<EVENTMSG>& events) { return DescribeEvents(events); }

// Polls until the condition holds; gives up after many rounds (the server answers in
// milliseconds; this is a bound, not a timing).
bool WaitFor(const std::function<bool()>& done) {
    for (int round = 0; round < 500; ++round) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

class XJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        m_inject = XOpenDisplay(nullptr);
        ASSERT_TRUE(m_inject);
        ASSERT_TRUE(m_platform.IsAvailable()) << m_platform.GetError();
        m_path = (std::filesystem::temp_directory_path() / ("kt-journal-" + std::to_string(::getpid()) + ".mac")).string();
    }
    void TearDown() override {
        if (m_inject) XCloseDisplay(m_inject);
        std::remove(m_path.c_str());
    }
    void Key(KeySym keysym, bool down) { XTestFakeKeyEvent(m_inject, XKeysymToKeycode(m_inject, keysym), down, 0); }
    void Move(int x, int y) { XTestFakeMotionEvent(m_inject, DefaultScreen(m_inject), x, y, 0); }
    void Button(unsigned b, bool down) { XTestFakeButtonEvent(m_inject, b, down, 0); }
    void Sync() { XSync(m_inject, False); }

    Display* m_inject = nullptr;
    CXJournalPlatform m_platform;
    CWinMacroRecorder m_recorder{&m_platform};
    std::string m_path;
};

TEST_F(XJournalTest, RecordedInputReplays) {
    Move(10, 10);
    Sync();
    ASSERT_TRUE(m_recorder.RecordToFile(m_path));
    Move(100, 120);
    Key(XK_a, true);
    Key(XK_a, false);
    Move(150, 160);
    Button(1, true);
    Button(1, false);
    Button(4, true);
    Button(4, false);
    Sync();
    const size_t expected = 7;
    ASSERT_TRUE(WaitFor([&] {
        m_platform.ProcessCaptured();
        return Records(ReadFile(m_path)).size() >= expected;
    }));
    m_recorder.Stop();
    EXPECT_FALSE(m_platform.IsCapturing());
    const std::string data = ReadFile(m_path);
    ASSERT_EQ(data.substr(0, 6), std::string("MORLA\0", 6));
    const std::vector<EVENTMSG> recorded = Records(data);
    ASSERT_EQ(recorded.size(), expected) << Describe(recorded);
    EXPECT_EQ(recorded[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(recorded[0].paramL, 100u);
    EXPECT_EQ(recorded[0].paramH, 120u);
    EXPECT_EQ(recorded[1].message, WM_KEYDOWN);
    EXPECT_EQ(recorded[1].paramL & 0xFF, 0x41u);
    EXPECT_EQ(recorded[2].message, WM_KEYUP);
    EXPECT_EQ(recorded[4].message, WM_LBUTTONDOWN);
    EXPECT_EQ(recorded[4].paramL, 150u);
    EXPECT_EQ(recorded[6].message, WM_MOUSEWHEEL);
    EXPECT_EQ(int16_t(recorded[6].paramH >> 16), 120);
    for (size_t i = 1; i < recorded.size(); ++i) EXPECT_GE(recorded[i].time, recorded[i - 1].time);

    // Play it back while a second capture watches what the display receives.
    Move(10, 10);
    Sync();
    CXJournalPlatform monitor;
    std::vector<EVENTMSG> seen;
    ASSERT_TRUE(monitor.StartCapture([&](EVENTMSG& e) { seen.push_back(e); }));
    m_recorder.m_useRecordedTiming = false;
    ASSERT_TRUE(m_recorder.PlaybackFile(m_path));
    int steps = 0;
    for (long wait = 0; wait >= 0 && steps < 1000; ++steps) {
        wait = m_platform.PlayStep();
        monitor.ProcessCaptured();
    }
    EXPECT_FALSE(m_recorder.m_playing);
    XSync(m_inject, False);
    ASSERT_TRUE(WaitFor([&] {
        monitor.ProcessCaptured();
        return seen.size() >= expected;
    })) << Describe(seen) << "recorded:\n" << Describe(recorded);
    EXPECT_EQ(Describe(seen), Describe(recorded));
    monitor.StopCapture();
}

TEST_F(XJournalTest, PauseEndsTheRecording) {
    ASSERT_TRUE(m_recorder.RecordToFile(m_path));
    Key(XK_b, true);
    Key(XK_b, false);
    Key(XK_Pause, true);
    Key(XK_Pause, false);
    Key(XK_c, true);
    Key(XK_c, false);
    Sync();
    ASSERT_TRUE(WaitFor([&] {
        m_platform.ProcessCaptured();
        return !m_recorder.m_recording;
    }));
    EXPECT_FALSE(m_platform.IsCapturing());
    const std::vector<EVENTMSG> recorded = Records(ReadFile(m_path));
    ASSERT_EQ(recorded.size(), 2u) << Describe(recorded);
    EXPECT_EQ(recorded[0].paramL & 0xFF, 0x42u);

    // A new recording does not start with the Pause key still counted as held.
    ASSERT_TRUE(m_recorder.RecordToFile(m_path));
    Key(XK_d, true);
    Key(XK_d, false);
    Sync();
    ASSERT_TRUE(WaitFor([&] {
        m_platform.ProcessCaptured();
        return Records(ReadFile(m_path)).size() >= 2;
    }));
    EXPECT_TRUE(m_recorder.m_recording);
    m_recorder.Stop();
}

TEST(XKeyMapTest, VirtualKeysRoundTrip) {
    for (int vk : std::vector<int>{0x08, 0x0D, 0x13, 0x1B, 0x20, 0x25, 0x28, 0x2E, 'A', 'Z', '0', '9', 0x60, 0x70, 0x7B, 0xBA, 0xDE}) {
        EXPECT_EQ(VirtualKeyFromKeysym(KeysymFromVirtualKey(vk)), vk) << vk;
    }
    EXPECT_EQ(VirtualKeyFromKeysym(XK_A), 'A');
    EXPECT_EQ(KeysymFromVirtualKey(0xFF), 0u);
}

}  // namespace
