// The lathe setting screen without its window: the cursor wrapping over the settings and the
// mirror page, INPUT of "0" or "1" only, parameter write raising alarm 100, and the mirrors.
#include "controllers/fanuc0i/core/Fanuc0iSettings.h"

#include "state/FanucPanelSwitches.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using fanuc0i::CFanuc0iSettings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (int a = 0; a < 3; ++a) g_FanucPanelSwitches.mirror[a] = 0, g_FanucPanelSwitches.mirrorAt[a] = 0.0;
    }
    std::pair<int, int> Where() const { return {page.Page(), page.Row()}; }
    std::unique_ptr<CStateParams> state = std::make_unique<CStateParams>();
    CFanuc0iSettings page;
};

}  // namespace

TEST_F(SettingsTest, CursorWrapsOverBothPagesAndThePageKeyKeepsAFittingRow) {
    EXPECT_TRUE(page.Up());  // from row 0 to MIRROR IMAGE Z
    EXPECT_EQ(Where(), std::pair(1, 1));
    EXPECT_TRUE(page.Down());
    EXPECT_EQ(Where(), std::pair(0, 0));
    for (int r = 1; r <= 8; ++r) EXPECT_FALSE(page.Down()) << r;
    EXPECT_TRUE(page.Down());  // from row 8 to MIRROR IMAGE X
    EXPECT_EQ(Where(), std::pair(1, 0));
    EXPECT_TRUE(page.Up());
    EXPECT_EQ(Where(), std::pair(0, 8));

    for (auto [from, to] : {std::pair(5, 0), std::pair(1, 1)}) {
        page = CFanuc0iSettings{};
        for (int r = 0; r < from; ++r) page.Down();
        page.PageMove();
        EXPECT_EQ(Where(), std::pair(1, to)) << from;
        page.PageMove();
        EXPECT_EQ(Where(), std::pair(0, to)) << from;
    }
}

TEST_F(SettingsTest, OnlyZeroOrOneIsStoredAndParameterWriteAsksForAlarm100) {
    CFanuc0iSettings::InputResult r = page.Input("1", 0, 0);
    EXPECT_TRUE(r.stored);
    EXPECT_TRUE(r.alarm100);
    EXPECT_EQ(state->m_parameterWrite, 1);
    EXPECT_TRUE(page.Input("1", 0, 0).alarm100);  // again
    EXPECT_FALSE(page.Input("7", 0, 0).alarm100);
    EXPECT_EQ(CFanuc0iSettings::Value(0, 0), 1);
    r = page.Input("0", 0, 0);
    EXPECT_TRUE(r.stored);
    EXPECT_FALSE(r.alarm100);
    EXPECT_EQ(state->m_parameterWrite, 0);
    EXPECT_FALSE(r.redraw);

    // I/O CHANNEL takes no 2; SEQUENCE NO. 1 numbers the editors' blocks.
    while (page.Row() != 4) page.Down();
    EXPECT_FALSE(page.Input("2", 0, 0).stored);
    EXPECT_EQ(CFanuc0iSettings::Value(0, 4), 0);
    page.Down();
    EXPECT_TRUE(page.Input("1", 0, 0).stored);
    EXPECT_FALSE(page.Input("1", 0, 0).alarm100);
    EXPECT_TRUE(state->AutoSequenceNumbers());
    EXPECT_EQ(CFanuc0iSettings::Value(0, 5), 1);
    EXPECT_EQ(state->m_parameterWrite, 0);
}

TEST_F(SettingsTest, MirrorsSwitchAboutTheWorkOriginAndAskForARedraw) {
    page.PageMove();
    CFanuc0iSettings::InputResult r = page.Input("1", 12.5, -300.0);
    EXPECT_TRUE(r.stored && r.redraw);
    EXPECT_EQ(g_FanucPanelSwitches.mirror[0].load(), 1);
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.mirrorAt[0].load(), 12.5);
    EXPECT_EQ(state->m_mirrorX.load(), 1);
    EXPECT_EQ(CFanuc0iSettings::Value(1, 0), 1);
    // Z is the switch's third axis; "0" switches off and keeps the axis.
    page.Down();
    EXPECT_TRUE(page.Input("1", 12.5, -300.0).stored);
    EXPECT_EQ(g_FanucPanelSwitches.mirror[2].load(), 1);
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.mirrorAt[2].load(), -300.0);
    EXPECT_EQ(g_FanucPanelSwitches.mirror[1].load(), 0);
    EXPECT_TRUE(page.Input("0", 1.0, 1.0).stored);
    EXPECT_EQ(g_FanucPanelSwitches.mirror[2].load(), 0);
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.mirrorAt[2].load(), -300.0);
    // Any other text only redraws.
    r = page.Input("x", 1.0, 1.0);
    EXPECT_FALSE(r.stored);
    EXPECT_TRUE(r.redraw);
    EXPECT_EQ(CFanuc0iSettings::Value(1, 0), 1);
}
