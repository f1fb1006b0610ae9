#include "controllers/fanuc0i/core/Fanuc0iAxisAdjust.h"
#include "controllers/fanuc0i/core/Fanuc0iDgnosMenu.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace fanuc0i;
using M = CDgnosMenu;

namespace {

std::string KeyName(const char* key) { return key; }

TEST(DgnosMenu, ItemsAndTheCursorOverTheTwoMenuPages) {
    M menu(KeyName);
    ASSERT_EQ(menu.Items().size(), 14u);
    EXPECT_EQ(menu.Items()[0].name2, "PAGE:1/2");
    EXPECT_EQ(menu.Items()[1].info1, "1.LINESTART");
    EXPECT_EQ(menu.Items()[3].name2, "FSSB(INFOAMP)");
    EXPECT_EQ(menu.Items()[11].info1, "2.LINEADJUST");
    EXPECT_EQ(menu.CursorRow(), 2);
    // The cursor never reaches the heading rows 0 and 1, nor passes the last row; UP and DOWN
    // turn the operation flag off even where the cursor stays.
    menu.SetOperation(true);
    menu.CursorUp();
    EXPECT_EQ(menu.CursorRow(), 2);
    EXPECT_FALSE(menu.Operation());
    for (int i = 0; i < 9; ++i) menu.CursorDown();
    EXPECT_EQ(menu.CursorRow(), 9);
    EXPECT_EQ(menu.SelectedText(), "INFOAUX");
    // PAGE UP shows the second page with the cursor on row 9, below its four rows: DOWN stays,
    // UP walks up.
    menu.PageUp();
    EXPECT_EQ(menu.Page(), 1);
    EXPECT_EQ(menu.PageItems().size(), 4u);
    EXPECT_EQ(menu.LastRow(), 3);
    EXPECT_EQ(menu.CursorRow(), 9);
    EXPECT_EQ(menu.SelectedText(), "");
    menu.CursorDown();
    EXPECT_EQ(menu.CursorRow(), 9);
    menu.CursorUp();
    EXPECT_EQ(menu.CursorRow(), 8);
    // Both page keys toggle the pages; PAGE DOWN puts the cursor on row 2.
    menu.PageDown();
    EXPECT_EQ(menu.Page(), 0);
    EXPECT_EQ(menu.CursorRow(), 2);
    menu.PageDown();
    EXPECT_EQ(menu.Page(), 1);
    menu.PageUp();
    EXPECT_EQ(menu.Page(), 0);
    EXPECT_EQ(menu.CursorRow(), 9);
    // A reset keeps the menu page.
    menu.PageDown();
    menu.Reset();
    EXPECT_EQ(menu.Page(), 1);
    EXPECT_EQ(menu.CursorRow(), 2);
    EXPECT_EQ(menu.GetState(), M::kReset);
}

TEST(DgnosMenu, SelectOpensThePageOfTheFirstEqualItemOnThePage) {
    struct Case {
        int page, row;
        int state;
    } cases[] = {{0, 2, M::kAxis}, {0, 5, M::kServo}, {0, 8, M::kMotor}, {0, 3, M::kList}, {0, 9, M::kList},
                 {1, 2, M::kList}, {1, 9, M::kList}};
    for (const Case& c : cases) {
        M menu(KeyName);
        menu.SetState(M::kList);
        // Row 9 of the second page only by PAGE UP, below its rows.
        if (c.page == 1) c.row == 9 ? menu.PageUp() : menu.PageDown();
        for (int r = 2; r < c.row && c.page == 0; ++r) menu.CursorDown();
        ASSERT_EQ(menu.Page(), c.page);
        ASSERT_EQ(menu.CursorRow(), c.row);
        menu.Select(menu.SelectedText());
        EXPECT_EQ(menu.GetState(), c.state) << c.page << "/" << c.row;
    }
    // Two items of one text: SELECT on the second acts on the first.
    M twins([](const char* key) { return std::string(key) == "INFOSERVO" ? std::string("INFOSET") : std::string(key); });
    twins.SetState(M::kList);
    for (int r = 2; r < 5; ++r) twins.CursorDown();
    twins.Select(twins.SelectedText());
    EXPECT_EQ(twins.GetState(), M::kAxis);
}

TEST(AxisAdjust, InputGoesToEveryItemOfTheNameInTheCursorsColumn) {
    std::map<std::string, std::string> texts = {{"NAME01", "Axis"},  {"NAME11", "GAIN"},  {"NAME21", "SPINDLE"},
                                                {"NAME41", "gain"},  {"NAME51", "Speed"}, {"NAME61", "FILTER"},
                                                {"NAME71", "TIME"},  {"NAME52", "second"}};
    auto lookup = [&](const std::string& key) { return texts.count(key) ? texts[key] : std::string(); };
    struct Case {
        int row, column;
        std::vector<std::pair<int, int>> changed;  // (item, column) holding "7"
    } cases[] = {
        // Row 1 "GAIN" and row 4 "gain" match without regard to case.
        {1, 2, {{1, 2}, {4, 2}}},
        {1, 1, {{1, 1}, {4, 1}}},
        {4, 3, {{1, 3}, {4, 3}}},
        {5, 0, {{5, 3}}},
        // Row 3 has no name: nothing is written.
        {3, 2, {}},
    };
    for (const Case& c : cases) {
        CAxisAdjust adjust(lookup);
        const auto before = adjust.Items();
        adjust.SetCursor(c.row, c.column);
        EXPECT_EQ(adjust.CursorNamed(), c.row != 3);
        adjust.Input("7");
        for (int i = 0; i < CAxisAdjust::kItems; ++i)
            for (int col = 0; col < 4; ++col) {
                bool expected = false;
                for (const auto& [item, column] : c.changed) expected |= item == i && column == col;
                const std::string& cell = CAxisAdjust::Cell(adjust.Items()[size_t(i)], col);
                if (expected) EXPECT_EQ(cell, "7") << c.row << "," << c.column << ": " << i << "," << col;
                else EXPECT_EQ(cell, CAxisAdjust::Cell(before[size_t(i)], col)) << c.row << "," << c.column << ": " << i << "," << col;
            }
    }
    // The first names and the reload: item 5's second name then comes from its own key; items 1
    // and 2 keep "1" and "S1".
    CAxisAdjust adjust(lookup);
    EXPECT_EQ(adjust.Items()[5].name2, "SPINDLE");
    EXPECT_EQ(adjust.Items()[7].info1, "14170");
    adjust.ReloadTexts(lookup);
    EXPECT_EQ(adjust.Items()[5].name2, "second");
    EXPECT_EQ(adjust.Items()[1].name2, "1");
    EXPECT_EQ(adjust.Items()[2].name2, "S1");
    // An empty value writes nothing.
    adjust.Input("");
    EXPECT_EQ(adjust.Items()[1].name2, "1");
}

}  // namespace
