// GoogleTest and Qt first: the X headers define macros (None, Bool) that their headers use.
#include "app/recorder/gui/JournalDriver.h"
#include "app/recorder/gui/MacroRecorderSetup.h"
#include "app/recorder/gui/MacroToolCommands.h"
#include "app/startup/ShellGlobals.h"
#include "app/startup/AppFolders.h"
#include "app/tests/AppFixture.h"
#include "app/tests/gui/FileDialogDriver.h"
#include "common/x11/XJournalPlatform.h"
#include "common/x11/tests/JournalTestSupport.h"
#include "platform/MessageBox.h"

#include <QGuiApplication>
#include <QTest>

#include <filesystem>
#include <fstream>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>


namespace {

// Drives the macro tool's start and stop commands against a live X display. Input injected over a
// connection of its own reaches the recorder through the journal platform, which the recorder and
// the driver share. A recording grows in a temporary file, and Stop moves it to the path the test
// answers with; replay reads that path and a second capture compares what comes out. The last test
// leaves the fixture and checks the recorder that the program's own factory builds.
std::vector<EVENTMSG> Records(const std::string& path) { return MacroRecords(ReadMacroFile(path)); }
std::string Describe(const std::vector<EVENTMSG>& events) { return DescribeEvents(events); }

class MacroToolTest : public AppFixture {
protected:
    // The base fixture comes first, as the tests use its root folder. A skip or a failed assertion
    // leaves here early, and GoogleTest still runs TearDown, so the display pointer may be null
    // there.
    void SetUp() override {
        AppFixture::SetUp();
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs the X display";
        m_inject = XOpenDisplay(nullptr);
        ASSERT_TRUE(m_inject);
        ASSERT_TRUE(m_platform.IsAvailable()) << m_platform.GetError();
        m_commands.journalChanged = [this] { m_driver.Update(); };
        // Stands in for the file dialog: it answers with m_path, so a test must set that before
        // the command asks. The flags kept tell a question for saving (false) from one for opening
        // (true).
        m_commands.askMacroPath = [this](bool open) {
            m_asked.push_back(open);
            return m_path;
        };
        m_commands.isClassroom = [] { return false; };
    }
    void TearDown() override {
        if (m_inject) XCloseDisplay(m_inject);
        AppFixture::TearDown();
    }
    // Xlib may hold these requests in its buffer, so the tests call XSync after a batch to have
    // the server process them before going on.
    void Move(int x, int y) { XTestFakeMotionEvent(m_inject, DefaultScreen(m_inject), x, y, 0); }
    void Key(KeySym k, bool down) { XTestFakeKeyEvent(m_inject, XKeysymToKeycode(m_inject, k), down, 0); }
    void Button(unsigned b, bool down) { XTestFakeButtonEvent(m_inject, b, down, 0); }
    template <typename F>
    bool WaitFor(F done) {
        // Polls for up to ten seconds while running the Qt event loop; a plain sleep would keep
        // events from being handled.
        return QTest::qWaitFor(done, 10000);
    }

    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink m_scoped{&m_boxes};
    Display* m_inject = nullptr;
    // Declared before the recorder and the driver, which take its address, and so destroyed after
    // both.
    CXJournalPlatform m_platform;
    CWinMacroRecorder m_recorder{&m_platform};
    CJournalDriver m_driver{&m_platform};
    CMacroToolCommands m_commands{m_recorder};
    std::string m_path;
    std::vector<bool> m_asked;
};

TEST_F(MacroToolTest, AMacroRecordedFromSyntheticInputReplaysTheSameEvents) {
    // Puts the pointer at a known place before recording starts, so the first recorded move is a
    // real change of position and this one is not counted.
    Move(5, 5);
    XSync(m_inject, False);
    EXPECT_TRUE(m_commands.IsEnabled(CMacroToolCommands::kStart));
    EXPECT_FALSE(m_commands.IsEnabled(CMacroToolCommands::kStop));
    ASSERT_TRUE(m_commands.OnCommand(CMacroToolCommands::kStart, kMacroRecord));
    ASSERT_TRUE(m_recorder.IsActive());
    EXPECT_FALSE(m_commands.IsEnabled(CMacroToolCommands::kStart));
    const std::string temp = m_recorder.m_macroFileName;
    EXPECT_EQ(temp, GetTmpDirectory() + "/~temp.rec");

    Move(200, 150);
    Key(XK_k, true);
    Key(XK_k, false);
    Move(220, 170);
    Button(1, true);
    Button(1, false);
    XSync(m_inject, False);
    // Two moves, a key down and up, and a button down and up.
    const size_t expected = 6;
    // Stop must wait until the temporary file holds all six records, since captured input arrives
    // some time after its injection.
    ASSERT_TRUE(WaitFor([&] { return Records(temp).size() >= expected; }));
    m_path = m_root + "/lesson.rec";
    m_commands.OnCommand(CMacroToolCommands::kStop, kMacroRecord);
    EXPECT_FALSE(m_recorder.IsActive());
    EXPECT_FALSE(std::filesystem::exists(temp));
    const std::vector<EVENTMSG> recorded = Records(m_path);
    ASSERT_EQ(recorded.size(), expected) << Describe(recorded);
    // Record 0 is the first move, so record 1 is the key press. The low byte of paramL holds the
    // virtual key, the capital letter even for an unshifted k.
    EXPECT_EQ(recorded[1].message, WM_KEYDOWN);
    EXPECT_EQ(recorded[1].paramL & 0xFF, 'K');

    // Replay from the saved file while a second capture watches the display.
    Move(5, 5);
    XSync(m_inject, False);
    // Started only after the pointer was moved back and the server synced, so that move stays out
    // of what is compared.
    CXJournalPlatform monitor;
    std::vector<EVENTMSG> seen;
    ASSERT_TRUE(monitor.StartCapture([&](EVENTMSG& e) { seen.push_back(e); }));
    m_recorder.m_useRecordedTiming = false;
    ASSERT_TRUE(m_commands.OnCommand(CMacroToolCommands::kStart, kMacroReplay));
    EXPECT_TRUE(m_recorder.IsBusy());
    // The monitor's events are fetched by hand on each poll. The end of the replay alone is not
    // enough, as its last events may reach the monitor later.
    ASSERT_TRUE(WaitFor([&] {
        monitor.ProcessCaptured();
        return !m_recorder.IsBusy() && seen.size() >= expected;
    })) << Describe(seen);
    monitor.StopCapture();
    EXPECT_EQ(Describe(seen), Describe(recorded));
    EXPECT_EQ(m_asked, (std::vector<bool>{false, true}));
}

// The Pause key ends a recording by itself: the recording still waits for its save, and Stop
// (enabled until then, Start not) saves it even after the mode box was turned to replay.
TEST_F(MacroToolTest, ARecordingThePauseKeyEndedIsStillSavedByStop) {
    ASSERT_TRUE(m_commands.OnCommand(CMacroToolCommands::kStart, kMacroRecord));
    const std::string temp = m_recorder.m_macroFileName;
    Move(40, 40);
    Move(60, 60);
    XSync(m_inject, False);
    ASSERT_TRUE(WaitFor([&] { return Records(temp).size() >= 2; }));
    Key(XK_Pause, true);
    Move(80, 80);
    XSync(m_inject, False);
    ASSERT_TRUE(WaitFor([&] { return !m_recorder.IsActive(); }));
    // Releases the key, which would otherwise stay pressed on the display for whatever runs next.
    Key(XK_Pause, false);
    XSync(m_inject, False);
    EXPECT_TRUE(m_commands.IsEnabled(CMacroToolCommands::kStop));
    EXPECT_FALSE(m_commands.IsEnabled(CMacroToolCommands::kStart));
    ASSERT_TRUE(std::filesystem::exists(temp));

    m_path = m_root + "/paused.rec";
    m_commands.OnCommand(CMacroToolCommands::kStop, kMacroReplay);
    // A single false: the mode passed was replay, yet the command asked for a path to save to, not
    // one to open.
    EXPECT_EQ(m_asked, std::vector<bool>{false});
    EXPECT_GE(Records(m_path).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_TRUE(m_commands.IsEnabled(CMacroToolCommands::kStart));
    EXPECT_FALSE(m_commands.IsEnabled(CMacroToolCommands::kStop));
}

TEST_F(MacroToolTest, SharingNeedsTheClassroom) {
    // Sets the text here, so the check does not depend on the language data loaded.
    g_LangMain.SetValue("APPMSG", "NETWORKVERSION", "classroom only", true);
    m_commands.OnCommand(CMacroToolCommands::kStart, kMacroTeachIn);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "classroom only");
    EXPECT_FALSE(m_recorder.IsActive());
}

// Saving a recorded macro under a name typed without its extension: the file of that name with
// the extension is an earlier macro, which the dialog must ask about before it is replaced.
TEST_F(MacroToolTest, SavingUnderTheNameOfAnEarlierMacroAsksBeforeReplacingIt) {
    m_commands.askMacroPath = nullptr;
    const std::string earlier = m_root + "/lesson.rec";
    std::ofstream(earlier) << "earlier macro";
    // Planting the temporary file and its name gives Stop a recording to save without injecting
    // input.
    m_recorder.m_macroFileName = m_root + "/~temp.rec";
    std::ofstream(m_recorder.m_macroFileName) << "new macro";

    SaveOverDriver user(QString::fromStdString(m_root), "lesson");
    m_commands.OnCommand(CMacroToolCommands::kStop, kMacroRecord);

    EXPECT_TRUE(user.Asked());
    // The sizes tell the two apart: the earlier macro has 13 bytes, the new one 9, so 13 means it
    // was not replaced.
    EXPECT_EQ(std::filesystem::file_size(earlier), std::string("earlier macro").size());
}

TEST(MacroRecorderSetupTest, TheProgramsRecorderUsesTheDesktopJournal) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs the X display";
    class Shell : public IMacroRecorderShell {
    public:
        void SetStatusText(const std::string& text, int) override { status = text; }
        std::string status;
    } shell;
    // Factory and shell are set before the globals exist, so the recorder fetched from them is
    // built with both in place.
    InstallMacroRecorderFactory();
    SetMacroRecorderShell(&shell);
    {
        CShellGlobals globals;
        auto* recorder = globals.GetAs<CWinMacroRecorder>(ShellGlobal::MacroRecorder);
        ASSERT_NE(recorder, nullptr);
        EXPECT_EQ(recorder, g_pMacroRecorder);
        auto* journal = dynamic_cast<CXJournalPlatform*>(&recorder->Platform());
        ASSERT_NE(journal, nullptr);
        EXPECT_TRUE(journal->IsAvailable());
        recorder->Shell().SetStatusText("seen", 1);
        EXPECT_EQ(shell.status, "seen");
        EXPECT_TRUE(SetScreenSharingTeacher("192.168.1.2"));
        // Refused although the recorder exists, so the text itself is the reason. After the scope
        // ends, even the address accepted above is refused, because the recorder went with the
        // globals.
        EXPECT_FALSE(SetScreenSharingTeacher("-shared"));
    }
    EXPECT_FALSE(SetScreenSharingTeacher("192.168.1.2"));
    // The shell is a local object and the factory is shared by the whole process, so both are
    // unset before later tests run.
    SetMacroRecorderShell(nullptr);
    CShellGlobals::SetFactory(ShellGlobal::MacroRecorder, nullptr);
}

}  // namespace
