// The machine control panel's keys over a real program run: NC START refusals with their
// reports, a started run that plays to its end and tells the panel, NC STOP and the mode keys.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "machining/run/ProgramRun.h"
#include "machining/run/tests/QueueWindow.h"
#include "platform/MessageBox.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

class TestDocument : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
};

class MachineKeys : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-802s-keys-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(m_root + "/bin/Infor");
        SetAppDirectory(m_root + "/bin");
        kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
        for (const char* key : {"SWITCHAUTOMDAMODE", "XREF", "YREF", "ZREF", "DSPMODE", "CLOSEDOOR"})
            g_LangMain.SetValue("CTRLPANEL", key, key);
        // A percent sign in a language text must reach the student as it stands.
        g_LangMain.SetValue("CTRLPANEL", "YREF", "Y %s not referenced");
        for (const char* key : {"MODERUN", "MODESTOP", "MODERESET"}) g_LangMain.SetValue("MAINGLVIEW", key, key);
        state = std::make_unique<CStateParams>();
        state->m_emergencyStop = 0;
        SetCurrentMachineKind(MACHINE_802S);
        document = std::make_unique<TestDocument>();
        run = std::make_unique<CProgramRun>(*document, window);
        window.run = run.get();
        SetProgramRun(run.get());
        panel = std::make_unique<CSIEMENS802SCRTDlg>();
        panel->Create();
        panel->PowerOn();
        state->m_machineEnable = 1;
        g_OutputMessages.Clear();
    }
    void TearDown() override {
        run->StopAndJoin();
        SetProgramRun(nullptr);
        panel.reset();
        run.reset();
        document.reset();
        state.reset();
        g_LangMain.Reset();
        g_OperatingMode = g_PreviousOperatingMode = 0;
        g_SinumerikJogMode = 0;
        g_SinumerikSingleBlock = 0;
        g_RunFlag = 0;
        g_OutputMessages.Clear();
        SetCurrentMachineKind(MACHINE_NONE);
        kt::ResourceRegistry::Instance().SetFolder("");
        SetAppDirectory("");
        std::filesystem::remove_all(m_root);
    }
    // Points on lines 0.. count-1 along X, well inside the travel; the document stands on the
    // first one as after a compile.
    void SetLine(int count) {
        auto& tr = document->m_translator;
        tr.m_aPoints.clear();
        for (int i = 0; i < count; ++i) {
            ToolPathPoint p;
            p.m_nLine = i;
            p.m_dX = -450 + i, p.m_dY = -200, p.m_dZ = -100;
            p.feed = 1000;
            tr.m_aPoints.push_back(p);
        }
        tr.m_nPointCount = count;
        document->m_nCurPoint = 1;
    }
    // Serves the run's GUI calls until the run thread has ended.
    void ServeUntilDone() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((run->IsActive() || window.Serve()) && std::chrono::steady_clock::now() < until)
            if (!window.Serve()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        while (window.Serve()) {}
    }
    std::vector<std::string> Reported() {
        std::vector<std::string> texts;
        for (const CEkcncError& m : g_OutputMessages.Snapshot()) texts.push_back(m.GetText() + "/" + std::to_string(m.GetKind()));
        return texts;
    }

    std::unique_ptr<CStateParams> state;
    std::unique_ptr<TestDocument> document;
    QueueWindow window;
    std::unique_ptr<CProgramRun> run;
    std::unique_ptr<CSIEMENS802SCRTDlg> panel;
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink boxSink{&boxes};
    std::string m_root;
};

// The panel reports to the run through the hub it registers with the document it drives, and
// takes it back when it goes.
TEST_F(MachineKeys, ThePanelsRunHubIsTheDocuments) {
    ASSERT_NE(panel->RunHub(), nullptr);
    EXPECT_EQ(document->RunHub(), panel->RunHub());
    panel.reset();
    EXPECT_EQ(document->RunHub(), nullptr);
}

TEST_F(MachineKeys, RefusedCycleStartsReportAndStartNothing) {
    struct Row {
        const char* what;
        int mode;
        std::array<int, 3> referenced;
        const char* report;  // "" none
    };
    const Row rows[] = {
        {"Jog", 0, {1, 1, 1}, "SWITCHAUTOMDAMODE/12"},
        {"Auto, X missing", 1, {0, 1, 1}, "XREF/20"},
        {"Auto, X ok and Y missing", 1, {1, 0, 0}, "Y %s not referenced/20"},
        {"Auto, Z missing", 1, {1, 1, 0}, "ZREF/20"},
    };
    SetLine(5);
    for (const Row& row : rows) {
        g_OutputMessages.Clear();
        boxes.Clear();
        g_OperatingMode = row.mode;
        document->m_referenced = row.referenced;
        EXPECT_EQ(panel->OnCycleStart(), 0) << row.what;
        EXPECT_FALSE(run->IsActive()) << row.what;
        EXPECT_EQ(g_RunFlag.load(), 0) << row.what;
        ASSERT_EQ(Reported().size(), 1u) << row.what;
        EXPECT_EQ(Reported()[0], row.report) << row.what;
        ASSERT_EQ(boxes.Shown().size(), 1u) << row.what;
    }
    // Without the machine enable the key is silent.
    state->m_machineEnable = 0;
    g_OutputMessages.Clear();
    EXPECT_EQ(panel->OnCycleStart(), 0);
    EXPECT_TRUE(Reported().empty());
}

TEST_F(MachineKeys, NcStartRunsTheProgramToItsEndAndTheKeyComesBack) {
    SetLine(20);
    g_OperatingMode = 1;
    document->m_referenced = {1, 1, 1};
    ASSERT_EQ(panel->OnCycleStart(), 1);
    EXPECT_EQ(g_RunFlag.load(), 1);
    EXPECT_FALSE(panel->IsStartKeyEnabled());
    // A second press while it runs starts nothing more.
    EXPECT_EQ(panel->OnCycleStart(), 0);
    ServeUntilDone();
    EXPECT_FALSE(run->IsActive());
    EXPECT_EQ(g_RunFlag.load(), 0);
    EXPECT_TRUE(panel->IsStartKeyEnabled());
    EXPECT_EQ(panel->m_nChannelState, 3);
    EXPECT_EQ(panel->Field(sinumerik::kChannelStateId)->GetText(), "MODESTOP");
}

TEST_F(MachineKeys, NcStopClearsTheRunFlagAndModeKeysNeedTheEnable) {
    g_RunFlag = 1;
    panel->OnKeyCommand(6873);
    EXPECT_EQ(g_RunFlag.load(), 0);
    EXPECT_EQ(panel->m_nChannelState, 3);

    state->m_machineEnable = 0;
    panel->OnKeyCommand(6859);
    EXPECT_EQ(g_OperatingMode.load(), 0);
    state->m_machineEnable = 1;
    struct Step {
        int key, mode, jog;
    };
    for (const Step& s : {Step{6859, 1, 2}, Step{6861, 3, 2}, Step{6857, 0, 0}, Step{6858, 0, 2}}) {
        panel->OnKeyCommand(s.key);
        EXPECT_EQ(g_OperatingMode.load(), s.mode) << s.key;
        EXPECT_EQ(g_SinumerikJogMode.load(), s.jog) << s.key;
    }
    // INC from the start value: 0.001, 0.01, 0.1, 1, continuous jog, 0.001 again.
    g_SinumerikJogIncrement = -1.0;
    const double steps[] = {0.001, 0.01, 0.1, 1.0, -0.001, 0.001};
    for (double step : steps) {
        panel->OnKeyCommand(6856);
        EXPECT_NEAR(g_SinumerikJogIncrement.load(), step, 1e-9);
        EXPECT_EQ(g_SinumerikJogMode.load(), step < 0 ? 0 : 1);
    }
}

TEST_F(MachineKeys, ReferenceJogMarksTheAxisAndK1IsRefusedUnderEmergencyStop) {
    // In REF the key of each axis's approach direction brings it to its reference point.
    auto& tool = document->m_translator.m_ptCurrent;
    tool = {-300, -100, -50};
    panel->OnKeyCommand(6858);
    for (int key : {6866, 6868, 6871, 6865}) panel->OnKeyCommand(key);  // X+, X-, Y+, Y-
    ServeUntilDone();
    EXPECT_EQ(document->m_referenced, (std::array<int, 3>{1, 1, 0}));
    EXPECT_DOUBLE_EQ(tool[0], document->m_machine.m_reference[0]);
    EXPECT_DOUBLE_EQ(tool[1], document->m_machine.m_reference[1]);
    EXPECT_DOUBLE_EQ(tool[2], -50);
    // Outside the reference sub-mode a jog key moves the axis by 0.5 to 1 mm and references nothing;
    // held, it repeats on its timer until it is released.
    panel->OnKeyCommand(6857);
    panel->OnJogKeyPressed(5);  // Z+
    ServeUntilDone();
    const double once = tool[2];
    EXPECT_GE(once, -49.5 - 1e-9);
    EXPECT_LE(once, -49.0 + 1e-9);
    panel->OnJogTimer(5);
    ServeUntilDone();
    EXPECT_GT(tool[2], once);
    panel->OnJogKeyReleased(5);
    const double released = tool[2];
    panel->OnJogTimer(5);
    ServeUntilDone();
    EXPECT_DOUBLE_EQ(tool[2], released);
    EXPECT_EQ(document->m_referenced[2], 0);
    // INC 1 mm: one step of the increment a press.
    g_SinumerikJogIncrement = 0.1;
    panel->OnKeyCommand(6856);
    panel->OnKeyCommand(6868);  // X-
    ServeUntilDone();
    EXPECT_NEAR(tool[0], document->m_machine.m_reference[0] - 1.0, 1e-9);
    // Outside JOG a jog key is refused with its message.
    boxes.Clear();
    panel->OnKeyCommand(6859);
    panel->OnKeyCommand(6866);
    EXPECT_EQ(boxes.Shown().size(), 1u);

    state->m_emergencyStop = 1;
    state->m_machineEnable = 1;
    panel->OnKeyCommand(6940);
    EXPECT_EQ(state->m_machineEnable.load(), 0);
}

}  // namespace
