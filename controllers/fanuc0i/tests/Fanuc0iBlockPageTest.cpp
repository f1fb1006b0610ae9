// The block view: the executing block and the next split into words (G words in their own column,
// comments left out, an unbalanced block keeping the last split), the executing line kept inside
// the program, the two right-hand views.
#include "controllers/fanuc0i/Fanuc0iBlockPage.h"

#include "nc/FanucLatheConversion.h"
#include "nc/LumoCFLBuffer.h"

#include <gtest/gtest.h>

namespace {

class BlockPageTest : public ::testing::Test {
protected:
    void TearDown() override {
        g_FanucLatheSettings = {};
        g_ProgramBuffer.SetText("");
    }
    // Rows of the current (or next) block as G, address, value triples joined by '|'.
    std::vector<std::string> Rows(bool next) const {
        std::vector<std::string> out;
        for (int r = 0; r < CFanuc0iBlockPage::kRows; ++r)
            out.push_back(page.CellText(next, r, 0) + "|" + page.CellText(next, r, 1) + "|" + page.CellText(next, r, 2));
        while (!out.empty() && out.back() == "||") out.pop_back();
        return out;
    }
    CFanuc0iBlockPage page;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(BlockPageTest, BlocksSplitIntoWordsWithGWordsInTheirOwnColumn) {
    ASSERT_EQ(g_ProgramBuffer.SetText("O0001\nG01X20.Z-5.F0.2\ng1x5.\nX10.(FINISH)Z2.\nG00X(1\nM30\n%"), 1);
    const struct {
        int line;
        Lines current, next;
    } cases[] = {
        {1, {"G01||", "|X|20.", "|Z|-5.", "|F|0.2"}, {"G1||", "|X|5."}},
        {3, {"|X|10.", "|Z|2."}, {"G1||", "|X|5."}},  // the unbalanced next block keeps its last split
        {5, {"|M|30"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        page.SetExecutingLine(c.line);
        page.Refresh();
        EXPECT_EQ(Rows(false), c.current);
        EXPECT_EQ(Rows(true), c.next);
    }
    // On the last line there is no next block: the rows stay.
    page.SetExecutingLine(6);
    page.Refresh();
    EXPECT_EQ(Rows(false), (Lines{"|M|30"}));
}

TEST_F(BlockPageTest, AnExecutingLineOutsideTheProgramCountsAsLineZero) {
    ASSERT_EQ(g_ProgramBuffer.SetText("O0001\nG00X40.\n%"), 1);
    for (int line : {-1, 3, 99}) {
        page.SetExecutingLine(line);
        EXPECT_EQ(page.ExecutingLine(), 0) << line;
    }
    page.SetExecutingLine(2);
    EXPECT_EQ(page.ExecutingLine(), 2);
}

TEST_F(BlockPageTest, ViewsValuesAndModalCells) {
    EXPECT_EQ(page.ValueText(CFanuc0iBlockPage::kSMAX), "0");
    EXPECT_EQ(page.ValueText(CFanuc0iBlockPage::kWX), "0.000");
    EXPECT_FALSE(page.ModalShown());
    ToolPathPoint p;
    p.m_bFanucSpecial = 1;
    p.feed = 150.9f;
    p.speed = 800;
    p.m_nMCode = 3;
    p.m_nFanucWord1 = 2;
    p.m_abFanucCodes[8] = 54;
    g_FanucLatheSettings.played = p;
    g_FanucLatheSettings.hasPlayed = true;
    page.ShowModalCodes();
    page.Refresh();
    EXPECT_EQ(page.ModalText(0), "G01");
    EXPECT_EQ(page.ModalText(2), "G69");
    EXPECT_EQ(page.ModalText(10), "G54");
    EXPECT_EQ(page.ModalText(13), "G50.2");
    EXPECT_EQ(page.ValueText(CFanuc0iBlockPage::kF), "150");
    EXPECT_EQ(page.ValueText(CFanuc0iBlockPage::kM), "3");
    EXPECT_EQ(page.ValueText(CFanuc0iBlockPage::kT), "2");
    EXPECT_EQ(page.ValueText(CFanuc0iBlockPage::kS), "800");
    g_FanucLatheSettings.played.m_nMCode = -1;
    page.Refresh();
    EXPECT_EQ(page.ValueText(CFanuc0iBlockPage::kM), "");

    page.ShowModalView();
    EXPECT_TRUE(page.ModalShown());
    EXPECT_FALSE(page.NextBlockShown());
    // A variant change hides the modal cells until the current-block key again.
    page.ApplyColours(5, page.font());
    EXPECT_FALSE(page.ModalShown());
    page.ShowNextBlockView();
    EXPECT_TRUE(page.NextBlockShown());
}
