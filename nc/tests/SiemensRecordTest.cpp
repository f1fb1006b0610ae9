// The block record: defaults from the controller state, the per-block reset and copies.
#include "nc/SiemensCodeClass.h"

#include <gtest/gtest.h>

namespace {

// Builds one controller state with recognisable values and follows a block record through its
// life: made from that state, reset by StartBlock, then copied. StartBlock has two effects that
// the tests separate: it clears the per-block words, and it carries the modal words over into
// their m_nPrev counterparts. The order of writes and StartBlock calls therefore decides what each
// check sees. Each test makes its own record, so nothing carries over between them.
NcEnvironment StateWithMotion1Plane17Tool3() {
    NcEnvironment env;
    env.motion = 1;
    env.plane = 17;
    env.currentTool = 3;
    env.programmedFeed = 120.0;
    env.programmedSpeed = 800.0;
    env.spindle = 1;
    env.coolant = 8;
    env.coordSys = 54;
    env.rParams[0] = 1.5;
    env.rParams[249] = -2.25;
    return env;
}

TEST(SiemensRecordTest, ARecordStartsFromTheControllerState) {
    SiemensCodeClass r(StateWithMotion1Plane17Tool3());
    EXPECT_EQ(r.m_nMotion, 1);
    // Previous values start equal to the current ones, so a new record shows no change of motion,
    // plane or tool.
    EXPECT_EQ(r.m_nPrevMotion, 1);
    EXPECT_EQ(r.m_nPlane, 17);
    EXPECT_EQ(r.m_nPrevPlane, 17);
    EXPECT_EQ(r.m_nTool, 3);
    EXPECT_EQ(r.m_nPrevTool, 3);
    EXPECT_EQ(r.m_nEdge, 0);
    EXPECT_EQ(r.m_nCoordSys, 54);
    EXPECT_EQ(r.m_nPrevCoordSys, 54);
    EXPECT_DOUBLE_EQ(r.m_dFeed, 120.0);
    EXPECT_DOUBLE_EQ(r.m_dSpeed, 800.0);
    EXPECT_EQ(r.m_nSpindle, 1);
    EXPECT_EQ(r.m_nCoolant, 8);
    EXPECT_DOUBLE_EQ(r.m_dR[0], 1.5);
    EXPECT_DOUBLE_EQ(r.m_dR[249], -2.25);
    // Markers before the first StartBlock.
    EXPECT_EQ(r.m_dChamfer, -1.0);
    EXPECT_EQ(r.m_dRounding, -1.0);
    // Radius and rotation are 0 until the first StartBlock, which puts in -1e100; the chamfer is
    // -1 both before and after.
    EXPECT_EQ(r.m_dRadius, 0.0);
    EXPECT_EQ(r.m_dRotation, 0.0);
    EXPECT_EQ(r.m_nTapping, -1);
    EXPECT_EQ(r.m_nNonModal, -1);
    EXPECT_EQ(r.m_nFrameCode, -1);
    EXPECT_EQ(r.m_nMCode, -1);
    EXPECT_EQ(r.m_nG900, 0);
    EXPECT_EQ(r.m_cCycle, 0);
}

TEST(SiemensRecordTest, StartBlockResetsThePerBlockWordsAndKeepsTheModalOnes) {
    SiemensCodeClass r(StateWithMotion1Plane17Tool3());
    r.m_dAxis[0] = 12.5;
    r.m_bAxisSet[0] = 1;
    r.m_dRadius = 5;
    r.m_dRotation = 30;
    r.m_dChamfer = 2;
    r.m_dCentre[1] = 4;
    r.m_dCipPoint[2] = 7;
    r.m_nMCode = 3;
    r.m_nNonModal = 4;
    r.m_dDwell = 2.5;
    r.m_cCycle = 82;
    r.m_nArcDir = -1;
    r.m_bReturn = 1;
    r.m_bOpenAngleSet = 1;
    r.m_dOpenAngle = 90;
    // Differs from the state's motion 1, so the previous motion of 2 checked below can come only
    // from StartBlock.
    r.m_nMotion = 2;
    r.m_nTool = 5;
    r.m_nEdge = 2;
    r.m_nDistMode = 91;
    r.m_nBlockNo = 40;

    r.StartBlock();
    // The coordinate outlives the block and only its flag is cleared, so the flag, not the value,
    // tells whether this block wrote the axis.
    EXPECT_DOUBLE_EQ(r.m_dAxis[0], 12.5);
    EXPECT_EQ(r.m_bAxisSet[0], 0);
    // A negative radius is a real value (CR=-10 selects the longer arc), so -1 could not serve as
    // the marker here.
    EXPECT_EQ(r.m_dRadius, -1e100);
    EXPECT_EQ(r.m_dRotation, -1e100);
    EXPECT_EQ(r.m_dChamfer, -1.0);
    EXPECT_EQ(r.m_dCentre[1], 0.0);
    EXPECT_EQ(r.m_dCipPoint[2], 0.0);
    EXPECT_EQ(r.m_nMCode, -1);
    EXPECT_EQ(r.m_nNonModal, -1);
    EXPECT_EQ(r.m_dDwell, 0.0);
    EXPECT_EQ(r.m_cCycle, 0);
    EXPECT_EQ(r.m_nArcDir, 0);
    EXPECT_EQ(r.m_bReturn, 0);
    EXPECT_EQ(r.m_bOpenAngleSet, 0);
    EXPECT_EQ(r.m_dOpenAngle, 0.0);
    // Modal words stay and become the previous values.
    EXPECT_EQ(r.m_nMotion, 2);
    EXPECT_EQ(r.m_nPrevMotion, 2);
    EXPECT_EQ(r.m_nPrevTool, 5);
    EXPECT_EQ(r.m_nPrevEdge, 2);
    EXPECT_EQ(r.m_nPrevDistMode, 91);
    EXPECT_EQ(r.m_nBlockNo, 40);
    EXPECT_DOUBLE_EQ(r.m_dR[0], 1.5);
}

TEST(SiemensRecordTest, ACopyHasEverythingButTheMessage) {
    SiemensCodeClass r(StateWithMotion1Plane17Tool3());
    r.StartBlock();
    r.m_strMessage = "G7 incorrect";
    r.m_dR[17] = 4.0;
    r.m_nCutComp = 41;
    r.m_nTool = 6;
    // This second call moves tool 6 and compensation 41 into the previous values; without it
    // m_nPrevTool would still be 3.
    r.StartBlock();
    r.m_dTarget[2] = -5;
    SiemensCodeClass copy(&r);
    EXPECT_EQ(copy.GetMessage(), "");
    EXPECT_DOUBLE_EQ(copy.m_dR[17], 4.0);
    EXPECT_EQ(copy.m_nTool, 6);
    EXPECT_EQ(copy.m_nPrevTool, 6);
    EXPECT_EQ(copy.m_nCutComp, 41);
    EXPECT_EQ(copy.m_nPrevCutComp, 41);
    // A newly built record has 0 here, so -1e100 shows that the copy took the source's per-block
    // state.
    EXPECT_EQ(copy.m_dRadius, -1e100);
    EXPECT_DOUBLE_EQ(copy.m_dTarget[2], -5.0);
    EXPECT_EQ(r.GetMessage(), "G7 incorrect");
}

}  // namespace
