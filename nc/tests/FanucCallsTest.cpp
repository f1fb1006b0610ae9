// Sub-program and macro calls of the FANUC-M executor: each called program moves X by 1 per
// executed move, so the X at the end counts how often it ran.
#include "nc/tests/FanucExecutorFixture.h"

#include <algorithm>
#include <cmath>

namespace {

class FanucCallsTest : public FanucExecutorTest {
protected:
    // Programs 1 ... n, each moving once and calling the next; the last one only moves.
    void Chain(int n) {
        std::map<int, std::string> programs;
        for (int k = 1; k <= n; ++k)
            programs[k] = "G91 G01 X1. F100\n" + (k < n ? "M98 P" + std::to_string(k + 1) + "\n" : "") + "M99\n";
        SetPrograms(programs);
    }
};

TEST_F(FanucCallsTest, RepetitionsAndReturns) {
    SetPrograms({{12, "G91 G01 X1. F100\nM99\n"},
                 {50, "#1=0\nWHILE[#1LT3]DO1\nG91 G01 X1. F100\n#1=#1+1\nEND1\nM99\n"},
                 {60, "N10 G91 G01 X1. F100\nGOTO 30\nX100.\nN30 X1.\n"}});
    struct Case {
        const char* what;
        const char* program;
        double x;
    };
    const Case cases[] = {
        {"P30012 three times", "G90 G00 X0\nM98 P30012\nM30\n", 3},
        {"P12 once", "G90 G00 X0\nM98 P12\nM30\n", 1},
        {"P1010012 at most 100 times", "G90 G00 X0\nM98 P1010012\nM30\n", 100},
        {"L3", "G90 G00 X0\nM98 P12 L3\nM30\n", 3},
        {"the caller goes on after the call", "G90 G00 X0\nM98 P12\nG91 G01 X10.\nM30\n", 11},
        {"a loop of the sub-program, its counter restored", "#1=7\nG90 G00 X0\nM98 P20050\nG91 G01 X#1\n", 13},
        {"jumps inside the sub-program, text ends without M99", "G90 G00 X0\nM98 P60\nG91 X1.\n", 3},
        {"a sub-program at the end of the main text", "G90 G00 X0\nM98 P12", 1},
    };
    for (const Case& c : cases) {
        g_OutputMessages.Clear();
        EXPECT_DOUBLE_EQ(FinalX(c.program), c.x) << c.what << "\n" << Texts();
    }
    // The line of a block in the sub-program is its own; the program index tells them apart.
    ASSERT_EQ(Execute("G90 G00 X0\nM98 P12\nM30\n"), 1);
    const auto& blocks = m_cmd.m_aBlocks;
    auto inSub = std::find_if(blocks.begin(), blocks.end(), [](const auto& b) { return b->m_programIndex == 12; });
    ASSERT_NE(inSub, blocks.end());
    EXPECT_EQ((*inSub)->m_lineIndex, 0);
    EXPECT_EQ(blocks.back()->m_lineIndex, -102);
    EXPECT_EQ(blocks.back()->m_programIndex, 0);
    ASSERT_EQ(g_FanucCalledPrograms.Entries().size(), 1u);
    EXPECT_EQ(g_FanucCalledPrograms.Entries()[0].number, 12);
    // A return to the end of the main text ends the program with an end mark.
    ASSERT_EQ(Execute("G90 G00 X0\nM98 P12"), 1);
    EXPECT_EQ(blocks.back()->m_lineIndex, -101);
}

TEST_F(FanucCallsTest, NestingIsBoundedByTheCallTables) {
    Chain(13);
    EXPECT_DOUBLE_EQ(FinalX("G90 G00 X0\nM98 P1\nM30\n"), 13) << Texts();
    EXPECT_EQ(Boxes(), 0u);
    Chain(14);
    const std::string program = "G90 G00 X0\nM98 P1\nM30\n";
    g_FanucParserState.pendingAlarm = 0;
    EXPECT_EQ(Execute(program), 0);
    EXPECT_EQ(g_FanucParserState.pendingAlarm, CLumoCLFCommand_M::kAlarmCallNesting);
    EXPECT_NE(Texts().find("nested too deep"), std::string::npos) << Texts();
    EXPECT_TRUE(m_cmd.m_aBlocks.empty());
    // However the run ended, the user's program is as it was.
    EXPECT_EQ(std::string(g_LumoCFLBuffer_M.GetText()), program);

    // A program that calls itself a hundred times over meets the bound at once.
    SetPrograms({{20, "G91 G01 X1. F100\nM98 P1000020\nM99\n"}});
    m_boxes.Clear();
    EXPECT_EQ(Execute("M98 P20\n"), 0);
    EXPECT_EQ(Boxes(), 1u);
}

TEST_F(FanucCallsTest, Refusals) {
    SetPrograms({{12, "G91 G01 X1. F100\nM99\n"}, {13, "WHILE[#1LT3]DO1\nM99\n"}});
    struct Case {
        const char* program;
        const char* text;
    };
    const Case cases[] = {
        {"M98 P77\n", "not in the program directory in the block M98P77"},
        {"G65 P77\n", "not in the program directory"},
        {"G72.2 P77 L2 I5.\n", "not in the program directory"},
        {"M98 P13\n", "Loop not closed"},  // the called program's own scan
        {"G65 P12 I1 I2 I3 I4 I5 I6 I7 I8 I9 I10 I11\n", "more than 10 arguments I"},
        {"G65 P12 K1 K2 K3 K4 K5 K6 K7 K8 K9 K10 K11\n", "more than 10 arguments K"},
    };
    for (const Case& c : cases) {
        g_OutputMessages.Clear();
        m_boxes.Clear();
        EXPECT_EQ(Execute(c.program), 0) << c.program;
        EXPECT_NE(Texts().find(c.text), std::string::npos) << c.program << "\n" << Texts();
        EXPECT_EQ(Boxes(), 1u) << c.program;
    }
    // A program file that is gone: refused, nothing half-run kept.
    std::filesystem::remove(ProgramFile(12));
    EXPECT_EQ(Execute("M98 P12\n"), 0);
    EXPECT_TRUE(m_cmd.m_aBlocks.empty());
}

TEST_F(FanucCallsTest, MacroArguments) {
    // #100 ... are common variables: the macro leaves its locals there for the caller to see.
    SetPrograms({{30, "#100=#1\n#101=#2\n#102=#4\n#103=#5\n#104=#7\n#105=#24\n#106=#6\nM99\n"}});
    ASSERT_EQ(Execute("G65 P30 A1. B2. I3. J4. I5. X6.\nG90 G01 X#102 Y#103 Z#104 F100\nX#105 Y#100 Z#101\n"
                      "X#106\n"),
              1)
        << Texts();
    const auto targets = MovingTargets();
    ASSERT_GE(targets.size(), 3u);
    const Xyz expected[] = {{3, 4, 5}, {6, 1, 2}, {0, 1, 2}};  // a K not given stays 0
    for (size_t k = 0; k < 3; ++k) {
        const Xyz& t = targets[targets.size() - 3 + k];
        EXPECT_DOUBLE_EQ(t.x, expected[k].x) << k;
        EXPECT_DOUBLE_EQ(t.y, expected[k].y) << k;
        EXPECT_DOUBLE_EQ(t.z, expected[k].z) << k;
    }
}

TEST_F(FanucCallsTest, ModalMacroCallAfterEachMove) {
    // The macro plunges by its argument A and comes back up (the modal codes are the caller's too).
    SetPrograms({{40, "G91 G01 Z-#1 F100\nZ#1\nG90 G00\nM99\n"}});
    ASSERT_EQ(Execute("G90 G00 X0 Y0 Z10.\nG66 P40 A3.\nG00 X10.\nX20.\nG67\nX30.\nM30\n"), 1) << Texts();
    std::vector<double> plunges;  // the X of each move down to Z 7
    for (const auto& b : m_cmd.m_aBlocks)
        if (b->m_blockKind == 1 && std::fabs(b->m_targetZ - 7) < 1e-9) plunges.push_back(b->m_targetX);
    EXPECT_EQ(plunges, (std::vector<double>{10, 20}));
    EXPECT_DOUBLE_EQ(m_cmd.m_aBlocks.back()->m_targetX, 30);
    EXPECT_DOUBLE_EQ(m_cmd.m_aBlocks.back()->m_targetZ, 10);
}

}  // namespace
