/*
 * Feeds single program blocks as text to the lathe's block record, and in a few tests to the
 * mill's, and compares the fields with values worked out by hand. CheckBlock parses one block into
 * a record and returns 1 or 0 for accepted or refused; ResetBlock comes between blocks and clears
 * what belongs to one block while modal values stay. Tests that need several blocks in a row use
 * FanucPass, whose Run takes the list and whose record is inspected afterwards. The last G is
 * static in the lathe class and every construction clears it, so where a record is constructed
 * matters. Macro variables, the message list and the recorded boxes come from the fixture.
 */
#include "nc/FanucCodeClass.h"
#include "nc/FanucCodeClass_M.h"

#include "FanucTestSupport.h"
#include "platform/TextFormat.h"

#include <cmath>

using Lathe = FanucPass<FanucCodeClass>;

using FanucCodeClassTest = FanucTest;

// The steps build on one another: r carries its modal state from block to block, so moving or
// removing a CheckBlock call changes what the later expectations see.
TEST_F(FanucCodeClassTest, ConstructionAndReset) {
    FanucCodeClass r;
    // Construction leaves 10 here, whereas ResetBlock sets 0 (checked further down), so a new
    // record is not the same as a reset one.
    EXPECT_EQ(r.m_oneShotG, 10);
    EXPECT_EQ(r.m_planeG, 18);
    EXPECT_EQ(r.m_offsetH, -1);
    EXPECT_EQ(r.m_a, FanucCodeClass::kNoA);
    EXPECT_TRUE(r.m_absX && r.m_absZ);

    // A value other than 0 is planted first, otherwise the 0 after the construction would prove
    // nothing. The member is static, so constructing fresh clears it for r as well.
    FanucCodeClass::s_lastG = 66;
    FanucCodeClass fresh;
    EXPECT_EQ(FanucCodeClass::s_lastG, 0);  // every construction clears the last G

    // U and W are incremental words and turn m_absX off. The G90 of the lathe is a cutting cycle,
    // not the switch to absolute dimensions it is on the mill.
    r.CheckBlock("G90 U-2. W-3. F0.2 M03", m_vars);
    EXPECT_FALSE(r.m_absX);
    r.ResetBlock();
    EXPECT_FALSE(r.m_absX);  // kept under G90/G92/G94
    EXPECT_EQ(FanucCodeClass::s_lastG, 90);  // the lathe reset keeps the last G
    // The M code lasts one block and returns to -1, but the spindle state that M03 set stays at 1.
    EXPECT_EQ(r.m_m, -1);
    EXPECT_EQ(r.m_spindle, 1);
    EXPECT_EQ(r.m_oneShotG, 0);
    EXPECT_EQ(r.m_f, 0.2);
    // G00 replaces 90 as the last G, so this time the reset does bring m_absX back to true.
    r.CheckBlock("G00 X1 M05", m_vars);
    r.ResetBlock();
    EXPECT_TRUE(r.m_absX);

    // A copy keeps the fields but starts without call parameters.
    r.CheckBlock("G65 P10 A1.", m_vars);
    ASSERT_EQ(r.m_callParams.size(), 1u);
    FanucCodeClass copy(r);
    EXPECT_EQ(copy.m_callP, 10);
    EXPECT_TRUE(copy.m_callParams.empty());
    EXPECT_EQ(r.m_callParams.size(), 1u);

    // A Y word is marked for the lathe's conversion to refuse, until the next block; a macro
    // call's Y is its argument.
    for (const auto& [line, hasY] : {std::pair{"G01 X20. Y5.", true}, {"G65 P10 Y5.", false}, {"G01 X20.", false}}) {
        // A new record for each line clears the static last G, so the G65 of the second line
        // cannot turn the third one into a macro call.
        FanucCodeClass b;
        ASSERT_EQ(b.CheckBlock(line, m_vars), 1) << line;
        EXPECT_EQ(b.m_hasY, hasY) << line;
        b.ResetBlock();
        EXPECT_FALSE(b.m_hasY) << line;
    }
}

TEST_F(FanucCodeClassTest, MovesAndScale) {
    Lathe l(m_vars);
    ASSERT_EQ(l.Run({"G01 X10. Z-5."}), 1);
    EXPECT_EQ(l.record.m_motionG, 1);
    EXPECT_EQ(l.record.m_blockKind, 1);
    EXPECT_EQ(l.record.m_x, 10);
    EXPECT_EQ(l.record.m_endX, 10);
    EXPECT_EQ(l.record.m_z, -5);
    EXPECT_EQ(l.record.m_endZ, -5);
    EXPECT_TRUE(l.record.m_absX && l.record.m_hasX && l.record.m_hasZ);

    l.record.ResetBlock();
    // The scale applies only to numbers written without a decimal point: X20 becomes 20 * 0.001 =
    // 0.02, while X20. stays 20.
    l.record.SetScale(0.001);
    ASSERT_EQ(l.record.CheckBlock("X20", m_vars), 1);
    EXPECT_EQ(l.record.m_blockKind, 1);  // the last G 1 carries over
    EXPECT_DOUBLE_EQ(l.record.m_x, 0.02);
    l.record.ResetBlock();
    // X and U both write m_x and the later word wins, giving 3 * 0.001 = 0.003. Only X writes
    // m_endX, which therefore still holds 20.
    ASSERT_EQ(l.record.CheckBlock("X20. U3", m_vars), 1);
    EXPECT_EQ(l.record.m_endX, 20);
    EXPECT_DOUBLE_EQ(l.record.m_x, 0.003);  // U is incremental X
    EXPECT_FALSE(l.record.m_absX);

    // Every dwell form means 1.5 s: X and U in seconds, or in milliseconds without a point; P in ms.
    for (const char* line : {"G04 X1.5", "G04 U1.5", "G04 X1500", "G04 U1500", "G04 P1500"}) {
        Lathe dwell(m_vars);
        dwell.record.SetScale(0.001);
        ASSERT_EQ(dwell.Run({"G01 X5.", line}), 1);
        EXPECT_EQ(dwell.record.m_oneShotG, 4);
        EXPECT_DOUBLE_EQ(dwell.record.m_dwell, 1.5) << line;
        // The X of a dwell is a time, so the position from the G01 block before it must survive.
        EXPECT_EQ(dwell.record.m_x, 5);
    }

    Lathe arc(m_vars);
    ASSERT_EQ(arc.Run({"G02 X10. Z-5. R5. F0.1"}), 1);
    // G02 gives 1 and G03 gives -1 here, the opposite sign to m_nArcDir of the mill executor's
    // points.
    EXPECT_EQ(arc.record.m_arcDir, 1);
    EXPECT_EQ(arc.record.m_r, 5);
    EXPECT_EQ(arc.record.m_f, 0.1);
    EXPECT_EQ(arc.record.m_hasF, 1);
    ASSERT_EQ(arc.Run({"G03 X1. I2. K3."}), 1);
    EXPECT_EQ(arc.record.m_arcDir, -1);
    EXPECT_EQ(arc.record.m_i, 2);
    EXPECT_EQ(arc.record.m_k, 3);
}

// Each row parses one line and reads one field through a member pointer, so a code that sets
// several fields has several rows, such as G41 and G83. G26, G41 and G44 share m_lengthG. M95 and
// M97 in one block add up to 95 + 97 = 192 in either order.
TEST_F(FanucCodeClassTest, ModalGroups) {
    struct Case {
        const char* line;
        int FanucCodeClass::*field;
        int expected;
    };
    const Case cases[] = {
        {"G17", &FanucCodeClass::m_planeG, 17},      {"G19", &FanucCodeClass::m_planeG, 19},
        {"G20", &FanucCodeClass::m_unitG, 20},       {"G23", &FanucCodeClass::m_strokeG, 23},
        {"G26", &FanucCodeClass::m_lengthG, 26},     {"G42", &FanucCodeClass::m_compG, 42},
        {"G41", &FanucCodeClass::m_lengthG, 41},     {"G41", &FanucCodeClass::m_compChanged, 1},
        {"G44", &FanucCodeClass::m_lengthG, 44},     {"G55", &FanucCodeClass::m_workG, 55},
        {"G96", &FanucCodeClass::m_cssG, 96},        {"G98", &FanucCodeClass::m_feedModeG, 98},
        {"G66", &FanucCodeClass::m_macroModalG, 66}, {"G28", &FanucCodeClass::m_oneShotG, 28},
        {"G50", &FanucCodeClass::m_oneShotG, 50},    {"G70", &FanucCodeClass::m_oneShotG, 70},
        {"G83", &FanucCodeClass::m_cycleG, 83},      {"G83", &FanucCodeClass::m_blockKind, 2},
        {"G92", &FanucCodeClass::m_blockKind, 4},    {"G32", &FanucCodeClass::m_motionG, 32},
        {"G07", &FanucCodeClass::m_motionG, 0},      {"G07", &FanucCodeClass::m_lastG, 7},
        {"G01 G18", &FanucCodeClass::m_motionG, 1},  {"M95 M97", &FanucCodeClass::m_mirror, 192},
        {"M97 M95", &FanucCodeClass::m_mirror, 192}, {"M94", &FanucCodeClass::m_mirror, 94},
        {"M04", &FanucCodeClass::m_spindle, 2},      {"M42", &FanucCodeClass::m_gear, 42},
        {"M30", &FanucCodeClass::m_spindle, 0},      {"N120 G01", &FanucCodeClass::m_seqNo, 120},
        {"O1234", &FanucCodeClass::m_progNo, 1234},  {"M98 P2000", &FanucCodeClass::m_callP, 2000},
        {"G01 L3", &FanucCodeClass::m_repeatL, 3},
    };
    for (const Case& c : cases) {
        // A new record per row keeps the modal codes of one row out of the next.
        FanucCodeClass r;
        r.ResetBlock();
        ASSERT_EQ(r.CheckBlock(c.line, m_vars), 1) << c.line;
        EXPECT_EQ(r.*c.field, c.expected) << c.line;
    }
    FanucCodeClass r;
    r.CheckBlock("M08", m_vars);
    EXPECT_EQ(r.m_coolant, 8);
    // No reset in between: M30 itself has to turn the coolant from 8 to 9.
    r.CheckBlock("M30", m_vars);
    EXPECT_EQ(r.m_coolant, 9);
}

// Plane, unit, stroke, length and compensation codes leave a feed move a feed move.
TEST_F(FanucCodeClassTest, SettingCodesKeepTheMotion) {
    // The second block has the setting code and an X but no motion code, and the third has no G at
    // all. Both must still be taken as part of the G02 arc, which fails if a setting code replaces
    // the remembered motion.
    for (const char* code : {"G17", "G18", "G20", "G21", "G22", "G23", "G25", "G26", "G40", "G41", "G42", "G43", "G44", "G49"}) {
        Lathe lathe(m_vars);
        // The joined string is a temporary that lives until this whole expression ends, so its
        // c_str() is valid during Run but must not be kept for later.
        ASSERT_EQ(lathe.Run({"G02 X10. Z-5. R5.", (std::string(code) + " X12.").c_str(), "Z-8."}), 1) << code;
        EXPECT_EQ(lathe.record.m_motionG, 2) << code;
        EXPECT_EQ(lathe.record.m_arcDir, 1) << code;
        EXPECT_EQ(lathe.record.m_blockKind, 1) << code;
    }
    for (const char* code : {"G40", "G41 D1", "G42 D1", "G43 H1", "G44 H1", "G49"}) {
        FanucPass<FanucCodeClass_M> mill(m_vars);
        ASSERT_EQ(mill.Run({"G01 X10. F100", (std::string(code) + " X12.").c_str(), "Y3."}), 1) << code;
        EXPECT_EQ(mill.record.m_motionG, 1) << code;
    }
}

// The meaning of a letter depends on the G code already read. F is a feed under G01 but a thread
// lead under G32 and G92, and the W of G73 lands in m_g76P. In S800 G50 S2500 the first S is the
// spindle speed, and the one after G50 must not overwrite it.
TEST_F(FanucCodeClassTest, AddressWords) {
    struct Case {
        const char* line;
        double FanucCodeClass::*field;
        double expected;
    };
    const Case cases[] = {
        {"G01 A30.", &FanucCodeClass::m_a, 30},       {"G01 C5", &FanucCodeClass::m_c, 5},
        {"G01 S800", &FanucCodeClass::m_s, 800},      {"G01 F0.25", &FanucCodeClass::m_f, 0.25},
        {"G32 Z-20. F1.5", &FanucCodeClass::m_threadLead, 1.5}, {"G32 Z-20. F1.5", &FanucCodeClass::m_f, 0},
        {"G10 P1 R2.", &FanucCodeClass::m_r, 2},      {"G04 P1500", &FanucCodeClass::m_dwell, 1.5},
        {"G04 U500", &FanucCodeClass::m_dwell, 0.5},  {"G01 B1 V2 J3 Y4", &FanucCodeClass::m_x, 0},
        {"G74 R1. Q2000", &FanucCodeClass::m_cycleR, 1}, {"G92 X20. Z-10. F2.", &FanucCodeClass::m_threadLead, 2},
        {"G90 X20. W-10.", &FanucCodeClass::m_endZ, -10}, {"G73 U3. W1. R2", &FanucCodeClass::m_g76P, 1},
        {"G72 W2. R1.", &FanucCodeClass::m_cycleU, 2},
        {"S800 G50 S2500", &FanucCodeClass::m_s, 800}, {"G50 S2500", &FanucCodeClass::m_speedLimit, 2500},
    };
    for (const Case& c : cases) {
        FanucCodeClass r;
        // Cleared so that the 0 expected by the second G32 row shows that F went to the lead
        // alone, whatever value construction gave m_f.
        r.m_f = 0;
        r.ResetBlock();
        ASSERT_EQ(r.CheckBlock(c.line, m_vars), 1) << c.line;
        EXPECT_DOUBLE_EQ(r.*c.field, c.expected) << c.line;
    }
    FanucCodeClass r;
    r.ResetBlock();
    ASSERT_EQ(r.CheckBlock("G10 P3 D4 E5", m_vars), 1);
    EXPECT_EQ(r.m_cycleP, 3);
    EXPECT_EQ(r.m_offsetD, 5);  // E writes the D offset too

    // The MDI check: block skip and the comment go before the line is parsed.
    std::string line = "/ G01 X1. (NOTE) Z2.";
    std::string errText;
    int errPos = 0;
    ASSERT_EQ(FanucCodeClass::IsSkippedBlock(line), 0);
    ASSERT_EQ(FanucCodeClass::CheckBrackets(line, errText, errPos), 1);
    ASSERT_EQ(r.CheckBlock(line, m_vars), 1);
    EXPECT_EQ(r.m_x, 1);
    // Z2. stands behind the comment, so reading 2 shows that only the note was cut out and not the
    // rest of the line.
    EXPECT_EQ(r.m_z, 2);
}

TEST_F(FanucCodeClassTest, ToolAndOffsets) {
    FanucCodeClass r;
    ASSERT_EQ(r.CheckBlock("T0303", m_vars), 1);
    EXPECT_EQ(r.m_toolNo, 3);
    EXPECT_EQ(r.m_offsetH, 3);
    EXPECT_EQ(r.m_offsetD, 3);
    EXPECT_EQ(r.m_hasT, 1);
    r.ResetBlock();
    EXPECT_EQ(r.m_hasT, 0);
    // The two-digit form leaves the tool at 3 and sets the H offset to 0. The offsets in force
    // before it move to m_prevH and m_prevD.
    ASSERT_EQ(r.CheckBlock("T05", m_vars), 1);
    EXPECT_EQ(r.m_toolNo, 3);
    EXPECT_EQ(r.m_offsetH, 0);
    EXPECT_EQ(r.m_prevH, 3);
    EXPECT_EQ(r.m_prevD, 3);
    ASSERT_EQ(r.CheckBlock("H7 D9", m_vars), 1);
    EXPECT_EQ(r.m_offsetH, 7);
    EXPECT_EQ(r.m_offsetD, 9);
    // Huge values saturate instead of overflowing.
    ASSERT_EQ(r.CheckBlock("N99999999999999999999 T1e", m_vars), 0);
    // The block as a whole is refused, yet the N word read from it keeps its value, held at the
    // largest 32-bit signed integer.
    EXPECT_EQ(r.m_seqNo, 2147483647);
}

// The two-block cycles of real programs: every value of both blocks is kept.
TEST_F(FanucCodeClassTest, CycleWords) {
    struct Expect {
        double FanucCodeClass::*field;
        double value;
    };
    const struct {
        const char* first;
        const char* second;
        int kind;
        bool pq;  // P and Q name the contour's first and last blocks
        std::vector<Expect> kept;
    } cycles[] = {
        {"G71 U2. R0.5", "G71 P10 Q20 U0.4 W0.1 F0.25", 2, true,
         {{&FanucCodeClass::m_cycleU, 2}, {&FanucCodeClass::m_cycleR, 0.5}, {&FanucCodeClass::m_depthU, 0.4},
          {&FanucCodeClass::m_depthW, 0.1}, {&FanucCodeClass::m_f, 0.25}}},
        {"G72 W2. R0.5", "G72 P10 Q20 U0.4 W0.1 F0.25", 2, true,
         {{&FanucCodeClass::m_cycleU, 2}, {&FanucCodeClass::m_cycleR, 0.5}, {&FanucCodeClass::m_depthU, 0.4},
          {&FanucCodeClass::m_depthW, 0.1}}},
        {"G73 U3. W1. R3", "G73 P10 Q20 U0.4 W0.1 F0.2", 2, true,
         {{&FanucCodeClass::m_cycleU, 3}, {&FanucCodeClass::m_g76P, 1}, {&FanucCodeClass::m_cycleR, 3},
          {&FanucCodeClass::m_depthU, 0.4}, {&FanucCodeClass::m_depthW, 0.1}}},
        {"G74 R1.", "G74 X0 Z-30. P3000 Q5000 R0.5 F0.1", 2, false,
         {{&FanucCodeClass::m_cycleR, 1}, {&FanucCodeClass::m_cycleU, 0.5}, {&FanucCodeClass::m_z, -30}}},
        // The finishing allowance R in millimetres with a point, in thousandths without.
        {"G76 P020060 Q100 R0.05", "G76 X18. Z-20. P1200 Q400 R-0.5 F2.", 3, false,
         {{&FanucCodeClass::m_g76R, 0.05}, {&FanucCodeClass::m_g76P, 1.2}, {&FanucCodeClass::m_g76Q, 0.4},
          {&FanucCodeClass::m_threadR, -0.5}, {&FanucCodeClass::m_endX, 18}, {&FanucCodeClass::m_endZ, -20},
          {&FanucCodeClass::m_threadLead, 2}}},
        {"G76 P020060 Q100 R50", "G76 X18. Z-20. P1200 Q400 R-0.5 F2.", 3, false,
         {{&FanucCodeClass::m_g76R, 0.05}, {&FanucCodeClass::m_threadR, -0.5}}},
    };
    for (const auto& c : cycles) {
        SCOPED_TRACE(c.first);
        Lathe cycle(m_vars);
        ASSERT_EQ(cycle.Run({"G00 X40. Z2.", c.first, c.second}), 1);
        const FanucCodeClass& r = cycle.record;
        // Three blocks were run but only the two of the cycle count; the G00 before them does not.
        EXPECT_EQ(r.m_cycleCount, 2);
        EXPECT_EQ(r.m_blockKind, c.kind);
        for (const Expect& e : c.kept) EXPECT_DOUBLE_EQ(r.*e.field, e.value);
        // Rows without pq give P and Q as amounts, so there are no block numbers to compare.
        if (c.pq) {
            EXPECT_EQ(r.m_cycleP, 10);
            EXPECT_EQ(r.m_cycleQ, 20);
        }
    }
    // The threading cycle's first P and Q as written: repeats 02, chamfer 00, angle 60; depth 100.
    Lathe thread(m_vars);
    ASSERT_EQ(thread.Run({"G76 P020060 Q100 R0.05", "G76 X18. Z-20. P1200 Q400 R-0.5 F2."}), 1);
    // The packed number loses its leading zero: 2 * 10000 + 0 * 100 + 60 = 20060. P1200 of the
    // second block goes to m_g76P and leaves this one alone.
    EXPECT_EQ(thread.record.m_cycleP, 20060);
    EXPECT_EQ(thread.record.m_cycleQ, 100);

    Lathe single(m_vars);
    ASSERT_EQ(single.Run({"G90 X30. Z-20. R-2. F0.2"}), 1);
    EXPECT_EQ(single.record.m_blockKind, 4);
    EXPECT_EQ(single.record.m_endX, 30);
    EXPECT_EQ(single.record.m_endZ, -20);
    EXPECT_EQ(single.record.m_taperR, -2);
    // The target of a single cycle goes to the end fields only; m_z stays untouched.
    EXPECT_EQ(single.record.m_z, 0);

    Lathe drill(m_vars);
    // The second block gives only a new X. The cycle stays active, and its depth, R, Q, P and K
    // must still be there for the next hole. Q and P are kept as written, without scaling.
    ASSERT_EQ(drill.Run({"G83 X0 Z-20. R5. Q3000 P500 K2 F0.1", "X10."}), 1);
    EXPECT_EQ(drill.record.m_cycleG, 83);
    EXPECT_EQ(drill.record.m_cycleZ, -20);
    EXPECT_EQ(drill.record.m_cycleR, 5);
    EXPECT_EQ(drill.record.m_cycleQ, 3000);
    EXPECT_EQ(drill.record.m_cycleP, 500);
    EXPECT_EQ(drill.record.m_repeatK, 2);
    EXPECT_EQ(drill.record.m_blockKind, 2);
    EXPECT_EQ(drill.record.m_x, 10);
    // Run continues on the same record, so the drilling cycle is still active when G00 arrives.
    ASSERT_EQ(drill.Run({"G00 X50."}), 1);
    EXPECT_EQ(drill.record.m_cycleG, 80);  // G00 ends the cycle
    EXPECT_EQ(drill.record.m_prevCycleG, 83);
}

TEST_F(FanucCodeClassTest, MacroCallsAndVariables) {
    Lathe call(m_vars);
    ASSERT_EQ(call.Run({"G65 P9010 A1. B2. X3 U4 I5 J6"}), 1);
    // This refers to the record's own list, so the elements have to be read before ResetBlock
    // empties it.
    const auto& params = call.record.m_callParams;
    ASSERT_EQ(params.size(), 5u);
    EXPECT_EQ(call.record.m_callP, 9010);
    EXPECT_EQ(params[0].letter, 'A');
    EXPECT_EQ(params[0].value, 1);
    EXPECT_EQ(params[1].letter, 'B');
    EXPECT_EQ(params[2].letter, 'X');
    EXPECT_EQ(params[3].letter, 'U');
    EXPECT_EQ(params[4].letter, 'I');  // J is no call parameter of the lathe
    call.record.ResetBlock();
    EXPECT_TRUE(call.record.m_callParams.empty());

    m_vars[1] = 99;
    FanucCodeClass r;
    // The index is itself an expression: #1 is 99, so 99 + 1 selects #100.
    ASSERT_EQ(r.CheckBlock("#[#1+1]=5", m_vars), 1);
    EXPECT_EQ(m_vars[100], 5);
    ASSERT_EQ(r.CheckBlock("#2=0.123456789", m_vars), 1);
    // 7999 is still accepted as a variable number, while #8000 is refused in
    // ErrorsReachTheOutputList.
    ASSERT_EQ(r.CheckBlock("#7999=-1.5", m_vars), 1);
    EXPECT_EQ(m_vars[2], 0.123456789);  // the exact value, not a rounded text
    EXPECT_EQ(m_vars[7999], -1.5);
    ASSERT_EQ(r.CheckBlock("#3=[#1+1]*2", m_vars), 1);
    EXPECT_EQ(m_vars[3], 200);
    // An assignment's value is an expression whatever it starts with, on both controls.
    const std::pair<const char*, double> assignments[] = {
        {"#11=SIN[30]", 0.5}, {"#11=1+2", 3}, {"#11=-SIN[30]", -0.5}, {"#11=FIX[7.8]", 7}, {"#11=2 X1.", 2}};
    for (const auto& [line, value] : assignments) {
        FanucCodeClass lathe;
        m_vars[11] = 0;
        ASSERT_EQ(lathe.CheckBlock(line, m_vars), 1) << line;
        EXPECT_NEAR(m_vars[11], value, 1e-12) << line;
        FanucCodeClass_M mill;
        mill.ResetBlock();
        // Set back to 0 so that a result left by the lathe record cannot pass for the mill's.
        m_vars[11] = 0;
        ASSERT_EQ(mill.CheckBlock(line, m_vars), 1) << line;
        EXPECT_NEAR(m_vars[11], value, 1e-12) << line;
    }
    EXPECT_TRUE(Errors().empty());
    ASSERT_EQ(r.CheckBlock("G01 X#1 Z[#3/4]", m_vars), 1);
    EXPECT_EQ(r.m_x, 99);
    // #3 was set to [99 + 1] * 2 = 200 above, and 200 / 4 = 50.
    EXPECT_EQ(r.m_z, 50);

    // A short variable array is written only within its size.
    std::vector<double> few(4, 0.0);
    // Four elements hold #0 to #3. Writing #5 is accepted with result 1 but changes nothing, and
    // #3 is the last one that can be stored.
    ASSERT_EQ(r.CheckBlock("#5=1", few), 1);
    ASSERT_EQ(r.CheckBlock("#3=2", few), 1);
    EXPECT_EQ(few[3], 2);
}

TEST_F(FanucCodeClassTest, ErrorsReachTheOutputList) {
    struct Case {
        const char* line;
        int result;
        const char* message;  // "" when none
    };
    // The table below keeps only a pointer into this string, so it has to be declared before the
    // table and outlive it.
    const std::string longNumber = "X" + std::string(128, '1');
    const Case cases[] = {
        {"", 1, ""},
        {"%", 1, ""},
        {"  ", 1, ""},
        {"G01 X1 % Z*", 1, ""},  // the line ends at the '%'
        {"(COMMENT)", 1, ""},
        {"G01 X10. ,C2.", 1, ""},
        {"X1.2.3", 0, "LINEERROR2<X1.2.3>"},
        {"G X1", 0, "LINEERROR2<G X1>"},
        {"IF[#1EQ1]GOTO5", 0, "LINEERROR2<IF[#1EQ1]GOTO5>"},
        {"#8000=1", 0, "LINEERROR2<#8000=1>"},
        {"X", 0, "LINEERROR2<X>"},
        {"X+-1", 0, "LINEERROR2<X+-1>"},
        {"  X1.2.3  ", 0, "LINEERROR2<X1.2.3>"},
        {longNumber.c_str(), 0, ""},
    };
    for (const Case& c : cases) {
        // Emptied for each row, because a refused block must give exactly one message and one box.
        g_OutputMessages.Clear();
        m_boxes.Clear();
        FanucCodeClass r;
        EXPECT_EQ(r.CheckBlock(c.line, m_vars), c.result) << c.line;
        std::vector<std::string> errors = Errors();
        if (c.result) {
            EXPECT_TRUE(errors.empty()) << c.line;
            EXPECT_TRUE(m_boxes.Shown().empty()) << c.line;
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.line;
        // A refused row with an empty message still needs its single error; only the wording is
        // not compared.
        if (*c.message) {
            EXPECT_EQ(errors[0], c.message) << c.line;
        }
        EXPECT_EQ(g_OutputMessages.Snapshot()[0].GetKind(), 21) << c.line;
        ASSERT_EQ(m_boxes.Shown().size(), 1u) << c.line;
        EXPECT_EQ(m_boxes.Shown()[0].text, errors[0]);
    }

    // The words before the error stay in the record; an evaluator error adds its text.
    FanucCodeClass r;
    g_OutputMessages.Clear();
    EXPECT_EQ(r.CheckBlock("G01 X5. Z[1/0]", m_vars), 0);
    EXPECT_EQ(r.m_x, 5);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "LINEERROR2<G01 X5. Z[1/0]> MATHERROR1");  // the list keeps one line
    EXPECT_EQ(m_boxes.Shown().back().text, "LINEERROR2<G01 X5. Z[1/0]>\nMATHERROR1");
    g_OutputMessages.Clear();
    // INF must fail as an expression; a plain conversion such as strtod would accept it as
    // infinity.
    EXPECT_EQ(r.CheckBlock("#1=INF", m_vars), 0);  // an assignment's value is evaluated
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "LINEERROR2<#1=INF> MATHERROR10 INF");
}

// Checks that each message exists in both languages and has the listed number of conversions, so
// that a translation neither drops an argument nor asks for one too many. LINEERROR2, for example,
// takes one, the text of the refused block.
TEST_F(FanucCodeClassTest, ShippedLanguageTextsHaveTheirArguments) {
    struct Key {
        const char* section;
        const char* key;
        int conversions;
    };
    const Key keys[] = {
        {"CNCCODE", "LINEERROR1", 2},  {"CNCCODE", "LINEERROR2", 1},  {"CNCCODE", "BRACKETERROR1", 2},
        {"CNCCODE", "BRACKETERROR2", 1}, {"CNCCODE", "WHILEERROR1", 1}, {"CNCCODE", "WHILEERROR2", 1},
        {"CNCCODE", "WHILEERROR3", 1}, {"CNCCODE", "WHILEERROR4", 1}, {"CNCCODE", "IFERROR1", 1},
        {"CNCCODE", "IFERROR2", 1},    {"CLumoCFLBuffer_M", "MEMORYFULL", 0},
        {"CLumoCFLBuffer_M", "PROGRAMTOOLARGE", 1}, {"CLumoCFLBuffer_M", "PROGRAMNOTTEXT", 1}};
    for (const char* file : {"lang_cn_main.ini", "lang_en_main.ini"}) {
        CIniFile texts;
        texts.SetPath(std::string(KT_SOURCE_DIR) + "/data/common/lang/" + file);
        // A file that cannot be read ends the test here, whereas a bad key is only recorded, so
        // one run reports every faulty key of the files it reads.
        ASSERT_TRUE(texts.ReadFile()) << file;
        for (const Key& k : keys) {
            std::string text = texts.GetValue(k.section, k.key);
            EXPECT_FALSE(text.empty()) << file << " " << k.key;
            EXPECT_EQ(kt::CountConversions(text), k.conversions) << file << " " << k.key;
        }
    }
}
