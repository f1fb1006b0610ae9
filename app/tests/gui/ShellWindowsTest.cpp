/*
 * Checks the window helper, the message numbers, the output refresh and the start-up sequence of
 * the shell. An output record goes into g_OutputMessages first, then the installed output window
 * is told to refresh; the bridge queues that call for the GUI thread's event loop when it comes
 * from another thread. The message numbers, the list, the output window and the application
 * directory are process-wide, so a test that installs its own window or directory takes it out
 * again before it ends.
 */
#include "app/commands/OutputAdders.h"
#include "app/startup/gui/RegisteredMessages.h"
#include "app/startup/gui/ShellStart.h"
#include "app/startup/gui/WindowHelpers.h"

#include "common/AppGlobals.h"
#include "platform/gui/WindowMessage.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"
#include "ui/Logo.h"

#include <QApplication>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

TEST(ShellWindows, ShowOrHideReturnsThePreviousVisibility) {
    QWidget w;
    struct Step {
        int show, result;
        bool visibleAfter;
    };
    // The steps share one widget, so each starts from the visibility the last one left. The final
    // step passes 5 and gets 0: the result is the earlier state, not the argument, and 5 shows the
    // window just as 1 does.
    const Step steps[] = {{0, 0, false}, {1, 0, true}, {1, 1, true}, {0, 1, false}, {5, 0, true}};
    for (const Step& s : steps) {
        EXPECT_EQ(ShowOrHideWindow(&w, s.show), s.result) << s.show;
        EXPECT_EQ(w.isVisible(), s.visibleAfter) << s.show;
    }
    EXPECT_EQ(ShowOrHideWindow(nullptr, 1), 0);
}

TEST(ShellWindows, RegisteredMessagesAgreeWithTheControls) {
    RegisterShellMessages();
    // Registered window messages are numbered from 0xC000 up, clear of the WM_USER range.
    EXPECT_GE(g_WMU_HITCAPBUTTON, 0xC000u);
    EXPECT_EQ(g_WMU_HITCAPBUTTON, kt::RegisterWindowMessage("WMU_HITCAPBUTTON--{46CB2AA1-EB38-48ab-A4EC-D7C1D5D15648}"));
    EXPECT_EQ(g_WM_LOGOCLICK, CLogo::LogoClickMessage());
    const std::vector<unsigned> all = {g_WMU_HITCAPBUTTON,        g_WMU_HILIGHTPLINE_MSG, g_WM_LOGOCLICK,
                                       g_WM_USER_RECORDSTART_MSG, g_WM_USER_GENERIC_MSG,  g_WM_USER_SAVECURSOR_MSG,
                                       g_WM_USER_RECORDINTERRUPTED_MSG};
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i], all[j]);
    // Registering again must keep the numbers, or code holding an earlier one would stop matching.
    unsigned before = g_WM_USER_GENERIC_MSG;
    RegisterShellMessages();
    EXPECT_EQ(g_WM_USER_GENERIC_MSG, before);
}

// The machining run thread reports through the adders; the output window is refreshed on the GUI
// thread only, once per record and after the record is in the list.
TEST(ShellWindows, RefreshesFromTheRunThreadRunOnTheGuiThread) {
    struct Window : IEkcncOutput {
        std::vector<bool> onGui;
        std::vector<size_t> listSize;
        void Refresh() override {
            onGui.push_back(QThread::currentThread() == qApp->thread());
            listSize.push_back(g_OutputMessages.Size());
        }
    } window;
    g_OutputMessages.Clear();
    COutputRefreshBridge bridge(&window);
    SetOutputWindow(&bridge);
    std::thread run([] {
        for (int i = 0; i < 20; ++i) AddOutputError("crash", 1, 2);
        // This record joins the list without asking for a refresh: 21 records, but 20 pending.
        AddOutputMessage("quiet", 0);
    });
    // The GUI thread is blocked here and handles no events, so all the refreshes are still queued
    // afterwards.
    run.join();
    EXPECT_TRUE(window.onGui.empty());  // nothing ran on the run thread
    EXPECT_EQ(bridge.Pending(), 20u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.onGui.size() == 20; }, 10000));
    for (bool gui : window.onGui) EXPECT_TRUE(gui);
    // Even the first refresh runs after the thread has ended, so it already sees all 21 records.
    EXPECT_EQ(window.listSize.front(), 21u);
    EXPECT_EQ(bridge.Pending(), 0u);
    AddOutputNotice("gui thread");  // at once
    EXPECT_EQ(window.onGui.size(), 21u);

    // Refreshes still queued when the window goes find the bridge disconnected.
    std::thread late([] { AddOutputError("late", 1, 0); });
    late.join();
    bridge.Disconnect();
    QApplication::processEvents();
    EXPECT_EQ(window.onGui.size(), 21u);
    // The bridge is a local object, so the global pointer must let go of it before the test
    // returns.
    SetOutputWindow(nullptr);
    g_OutputMessages.Clear();
}

TEST(ShellStart, NumbersRegisteredMessagesThenGlobals) {
    char pattern[] = "/tmp/kt-appgui-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string root = pattern;
    std::filesystem::create_directories(root + "/bin");
    SetAppDirectory(root + "/bin");
    // German numbers use a decimal comma; under this locale strtod reads "1.5" as 1. StartShell
    // has to put "C" back.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Zeroed because an earlier test may have registered it already; a nonzero value then proves
    // StartShell did so.
    g_WM_USER_GENERIC_MSG = 0;
    {
        // The inner block ends the globals' life, which must also clear g_pStateParams.
        std::unique_ptr<CShellGlobals> globals = StartShell();
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
        EXPECT_NE(g_WM_USER_GENERIC_MSG, 0u);
        EXPECT_TRUE(globals->IsActive());
        EXPECT_NE(g_pStateParams, nullptr);
    }
    EXPECT_EQ(g_pStateParams, nullptr);
    SetAppDirectory("");
    std::filesystem::remove_all(root);
}

}  // namespace
