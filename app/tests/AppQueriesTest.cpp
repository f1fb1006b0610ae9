/*
 * Checks the shell's queries on run mode, exam screen, user type and busy flags. They take no
 * state argument, so a local CStateParams is set up for them and the other inputs go through
 * globals.
 */
#include "app/startup/AppQueries.h"

#include "AppFixture.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

namespace {

using AppQueriesTest = AppFixture;

TEST_F(AppQueriesTest, RunModeWebExamAndScreenMode) {
    struct Case {
        int runMode, webExam, screenMode, standAlone, examScreen;
    };
    // Screen mode 3 makes an exam screen in run modes 0 and 1 alike, while run mode 1 still is not
    // stand-alone.
    const Case cases[] = {
        {1, 0, 0, 0, 0}, {2, 0, 0, 1, 0}, {3, 1, 0, 1, 1}, {4, 0, 0, 1, 0},
        {0, 0, 3, 1, 1}, {1, 0, 3, 0, 1}, {2, 0, 2, 1, 0},
    };
    CStateParams state;
    for (const Case& c : cases) {
        state.m_runMode = c.runMode;
        state.m_webExam = c.webExam;
        SetMainFrameScreenMode(c.screenMode);
        EXPECT_EQ(IsStandAloneMode(), c.standAlone) << c.runMode << c.webExam << c.screenMode;
        EXPECT_EQ(IsExamScreen(), c.examScreen) << c.runMode << c.webExam << c.screenMode;
    }
    // The fixture's TearDown does not reset the screen mode, so the test does it.
    SetMainFrameScreenMode(0);
    state.m_userType = 1;
    EXPECT_EQ(GetUserType(), 1);
}

TEST_F(AppQueriesTest, WithoutControllerStateAStandAloneStudent) {
    ASSERT_EQ(g_pStateParams, nullptr);
    EXPECT_EQ(IsStandAloneMode(), 1);
    EXPECT_EQ(IsExamScreen(), 0);
    EXPECT_EQ(GetUserType(), 0);
    EXPECT_EQ(GetClientProductName(), "KTCNC Lab");
    EXPECT_EQ(IsLabVariant0(), 1);
    EXPECT_EQ(IsLabVariant1(), 0);
    EXPECT_EQ(IsLabVariant2(), 0);
}

TEST_F(AppQueriesTest, RunEndClearsBothBusyFlags) {
    g_RunFlag = 1;
    g_PanelCycleRunning = 1;
    ClearRunBusyFlags();
    EXPECT_EQ(g_RunFlag.load(), 0);
    EXPECT_EQ(g_PanelCycleRunning.load(), 0);
}

TEST_F(AppQueriesTest, SiemensPanelCallsReachTheWindowWhenThereIsOne) {
    struct Window : ISiemensCrtWindow {
        // -1 means never called; EnableInput answers 1 only when the input was disabled before.
        int enabled = -1, hidden = 0;
        int EnableInput(int enable) override {
            int before = enabled == 0;
            enabled = enable;
            return before;
        }
        void Hide() override { ++hidden; }
    } window;
    // Without a window both calls answer 0.
    EXPECT_EQ(EnableSiemensCrt(1), 0);
    EXPECT_EQ(HideSiemensCrt(), 0);
    SetSiemensCrtWindow(&window);
    EnableSiemensCrt(0);
    EXPECT_EQ(window.enabled, 0);
    EXPECT_EQ(EnableSiemensCrt(1), 1);
    EXPECT_EQ(HideSiemensCrt(), 1);
    EXPECT_EQ(window.hidden, 1);
    // The window is a local object, so its pointer must be taken back before it goes.
    SetSiemensCrtWindow(nullptr);
}

}  // namespace
