// The program check view: its program window follows the executing line of the program buffer by
// whole jumps, the words stay empty before anything played, the positions come from the set the
// coordinate choice names.
#include "controllers/fanuc0i/Fanuc0iCheckPage.h"

#include "state/PositionFormat.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/core/Fanuc0iMdiModal.h"
#include "nc/FanucLatheConversion.h"
#include "nc/LumoCFLBuffer.h"

#include <gtest/gtest.h>

namespace {

// The page reads its program, played point and axis positions from globals, so TearDown clears all
// three to keep one test's values out of the next.
class CheckPageTest : public ::testing::Test {
protected:
    void TearDown() override {
        g_FanucLatheSettings = {};
        g_ProgramBuffer.SetText("");
        SetAxisPositionProvider({});
    }
    CFanuc0iCheckPage page;
};

}  // namespace

TEST_F(CheckPageTest, ProgramWindowJumpsToTheExecutingLine) {
    ASSERT_EQ(g_ProgramBuffer.SetText("O0001\nN1 G00 X40.\nN2 Z2.\nN3 G01 Z-20. F0.2\nN4 X50.\nN5 Z5.\nN6 X60.\nN7 M05\nN8 M30\n%"), 1);
    CFanuc0iBlkCtrl& w = page.ProgramWindow();
    w.grab();  // a paint finds the rows that fit
    // The row height depends on the font found, so the expected count is worked out from the
    // highlight bar, at most five rows. The outer max keeps an empty bar from dividing by zero.
    ASSERT_EQ(w.VisibleLines(), std::min(5, 65 / std::max(1, w.HighlightRect()[3] - w.HighlightRect()[1])));
    const struct {
        int line, current, top;
    } steps[] = {{-1, 0, 0}, {3, 3, 0}, {7, 7, 7}, {9, 9, 7}, {10, 0, 0}};
    for (const auto& s : steps) {
        w.SetCurrentLine(s.line);
        EXPECT_EQ(w.CurrentLine(), s.current) << s.line;
        EXPECT_EQ(w.TopLine(), s.top) << s.line;
    }
}

// Rows are height / lineHeight, capped at five: 65 / 14 gives 4, 180 / 12 gives 15 and is cut to
// 5, 11 / 12 gives 0. Characters are one less than the whole ones that fit: 300 / 8 is 37, so 36.
TEST(BlockRowsFit, RowsAndCharactersOfAnArea) {
    const struct {
        int width, height, lineHeight, charWidth, rows, chars;
    } cases[] = {{300, 65, 12, 8, 5, 36}, {300, 65, 14, 8, 4, 36}, {300, 180, 12, 8, 5, 36}, {175, 11, 12, 7, 0, 24}};
    for (const auto& c : cases) {
        const CFanuc0iBlockRows::Fit fit = CFanuc0iBlockRows::FitArea(c.width, c.height, c.lineHeight, c.charWidth);
        EXPECT_EQ(fit.rows, c.rows) << c.height << "/" << c.lineHeight;
        EXPECT_EQ(fit.chars, c.chars) << c.width << "/" << c.charWidth;
    }
}

TEST_F(CheckPageTest, WordsAreEmptyAtTheFirstPointAndFollowThePlayedPointAfter) {
    ToolPathPoint p;
    p.m_bFanucSpecial = 1;
    p.feed = 0.2f;
    p.speed = 800;
    p.m_nMCode = 8;
    p.m_nFanucWord1 = 1;
    p.m_abFanucCodes[8] = 54;
    g_FanucLatheSettings.played = p;
    g_FanucLatheSettings.hasPlayed = true;
    g_FanucLatheSettings.xOffset = 5;
    // The argument marks the first point of a run: the words are held back, the modal cells are
    // not.
    page.UpdateValues(true);
    EXPECT_EQ(page.ModalText(0), "G01") << "the modal cells are written at the first point too";
    for (int w = 0; w < CFanuc0iCheckPage::kWords; ++w) EXPECT_EQ(page.WordText(CFanuc0iCheckPage::Word(w)), "") << w;
    page.UpdateValues(false);
    EXPECT_EQ(page.ModalText(8), "G54");
    EXPECT_EQ(page.ModalText(6), "G69");
    EXPECT_EQ(page.ModalText(11), "G64");
    // The feed 0.2 loses its decimals and shows "0", the M code is padded to two digits, and H and
    // D both show xOffset.
    const struct {
        CFanuc0iCheckPage::Word word;
        const char* text;
    } words[] = {{CFanuc0iCheckPage::kF, "0"}, {CFanuc0iCheckPage::kS, "800"}, {CFanuc0iCheckPage::kM, "08"},
                 {CFanuc0iCheckPage::kH, "5"}, {CFanuc0iCheckPage::kD, "5"},   {CFanuc0iCheckPage::kT, "1"},
                 {CFanuc0iCheckPage::kB, ""}};
    for (const auto& w : words) EXPECT_EQ(page.WordText(w.word), w.text) << w.word;
    // Offset number 5 was shown above; 0 and 100 lie outside the range that is, and blank both
    // cells.
    for (int offset : {0, 100}) {
        g_FanucLatheSettings.xOffset = offset;
        page.UpdateValues(false);
        EXPECT_EQ(page.WordText(CFanuc0iCheckPage::kH), "") << offset;
        EXPECT_EQ(page.WordText(CFanuc0iCheckPage::kD), "") << offset;
    }
    // An M code of -1 means the point has none, so the cell is emptied instead of keeping "08".
    g_FanucLatheSettings.played.m_nMCode = -1;
    page.UpdateValues(false);
    EXPECT_EQ(page.WordText(CFanuc0iCheckPage::kM), "");
}

TEST_F(CheckPageTest, AbsoluteAndRelativeShowTheirSetsAndTheDistanceToGoStays) {
    // Lathe: relative P - L, absolute P - O, distance R - S, X a diameter.
    SetAxisPositionProvider([](AxisPositionInputs& in) {
        in = AxisPositionInputs{};
        // X doubles as a diameter: absolute (30 - 5) x 2 = 50, relative (30 - 10) x 2 = 40,
        // distance (31 - 30) x 2 = 2. Z is taken as it is: -10 + 2 = -8, -10 + 4 = -6 and -30 + 10
        // = -20.
        in.machineKind = 4;
        in.P = {30, 0, -10};
        in.O = {5, 0, -2};
        in.L = {10, 0, -4};
        in.S = {30, 0, -10};
        in.R = {31, 0, -30};
    });
    // The titles checked below are texts of this language file, so it is read before a view is
    // chosen.
    g_LangFanucPages.SetPath(KT_DIST_DIR "/bin/lang/fanuc0it_lan_en.ini");
    g_LangFanucPages.ReadFile();
    page.ShowAbsolute();
    EXPECT_EQ(page.CoordinateTitle(), "(ABSOLUTE)");
    EXPECT_EQ(page.PositionText(0), "   50.000");
    EXPECT_EQ(page.PositionText(1), "   -8.000");
    EXPECT_EQ(page.DistanceText(0), "    2.000");
    EXPECT_EQ(page.DistanceText(1), "  -20.000");
    page.ShowRelative();
    EXPECT_EQ(page.CoordinateTitle(), "(RELATIVE)");
    EXPECT_EQ(page.PositionText(0), "   40.000");
    EXPECT_EQ(page.PositionText(1), "   -6.000");
    EXPECT_EQ(page.DistanceText(1), "  -20.000");
}
