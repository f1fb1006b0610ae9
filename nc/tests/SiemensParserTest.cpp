// The block parser: lines into words, or into the error key that was shown.
#include "nc/SiemensCodeClass.h"
#include "nc/tests/NcMessagesFixture.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

class SiemensParserTest : public NcMessagesFixture {
protected:
    // A working record as the translator keeps it: built, then prepared for the first block.
    static SiemensCodeClass Record(int skipBlocks = 0) {
        NcEnvironment env;
        env.skipBlocks = skipBlocks;
        env.rParams[2] = 3.0;
        env.rParams[12] = 1.5;
        SiemensCodeClass r(env);
        r.StartBlock();
        return SiemensCodeClass(&r);
    }
};

using Check = std::function<void(const SiemensCodeClass&)>;

// Short decimals take a quicker way than long ones: both give the correctly rounded value.
TEST_F(SiemensParserTest, NumbersReadExactly) {
    for (const char* number : {"0", "-0", "7", "-20", "0.1", "-0.3", "1.005", "123456789012.345", "999999999999999",
                               "0.000000000000001", "1234567890123456", "0.1234567890123456789", "-33.333333333333333",
                               "2.5", "+4.75", ".5", "5.", "00012.50"}) {
        SCOPED_TRACE(number);
        SiemensCodeClass r = Record();
        ASSERT_EQ(r.ParseBlock(std::string("X") + number), 1);
        const char* digits = number[0] == '+' ? number + 1 : number;
        double expected = 0;
        std::from_chars(digits, digits + std::strlen(digits), expected, std::chars_format::fixed);
        EXPECT_EQ(std::memcmp(&r.m_dAxis[0], &expected, sizeof expected), 0) << r.m_dAxis[0] << " " << expected;
    }
}

TEST_F(SiemensParserTest, LinesGiveTheirWords) {
    const struct {
        const char* line;
        Check check;
    } cases[] = {
        {"N10 G1 X5", [](auto& r) { EXPECT_EQ(r.m_nBlockNo, 10); EXPECT_EQ(r.m_nMotion, 1); EXPECT_EQ(r.m_dAxis[0], 5.0); }},
        {"G1 X=1 Y=2 Z=3 I=4 J=5 K=6 F=7 S=8", [](auto& r) {
             EXPECT_EQ(r.m_dAxis[0], 1.0); EXPECT_EQ(r.m_dAxis[1], 2.0); EXPECT_EQ(r.m_dAxis[2], 3.0);
             EXPECT_EQ(r.m_dCentre[0], 4.0); EXPECT_EQ(r.m_dCentre[1], 5.0); EXPECT_EQ(r.m_dCentre[2], 6.0);
             EXPECT_EQ(r.m_dFeed, 7.0); EXPECT_EQ(r.m_dSpeed, 8.0); }},
        {"G25 X1", [](auto& r) { EXPECT_EQ(r.m_nFrameCode, 25); EXPECT_EQ(r.m_nArcDir, 0); }},
        {"G332 G60 G71 G90 G95 G450 G601 G900 G500 G57 G56 G54", [](auto& r) {
             EXPECT_EQ(r.m_nTapping, 332); EXPECT_EQ(r.m_nPathMode, 60); EXPECT_EQ(r.m_nUnits, 71);
             EXPECT_EQ(r.m_nDistMode, 90); EXPECT_EQ(r.m_nFeedMode, 95); EXPECT_EQ(r.m_nCornerMode, 450);
             EXPECT_EQ(r.m_nStopWindow, 601); EXPECT_EQ(r.m_nG900, 900); EXPECT_EQ(r.m_nCoordSys, 54); }},
        {"M0", [](auto& r) { EXPECT_EQ(r.m_nMCode, 0); EXPECT_EQ(r.m_nSpindle, 0); }},
        {"M17 M41", [](auto& r) { EXPECT_EQ(r.m_nMCode, 41); }},
        {"M3 M5", [](auto& r) { EXPECT_EQ(r.m_nSpindle, 0); }},
        {"M3 M2", [](auto& r) { EXPECT_EQ(r.m_nSpindle, 0); EXPECT_EQ(r.m_nCoolant, 9); }},
        {"M9", [](auto& r) { EXPECT_EQ(r.m_nCoolant, 9); }},
        {"G1 X 10 Y20", [](auto& r) { EXPECT_EQ(r.m_dAxis[0], 10.0); EXPECT_EQ(r.m_dAxis[1], 20.0); }},
        {"G1X10Y20Z-5", [](auto& r) { EXPECT_EQ(r.m_dAxis[2], -5.0); EXPECT_EQ(r.m_bAxisSet[2], 1); }},
        {"G0 X+1.25 Z.5", [](auto& r) { EXPECT_EQ(r.m_nMotion, 0); EXPECT_EQ(r.m_dAxis[0], 1.25); EXPECT_EQ(r.m_dAxis[2], 0.5); }},
        {"G2 X10 Y0 I5 J0 F200", [](auto& r) {
             EXPECT_EQ(r.m_nMotion, 2); EXPECT_EQ(r.m_nArcDir, -1); EXPECT_EQ(r.m_dCentre[0], 5.0); EXPECT_EQ(r.m_dFeed, 200.0); }},
        {"G3 X10 CR=5", [](auto& r) { EXPECT_EQ(r.m_nArcDir, 1); EXPECT_EQ(r.m_dRadius, 5.0); }},
        {"G3 AR=90 I5 K7", [](auto& r) { EXPECT_EQ(r.m_dOpenAngle, 90.0); EXPECT_EQ(r.m_bOpenAngleSet, 1); EXPECT_EQ(r.m_dCentre[2], 7.0); }},
        {"G33 Z-10 K2", [](auto& r) { EXPECT_EQ(r.m_nMotion, 33); EXPECT_EQ(r.m_dCentre[2], 0.0); }},
        {"G331 Z-10 K1.5", [](auto& r) { EXPECT_EQ(r.m_nTapping, 331); EXPECT_EQ(r.m_dCentre[2], 0.0); }},
        {"G5 IX=5 JY=3 X10", [](auto& r) { EXPECT_EQ(r.m_dCipPoint[0], 5.0); EXPECT_EQ(r.m_dCipPoint[1], 3.0); EXPECT_EQ(r.m_dCipPoint[2], -1e10); }},
        {"G1 IX=5 X1", [](auto& r) { EXPECT_EQ(r.m_dCipPoint[0], 0.0); }},
        {"G1 CR 5 X1", [](auto& r) { EXPECT_EQ(r.m_dRadius, -1e100); EXPECT_EQ(r.m_dAxis[0], 1.0); }},
        {"G4 F2.5", [](auto& r) { EXPECT_EQ(r.m_nNonModal, 4); EXPECT_EQ(r.m_dDwell, 2.5); }},
        {"G4 S10", [](auto& r) { EXPECT_EQ(r.m_dDwell, -10.0); }},
        {"F2.5 G4", [](auto& r) { EXPECT_EQ(r.m_dFeed, 2.5); EXPECT_EQ(r.m_dDwell, 0.0); }},
        {"G1 G41 X10", [](auto& r) { EXPECT_EQ(r.m_nMotion, 1); EXPECT_EQ(r.m_nCutComp, 41); EXPECT_EQ(r.m_bCutCompSet, 1); }},
        {"G2 G40 X10", [](auto& r) { EXPECT_EQ(r.m_nMotion, 2); EXPECT_EQ(r.m_nArcDir, -1); EXPECT_EQ(r.m_nCutComp, 40); }},
        {"G41 G1 X10", [](auto& r) { EXPECT_EQ(r.m_nMotion, 1); }},
        {"G18 G55 G64 G70 G91 G94 G451 G602 G901 G9 G53", [](auto& r) {
             EXPECT_EQ(r.m_nPlane, 18); EXPECT_EQ(r.m_nCoordSys, 55); EXPECT_EQ(r.m_bCoordSysSet, 1);
             EXPECT_EQ(r.m_nPathMode, 64); EXPECT_EQ(r.m_nUnits, 70); EXPECT_EQ(r.m_nDistMode, 91);
             EXPECT_EQ(r.m_nFeedMode, 94); EXPECT_EQ(r.m_nCornerMode, 451); EXPECT_EQ(r.m_nStopWindow, 602);
             EXPECT_EQ(r.m_nG900, 901); EXPECT_EQ(r.m_nExactStopBlock, 9); EXPECT_EQ(r.m_nSuppressOffset, 53); }},
        {"G158 X10", [](auto& r) { EXPECT_EQ(r.m_nFrameCode, 158); EXPECT_EQ(r.m_dProgOffset[0], 0.0); }},
        {"G258 RPL=30", [](auto& r) { EXPECT_EQ(r.m_nFrameCode, 258); EXPECT_EQ(r.m_dRotation, 30.0); }},
        {"G74 X0", [](auto& r) { EXPECT_EQ(r.m_nNonModal, 74); }},
        {"T3 D2 S800 M3", [](auto& r) { EXPECT_EQ(r.m_nTool, 3); EXPECT_EQ(r.m_nEdge, 2); EXPECT_EQ(r.m_dSpeed, 800.0); EXPECT_EQ(r.m_nSpindle, 1); }},
        {"T4", [](auto& r) { EXPECT_EQ(r.m_nEdge, 1); }},
        {"M4", [](auto& r) { EXPECT_EQ(r.m_nSpindle, 2); EXPECT_EQ(r.m_nMCode, 4); }},
        {"M8", [](auto& r) { EXPECT_EQ(r.m_nCoolant, 8); }},
        {"M30", [](auto& r) { EXPECT_EQ(r.m_nCoolant, 9); EXPECT_EQ(r.m_nSpindle, 0); }},
        {"M3 M6", [](auto& r) { EXPECT_EQ(r.m_nMCode, 6); EXPECT_EQ(r.m_nSpindle, 1); }},  // the option is off
        {"G1 X10 CHF=2 RND=1.5", [](auto& r) { EXPECT_EQ(r.m_dChamfer, 2.0); EXPECT_EQ(r.m_dRounding, 1.5); }},
        {"LCYC82", [](auto& r) { EXPECT_EQ(r.m_cCycle, 82); }},
        {"RET", [](auto& r) { EXPECT_EQ(r.m_bReturn, 1); }},
        {"R1=R2*2 X=R1", [](auto& r) { EXPECT_EQ(r.m_dR[1], 6.0); EXPECT_EQ(r.m_dAxis[0], 6.0); }},
        {"R1=R2+R12 Y10", [](auto& r) { EXPECT_EQ(r.m_dR[1], 4.5); EXPECT_EQ(r.m_dAxis[1], 10.0); }},
        {"X=2*SIN(30)+R12", [](auto& r) { EXPECT_NEAR(r.m_dAxis[0], 2.5, 1e-9); }},
        {"X(R2+1)", [](auto& r) { EXPECT_EQ(r.m_dAxis[0], 4.0); }},
        {"R249=-1 X=R249*R2", [](auto& r) { EXPECT_EQ(r.m_dAxis[0], -3.0); }},
        {"", [](auto& r) { EXPECT_EQ(r.m_bAxisSet[0], 0); }},
        {"%", [](auto& r) { EXPECT_EQ(r.m_bAxisSet[0], 0); }},
        {"G1 X5 % Y7", [](auto& r) { EXPECT_EQ(r.m_dAxis[0], 5.0); EXPECT_EQ(r.m_bAxisSet[1], 0); }},
        {"G1 X5 )", [](auto& r) { EXPECT_EQ(r.m_dAxis[0], 5.0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SiemensCodeClass r = Record();
        ASSERT_EQ(r.ParseBlock(c.line), 1) << r.GetErrorKey();
        c.check(r);
    }
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_EQ(g_OutputMessages.Size(), 0u);
}

TEST_F(SiemensParserTest, MalformedWordsAreShownWithTheirKey) {
    const struct {
        const char* line;
        const char* key;
        const char* shown;  // the English text
    } cases[] = {
        {"G1 X  10", "LINEERROR2", "Program error in the block: G1 X  10"},
        {"G1 X", "LINEERROR2", nullptr},
        {"G1 X1.2.3", "LINEERROR2", nullptr},
        {"G1 X+-5", "LINEERROR2", nullptr},
        {"G1 X=", "LINEERROR2", nullptr},
        {"G1 W10", "LINEERR", "Block G1 W10: the address W is not allowed."},
        {"R250=1", "LINEERR", nullptr},
        {"R01=1", "LINEERR", nullptr},
        {"G7", "ERRINLINE", "Error in block G7: G7 is not allowed"},
        {"M98", "ERRINLINE", "Error in block M98: M98 is not allowed"},
        {"LCYC86", "ERRINLINE", "Error in block LCYC86: LCYC86 is not allowed"},
        {"G99999999999", "ERRINLINE", nullptr},
        {"X=1/0", "LINEERROR2", "Program error in the block: X=1/0\nDivision by zero"},
        {"X=R1+", "LINEERROR2", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        m_boxes.Clear();
        SiemensCodeClass r = Record();
        EXPECT_EQ(r.ParseBlock(c.line), 0);
        EXPECT_EQ(r.GetErrorKey(), c.key);
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        if (c.shown) {
            EXPECT_EQ(m_boxes.Shown()[0].text, c.shown);
        }
    }
    EXPECT_EQ(g_OutputMessages.Size(), std::size(cases));

    // A rejected word leaves the words before it stored.
    SiemensCodeClass r = Record();
    EXPECT_EQ(r.ParseBlock("X5 M98"), 0);
    EXPECT_EQ(r.m_dAxis[0], 5.0);
    EXPECT_EQ(r.m_nMCode, 98);
}

TEST_F(SiemensParserTest, OverlongValuesAreRefusedNotCut) {
    SiemensCodeClass r = Record();
    std::string digits(127, '1');
    digits[0] = '.';
    EXPECT_EQ(r.ParseBlock("X" + digits), 1);
    EXPECT_EQ(r.ParseBlock("X" + digits + "1"), 0);
    EXPECT_EQ(r.GetErrorKey(), "LINEERROR2");
    EXPECT_EQ(r.ParseBlock("X=" + std::string(200, '1')), 0);
    EXPECT_EQ(r.GetErrorKey(), "LINEERROR2");
}

TEST_F(SiemensParserTest, RParametersReadBackExactly) {
    SiemensCodeClass r = Record();
    r.m_dR[1] = 0.0004;
    r.m_dR[10] = -2.5;
    r.m_dR[100] = 1.0 / 3.0;
    EXPECT_EQ(r.ListRParameters("R1*R10+R100"), "R100=0.3333333333333333;R10=-2.5;R1=0.0004");
    EXPECT_EQ(r.ListRParameters("X10"), "");
    // The longest name of R0 .. R249 at each R: R1000 names R100, R250 names R25, R05 names R0.
    EXPECT_EQ(r.ListRParameters("R1000+R250*R05-R1"), "R100=0.3333333333333333;R25=0;R1=0.0004;R0=0");
    ASSERT_EQ(r.ParseBlock("X=R1*1000"), 1);
    EXPECT_DOUBLE_EQ(r.m_dAxis[0], 0.4);
    ASSERT_EQ(r.ParseBlock("Y=R100*3"), 1);
    EXPECT_DOUBLE_EQ(r.m_dAxis[1], 1.0);
    ASSERT_EQ(r.ParseBlock("Z=R10-R10-R10"), 1);
    EXPECT_DOUBLE_EQ(r.m_dAxis[2], 2.5);
}

TEST_F(SiemensParserTest, SkipBlocksAndComments) {
    SiemensCodeClass off = Record(0), on = Record(1);
    std::string line = " /N10 G1 X5";
    EXPECT_EQ(off.CheckSkipBlock(line), 0);
    EXPECT_EQ(line, "N10 G1 X5");
    line = "/N10 G1 X5";
    EXPECT_EQ(on.CheckSkipBlock(line), 1);

    const struct {
        const char* line;
        const char* stripped;
        int status;
    } comments[] = {{"N20 G1 X10 ; to the edge", "N20 G1 X10 ", 0}, {"%", "%", -2}, {"%_N_MAIN_MPF", "%_N_MAIN_MPF", -2},
                    {"   ", "", -2}, {"; only a comment", "", 0}};
    for (const auto& c : comments) {
        std::string l = c.line;
        int status = 0;
        EXPECT_EQ(off.StripComment(l, status), 1);
        EXPECT_EQ(l, c.stripped) << c.line;
        EXPECT_EQ(status, c.status) << c.line;
    }
    SiemensCodeClass r = Record();
    std::string comment = "N20 G1 X10 ; X99";
    int status = 0;
    r.StripComment(comment, status);
    ASSERT_EQ(r.ParseBlock(comment), 1);
    EXPECT_EQ(r.m_dAxis[0], 10.0);
}

TEST_F(SiemensParserTest, LabelsAreCollectedOncePerLine) {
    SiemensCodeClass r = Record();
    std::vector<std::string> labels;
    std::vector<int> jumps;
    std::string error;
    const struct {
        const char* line;
        int result;
        const char* key;
        const char* after;
    } lines[] = {
        {"LOOP1:", 1, "", ""},
        {"N10 G1 X5", 1, "", "N10 G1 X5"},
        {"N20 END_1: G1 X0", 1, "", "N20G1X0"},
        {"1: G1 X2", 1, "", "G1X2"},
        {"N30 A: X1", 0, "LABEL2CHARERR", nullptr},
        {"N30 A1: X1", 0, "LABEL2CHARUNLINEERR", nullptr},
        {"NX: X1", 0, "AFTERNERR", nullptr},
        {"LOOP1: X1", 0, "LABELDUMP", nullptr},
    };
    int index = 0;
    for (const auto& l : lines) {
        SCOPED_TRACE(l.line);
        std::string line = l.line;
        EXPECT_EQ(r.HandleLabel(line, labels, jumps, index, error), l.result);
        EXPECT_EQ(r.GetErrorKey(), l.key);
        if (l.after) {
            EXPECT_EQ(line, l.after);
        }
        if (l.result) ++index;
        else EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"LOOP1", "", "END_1", "1"}));
    std::string longLabel = std::string(64, 'L') + ":";
    EXPECT_EQ(r.HandleLabel(longLabel, labels, jumps, index, error), 0);
    EXPECT_EQ(r.GetErrorKey(), "LABELERR");

    // A line seen again (after a backward jump) is stripped but not collected again.
    std::string again = "LOOP1: G1 X3";
    EXPECT_EQ(r.HandleLabel(again, labels, jumps, 0, error), 1);
    EXPECT_EQ(again, "G1X3");
    EXPECT_EQ(labels.size(), 4u);
    jumps.assign(SiemensCodeClass::kMaxJumps + 1, 0);
    EXPECT_EQ(r.HandleLabel(again, labels, jumps, 0, error), 0);
    EXPECT_EQ(r.GetErrorKey(), "INCORRECT");
}

TEST_F(SiemensParserTest, SyntaxCheckFindsTheOffendingCharacter) {
    SiemensCodeClass r = Record();
    std::string message;
    int position = 0;
    EXPECT_EQ(r.CheckBlockSyntax("  ", message, position), 1);
    EXPECT_EQ(message, "OK");
    EXPECT_EQ(position, -2);
    EXPECT_EQ(r.CheckBlockSyntax("G1 X10 Y=R1*2", message, position), 1);
    EXPECT_EQ(position, -1);
    EXPECT_EQ(r.CheckBlockSyntax("G1 X", message, position), 0);
    EXPECT_EQ(r.GetErrorKey(), "ERRFOLLOWNUM");
    EXPECT_EQ(position, 4);
    EXPECT_EQ(r.CheckBlockSyntax("G1 X1.2.3", message, position), 0);
    EXPECT_EQ(r.GetErrorKey(), "ERRLINECHAR");
    EXPECT_EQ(position, 7);
    EXPECT_EQ(r.CheckBlockSyntax("G1 Q5", message, position), 0);
    EXPECT_EQ(r.GetErrorKey(), "LINEERR");
    // Nothing was stored.
    EXPECT_EQ(r.m_bAxisSet[0], 0);

    int end = 0;
    EXPECT_EQ(SiemensCodeClass::SkipComparisonOperator("R1 >= 5", "5", 2, end), 1);
    EXPECT_EQ(end, 5);
    EXPECT_EQ(SiemensCodeClass::SkipComparisonOperator("R1 >= 5", "", 2, end), 0);
}

}  // namespace

namespace {

TEST(SiemensParserOptionTest, M6StopsTheSpindleOnlyWithItsOption) {
    for (int option : {0, 1}) {
        NcEnvironment env;
        env.m6StopsSpindle = option;
        env.spindle = 1;
        SiemensCodeClass r(env);
        r.StartBlock();
        ASSERT_EQ(r.ParseBlock("M6"), 1);
        EXPECT_EQ(r.m_nSpindle, option ? 0 : 1);
    }
}

}  // namespace
