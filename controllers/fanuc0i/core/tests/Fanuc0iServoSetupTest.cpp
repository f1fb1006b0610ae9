#include "controllers/fanuc0i/core/Fanuc0iServoSetup.h"

#include "common/IniFile.h"
#include "controllers/fanuc0i/core/MemorySetupParams.h"

#include <gtest/gtest.h>

#include <string>

using namespace fanuc0i;

namespace {

void ClearTables() {
    g_servoAxisFlag = {}, g_servoGearRatio = {}, g_servoItem6Value = {}, g_servoDirection = {},
    g_servoItem8Value = {};
}

TEST(ServoSetup, WriteServoValueByItem) {
    ClearTables();
    CMemorySetupParams params;
    params.At(1006, 0) = "10101010";
    params.At(2000, 0) = "00001010";
    struct Case {
        int screen, axis, item;
        const char* text;
        int result;
        int number;           // parameter written, 0 none
        const char* written;  // its text after
    } cases[] = {
        {0, 0, 0, "1", 1, 1006, "10101001"},  {0, 0, 0, "10", 1, 1006, "10101010"}, {0, 0, 0, "2", 0, 1006, "10101010"},
        {0, 0, 0, "101", 0, 1006, "10101010"}, {0, 1, 1, "1", 1, 0, ""},             {0, 1, 1, "2", 0, 0, ""},
        {0, 2, 2, "156", 1, 2020, "156"},      {0, 0, 3, "X", 0, 0, ""},             {0, 0, 4, "25", 1, 1883, "25"},
        {0, 1, 5, "10/3", 1, 0, ""},           {0, 0, 5, "/3", 0, 0, ""},            {0, 0, 5, "10", 0, 0, ""},
        {0, 0, 7, "cw", 1, 0, ""},             {0, 0, 7, "CCW", 1, 0, ""},           {0, 0, 7, "X", 0, 0, ""},
        {0, 0, 9, "1", 0, 0, ""},              {1, 2, 9, "12500", 1, 2024, "12500"},  {1, 0, 0, "1", 0, 0, ""},
        {1, 0, 11, "1", 0, 0, ""},             {0, 0, 2, "   ", 0, 0, ""},
        // What is not a number of the parameter's kind is refused and leaves the value.
        {0, 2, 2, "15x", 0, 2020, "156"},      {0, 0, 4, "2.5", 0, 1883, "25"},     {0, 0, 5, "x/3", 0, 0, ""},
        {0, 0, 6, "7", 1, 0, ""},              {0, 0, 6, "7x", 0, 0, ""},            {0, 0, 8, "XYZ", 0, 0, ""},
        {1, 2, 9, "12.5", 0, 2024, "12500"},   {1, 0, 1, "0000101x", 0, 2000, "00001010"},
        {1, 0, 1, "12", 0, 2000, "00001010"},  {1, 0, 1, "11110000", 1, 2000, "11110000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteServoValue(params, c.screen, c.axis, c.item, c.text), c.result) << c.screen << "/" << c.item << " " << c.text;
        if (c.number) {
            EXPECT_EQ(params.At(c.number, c.axis), c.written) << c.item << " " << c.text;
        }
    }
    EXPECT_EQ(g_servoAxisFlag[1], 1);
    // The gear ratio of the axis typed only; the others keep theirs.
    EXPECT_EQ(g_servoGearRatio[1], (std::array<int, 2>{10, 3}));
    EXPECT_EQ(g_servoGearRatio[0], (std::array<int, 2>{0, 0}));
    EXPECT_EQ(g_servoDirection[0], 1);  // the last accepted word, CCW
    EXPECT_EQ(g_servoItem6Value[0], 7);
    ClearTables();
}

class ServoSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearTables();
        for (int axis = 0; axis < 3; ++axis) {
            params.At(2000, axis) = "00001010";
            params.At(2020, axis) = "156";
            params.At(2024, axis) = "12500";
        }
        file.SetValue("GENERAL", "NUM", "10");
        ASSERT_TRUE(setup.ReadPageDefinition(file));
        setup.RefreshParameterValues();
        setup.RefreshGuidanceValues();
    }
    CMemorySetupParams params;
    CIniFile file;
    CServoSetup setup{params, [](const std::string& key) { return key; }, [](const std::string& key) { return key; }};
};

TEST_F(ServoSetupTest, GuidanceValuesAxisSwitchAndTheSoftKeyStates) {
    EXPECT_EQ(setup.GuidanceItems()[3].valueText[0], "BiS4/4000");
    EXPECT_EQ(setup.GuidanceItems()[7].valueText[0], "CW");
    // Soft key 4 cycles X, Y, Z with the cursor on item 0 of the first page.
    setup.PageDown();
    for (int axis : {1, 2, 0}) {
        setup.SoftKey4();
        EXPECT_EQ(setup.Axis(), axis);
        EXPECT_EQ(setup.GuidancePage(), 0);
        EXPECT_EQ(setup.GuidanceRow(), 0);
    }
    // Soft key 5's input acts in the second set too: 10/3 on item 5 of axis Y.
    setup.SoftKey4();
    setup.SoftKeyNext();
    ASSERT_EQ(setup.SoftKeyState(), 1);
    for (int i = 0; i < 4; ++i) setup.CursorDown();  // 0, 1, 2, 4, 5: item 3 is passed
    ASSERT_EQ(setup.GuidancePage() * 5 + setup.GuidanceRow(), 5);
    setup.Input("10/3");
    setup.RefreshGuidanceValues();
    EXPECT_EQ(setup.GuidanceItems()[5].valueText[1], "  10/   3");
    EXPECT_EQ(setup.GuidanceItems()[5].valueText[0], "   0/   0");
    // A refused ratio is not shown as if it were taken.
    setup.Input("1O/3");
    EXPECT_EQ(setup.GuidanceItems()[5].valueText[1], "  10/   3");
    // To the parameter screen (state 2) and, from its second set, back (state 0); soft key 4
    // does nothing there.
    setup.SoftKey2();
    EXPECT_TRUE(setup.ParameterScreen());
    EXPECT_EQ(setup.SoftKeyState(), 2);
    setup.SoftKey4();
    EXPECT_EQ(setup.Axis(), 1);
    setup.SoftKeyNext();
    setup.SoftKey2();
    EXPECT_FALSE(setup.ParameterScreen());
    EXPECT_EQ(setup.SoftKeyState(), 0);
    // Soft key 1 leaves only from the second sets.
    EXPECT_FALSE(setup.SoftKey1());
    setup.SoftKeyNext();
    EXPECT_TRUE(setup.SoftKey1());
    EXPECT_EQ(setup.SoftKeyState(), 0);
}

TEST_F(ServoSetupTest, BitParametersAreEditedBitByBitOnTheParameterScreen) {
    setup.SoftKeyNext();
    setup.SoftKey2();
    ASSERT_EQ(setup.SoftKeyState(), 2);
    // Row 0 is 2000, a bit parameter: RIGHT walks the whole cell, then its characters.
    ASSERT_TRUE(setup.BitEdit());
    EXPECT_EQ(setup.BitIndex(), 1);
    setup.SoftKey2();  // on the whole cell: nothing
    EXPECT_EQ(setup.CursorCell(), "00001010");
    setup.CursorRight();
    setup.CursorRight();
    EXPECT_EQ(setup.BitIndex(), 3);
    EXPECT_EQ(setup.ParameterRow(), 0);
    setup.SoftKey2();
    EXPECT_EQ(params.At(2000, 0), "01001010");
    setup.SoftKey3();
    EXPECT_EQ(params.At(2000, 0), "00001010");
    // A bit takes 0 or 1 only.
    setup.Input("7");
    EXPECT_EQ(params.At(2000, 0), "00001010");
    EXPECT_EQ(setup.CursorCell(), "00001010");
    for (int i = 0; i < 7; ++i) setup.CursorRight();
    EXPECT_EQ(setup.ParameterRow(), 1);  // past character 7: the next row
    // 2020 is a plain value: the bit keys do nothing, RIGHT moves as DOWN.
    EXPECT_FALSE(setup.BitEdit());
    setup.SoftKey2();
    EXPECT_EQ(params.At(2020, 0), "156");
    setup.CursorRight();
    EXPECT_EQ(setup.ParameterRow(), 2);
    setup.CursorLeft();
    EXPECT_EQ(setup.ParameterRow(), 1);
    // INPUT of a plain value stores it for the column's axis.
    setup.Input("157");
    EXPECT_EQ(params.At(2020, 0), "157");
    setup.Input("XYZ");
    EXPECT_EQ(params.At(2020, 0), "157");
    EXPECT_EQ(setup.CursorCell(), "157");
}

// PARAMETER WRITE guards the rows kept in parameters, not the per-axis tables; a kept-back text
// stays typed (Input false).
TEST_F(ServoSetupTest, ParameterWriteOffKeepsEveryParameterAndTheTablesStillTakeTheirValues) {
    bool write = false;
    setup.SetParameterWrite([&write] { return write; });
    params.At(1006, 0) = "00000000";
    struct Case {
        int downs;  // DOWN presses from item 0 on the guidance screen
        const char* text;
        int number;  // the parameter of the row, 0 a table
    } cases[] = {{0, "1", 1006}, {1, "1", 0}, {2, "157", 2020}, {3, "25", 1883}, {4, "10/3", 0}, {6, "CCW", 0}};
    for (const Case& c : cases) {
        setup.ResetGuidanceCursor();
        while (setup.GuidancePage() * 5 + setup.GuidanceRow() != 0) setup.CursorDown();
        for (int i = 0; i < c.downs; ++i) setup.CursorDown();
        const std::string before = c.number ? params.At(c.number, 0) : "";
        EXPECT_EQ(setup.Input(c.text), c.number == 0) << c.text;
        if (c.number) {
            EXPECT_EQ(params.At(c.number, 0), before) << c.text;
        }
    }
    EXPECT_EQ(g_servoAxisFlag[0], 1);
    EXPECT_EQ(g_servoGearRatio[0], (std::array<int, 2>{10, 3}));
    EXPECT_EQ(g_servoDirection[0], 1);
    // The parameter screen: INPUT and the bit keys.
    setup.SoftKeyNext();
    setup.SoftKey2();
    ASSERT_EQ(setup.SoftKeyState(), 2);
    setup.CursorRight(), setup.CursorRight();
    setup.SoftKey2();
    EXPECT_FALSE(setup.Input("1"));
    EXPECT_EQ(params.At(2000, 0), "00001010");
    EXPECT_EQ(setup.CursorCell(), "00001010");
    write = true;
    setup.SoftKey2();
    EXPECT_EQ(params.At(2000, 0), "01001010");
}

// The guidance rows show what the parameters hold: REF.DIST. is 1883, and the motor name follows
// a motor code typed at once, not at the next showing.
TEST_F(ServoSetupTest, GuidanceRowsFollowTheirParametersAtOnce) {
    params.At(1883, 1) = "300";
    setup.RefreshGuidanceValues();
    EXPECT_EQ(setup.GuidanceItems()[4].valueText[1], "300");
    setup.CursorDown(), setup.CursorDown();  // item 2, the motor code
    setup.Input("157");
    EXPECT_EQ(params.At(2020, 0), "157");
    EXPECT_EQ(setup.GuidanceItems()[3].valueText[0], "");
    setup.Input("156");
    EXPECT_EQ(setup.GuidanceItems()[3].valueText[0], "BiS4/4000");
    setup.CursorDown();  // item 4
    setup.Input("25");
    EXPECT_EQ(params.At(1883, 0), "25");
    setup.RefreshGuidanceValues();
    EXPECT_EQ(setup.GuidanceItems()[4].valueText[0], "25");
}

TEST_F(ServoSetupTest, ThePageKeysAlternateBetweenTheZListAndTheYColumnOn2024) {
    setup.SoftKeyNext();
    setup.SoftKey2();
    struct Step {
        int list, column;
    } steps[] = {{1, 0}, {0, 1}, {1, 1}, {0, 1}};
    bool up = false;
    for (const Step& s : steps) {
        up ? setup.PageUp() : setup.PageDown();
        up = !up;
        EXPECT_EQ(setup.ParameterRow(), 8);
        EXPECT_EQ(setup.ParameterList(), s.list);
        if (s.list == 0) {
            EXPECT_EQ(setup.ParameterColumn(), s.column);
        }
        EXPECT_EQ(setup.CursorCell(), "12500");
    }
    // DOWN past the last row walks X, Y, Z and back to X.
    setup.PageDown();  // Z list, row 8
    setup.CursorDown(), setup.CursorDown();
    EXPECT_EQ(setup.ParameterList(), 0);
    EXPECT_EQ(setup.ParameterColumn(), 0);
    EXPECT_EQ(setup.ParameterRow(), 0);
    setup.CursorUp();
    EXPECT_EQ(setup.ParameterList(), 1);
    EXPECT_EQ(setup.ParameterRow(), 9);
    // The guidance pages: item 6 of the second, item 4 of the first.
    setup.SoftKeyNext();
    setup.SoftKey2();
    setup.PageDown();
    EXPECT_EQ(setup.GuidancePage() * 5 + setup.GuidanceRow(), 6);
    setup.PageUp();
    EXPECT_EQ(setup.GuidancePage() * 5 + setup.GuidanceRow(), 4);
}

TEST(ServoSetupDefinition, CountsAreBoundedAndABadDefinitionKeepsTheItems) {
    CMemorySetupParams params;
    CServoSetup setup(params, [](const std::string&) { return std::string(); }, [](const std::string&) { return std::string(); });
    CIniFile none;
    EXPECT_FALSE(setup.ReadPageDefinition(none));
    CIniFile huge;
    huge.SetValue("GENERAL", "NUM", "100000000");
    EXPECT_TRUE(setup.ReadPageDefinition(huge));
    EXPECT_EQ(setup.GuidanceItems().size(), size_t(CServoSetup::kMaxItems));
    CIniFile negative;
    negative.SetValue("GENERAL", "NUM", "-3");
    EXPECT_EQ(ReadServoItemCount(negative), 0);
    // The cursor keys on a definition without items change nothing.
    CServoSetup empty(params, [](const std::string&) { return std::string(); }, [](const std::string&) { return std::string(); });
    ASSERT_TRUE(empty.ReadPageDefinition(negative));
    empty.CursorDown(), empty.CursorUp(), empty.Input("1");
    EXPECT_EQ(empty.GuidanceRow(), 0);
}

}  // namespace
