// The FANUC milling kinds compile the program with the FANUC-M executor from where the tool
// stands.
#include "machining/document/FanucMMachining.h"

#include "common/AppGlobals.h"
#include "machining/document/MachiningDocument.h"
#include "nc/FanucMEnvironment.h"
#include "nc/LumoCFLBuffer_M.h"
#include "state/OutputMessageList.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

class MillDocument : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
};

class FanucMMachiningTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-fmill-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        SetAppDirectory(m_root);
        m_state = std::make_unique<CStateParams>();
        m_doc = std::make_unique<MillDocument>();
        RegisterFanucMMachining();
        SetCurrentMachineKind(MACHINE_FANUC_MC);
    }
    void TearDown() override {
        g_WorkFilePath.clear();
        g_LumoCFLBuffer_M.SetText("");
        SetKindTranslator(MACHINE_FANUC_MC, nullptr);
        SetKindTranslator(MACHINE_FANUC_MD, nullptr);
        SetFanucMEnvironmentHook(nullptr);
        m_doc.reset();
        m_state.reset();
        SetCurrentMachineKind(MACHINE_NONE);
        g_OutputMessages.Clear();
        SetAppDirectory("");
        std::filesystem::remove_all(m_root);
    }
    int Compile(const std::string& program) {
        g_WorkFilePath = m_root + "/O0123.cnc";
        std::ofstream(g_WorkFilePath, std::ios::binary) << program;
        return m_doc->CompileProgram();
    }
    std::string m_root;
    std::unique_ptr<CStateParams> m_state;
    std::unique_ptr<MillDocument> m_doc;
};

// The path starts where the tool stands and stays there until the first move: a run makes no
// move of its own before the program's.
TEST_F(FanucMMachiningTest, PathStartsWhereTheToolStands) {
    m_doc->m_translator.m_ptCurrent = {-400, -200, -100};
    ASSERT_EQ(Compile("O0123\nG90 G54 G00 X-300. Y-150. Z-50.\nM30\n"), 1)
        << (g_OutputMessages.Size() ? g_OutputMessages.Snapshot()[0].GetText() : "");
    const auto& points = m_doc->m_translator.m_aPoints;
    ASSERT_FALSE(points.empty());
    for (const auto& p : points) {
        if (p.m_nLine >= 1) break;
        EXPECT_DOUBLE_EQ(p.m_dX, -400);
        EXPECT_DOUBLE_EQ(p.m_dY, -200);
        EXPECT_DOUBLE_EQ(p.m_dZ, -100);
    }
    EXPECT_DOUBLE_EQ(points.back().m_dX, -300);
    EXPECT_DOUBLE_EQ(points.back().m_dY, -150);
    EXPECT_DOUBLE_EQ(points.back().m_dZ, -50);
}

// The work origin a FANUC-M point carries is its work zero, nothing more: played as the run plays
// it, the position shown from the document's work zero is where the tool stands from that zero,
// and the distance to go of a block not yet begun is the whole block.
TEST_F(FanucMMachiningTest, PlayedPointsLeaveTheWorkZeroCountedOnce) {
    m_doc->m_translator.m_ptCurrent = {-400, -200, -100};
    ASSERT_EQ(Compile("O0123\nG91 G01 X20. Y10. F100\nM30\n"), 1)
        << (g_OutputMessages.Size() ? g_OutputMessages.Snapshot()[0].GetText() : "");
    const auto& points = m_doc->m_translator.m_aPoints;
    ASSERT_FALSE(points.empty());
    const ToolPathPoint first = points[0];
    m_state->UpdateFromSiemensBlock(first);
    m_doc->SetWorkOrigin(first.m_dZeroOffset[0], first.m_dZeroOffset[1], first.m_dZeroOffset[2]);
    const double works[3] = {m_doc->GetWorkX(), m_doc->GetWorkY(), m_doc->GetWorkZ()};
    double end[3];
    ASSERT_EQ(m_doc->GetBlockEnd(0, end), 1);
    for (size_t a = 0; a < 3; ++a) {
        EXPECT_DOUBLE_EQ(works[a], m_doc->m_vWorkOrigin[a]) << a;
        // Where the tool stands, from the work zero: the display's absolute position.
        EXPECT_DOUBLE_EQ(end[a], m_doc->m_translator.m_ptCurrent[a] - m_doc->m_vWorkOrigin[a]) << a;
    }
}

// The buffer's own text runs when it is an edit the current program file could not take: the
// editor keeps it and the run plays what it shows. Any other edit or file mark leaves the file to
// be read again, so that the program opened since is the one that runs.
TEST_F(FanucMMachiningTest, AnEditItsFileCouldNotTakeIsTheProgramThatRuns) {
    const std::string file = m_root + "/O0123.cnc", other = m_root + "/O0124.cnc";
    const std::string edited = "O0123\nG90G54G00X-310.Y-150.Z-50.\nM30\n%";
    struct Case {
        std::string unwritten;
        double x;
        bool keepsEdit;
    };
    for (const Case& c : {Case{file, -310, true}, Case{other, -300, false}, Case{"", -300, false}}) {
        SCOPED_TRACE(c.unwritten);
        g_WorkFilePath = file;
        std::ofstream(file, std::ios::binary) << "O0123\nG90 G54 G00 X-300. Y-150. Z-50.\nM30\n%";
        ASSERT_TRUE(g_LumoCFLBuffer_M.SetText(edited));
        g_LumoCFLBuffer_M.SetUnwrittenFile(c.unwritten);
        ASSERT_EQ(m_doc->CompileProgram(), 1) << (g_OutputMessages.Size() ? g_OutputMessages.Snapshot()[0].GetText() : "");
        ASSERT_FALSE(m_doc->m_translator.m_aPoints.empty());
        EXPECT_DOUBLE_EQ(m_doc->m_translator.m_aPoints.back().m_dX, c.x);
        EXPECT_EQ(g_LumoCFLBuffer_M.CopyText() == edited, c.keepsEdit);
    }
    // A new text forgets the mark, as a load does.
    g_LumoCFLBuffer_M.SetUnwrittenFile(file);
    ASSERT_TRUE(g_LumoCFLBuffer_M.SetText(edited));
    EXPECT_EQ(g_LumoCFLBuffer_M.UnwrittenFile(), "");
    g_LumoCFLBuffer_M.SetUnwrittenFile(file);
    ASSERT_TRUE(g_LumoCFLBuffer_M.LoadFile(file));
    EXPECT_EQ(g_LumoCFLBuffer_M.UnwrittenFile(), "");
}

}  // namespace
