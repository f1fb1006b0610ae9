// A typed MDI move beyond the machine's travel on each unit's MDI page: refused at cycle start
// with the run's own message before its path is densified (a far move cut every millimetre held
// the screen for seconds), while a move within the travel translates as before.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0im/program/MdiTranslation.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/pages/HncMdiRunPage.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/FanucLatheMdi.h"
#include "machining/run/ProgramRun.h"
#include "models3d/SelTool.h"
#include "platform/MessageBox.h"
#include "state/OutputMessageList.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "state/ToolPathPointStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class Document : public CMachiningDocument {
public:
    std::vector<std::string> refusals;
    void LoadRunProgram(int) override {}
    void ReportRunMessage(const std::string&, bool, bool) override {}
    void PostReport(const MoveRefusal& refusal) override { refusals.push_back(refusal.text); }
};

struct Window : IRunWindow {
    CProgramRun* run = nullptr;
    void RequestFrame(int) override { run->FrameDrawn(); }
    void Post(std::function<void()> call) override { call(); }
};

class MdiTravelTest : public ::testing::Test {
public:
    void SetUp() override {
        m_state = std::make_unique<CStateParams>();
        m_hnc = std::make_unique<CStateParams_HNC21T>();
        m_hnc->SetCurrentTool(1);
        m_doc = std::make_unique<Document>();
        m_run = std::make_unique<CProgramRun>(*m_doc, m_window);
        m_window.run = m_run.get();
        ReplaceSelTool();
        g_LangMain.SetValue("TOOL", "OVERTRAVEL", "OVERTRAVEL");
        g_PointsPerFrame = 5;
        g_RunFlag = 0;
    }
    void TearDown() override {
        m_run.reset();
        m_doc.reset();
        DeleteSelTool();
        m_hnc.reset();
        m_state.reset();
        g_LangMain.Reset();
        SetCurrentMachineKind(MACHINE_NONE);
        g_OutputMessages.Clear();
    }
    // The lathe's frame (travel X 0 to 360, Z 0 to 800) with the tool at X 230, Z 510 and the work
    // zero at X 300, Z 380; or the machining centre's with the tool at -400, -200, -100.
    void Lathe(int kind) {
        SetCurrentMachineKind(kind);
        m_doc->SetUpHnc21tLathe();
        m_doc->TakeFrameOfCurrentKind();
        m_doc->m_translator.m_ptCurrent = {230, 0, 510};
        m_doc->m_vWorkOrigin = {300, 0, 380};
    }
    void Mill(int kind) {
        SetCurrentMachineKind(kind);
        m_doc->m_translator.m_ptCurrent = {-400, -200, -100};
    }

    std::unique_ptr<CStateParams> m_state;
    std::unique_ptr<CStateParams_HNC21T> m_hnc;
    std::unique_ptr<Document> m_doc;
    Window m_window;
    std::unique_ptr<CProgramRun> m_run;
    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink m_scopedSink{&m_boxes};
};

TEST_F(MdiTravelTest, AMoveBeyondTheTravelIsRefusedOnEveryMdiPage) {
    // Each page as its cycle start translates a block: 1 with the points to play, or 0.
    struct Page {
        const char* name;
        std::function<void(MdiTravelTest&)> setUp;
        std::function<int(MdiTravelTest&, const std::vector<std::string>&)> start;
        std::vector<std::string> far, near;  // the typed lines
        const char* refusal;
    } const pages[] = {
        {"HNC-21T MDI run page", [](MdiTravelTest& t) { t.Lathe(MACHINE_HNC21T); },
         [](MdiTravelTest& t, const std::vector<std::string>& lines) {
             hnc21t::CHNC21PageMDIRun page(*t.m_hnc);
             for (const std::string& l : lines) page.OnEnter(l);
             hnc21t::CHNC21PageMDIRun::Start at;
             at.x = 230, at.z = 510;
             at.origin[0] = 300, at.origin[2] = 380;
             ToolPathPointStore points;
             const int result = page.RunBlock(at, points);
             EXPECT_EQ(result != 0, !points.empty());
             return result;
         },
         {"G01 Z999999 F100"}, {"G01 Z100 F100"}, "Z OVERTRAVEL"},
        {"FANUC 0i T MDI", [](MdiTravelTest& t) { t.Lathe(MACHINE_FANUC_TC); },
         [](MdiTravelTest& t, const std::vector<std::string>& lines) {
             ToolPathPointStore points;
             const int result = TranslateFanucLatheMdiProgram(*t.m_doc, "O0000\n" + lines[0] + "\n%", points);
             EXPECT_EQ(result != 0, !points.empty());
             return result;
         },
         {"G01 X999999. F0.2"}, {"G01 W-20. F0.2"}, "X OVERTRAVEL"},
        {"FANUC 0i M MDI", [](MdiTravelTest& t) { t.Mill(MACHINE_FANUC_MC); },
         [](MdiTravelTest&, const std::vector<std::string>& lines) {
             ToolPathPointStore points;
             const int result = fanuc0im::TranslateMdiProgram("O0000\n" + lines[0] + "\n%", points);
             EXPECT_EQ(result != 0, !points.empty());
             return result;
         },
         {"G91 G01 Z-999999. F100."}, {"G91 G01 X1. F100."}, "Z OVERTRAVEL"},
        // The MDA moves step by step as it goes: the far end is refused before the first step.
        {"SINUMERIK 802D MDA", [](MdiTravelTest& t) { t.Mill(3); },
         [](MdiTravelTest& t, const std::vector<std::string>& lines) {
             const auto before = t.m_doc->m_translator.m_ptCurrent;
             const int result = t.m_run->ExecuteMdiTextNow(lines[0]);
             if (!result) {
                 EXPECT_EQ(t.m_doc->m_translator.m_ptCurrent, before);
             }
             return result;
         },
         {"G91 G1 Z-999999 F100"}, {"G91 G1 X1 F100"}, "Z OVERTRAVEL"},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.name);
        p.setUp(*this);
        m_doc->refusals.clear();
        EXPECT_EQ(p.start(*this, p.far), 0);
        EXPECT_EQ(m_doc->refusals, std::vector<std::string>{p.refusal});
        m_doc->refusals.clear();
        EXPECT_EQ(p.start(*this, p.near), 1) << (m_boxes.Shown().empty() ? "" : m_boxes.Shown().back().text);
        EXPECT_TRUE(m_doc->refusals.empty());
    }
}

}  // namespace
