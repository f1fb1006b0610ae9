// The G-code tip table: which texts name a known code, and the titles and syntax it gives.
#include "controllers/fanuc0i/core/GCodeTips.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(GCodeTips, KnownCodesAfterTheLetterG) {
    const CGCodeTipTable table;
    struct Case {
        const char* text;
        int known, code;
    };
    const Case cases[] = {
        {"", 1, 0},       {"0", 1, 0},      {"00", 1, 0},     {"01", 1, 1},     {"50", 1, 50},
        {"99", 1, 99},    {"5", 0, -1},     {"1A", 0, -1},    {"-1", 0, -1},    {" 1", 0, -1},
        {"100", 0, -1},   {"00000000000099", 1, 99},  // 14 digits
        {"000000000000099", 0, -1},                    // 15 digits
        {"99999999999999", 0, -1},
    };
    for (const Case& c : cases) {
        int code = 7;
        EXPECT_EQ(table.IsKnownGCode(c.text, code), c.known) << c.text;
        EXPECT_EQ(code, c.code) << c.text;
    }
}

TEST(GCodeTips, TableHoldsFortyEightCodesOnceEach) {
    const CGCodeTipTable table;
    std::set<int> codes;
    for (int i = 0; i < CGCodeTipTable::kEntries; ++i) {
        const tag_GCodeTip& e = table.Entry(i);
        if (i < CGCodeTipTable::kFilled) {
            EXPECT_TRUE(codes.insert(e.code).second) << i;
            EXPECT_EQ(e.title.substr(0, 5), (e.code < 10 ? "G0" : "G") + std::to_string(e.code) + " :") << i;
        } else {
            EXPECT_EQ(e.code, -1) << i;
            EXPECT_TRUE(e.title.empty() && e.syntax.empty()) << i;
        }
    }
}

TEST(GCodeTips, TitlesAndSyntaxByForm) {
    const CGCodeTipTable table;
    EXPECT_EQ(table.ComposeTip(0, false, "x"), "G00 : Positioning(rapid traverse)\nG01 : Linear interpolation(feed)");
    EXPECT_EQ(table.ComposeTip(98, false, "x"), "G98 : Per minute feed\nG99 : Per revolution feed");
    EXPECT_EQ(table.ComposeTip(99, false, "x"), "G99 : Per revolution feed\n");
    EXPECT_EQ(table.ComposeTip(5, false, "x"), "\n");
    EXPECT_EQ(table.ComposeTip(-1, false, "x"), "\n");
    EXPECT_EQ(table.ComposeTip(50, true, "x"), "G50 X(U)---Z(W)---\nG50 S---");
    EXPECT_EQ(table.ComposeTip(83, true, "x"), "G83 X(Z)---C---\n        Z(X)---R---Q---P---F---K---");
    // A code without an entry keeps the tip; -1 finds the first empty entry and blanks it.
    EXPECT_EQ(table.ComposeTip(5, true, "kept"), "kept");
    EXPECT_EQ(table.ComposeTip(-1, true, "kept"), "");
    std::string text = "same";
    table.GetTitle(text, 7);
    table.GetNextTitle(text, 7);
    table.GetSyntax(text, 7);
    EXPECT_EQ(text, "same");
}

}  // namespace
