// Kinds 4 and 5 compile a FANUC lathe program with the lathe conversion: the shipped O0001 (T0101,
// G97, G90 cycles, an R arc, M30) makes the points the conversion makes of its text.
#include "machining/document/FanucLatheMachining.h"

#include "common/AppGlobals.h"
#include "common/IniStore.h"
#include "machining/document/MachiningDocument.h"
#include "nc/FanucLatheConversion.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/MessageBox.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

class LatheDocument : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
};

class FanucLatheMachiningTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-flathe-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(m_root + "/bin");
        SetAppDirectory(m_root + "/bin");
        m_state = std::make_unique<CStateParams>();
        m_doc = std::make_unique<LatheDocument>();
        RegisterFanucLatheMachining();
    }
    void TearDown() override {
        SetKindTranslator(MACHINE_FANUC_TC, nullptr);
        SetKindTranslator(MACHINE_FANUC_TD, nullptr);
        m_doc.reset();
        m_state.reset();
        g_ProgramBuffer.SetText("");
        SetCurrentMachineKind(MACHINE_NONE);
        g_OutputMessages.Clear();
        SetAppDirectory("");
        std::filesystem::remove_all(m_root);
    }
    static std::string Shipped(const char* name) {
        std::ifstream in(std::string(KT_SOURCE_DIR) + "/data/bin/FANUC/" + name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string m_root;
    std::unique_ptr<CStateParams> m_state;
    std::unique_ptr<LatheDocument> m_doc;
    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink m_scope{&m_boxes};
};

TEST_F(FanucLatheMachiningTest, AutoCompilesTheShippedLatheProgramAsTheConversionDoes) {
    const std::string text = Shipped("O0001.cnc");
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(g_ProgramBuffer.SetText(text), 1);
    m_state->m_selectedProgram = 0;
    for (int kind : {MACHINE_FANUC_TC, MACHINE_FANUC_TD}) {
        SCOPED_TRACE(kind);
        SetCurrentMachineKind(kind);
        ASSERT_EQ(m_doc->CompileProgram(), 1);
        EXPECT_TRUE(m_boxes.Shown().empty());
        EXPECT_TRUE(g_OutputMessages.Snapshot().empty());
        FanucLatheConversion conversion;
        ASSERT_TRUE(conversion.Run(text, FanucLatheStartOf(*m_doc), m_doc->m_translator));
        const auto& store = m_doc->m_translator.m_aPoints;
        ASSERT_EQ(store.size(), conversion.m_points.size());
        ASSERT_GT(store.size(), 20u);
        bool arcEnd = false;
        for (size_t i = 0; i < store.size(); ++i) {
            EXPECT_DOUBLE_EQ(store[i].m_dX, conversion.m_points[i].m_dX) << i;
            EXPECT_DOUBLE_EQ(store[i].m_dZ, conversion.m_points[i].m_dZ) << i;
            EXPECT_GE(store[i].m_nLine, 0) << i;
            // G02 X30. Z-25. R5. on line 11: X is a radius in the points.
            if (store[i].m_nLine == 11 && store[i].m_nArcDir != 0 && std::abs(store[i].m_dX - 15) < 1e-9 &&
                std::abs(store[i].m_dZ + 25) < 1e-9)
                arcEnd = true;
        }
        EXPECT_TRUE(arcEnd);
        EXPECT_EQ(store[store.size() - 1].m_nLine, 16);  // the M30 line, unmarked
    }
}

// A work system chosen on the lathe (its WORK page, an MDI run) puts the work origin where a
// program's own G54-G59 puts it: X values are diameters, so X moves by half the offset and EXT.
// A program without a G5x word then runs where the same program with it does.
TEST_F(FanucLatheMachiningTest, ASelectedWorkSystemMovesTheOriginAsTheProgramsOwnDoes) {
    SetCurrentMachineKind(MACHINE_FANUC_TC);
    m_state->m_selectedProgram = 0;
    m_state->SetMillWorkOffset(0, 0, 2.0);  // EXT
    m_state->SetMillWorkOffset(0, 2, 1.0);
    for (int code : {54, 55, 58}) {
        SCOPED_TRACE(code);
        const int system = code - 53;
        m_state->SetMillWorkOffset(system, 0, 20.0 + system);
        m_state->SetMillWorkOffset(system, 2, -5.0 - system);
        const std::string g = "G" + std::to_string(code);
        ASSERT_EQ(g_ProgramBuffer.SetText(g + " G00 X10. Z2.\nG01 X30. Z-4. F0.2\n"), 1);
        ASSERT_EQ(m_doc->CompileProgram(), 1);
        ASSERT_GT(m_doc->m_translator.m_aPoints.size(), 0u);
        const ToolPathPoint last = m_doc->m_translator.m_aPoints.back();
        double zero[3];
        m_doc->GetMachineZero(zero);
        ASSERT_DOUBLE_EQ(last.m_dZeroOffset[0], zero[0] + (20.0 + system + 2.0) / 2);

        ASSERT_EQ(m_doc->SelectWorkOrigin(code), 1);
        EXPECT_DOUBLE_EQ(m_doc->m_vWorkOrigin[0], last.m_dZeroOffset[0]);
        EXPECT_DOUBLE_EQ(m_doc->m_vWorkOrigin[2], last.m_dZeroOffset[2]);
        ASSERT_EQ(g_ProgramBuffer.SetText("G00 X10. Z2.\nG01 X30. Z-4. F0.2\n"), 1);
        ASSERT_EQ(m_doc->CompileProgram(), 1);
        const ToolPathPoint end = m_doc->m_translator.m_aPoints.back();
        EXPECT_DOUBLE_EQ(end.m_dX, last.m_dX);
        EXPECT_DOUBLE_EQ(end.m_dZ, last.m_dZ);
    }
}

TEST_F(FanucLatheMachiningTest, AFailedCompileLeavesNoPath) {
    SetCurrentMachineKind(MACHINE_FANUC_TC);
    m_state->m_selectedProgram = 0;
    ASSERT_EQ(g_ProgramBuffer.SetText("G00 X10.\n"), 1);
    ASSERT_EQ(m_doc->CompileProgram(), 1);
    ASSERT_GT(m_doc->m_translator.m_nPointCount, 0);
    ASSERT_EQ(g_ProgramBuffer.SetText("G00 X10.\nG50 U1.\n"), 1);
    EXPECT_EQ(m_doc->CompileProgram(), 0);
    EXPECT_EQ(m_doc->m_translator.m_nPointCount, 0);
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
}

}  // namespace
