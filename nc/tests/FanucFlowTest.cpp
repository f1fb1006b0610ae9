// Macro control flow of the FANUC-M executor: each program moves X by 1 per executed body line,
// so the X at the end counts how often the body ran.
#include "nc/tests/FanucExecutorFixture.h"

#include <cmath>

namespace {

// Adds no members of its own; the name gives the flow tests a suite apart, and TEST_F still builds
// a fresh fixture object for each of them.
class FanucFlowTest : public FanucExecutorTest {};

TEST_F(FanucFlowTest, Decisions) {
    struct Case {
        const char* what;
        const char* program;
        // In the G91 programs this is the sum of the moves that ran. The programs with G90 and X#2
        // read a variable back instead, so an X of 0 there shows that #2=5 was not carried out.
        double x;
        int skip = 0;  // the block-skip switch
    };
    // The distances are chosen so that a wrong path gives another sum. Nested loops give 2 * 3 * 4
    // = 24 only if the inner counters start again on each pass. The backward GOTO moves once
    // before each test of #1 = 1, 2, 3 and 4, then falls through to X100, so 4 + 100 = 104. With
    // two N7 lines the first is the target and the second follows it: 1 + 10 + 100 = 111, where a
    // jump to the second would give 101. 29.6 + 0.1 = 29.7 must round to 30, since cutting it to
    // 29 would find no block.
    const Case cases[] = {
        {"WHILE runs its body 10 times", "#1=0\nWHILE[#1<10]DO1\nG91 G01 X1. F100\n#1=#1+1\nEND1\n", 10},
        {"the FANUC words", "#1=0\nWHILE [#1 LT 10] DO1\nG91 G01 X1. F100\n#1=#1+1\nEND1\n", 10},
        {"false at once", "#1=5\nWHILE[#1LT5]DO1\nG91 G01 X1. F100\nEND1\nG91 G01 X100. F100\n", 100},
        {"nested three deep",
         "#1=0\nWHILE[#1LT2]DO1\n#2=0\nWHILE[#2LT3]DO2\n#3=0\nWHILE[#3LT4]DO3\nG91 G01 X1. F100\n#3=#3+1\nEND3\n"
         "#2=#2+1\nEND2\n#1=#1+1\nEND1\n",
         24},
        {"loops one after the other with the same number",
         "#1=0\nWHILE[#1LT2]DO1\nG91 G01 X1. F100\n#1=#1+1\nEND1\n#1=0\nWHILE[#1LT3]DO1\nG91 G01 X1.\n#1=#1+1\nEND1\n",
         5},
        {"END on the last line, condition false: the program ends",
         "#1=0\nG91 G01 X1. F100\nWHILE[#1LT3]DO1\nG91 G01 X1.\n#1=#1+1\nEND1", 4},
        {"GOTO forward", "G91 G01 X1. F100\nGOTO 30\nX1.\nN30 X1.\n", 2},
        {"GOTO backward with a count",
         "#1=0\nN10 G91 G01 X1. F100\n#1=#1+1\nIF[#1LT4]GOTO10\nX100.\n", 104},
        {"IF false goes on", "#1=1\nIF [#1 EQ 2] GOTO 50\nG91 G01 X1. F100\nN50 X1.\n", 2},
        {"GOTO the value of a variable", "#5=30\nG91 G01 X1. F100\nGOTO#5\nX1.\nN30 X1.\n", 2},
        {"GOTO an expression, rounded", "#5=29.6\nG91 G01 X1. F100\nGOTO[#5+0.1]\nX1.\nN30 X1.\n", 2},
        {"GOTO to the first of two lines", "G91 G01 X1. F100\nGOTO 7\nN7 X10.\nN7 X100.\n", 111},
        {"IF THEN true", "#1=1\nIF [#1==1] THEN #2=5\nG90 G01 X#2 F100\n", 5},
        {"IF THEN false does nothing", "#1=0\nIF [#1==1] THEN #2=5\nG90 G01 X#2 F100\n", 0},
        {"IF THEN with a move", "#1=1\nIF[#1EQ1]THEN G91 G01 X3. F100\n", 3},
        {"a slash without the switch is dropped", "G91 G01 X1. F100\n/GOTO 9\nX1.\nN9 X1.\n", 2},
        {"a skipped line keeps its place", "#1=0\nWHILE[#1LT3]DO1\n/X100.\nG91 G01 X1. F100\n#1=#1+1\nEND1\n", 3, 1},
    };
    for (const Case& c : cases) {
        g_OutputMessages.Clear();
        // Set for every row, also back to 0, so that no row inherits the switch from the one
        // before.
        g_FanucPanelSwitches.blockSkip = c.skip;
        // An exact comparison works because the expected positions are whole numbers, which a
        // double holds without error.
        EXPECT_DOUBLE_EQ(FinalX(c.program), c.x) << c.what << "\n" << Texts();
    }
}

TEST_F(FanucFlowTest, Refusals) {
    struct Case {
        const char* program;
        const char* key;  // the English text starts so
    };
    // Several rows place a near miss beside the bad value: GOTO 7 must not settle for N8, and GOTO
    // -10 must not lose its sign and find N10. The variable rows try both sides of the range, read
    // and written, directly and through brackets.
    const Case cases[] = {
        {"WHILE[1EQ1]DO1\nWHILE[1EQ1]DO2\nWHILE[1EQ1]DO3\nWHILE[1EQ1]DO1\nEND1\nEND3\nEND2\nEND1\n",
         "Loops nested too deep"},
        {"G01 X1. F100\nEND1\n", "END without a loop number, or without an open WHILE"},
        {"WHILE[1EQ1]DO1\nEND2\n", "END number differs"},
        {"WHILE[1EQ1]DO1\nX1.\n", "Loop not closed"},
        {"WHILE #1 LT 5 DO1\nEND1\n", "Loop condition not in square brackets"},
        {"WHILE[#1 LT ]DO1\nEND1\n", "Loop condition not in square brackets"},
        {"WHILE[1EQ1]DO1\nG91 G01 X1. F100\nEND1\n", "Loop or jump repeated more than 10000 times"},
        {"N10 G91 G01 X1. F100\nGOTO 10\n", "Loop or jump repeated more than 10000 times"},
        {"G01 X1. F100\nGOTO 50\n", "GOTO needs the sequence number of a block"},
        {"#1=7\nGOTO #1\nN8 X1.\n", "GOTO needs the sequence number of a block"},
        {"#1=-10\nGOTO #1\nN10 X1.\n", "GOTO needs the sequence number of a block"},
        {"IF #1 EQ 0 GOTO 10\nN10 X1.\n", "IF condition not in square brackets"},
        {"IF [#1 EQ] GOTO 10\nN10 X1.\n", "IF condition not in square brackets"},
        {"IF [#1 EQ 0] THEN\n", "THEN needs a statement"},
        {"IF [#1 EQ ] THEN #2=1\n", "GOTO needs the sequence number of a block"},
        // Variables outside #0 ... #7999.
        {"#[-1]=5\n", "Program error in the block"},
        {"#[8000]=5\n", "Program error in the block"},
        {"#1=#[-1]\n", "Program error in the block"},
        {"#8000=1\n", "Program error in the block"},
    };
    for (const Case& c : cases) {
        g_OutputMessages.Clear();
        m_boxes.Clear();
        EXPECT_EQ(Execute(c.program), 0) << c.program;
        // Position 0 means the expected text opens the output, so another message ahead of it
        // fails the row as well.
        EXPECT_EQ(Texts().find(c.key), 0u) << c.program << "\n" << Texts();
        EXPECT_EQ(Boxes(), 1u) << c.program;
        // This holds also for the endless loops, which are refused only after thousands of moves
        // have run.
        EXPECT_TRUE(m_cmd.m_aBlocks.empty());
    }
    // The loop without a change stops at its 10001st evaluation: 10000 bodies ran before.
    g_OutputMessages.Clear();
    ASSERT_EQ(g_LumoCFLBuffer_M.SetText("WHILE[1EQ1]DO1\nG91 G01 X1. F100\nEND1\n"), 1);
    CLumoCLFCommand_M::FlowLabels labels;
    std::string errText;
    ASSERT_EQ(m_cmd.ScanLoopsAndConditions(labels, errText), 1) << errText;
    ASSERT_EQ(labels.whileLabels.size(), 1u);
    std::vector<double> vars(8000, 0.0);
    FanucCodeClass_M block;
    // The labels, variables and block are kept over all calls, while the line, its index and the
    // cursor start anew, as if the program had come back to the WHILE each time. Result 2 lets the
    // body run and -1 refuses.
    for (int run = 1; run <= 10001; ++run) {
        std::string line = "WHILE[1EQ1]DO1";
        int lineIndex = 0;
        const char* cursor = g_LumoCFLBuffer_M.GetText();
        const int result = m_cmd.ExecuteControlFlow(block, line, labels, vars, lineIndex, cursor, errText);
        ASSERT_EQ(result, run <= 10000 ? 2 : -1) << run;
    }
}

// The scan records the loops (DO number, WHILE line, END line) and the IF/GOTO lines, counting
// every line; the decision steps the line index and the cursor.
TEST_F(FanucFlowTest, ScanAndSteps) {
    const char* text =
        "O1\n"                 // 0
        "WHILE[#1LT2]DO1\n"    // 1
        "/X1.\n"               // 2 (skipped when the switch is on)
        "WHILE[#2LT2]DO2\n"    // 3
        "IF[#2EQ1]GOTO9\n"     // 4
        "END2\n"               // 5
        "END1\n"               // 6
        "GOTO9\n"              // 7
        "N9 M30\n";            // 8
    g_FanucPanelSwitches.blockSkip = 1;
    ASSERT_EQ(g_LumoCFLBuffer_M.SetText(text), 1);
    CLumoCLFCommand_M::FlowLabels labels;
    std::string errText;
    ASSERT_EQ(m_cmd.ScanLoopsAndConditions(labels, errText), 1) << errText;
    // The inner loop comes first in the list because its END is met first; the order is that of
    // the END lines, not of the WHILE lines.
    ASSERT_EQ(labels.whileLabels.size(), 2u);
    EXPECT_EQ(labels.whileLabels[0].doNumber, 2);
    EXPECT_EQ(labels.whileLabels[0].whileLine, 3);
    EXPECT_EQ(labels.whileLabels[0].endLine, 5);
    EXPECT_EQ(labels.whileLabels[1].doNumber, 1);
    EXPECT_EQ(labels.whileLabels[1].whileLine, 1);
    EXPECT_EQ(labels.whileLabels[1].endLine, 6);
    ASSERT_EQ(labels.ifLabels.size(), 2u);
    EXPECT_EQ(labels.ifLabels[0].line, 4);
    EXPECT_EQ(labels.ifLabels[1].line, 7);

    std::vector<double> vars(8000, 0.0);
    FanucCodeClass_M block;
    const char* lineStart[10] = {};
    for (int n = 0; n <= 9; ++n) g_LumoCFLBuffer_M.GetLinePointer(n, lineStart[n]);
    struct Step {
        int line;
        const char* text;
        double v2;
        int result, lineAfter, cursorLine;  // cursorLine -1: not moved
    };
    const Step steps[] = {
        {0, "O1", 0, 0, 0, -1},
        {3, "WHILE[#2LT2]DO2", 5, 3, 5, 6},  // false: past its END
        {3, "WHILE[#2LT2]DO2", 0, 2, 3, -1},
        {5, "END2", 0, 1, 3, 3},
        {4, "IF[#2EQ1]GOTO9", 0, 2, 4, -1},
        {4, "IF[#2EQ1]GOTO9", 1, 1, 8, 8},
        {7, "GOTO9", 0, 1, 8, 8},
    };
    for (const Step& s : steps) {
        vars[2] = s.v2;
        std::string line = s.text;
        int lineIndex = s.line;
        // Starting from null tells an untouched cursor from one set to any line.
        const char* cursor = nullptr;
        EXPECT_EQ(m_cmd.ExecuteControlFlow(block, line, labels, vars, lineIndex, cursor, errText), s.result) << s.text;
        EXPECT_EQ(lineIndex, s.lineAfter) << s.text;
        // This compares addresses, not text, so the program buffer must stay as it is from the
        // filling of lineStart to here.
        EXPECT_EQ(cursor, s.cursorLine < 0 ? nullptr : lineStart[s.cursorLine]) << s.text;
    }
}

// Every loop is bounded: blocks of a run, and lines read where skipped lines make no block.
TEST_F(FanucFlowTest, EndlessRunsStop) {
    std::string body;
    // 60 moves a pass reach 500000 blocks in pass 8334, before the loop's own limit of 10000
    // repeats can stop the run.
    for (int i = 0; i < 60; ++i) body += "G91 G01 X1. F100\n";
    EXPECT_EQ(Execute("WHILE[1EQ1]DO1\n" + body + "END1\n"), 0);
    EXPECT_EQ(Texts().find("The program runs more than 500000 blocks"), 0u) << Texts();

    g_OutputMessages.Clear();
    // Without the switch the slash lines would be moves, and the block limit would be met first,
    // after about 334 passes.
    g_FanucPanelSwitches.blockSkip = 1;
    std::string skipped = "N1\n";
    // With N1 and the GOTO a pass reads 1502 lines, so 2000000 lines are passed after some 1332
    // jumps, well below both the repeat limit and the block limit.
    for (int i = 0; i < 1500; ++i) skipped += "/X1.\n";
    EXPECT_EQ(Execute(skipped + "GOTO1\n"), 0);
    EXPECT_EQ(Texts().find("The program reads more than 2000000 lines"), 0u) << Texts();
}

}  // namespace
