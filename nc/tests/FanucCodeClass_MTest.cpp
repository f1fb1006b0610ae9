/*
 * Checks how the milling record turns FANUC block text into fields, alarms and modal state. Blocks
 * go either straight to CheckBlock, with ResetBlock called by hand, or as a list of lines through
 * Mill.Run, whose record is then read. Modal values carry over from one Run to the next on the
 * same Mill, so the order of the checks matters. The parser state, message list and s_lastG live
 * outside the record and outlast it.
 */
#include "nc/FanucCodeClass_M.h"

#include "FanucTestSupport.h"

using Mill = FanucPass<FanucCodeClass_M>;

using FanucCodeClassMTest = FanucTest;

TEST_F(FanucCodeClassMTest, ConstructionAndReset) {
    FanucCodeClass_M r;
    EXPECT_EQ(r.m_oneShotG, 4);
    EXPECT_EQ(r.m_offsetD, 255);
    EXPECT_EQ(r.m_s, FanucCodeClass_M::kNoS);
    EXPECT_EQ(r.m_workG, 54);
    // A fresh record still has one-shot G04: an X word is a dwell.
    ASSERT_EQ(r.CheckBlock("X2.5", m_vars), 1);
    EXPECT_EQ(r.m_dwell, 2.5);
    EXPECT_EQ(r.m_x, 0);

    ASSERT_EQ(r.CheckBlock("G55 S1200 G03 X1. Y2. R3.", m_vars), 1);
    EXPECT_EQ(r.m_arcDir, 1);  // G03 is +1 here, -1 on the lathe
    EXPECT_EQ(r.m_r, 3);
    EXPECT_EQ(r.m_workG, 54);  // in effect from the next block on
    EXPECT_EQ(FanucCodeClass::s_lastG, 3);
    // ResetBlock is the boundary between blocks: G55 takes effect here (54 becomes 55), S and R
    // fall back to their "not programmed" values, and the motion code 3 survives as modal.
    r.ResetBlock();
    EXPECT_EQ(FanucCodeClass::s_lastG, 0);  // the milling reset clears the last G
    EXPECT_EQ(r.m_workG, 55);
    EXPECT_EQ(r.m_s, FanucCodeClass_M::kNoS);
    EXPECT_EQ(r.m_r, FanucCodeClass_M::kNoR);
    EXPECT_EQ(r.m_motionG, 3);

    ASSERT_EQ(r.CheckBlock("G81 Z-5. R2. Q1. K3", m_vars), 1);
    r.CancelCycle();
    EXPECT_EQ(r.m_cycleG, 80);
    EXPECT_EQ(r.m_cycleZ, 0);
    EXPECT_EQ(r.m_repeatK, 0);
}

TEST_F(FanucCodeClassMTest, Words) {
    // Every dwell form means 1.5 s: X in seconds, or in milliseconds without a point; P in ms.
    for (const char* line : {"G04 X1.5", "G04 X1500", "G04 P1500"}) {
        // A new Mill for each spelling, so a dwell left by the previous line cannot make the check
        // pass.
        Mill dwell(m_vars);
        ASSERT_EQ(dwell.Run({line}), 1) << line;
        EXPECT_DOUBLE_EQ(dwell.record.m_dwell, 1.5) << line;
    }

    // This one record serves all the blocks below; several expectations rest on values left by
    // earlier ones.
    Mill m(m_vars);
    ASSERT_EQ(m.Run({"G02 X1. Y2. I3. J4. F100"}), 1);
    EXPECT_EQ(m.record.m_arcDir, -1);
    EXPECT_EQ(m.record.m_i, 3);
    EXPECT_EQ(m.record.m_j, 4);
    EXPECT_EQ(m.record.m_blockKind, 1);
    EXPECT_EQ(m.record.m_f, 100);

    ASSERT_EQ(m.Run({"G51.1 X10."}), 1);
    // The decimal G code is held as an integer times ten: 51.1 becomes 511.
    EXPECT_EQ(m.record.m_mirrorG, 511);
    EXPECT_EQ(m.record.m_mirrorChanged, 1);
    EXPECT_EQ(m.record.m_mirrorX, 10);
    EXPECT_EQ(m.record.m_hasMirrorX, 1);
    // Still the 1 from the G02 block, since the X10. went to the mirror position.
    EXPECT_EQ(m.record.m_x, 1);  // not moved

    ASSERT_EQ(m.Run({"G51 X0 Y0 P2000"}), 1);
    // X0 is a programmed centre, so a flag and not the value tells it from a missing word.
    EXPECT_EQ(m.record.m_hasScaleCentreX, 1);
    EXPECT_EQ(m.record.m_hasScaleCentreY, 1);
    // P counts in thousandths: 2000 gives factor 2, on all three axes.
    EXPECT_EQ(m.record.m_scaleX, 2);
    EXPECT_EQ(m.record.m_scaleY, 2);
    EXPECT_EQ(m.record.m_scaleZ, 2);
    ASSERT_EQ(m.Run({"G50"}), 1);
    // Cancelling restores factor 1, not 0, and drops the centre flag.
    EXPECT_EQ(m.record.m_scaleX, 1);
    EXPECT_EQ(m.record.m_hasScaleCentreX, 0);

    ASSERT_EQ(m.Run({"G68 X5. Y6. R30."}), 1);
    EXPECT_EQ(m.record.m_rotCentreX, 5);
    EXPECT_EQ(m.record.m_rotR, 30);
    EXPECT_EQ(m.record.m_rotationChanged, 1);

    ASSERT_EQ(m.Run({"G91 G16 G01 Y10.", "Y10."}), 1);
    // Under G91 the polar angle adds up over the blocks, 10 + 10 = 20, while m_y holds just the
    // word's own 10.
    EXPECT_EQ(m.record.m_polarAngle, 20);
    EXPECT_EQ(m.record.m_y, 10);

    ASSERT_EQ(m.Run({"G90 G54.1 H5 D7 T12 M06"}), 1);
    EXPECT_EQ(m.record.m_modalWorkG, 54);
    EXPECT_EQ(m.record.m_offsetH, 5);
    EXPECT_EQ(m.record.m_offsetD, 7);
    EXPECT_EQ(m.record.m_toolNo, 12);
    ASSERT_EQ(m.Run({"G49"}), 1);
    EXPECT_EQ(m.record.m_offsetH, 0);
    // G49 clears H but the offset it replaced stays readable here.
    EXPECT_EQ(m.record.m_prevH, 5);

    // Drilling cycle words.
    ASSERT_EQ(m.Run({"G91 G83 X5. Z-10. R-2. Q2. P500 K4"}), 1);
    EXPECT_EQ(m.record.m_blockKind, 2);
    EXPECT_EQ(m.record.m_cycleZ, -10);
    // Under G91 the record keeps the signed word; it does not add it to a level.
    EXPECT_EQ(m.record.m_cycleR, -2);
    EXPECT_EQ(m.record.m_cycleQ, 2);
    EXPECT_EQ(m.record.m_cycleP, 500);
    EXPECT_EQ(m.record.m_repeatK, 4);

    // Values without a decimal point are scaled, Y as X and Z.
    m.record.SetScale(0.001);
    ASSERT_EQ(m.Run({"G90 G01 X1000 Y2000 Z-500"}), 1);
    EXPECT_DOUBLE_EQ(m.record.m_x, 1);
    EXPECT_DOUBLE_EQ(m.record.m_y, 2);
    EXPECT_DOUBLE_EQ(m.record.m_z, -0.5);

    ASSERT_EQ(m.Run({"G65 P9010 A1. X2. M3"}), 1);
    EXPECT_EQ(m.record.m_callP, 9010);
    // Five words give four parameters, G first and M last; the program number P is found in
    // m_callP.
    ASSERT_EQ(m.record.m_callParams.size(), 4u);  // the G65 word itself too
    EXPECT_EQ(m.record.m_callParams[0].letter, 'G');
    EXPECT_EQ(m.record.m_callParams[3].letter, 'M');
}

TEST_F(FanucCodeClassMTest, MirrorMCodes) {
    const std::pair<std::vector<const char*>, int> cases[] = {
        {{"M31", "M32"}, 191}, {{"M31", "M32", "M34"}, -96}, {{"M95", "M96", "M35"}, -95},
        {{"M96", "M34"}, 94},  {{"M82", "M81"}, 191},        {{"M95", "M80"}, 94},
    };
    for (const auto& [lines, expected] : cases) {
        // Mirror codes build on the state left by earlier ones, so each sequence needs a fresh
        // record.
        Mill m(m_vars);
        ASSERT_EQ(m.Run(lines), 1);
        EXPECT_EQ(m.record.m_mirrorM, expected) << *lines.begin();
    }
    Mill m(m_vars);
    ASSERT_EQ(m.Run({"M03 M08"}), 1);
    EXPECT_EQ(m.record.m_spindle, 1);
    EXPECT_EQ(m.record.m_coolant, 8);
    ASSERT_EQ(m.Run({"M19 M845"}), 1);
    // The spindle was 1 from M03 in the previous Run, so this shows it being stopped and not
    // merely a default.
    EXPECT_EQ(m.record.m_spindle, 0);
}

TEST_F(FanucCodeClassMTest, AlarmsOfRefusedLines) {
    struct Case {
        std::vector<const char*> lines;
        int result, alarm;
    };
    // A refused line must be the last of its case, because the message is compared with
    // lines.back(). In the two G81 pairs, G01 in the second block makes the corner legal; without
    // it the cycle is still active and alarm 52 follows.
    const Case cases[] = {
        {{"G01 X10. ,C2."}, 1, 0},
        {{"G01 X10. ,R2."}, 1, 0},
        {{"G01 X10. ,F2."}, 0, 53},
        {{"G00 X10. ,C2."}, 0, 52},
        {{"G81 Z-5. R1.", "G01 X1. ,R2."}, 1, 0},
        {{"G81 Z-5. R1.", "X1. ,R2."}, 0, 52},
        {{"X"}, 0, 5},
        {{"X1.2.3"}, 0, 5},
        {{"#8000=1"}, 0, 9},
        {{"IF[#1EQ1]GOTO5"}, 0, 5},
        {{"G81 Z-5.", "G18"}, 0, 21},
        {{"G17 G81 Z-5.", "G17"}, 1, 0},
        {{"G07"}, 0, 10},
        {{"G54.1"}, 1, 0},
        {{"M20"}, 0, 0},  // refused without an alarm number
        {{"G01 X1 Y2", "X3 , Y4"}, 0, 53},
    };
    for (const Case& c : cases) {
        // These globals outlive each Mill; without clearing them a refusal would spill into the
        // next case's alarm and message counts.
        g_FanucParserState.currentAlarm = 0;
        g_OutputMessages.Clear();
        m_boxes.Clear();
        Mill m(m_vars);
        EXPECT_EQ(m.Run(c.lines), c.result) << *c.lines.begin();
        EXPECT_EQ(g_FanucParserState.currentAlarm, c.alarm) << *c.lines.begin();
        // Every refusal gives exactly one message and one box, even M20, which sets no alarm
        // number.
        EXPECT_EQ(Errors().size(), c.result ? 0u : 1u) << *c.lines.begin();
        EXPECT_EQ(m_boxes.Shown().size(), c.result ? 0u : 1u) << *c.lines.begin();
        // The count check above does not stop the test, so an empty list must be kept from being
        // indexed.
        if (!c.result && !Errors().empty()) {
            EXPECT_EQ(Errors()[0], "LINEERROR2<" + std::string(c.lines.back()) + ">");
        }
    }

    // The refused word leaves the words before it; the chamfer is the value as written.
    Mill m(m_vars);
    ASSERT_EQ(m.Run({"G01 X10. ,C2."}), 1);
    EXPECT_EQ(m.record.m_chamfer, 2);
    EXPECT_EQ(m.record.m_x, 10);
    EXPECT_EQ(FanucCodeClass_M::s_commaFlag, 0);
    ASSERT_EQ(m.Run({"G01 X5. ,R-3."}), 1);
    // The sign of a corner radius is dropped, -3 becomes 3, and the chamfer of the previous block
    // does not carry over.
    EXPECT_EQ(m.record.m_cornerR, 3);
    EXPECT_EQ(m.record.m_chamfer, 0);
    EXPECT_EQ(m.Run({"G01 X7. G07 Y1."}), 0);
    EXPECT_EQ(m.record.m_x, 7);
    EXPECT_EQ(m.record.m_hasY, false);
}

TEST_F(FanucCodeClassMTest, MillingWordServices) {
    // A comma ends a milling expression; the search walks with the milling address rule.
    EXPECT_EQ(FanucCodeClass_M::FindWordPositionEx("G01X[#1],C2.", 0, "C2."), 3);  // the comma is a word of its own
    EXPECT_EQ(FanucCodeClass_M::CountTokens("XY10Z5"), 3);  // X, Y10, Z5
    EXPECT_EQ(FanucCodeClass::CountTokens("XY10Z5"), 2);
    // A function name stays one token, although the adjacent addresses X and Y are split.
    EXPECT_EQ(FanucCodeClass_M::CountTokens("SIN10"), 1);
    std::string letters[10];
    int count = 0;
    FanucCodeClass_M::GetWordLetters("N10G01X1", letters, count);
    EXPECT_EQ(count, 3);
}
