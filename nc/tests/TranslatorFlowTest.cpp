// The program flow of a translation: jumps under conditions, loops, and sub-programs called
// through the controller state's program directory, with the end points worked out by hand.
#include "nc/LumoCFLBuffer.h"
#include "nc/LumoCLFCommand.h"
#include "nc/tests/NcMessagesFixture.h"
#include "nc/tests/TempControllerState.h"
#include "nc/tests/TranslatorRefusal.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

struct Xyz {
    double x, y, z;
};

void SetEnvironment(NcEnvironment& e) {
    e.currentTool = 1;
    e.programmedFeed = 100;
}

class TranslatorFlowTest : public NcMessagesFixture {
protected:
    void SetUp() override {
        NcMessagesFixture::SetUp();
        m_dir = std::make_unique<TempControllerState>();
        TempControllerState& d = *m_dir;
        // The main program's file is not what the buffer holds: edits not yet saved.
        d.State().m_mainProgram = d.AddProgram("MAIN.MPF", "NC/MAIN.MPF", "G1 X77 F100\n");
        d.AddProgram("L10.SPF", "NC/L10.SPF", "G91 G1 X2\nG90\nRET\nX99\n");
        d.AddProgram("L11.SPF", "NC/L11.SPF", "G91 G1 X1 Y1\nG90 M2\nX50\n");
        d.AddProgram("L12.SPF", "NC/L12.SPF", "G1 Z-1\nL13\nG1 Z0\n");
        d.AddProgram("L13.SPF", "NC/L13.SPF", "G1 Z-2\nL14\nG1 Z-1\n");
        // Its label has the name of one in the main program: labels belong to their program.
        d.AddProgram("L14.SPF", "NC/L14.SPF", "R2=0\nLB1: R2=R2+1 G91 G1 X1\nIF R2<2 GOTOB LB1\nG90\n");
        d.AddProgram("L15.SPF", "NC/L15.SPF", "G1 X0\nL12\n");
        d.AddProgram("REC.SPF", "NC/REC.SPF", "G91 G1 X1\nREC\n");
        d.AddProgram("GONE.SPF", "NC/GONE.SPF", nullptr);
        d.AddProgram("OUT.SPF", "../OUT.SPF", "G1 X1\n");
        d.AddProgram("L16.SPF", "NC/L16.SPF", "LB1: X1\nLB1: X2\n");
        d.AddProgram("L17.SPF", "NC/L17.SPF", "G1 X1\nG1 X2 Q7\n");
        d.AddProgram("L18.SPF", "NC/L18.SPF", "LB1: G1 X1\nGOTOB LB1\n");
        d.AddProgram("L19.SPF", "NC/L19.SPF", "G1 X4\nLCYC82\n");
        SetNcEnvironmentHook(&SetEnvironment);
    }
    void TearDown() override {
        SetNcEnvironmentHook(nullptr);
        g_ProgramBuffer.SetText("");
        m_dir.reset();
        NcMessagesFixture::TearDown();
    }
    // The points of the first two stages past the five at the start position.
    std::vector<ToolPathPoint> Points(const std::string& program) {
        EXPECT_EQ(g_ProgramBuffer.SetText(program), 1);
        m_cmd.DeletePoints();
        EXPECT_EQ(m_cmd.TranslateProgram(), 1) << program;
        m_history = m_cmd.m_aJumpHistory;
        m_cmd.BuildToolPath();
        EXPECT_EQ(g_ProgramBuffer.GetText(), program);
        if (m_cmd.m_aPoints.size() < 5) return {};
        return std::vector<ToolPathPoint>(m_cmd.m_aPoints.begin() + 5, m_cmd.m_aPoints.end());
    }

    std::unique_ptr<TempControllerState> m_dir;
    CLumoCLFCommand m_cmd;
    std::vector<int> m_history;
};

void ExpectPoints(const std::vector<ToolPathPoint>& points, const std::vector<Xyz>& expected) {
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].m_dX, expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(points[i].m_dY, expected[i].y, 1e-9) << "point " << i;
        EXPECT_NEAR(points[i].m_dZ, expected[i].z, 1e-9) << "point " << i;
    }
}

TEST_F(TranslatorFlowTest, JumpsLoopsAndCallsGiveTheirEndPoints) {
    const struct {
        const char* program;
        std::vector<Xyz> points;
        std::vector<int> jumps;  // the lines jumps were taken from, in the main program
    } cases[] = {
        // Forward under a false and a true condition: the false one stays on its line.
        {"R1=1\nIF R1==2 GOTOF END1\nG1 X5 F100\nIF R1==1 GOTOF END1\nX99\nEND1: Y5",
         {{0, 20, 0}, {0, 20, 0}, {5, 20, 0}, {5, 20, 0}, {5, 5, 0}},
         {3}},
        // A loop counting R1 down from 3: its body three times, two jumps back.
        {"R1=3\nLOOP1: G91 G1 X1 F100\nR1=R1-1\nIF R1>0 GOTOB LOOP1\nG90 Y0",
         {{0, 20, 0}, {1, 20, 0}, {1, 20, 0}, {1, 20, 0}, {2, 20, 0}, {2, 20, 0}, {2, 20, 0}, {3, 20, 0},
          {3, 20, 0}, {3, 20, 0}, {3, 0, 0}},
         {3, 3}},
        {"GOTOF LB1\nG1 X9\nLB1: GOTOF LB2\nX8\nLB2: G1 X1", {{0, 20, 0}, {0, 20, 0}, {1, 20, 0}}, {0, 2}},
        // Called once: the lines after RET are not read; the main program goes on from the
        // buffer's text, not from its file.
        {"G1 X1 F100\nL10\nG1 Y5", {{1, 20, 0}, {1, 20, 0}, {3, 20, 0}, {3, 20, 0}, {3, 20, 0}, {3, 5, 0}}, {}},
        // Three times, each ended by its own M2.
        {"G1 X0 Y0 F100\nN20 L11 P3\nG1 Z5",
         {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 2, 0}, {2, 2, 0}, {3, 3, 0}, {3, 3, 0}, {3, 3, 0}, {3, 3, 5}},
         {}},
        // Nested three deep, the deepest with a loop of its own.
        {"G1 X0 Y0 Z0 F100\nLB1: L12\nG1 X9",
         {{0, 0, 0},  {0, 0, 0},  {0, 0, -1}, {0, 0, -1}, {0, 0, -2}, {0, 0, -2}, {0, 0, -2}, {1, 0, -2}, {1, 0, -2},
          {2, 0, -2}, {2, 0, -2}, {2, 0, -2}, {2, 0, -2}, {2, 0, -1}, {2, 0, -1}, {2, 0, 0},  {2, 0, 0},  {9, 0, 0}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        ExpectPoints(Points(c.program), c.points);
        EXPECT_EQ(m_history, c.jumps);
    }
    EXPECT_TRUE(m_boxes.Shown().empty());
}

// Each point says which program and line it came from; calls are listed as the controller
// state lists them.
TEST_F(TranslatorFlowTest, PointsOfACallNameTheirProgramAndLine) {
    std::vector<ToolPathPoint> p = Points("G1 X1 F100\nL10\nG1 Y5\nM2");
    const struct {
        int program, line;
    } expected[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}, {0, 2}, {0, INT_MAX}};
    ASSERT_EQ(p.size(), std::size(expected));
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].m_nProgram, expected[i].program) << i;
        EXPECT_EQ(p[i].m_nLine, expected[i].line) << i;
    }
    EXPECT_EQ(m_dir->State().IsInList200(1), 1);
    EXPECT_EQ(m_dir->State().IsInList200(2), 0);
    // The files the path's programs came from, for showing a picked point's program; a nested call
    // names every level, and the next translation's table is its own.
    ASSERT_EQ(m_cmd.ProgramFiles().size(), 1u);
    EXPECT_EQ(m_cmd.ProgramFiles().at(1), m_dir->State().ProgramFilePath(1));
    Points("L12\nM2");
    std::vector<int> read;
    for (const auto& [program, file] : m_cmd.ProgramFiles()) {
        read.push_back(program);
        EXPECT_EQ(file, m_dir->State().ProgramFilePath(program));
    }
    EXPECT_EQ(read, (std::vector<int>{3, 4, 5}));
    // A failed translation leaves no path and no table.
    g_ProgramBuffer.SetText("L10\nGOTOF NOWHERE\n");
    EXPECT_EQ(m_cmd.TranslateProgram(), 0);
    EXPECT_TRUE(m_cmd.ProgramFiles().empty());
}

// A canned cycle of a sub-program is expanded as in the main program.
TEST_F(TranslatorFlowTest, CyclesOfASubprogramAreExpanded) {
    const CycleHook own = SetCycleHook([](CLumoCLFCommand& cmd, SiemensCodeClass& block) {
        cmd.AppendCycleBlock(block, 0, {7, 8, 9});
        return 1;
    });
    const std::vector<ToolPathPoint> p = Points("G1 X1 F100\nL19");
    SetCycleHook(own);
    ExpectPoints(p, {{1, 20, 0}, {1, 20, 0}, {4, 20, 0}, {7, 8, 9}, {7, 8, 9}});
}

TEST_F(TranslatorFlowTest, FailedJumpsAndCallsEndTheTranslationWithTheirMessage) {
    const std::string gone = m_dir->Bin() + "/NC/GONE.SPF";
    const struct {
        std::string program, shown;
    } cases[] = {
        {"GOTOB END1\nEND1: X1", "Jump label not defined: END1"},
        {"END1: X1\nGOTOF END1", "Jump label not defined: END1"},
        {"N10 GOTOF A", "Jump error in block: N10GOTOFA"},
        {"LB1: G1 X1\nLB1: X2", "The jump label LB1 is defined twice."},
        {"G1 X1\nLOOP1: X2\nGOTOB LOOP1",
         "The program has jumped more than 100000 times: the loop back to label LOOP1 from line 3 does not end; check "
         "its condition."},
        // One level past the limit, and a sub-program that calls itself.
        {"G1 X0\nL15", "Sub-programs are nested more than three levels deep (or a sub-program calls itself); the "
                       "program cannot be translated."},
        {"REC", "Sub-programs are nested more than three levels deep (or a sub-program calls itself); the program "
                "cannot be translated."},
        {"G1 X1\nL99 P2", "The sub-program L99 is not in the program directory."},
        {"L10 P101", "Block L10 P101: the address L is not allowed."},  // repeated more than 100 times
        {"GONE", "The sub-program GONE cannot be read. The program file cannot be opened: " + gone},
        {"OUT", "The sub-program OUT cannot be called: its file does not lie in the program folder."},
        {"L16", "The jump label LB1 is defined twice."},
        {"G1 X1\nL17\nG1 X3", "Block G1 X2 Q7: the address Q is not allowed."},
        {"L18",
         "The program has jumped more than 100000 times: the loop back to label LB1 from line 2 does not end; check "
         "its condition."},
    };
    for (const auto& c : cases) ExpectRefused(m_cmd, m_boxes, c.program, c.shown);
    // Nothing of a failed run is left over for the next one.
    g_ProgramBuffer.SetText("G1 X1 F100\nL10");
    EXPECT_EQ(m_cmd.Run(), 1);
    EXPECT_EQ(m_cmd.m_aPoints.back().m_dX, 3.0);
}

// A condition that cannot be evaluated is shown, and its line is then read as an ordinary block,
// which a jump is not.
TEST_F(TranslatorFlowTest, AConditionThatCannotBeEvaluatedIsShown) {
    m_boxes.Clear();
    g_ProgramBuffer.SetText("R1=1\nIF R1>>2 GOTOF END1\nEND1: G1 X1");
    EXPECT_EQ(m_cmd.Run(), 0);
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Program error in the block: R1>>2");
}

}  // namespace
