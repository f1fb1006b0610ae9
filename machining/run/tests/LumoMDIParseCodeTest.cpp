/*
 * Feeds single MDA lines to CLumoMDIParseCode and checks three results together: the return value,
 * the error text and the fields the words were stored in. The table test takes a new parser for
 * each line, so a row shows that line alone. The second test sends several lines through one
 * parser to show which values carry over and which start again.
 */
#include "machining/run/LumoMDIParseCode.h"

#include "common/GlobalIni.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MdiParseTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_LangMain.SetValue("CNCCODE", "LINEERROR2", "E2 %s");
        // Each key serves as its own text, so a failed expectation shows which refusal the parser
        // chose.
        for (const char* key : {"ERRINLINE", "ERRINLINEDVALUE", "ERRINLINECRVALUE", "ERRINLINEARVALUE"})
            g_LangMain.SetValue("LumoMDIParseDecode", key, std::string(key) + " %s");
    }
    // The language table is global, so texts left in it would reach later tests.
    void TearDown() override { g_LangMain.Reset(); }
};

// One line on a fresh reader: accepted or the error key, then what it stored.
TEST_F(MdiParseTest, LinesOfTheDialect) {
    struct Case {
        const char* line;
        const char* error;  // empty: accepted
        // Checked on refused lines too: reading stops at the refused word, so "G95 G1 X10" leaves
        // 95, not 1.
        int motion;
        double x;
        // Tells a programmed zero from a missing word: "G28 X0" gives x 0 with hasX 1, "G1.7"
        // gives x 0 with hasX 0.
        int hasX, hasY;
    };
    // Blanks matter: one between address and value is accepted, two are an error, and two between
    // words end the reading without an error, so "G1  X10" stores no X. An R assignment also ends
    // it: "X10 R1=5 Y3" stores X but not Y.
    const Case cases[] = {
        {"g1 x10", "", 1, 10, 1, 0},
        {"G01X10Y5", "", 1, 10, 1, 1},
        {"G1 X 10", "", 1, 10, 1, 0},
        {"G1  X10", "", 1, 0, 0, 0},
        {"G1 X  10", "E2", 1, 0, 0, 0},
        {"X10 R1=5 Y3", "", 0, 10, 1, 0},
        {"G1 X", "E2", 1, 0, 0, 0},
        {"RET", "E2", 0, 0, 0, 0},
        {"X1.2.3", "E2", 0, 0, 0, 0},
        {"X-", "E2", 0, 0, 0, 0},
        {"X.", "E2", 0, 0, 0, 0},
        {"X+5", "", 0, 5, 1, 0},
        {"X-.5", "", 0, -0.5, 1, 0},
        {"G1.7", "", 1, 0, 0, 0},
        {"D0", "", 0, 0, 0, 0},
        {"D10", "ERRINLINEDVALUE", 0, 0, 0, 0},
        {"D-1", "ERRINLINEDVALUE", 0, 0, 0, 0},
        {"CR=0", "ERRINLINECRVALUE", 0, 0, 0, 0},
        {"AR=360", "ERRINLINEARVALUE", 0, 0, 0, 0},
        {"AR=0", "ERRINLINEARVALUE", 0, 0, 0, 0},
        {"AR=359.9", "", 0, 0, 0, 0},
        {"M3 M8", "ERRINLINE", 0, 0, 0, 0},
        {"M30", "ERRINLINE", 0, 0, 0, 0},
        {"M2", "ERRINLINE", 0, 0, 0, 0},
        {"G4", "ERRINLINE", 4, 0, 0, 0},
        {"G33", "ERRINLINE", 33, 0, 0, 0},
        // A code MDA cannot carry out is refused even when a motion code follows it.
        {"G95 G1 X10", "ERRINLINE", 95, 0, 0, 0},
        {"G70 G1 X1", "ERRINLINE", 70, 0, 0, 0},
        {"G41 G0 X10", "ERRINLINE", 41, 0, 0, 0},
        {"G0 G1 X10", "", 1, 10, 1, 0},
        {"G28 X0", "", 28, 0, 1, 0},
        {"G74 Z0", "", 74, 0, 0, 0},
        {"G158 X5", "", 0, 5, 1, 0},
        {"N10", "", 0, 0, 0, 0},
        {"", "", 0, 0, 0, 0},
        {"   ", "", 0, 0, 0, 0},
        {"R1=5", "", 0, 0, 0, 0},
        {"L10", "", 0, 0, 0, 0},
        // A "%" ends the words of its line.
        {"X10 % Y5", "", 0, 10, 1, 0},
        {"X10%Y5", "", 0, 10, 1, 0},
    };
    for (const Case& c : cases) {
        CLumoMDIParseCode p;
        const int accepted = p.ParseLine(c.line);
        const std::string error = c.error;
        EXPECT_EQ(accepted, error.empty() ? 1 : 0) << c.line;
        if (!error.empty()) {
            // The message quotes the whole line, not just the refused word.
            EXPECT_EQ(p.Error(), error + " " + std::string(c.line)) << c.line;
        }
        EXPECT_EQ(p.m_nMotion, c.motion) << c.line;
        EXPECT_DOUBLE_EQ(p.m_dX, c.x) << c.line;
        EXPECT_EQ(p.m_bHasX, c.hasX) << c.line;
        EXPECT_EQ(p.m_bHasY, c.hasY) << c.line;
    }
}

TEST_F(MdiParseTest, WordsStoreTheirFieldsAndRefusalsKeepWhatCameBefore) {
    CLumoMDIParseCode p;
    ASSERT_EQ(p.ParseLine("G91 G18 G55 S1000.7 F200 T5 D2 I1 J2 K3 CR=4 M4"), 1);
    EXPECT_EQ(p.m_nDistMode, 91);
    EXPECT_EQ(p.m_nPlane, 18);
    EXPECT_EQ(p.m_nCoordSys, 55);
    // The fraction is cut off, not rounded: 1000.7 gives 1000.
    EXPECT_EQ(p.m_nSpeed, 1000);
    EXPECT_EQ(p.m_nFeed, 200);
    EXPECT_EQ(p.m_nTool, 5);
    EXPECT_EQ(p.m_nEdge, 2);
    EXPECT_EQ(p.m_nMCode, 4);
    EXPECT_DOUBLE_EQ(p.m_dK, 3);
    EXPECT_DOUBLE_EQ(p.m_dCR, 4);
    // The intermediate point only after G5.
    ASSERT_EQ(p.ParseLine("IX=3 G5"), 1);
    // The early IX is no error, it is just not stored.
    EXPECT_FALSE(CLumoMDIParseCode::HasPoint(p.m_dIX));
    ASSERT_EQ(p.ParseLine("G5 IX=3 JY=4"), 1);
    EXPECT_DOUBLE_EQ(p.m_dIX, 3);
    EXPECT_DOUBLE_EQ(p.m_dJY, 4);
    // The next line keeps the modal codes and F, S, T, D, and has its own axis words and M word.
    ASSERT_EQ(p.ParseLine("G1 X10 M3 G158"), 1);
    EXPECT_EQ(p.m_nG158, 158);
    ASSERT_EQ(p.ParseLine("Y5 M5"), 1);
    EXPECT_EQ(p.m_bHasX, 0);
    EXPECT_EQ(p.m_bHasY, 1);
    EXPECT_EQ(p.m_nMCode, 5);
    // -1 stands for no G158 in the current line.
    EXPECT_EQ(p.m_nG158, -1);
    EXPECT_EQ(p.m_nMotion, 1);
    EXPECT_EQ(p.m_nFeed, 200);
    // A value text too long for its buffer is a bad number.
    EXPECT_EQ(p.ParseLine("X" + std::string(128, '1')), 0);
    // rfind from position 0 matches only at the start of the text.
    EXPECT_EQ(p.Error().rfind("E2 X", 0), 0u);
    EXPECT_EQ(p.ParseLine("Z7 D12"), 0);
    // Z was stored before D12 was refused, so a return of 0 does not mean the fields are
    // unchanged.
    EXPECT_DOUBLE_EQ(p.m_dZ, 7);
}

}  // namespace
