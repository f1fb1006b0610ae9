// The HNC-21T screen's headless rules: key pad and PC keys, screen services, access code,
// submenu place, override read-out, input line and position read-outs.
#include "controllers/hnc21t/panels/HncScreenLogic.h"

#include "platform/Codepage.h"

#include <QtCore/qnamespace.h>
#include <gtest/gtest.h>

using namespace hnc21t;

// Covers keys whose character depends on the shift flag, one that ignores it (20345 gives "%" both
// ways), one that sends four blanks, and ids that send nothing and must return an empty string.
// The id and flag are streamed because all rows share one expectation.
TEST(HncKeys, MdiKeysSendTheirCharacterByTheShiftFlag) {
    const struct {
        int id, shift;
        const char* text;
    } cases[] = {{20330, 0, "M"}, {20330, 1, "D"}, {20326, 0, "X"}, {20338, 1, "O"}, {20341, 1, "\""},
                 {20344, 1, "\\"}, {20345, 0, "%"}, {20345, 1, "%"}, {20350, 1, " "}, {20340, 0, "    "},
                 {20353, 0, "."},  {20354, 1, "="}, {20355, 0, ""},  {20364, 1, ""},  {20316, 0, ""}};
    for (const auto& c : cases) EXPECT_EQ(MdiKeyText(c.id, c.shift), c.text) << c.id << " " << c.shift;
}

TEST(HncKeys, ManagersAndPageKeysBySelector) {
    for (int s = 0; s <= 9; ++s) {
        // Selectors 3, 5, 6 and 9 are no managers. Of the managers, 0 and 1 do not take the page
        // keys, which leaves 2, 4, 7 and 8.
        const bool manager = s == 0 || s == 1 || s == 2 || s == 4 || s == 7 || s == 8;
        EXPECT_EQ(IsManagerSelector(s), manager) << s;
        EXPECT_EQ(TakesPageKeys(s), manager && s != 0 && s != 1) << s;
    }
}

// In this table 0 means "no command" or "no character", and no row expects both at once. F11, Tab
// and the shifted colon expect neither, so they must be ignored. Shifted keys appear both as the
// symbol and as the base key, for example '*' from Key_Asterisk and from Key_8, since the reported
// key can depend on the keyboard layout.
TEST(HncKeys, PcKeysRouteToMdiKeysOrCharacters) {
    const struct {
        int key;
        bool shift, keypad;
        int command;
        char character;
    } cases[] = {
        {Qt::Key_2, false, false, 0, '2'},         {Qt::Key_At, true, false, 0, '2'},  // Shift+2 stays 2
        {Qt::Key_Asterisk, true, false, 0, '*'},   {Qt::Key_8, true, false, 0, '*'},
        {Qt::Key_NumberSign, true, false, 0, '#'}, {Qt::Key_ParenRight, true, false, 0, ')'},
        {Qt::Key_Underscore, true, false, 0, '-'}, {Qt::Key_Greater, true, false, 0, '>'},
        {Qt::Key_Plus, true, false, 0, '+'},       {Qt::Key_Equal, false, false, 0, '='},
        {Qt::Key_BraceLeft, true, false, 0, '['},  {Qt::Key_A, false, false, 0, 'A'},
        {Qt::Key_Plus, false, true, 0, '+'},       {Qt::Key_7, false, true, 0, '7'},
        {Qt::Key_F1, false, false, 20316, 0},      {Qt::Key_F10, false, false, 20325, 0},
        {Qt::Key_F11, false, false, 0, 0},         {Qt::Key_Return, false, false, 20365, 0},
        {Qt::Key_Escape, false, false, 20339, 0},  {Qt::Key_Up, false, false, 20360, 0},
        {Qt::Key_Right, false, false, 20359, 0},   {Qt::Key_Delete, false, false, 20363, 0},
        {Qt::Key_PageUp, false, false, 20356, 0},  {Qt::Key_Tab, false, false, 0, 0},
        // A program's comment, comparisons and argument lists.
        {Qt::Key_Semicolon, false, false, 0, ';'}, {Qt::Key_Less, true, false, 0, '<'},
        {Qt::Key_Comma, false, false, 0, ','},      {Qt::Key_Comma, true, false, 0, '<'},
        {Qt::Key_Colon, true, false, 0, 0},
    };
    for (const auto& c : cases) {
        const PcKeyAction a = RoutePcKey({c.key, c.shift, c.keypad});
        EXPECT_EQ(a.command, c.command) << std::hex << c.key;
        EXPECT_EQ(a.character, c.character) << std::hex << c.key;
    }
}

TEST(HncServices, OriginConversionsCleanTheirResults) {
    ScreenFrames f;
    // The expected values fit default frames with X 270 and Z 600: X is doubled as a diameter,
    // (300 - 270) * 2 = 60, and Z is 610 - 600 = 10. The Y value of 5 still reads 0.
    f.workOrigin = {300.0, 5.0, 610.0};
    EXPECT_DOUBLE_EQ(WorkOriginDisplay(f)[0], 60.0);
    EXPECT_DOUBLE_EQ(WorkOriginDisplay(f)[1], 0.0);
    EXPECT_DOUBLE_EQ(WorkOriginDisplay(f)[2], 10.0);
    // The raw result would be about 0.00008, so the exact comparison checks that such a residue is
    // cleaned to zero.
    f.workOrigin[0] = 270.00004;
    EXPECT_EQ(WorkOriginDisplay(f)[0], 0.0);
    // The offset is taken from the displayed value and is not doubled for X: 60 - 4 = 56 and 10 -
    // 3 = 7.
    f.originOffset = {4.0, 0.0, 3.0};
    f.workOrigin = {300.0, 0.0, 610.0};
    EXPECT_DOUBLE_EQ(WorkOriginDisplay(f)[0], 56.0);
    EXPECT_DOUBLE_EQ(WorkOriginDisplay(f)[2], 7.0);

    ScreenFrames g;
    g.workOrigin = {1.0, 2.0, 3.0};
    // The way back: a typed diameter of 60 becomes 270 + 60 / 2 = 300, and the other axes keep
    // their values. Axis 1 below changes nothing.
    const Vec3 x = WorkOriginWithAxis(g, 60.0, 0);
    EXPECT_DOUBLE_EQ(x[0], 300.0);
    EXPECT_DOUBLE_EQ(x[1], 2.0);
    EXPECT_DOUBLE_EQ(x[2], 3.0);
    EXPECT_DOUBLE_EQ(WorkOriginWithAxis(g, 5.0, 2)[2], 605.0);
    EXPECT_EQ(WorkOriginWithAxis(g, 5.0, 1), g.workOrigin);

    g.relativeOrigin = {7.0, 0.0, 1.0};
    // The earlier relative origin of 7 plays no part; the result is 270 + 20 / 2.
    EXPECT_DOUBLE_EQ(RelativeOriginWithAxis(g, 20.0, 0)[0], 280.0);
}

// Letters match in either case, and an empty entry does not match a code that is set.
TEST(HncServices, AccessCodeTakesTrailingBlanksButNoLeadingOne) {
    EXPECT_TRUE(AccessCodeMatches("961", "961"));
    EXPECT_TRUE(AccessCodeMatches("961  \t", "961"));
    EXPECT_FALSE(AccessCodeMatches(" 961", "961"));
    EXPECT_TRUE(AccessCodeMatches("7ab", "7AB"));
    EXPECT_FALSE(AccessCodeMatches("", "961"));
}

TEST(HncServices, SubmenuStaysLeftOfTheStatePanelAndInsideTheWindow) {
    // Boxes are given as left, top, right, bottom. The submenu's bottom comes from the state
    // panel's 326, not from the key's top of 334.
    const Box state{352, 25, 420, 326};
    // Over F1 it stands on its key.
    Box b = SubmenuBox({21, 334, 57, 383}, state, 120, 68);
    EXPECT_EQ(b.left, 21);
    EXPECT_EQ(b.bottom, 326);
    EXPECT_EQ(b.top, 326 - 68);
    // Over F10 its right edge is the state panel's left edge.
    b = SubmenuBox({378, 334, 414, 383}, state, 120, 68);
    EXPECT_EQ(b.right, 352);
    // Wider than the room left of the panel: kept at x 0.
    b = SubmenuBox({378, 334, 414, 383}, state, 400, 68);
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(SubmenuHeight(4), 68);
}

TEST(HncServices, OverrideAndTitleWidths) {
    EXPECT_EQ(OverrideText(0.0), "%00");
    // Small factors fall to "%00", and a single digit keeps a leading zero.
    EXPECT_EQ(OverrideText(0.011), "%00");
    EXPECT_EQ(OverrideText(0.05), "%05");
    EXPECT_EQ(OverrideText(1.25), "%125");
    EXPECT_EQ(OverrideText(1.0), "%100");
    // The widths fit 6 pixels a byte with a minimum of 60: three bytes would need 18 and are
    // raised, twenty give 120.
    EXPECT_EQ(TitleWidth("abc"), 60);
    EXPECT_EQ(TitleWidth(kt::Utf8ToCp936("自动加工:")), 60);
    EXPECT_EQ(TitleWidth(std::string(20, 'x')), 120);
}

TEST(HncInputLine, EditingFollowsTheCaret) {
    InputLine line;
    // With this flag off the line takes number characters only: 'A' is dropped, while the sign,
    // the point and the digit go in.
    line.SetAcceptAll(false);
    line.InsertChar('A');
    EXPECT_EQ(line.Text(), "");
    line.InsertChar('-');
    line.InsertChar('.');
    line.InsertChar('5');
    EXPECT_EQ(line.Text(), "-.5");
    EXPECT_EQ(line.Caret(), 3);
    // The caret moves from 3 to 2, so Backspace removes the point before it, and DeleteChar then
    // removes the 5 at the caret without moving it.
    line.CursorLeft();
    line.Backspace();
    EXPECT_EQ(line.Text(), "-5");
    EXPECT_EQ(line.Caret(), 1);
    line.DeleteChar();
    EXPECT_EQ(line.Text(), "-");
    // The second step has nowhere to go; the caret stops at the end of the text.
    line.CursorRight();
    line.CursorRight();
    EXPECT_EQ(line.Caret(), 1);
    // A caret beyond the text takes no character and is pulled back by the editing keys.
    line.SetCaret(5);
    line.InsertChar('1');
    EXPECT_EQ(line.Text(), "-");
    // Pulling the caret back from 5 to 1 uses up this key press, so the '-' survives.
    line.Backspace();
    EXPECT_EQ(line.Caret(), 1);
    EXPECT_EQ(line.Text(), "-");
    InputLine empty;
    empty.Backspace();
    empty.CursorLeft();
    empty.DeleteChar();
    EXPECT_EQ(empty.Caret(), 0);
}

TEST(HncInputLine, ShownTextEndsAtACaretPastTheVisibleWidth) {
    InputLine line;
    line.SetText("ABCDEFGHIJ");
    // The window ends at the caret: it starts at 8 - 5 = 3, which is 'D', and the caret stands
    // after the last visible character. A caret within the width leaves the window at the start.
    line.SetCaret(8);
    EXPECT_EQ(line.ShownText(5), "DEFGH");
    EXPECT_EQ(line.CaretColumn(5), 5);
    line.SetCaret(2);
    EXPECT_EQ(line.ShownText(5), "ABCDE");
    EXPECT_EQ(line.CaretColumn(5), 2);
    EXPECT_EQ(line.ShownText(20), "ABCDEFGHIJ");
    // A double-byte character is never split at either edge.
    InputLine chinese;
    chinese.SetText(kt::Utf8ToCp936("自动AB"));  // 4 bytes of Chinese, then AB
    // The third byte would be half of the second character, so only one character is shown.
    EXPECT_EQ(chinese.ShownText(3), kt::Utf8ToCp936("自"));
    // The window would start at byte 5 - 4 = 1, inside the first character, so it moves on to byte
    // 2 and shows three bytes instead of four.
    chinese.SetCaret(5);
    EXPECT_EQ(chinese.ShownText(4), kt::Utf8ToCp936("动A"));
}

TEST(HncPositions, EveryKindAndSystem) {
    // The inputs differ from each other so that a mixed-up origin changes the result. Command X in
    // system 0 is (10 + 5 - 1) * 2 = 28 and in system 2 (10 + 5 - 3) * 2 = 24. Actual X in system
    // 1 is (11 - 5) * 2 = 12. The display correction enters only the actual position in system 0:
    // (11 - 1) * 2 - 0.5 = 19.5. Kind 2 is the distance from command to move end without its sign,
    // and kinds 3 to 5 read zero.
    PositionInputs in;
    in.command = {10.0, 0.0, 20.0};
    in.actual = {11.0, 0.0, 22.0};
    in.moveEnd = {15.0, 0.0, 10.0};
    in.machineOrigin = {1.0, 0.0, 2.0};
    in.relativeOrigin = {3.0, 0.0, 4.0};
    in.workZero = {5.0, 0.0, 6.0};
    in.displayCorrection = {0.5, 0.0, 0.25};
    const struct {
        int kind, system;
        double x, z;
    } cases[] = {{0, 0, 28.0, 24.0}, {0, 1, 20.0, 20.0}, {0, 2, 24.0, 22.0}, {1, 0, 19.5, 19.75},
                 {1, 1, 12.0, 16.0}, {1, 2, 16.0, 18.0}, {2, 0, 10.0, 10.0}, {2, 2, 10.0, 10.0},
                 {3, 0, 0.0, 0.0},   {4, 1, 0.0, 0.0},   {5, 2, 0.0, 0.0}};
    for (const auto& c : cases) {
        const auto p = DisplayedPosition(in, c.kind, c.system);
        EXPECT_DOUBLE_EQ(p[0], c.x) << c.kind << "/" << c.system;
        EXPECT_DOUBLE_EQ(p[1], c.z) << c.kind << "/" << c.system;
    }
    // The command position less the offset and wear of tool offsets 1 to 98 only.
    in.xOffset = 1.0, in.xWear = 0.5, in.zOffset = 2.0, in.zWear = 0.25;
    // The numbers sit on both sides of each limit. X is 20 - 1 - 0.5 = 18.5, so the offset counts
    // as a diameter and is not doubled. The actual position stays at 12 throughout.
    for (int t : {0, 1, 98, 99}) {
        in.offsetNumber = t;
        const bool corrected = t >= 1 && t <= 98;
        const auto p = DisplayedPosition(in, 0, 1);
        EXPECT_DOUBLE_EQ(p[0], corrected ? 18.5 : 20.0) << t;
        EXPECT_DOUBLE_EQ(p[1], corrected ? 17.75 : 20.0) << t;
        EXPECT_DOUBLE_EQ(DisplayedPosition(in, 1, 1)[0], 12.0) << t;
    }
    EXPECT_EQ(PositionTitle(1, 2), kt::Utf8ToCp936("相对实际坐标"));
    // Kind 5 has one title whatever the system, while an unknown system for kind 0 gives an empty
    // title.
    EXPECT_EQ(PositionTitle(5, 9), kt::Utf8ToCp936("补偿值"));
    EXPECT_EQ(PositionTitle(0, 3), "");
}

// A relative value typed is what the relative read-out of the shown kind says at once: the
// command position's with its tool offset (a work zero of 300 and an X offset of -600 made 25.5
// read 625.5), the actual position's for the other kinds; the other axis stays.
TEST(HncPositions, ATypedRelativeValueIsWhatTheShownKindReads) {
    PositionInputs in;
    in.command = {40.0, 0.0, 10.0};
    in.workZero = {300.0, 0.0, 380.0};
    in.actual = {338.0, 0.0, 391.0};
    in.relativeOrigin = {7.0, 0.0, 1.0};
    in.xOffset = -600.0, in.xWear = 0.5, in.zOffset = 2.0, in.zWear = 0.25;
    // Worked for X and kind 0 with offset 1: the origin must be 627, since (40 + 300 - 627) * 2 +
    // 600 - 0.5 = 25.5. For the actual position it is 338 - 25.5 / 2 = 325.25.
    for (int kind : {0, 1, 2})
        for (int offset : {0, 1})
            for (int axis : {0, 2}) {
                in.offsetNumber = offset;
                PositionInputs set = in;
                set.relativeOrigin = RelativeOriginShowing(in, kind, 25.5, axis);
                // The axis is 0 or 2, so 2 - axis names the other one, which must come back
                // unchanged.
                EXPECT_EQ(set.relativeOrigin[size_t(2 - axis)], in.relativeOrigin[size_t(2 - axis)]);
                // Kind 2 is checked against the actual position, as kind 1 is. The read-out pair
                // holds Z at index 1, hence the mapping from axis 2.
                const double shown = DisplayedPosition(set, kind == 0 ? 0 : 1, 2)[axis == 0 ? 0 : 1];
                EXPECT_NEAR(shown, 25.5, 1e-9) << "kind " << kind << " offset " << offset << " axis " << axis;
            }
    EXPECT_EQ(RelativeOriginShowing(in, 0, 25.5, 1), in.relativeOrigin);
}

TEST(HncPositions, AuxiliaryFieldsOfTheRunningBlock) {
    // The rows sit around the limits. A code of -1 reads M00; an offset of 99 is printed in the
    // tool text, while 100 and 255 read 00. A feed of 1.1 keeps three decimals, but 1.2 is already
    // cut to "1", and 120.7 to "120" without rounding. The spindle speed is cut the same way, so
    // 0.6 reads "0".
    const struct {
        AuxiliaryInputs in;
        const char *m, *t, *f, *s;
    } cases[] = {
        {{-1, 0, 255, "", 0.0, 0.0}, "M00", "T0000", "0.000", "0"},
        {{3, 1, 1, "O0001.cnc", 100.0, 600.0}, "M03", "T0101", "100", "600"},
        {{30, 12, 99, "O1", 1.1, 0.5}, "M30", "T1299", "1.100", "0"},
        {{5, 2, 100, "O1", 1.2, 0.6}, "M05", "T0200", "1", "0"},
        {{98, 4, 0, "O1", 120.7, 1500.9}, "M98", "T0400", "120", "1500"},
    };
    for (const auto& c : cases) {
        const AuxiliaryTexts out = AuxiliaryFields(c.in);
        EXPECT_EQ(out.m, c.m);
        EXPECT_EQ(out.t, c.t);
        EXPECT_EQ(out.f, c.f) << c.in.feed;
        EXPECT_EQ(out.s, c.s) << c.in.spindleSpeed;
        EXPECT_EQ(out.program, c.in.program.empty() ? kt::Utf8ToCp936("无") : c.in.program);
    }
}

TEST(HncPanelsRules, SubmenuRowsWrap) {
    // The second argument is the row count, so with four rows the last index is 3 and moving past
    // either end lands on the opposite one.
    EXPECT_EQ(SubmenuRowUp(0, 4), 3);
    EXPECT_EQ(SubmenuRowUp(2, 4), 1);
    EXPECT_EQ(SubmenuRowDown(3, 4), 0);
    EXPECT_EQ(SubmenuRowDown(1, 4), 2);
}

TEST(HncPanelsRules, BlockListLinesAndCurrentLine) {
    using R = std::vector<BlockRun>;
    // Compares the runs member by member, in order, and checks the sizes first so that the index
    // stays within both lists.
    auto same = [](const R& a, const R& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].column != b[i].column || a[i].length != b[i].length || a[i].ink != b[i].ink) return false;
        return true;
    };
    EXPECT_TRUE(same(BlockLineRuns("G01X1;cut", 40), R{{0, 1, BlockInk::Letter}, {1, 2, BlockInk::Other}, {3, 1, BlockInk::Letter},
                                                        {4, 1, BlockInk::Other}, {5, 4, BlockInk::Comment}}));
    // A ';' first draws the whole line green; a long line is cut to the columns.
    EXPECT_TRUE(same(BlockLineRuns(";G01 X1", 40), R{{0, 7, BlockInk::Comment}}));
    // Four columns cover G, 01 and X; the digits after them fall outside and produce no run.
    EXPECT_TRUE(same(BlockLineRuns("G01X100000", 4), R{{0, 1, BlockInk::Letter}, {1, 2, BlockInk::Other}, {3, 1, BlockInk::Letter}}));
    EXPECT_TRUE(BlockLineRuns("", 40).empty());
    // A line outside the program puts the list at the top; a line below the rows scrolls to it.
    EXPECT_EQ(SetBlockLine({5, 3}, -1, 20, 10).current, 0);
    EXPECT_EQ(SetBlockLine({5, 3}, 20, 20, 10).first, 0);
    EXPECT_EQ(SetBlockLine({5, 3}, 0, 0, 10).first, 0);
    EXPECT_EQ(SetBlockLine({5, 3}, 13, 20, 10).first, 13);
    EXPECT_EQ(SetBlockLine({5, 3}, 12, 20, 10).first, 3);
    EXPECT_EQ(SetBlockLine({5, 3}, 2, 20, 10).first, 2);
}

TEST(HncPanelsRules, ByteGridEndsAtTheLastImageByte) {
    const std::vector<int> rows = ByteGridRows(3, 40);
    // Stops the test on a wrong size, because front() and rows[7] below need the elements to
    // exist. Page 3 of 40 rows starts at 120, and the image ends with row 127, which leaves 8;
    // page 4 would start at 160 and is empty.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.front(), 120);
    EXPECT_EQ(rows[7], 127);
    EXPECT_EQ(ByteGridRows(0, 5), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(ByteGridRows(4, 40).empty());
}
