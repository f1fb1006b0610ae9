// One HNC-21T line into a typed block: words, scaling, variables, call arguments, tool words,
// the refused lines with their messages, and the line preparations.
#include "controllers/hnc21t/translator/tests/TranslatorFixture.h"

#include <functional>

namespace {

using Block = FanucCodeClass_HNC21T;
using BlockCheckTest = TranslatorFixture;

// Each case reads its lines into one block, so what an earlier line set and ResetLineFields keeps
// is still there for the check after the last line.
TEST_F(BlockCheckTest, LinesGiveTheirFields) {
    struct Case {
        std::vector<std::string> lines;  // read in turn into one block, each after ResetLineFields
        // Given to SetScale before the first line is read; with 0.001 a bare 1000 means 1, with
        // 1.0 numbers stand as written.
        double scale;
        std::function<void(const Block&, const std::vector<double>&)> check;
    } cases[] = {
        {{"G01 X10 Z-5 F100"}, 1.0, [](const Block& b, auto&) {
             EXPECT_EQ(b.m_nMotionG, 1);
             EXPECT_EQ(b.m_nKind, 1);
             EXPECT_DOUBLE_EQ(b.m_dX, 10.0);
             EXPECT_DOUBLE_EQ(b.m_dZ, -5.0);
             EXPECT_DOUBLE_EQ(b.m_dF, 100.0);
             EXPECT_EQ(b.m_nHasF, 1);
         }},
        // A value without a decimal point takes the scale, once.
        {{"G01 X1000"}, 0.001, [](const Block& b, auto&) {
             // 1000 * 0.001 = 1 in both fields; scaling the value a second time on its way from
             // one to the other would leave 0.001.
             EXPECT_DOUBLE_EQ(b.m_dXCopy, 1.0);
             EXPECT_DOUBLE_EQ(b.m_dX, 1.0);
         }},
        {{"G01 X1000."}, 0.001, [](const Block& b, auto&) {
             // The trailing point alone is enough to keep the scale off.
             EXPECT_DOUBLE_EQ(b.m_dXCopy, 1000.0);
             EXPECT_DOUBLE_EQ(b.m_dX, 1000.0);
         }},
        {{"G01 U2000 W-3000"}, 0.001, [](const Block& b, auto&) {
             // U and W share the fields of X and Z: 2000 * 0.001 = 2 and -3000 * 0.001 = -3. Only
             // m_bHasU still tells that the X value was written as U.
             EXPECT_DOUBLE_EQ(b.m_dX, 2.0);
             EXPECT_DOUBLE_EQ(b.m_dZ, -3.0);
             EXPECT_EQ(b.m_bHasU, 1);
         }},
        {{"#[1+2]=5", "#3=#3+1"}, 1.0, [](const Block&, const std::vector<double>& v) { EXPECT_DOUBLE_EQ(v[3], 6.0); }},
        {{"G65 P100 A1 B2"}, 1.0, [](const Block& b, const std::vector<double>& v) {
             // The argument A fills entry 0 and B entry 1. The index is the variable number
             // itself, as the #3 case above shows with v[3].
             EXPECT_DOUBLE_EQ(v[0], 1.0);
             EXPECT_DOUBLE_EQ(v[1], 2.0);
             EXPECT_EQ(b.m_nCallP, 100);
         }},
        {{"T0101", "T3"}, 1.0, [](const Block& b, auto&) {
             // T3 names a tool without an offset, so the tool changes from 1 to 3 while both
             // offsets stay at the 1 of T0101.
             EXPECT_EQ(b.m_cToolNo, 3);
             EXPECT_EQ(b.m_cXOffsetNo, 1);
             EXPECT_EQ(b.m_cZOffsetNo, 1);
             EXPECT_EQ(b.m_nHasT, 1);
         }},
        {{"T0202", "T0305"}, 1.0, [](const Block& b, auto&) {
             // The first two digits are the tool and the last two the offset. The offset 2 of
             // T0202 moves to the previous-offset field when 5 replaces it.
             EXPECT_EQ(b.m_cToolNo, 3);
             EXPECT_EQ(b.m_cXOffsetNo, 5);
             EXPECT_EQ(b.m_cPrevXOffsetNo, 2);
         }},
        {{"M95 M97"}, 1.0, [](const Block& b, auto&) { EXPECT_EQ(b.m_nM9x, 192); }},
        {{"M03 M08"}, 1.0, [](const Block& b, auto&) {
             // Two M words on one line go to separate fields: the spindle field holds 1 for M03,
             // the coolant field the code 8 itself.
             EXPECT_EQ(b.m_nSpindle, 1);
             EXPECT_EQ(b.m_nCoolant, 8);
         }},
        {{"G02 X20 Z-10 R5 RC=2"}, 1.0, [](const Block& b, auto&) {
             // R5 and RC=2 must not overwrite each other, so RC= has to be told from a plain R.
             EXPECT_EQ(b.m_nArcDir, 1);
             EXPECT_DOUBLE_EQ(b.m_dR, 5.0);
             EXPECT_DOUBLE_EQ(b.m_dRC, 2.0);
         }},
        {{"G04 P1500"}, 1.0, [](const Block& b, auto&) { EXPECT_DOUBLE_EQ(b.m_dDwell, 1.5); }},
        {{"G71 U1 R0.5 P10 Q20 X0.4 Z0.1 F80"}, 1.0, [](const Block& b, auto&) {
             // On a cycle line X and Z are allowances rather than a target, so 0.4 lands in
             // m_dRoughX, and F80 does not raise m_nHasF.
             EXPECT_EQ(b.m_nKind, 2);
             EXPECT_DOUBLE_EQ(b.m_dCycleDepth, 1.0);
             EXPECT_EQ(b.m_nCycleP, 10);
             EXPECT_EQ(b.m_nCycleQ, 20);
             EXPECT_DOUBLE_EQ(b.m_dRoughX, 0.4);
             EXPECT_EQ(b.m_nHasF, 0);
         }},
        {{"#1=2", "G01 X[#1*3] Z-#1"}, 1.0, [](const Block& b, auto&) {
             // The variable set by the first line is used by the second: 2 * 3 = 6 inside
             // brackets, and the minus sign applies to #1 without brackets.
             EXPECT_DOUBLE_EQ(b.m_dX, 6.0);
             EXPECT_DOUBLE_EQ(b.m_dZ, -2.0);
         }},
        {{"", "%1234"}, 1.0, [](const Block& b, auto&) { EXPECT_EQ(b.m_nKind, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        // The table belongs to the fixture and outlives a case; without the reset, #3=#3+1 and the
        // like would depend on the order of the cases.
        std::fill(m_vars.begin(), m_vars.end(), 0.0);
        Block b;
        b.SetScale(c.scale);
        for (const std::string& line : c.lines) {
            b.ResetLineFields();
            ASSERT_EQ(b.CheckBlock(line, m_vars), 1) << line;
        }
        c.check(b, m_vars);
    }
    // Neither list is cleared between cases, so one check at the end covers them all.
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(m_boxes.Shown().empty());
}

// A refused line has to return 0, leave the variables as they were, and give exactly one message
// and one box with the same text.
TEST_F(BlockCheckTest, BadLinesAreReportedAndLeaveTheTableAlone) {
    struct Case {
        // The earlier lines only prepare variables. Computing 1000000*1000000 is accepted as a
        // value; the line fails when P#1 or T#1 needs a number too large for a 32-bit int.
        std::vector<std::string> lines;  // all but the last must pass
        // Just the beginning of the error, since the reported text may go on after it.
        std::string message;
    } cases[] = {
        {{"Q10 XX5"}, "There is a problem with the code \"Q10 XX5\"!"},
        {{"#[-1]=2"}, "There is a problem with the code \"#[-1]=2\"!"},
        {{"#[8000]=2"}, "There is a problem with the code \"#[8000]=2\"!"},
        {{"#8000=2"}, "There is a problem with the code \"#8000=2\"!"},
        {{"G01 P1000000000000"}, "There is a problem with the code \"G01 P1000000000000\"!"},
        {{"#1=1000000*1000000", "M98 P#1"}, "There is a problem with the code \"M98 P#1\"!"},
        {{"#1=3000000000", "T#1"}, "There is a problem with the code \"T#1\"!"},
        {{"G01 X"}, "There is a problem with the code \"G01 X\"!"},
        {{"G01 X1.2.3"}, "There is a problem with the code \"G01 X1.2.3\"!"},
        {{"O0"}, "There is a problem with the code \"O0\"!"},
        // The line is an argument, never the format.
        {{"G01 X%s%n"}, "There is a problem with the code \"G01 X%s%n\"!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        // Messages and boxes are emptied for each case, because the counts of one below must not
        // include an earlier case.
        g_OutputMessages.Clear();
        m_boxes.Clear();
        std::fill(m_vars.begin(), m_vars.end(), 0.0);
        Block b;
        // Runs no pass when the case has a single line; writing i + 1 on the left avoids
        // subtracting from an unsigned size.
        for (size_t i = 0; i + 1 < c.lines.size(); ++i) ASSERT_EQ(b.CheckBlock(c.lines[i], m_vars), 1);
        // Taken after the preparing lines, so that the #1 they set belongs to the state that must
        // survive.
        const std::vector<double> before = m_vars;
        EXPECT_EQ(b.CheckBlock(c.lines.back(), m_vars), 0);
        EXPECT_EQ(m_vars, before);
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].substr(0, c.message.size()), c.message);
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].text, errors[0]);
    }
}

// ReadAddress takes one address from the given start, in upper case, with the equals sign as part
// of the forms that need one. A bracketed variable number comes back as text, not as its value.
TEST_F(BlockCheckTest, AddressesAreReadInTheirForms) {
    struct Case {
        std::string line;
        int result;
        std::string address;
        // Index just after the address on success: "#12=1" gives 4. On failure it is where reading
        // stopped, such as 3 for "#12" without its equals sign.
        int end;
        // Failing and reporting are separate: an empty line, a leading blank or a leading digit
        // gives 0 silently, while XX, #12 without = and #8000 also give a message. Variable 7999
        // is the last one accepted.
        bool message;
    } cases[] = {
        {"x10", 1, "X", 1, false},     {"RL=2", 1, "RL=", 3, false},   {"rc=1", 1, "RC=", 3, false},
        {"#12=1", 1, "#12=", 4, false}, {"#[#1+2]=1", 1, "#[#1+2]=", 8, false},
        {"#7999=1", 1, "#7999=", 6, false}, {"#8000=1", 0, "#8000=", 6, true}, {"XX5", 0, "XX", 2, true},
        {"#12", 0, "#12", 3, true},      {"", 0, "", 0, false},          {"  X1", 0, "", 1, false},
        {"5", 0, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // No case expects -1, so a call that forgets to set the end is caught.
        int end = -1;
        std::string address, msg;
        EXPECT_EQ(Block::ReadAddress(c.line, 0, end, address, msg), c.result);
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(!msg.empty(), c.message);
    }
    std::string address, msg;
    int end = 0;
    // Starting at index 4 skips the G01; the message quotes the whole line but names only the bad
    // address.
    Block::ReadAddress("G01 QQ", 4, end, address, msg);
    EXPECT_EQ(msg, "In line G01 QQ, QQ is not correct!");
}

TEST_F(BlockCheckTest, BracketsAndCommentsAreChecked) {
    struct Case {
        std::string line;
        int result;
        // An accepted line loses its comment but keeps the blank before it, and a refused line is
        // unchanged. The open bracket behind the semicolon is not counted, as it goes with the
        // comment.
        std::string after;  // the line afterwards
        std::string message;
        // Counted from 0 here but from 1 in the message: the bracket at index 4 is reported as
        // column 5. A line holding only % gives -2.
        int column;  // -1: untouched
    } cases[] = {
        {"G01 X(10", 0, "G01 X(10", "In \"G01 X(10\" the brackets do not match!", -1},
        {"G01 X10 (COMMENT)", 1, "G01 X10 ", "", -1},
        {"G01 X10 ;REST (", 1, "G01 X10 ", "", -1},
        {"G01 )X(", 0, "G01 )X(", "In \"G01 )X(\" the bracket in column 5 is not correct!", 4},
        {"  %  ", 1, "  %  ", "", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string line = c.line, msg;
        int column = -1;
        EXPECT_EQ(Block::CheckBrackets(line, msg, column), c.result);
        EXPECT_EQ(line, c.after);
        EXPECT_EQ(msg, c.message);
        EXPECT_EQ(column, c.column);
    }
}

TEST_F(BlockCheckTest, SkippedLinesFollowTheBlockSkipSwitch) {
    for (int skip : {1, 0}) {
        m_state->m_blockSkip = skip;
        std::string line = "/G00 X0";
        EXPECT_EQ(Block::IsSkippedLine(line), skip);
        // Only a line that will be translated has its text checked: the slash and the blanks are
        // both gone.
        if (!skip) {
            EXPECT_EQ(line, "G00X0");
        }
    }
    // The switch is still 0 from the last pass of the loop. Blanks are removed from a line without
    // a slash as well.
    std::string line = " G01 X1 ";
    EXPECT_EQ(Block::IsSkippedLine(line), 0);
    EXPECT_EQ(line, "G01X1");
}

TEST_F(BlockCheckTest, StatementsAreRecognised) {
    // One string serves all the calls, which shows that an accepted IF line clears the text left
    // by the failed WHILE.
    std::string msg;
    EXPECT_EQ(Block::IsWhileLine("WHILE[#1LT5]", msg), 1);
    EXPECT_EQ(Block::IsWhileLine("WHILE", msg), 0);
    EXPECT_EQ(msg, " The WHILE loop statement in \"WHILE\" is not correct");
    EXPECT_EQ(Block::IsIfLine("IF[#1EQ2]", msg), 1);
    EXPECT_TRUE(msg.empty());
    // ENDIF contains IF but must not be taken for the start of a branch.
    EXPECT_EQ(Block::IsIfLine("ENDIF", msg), 0);
    EXPECT_EQ(Block::IsIfLine("IF", msg), 0);
    EXPECT_EQ(msg, " The IF statement in \"IF\" is not correct");
    EXPECT_EQ(Block::IsEndwLine("ENDW", msg), 1);
    EXPECT_EQ(Block::IsElseLine("ELSE", msg), 1);
    EXPECT_EQ(Block::IsEndifLine("ENDIF", msg), 1);
}

TEST_F(BlockCheckTest, NewBlocksTakeTheStateAndTheChineseTexts) {
    m_state->SetCurrentTool(4);
    m_state->m_programmedFeed = 120.0;
    m_state->m_coolantCode = 8;
    // The state has to be filled before this line, because the constructor is what copies the
    // tool, feed and coolant out of it.
    Block b;
    EXPECT_EQ(b.m_cToolNo, 4);
    EXPECT_DOUBLE_EQ(b.m_dF, 120.0);
    EXPECT_EQ(b.m_nCoolant, 8);
    Block copy(b);
    EXPECT_EQ(copy.m_cToolNo, 4);
    b.ResetLineFields();
    EXPECT_EQ(b.m_nNonModalG, 0);
    EXPECT_EQ(b.m_nWorkG, 54);
    // -1 stands for no M word, since 0 would be the same as M00.
    EXPECT_EQ(b.m_nM, -1);

    ASSERT_TRUE(UseLanguage(0));
    std::string line = "G01 X(10", msg;
    int column = 0;
    Block::CheckBrackets(line, msg, column);
    // The texts are compared byte for byte, so the UTF-8 literal has to be converted to code page
    // 936 first.
    EXPECT_EQ(msg, kt::Utf8ToCp936("在\"G01 X(10\"中的左右括弧不匹配!"));
}

}  // namespace
