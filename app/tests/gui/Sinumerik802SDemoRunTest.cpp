// The SINUMERIK 802S on a fresh installation as a student drives it: chosen from the main frame's
// list, E-STOP released, RESET, the three reference returns, AUTO, the door closed and NC START,
// and the shipped demonstration DEMO1 compiles, runs and cuts the blank.
#include "app/tests/gui/DemoRunFixture.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelKey.h"
#include "platform/gui/WindowMessage.h"
#include "state/ControllerGlobals.h"
#include "ui/LedButton.h"

#include <gtest/gtest.h>

namespace {

// The panel's keys by their ids.
constexpr int kEStop = 1444, kReset = 6874, kRef = 6858, kAuto = 6859, kNcStart = 6872;
constexpr int kXPlus = 6866, kYPlus = 6871, kZPlus = 6864;
// The machining view's door command.
constexpr int kDoorCommand = 30108;

class Sinumerik802SDemoRun : public DemoRunFixture {};

TEST_F(Sinumerik802SDemoRun, TheShippedDemoRunsFromAFreshCopyAndCutsTheBlank) {
    CopyShippedToolsAndSinumerikPrograms();
    ASSERT_NO_FATAL_FAILURE(StartOn("SINUMERIK 802S"));
    CSIEMENS802SCRTDlg* panel = CSIEMENS802SCRTDlg::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(RunEventsUntil([&] { return panel->isVisible(); }, 10));
    EXPECT_EQ(g_pStateParams->GetCurrentProgramName(), "DEMO1.MPF");

    const auto click = [&](int id) {
        CSinumerikPanelKey* key = panel->Key(id);
        ASSERT_NE(key, nullptr) << id;
        ASSERT_TRUE(key->isEnabled()) << id;
        key->click();
    };
    // The machine comes up with E-STOP pressed.
    ASSERT_EQ(g_pStateParams->m_emergencyStop.load(), 1);
    ASSERT_NO_FATAL_FAILURE(click(kEStop));
    EXPECT_EQ(g_pStateParams->m_emergencyStop.load(), 0);
    // K1 enables the machine.
    ASSERT_EQ(g_pStateParams->m_machineEnable.load(), 0);
    panel->LampKey(1)->click();
    ASSERT_EQ(g_pStateParams->m_machineEnable.load(), 1) << panel->GetShownAlarm();
    ASSERT_NO_FATAL_FAILURE(click(kReset));
    ASSERT_NO_FATAL_FAILURE(click(kRef));
    // Each axis returns to its reference point on the run thread; the mark comes once it arrived.
    for (const auto& [key, axis] : {std::pair{kZPlus, 2}, std::pair{kXPlus, 0}, std::pair{kYPlus, 1}}) {
        ASSERT_NO_FATAL_FAILURE(click(key));
        EXPECT_TRUE(RunEventsUntil([&] { return doc->m_referenced[size_t(axis)] == 1; }, 60)) << "axis " << axis;
    }
    g_OutputMessages.Clear();
    m_boxes.Clear();
    ASSERT_NO_FATAL_FAILURE(click(kAuto));
    EXPECT_EQ(g_OperatingMode.load(), 1);
    ASSERT_GT(doc->m_translator.m_nPointCount, 100) << Texts(m_boxes.Shown()) << OutputTexts();
    EXPECT_TRUE(m_boxes.Shown().empty()) << Texts(m_boxes.Shown());

    kt::SendMessage(view, kt::WM_COMMAND, kDoorCommand, 0);
    EXPECT_TRUE(RunEventsUntil([&] { return doc->m_machine.m_doorClosed == 1; }, 30));
    ASSERT_EQ(CutDepth(doc->GetWorkpiece()).second, 0);

    ASSERT_NO_FATAL_FAILURE(click(kNcStart));
    EXPECT_TRUE(run->IsActive() || g_RunFlag.load() != 0) << Texts(m_boxes.Shown()) << OutputTexts();
    EXPECT_TRUE(PlaysToItsEnd(240)) << Texts(m_boxes.Shown()) << OutputTexts();
    // Played to the program's end: the document is back on its start, nothing refused.
    EXPECT_EQ(doc->m_nCurPoint, 0);
    EXPECT_EQ(panel->GetShownAlarm(), 0);
    EXPECT_TRUE(m_boxes.Shown().empty()) << Texts(m_boxes.Shown());
    const auto [lowest, cut] = CutDepth(doc->GetWorkpiece());
    EXPECT_GT(cut, 1000);     // the faced top
    EXPECT_LT(lowest, 32.0);  // the drilled holes
}

}  // namespace
