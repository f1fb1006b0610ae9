// The servo setting page's logic: the table's walk over X, Y and Z, the information cursor, INPUT
// with and without bit editing on the cursor's row, the help lines.
#include "controllers/fanuc0i/core/Fanuc0iServoSetting.h"

#include <gtest/gtest.h>

#include <map>

using fanuc0i::CServoSetting;

namespace {

// Gives each test a page filled from made-up parameter values and a small text map, with nine
// information items, so the expected cells can be worked out by hand.
class ServoSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value encodes its own source: parameter number times ten plus axis, so 18211 is
        // parameter 1821 on axis 1 (Y). Parameter 2000 instead gets eight binary digits, because
        // the bit editing test needs a cell of that form.
        page.RefreshRows([](int number, int axis) { return number == 2000 ? std::string("00000000") : std::to_string(number * 10 + axis); },
                         [this](const char* section, const std::string& key) { return texts[std::string(section) + "/" + key]; });
        page.LoadServoTexts(9, [this](const char* section, const std::string& key) { return texts[std::string(section) + "/" + key]; });
    }
    // Lookups go through operator[], so a text not listed here comes back empty, not as a failure.
    std::map<std::string, std::string> texts = {
        {"PMC/AXIS", "AXIS"}, {"PMC/BITINIT", "INITIAL BITS"}, {"CFanuc0iPageDGNOSServoSet/NAME1", "AXIS TYPE"},
        {"CFanuc0iPageDGNOSServoSet/TIP1", "one&two&temp"}};
    CServoSetting page;
};

TEST_F(ServoSettingTest, TheTableWalksXYAndZAndRound) {
    page.SetServoScreen(true);
    // Row 0 holds the axis headings and the ten parameters follow, so cursor row n is Rows()[n +
    // 1].
    ASSERT_EQ(page.Rows().size(), 11u);
    EXPECT_EQ(page.Rows()[0].value[2], "Z AXIS");
    EXPECT_EQ(page.Rows()[1].name, "INITIAL BITS");
    // The map has no such text; this name comes from the page itself.
    EXPECT_EQ(page.Rows()[3].name, "AMR");
    EXPECT_EQ(page.Rows()[10].value[1], "18211");
    // Ten DOWNs leave a column: X, Y, Z, then X again with the X/Y list.
    const int axes[] = {1, 2, 0};
    for (int axis : axes) {
        for (int i = 0; i < 10; ++i) page.OnCursorDown();
        EXPECT_EQ(page.ServoRow(), 0);
        EXPECT_EQ(page.CursorAxis(), axis);
        EXPECT_EQ(page.ZPage(), axis == 2);
    }
    // UP from X row 0 is Z row 9, from Z row 0 Y row 9.
    page.OnCursorUp();
    EXPECT_EQ(page.ServoRow(), 9);
    EXPECT_EQ(page.CursorAxis(), 2);
    // Nine presses climb from row 9 to row 0 of Z; the tenth crosses to the last row of Y.
    for (int i = 0; i < 10; ++i) page.OnCursorUp();
    EXPECT_EQ(page.ServoRow(), 9);
    EXPECT_EQ(page.CursorAxis(), 1);
    EXPECT_FALSE(page.ZPage());
}

TEST_F(ServoSettingTest, InputWritesTheCursorsOwnRowAndBitEditChangesOneCharacter) {
    page.SetServoScreen(true);
    for (int i = 0; i < 10; ++i) page.OnCursorDown();  // Y, row 0: parameter 2000
    // The cases run in order on one cell, so each starts from what the one before left, and a
    // refused input must show the earlier text again. Position 1 stands for the whole cell and the
    // characters start at 2: "1" at position 4 sets the third character, giving 00100000.
    struct Case {
        const char* typed;
        bool bitEdit;
        int position;
        bool changed;
        const char* cell;
    } cases[] = {
        {"1", true, 4, true, "00100000"},        {"101", true, 1, false, "00100000"},
        {"11110000", true, 1, true, "11110000"}, {"12", true, 3, false, "11110000"},
        {"  ", false, 1, false, "11110000"},     {" 00000001 ", false, 1, true, "00000001"},
    };
    for (const Case& c : cases) {
        CServoSetting::Applied applied;
        EXPECT_EQ(page.OnInput(c.typed, c.bitEdit, c.position, applied), c.changed) << c.typed;
        EXPECT_EQ(page.Rows()[1].value[1], c.cell) << c.typed;
        // The X column must stay untouched while the cursor is on Y.
        EXPECT_EQ(page.Rows()[1].value[0], "00000000") << c.typed;
        if (!c.changed) continue;
        EXPECT_TRUE(applied.table);
        EXPECT_EQ(applied.axis, 1);
        // For a table input kindOrItem is an index into kParameters, not the parameter number; for
        // an information input it is the item index.
        EXPECT_EQ(CServoSetting::kParameters[size_t(applied.kindOrItem)], 2000);
        EXPECT_EQ(applied.text, c.cell);
    }
    // An information item takes the text for the axis shown only.
    page.SetServoScreen(false);
    page.SetInfoAxis(1);
    CServoSetting::Applied applied;
    ASSERT_TRUE(page.OnInput("CW", false, 1, applied));
    EXPECT_FALSE(applied.table);
    EXPECT_EQ(applied.kindOrItem, 0);
    EXPECT_EQ(page.Items()[0].value[1], "CW");
    EXPECT_EQ(page.Items()[0].value[0], "");
}

TEST_F(ServoSettingTest, TheInformationCursorSelectsARowAtEveryStepAndPassesTheMotorName) {
    // From a reset: items 1, 2, 4 on the first page, 5-8 on the second, then the first again.
    page.ResetMode();
    // Item 3, the motor name, is passed over in both directions.
    const int down[] = {1, 2, 4, 5, 6, 7, 8, 0, 1};
    for (int item : down) {
        page.OnCursorDown();
        EXPECT_EQ(page.InfoItemIndex(), item);
        // Five items fill a page, so item 7 is page 1, row 2.
        EXPECT_EQ(page.InfoPage(), item / 5);
        EXPECT_EQ(page.InfoRow(), item % 5);
    }
    // A reset on item 1 and the wrap from the last item count alike.
    page.ResetMode();
    page.OnCursorDown();
    EXPECT_EQ(page.InfoItemIndex(), 2);
    page.OnCursorUp();
    page.OnCursorUp();
    page.OnCursorUp();
    EXPECT_EQ(page.InfoItemIndex(), 8);
    // The counter numbers only the rows the cursor can stop on: without item 3, item 8 is the
    // eighth stop, counted from 0 as 7.
    EXPECT_EQ(page.InfoCounter(), 7);
    for (int i = 0; i < 4; ++i) page.OnCursorUp();
    EXPECT_EQ(page.InfoItemIndex(), 4);
    page.OnCursorUp();
    EXPECT_EQ(page.InfoItemIndex(), 2);
}

TEST(ServoHelpLines, SplitAtTheSeparatorsAndTempIsBlank) {
    struct Case {
        const char* tip;
        std::array<std::string, 4> lines;
    } cases[] = {
        {"one", {"one", "b", "c", "d"}},
        {"one&two", {"one", "two", "c", "d"}},
        {"1&2&3&4", {"1", "2", "3", "4"}},
        {"1&2&3&4&5", {"1", "2", "3", "d"}},
    };
    for (const Case& c : cases) {
        // The letters show which entries are written: parts the tip lacks leave the old line in
        // place, and with a fifth part the fourth line is also left as it was.
        std::array<std::string, 4> lines = {"a", "b", "c", "d"};
        CServoSetting::SplitHelp(c.tip, lines);
        EXPECT_EQ(lines, c.lines) << c.tip;
    }
    // Only the whole word counts as the blank marker; a longer word starting with it is kept.
    EXPECT_EQ(CServoSetting::HelpLine("temp"), " ");
    EXPECT_EQ(CServoSetting::HelpLine("tempo"), "tempo");
}

TEST(ServoItems, TheDefinitionsCountIsBoundedAndMadeOnce) {
    CServoSetting page;
    auto none = [](const char*, const std::string&) { return std::string(); };
    page.LoadServoTexts(5000, none);
    EXPECT_EQ(page.Items().size(), 10u);
    // The first load fixed the list at ten items, so a later, smaller count does not shrink it.
    page.LoadServoTexts(3, none);
    EXPECT_EQ(page.Items().size(), 10u);
    CServoSetting empty;
    // A negative count gives an empty list, over which the cursor keys have nothing to wrap and
    // must stay at index 0.
    empty.LoadServoTexts(-4, none);
    EXPECT_TRUE(empty.Items().empty());
    empty.OnCursorDown();
    empty.OnCursorUp();
    EXPECT_EQ(empty.InfoItemIndex(), 0);
}

}  // namespace
