// The 802D translator's run and label pass: start state, tool check, labels of every line and the
// jumps with their conditions and errors.
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"

#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "nc/tests/NcMessagesFixture.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Translator = CLumoCLFCommand_802DM;

// The fixture joins one translator to one program buffer, and the tests call single passes of the
// translator or fill its points directly. ScanLabels turns the buffer's text into one label per
// line, and HandleJump looks a target up in that list, then moves the line index and the text
// cursor together. Errors come back either in a string or as message boxes, which the base fixture
// records in m_boxes. Label positions and line indexes have to agree, or jumps would land on the
// wrong line.
class TranslatorRun802D : public NcMessagesFixture {
protected:
    void SetUp() override {
        NcMessagesFixture::SetUp();
        m_translator.SetBuffer(&m_buffer);
    }
    // The translator works on this buffer, which is declared first and so is destroyed after it.
    CLumoCFLBuffer_802DM m_buffer;
    Translator m_translator;
};

TEST_F(TranslatorRun802D, AnEmptyBufferGivesNothingAndSaysNothing) {
    // Answer 0 comes without a message box, so the result alone tells that nothing was translated.
    EXPECT_EQ(m_translator.Run(), 0);
    EXPECT_TRUE(m_translator.points.empty());
    EXPECT_TRUE(m_translator.blocks.empty());
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(TranslatorRun802D, TheToolCheckTakesTheWholeNumber) {
    CStateParams state;
    const int count = state.m_toolCount;
    struct Case {
        // Tools 1 to count + 1 are accepted. 257 is 256 + 1 and would pass as tool 1 if just its
        // low byte were looked at.
        int tool, result;
    } cases[] = {{0, 0}, {1, 1}, {count + 1, 1}, {count + 2, 0}, {257, 0}, {-1, 0}};
    for (const Case& c : cases) {
        m_boxes.Clear();
        EXPECT_EQ(m_translator.CheckTool(c.tool), c.result) << c.tool;
        // The size must hold before the next line reads the first box, hence ASSERT.
        ASSERT_EQ(m_boxes.Shown().size(), c.result ? 0u : 1u) << c.tool;
        if (!c.result) EXPECT_EQ(m_boxes.Shown()[0].text, "Tool T" + std::to_string(c.tool) + " is not in the tool magazine.");
    }
}

TEST_F(TranslatorRun802D, TheLabelPassGivesEveryLineItsEntry) {
    m_buffer.SetText("G0 X0\n\n\n/N5 X1\nN10 LOOP: G1 X5\n; only a comment\n%_N_A_MPF\nEND: M2\n");
    Translator::LabelContext context;
    std::string error;
    ASSERT_EQ(m_translator.ScanLabels(context.labels, context.jumps, error), 1) << error;
    // Lines without a label, even empty, comment and % lines, still take an entry, so LOOP is at 4
    // and END at 7, their line indexes. The empty line after the final line feed gets none.
    const std::vector<std::string> expected = {"", "", "", "", "LOOP", "", "", "END"};
    EXPECT_EQ(context.labels, expected);

    // The block number N10 is skipped before the label is read, so both lines define AB.
    m_buffer.SetText("AB: G0\nN10 AB: X1\n");
    EXPECT_EQ(m_translator.ScanLabels(context.labels, context.jumps, error), 0);
    EXPECT_EQ(error, "The jump label AB is defined twice.");

    // The pass of a run: a good program gives 1 and leaves no blocks behind.
    m_buffer.SetText("G0 X0\nLOOP: G1 X5\n");
    EXPECT_EQ(m_translator.CheckProgram(), 1);
    EXPECT_TRUE(m_translator.blocks.empty());
    // CheckProgram fills the translator's own first context, not the local one used above.
    EXPECT_EQ(m_translator.m_labelContexts[0].labels[1], "LOOP");
}

TEST_F(TranslatorRun802D, JumpsFindTheirLabelInTheirDirection) {
    // Lines: 0 TOP:, 1 (empty), 2 G1 X1, 3 the jump, 4 (empty), 5 MID:, 6 G1 X2, 7 END:.
    m_buffer.SetText("TOP: G0 X0\n\nG1 X1\nJUMP\n\nMID: G1 Y1\nG1 X2\nEND: M2\n");
    m_buffer.IndexLines();
    Translator::LabelContext context;
    std::string error;
    ASSERT_EQ(m_translator.ScanLabels(context.labels, context.jumps, error), 1);
    struct Case {
        const char* line;
        double r1;
        int result, line_after;
        const char* error;  // "" for none
    } cases[] = {
        {"GOTOF MID", 0, 1, 5, ""},
        {"GOTOB TOP", 0, 1, 0, ""},
        {"GOTO F END", 0, 1, 7, ""},  // blanks inside the keyword go first
        {"N10 GOTOF A", 0, -1, 3, "Jump error in block: N10GOTOFA"},
        {"GOTOF TOP", 0, -1, 3, "Jump label not defined: TOP"},
        {"GOTOB MID", 0, -1, 3, "Jump label not defined: MID"},
        {"IF R1==1 GOTOB TOP", 0, 2, 3, ""},
        {"IF R1==1 GOTOB TOP", 1, 1, 0, ""},
        {"GOTOB TOP GOTOF END", 0, -1, 3, "Jump label not defined: TOPGOTOFEND"},
        {"GOTOF MIDGOTOB TOP", 0, -1, 3, "Jump label not defined: MIDGOTOBTOP"},
        {"G1 X5", 0, 0, 3, ""},
        {"IF R1== GOTOF END", 0, 0, 3, ""},  // no condition: the line runs without a jump
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        error.clear();
        int lineIndex = 3, cursor = -1;
        std::vector<double> r(Translator::Block::kRParams, 0.0);
        // The condition reads R1 from this array: with 0, "R1==1" fails and gives 2, with 1 the
        // jump is taken.
        r[1] = c.r1;
        // The jump list is shared by all rows and keeps growing, so its size is compared with the
        // one just before the call.
        const size_t jumpsBefore = context.jumps.size();
        m_boxes.Clear();
        Translator::Block block;
        EXPECT_EQ(m_translator.HandleJump(block, line, context.labels, context.jumps, lineIndex, cursor, r.data(),
                                          error),
                  c.result)
            << c.line;
        EXPECT_EQ(lineIndex, c.line_after) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
        if (c.result == 1) {
            int start = 0;
            m_buffer.GetLineStart(c.line_after, start);
            EXPECT_EQ(cursor, start) << c.line;
            EXPECT_EQ(context.jumps.size(), jumpsBefore + 1) << c.line;
            EXPECT_EQ(context.jumps.back(), 3);
        } else {
            EXPECT_EQ(context.jumps.size(), jumpsBefore) << c.line;
        }
    }
    // The condition that cannot be evaluated was reported.
    std::string line = "IF R1== GOTOF END";
    int lineIndex = 3, cursor = 0;
    std::vector<double> r(Translator::Block::kRParams, 0.0);
    // The loop above does not look at the boxes, so the same line is run again from an empty
    // record, and the single box must quote the failing condition.
    m_boxes.Clear();
    Translator::Block block;
    m_translator.HandleJump(block, line, context.labels, context.jumps, lineIndex, cursor, r.data(), error);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_NE(m_boxes.Shown()[0].text.find("R1=="), std::string::npos) << m_boxes.Shown()[0].text;
}

TEST_F(TranslatorRun802D, ToolChangesGetTheirPointsAndThePointsStay) {
    // The arguments are motion, x, y and z. The tool changes between b and c, so the new points
    // belong before c, at index 2 onwards.
    Translator::point a(0, 1, 2, 3), b(1, 4, 5, 6), c(2, 7, 8, 9);
    a.toolKey = 1, a.edgeKey = 1;
    b.toolKey = 1, b.edgeKey = 1;
    c.toolKey = 2, c.edgeKey = 3;
    // Markers start at 1 so that the 0 expected on the first point shows that FinishPoints cleared
    // it.
    a.marker = b.marker = c.marker = 1;
    m_translator.points = {a, b, c};
    ASSERT_EQ(m_translator.FinishPoints(), 1);
    ASSERT_EQ(m_translator.points.size(), 3u + Translator::kToolChangePoints);
    EXPECT_EQ(m_translator.points.front().marker, 0);
    for (int k = 0; k < Translator::kToolChangePoints; ++k) {
        // The inserted points take x from c, the first point of the new tool, with z 0 and motion
        // 0.
        const Translator::point& p = m_translator.points[size_t(2 + k)];
        EXPECT_DOUBLE_EQ(p.z, 0);
        EXPECT_DOUBLE_EQ(p.x, 7);
        EXPECT_EQ(p.motion, 0);
        // The old tool and edge stay on the inserted points up to the last one, which already
        // carries the new pair, 2 and 3.
        EXPECT_EQ(p.toolKey, k + 1 < Translator::kToolChangePoints ? 1 : 2) << k;
        EXPECT_EQ(p.edgeKey, k + 1 < Translator::kToolChangePoints ? 1 : 3) << k;
    }
    // The original c follows unchanged in z, and pointCount has to include the inserted points.
    EXPECT_DOUBLE_EQ(m_translator.points.back().z, 9);
    EXPECT_EQ(m_translator.pointCount, int(m_translator.points.size()));
}

}  // namespace
