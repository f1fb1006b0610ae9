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

// The mill's table explains milling: cutter compensation with its D word, the drilling cycles with
// their R level in XY, never the lathe's X(U) and Z(W); the titles come from the source each time.
TEST(GCodeTips, TheMillingTableHasMillingSyntaxAndTitlesFromItsSource) {
    std::string language = "en";
    const CGCodeTipTable table = CGCodeTipTable::Milling([&](int code) { return language + std::to_string(code); });
    EXPECT_EQ(table.ComposeTip(41, true, "x"), "G41 X---Y---D---");
    EXPECT_EQ(table.ComposeTip(83, true, "x"), "G83 X---Y---Z---R---Q---F---K---");
    EXPECT_EQ(table.ComposeTip(43, true, "x"), "G43 Z---H---");
    std::set<int> codes;
    for (int i = 0; i < CGCodeTipTable::kEntries; ++i) {
        const tag_GCodeTip& e = table.Entry(i);
        if (i >= table.Filled()) {
            EXPECT_EQ(e.code, -1) << i;
            continue;
        }
        EXPECT_TRUE(codes.insert(e.code).second) << e.code;
        EXPECT_EQ(e.syntax.find("(U)"), std::string::npos) << e.syntax;
        EXPECT_EQ(e.syntax.find("(W)"), std::string::npos) << e.syntax;
    }
    for (int code : {0, 17, 41, 43, 54, 73, 81, 99}) EXPECT_TRUE(codes.count(code)) << code;
    // Typed codes: the lathe's G71 is no milling code, G17 is.
    int code = -1;
    EXPECT_EQ(table.IsKnownGCode("71", code), 0);
    EXPECT_EQ(table.IsKnownGCode("17", code), 1);
    EXPECT_EQ(table.ComposeTip(41, false, "x"), "en41\nen42");
    language = "cn";
    EXPECT_EQ(table.ComposeTip(99, false, "x"), "cn99\n");
    EXPECT_EQ(table.ComposeTip(-1, false, "x"), "\n");
}

}  // namespace
