/*
 * Tables of inputs and expected results pin down the text and index rules of two list controls
 * without creating a widget. The tree list's part covers fields kept in one string, the sort order
 * and the shortening of wide text; the quick list's part covers type-ahead, column stepping, the
 * menu, tool ids and tips. Where a rule needs a font or the rows, the test passes a lambda, so the
 * results do not depend on the machine's fonts.
 */
#include "server/controls/ListRules.h"

#include <gtest/gtest.h>

#include <vector>

// Fields are separated by single spaces, so a column past the end is reached by adding empty
// fields: column 3 of "text0" needs three spaces before "new". Two spaces in a row hold an empty
// field, which "m" fills in "a  c".
TEST(TreeListItem, SetColumnTextFillsAndReplacesFields) {
    struct Case {
        const char* before;
        int column;
        const char* text;
        const char* after;
    } cases[] = {
        {"text0", 3, "new", "text0   new"},
        {"a b c", 1, "X", "a X c"},
        {"a b c", 2, "Z", "a b Z"},
        {"a  c", 1, "m", "a m c"},
        {"a", 0, "b", "b"},
    };
    for (const auto& c : cases) {
        CTLItem item;
        item.text = c.before;
        item.SetColumnText(c.column, c.text);
        EXPECT_EQ(item.text, c.after) << c.before << " column " << c.column;
    }
    CTLItem item;
    item.text = "text0";
    item.SetColumnText(3, "new");
    const std::vector<std::string> expected = {"text0", "", "", "new", ""};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(item.GetColumnText(k), expected[k]) << k;
}

// The text before the number is compared first, without regard to case, and the number decides a
// tie: 9 sorts before 10. Descending order flips the sign and leaves 0 as it is. The 20- and
// 21-digit numbers exceed 64 bits, so they must still compare by their real size.
TEST(TreeListSort, NaturalOrder) {
    struct Case {
        const char* a;
        const char* b;
        bool ascending;
        int result;
    } cases[] = {
        {"Item10", "Item9", true, 1},
        {"Item9", "Item10", true, -1},
        {"abc", "ABC", true, 0},
        {"A2", "B1", true, -1},
        {"abc", "Item1", true, -1},  // no number against one: the whole text against the prefix
        {"Item", "Item0", true, 0},  // a missing number counts as 0
        {"Item007", "Item7", true, 0},
        {"item1", "Item9", true, -1},
        {"item10", "Item9", true, 1},
        {"Item99999999999999999999", "Item100000000000000000000", true, -1},
        {"Item10", "Item9", false, -1},
        {"A2", "B1", false, 1},
        {"abc", "ABC", false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TreeListCompare(c.a, c.b, c.ascending), c.result) << c.a << " / " << c.b << " " << c.ascending;
}

TEST(TreeListFit, WideTextEndsInEllipsis) {
    // A fixed-width test font: 7 pixels a byte.
    auto measure = [](std::string_view t) { return static_cast<int>(t.size()) * 7; };
    // Eleven letters measure 77, more than 78 - 8 = 70, so they are cut, while ten fit exactly.
    struct Case {
        const char* text;
        int width;
        const char* shown;
    } cases[] = {
        {"abc", 100, "abc"},
        {"abcdefghij", 78, "abcdefghij"},  // 70 fits width - 8
        {"abcdefghijk", 78, "abcdefghi..."},
        {"abcdef", 8, "..."},
        {"\xB2\xE2\xCA\xD4\xCF\xEE", 36, "\xB2\xE2..."},  // double-byte characters go whole
    };
    for (const auto& c : cases) EXPECT_EQ(FitColumnText(c.text, c.width, measure), c.shown) << c.text;
}

TEST(QuickListRules, TypeAheadWrapsAndComparesPrefixOnly) {
    // The literal is split because A is a hex digit and would otherwise extend the escape before
    // it.
    const std::vector<std::string> rows = {"Zhang", "li", "Liu", "\xC0\xEE" "A", "Wang"};
    // at() throws on a bad index, so a search that leaves the rows fails the test.
    auto text = [&](int i) { return rows.at(i); };
    EXPECT_EQ(QuickListFind(0, 0, "a", text), -1);
    EXPECT_EQ(QuickListFind(5, 0, "L", text), 1);
    // The start row itself is searched first.
    EXPECT_EQ(QuickListFind(5, 2, "li", text), 2);
    EXPECT_EQ(QuickListFind(5, 3, "ZH", text), 0);  // wraps past the end
    EXPECT_EQ(QuickListFind(5, 9, "w", text), 4);   // a start past the end begins at 0
    EXPECT_EQ(QuickListFind(5, 0, "\xC0\xEE" "a", text), 3);
    EXPECT_EQ(QuickListFind(5, 0, "Wangwang", text), -1);  // longer than the row: no read past it
    EXPECT_EQ(QuickListFind(5, 0, "x", text), -1);
}

TEST(QuickListRules, NavigationMenuAndTips) {
    // Stepping off either end gives -1 and does not wrap.
    EXPECT_EQ(QuickListStepColumn(0, -1, 3), -1);
    EXPECT_EQ(QuickListStepColumn(2, 1, 3), -1);
    EXPECT_EQ(QuickListStepColumn(1, 1, 3), 2);
    EXPECT_EQ(QuickListStepColumn(1, -1, 3), 0);
    EXPECT_TRUE(QuickListMenuShown(5, 2));
    EXPECT_TRUE(QuickListMenuShown(0, -1));
    EXPECT_FALSE(QuickListMenuShown(5, -1));
    EXPECT_EQ(QuickListToolId(3, 2), 3003);
    EXPECT_EQ(QuickListToolTip(std::string(100, 'x')).size(), 80u);
    EXPECT_EQ(QuickListToolTip("short"), "short");
}
