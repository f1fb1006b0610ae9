// A program in the run buffer into blocks and points: positions, reference moves, single cycles,
// the line checks and the whole run.
#include "controllers/hnc21t/translator/tests/TranslatorFixture.h"

#include "common/GlobalIni.h"
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"
#include "controllers/hnc21t/translator/HncTexts.h"
#include "nc/LumoCLFCommand.h"
#include "platform/TextFormat.h"
#include <cmath>

namespace {

using Translator = CLumoCLFCommand_HNC21T;

class TranslateTest : public TranslatingFixture {
protected:
    void SetUp() override {
        TranslatingFixture::SetUp();
        m_state->m_config.toleranceStep = 1;
    }
};

TEST_F(TranslateTest, BlocksEndWhereTheProgramSays) {
    struct Case {
        const char* name;
        std::array<double, 3> origin;
        const char* program;
        double x, z;  // the last block, X a radius
    } const cases[] = {
        {"diameter", {300, 0, 380}, "%1234\nG90 G36 X40 Z-10\n", 320, 370},
        {"radius", {300, 0, 380}, "%1234\nG90 G37 X40 Z-10\n", 340, 370},
        {"incremental", {0, 0, 0}, "O2468\nG91 U-4 W-2\n", 338, 398},
        {"one axis keeps the other", {0, 0, 0}, "%1\nG01 X100 F100\n", 50, 400},
        {"G92 sets the origin, stays", {0, 0, 0}, "%1\nG92 X50 Z20\nG00 X0 Z0\n", 315, 380},
        {"G80 cycle returns", {0, 0, 0}, "%1\nG00 X100 Z10\nG80 X80 Z-20 F100\n", 50, 10},
        {"M30 ends the program", {0, 0, 0}, "%1\nG00 X100 Z10\nM30\nG00 X0 Z0\n", 50, 10},
    };
    for (const Case& c : cases) {
        m_state->m_g92 = c.origin;
        ASSERT_EQ(Translate(c.program), 1) << c.name;
        ASSERT_FALSE(T().m_arBlocks.empty()) << c.name;
        EXPECT_NEAR(T().m_arBlocks.back()->m_dX, c.x, 1e-9) << c.name;
        EXPECT_NEAR(T().m_arBlocks.back()->m_dZ, c.z, 1e-9) << c.name;
    }
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(TranslateTest, SingleCyclesAndEndOfProgram) {
    ASSERT_EQ(Translate("%1\nG00 X100 Z10\nG80 X80 Z-20 I-5 F100\nG81 X40 Z-30 K2\nM30\n"), 1);
    std::vector<std::pair<double, double>> got;
    for (const auto& b : T().m_arBlocks) got.push_back({b->m_dX, b->m_dZ});
    const std::vector<std::pair<double, double>> want = {
        {340, 400}, {340, 400}, {340, 400}, {50, 10},
        {35, 10}, {40, -20}, {50, -20}, {50, 10},   // G80: taper I on the approach
        {50, -28}, {20, -30}, {20, 10}, {50, 10},   // G81: K on the approach
        {50, 10}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(T().m_arBlocks.back()->m_nLineId, -104);
}

TEST_F(TranslateTest, ReferenceMoves) {
    // G29 without a G28 goes straight to its target; after one, through the stored point.
    ASSERT_EQ(Translate("%1\nG29 X20 Z30\n"), 1);
    // Two start blocks, the "%1" line, then one per move.
    ASSERT_EQ(T().m_arBlocks.size(), 4u);
    EXPECT_DOUBLE_EQ(T().m_arBlocks[3]->m_dX, 10.0);
    ASSERT_EQ(Translate("%1\nG28 X100 Z200\nG29 X20 Z30\n"), 1);
    ASSERT_EQ(T().m_arBlocks.size(), 3u + 2u + 2u);
    EXPECT_DOUBLE_EQ(T().m_arBlocks[5]->m_dX, 50.0);
    EXPECT_DOUBLE_EQ(T().m_arBlocks[5]->m_dZ, 200.0);
    EXPECT_DOUBLE_EQ(T().m_arBlocks[6]->m_dX, 10.0);
    EXPECT_DOUBLE_EQ(T().m_arBlocks[6]->m_dZ, 30.0);
}

TEST_F(TranslateTest, ProgramErrorsStopTheTranslation) {
    const std::string line92 = kt::FormatText(HncText(HncTextId::LineError), {std::string("G92U5")});
    struct Case {
        const char* program;
        std::string error;  // the start of the message
    } const cases[] = {
        {"%1\nG92 U5\n", line92},
        {"%1\nG41\n", kt::FormatText(HncText(HncTextId::CompNoLeadIn), {std::string("G41")})},
        {"%1\nG70 P0 Q2\n", kt::FormatText(HncText(HncTextId::G70PQ), {2})},
        {"%1\nT0909\n", "NOTOOL"},
        {"O12A\nG00 X1\n", "bad start O12A"},
    };
    g_LangMain.SetValue("COMMON", "PRGBEGIN1", "bad start %s", true);
    for (const Case& c : cases) {
        m_boxes.Clear();
        const std::string program = c.program;
        EXPECT_EQ(Translate(program), 0) << program;
        ASSERT_EQ(m_boxes.Shown().size(), 1u) << program;
        EXPECT_NE(m_boxes.Shown()[0].text.find(c.error), std::string::npos) << program << m_boxes.Shown()[0].text;
        EXPECT_TRUE(T().m_arBlocks.empty()) << program;
        EXPECT_EQ(g_HncRunBuffer.Text(), program) << program;
    }
}

TEST_F(TranslateTest, EmptyBufferAndToolRange) {
    g_HncRunBuffer.Clear();
    EXPECT_EQ(T().TranslateProgram(), 1);
    EXPECT_TRUE(T().m_arBlocks.empty());
    for (int tool = 0; tool <= 9; ++tool)
        EXPECT_EQ(T().CheckToolNumber(uint8_t(tool)), tool >= 1 && tool <= 8) << tool;
}

// With the shipped setting (ClockWise 1) G02 and G03 cut the arcs of the drawing: a fillet by R
// and by I/K about (15, -15) into the shoulder, a ball end by R about (0, -10).
TEST_F(TranslateTest, ArcsCutTheDrawnShape) {
    m_state->m_g92 = {0, 0, 0};
    g_HncRunBuffer.SetText(
        "%1\nG00 X20 Z-15\nG02 X30 Z-20 R5\nG00 X0 Z0\nG03 X20 Z-10 R10\nG00 X20 Z-15\nG02 X30 Z-20 I5 K0\nM30\n");
    ASSERT_EQ(T().Run(), 1) << Shown();
    struct Arc {
        int line;
        double cx, cz, r;
    } const arcs[] = {{2, 15, -15, 5}, {4, 0, -10, 10}, {6, 15, -15, 5}};
    for (const Arc& a : arcs) {
        SCOPED_TRACE(a.line);
        int points = 0;
        for (const auto& p : T().m_arPoints) {
            if (p->m_nLine != a.line) continue;
            ++points;
            EXPECT_NEAR(std::hypot(p->m_x - a.cx, p->m_z - a.cz), a.r, 0.01) << p->m_x << " " << p->m_z;
        }
        EXPECT_GT(points, 10);
    }
}

TEST_F(TranslateTest, TwoRunsGiveOnePath) {
    g_HncRunBuffer.SetText("%1\nG00 X100 Z10\nG01 Z-20 F100\nG02 X60 Z-40 R20\nM30\n");
    ASSERT_EQ(T().Run(), 1);
    std::vector<std::tuple<double, double, int>> first;
    for (const auto& p : T().m_arPoints) first.push_back({p->m_x, p->m_z, p->m_nLine});
    ASSERT_EQ(T().Run(), 1);
    std::vector<std::tuple<double, double, int>> second;
    for (const auto& p : T().m_arPoints) second.push_back({p->m_x, p->m_z, p->m_nLine});
    EXPECT_GT(first.size(), 30u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(T().m_nPointCount, int(second.size()));
}

}  // namespace

TEST_F(TranslateTest, DrillingCyclesPeckWithPauses) {
    g_PointsPerFrame = 5;  // each held point is followed by 6 copies
    struct Case {
        const char* cycle;
        size_t points;  // of the cycle's line
        std::vector<double> firstPeck;  // approach, cut, retract Z
    } const cases[] = {
        {"G83 Z-10 R2 Q3000 K1", 7 + 1 + 3 * 21, {11, 11 - 10.0 / 3, 10}},
        {"G83 Z-10 R2", 7 + 1 + 21, {11, 1, 10}},
        {"G83 Z-10 Q20000", 7 + 1, {}},
        {"G83 Z-10 K0", 7 + 1 + 21, {10, 0, 10}},
        {"G83 Z-10 K60", 7 + 50 * 22, {10, 0, 10}},
        {"G85 Z-10", 0, {}},
    };
    for (const Case& c : cases) {
        g_HncRunBuffer.SetText(std::string("%1\nG00 X40 Z10\n") + c.cycle + "\nG80\nM30\n");
        ASSERT_EQ(T().Run(), 1) << c.cycle;
        std::vector<const Translator::point*> cycle;
        for (const auto& p : T().m_arPoints)
            if (p->m_nLine == 2 && !p->m_bInserted) cycle.push_back(p.get());
        ASSERT_EQ(cycle.size(), c.points) << c.cycle;
        for (size_t i = 0; i < c.firstPeck.size(); ++i) {
            const Translator::point& p = *cycle[8 + 7 * i];
            EXPECT_NEAR(p.m_z, c.firstPeck[i], 1e-9) << c.cycle << " " << i;
            EXPECT_EQ(p.m_cMotionG, i == 1 ? 1 : 0) << c.cycle << " " << i;
        }
    }
    // Tapping: forward in, reverse out at feed, forward again on the last copy; a dwell at the bottom.
    g_HncRunBuffer.SetText("%1\nG00 X40 Z10\nG84 Z-10 P500\nG80\nM30\n");
    ASSERT_EQ(T().Run(), 1);
    std::vector<const Translator::point*> tap;
    for (const auto& p : T().m_arPoints)
        if (p->m_nLine == 2 && !p->m_bInserted) tap.push_back(p.get());
    ASSERT_EQ(tap.size(), 29u);
    EXPECT_EQ(tap[8]->m_nSpindle, 1);
    EXPECT_EQ(tap[21]->m_cNonModalG, 4);
    EXPECT_FLOAT_EQ(tap[21]->m_fDwell, 0.5f);
    EXPECT_EQ(tap[22]->m_nSpindle, 2);
    EXPECT_EQ(tap[22]->m_cMotionG, 1);
    EXPECT_EQ(tap[27]->m_nSpindle, 2);
    EXPECT_EQ(tap[28]->m_nSpindle, 1);
}

TEST_F(TranslateTest, DrillingPausesBeyondThePathLimitAreRefused) {
    g_PointsPerFrame = int(Translator::kMaxPathPoints);
    g_HncRunBuffer.SetText("%1\nG00 X40 Z10\nG83 Z-10\nG80\nM30\n");
    EXPECT_EQ(T().Run(), 0);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_NE(m_boxes.Shown()[0].text.find("TOOMANYPOINTS"), std::string::npos) << m_boxes.Shown()[0].text;
    EXPECT_LT(T().m_arPoints.size(), 10u);
}

std::string Nested(int depth) {
    std::string program = "%1\n";
    for (int i = 0; i < depth; ++i) program += "WHILE #" + std::to_string(i + 1) + ">1\n";
    for (int i = 0; i < depth; ++i) program += "ENDW\n";
    return program + "M30\n";
}

TEST_F(TranslateTest, StructuredStatementsSteerTheReading) {
    struct Case {
        const char* name;
        std::string program;
        double x;  // the last block's X (radius)
    } const cases[] = {
        {"three rounds", "%1\n#1=0\nWHILE #1<3\nG91 U2\n#1=#1+1\nENDW\nM30\n", 343},
        {"a false IF skips to ENDIF", "%1\n#1=5\nIF #1==1\nG00 X100\nENDIF\nM30\n", 340},
        {"a false IF goes on after ELSE", "%1\n#1=5\nIF #1==1\nG00 X100\nELSE\nG00 X200\nENDIF\nM30\n", 100},
        {"a true IF skips the ELSE part", "%1\n#1=1\nIF #1==1\nG00 X100\nELSE\nG00 X200\nENDIF\nM30\n", 50},
        {"equal within 0.0001", "%1\n#1=1.00005\nIF #1==1\nG00 X100\nENDIF\nM30\n", 50},
        {"ten nested loops", Nested(10), 340},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Translate(c.program), 1) << c.name;
        EXPECT_NEAR(T().m_arBlocks.back()->m_dX, c.x, 1e-9) << c.name;
    }
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(TranslateTest, StructuredStatementErrors) {
    auto text = [](HncTextId id, const std::string& line) { return kt::FormatText(HncText(id), {line}); };
    struct Case {
        std::string program;
        std::string error;
    } const cases[] = {
        {Nested(11), text(HncTextId::WhileTooDeep, "WHILE#11>1")},
        {"%1\nG00 X1\nWHILE #1<1\n", kt::FormatText(HncText(HncTextId::WhileNoEndw), {2})},
        {"%1\nENDW\n", text(HncTextId::EndwWrong, "ENDW")},
        {"%1\nELSE\n", text(HncTextId::ElseWrong, "ELSE")},
        {"%1\nENDIF\n", text(HncTextId::EndifWrong, "ENDIF")},
        {"%1\nWHILE 1==1\nENDW\n", text(HncTextId::EndlessLoop, "WHILE1==1")},
        {"%1\nIF #1\nENDIF\n", text(HncTextId::IfWrong, "IF#1")},
        {"%1\nIF #1==\nENDIF\n", text(HncTextId::IfCondition, "IF#1==") + "\n"},
        {"%1\nIF 1==1\nELSE\nM30\n", text(HncTextId::IfElseEndifError, "ELSE")},
    };
    for (const Case& c : cases) {
        m_boxes.Clear();
        EXPECT_EQ(Translate(c.program), 0) << c.program;
        ASSERT_EQ(m_boxes.Shown().size(), 1u) << c.program;
        EXPECT_EQ(m_boxes.Shown()[0].text.rfind(c.error, 0), 0u) << c.program << m_boxes.Shown()[0].text;
        EXPECT_TRUE(T().m_arBlocks.empty()) << c.program;
    }
}

TEST_F(TranslateTest, LoopsAfterASubProgramHeadAreNotTheMainProgramsOwn) {
    const std::string text = "%1\nWHILE #1<1\nENDW\nM30\n%2\nWHILE #2<1\nENDW\nIF #1==1\nENDIF\nM99\n";
    std::vector<WhileLabelId_HNC21> loops;
    std::vector<IfThenLabelId_HNC21T> conditions;
    std::string error;
    ASSERT_TRUE(T().ScanControlLabels(loops, conditions, error, text, 0, -1)) << error;
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].whileLine, 1);
    EXPECT_EQ(loops[0].endwLine, 2);
    ASSERT_EQ(conditions.size(), 1u);
    EXPECT_EQ(conditions[0].ifLine, 7);
    EXPECT_EQ(conditions[0].endifLine, 8);
}

TEST_F(TranslateTest, SubProgramsRunTheirRepeatsAndReturn) {
    // #100 is shared by all levels; #1 .. #50 are each level's own.
    const std::string sub = "M30\nO2468\n#100=#100+2\n#1=7\n#51=9\nM99\n";
    struct Case {
        const char* name;
        std::string program;
        double x, z;
    } const cases[] = {
        {"L3 runs three times", "%1\n#1=5\nM98 P2468 L3\nG00 X#100 Z#1\n" + sub, 3, 5},
        {"L0 runs once", "%1\n#1=5\nM98 P2468 L0\nG00 X#100 Z#1\n" + sub, 1, 5},
        {"no L runs once", "%1\n#1=5\nM98 P2468\nG00 X#100 Z#1\n" + sub, 1, 5},
        {"L500 runs a hundred times", "%1\n#1=5\nM98 P2468 L500\nG00 X#100 Z#1\n" + sub, 100, 5},
        {"local 51 is shared", "%1\n#51=5\nM98 P2468\nG00 X#100 Z#51\n" + sub, 1, 9},
        {"the end of the text returns", "%1\nM98 P7\nG00 X#100 Z-1\nM30\nO7\n#100=4\n", 2, -1},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Translate(c.program), 1) << c.name;
        EXPECT_NEAR(T().m_arBlocks.back()->m_dX, c.x, 1e-9) << c.name;
        EXPECT_NEAR(T().m_arBlocks.back()->m_dZ, c.z, 1e-9) << c.name;
        EXPECT_EQ(g_HncRunBuffer.Text(), c.program) << c.name;
    }
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(TranslateTest, SubProgramFromTheProgramList) {
    Write(InBin("O3000.cnc"), "%3000\nG00 X80 Z-5\nM99\n");
    m_state->m_programCount = 1;
    m_state->m_programNames[0] = "O3000.cnc";
    m_state->m_programPaths[0] = InBin("O3000.cnc");
    const std::string program = "%1\nM98 P3000\nG01 W-10 F100\nM30\n";
    ASSERT_EQ(Translate(program), 1);
    EXPECT_NEAR(T().m_arBlocks.back()->m_dX, 40.0, 1e-9);
    EXPECT_NEAR(T().m_arBlocks.back()->m_dZ, -15.0, 1e-9);
    EXPECT_EQ(g_HncRunBuffer.Text(), program);
}

TEST_F(TranslateTest, SubProgramErrors) {
    struct Case {
        int language;
        std::string program;
        HncTextId text;
        std::string line;
    } const cases[] = {
        {1, "%1\nM99\n", HncTextId::M99InMain, "M99"},
        {0, "%1\nM99\n", HncTextId::M99InMain, "M99"},
        {1, "%1\nM98 P55\n", HncTextId::SubMissing, "M98P55"},
        // The main program calls itself until an eighth level would be needed.
        {1, "%1\nM98 P1\n", HncTextId::SubTooDeep, "M98P1"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(UseLanguage(c.language));
        m_boxes.Clear();
        EXPECT_EQ(Translate(c.program), 0) << c.program;
        ASSERT_EQ(m_boxes.Shown().size(), 1u) << c.program;
        EXPECT_EQ(m_boxes.Shown()[0].text, kt::FormatText(HncText(c.text), {c.line})) << c.program;
        EXPECT_EQ(g_HncRunBuffer.Text(), c.program);
    }
    ASSERT_TRUE(UseLanguage(1));
    EXPECT_NE(HncText(HncTextId::M99InMain), kt::Utf8ToCp936("在%s行中,程序段不是子程序!"));
    ASSERT_TRUE(UseLanguage(0));
    EXPECT_EQ(HncText(HncTextId::M99InMain), kt::Utf8ToCp936("在%s行中,程序段不是子程序!"));
    ASSERT_TRUE(UseLanguage(1));
}

TEST_F(TranslateTest, PeckCyclesStepAndPeck) {
    g_PointsPerFrame = 1;
    FanucCodeClass_HNC21T b;
    b.ResetLineFields();
    ASSERT_EQ(b.CheckBlock("G74X40Z-10R0.5P0Q3000", m_vars), 1);
    b.m_dCycleE = 1.0;
    std::vector<bHNC21TPoint> out;
    ASSERT_EQ(T().ExpandG74(4, b, 20.0, 2.0, out), 1);
    const std::vector<std::pair<double, double>> hole = {{20, -1}, {20, -4.5}, {20, -4}, {20, -7.5}, {20, -7},
                                                         {20, -10}, {19, -10}, {19, 2}};
    std::vector<std::pair<double, double>> want = {{20, 2}};
    want.insert(want.end(), hole.begin(), hole.end());
    want.push_back({20, 2});
    want.insert(want.end(), hole.begin(), hole.end());
    std::vector<std::pair<double, double>> got;
    for (const bHNC21TPoint& p : out) got.push_back({p.x, p.z});
    EXPECT_EQ(got, want);

    // 101 grooves of 100 pecks are kept whole.
    b.ResetLineFields();
    ASSERT_EQ(b.CheckBlock("G75X0Z-100R0.1P1000Q1000", m_vars), 1);
    out.clear();
    ASSERT_EQ(T().ExpandG75(4, b, 100.0, 0.0, out), 1);
    EXPECT_EQ(out.size(), 1u + 100u * 201u + 200u);
    EXPECT_DOUBLE_EQ(out.back().x, 100.0);
    EXPECT_DOUBLE_EQ(out.back().z, -100.0);

    // Each position is written run-step times.
    g_PointsPerFrame = 3;
    out.clear();
    ASSERT_EQ(T().ExpandG75(4, b, 100.0, 0.0, out), 1);
    EXPECT_EQ(out.size(), 3u * (1u + 100u * 201u + 200u));
}

TEST_F(TranslateTest, PeckCycleChecks) {
    struct Case {
        const char* line;
        bool face;
        int result;
        HncTextId text;
    } const cases[] = {
        {"G74Z-10R10000Q3000", true, 1, {}},
        {"G74Z-10R10000.5Q3000", true, 0, HncTextId::G74Retreat},
        {"G74X10Z-10Q3000", true, 0, HncTextId::G74P},
        {"G74Z-10R1", true, 0, HncTextId::G74Q},
        {"G75X10Z-10Q3000", false, 0, HncTextId::G75P},
        {"G75X10Z-10R-1P1000Q3000", false, 0, HncTextId::G75Retreat},
        {"G75X10Z-10P1000", false, 0, HncTextId::G75Q},
    };
    for (const Case& c : cases) {
        m_boxes.Clear();
        FanucCodeClass_HNC21T b;
        b.ResetLineFields();
        ASSERT_EQ(b.CheckBlock(c.line, m_vars), 1) << c.line;
        std::vector<bHNC21TPoint> out;
        const int result = c.face ? T().ExpandG74(6, b, 20.0, 2.0, out) : T().ExpandG75(6, b, 20.0, 2.0, out);
        EXPECT_EQ(result, c.result) << c.line;
        if (c.result) continue;
        ASSERT_EQ(m_boxes.Shown().size(), 1u) << c.line;
        EXPECT_EQ(m_boxes.Shown()[0].text, kt::FormatText(HncText(c.text), {7})) << c.line;
    }
    // In a program the cycle's own message follows, and the points end at the start.
    m_boxes.Clear();
    EXPECT_EQ(Translate("%1\nG00 X40 Z2\nG75 X10 Z-10 Q3000\n"), 0);
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[1].text, kt::FormatText(HncText(HncTextId::G75Error), {std::string("G75X10Z-10Q3000")}));
    ASSERT_EQ(Translate("%1\nG00 X40 Z2\nG74 Z-10 R0.5 Q3000\nM30\n"), 1);
    const FanucCodeClass_HNC21T& closing = **(T().m_arBlocks.end() - 2);  // before the M30 line
    EXPECT_DOUBLE_EQ(closing.m_dX, 20.0);
    EXPECT_DOUBLE_EQ(closing.m_dZ, 2.0);
    EXPECT_EQ(closing.m_nKind, 1);
}

TEST_F(TranslateTest, ThreadCyclePasses) {
    auto expand = [&](const char* line, double sx, double sz, std::vector<bHNC21TPoint>& out) {
        FanucCodeClass_HNC21T b;
        b.ResetLineFields();
        EXPECT_EQ(b.CheckBlock(line, m_vars), 1) << line;
        return T().ExpandG76(4, b, sx, sz, out);
    };
    auto pairs = [](const std::vector<bHNC21TPoint>& out) {
        std::vector<std::pair<double, double>> got;
        for (const bHNC21TPoint& p : out) got.push_back({std::round(p.x * 1e9) / 1e9, std::round(p.z * 1e9) / 1e9});
        return got;
    };
    std::vector<bHNC21TPoint> out;
    ASSERT_EQ(expand("G37G76X10Z-20K1C2U0.1Q0.5", 12, 5, out), 1);
    // X10 is the root, the crest 1 above it: roughing to 10.1 (U over the root) in two passes of
    // 0.45, each entered and left at 45 degrees, then the finishing pass down to the root.
    const std::vector<std::pair<double, double>> want = {
        {12, 5},
        {11.55, 4.55}, {10.55, 4.55}, {10.55, -19.55}, {11, -20}, {12, -20}, {12, 5},  // pass 1
        {11.1, 4.1}, {10.1, 4.1}, {10.1, -19.1}, {11, -20}, {12, -20}, {12, 5},        // pass 2
        {10, 5}, {10, -20}, {11, -20}, {12, -20}, {12, 5}};                              // finishing
    EXPECT_EQ(pairs(out), want);

    // A taper (the start's X less the end's) ends every cut at the end Z without the run-out; one
    // pass at full height, which reaches the root at the end as the finishing pass does.
    out.clear();
    ASSERT_EQ(expand("G37G76X10Z-20K1C1I0.5Q0.5", 12, 5, out), 1);
    ASSERT_EQ(out.size(), 12u);
    EXPECT_EQ(pairs(out)[2], std::make_pair(10.5, 4.0));
    EXPECT_EQ(pairs(out)[3], std::make_pair(10.0, -20.0));
    EXPECT_EQ(pairs(out)[7], std::make_pair(10.5, 5.0));
    EXPECT_EQ(pairs(out)[8], std::make_pair(10.0, -20.0));  // the finishing cut, no U

    // An internal thread: the start below the root, the crest below it, the passes cut outwards.
    out.clear();
    ASSERT_EQ(expand("G37G76X10Z-20K1C1U0.2Q0.5", 8, 5, out), 1);
    EXPECT_EQ(pairs(out)[2], std::make_pair(9.8, 4.2));
    EXPECT_EQ(pairs(out)[9], std::make_pair(9.0, -20.0));
    EXPECT_EQ(pairs(out)[8], std::make_pair(10.0, -20.0));

    struct Case {
        const char* line;
        HncTextId text;  // G76Error: accepted
    } const cases[] = {
        {"G76X10Z-20K1C99Q0.5", HncTextId::G76Error},
        {"G76X10Z-20K1C100Q0.5", HncTextId::G76C},
        {"G76X10Z-20K1C0Q0.5", HncTextId::G76C},
        {"G76X10Z-20K1C0Q0", HncTextId::G76Q},  // Q is looked at first
    };
    for (const Case& c : cases) {
        m_boxes.Clear();
        out.clear();
        const int result = expand(c.line, 12, 5, out);
        EXPECT_EQ(result, c.text == HncTextId::G76Error ? 1 : 0) << c.line;
        if (result) continue;
        ASSERT_EQ(m_boxes.Shown().size(), 1u) << c.line;
        EXPECT_EQ(m_boxes.Shown()[0].text, kt::FormatText(HncText(c.text), {5})) << c.line;
    }

    // In a program: the passes with the thread lead, then back at the start; a wrong cycle stops
    // the translation with the cycle's own message after the check's.
    ASSERT_EQ(Translate("%1\nG37 G00 X12 Z5\nG76 C2 X10 Z-20 K1 U0.1 Q0.5 F1.5\nM30\n"), 1);
    const auto& blocks = T().m_arBlocks;
    ASSERT_EQ(blocks.size(), 4u + 18u + 1u + 1u);  // the M30 line last
    EXPECT_DOUBLE_EQ(blocks[5]->m_dX, 11.55);
    EXPECT_DOUBLE_EQ(blocks[5]->m_dZ, 4.55);
    EXPECT_EQ(blocks[5]->m_nKind, 1);
    EXPECT_FLOAT_EQ(blocks[5]->m_fThreadLead, 1.5f);
    EXPECT_DOUBLE_EQ(blocks[blocks.size() - 2]->m_dX, 12.0);
    EXPECT_DOUBLE_EQ(blocks[blocks.size() - 2]->m_dZ, 5.0);
    m_boxes.Clear();
    EXPECT_EQ(Translate("%1\nG76 C0 X10 Z-20 K1 Q0.5\n"), 0);
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[1].text, kt::FormatText(HncText(HncTextId::G76Error), {std::string("G76C0X10Z-20K1Q0.5")}));
}

TEST_F(TranslateTest, PeckCycleWordsInAnyOrder) {
    // The end point written last keeps the line a cycle rather than a plain move.
    for (const char* line : {"G74Z-10R0.5Q3000", "G74R0.5Q3000Z-10", "G74R0.5Q3000W-12", "G75R0.5P1000Q3000X10"}) {
        FanucCodeClass_HNC21T b;
        b.ResetLineFields();
        ASSERT_EQ(b.CheckBlock(line, m_vars), 1) << line;
        EXPECT_EQ(b.m_nKind, 2) << line;
    }
    g_PointsPerFrame = 1;
    ASSERT_EQ(Translate("%1\nG00 X40 Z2\nG74 R0.5 Q3000 Z-10\nM30\n"), 1);
    double deepest = 2.0;
    for (const auto& b : T().m_arBlocks) deepest = std::min(deepest, b->m_dZ);
    EXPECT_DOUBLE_EQ(deepest, -10.0);
    EXPECT_GT(T().m_arBlocks.size(), 10u);
}

TEST_F(TranslateTest, LoopsStopAtTheBlockLimit) {
    // 99,999 rounds stay below the pass limit; twelve blocks a round would make 1.2 million.
    g_LangMain.SetValue("LUMOCLFCommandSiemens", "TOOMANYBLOCKS", "more than %d blocks", true);
    std::string program = "%1\n#1=0\nWHILE #1<99999\n";
    for (int i = 0; i < 9; ++i) program += "G91 U1\n";
    program += "#1=#1+1\nENDW\nM30\n";
    EXPECT_EQ(Translate(program), 0);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, kt::FormatText("more than %d blocks", {int(Translator::kMaxBlocks)}));
    EXPECT_TRUE(T().m_arBlocks.empty());
    EXPECT_EQ(g_HncRunBuffer.Text(), program);

    // The roundings count too: 40,000 lines whose 20,000 rounded corners would add 300,000 blocks.
    std::string rounded = "%1\nG00 X0 Z0\n#1=0\nWHILE #1<20000\nG01 U2 R0.3 F100\nG01 W-2\n#1=#1+1\nENDW\nM30\n";
    EXPECT_EQ(Translate(rounded), 0);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, kt::FormatText("more than %d blocks", {int(Translator::kMaxBlocks)}));
    EXPECT_TRUE(T().m_arBlocks.empty());
    // Fewer are broken, every one of them: five blocks a round (the WHILE, ENDW and #1 lines
    // repeat a block), the head's five and the end's two, 15 more a corner.
    rounded.replace(rounded.find("20000"), 5, "8000");
    ASSERT_EQ(Translate(rounded), 1) << Shown();
    EXPECT_EQ(T().m_arBlocks.size(), 5u + 5u * 8000u + 2u + 15u * 8000u);
}

// The moves a student sees cut: every point of a thread cycle at the thread's lead, a single
// cycle's approach and return at rapid, and arcs about the centre their own line gives.
TEST_F(TranslateTest, CyclesAndArcsPlayAsTheyCut) {
    m_state->m_g92 = {0, 0, 0};
    g_HncRunBuffer.SetText("%1\nG00 X24 Z5\nG76 C2 X20 Z-20 K1 U0.1 Q0.5 F1.5\nM30\n");
    ASSERT_EQ(T().Run(), 1) << Shown();
    int threadPoints = 0;
    double root = 1e9;
    for (const auto& p : T().m_arPoints) {
        if (p->m_nLine != 2) continue;
        ++threadPoints;
        EXPECT_EQ(p->m_cMotionG, 32) << p->m_x << " " << p->m_z;
        EXPECT_FLOAT_EQ(p->m_fLead, 1.5f);
        root = std::min(root, p->m_x);
    }
    EXPECT_GT(threadPoints, 25);
    EXPECT_NEAR(root, 10.0, 1e-9);  // X20 is the root's diameter

    // G80 along Z with a taper, G81 across, G82 threading: approach and return rapid, the cut and
    // the face at feed, the way out of the thread rapid.
    ASSERT_EQ(Translate("%1\nG00 X100 Z10\nG80 X80 Z-20 I-5 F100\nG81 X40 Z-30 K2\nG82 X60 Z-10 F2\nM30\n"), 1);
    struct Leg {
        double x, z;
        int motion;
    } const legs[] = {{35, 10, 0}, {40, -20, 80}, {50, -20, 80}, {50, 10, 0},
                      {50, -28, 0}, {20, -30, 81}, {20, 10, 81}, {50, 10, 0},
                      {30, 10, 0},  {30, -10, 82}, {50, -10, 0}, {50, 10, 0}};
    ASSERT_EQ(T().m_arBlocks.size(), 4u + 12u + 1u);
    for (size_t i = 0; i < std::size(legs); ++i) {
        const auto& b = *T().m_arBlocks[4 + i];
        EXPECT_DOUBLE_EQ(b.m_dX, legs[i].x) << i;
        EXPECT_DOUBLE_EQ(b.m_dZ, legs[i].z) << i;
        EXPECT_EQ(b.m_nMotionG, legs[i].motion) << i;
    }
}

TEST_F(TranslateTest, ArcCentresAreTheirLinesOwn) {
    m_state->m_g92 = {0, 0, 0};
    struct Case {
        const char* name;
        const char* program;
        int line;       // the arc tested
        double cx, cz;  // its centre by hand, X a radius
        double r;
        double sweep;  // at least this much of the circle is cut (radians)
    } const cases[] = {
        // The second arc gives no I: its centre is K below its start, not 10 beside it as well.
        {"I of the arc before", "%1\nG00 X20 Z0\nG03 X40 Z-10 I10 K0\nG03 X60 Z-20 K-10\nM30\n", 3, 20, -20, 10, 1.5},
        {"R", "%1\nG00 X0 Z0\nG02 X20 Z-10 R10\nM30\n", 2, 10, 0, 10, 1.5},
        {"negative R: the longer arc", "%1\nG00 X0 Z0\nG02 X20 Z-10 R-10\nM30\n", 2, 0, -10, 10, 4.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_HncRunBuffer.SetText(c.program);
        ASSERT_EQ(T().Run(), 1) << Shown();
        // The path along the arc from the line before's last point.
        double length = 0.0, x = 0.0, z = 0.0;
        for (const auto& p : T().m_arPoints) {
            if (p->m_nLine == c.line - 1) x = p->m_x, z = p->m_z;
            if (p->m_nLine != c.line) continue;
            EXPECT_NEAR(std::hypot(p->m_x - c.cx, p->m_z - c.cz), c.r, 0.01) << p->m_x << " " << p->m_z;
            length += std::hypot(p->m_x - x, p->m_z - z);
            x = p->m_x, z = p->m_z;
        }
        EXPECT_GT(length, c.sweep * c.r);
    }

    // An arc that the words cannot draw is refused with the line, as the FANUC lathe refuses it.
    g_LangMain.SetValue("CNCCODE", "ARCENDERR", "end off the circle in %s", true);
    g_LangMain.SetValue("CNCCODE", "ARCRADIUSERR", "R too small in %s", true);
    struct Refused {
        const char* program;
        std::string shown;
    } const refused[] = {
        {"%1\nG00 X30 Z0\nG03 X40 Z-20 I5 K-10\nM30\n", "end off the circle in G03X40Z-20I5K-10"},  // 10 vs 11.18
        {"%1\nG00 X0 Z0\nG02 X40 Z-20 R5\nM30\n", "R too small in G02X40Z-20R5"},
        {"%1\nG00 X0 Z0\nG02 Z999999\nM30\n", "end off the circle in G02Z999999"},  // no centre at all
    };
    for (const Refused& r : refused) {
        m_boxes.Clear();
        g_HncRunBuffer.SetText(r.program);
        EXPECT_EQ(T().Run(), 0) << r.program;
        EXPECT_EQ(Shown(), r.shown);
        EXPECT_TRUE(T().m_arPoints.empty());
    }
}
