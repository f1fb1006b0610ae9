// The HNC-21T on a fresh installation as a student drives it: chosen from the main frame's list,
// the E-stop found released and the NC switched on, REF and the reference return of X and Z,
// AUTO, the door closed and cycle start; the first program of its list, the shipped
// demonstration, compiles, plays to its end and turns the bar.
#include "app/tests/gui/DemoRunFixture.h"
#include "controllers/hnc21t/HNC21Sys.h"
#include "controllers/hnc21t/core/HncIoTable.h"
#include "controllers/hnc21t/core/HncOperatorPanel.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/panels/gui/HncPanels.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/gui/WindowMessage.h"
#include "state/ControllerGlobals.h"
#include "ui/BitmapButton.h"
#include "ui/ColorStaticST.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

namespace {

using namespace hnc21t;

// The machining view's door command.
constexpr int kDoorCommand = 30108;

class Hnc21tDemoRun : public DemoRunFixture {
protected:
    void SetUp() override {
        DemoRunFixture::SetUp();
        // The HNC-21T state as the program makes it, after the common state.
        CShellGlobals::SetFactory(ShellGlobal::Hnc21tState, [] { return std::make_shared<CStateParams_HNC21T>(); });
    }
    void TearDown() override {
        DemoRunFixture::TearDown();
        CShellGlobals::SetFactory(ShellGlobal::Hnc21tState, nullptr);
    }
    // The HNC-21T's programs and its data folder as the installation ships them.
    void CopyShippedHncData() {
        CopyShippedToolsAndPrograms();
        for (const char* folder : {"HNC21", "hnc21mt", "Res_21"})
            fs::copy(fs::path(KT_DIST_DIR) / "bin" / folder, fs::path(m_root) / "bin" / folder, fs::copy_options::recursive);
    }
};

TEST_F(Hnc21tDemoRun, TheFirstListedProgramRunsFromAFreshCopyAndTurnsTheBar) {
    CopyShippedHncData();
    ASSERT_NO_FATAL_FAILURE(StartOn("HNC-21T"));
    CHNC21Sys* hnc = CHNC21Sys::Instance();
    ASSERT_NE(hnc, nullptr);
    EXPECT_TRUE(RunEventsUntil([&] { return hnc->isVisible(); }, 10));
    CStateParams_HNC21T* state = g_pStateParamsHNC21T;
    ASSERT_NE(state, nullptr);
    // The list's first program is the one AUTO runs.
    ASSERT_GT(state->m_programCount, 0);
    EXPECT_EQ(state->m_runProgramName, state->GetProgramName(0));
    EXPECT_EQ(state->RunProgramFile(), state->ProgramFile(0));

    const auto click = [&](int id) {
        CBitmapButton* key = hnc->Key(id);
        ASSERT_NE(key, nullptr) << id;
        ASSERT_TRUE(key->isVisible() && key->isEnabled()) << id;
        key->click();
    };
    // Without a lab the NC comes up switched on, the E-stop released, in REF.
    ASSERT_TRUE(state->IsNcPowerOn());
    ASSERT_EQ(state->m_emergencyStop.load(), 0);
    ASSERT_NO_FATAL_FAILURE(click(kKeyRef));
    EXPECT_EQ(g_OperatingMode.load(), kModeRef);
    // +X and +Z return each axis on the run thread; the mark comes once it arrived.
    for (const auto& [key, axis] : {std::pair{kKeyXPlus, 0}, std::pair{kKeyZPlus, 2}}) {
        ASSERT_NO_FATAL_FAILURE(click(key));
        EXPECT_TRUE(RunEventsUntil([&] { return doc->m_referenced[size_t(axis)] == 1; }, 60)) << "axis " << axis;
    }
    EXPECT_EQ(state->m_xReferenced, 1);
    EXPECT_EQ(state->m_zReferenced, 1);
    ASSERT_NO_FATAL_FAILURE(click(kKeyAuto));
    EXPECT_EQ(g_OperatingMode.load(), kModeAuto);
    EXPECT_TRUE(hnc->Panel().Lamp(kKeyAuto));
    ASSERT_GT(doc->m_translator.m_nPointCount, 10) << Texts(m_boxes.Shown()) << OutputTexts();
    EXPECT_TRUE(m_boxes.Shown().empty()) << Texts(m_boxes.Shown());

    kt::SendMessage(view, kt::WM_COMMAND, kDoorCommand, 0);
    EXPECT_TRUE(RunEventsUntil([&] { return doc->m_machine.m_doorClosed == 1; }, 30));

    ASSERT_NO_FATAL_FAILURE(click(kKeyCycleStart));
    // The translation ran under the wait cursor, which went with it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(run->IsActive() || g_RunFlag.load() != 0) << Texts(m_boxes.Shown()) << OutputTexts();
    EXPECT_TRUE(PlaysToItsEnd(240)) << Texts(m_boxes.Shown()) << OutputTexts();
    // The run's end reaches the panel as a post of its own: the cycle lamp goes out with it.
    EXPECT_TRUE(RunEventsUntil([&] { return !hnc->Panel().Lamp(kKeyCycleStart); }, 10));
    // Played to the program's end: the document is back on its start, nothing refused or alarmed.
    EXPECT_EQ(doc->m_nCurPoint, 0);
    EXPECT_TRUE(hnc->Io().Alarms().empty());
    EXPECT_EQ(hnc->SummaryPanel()->RunState()->GetText(), ScreenText("运行正常"));
    EXPECT_TRUE(m_boxes.Shown().empty()) << Texts(m_boxes.Shown());
    EXPECT_EQ(driver.others, dialogs) << driver.titles.back();  // no window asked anything
    // The bar turned where the program has its steps: radius 20 to Z-15, 23 to Z-30, the full
    // bar behind them (X is a diameter).
    const LatheBlankProfile& bar = view->LatheBlank();
    const double full = bar.Radius();
    ASSERT_GT(full, 0.0);
    const auto radiusAt = [&](double z) {
        const size_t step = size_t(std::lround((bar.Length() + z) / LatheBlankProfile::kStep));
        return step < bar.Radii().size() ? bar.Radii()[step] : -1.0;
    };
    const std::pair<double, double> steps[] = {{-1.0, 20.0}, {-14.0, 20.0}, {-19.0, 23.0}, {-29.0, 23.0}, {-31.0, full}, {-60.0, full}};
    for (const auto& [z, radius] : steps) EXPECT_NEAR(radiusAt(z), radius, 0.05) << "Z" << z;
}

}  // namespace
