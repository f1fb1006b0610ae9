// The parameter area's windows over the controller state: the settable zero offsets, the tool
// list with the table's refusals, the tool choice and calculation of a zero-offset measurement,
// and tool measuring; and the typed-number reading they share.
#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "controllers/sinumerik802s/dialogs/C802SCaculateOrg.h"
#include "controllers/sinumerik802s/dialogs/C802SLacateToolPage.h"
#include "controllers/sinumerik802s/dialogs/C802SOriginSetDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SToolCalOrg.h"
#include "controllers/sinumerik802s/dialogs/C802SToolTableDlg.h"
#include "platform/MessageBox.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Each test runs against a fresh controller state, the English language files and a recorder in
// place of real message boxes. The windows under test are built without a state argument, yet the
// tests expect whatever they store to show up in `state`.
class ParameterWindows : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-802s-ofs-XXXXXX";
        // mkdtemp overwrites the X's in place, which is why the pattern is a writable array and
        // not a pointer to a literal. Each test process gets a directory of its own, so parallel
        // runs do not collide.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        g_LangCnc.SetPath(KT_DIST_DIR "/common/lang/lang_en_cnc.ini");
        ASSERT_TRUE(g_LangCnc.ReadFile());
        state = std::make_unique<CStateParams>();
        g_OutputMessages.Clear();
    }
    // Windows are locals of the test bodies and are gone by now, so none of them outlives the
    // state freed here. The language tables and the message list are globals and would carry over
    // into the next test if they were not emptied.
    void TearDown() override {
        state.reset();
        g_LangMain.Reset();
        g_LangCnc.Reset();
        g_OutputMessages.Clear();
        std::filesystem::remove_all(m_dir);
    }
    CSIMENS802SOffset& Table() { return state->m_siemensOffsets; }
    void AddTool(int number, int type) {
        std::string message;
        // ASSERT leaves only this helper, not the calling test. A failed AddTool is reported with
        // the table's own message while the test carries on.
        ASSERT_EQ(Table().AddTool(number, type, message), 1) << message;
    }
    static void Clear(sinumerik::SinumerikInputLine& line) { line.SetText(""); }

    std::unique_ptr<CStateParams> state;
    kt::RecordingMessageBoxSink boxes;
    // Declared after `boxes`, so it is constructed later and destroyed earlier; the recorder it
    // points to exists for as long as it is installed. Swapping the two members would break that.
    kt::ScopedMessageBoxSink scopedBoxes{&boxes};
    std::string m_dir;
};

TEST(ValueText, LeadingNumbersReadTheSameInEveryLocale) {
    // The longest plain decimal prefix counts, after leading blanks and a sign. Exponents, hex and
    // the words inf and nan are not number syntax here: "1e5" stops at the e and gives 1, "0x10"
    // stops at the x and gives 0, "1.2.3" stops at the second point. No digits at all gives 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"", 0}, {"abc", 0}, {"12.5mm", 12.5}, {"  -1.5", -1.5}, {"+3", 3}, {"-", 0}, {".", 0}, {"-.25", -0.25},
                 {"1e5", 1}, {"inf", 0}, {"nan", 0}, {"0x10", 0}, {"1.2.3", 1.2}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(sinumerik::LeadingDouble(c.text), c.value) << c.text;
    // Four hundred digits lie far past a double's limit of about 1.8e308, and the reading must be
    // 0 rather than infinity.
    EXPECT_EQ(sinumerik::LeadingDouble(std::string(400, '9')), 0.0);  // overflows a double
    // The 7 is a marker: 99999999999 does not fit a 32-bit int, so the call must report failure
    // and leave the variable as it was.
    int v = 7;
    EXPECT_FALSE(sinumerik::LeadingInt("99999999999", v));
    EXPECT_EQ(v, 7);
    EXPECT_TRUE(sinumerik::LeadingInt(" 42x", v));
    EXPECT_EQ(v, 42);
    // The padding of the nine-wide format is removed, but the sign of a value that rounds to zero
    // stays. "-0.000" would otherwise carry three blanks in front.
    EXPECT_EQ(sinumerik::TrimmedDouble("%9.3f", -0.0004), "-0.000");
    EXPECT_EQ(sinumerik::TrimmedDouble("%9.3f", 1234.56789), "1234.568");
}

TEST_F(ParameterWindows, ZeroOffsetsAreStoredAtEveryKeyAndPaged) {
    C802SOriginSetDlg dlg;
    Clear(dlg.m_lines[0]);
    // The whole text is read again after each key: "1", "12", "12." (still 12), "12.5". The letter
    // changes neither the stored value nor the text, so it is turned away before it reaches the
    // field.
    const struct {
        char key;
        float stored;
    } typing[] = {{'1', 1}, {'2', 12}, {'.', 12}, {'5', 12.5f}, {'a', 12.5f}};
    for (const auto& t : typing) {
        dlg.InputChar(t.key);
        EXPECT_FLOAT_EQ(state->GetSettableOffset(0), t.stored) << t.key;
    }
    EXPECT_EQ(dlg.m_lines[0].m_strText, "12.5");
    // The run reads what the window wrote.
    EXPECT_FLOAT_EQ(state->m_workCoord.GetF(CLumoWorkCoord::GROUP_G54, 0), 12.5f);

    // Deleting the last digit leaves an empty field, which reads as 0, and that 0 is stored at
    // once like any typed value.
    Clear(dlg.m_lines[0]);
    dlg.InputChar('5');
    dlg.DeleteChar();
    EXPECT_EQ(state->GetSettableOffset(0), 0.0f);

    // Down from G55 Z goes to G56 X, up from there back to G55 X; shift pages at once.
    for (int i = 0; i < 5; ++i) dlg.MoveDown();
    // An entry's index is three times the G number's distance from G54, plus the axis: G55 Z is 3
    // * 1 + 2 = 5, and G56 X is 6. A page shows two offsets, so six entries.
    EXPECT_EQ(dlg.ActiveEntry(), 5);
    dlg.MoveDown();
    EXPECT_EQ(dlg.m_nPage, 1);
    EXPECT_EQ(dlg.m_nActive, 0);
    EXPECT_EQ(dlg.ColumnName(0), "G56");
    // Paging back is not the mirror of paging down: the cursor came from G55 Z (5) but lands on
    // G55 X (3).
    dlg.MoveUp();
    EXPECT_EQ(dlg.ActiveEntry(), 3);
    EXPECT_EQ(dlg.ColumnName(1), "G55");
    dlg.MoveUp();
    dlg.MoveUp();
    dlg.MoveUp();
    dlg.MoveUp();  // G54 X of page 1: nothing further
    EXPECT_EQ(dlg.ActiveEntry(), 0);
    // The window is given a pointer and not a value, so the variable has to stay alive while the
    // window is used. With shift on, one step goes from entry 0 to entry 6; on the last page a
    // further step changes nothing.
    int shift = 1;
    dlg.SetShiftSource(&shift);
    dlg.MoveDown();
    EXPECT_EQ(dlg.ActiveEntry(), 6);
    dlg.MoveDown();
    EXPECT_EQ(dlg.ActiveEntry(), 6);

    // Entries 6 and 7 are the first two lines of the page now on screen, G56 X and Y. Values
    // changed behind the window's back appear after RefreshValues.
    state->SetSettableOffset(6, -0.0004f);
    state->SetSettableOffset(7, 1234.56789f);
    dlg.RefreshValues();
    EXPECT_EQ(dlg.m_lines[0].m_strText, "-0.000");
    EXPECT_EQ(dlg.m_lines[1].m_strText, "1234.568");
}

// Single precision ends near 3.4e38: a longer typed number or a result beyond it is no offset,
// and the stored one stays (on screen once the field is left, and in the file).
TEST_F(ParameterWindows, AnOffsetBeyondSinglePrecisionLeavesTheStoredOne) {
    // Forty nines are about 1e40, easily held by a double but not by a float. Because a value is
    // stored at every key, the limit is crossed in the middle of typing: 38 nines are about 1e38
    // and fit, 39 are about 1e39 and do not.
    const std::string huge(40, '9');
    C802SOriginSetDlg dlg;
    Clear(dlg.m_lines[0]);
    for (char c : huge) dlg.InputChar(c);
    // Up to 38 nines the number fits; the 39th and 40th keep it.
    EXPECT_FLOAT_EQ(state->GetSettableOffset(0), float(std::stod(huge.substr(0, 38))));
    dlg.MoveDown();
    EXPECT_EQ(dlg.m_lines[0].m_strText.find("inf"), std::string::npos) << dlg.m_lines[0].m_strText;

    // Here the excess comes from the calculation and not from typing: position 10 minus a distance
    // of about 1e40, once with each sign. Sign choice 2 leaves the tool value out of the sum.
    AddTool(1, 120);
    C802SCaculateOrg calc;
    calc.SetPositionSource([](int) { return 10.0; });
    for (const std::string& distance : {huge, "-" + huge}) {
        calc.Open(0, 54, 1);
        calc.m_nSign = 2;
        calc.m_distance.SetText(distance);
        // Set again in each round, so that finding 7 afterwards proves Apply wrote nothing. Index
        // 1 is G54 Y, the target given to Open.
        state->SetSettableOffset(1, 7.0f);
        calc.Apply();
        EXPECT_FLOAT_EQ(state->GetSettableOffset(1), 7.0f) << distance;
    }
}

TEST_F(ParameterWindows, ToolListShowsTheToolsAndReportsEveryRefusal) {
    C802SToolTableDlg dlg;
    AddTool(5, 120);
    AddTool(1, 120);
    AddTool(12, 220);
    // Cells follow the table's order of entry and not the tool numbers: T5 was added first and
    // stays ahead of T1.
    dlg.RefreshGrid();
    EXPECT_EQ(dlg.m_cells[0], "T5");
    EXPECT_EQ(dlg.m_cells[1], "T1");
    EXPECT_EQ(dlg.m_cells[2], "T12");
    for (int i = 3; i < C802SToolTableDlg::kCells; ++i) EXPECT_EQ(dlg.m_cells[size_t(i)], "") << i;

    // One row per reason: numbers just outside the range on both sides, a number too long for an
    // int, an unsupported type, and a type too long for an int. Overlong input must get the same
    // message as any other value out of range.
    const struct {
        const char* number;
        const char* type;
        const char* key;
    } refused[] = {{"0", "120", "TIPTOOLNOINRANAGE"},         {"32001", "120", "TIPTOOLNOINRANAGE"},
                   {"99999999999", "120", "TIPTOOLNOINRANAGE"}, {"7", "300", "TIPTOOLTYPEBEDRILLMILL"},
                   {"7", "99999999999", "TIPTOOLTYPEBEDRILLMILL"}};
    for (const auto& r : refused) {
        boxes.Clear();
        g_OutputMessages.Clear();
        // Keys go to the number field first and to the type field after FocusType. Resetting the
        // inputs in each round keeps the previous row's text out of the new one.
        dlg.SetMode(C802SToolTableDlg::kNewTool, 0);
        dlg.ResetInputs();
        for (const char* p = r.number; *p; ++p) dlg.InputChar(*p);
        dlg.FocusType();
        for (const char* p = r.type; *p; ++p) dlg.InputChar(*p);
        EXPECT_EQ(dlg.Apply(0), 0) << r.number << " " << r.type;
        EXPECT_EQ(Table().GetToolCount(), 3);
        // The expected text is looked up by key, so rewording the language file does not break the
        // test. Each refusal must appear exactly once in a box and once in the message list, with
        // the same text.
        const std::string text = g_LangMain.GetValueNoMark("802DDLG", r.key);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, text);
        const auto messages = g_OutputMessages.Snapshot();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].GetText(), text);
        EXPECT_EQ(messages[0].GetKind(), 20);  // operator error, level 0
    }
    dlg.ResetInputs();
    for (char c : std::string("5")) dlg.InputChar(c);
    dlg.FocusType();
    for (char c : std::string("120")) dlg.InputChar(c);
    EXPECT_EQ(dlg.Apply(0), 0);  // already there

    // New tool, then a full table; edges up to nine; delete down to an empty table.
    dlg.ResetInputs();
    for (char c : std::string("7")) dlg.InputChar(c);
    dlg.FocusType();
    for (char c : std::string("110")) dlg.InputChar(c);
    EXPECT_EQ(dlg.Apply(0), 1);
    EXPECT_EQ(dlg.m_cells[3], "T7");
    // Numbers from 100 up cannot clash with T1, T5, T7 and T12, so the table fills without a
    // duplicate being refused.
    for (int n = 100; Table().GetToolCount() < CSIMENS802SOffset::kTools; ++n) AddTool(n, 120);
    dlg.ResetInputs();
    for (char c : std::string("31999")) dlg.InputChar(c);
    dlg.FocusType();
    for (char c : std::string("120")) dlg.InputChar(c);
    EXPECT_EQ(dlg.Apply(0), 0);
    // The second argument is a row, not a tool number: row 1 holds T1, which was added second.
    dlg.SetMode(C802SToolTableDlg::kNewEdge, 1);
    EXPECT_EQ(dlg.m_strNumberShown, "1");
    // A new tool already has one edge, so eight additions bring it to the limit of nine and the
    // next one is refused.
    for (int e = 2; e <= 9; ++e) EXPECT_EQ(dlg.Apply(1), 1) << e;
    EXPECT_EQ(dlg.Apply(1), 0);  // a tenth edge
    // Row 0 is deleted again and again as the remaining tools move up. ASSERT in the loop ends the
    // test if a deletion is refused; with EXPECT the count would stay put and the loop would not
    // end.
    dlg.SetMode(C802SToolTableDlg::kDeleteTool, 0);
    while (Table().GetToolCount() > 0) ASSERT_EQ(dlg.Apply(0), 1);
    boxes.Clear();
    EXPECT_EQ(dlg.Apply(0), 0);
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(ParameterWindows, ToolListFieldsTakeKeysOnlyWhenCreatingATool) {
    C802SToolTableDlg dlg;
    // Creating an edge needs no typed number, so keys, deletion and the change of field are
    // ignored in this mode. In the new-tool mode, deleting the only digit leaves "0" and not an
    // empty field.
    dlg.SetMode(C802SToolTableDlg::kNewEdge, 0);
    dlg.InputChar('4');
    dlg.DeleteChar();
    dlg.FocusType();
    EXPECT_EQ(dlg.m_number.m_strText, "");
    EXPECT_EQ(dlg.m_nActive, 0);
    dlg.SetMode(C802SToolTableDlg::kNewTool, 0);
    dlg.InputChar('4');
    dlg.DeleteChar();
    EXPECT_EQ(dlg.m_number.m_strText, "0");
}

TEST_F(ParameterWindows, ToolChoiceTargetsTheOffsetAndChecksTheTool) {
    state->SetSettableOffset(6, 11.0f);
    state->SetSettableOffset(9, -2.5f);
    C802SToolCalOrg dlg;
    // Page 1 starts at G56 and position 4 is its second column, second axis: 4 / 3 = 1 gives G57,
    // and 4 % 3 = 1 gives Y.
    dlg.Setup(1, 4);
    EXPECT_EQ(dlg.m_nOffset, 57);
    EXPECT_EQ(dlg.m_nAxis, 1);
    EXPECT_EQ(dlg.m_strColumns[0], "G56");
    // The values lie side by side by offset: the first is G56 X (entry 6), the second G57 X (entry
    // 9).
    EXPECT_EQ(dlg.m_strValues[0], "11.000");
    EXPECT_EQ(dlg.m_strValues[1], "-2.500");
    EXPECT_EQ(dlg.m_tool.m_strText, "1");

    AddTool(3, 120);
    AddTool(4, 220);
    // A hit returns the tool's row, so T3 gives 0. An unreadable number is reported as T0, and T4
    // exists but is refused for its type.
    const struct {
        const char* typed;
        int index;
        const char* message;
    } cases[] = {{"3", 0, nullptr},
                 {"7", -1, "Tool T7 does not exist"},
                 {"99999999999", -1, "Tool T0 does not exist"},
                 {"4", -1, "This tool type cannot measure a zero offset"}};
    for (const auto& c : cases) {
        boxes.Clear();
        g_OutputMessages.Clear();
        dlg.m_tool.SetText(c.typed);
        // Starting values that differ from the expected target show that offset and axis are
        // filled in even when the tool is refused.
        int offset = 0, axis = -1;
        EXPECT_EQ(dlg.CheckTool(offset, axis), c.index) << c.typed;
        EXPECT_EQ(offset, 57);
        EXPECT_EQ(axis, 1);
        const auto messages = g_OutputMessages.Snapshot();
        // ASSERT, because messages[0] is read below and an empty list would be indexed out of
        // bounds.
        ASSERT_EQ(messages.size(), c.message ? 1u : 0u) << c.typed;
        if (!c.message) continue;
        EXPECT_EQ(messages[0].GetText(), c.message);
        EXPECT_EQ(messages[0].GetKind(), 20);
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
}

TEST_F(ParameterWindows, AFormatInTheLanguageFileCannotReadMemory) {
    // The entry asks for more conversions than the single tool number supplies; a plain printf
    // would take the missing ones as pointers. The stream is a temporary, closed at the end of the
    // statement, so the file is complete before it is read.
    std::ofstream(m_dir + "/cnc.ini") << "[C802SToolCalOrg]\nTOOLNOTFOUND=%s T%d %s %n\n";
    g_LangCnc.Reset();
    g_LangCnc.SetPath(m_dir + "/cnc.ini");
    ASSERT_TRUE(g_LangCnc.ReadFile());
    C802SToolCalOrg dlg;
    // The tool table is empty, so any number leads to the not-found text. The message must still
    // name the tool.
    dlg.m_tool.SetText("8");
    int offset = 0, axis = 0;
    EXPECT_EQ(dlg.CheckTool(offset, axis), -1);
    ASSERT_EQ(g_OutputMessages.Size(), 1u);
    EXPECT_NE(g_OutputMessages.Snapshot()[0].GetText().find("8"), std::string::npos);
}

TEST_F(ParameterWindows, ZeroOffsetCalculationAddsTheSignedToolValue) {
    AddTool(1, 120);
    // Radius and length differ, so a result shows which of the two was used.
    Table().m_dRadius[0][0][CSIMENS802SOffset::R_GEOMETRY] = 5.0;
    Table().m_dLength[0][0][CSIMENS802SOffset::L1_GEOMETRY] = 30.0;
    double position[3] = {120.0, 0.0, -50.0};
    C802SCaculateOrg calc;
    calc.SetPositionSource([&position](int axis) { return position[axis]; });
    // The result is position plus or minus the radius, less the distance: 120 + 5 = 125, 120 - 5 =
    // 115, 120 alone for choice 2, and 120 + 5 - 20 = 105. Index 3 is G55 X. Whole numbers are
    // exact in single precision, so the strict comparison holds.
    const struct {
        int sign;
        const char* distance;
        double result;
    } cases[] = {{0, "0", 125}, {1, "0", 115}, {2, "0", 120}, {0, "20", 105}};
    for (const auto& c : cases) {
        calc.Open(0, 55, 0);
        calc.m_nSign = c.sign;
        calc.m_distance.SetText(c.distance);
        calc.Apply();
        EXPECT_DOUBLE_EQ(state->GetSettableOffset(3), c.result) << c.sign << " " << c.distance;
    }
    EXPECT_EQ(calc.m_strValueLabel, " Radius :");

    // Z takes length 1; a bad edge keeps the last one; nothing outside the target component.
    calc.Open(0, 54, 2);
    EXPECT_EQ(calc.m_strValueLabel, " Length :");
    calc.m_nSign = 0;
    // The tool has one edge; leaving the field puts the last good number back. Apply then gives
    // -50 + 30 = -20, which also shows that Open cleared the distance of 20 left from the loop.
    calc.m_edge.SetText("12");
    calc.MoveDown();
    EXPECT_EQ(calc.m_edge.m_strText, "1");
    EXPECT_EQ(calc.m_nEdge, 1);
    calc.Apply();
    EXPECT_DOUBLE_EQ(state->GetSettableOffset(2), -20.0);
    EXPECT_EQ(state->GetSettableOffset(0), 0.0f);

    state->SetSettableOffset(1, 7.0f);
    // The choice of offset wraps from G57 to G54, and one axis step leads to G54 Y, where the 7
    // was stored.
    calc.Open(0, 57, 0);
    calc.NextOffset();
    EXPECT_EQ(calc.m_nOffset, 54);
    calc.NextAxis();
    EXPECT_EQ(calc.m_strOffsetValue, "   7.000 mm   ");
}

TEST_F(ParameterWindows, ToolMeasuringStoresTheLengthOfTheAxis) {
    AddTool(2, 120);
    std::string message;
    // The second edge has index 1, the one measured below. With two edges present, a result
    // written to the wrong one would be noticed.
    ASSERT_EQ(Table().AddEdge(0, message), 1);
    state->SetSettableOffset(2, -200.0f);  // G54 Z
    double position[3] = {10.0, 20.0, -120.5};
    C802SLacateToolPage page;
    page.SetPositionSource([&position](int axis) { return position[axis]; });

    page.Open(0, 1, 4);  // length 1: starts on Z
    EXPECT_EQ(page.m_nMeasureAxis, 2);
    EXPECT_EQ(page.Picture(), C802SLacateToolPage::kFacePicture);
    EXPECT_EQ(page.m_strOffsetValue, "0.000  ");  // G500
    // The length is position less work offset less reference: -120.5 + 200 - 30 = 49.5. The typed
    // 54 takes effect when the cursor leaves its field, hence the MoveUp before storing.
    page.m_reference.SetText("30");
    page.MoveDown();
    page.m_workOffset.SetText("54");
    page.MoveUp();
    EXPECT_EQ(page.m_nLastG, 54);
    page.StoreResult();
    EXPECT_EQ(page.m_strResult, "   49.500 ");
    EXPECT_DOUBLE_EQ(Table().m_dLength[0][1][CSIMENS802SOffset::L1_GEOMETRY], 49.5);
    EXPECT_EQ(state->m_updateFlags[1].load(), 1);

    // A number that is no work offset uses the last one and is turned back into it.
    page.MoveDown();
    page.m_workOffset.SetText("99");
    EXPECT_DOUBLE_EQ(page.Calculate(), 49.5);
    page.MoveUp();
    EXPECT_EQ(page.m_workOffset.m_strText, "54");

    // Three steps go once round the axes and back to Z; the fourth reaches an axis whose result is
    // a radius.
    for (int i = 0; i < 3; ++i) page.NextAxis();
    EXPECT_EQ(page.m_nMeasureAxis, 2);
    page.NextAxis();
    EXPECT_EQ(page.m_strResultLabel, " R");

    // A row or edge the table does not have stores nothing.
    const auto before = Table().m_dLength;
    // The table holds one tool with two edges, so row 1 and edge 2 are the first indices past the
    // end, and the negative ones lie before the start.
    for (auto [row, edge] : {std::pair{1, 0}, std::pair{0, 2}, std::pair{-1, 0}, std::pair{0, -1}}) {
        page.Open(row, edge, 0);
        page.StoreResult();
    }
    EXPECT_EQ(Table().m_dLength, before);
}

}  // namespace
