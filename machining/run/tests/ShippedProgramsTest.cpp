// The shipped demonstration programs translate without a message for the SINUMERIK kind and through
// the FANUC milling executor for the FANUC milling kind, with their tool changes in the points.
#include "machining/document/MachiningDocument.h"
#include "machining/document/FanucMMachining.h"

#include "common/AppGlobals.h"
#include "models3d/SelTool.h"
#include "nc/FanucMEnvironment.h"
#include "nc/LumoCFLBuffer.h"
#include "state/ProgramLink.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

struct Document : CMachiningDocument {
    void LoadRunProgram(int) override {}
};

// The shipped library's tools of the demonstrations (tool.lib.txt).
CMillingCutter* Cutter(int tool) {
    static CMillingCutter shoulder, flat, ball, drill;
    auto set = [](CMillingCutter& c, int type, double diameter, double length, double corner) {
        c.m_type = type, c.m_diameter = diameter, c.m_length = length, c.m_cornerRadius = corner;
        return &c;
    };
    switch (tool) {
    case 8: return set(shoulder, CMillingCutter::SHOULDER, 40, 110, 3);
    case 1: return set(flat, CMillingCutter::FLAT, 10, 75, 3);
    case 3: return set(ball, CMillingCutter::BALL, 8, 70, 4);
    case 5: return set(drill, CMillingCutter::DRILL, 8.5, 110, 3);
    default: return nullptr;
    }
}

// The points of the compiled program with their tools, clear of the clamps, travel and table, and
// the demo magazine holding the tools.
void CheckPoints(Document& doc, const char* file, const std::set<int>& expected) {
    struct { const char* file; std::set<int> tools; } c{file, expected};
    std::set<int> tools;
    int crashes = 0;
    for (const ToolPathPoint& p : doc.m_translator.m_aPoints) {
        if (p.tool != 25) tools.insert(p.tool);
        // Each point with its tool in the spindle: clear of the clamps, the travel and the table.
        doc.m_pCutter = Cutter(p.tool);
        const double pos[3] = {p.m_dX, p.m_dY, p.m_dZ};
        MoveRefusal refusal;
        if (doc.CheckClampCrash(pos) || doc.FindMoveRefusal(pos, refusal)) {
            if (++crashes < 4) ADD_FAILURE() << c.file << " line " << p.m_nLine << " T" << int(p.tool) << " at " << p.m_dX << ", " << p.m_dY << ", " << p.m_dZ;
        }
    }
    doc.m_pCutter = nullptr;
    EXPECT_EQ(tools, c.tools) << c.file;
    // The demo project's magazine holds every tool the program calls, so that it cuts as shipped.
    SelTool magazine;
    ASSERT_EQ(magazine.Load(KT_DIST_DIR "/bin/nc/demo.ct"), 1);
    for (int t : c.tools) EXPECT_GT(magazine.m_places[size_t(magazine.FindSlot(t) - 1)].toolNumber, 0) << c.file << " T" << t;
}

TEST(ShippedPrograms, TranslateForTheMillingKindsWithTheirTools) {
    SetAppDirectory("/tmp");
    CStateParams state;
    Document doc;
    ReplaceSelTool();
    struct Case {
        const char* file;
        int kind;
        std::set<int> tools;
    };
    // The FANUC milling programs run through the FANUC executor (below).
    for (const Case& c : {Case{"DEMO1.MPF", MACHINE_802S, {8, 1, 5}}}) {
        std::ifstream in(std::string(KT_SOURCE_DIR) + "/data/bin/nc/" + c.file);
        std::stringstream text;
        text << in.rdbuf();
        g_ProgramBuffer.SetText(text.str());
        SetCurrentMachineKind(c.kind);
        state.m_selectedProgram = 0;
        g_OutputMessages.Clear();
        EXPECT_EQ(doc.CompileProgram(), 1) << c.file;
        EXPECT_EQ(g_OutputMessages.Size(), 0u) << c.file;
        EXPECT_GT(doc.m_translator.m_nPointCount, 100) << c.file;
        CheckPoints(doc, c.file, c.tools);
    }
    g_ProgramBuffer.SetText("");
    SetCurrentMachineKind(MACHINE_NONE);
    DeleteSelTool();
    SetAppDirectory("");
}

// The FANUC 0i-M executor compiles the shipped FANUC milling programs (O0002 calls O0003 beside it).
TEST(ShippedPrograms, RunThroughTheFanucMillingExecutor) {
    SetAppDirectory("/tmp");
    CStateParams state;
    Document doc;
    ReplaceSelTool();
    RegisterFanucMMachining();
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    for (const char* file : {"O0001.cnc", "O0002.cnc"}) {
        g_WorkFilePath = std::string(KT_SOURCE_DIR) + "/data/bin/nc/" + file;
        g_OutputMessages.Clear();
        EXPECT_EQ(doc.CompileProgram(), 1) << file;
        EXPECT_EQ(g_OutputMessages.Size(), 0u) << file << (g_OutputMessages.Size() ? g_OutputMessages.Snapshot()[0].GetText() : "");
        EXPECT_GT(doc.m_translator.m_nPointCount, 20) << file;
        CheckPoints(doc, file, std::string(file) == "O0001.cnc" ? std::set<int>{1, 3} : std::set<int>{1});
    }
    g_WorkFilePath.clear();
    SetKindTranslator(MACHINE_FANUC_MC, nullptr);
    SetKindTranslator(MACHINE_FANUC_MD, nullptr);
    SetFanucMEnvironmentHook(nullptr);
    SetCurrentMachineKind(MACHINE_NONE);
    DeleteSelTool();
    SetAppDirectory("");
}

}  // namespace
