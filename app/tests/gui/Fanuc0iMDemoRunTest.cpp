// The FANUC 0i Mate-MC on a fresh installation as a student drives it: chosen from the main
// frame's list, where its unit comes up switched on with the emergency stop released and its
// shipped O0001 selected; on its operator panel +Z, +X and +Y in REF, AUTO, the door closed and
// cycle start, and O0001 compiles, plays to its end and cuts the blank.
#include "app/tests/gui/DemoRunFixture.h"
#include "controllers/fanuc0i/FanucInfoBar.h"
#include "controllers/fanuc0i/panels/Fanuc0iMTCtrlQRFNC.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "platform/gui/WindowMessage.h"
#include "state/ControllerGlobals.h"
#include "ui/BitmapButton.h"

#include <gtest/gtest.h>

namespace {

// The machining view's door command.
constexpr int kDoorCommand = 30108;

class Fanuc0iMDemoRun : public DemoRunFixture {};

// The panel's key of the id, as the student sees it.
CBitmapButton* PanelKey(CFanuc0iMTCtrlQRFNC& panel, int id) {
    for (auto* key : panel.findChildren<CBitmapButton*>())
        if (key->GetDlgCtrlID() == id) return key;
    return nullptr;
}

TEST_F(Fanuc0iMDemoRun, TheShippedDemoRunsFromAFreshCopyAndCutsTheBlank) {
    CopyShippedInstallation();
    ASSERT_NO_FATAL_FAILURE(StartOn("FANUC 0i Mate-MC"));
    CFanuc0iMCRT* unit = CFanuc0iMCRT::Instance();
    CFanuc0iMTCtrlQRFNC* panel = CFanuc0iMTCtrlQRFNC::MillUnitPanel();
    ASSERT_TRUE(unit && panel);
    EXPECT_TRUE(RunEventsUntil([&] { return unit->isVisible() && panel->isVisible(); }, 10));
    // The unit's folder's first program, the shipped demonstration, is the one MEM runs.
    EXPECT_EQ(g_pStateParams->m_fanucMill.currentProgram, 1);
    EXPECT_EQ(fs::path(g_WorkFilePath), fs::path(m_root) / "bin" / "FANUC0iM" / "NC" / "O0001.cnc");

    const auto press = [&](int id) {
        CBitmapButton* key = PanelKey(*panel, id);
        ASSERT_NE(key, nullptr) << id;
        ASSERT_TRUE(key->isVisible() && key->isEnabled()) << id;
        QTest::mouseClick(key, Qt::LeftButton);
    };
    // Without a lab there is no power circuit: the unit comes up switched on, the stop released.
    EXPECT_EQ(g_pStateParams->m_emergencyStop.load(), 0);
    EXPECT_TRUE(g_pStateParams->IsPowerOn());
    EXPECT_EQ(unit->StatusLine()->ItemText(2), "***");
    // The panel comes up in REF; each axis returns on the run thread, the mark once it arrived.
    ASSERT_EQ(g_OperatingMode.load(), CFanucBasePanel::kRef);
    for (const auto& [key, axis] : {std::pair{CFanuc0iMTCtrlQRFNC::kPlusZ, 2}, std::pair{CFanuc0iMTCtrlQRFNC::kPlusX, 0},
                                    std::pair{CFanuc0iMTCtrlQRFNC::kPlusY, 1}}) {
        ASSERT_NO_FATAL_FAILURE(press(key));
        EXPECT_TRUE(RunEventsUntil([&] { return doc->m_referenced[size_t(axis)] == 1 && !doc->m_runThreadActive.load(); }, 60))
            << "axis " << axis << OutputTexts();
    }
    g_OutputMessages.Clear();
    m_boxes.Clear();
    ASSERT_NO_FATAL_FAILURE(press(CFanuc0iMTCtrlQRFNC::kAuto));
    ASSERT_EQ(g_OperatingMode.load(), CFanucBasePanel::kMem);
    ASSERT_GT(doc->m_translator.m_nPointCount, 100) << Texts(m_boxes.Shown()) << OutputTexts();
    EXPECT_TRUE(m_boxes.Shown().empty()) << Texts(m_boxes.Shown());

    kt::SendMessage(view, kt::WM_COMMAND, kDoorCommand, 0);
    EXPECT_TRUE(RunEventsUntil([&] { return doc->m_machine.m_doorClosed == 1; }, 30));
    ASSERT_EQ(CutDepth(doc->GetWorkpiece()).second, 0);

    ASSERT_NO_FATAL_FAILURE(press(CFanuc0iMTCtrlQRFNC::kCycleStart));
    // A refused start ends the test here, not after the run's wait.
    ASSERT_TRUE(RunEventsUntil([&] { return run->IsActive() || g_RunFlag.load() != 0 || doc->m_nCurPoint > 0; }, 30))
        << Texts(m_boxes.Shown()) << OutputTexts();
    EXPECT_TRUE(PlaysToItsEnd(240)) << Texts(m_boxes.Shown()) << OutputTexts();
    // Played to the program's end: the document is back on its start, no alarm, nothing refused.
    EXPECT_EQ(doc->m_nCurPoint, 0);
    EXPECT_FALSE(unit->AlarmPage().HasAlarms());
    EXPECT_EQ(unit->StatusLine()->ItemText(3), "");
    EXPECT_TRUE(m_boxes.Shown().empty()) << Texts(m_boxes.Shown());
    const auto [lowest, cut] = CutDepth(doc->GetWorkpiece());
    EXPECT_GT(cut, 1000);                                   // the outline and the slot
    EXPECT_LT(lowest, doc->GetWorkpiece().m_height - 2.0);  // the slot, 3 mm deep
    // The translation's wait cursor went with it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
