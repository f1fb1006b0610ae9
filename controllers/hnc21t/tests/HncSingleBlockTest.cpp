// The HNC-21T window's read-outs in single-block (SBK) mode: after each block the state panel's
// M and S say what the blocks run so far set.
#include "controllers/hnc21t/tests/HncWindowFixture.h"

#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/panels/gui/HncPanels.h"
#include "controllers/hnc21t/translator/Hnc21tMachining.h"
#include "platform/MessageBox.h"
#include "ui/ColorStaticST.h"

#include <string>

namespace {

class HncSingleBlockTest : public HncRunFixture {
protected:
    void SetUp() override {
        HncRunFixture::SetUp();
        RegisterHnc21tMachining();
        for (int a = 0; a < 3; ++a) m_doc->m_machine.m_travelMin[a] = -1000, m_doc->m_machine.m_travelMax[a] = 1000;
        m_doc->m_referenced = {1, 1, 1};
    }
    void TearDown() override {
        g_HncRunBuffer.Clear();
        SetKindTranslator(MACHINE_HNC21T, nullptr);
        SetPlayedPointHook(MACHINE_HNC21T, nullptr);
        SetRunPaceHook(MACHINE_HNC21T, nullptr);
        SetRunOptionHook(MACHINE_HNC21T, nullptr);
        SetRunFeedOverrideHook(MACHINE_HNC21T, nullptr);
        HncRunFixture::TearDown();
    }
    std::string Field(int id) const { return m_window->StatePanel()->Field(id)->GetText(); }
};

}  // namespace

// A block's M and S show as soon as it has run: S stays while the spindle turns between blocks
// (it fell to 0 at every stop and came back only while the next block ran), and the M code stays
// until another is given (a motion block took it away).
TEST_F(HncSingleBlockTest, MAndSShowWhatTheBlocksRunSoFarSet) {
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink scoped(&boxes);
    g_HncRunBuffer.SetText("%1\nG54 G90\nM03 S600\nG00 X52 Z2\nG01 Z0 F100\nS300\nM05\nG00 X60\nM30\n");
    ASSERT_EQ(m_doc->CompileProgram(), 1);
    m_window->ClickPanelKey(hnc21t::kKeySingleBlock);
    ASSERT_EQ(g_OperatingMode.load(), hnc21t::kModeSingleBlock);
    g_SpindleState = 0;
    struct Step {
        const char* block;
        const char *m, *s;
    } const steps[] = {
        {"%1", "M00", "0"},           {"G54 G90", "M00", "0"}, {"M03 S600", "M03", "600"}, {"G00 X52 Z2", "M03", "600"},
        {"G01 Z0 F100", "M03", "600"}, {"S300", "M03", "300"},  {"M05", "M05", "0"},        {"G00 X60", "M05", "0"},
    };
    for (const Step& step : steps) {
        Start();
        EXPECT_EQ(Field(20415), step.m) << step.block;
        EXPECT_EQ(Field(20408), step.s) << step.block;
    }
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().text;
}
