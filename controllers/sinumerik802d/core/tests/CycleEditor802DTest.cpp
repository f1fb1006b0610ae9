// The PROGRAM area's cycle forms: what each form holds, how the editor moves, types and scrolls,
// and the call text a confirmed form gives.
#include "controllers/sinumerik802d/core/CycleEditor802D.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using sinumerik::CycleEditor802D;
using sinumerik::kCycleEmpty802D;

// What one form must show right after SetupCycle. A row missing from defaults must start empty,
// unless it is a choice row, and a row missing from others must show the picture in first.
struct FormCase {
    int id;
    const char* name;
    int rows;
    std::set<int> choices;
    std::map<int, std::string> defaults;          // row -> text shown
    int first;                                    // picture
    std::vector<std::pair<int, std::set<int>>> others;  // picture -> rows
};

// One entry per cycle id. In CYCLE83, for example, row 10 starts as "1.00000", row 11 is a choice,
// and the other ten rows start empty.
const std::vector<FormCase>& Cases() {
    static const std::vector<FormCase> cases = {
        {71, "CYCLE71", 16, {14}, {}, 16947, {{16948, {4, 5, 6, 7, 8, 10, 11, 13, 14, 15}}}},
        {72, "CYCLE72", 17, {10, 11, 12, 15}, {}, 16949, {{16950, {1, 2, 3, 4, 5, 7}}, {16951, {11}}}},
        {81, "CYCLE81", 5, {}, {}, 16954, {}},
        {82, "CYCLE82", 6, {}, {{5, "0.000"}}, 16954, {}},
        {83, "CYCLE83", 12, {11}, {{10, "1.00000"}}, 16955, {}},
        {84, "CYCLE84", 12, {6}, {}, 16956, {}},
        {840, "CYCLE840", 11, {6, 7, 8, 9}, {}, 16957, {}},
        {85, "CYCLE85", 8, {}, {}, 16958, {}},
        {86, "CYCLE86", 11, {6}, {}, 16959, {}},
        {87, "CYCLE87", 6, {5}, {}, 16960, {}},
        {88, "CYCLE88", 7, {6}, {}, 16960, {}},
        {89, "CYCLE89", 6, {}, {{5, "0.000"}}, 16960, {}},
        {90, "CYCLE90", 13, {9, 10}, {}, 16952, {{16953, {5, 6, 7, 8, 9, 11, 12}}}},
        {100001, "HOLES1", 6, {}, {{5, "1"}}, 16961, {}},
        {100002, "HOLES2", 6, {}, {{4, "0.000"}, {5, "1"}}, 16962, {}},
        {100013, "POCKET3", 23, {15, 16}, {}, 16963, {{16964, {4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16, 17, 18, 19}}}},
        {100014, "POCKET4", 19, {12, 13}, {}, 16963, {{16965, {4, 5, 6, 8, 10, 11, 12, 13, 14, 15}}}},
        {100023, "SLOT1", 22, {16, 18}, {}, 16963, {{16966, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21}}}},
        {100034, "SLOT2", 22, {16, 18}, {}, 16963, {{16967, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21}}}},
        {100041, "LONGHOLE", 15, {}, {{4, "0.00000"}, {5, "1"}, {11, "0.00000"}}, 16968, {{16966, {5, 6, 7, 8, 9, 10, 11, 12, 13}}}},
    };
    return cases;
}

// Walks each form from top to bottom. The FieldDown at the end of each pass keeps the editor's
// current row equal to r, which the help key and picture checks depend on, since both follow the
// current row.
TEST(CycleForms802D, EachFormsRowsDefaultsAndPictures) {
    for (const FormCase& c : Cases()) {
        CycleEditor802D e;
        e.SetupCycle(c.id);
        ASSERT_NE(e.Form(), nullptr) << c.name;
        EXPECT_EQ(e.Title(), c.name);
        ASSERT_EQ(e.RowCount(), c.rows) << c.name;
        // Sixteen rows fit without a scroll bar: CYCLE71 with 16 has none, while CYCLE72 with 17
        // shows one whose maximum is 16, the last row's index.
        EXPECT_EQ(e.m_bScrollShown, c.rows > 16) << c.name;
        if (c.rows > 16) {
            EXPECT_EQ(e.m_nScrollMax, c.rows - 1) << c.name;
        }
        for (int r = 0; r < c.rows; ++r) {
            EXPECT_EQ(e.IsChoiceRow(r), c.choices.count(r) == 1) << c.name << " row " << r;
            EXPECT_FALSE(e.HelpKey().empty());
            const auto d = c.defaults.find(r);
            const std::string text = d == c.defaults.end() ? "" : d->second;
            if (!e.IsChoiceRow(r)) {
                EXPECT_EQ(e.m_fields[size_t(r)].m_strText, text) << c.name << " row " << r;
                // An empty field must hold the marker value rather than 0, so that "not given"
                // stays distinct from a zero such as the "0.000" default of CYCLE82.
                if (text.empty()) EXPECT_EQ(e.m_values[size_t(r)], kCycleEmpty802D) << c.name << " row " << r;
                else EXPECT_EQ(e.m_values[size_t(r)], std::stod(text)) << c.name << " row " << r;
            } else {
                EXPECT_GT(e.m_choices[size_t(r)].GetCount(), 1) << c.name << " row " << r;
            }
            // Later pictures override the first for the rows they list: in CYCLE72 row 0 keeps
            // 16949, row 1 gives 16950 and row 11 gives 16951.
            int picture = c.first;
            for (const auto& [other, rows] : c.others)
                if (rows.count(r)) picture = other;
            EXPECT_EQ(e.m_nPicture, picture) << c.name << " row " << r;
            e.FieldDown();
        }
        // The last pass called FieldDown on the last row, which must not move past the end.
        EXPECT_EQ(e.m_nCurrentRow, c.rows - 1) << c.name;
    }
}

TEST(CycleEditor802D, BuildingCycle81) {
    CycleEditor802D e;
    e.SetupCycle(81);
    EXPECT_EQ(e.m_nCurrentRow, 0);
    EXPECT_EQ(e.m_fields[0].m_nState, sinumerik::SinumerikParameterField::kActive);
    EXPECT_EQ(e.HelpKey(), "RETRACTPLANEABS");
    EXPECT_EQ(e.Label(4), "DPR");
    // DPR starts empty beside an empty DP: whichever depth the student types is the call's only one.
    EXPECT_EQ(e.m_fields[4].m_strText, "");
    EXPECT_EQ(e.m_values[4], kCycleEmpty802D);
    // Rows beyond the form's five must show nothing, so the layout is checked over all 25 places.
    for (int r = 0; r < 5; ++r) EXPECT_TRUE(e.m_places[size_t(r)].label && e.m_places[size_t(r)].number) << r;
    for (int r = 5; r < 25; ++r) {
        const auto& p = e.m_places[size_t(r)];
        EXPECT_FALSE(p.label || p.number || p.choice) << r;
    }
    // A second form starts from its defaults again.
    e.TypeChar('7');
    // The 7 typed into row 0 must not survive setting up the same form again.
    e.SetupCycle(81);
    EXPECT_EQ(e.m_values[0], kCycleEmpty802D);
    EXPECT_EQ(e.m_fields[0].m_strText, "");
}

// Checks text and value twice, while the row is still being edited and after it is left. Leaving
// may rewrite the text to three decimals but must not change the value.
TEST(CycleEditor802D, TypingEditingAndLeavingARow) {
    struct Case {
        const char* name;
        int startRow;  // of CYCLE82
        std::string keys;  // # backspace, ~ delete, < caret left, > caret right
        std::string text;
        double value;
        std::string left;  // the text once the row is left
    };
    // The value comes from the leading number in the text: "12AB" gives 12 and "-1.5e" gives -1.5.
    // Text with no number, such as "AB", gives 0, and only an emptied field gives the empty
    // marker. In "15<<2" the caret goes back to the front, so the 2 is inserted before the 15.
    const Case cases[] = {
        {"digits and a stop", 0, "12.5", "12.5", 12.5, "12.500"},
        {"typing over a default replaces it", 5, "3", "3", 3, "3.000"},
        {"letters after digits", 0, "12AB", "12AB", 12, "12.000"},
        {"letters only", 0, "AB", "AB", 0, "0.000"},
        {"an exponent", 0, "2e9", "2e9", 2e9, "2000000000.000"},
        {"an exponent without digits", 0, "-1.5e", "-1.5e", -1.5, "-1.500"},
        {"every character deleted", 0, "12##", "", kCycleEmpty802D, ""},
        {"a selected default deleted at once", 5, "~", "", kCycleEmpty802D, ""},
        {"caret moves, then insert", 0, "15<<2", "215", 215, "215.000"},
        {"caret left then delete", 0, "123<~", "12", 12, "12.000"},
        {"caret cannot pass the end", 0, "1>>2", "12", 12, "12.000"},
    };
    for (const Case& c : cases) {
        CycleEditor802D e;
        e.SetupCycle(82);
        // Row 5 of CYCLE82 starts with "0.000" selected on arrival, which is why a single key
        // replaces or deletes the whole default.
        for (int i = 0; i < c.startRow; ++i) e.FieldDown();
        for (char k : c.keys) {
            switch (k) {
            case '#': e.Backspace(); break;
            case '~': e.DeleteChar(); break;
            case '<': e.CaretLeft(); break;
            case '>': e.CaretRight(); break;
            default: e.TypeChar(k); break;
            }
        }
        const size_t r = size_t(c.startRow);
        EXPECT_EQ(e.m_fields[r].m_strText, c.text) << c.name;
        // The value must follow each key at once, without waiting for the row to be left.
        EXPECT_EQ(e.m_values[r], c.value) << c.name;
        // Row 0 can only be left downward, and row 5, the last of CYCLE82, only upward; the other
        // direction would stay on the row and skip the reformatting.
        if (c.startRow == 0) e.FieldDown(); else e.FieldUp();
        EXPECT_EQ(e.m_fields[r].m_strText, c.left) << c.name;
        EXPECT_EQ(e.m_values[r], c.value) << c.name;
    }
}

TEST(CycleEditor802D, EndsKeysOnTheWrongKindAndChoices) {
    CycleEditor802D e;
    e.SetupCycle(840);
    e.FieldUp();  // at row 0: nothing
    EXPECT_EQ(e.m_nCurrentRow, 0);
    // Six steps from row 0 reach SDR, the first choice row of CYCLE840.
    for (int i = 0; i < 6; ++i) e.FieldDown();
    ASSERT_EQ(e.Label(6), "SDR");
    EXPECT_EQ(e.m_choices[6].m_nActive, 1);
    e.TypeChar('9');  // ignored on a choice row
    e.Backspace();
    // A choice row keeps its number value empty; its selection lives in the choice list, and
    // typing must not write a number beside it.
    EXPECT_EQ(e.m_values[6], kCycleEmpty802D);
    std::vector<std::string> seen;
    // Each text is read before the list advances, so four readings of a three-item list show the
    // starting item and the wrap back to it.
    for (int i = 0; i < 4; ++i) {
        seen.push_back(e.m_choices[6].GetCurText());
        e.NextChoice();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "4", "0", "3"}));
    e.FieldDown();
    // Leaving the row must also take the active mark off its choice list.
    EXPECT_EQ(e.m_choices[6].m_nActive, 0);
    while (e.m_nCurrentRow < e.RowCount() - 1) e.FieldDown();
    e.FieldDown();  // at the last row: nothing
    EXPECT_EQ(e.m_nCurrentRow, 10);
    e.NextChoice();  // ignored on a number row
    // Row 9 is the choice row just above the current one; its empty first item shows that
    // NextChoice did not reach a neighbour.
    EXPECT_EQ(e.m_choices[9].GetCurText(), "");
}

// POCKET3 has 23 rows for 16 visible places. Going down, the current row stays at the bottom place
// once the window is full, and rows above the window lose their controls.
TEST(CycleEditor802D, ScrollingPastSixteenRows) {
    CycleEditor802D e;
    e.SetupCycle(100013);
    for (int i = 0; i < 15; ++i) e.FieldDown();
    EXPECT_TRUE(e.m_places[0].label);
    EXPECT_FALSE(e.m_places[16].label);
    // Places start at 20 and are 16 apart, so row 15 sits at 20 + 15 * 16 = 260, the lowest place.
    EXPECT_EQ(e.m_places[15].y, 260);
    e.FieldDown();
    // The scroll position is the current row, not the first visible one: at position 16 the window
    // shows rows 1 to 16.
    EXPECT_EQ(e.m_nScrollPos, 16);
    EXPECT_FALSE(e.m_places[0].label || e.m_places[0].number);
    EXPECT_TRUE(e.m_places[16].label && e.m_places[16].choice && !e.m_places[16].number);
    EXPECT_EQ(e.m_places[16].y, 260);
    EXPECT_EQ(e.m_places[1].y, 20);
    while (e.m_nCurrentRow < 22) e.FieldDown();
    EXPECT_EQ(e.m_places[22].y, 260);
    EXPECT_FALSE(e.m_places[6].label);
    // With row 22 at the bottom, the first visible row is 22 - 15 = 7.
    EXPECT_EQ(e.m_places[7].y, 20);
    while (e.m_nCurrentRow > 15) e.FieldUp();
    // Back at row 15 the window again holds rows 0 to 15, and the rows below it must be hidden.
    EXPECT_EQ(e.m_nScrollPos, 15);
    for (int r = 0; r < 16; ++r) EXPECT_EQ(e.m_places[size_t(r)].y, 20 + 16 * r) << r;
    EXPECT_TRUE(e.m_places[0].label);
    for (int r = 16; r < 25; ++r) EXPECT_FALSE(e.m_places[size_t(r)].label) << r;
}

// Builds the call from the editor's number values and, for choice rows, the text currently shown
// in the list.
std::string Call(const CycleEditor802D& e) {
    return sinumerik::CycleCallText802D(e.m_nCycle, e.m_values,
                                        [&e](int row) { return e.m_choices[size_t(row)].GetCurText(); });
}

TEST(CycleEditor802D, CallTextsOfConfirmedForms) {
    struct Case {
        const char* name;
        int id;
        std::map<int, std::string> typed;  // row -> keys typed into it
        std::string call;
    };
    // An empty value leaves a blank between commas, so later arguments keep their position. The
    // two POCKET3 cases show that the length depends on what is filled in: _DP1 in row 22 brings
    // the blanks before it into the call, while _MIDA in row 17 ends the call right after the 4.
    const Case cases[] = {
        {"CYCLE81 with DP 10", 81, {{3, "10"}}, "CYCLE81 ( ,  ,  , 10,\n     )\n"},
        {"CYCLE84 with its defaults", 84, {}, "CYCLE84 ( ,  ,  ,  ,\n     ,  , 5,  ,  ,\n     ,  ,  )\n"},
        {"CYCLE840 with the empty MPIT item", 840, {}, "CYCLE840 ( ,  ,  ,  ,\n     ,  , 3, 4, 1,\n    ,  )\n"},
        {"2e9 is a blank; %g of 12.5, 100, 0.5", 82, {{0, "2e9"}, {1, "12.5"}, {2, "100"}, {3, "0.5"}},
         "CYCLE82 ( , 12.5, 100, 0.5,\n     , 0)\n"},
        {"POCKET3 with only _DP1", 100013, {{22, "3"}},
         "POCKET3 ( ,  ,  ,  ,  ,\n     ,  ,  ,  ,  ,  ,  ,\n     ,  ,  , 0, 11,  ,  ,\n     ,  ,  , 3)\n"},
        {"POCKET3 with only _MIDA", 100013, {{17, "4"}},
         "POCKET3 ( ,  ,  ,  ,  ,\n     ,  ,  ,  ,  ,  ,  ,\n     ,  ,  , 0, 11, 4)\n"},
        {"SLOT1 with _SSF", 100023, {{21, "800"}},
         "SLOT1 ( ,  ,  ,  ,  ,\n     ,  ,  ,  ,  ,  ,  ,\n     ,  ,  ,  , 3,  , 2,\n     ,  , 800)\n"},
        {"POCKET4 with its two choices and _MIDA", 100014, {{14, "6"}},
         "POCKET4 ( ,  ,  ,  ,  ,\n     ,  ,  ,  ,  ,  ,  ,\n    0, 11, 6,  ,  ,  ,  )\n"},
        {"CYCLE72 with its four choices", 72, {{0, "12AB"}},
         "CYCLE72 (12,  ,  ,  ,\n     ,  ,  ,  ,  ,\n     , 11, 41, 1,  ,\n     , 1,  )\n"},
    };
    for (const Case& c : cases) {
        CycleEditor802D e;
        e.SetupCycle(c.id);
        // The map yields rows in ascending order, so moving down is enough to reach each one.
        for (const auto& [row, keys] : c.typed) {
            while (e.m_nCurrentRow < row) e.FieldDown();
            // The last typed row is never left, so the call has to be built from the values set
            // while typing, not from reformatted text.
            for (char k : keys) e.TypeChar(k);
        }
        EXPECT_EQ(Call(e), c.call) << c.name;
    }
}

}  // namespace
