// Cycle calls as the editor writes them into the program: the 802S R blocks with their LCYC line
// and the 802D parameter lists, and where the cursor lands.
#include "controllers/sinumerik802s/controls/CycleCallText.h"
#include "controllers/sinumerik802s/controls/tests/EditorFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <string>
#include <vector>

namespace {

using editortest::Editor;
using sinumerik::CycleCallText802D;
using sinumerik::CycleCallText802S;

// Returns a 128-entry array indexed directly by R number, so {115, 2.5} lands in r[115]. Value
// initialisation sets the other entries to 0, which is why the expected blocks print 0.000 for
// every register a case does not list. The index is not checked, so n has to stay within 0..127.
std::array<double, 128> RValues(std::initializer_list<std::pair<int, double>> set) {
    std::array<double, 128> r{};
    for (auto [n, v] : set) r[size_t(n)] = v;
    return r;
}

// Has to stay above the 1e9 limit that the blank-parameter case names, otherwise unset positions
// would print as numbers.
constexpr double kNone = 2e9;  // not given

// The array has no defined contents until fill runs. Zero would not do as the unset value, because
// 0 is a real parameter: {1, 0} in the CYCLE81 case prints as "0", not as a blank.
std::array<double, sinumerik::kCycle802DRows> NotGiven() {
    std::array<double, sinumerik::kCycle802DRows> v;
    v.fill(kNone);
    return v;
}

// Passed to the 802D writer as the source of selection field texts. Putting the position into the
// text shows which position was asked for. In the CYCLE87 case position 5 prints F5 although a
// value of 6 was given, so the field wins over the number there.
std::string FieldName(int k) { return "F" + std::to_string(k); }

TEST(CycleCallText, LcycBlocks) {
    struct Case {
        int code;
        std::array<double, 128> r;
        const char* text;
    };
    // Values print with three decimals and are rounded, so -12.3456 becomes -12.346. The register
    // list and its line breaks belong to the code: LCYC83 skips R106, and LCYC84 puts R112 and
    // R113 on one line with no space between them. Code 61 yields an empty text.
    const Case cases[] = {
        {60, RValues({{115, 2.5}}),
         "R115=2.500 R116=0.000\nR117=0.000 R118=0.000\nR119=0.000 R120=0.000\nR121=0.000\nLCYC60\n"},
        {84, RValues({{101, 5}, {112, 1}, {113, 2}, {106, -12.3456}}),
         "R101=5.000 R102=0.000\nR103=0.000 R104=0.000\nR105=0.000 R106=-12.346\nR112=1.000R113=2.000\nLCYC84\n"},
        {83, RValues({{107, 1}, {127, 3}}),
         "R101=0.000 R102=0.000\nR103=0.000 R104=0.000\nR105=0.000 R107=1.000\nR108=0.000 R109=0.000\n"
         "R110=0.000 R111=0.000\nR127=3.000\nLCYC83\n"},
        {75, RValues({{116, 1e6}}),
         "R101=0.000 R102=0.000\nR103=0.000 R104=0.000\nR116=1000000.000 R117=0.000\nR118=0.000 R119=0.000\n"
         "R120=0.000 R121=0.000\nR122=0.000 R123=0.000\nR124=0.000 R125=0.000\nR126=0.000 R127=0.000\nLCYC75\n"},
        {61, RValues({}), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CycleCallText802S(c.code, c.r), c.text) << c.code;
    // An array too short for the R numbers reads 0 for them.
    const std::vector<double> few(10, 7.0);
    // The ten entries cover R0 to R9, so R115 lies past the end. They hold 7 rather than 0, so a
    // value taken from the wrong place would show up as 7.000.
    EXPECT_EQ(CycleCallText802S(60, few).substr(0, 10), "R115=0.000");
}

TEST(CycleCallText, NumbersIgnoreACommaLocale) {
    // Copied into a string because the next setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is missing";
    auto v = NotGiven();
    v[0] = 0.5;
    const std::string lcyc = CycleCallText802S(60, RValues({{115, 2.5}}));
    const std::string call = CycleCallText802D(81, v, FieldName);
    // Both texts are built before this call and compared after it, so a failed expectation cannot
    // leave the German locale active for later tests in the same process.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(lcyc.substr(0, 10), "R115=2.500");
    // A decimal comma would be worse than a wrong format here: "0,5" would read as two parameters
    // and shift those after it.
    EXPECT_EQ(call.substr(0, 13), "CYCLE81 (0.5,");
}

TEST(CycleCallText, ParameterLists802D) {
    struct Case {
        const char* name;
        int code;
        std::vector<std::pair<int, double>> given;
        const char* text;
    };
    // A position that is not given prints as one space, so the commas still count the positions.
    // POCKET3 ends at F16 unless a later position is given, and then runs up to the last given
    // one: with 20 alone, 17 to 19 are written blank before the 4. POCKET4 does not shorten its
    // list this way and keeps its trailing blanks.
    const Case cases[] = {
        {"a value above 1e9 stays blank", 81, {{0, 10}, {1, 0}, {3, -5}, {4, 1}}, "CYCLE81 (10, 0,  , -5,\n    1)\n"},
        {"whole numbers without decimals", 82, {{0, 1}, {1, 2}, {2, 3.5}, {3, 3}, {4, -1}, {5, 0.25}},
         "CYCLE82 (1, 2, 3.5, 3,\n    -1, 0.25)\n"},
        {"a parameter from a selection field", 87, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}},
         "CYCLE87 (1, 2, 3, 4,\n    5, F5)\n"},
        {"selection fields in the middle", 840, {},
         "CYCLE840 ( ,  ,  ,  ,\n     ,  , F6, F7, F8,\n    F9,  )\n"},
        {"pocket without a tail", sinumerik::kPocket3, {},
         "POCKET3 ( ,  ,  ,  ,  ,\n     ,  ,  ,  ,  ,  ,  ,\n     ,  ,  , F15, F16)\n"},
        {"pocket with positions 17 and 18", sinumerik::kPocket3, {{17, 1.5}, {18, 2}},
         "POCKET3 ( ,  ,  ,  ,  ,\n     ,  ,  ,  ,  ,  ,  ,\n     ,  ,  , F15, F16, 1.5, 2)\n"},
        {"pocket with position 20 only", sinumerik::kPocket3, {{20, 4}},
         "POCKET3 ( ,  ,  ,  ,  ,\n     ,  ,  ,  ,  ,  ,  ,\n     ,  ,  , F15, F16,  ,  ,\n     , 4)\n"},
        {"slot with its tail", sinumerik::kSlot1, {{21, 9}},
         "SLOT1 ( ,  ,  ,  ,  ,\n     ,  ,  ,  ,  ,  ,  ,\n     ,  ,  ,  , F16,  , F18,\n     ,  , 9)\n"},
        {"circular pocket: its two choices, then the number of _MIDA", sinumerik::kPocket4, {{14, 3}},
         "POCKET4 ( ,  ,  ,  ,  ,\n     ,  ,  ,  ,  ,  ,  ,\n    F12, F13, 3,  ,  ,  ,  )\n"},
        {"contour milling: its four choices", 72, {{0, 7}},
         "CYCLE72 (7,  ,  ,  ,\n     ,  ,  ,  ,  ,\n     , F10, F11, F12,  ,\n     , F15,  )\n"},
        {"an unknown code", 90, {}, ""},
    };
    for (const Case& c : cases) {
        // A fresh array for each case, so that values from the previous one cannot fill positions
        // this case expects to be blank.
        auto v = NotGiven();
        for (auto [p, value] : c.given) v[size_t(p)] = value;
        EXPECT_EQ(CycleCallText802D(c.code, v, FieldName), c.text) << c.name;
    }
}

TEST(CycleCallInsertion, LcycBlockMovesTheCursorBelowIt) {
    Editor e(std::string(19, '\n') + "M30");
    e.Place(3, 10, 0);
    const auto r = RValues({{115, 2.5}});
    e.view.InsertCycleCall(60, r);
    EXPECT_EQ(e.Line(10), "R115=2.500 R116=0.000");
    // The LCYC60 block is four R lines and the call, five lines in all, so the cursor goes from 10
    // to 15. With eight rows shown, the top line becomes 15 - 7 = 8.
    EXPECT_EQ(e.view.m_nCursorLine, 15);
    EXPECT_EQ(e.view.m_nCursorColumn, 0);
    EXPECT_EQ(e.view.m_nTopLine, 8);  // the cursor on the last shown row
    EXPECT_EQ(e.view.redraws, 1);

    e.view.InsertCycleCall(61, r);  // an unknown code: nothing inserted, still redrawn
    // 20 lines plus the five of the first call; code 61 adds none.
    EXPECT_EQ(e.buffer->CountLines(), 25);
    EXPECT_EQ(e.view.redraws, 2);
}

TEST(CycleCallInsertion, MidLineTheRestOfTheLineFollowsTheCall) {
    Editor e;
    e.Place(0, 1, 4);  // "N20 |T1 D1"
    e.view.m_bMark = 1;  // marking is not consulted
    e.view.InsertCycleCall(84, RValues({{112, 1}, {113, 2}}));
    EXPECT_EQ(e.Line(1), "N20 R101=0.000 R102=0.000");
    EXPECT_EQ(e.Line(4), "R112=1.000R113=2.000");
    EXPECT_EQ(e.Line(5), "LCYC84");
    EXPECT_EQ(e.Line(6), "T1 D1");
    EXPECT_EQ(e.view.m_nCursorLine, 6);
    EXPECT_EQ(e.view.m_nCursorColumn, 0);

    auto v = NotGiven();
    v[0] = 3;
    e.view.InsertCycleCall802D(81, v, FieldName);
    EXPECT_EQ(e.Line(6), "CYCLE81 (3,  ,  ,  ,");
    EXPECT_EQ(e.Line(8), "T1 D1");
    EXPECT_EQ(e.view.m_nCursorLine, 8);
}

}  // namespace
