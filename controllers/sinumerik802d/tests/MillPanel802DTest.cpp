// The 802D machine control panel window: opened with the screen and placed under it, its keys
// driving the panel logic, and its part as the run's hub and the position display of kind 3.
#include "common/AppGlobals.h"
#include "controllers/sinumerik802d/C802DControllerWindows.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/SIEMENS802DMillPanel.h"
#include "controllers/sinumerik802d/core/Panel802DCore.h"
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "state/ProgramLink.h"
#include "machining/document/MachiningDocument.h"
#include "machining/document/SettingToolCommands.h"
#include "machining/run/tests/QueueWindow.h"
#include "state/ClassroomLink.h"
#include "state/ControllerGlobals.h"
#include "state/Sinumerik802DState.h"
#include "common/GlobalIni.h"
#include "platform/MessageBox.h"
#include "state/MachiningControllers.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

using sinumerik802d::MillKey;

class Recording : public IMachiningController {
public:
    void SetMachinePosition(double, double, double) override {}
    void SetCurrentPosition(double, double, double) override {}
    void SetWorkPosition(double, double, double) override {}
    void SetExecutingBlock(int) override {}
    void SetProgramLine(int) override {}
    void RefreshPage() override {}
};

class MillPanel802D : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-802d-mill-XXXXXX";
        if (mkdtemp(pattern)) m_root = pattern;
        std::filesystem::create_directories(m_root + "/bin");
        SetAppDirectory(m_root + "/bin");
        state = std::make_unique<CStateParams>();
        state->m_emergencyStop = 1;
        g_OperatingMode = C802DPanelCore::kJog;
        g_SinumerikJogMode = 2;
        g_RunFlag = 0;
        C802DControllerWindows::Open(nullptr);
        screen = C802DControllerWindows::Screen();
        panel = C802DControllerWindows::Panel();
        ASSERT_TRUE(screen && panel);
    }
    void TearDown() override {
        C802DControllerWindows::Close();
        state.reset();
        g_RunFlag = 0;
        SetAppDirectory("");
        std::filesystem::remove_all(m_root);
    }

    std::string m_root;
    std::unique_ptr<CStateParams> state;
    CSIEMENS802DCRTDlg* screen = nullptr;
    CSIEMENS802DMillPanel* panel = nullptr;
};

TEST_F(MillPanel802D, KeysDriveThePanelLogic) {
    // Emergency stop blocks the mode keys until it is released.
    QTest::mouseClick(panel->Key(MillKey::Auto), Qt::LeftButton);
    EXPECT_EQ(g_OperatingMode.load(), C802DPanelCore::kJog);
    QTest::mouseClick(panel->Key(MillKey::EmergencyStop), Qt::LeftButton);
    EXPECT_EQ(state->m_emergencyStop.load(), 0);
    struct Step {
        MillKey key;
        int mode, subMode;
    } steps[] = {{MillKey::Auto, C802DPanelCore::kAuto, 2},
                 {MillKey::Mda, C802DPanelCore::kMda, 2},
                 {MillKey::Jog, C802DPanelCore::kJog, 0},
                 {MillKey::Ref, C802DPanelCore::kJog, 2}};
    for (const Step& s : steps) {
        QTest::mouseClick(panel->Key(s.key), Qt::LeftButton);
        EXPECT_EQ(g_OperatingMode.load(), s.mode) << int(s.key);
        EXPECT_EQ(g_SinumerikJogMode.load(), s.subMode) << int(s.key);
    }
    const int single = g_SinumerikSingleBlock;
    QTest::mouseClick(panel->Key(MillKey::SingleBlock), Qt::LeftButton);
    EXPECT_NE(g_SinumerikSingleBlock.load(), single);
    g_SinumerikSingleBlock = single;
    QTest::mouseClick(panel->Key(MillKey::EmergencyStop), Qt::LeftButton);
    EXPECT_EQ(state->m_emergencyStop.load(), 1);
}

// In the classroom every mode text goes to the teacher's server as a text message (type 1).
TEST_F(MillPanel802D, ModeTextsReachTheTeacherInTheClassroom) {
    static std::vector<std::pair<std::string, int>> sent;
    sent.clear();
    SetClassroomSendHook([](std::string_view text, int type) { sent.emplace_back(std::string(text), type); });
    state->m_emergencyStop = 0;
    panel->PressKey(MillKey::Mda);
    state->m_runMode = 1;
    panel->PressKey(MillKey::Jog);
    SetClassroomSendHook(nullptr);
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, int>>{{"SINUMERIK: Jog", 1}})) << "stand-alone sends nothing";
}

TEST_F(MillPanel802D, StandsUnderTheScreenWithEveryKeyInItsPlace) {
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->x(), 32);
    EXPECT_GT(panel->y(), 0);
    for (const auto& spec : sinumerik802d::kMillPanelKeys)
        EXPECT_EQ(panel->Key(spec.key)->geometry(), QRect(spec.x, spec.y, spec.w, spec.h)) << spec.cap;
}

TEST_F(MillPanel802D, HubAndPositionDisplayWhileOpen) {
    IMachiningController* positions = GetMachiningController(ControllerWindowOfKind(3));
    ASSERT_NE(positions, nullptr);
    positions->SetCurrentPosition(1.5, -2.0, 3.25);
    EXPECT_EQ(screen->CurrentPosition(), (std::array<double, 3>{1.5, -2.0, 3.25}));

    IRunHub* hub = panel->Hub();
    ASSERT_NE(hub, nullptr);
    hub->SetModeText("run", 1);
    EXPECT_EQ(screen->RunState(), 1);
    // The run's end brings the flag down, so NC START takes again.
    g_RunFlag = 1;
    hub->RunStopped();
    EXPECT_EQ(g_RunFlag.load(), 0);
    hub->SetModeText("stop", 3);
    EXPECT_EQ(screen->RunState(), 3);

    // Another window took the slot while the 802D was hidden: opening it again takes it back.
    Recording other;
    SetMachiningController(ControllerWindowOfKind(3), &other);
    C802DControllerWindows::Open(nullptr);
    EXPECT_EQ(GetMachiningController(ControllerWindowOfKind(3)), positions);

    C802DControllerWindows::Close();
    EXPECT_EQ(GetMachiningController(ControllerWindowOfKind(3)), nullptr);
}

// NC START in MDA runs the MDA page's text; once it has run the editor starts from its first block.
// RESET also redraws the machining view (message 1029).
TEST_F(MillPanel802D, NcStartInMdaRunsTheEditorsText) {
    struct MdaPage : C802DAreaPage {
        std::string MdaText() const override { return text; }
        void ResetMdaCursor() override { ++resets; }
        std::string text;
        int resets = 0;
    };
    MdaPage* page = nullptr;
    C802DControllerWindows::Close();
    C802DAreaPage::SetFactory([&page](int area, CSIEMENS802DCRTDlg&) -> std::unique_ptr<C802DAreaPage> {
        if (area != C802DAreaPage::kPosition) return nullptr;
        auto made = std::make_unique<MdaPage>();
        page = made.get();
        return made;
    });
    struct Document : CMachiningDocument {
        void LoadRunProgram(int) override {}
        void RequestFrame() override { ++frames; }
        int frames = 0;
    } doc;
    QueueWindow window;
    CProgramRun run(doc, window);
    window.run = &run;
    SetProgramRun(&run);
    C802DControllerWindows::Open(nullptr);
    ASSERT_TRUE(page && C802DControllerWindows::Panel());
    panel = C802DControllerWindows::Panel();
    state->m_emergencyStop = 0;
    g_OperatingMode = C802DPanelCore::kMda;
    page->text = "F250";
    panel->PressKey(MillKey::CycleStart);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (page->resets == 0 && std::chrono::steady_clock::now() < until)
        if (!window.Serve()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(page->resets, 1);
    EXPECT_FLOAT_EQ(state->m_programmedFeed.load(), 250.0f);
    EXPECT_EQ(g_RunFlag.load(), 0) << "MDA starts no program run";
    // RESET brings the editor back to its start too, and the machining view draws again.
    state->SetPowerOn(1);
    const int frames = doc.frames;
    panel->PressKey(MillKey::Reset);
    EXPECT_EQ(page->resets, 2);
    EXPECT_GT(doc.frames, frames);
    run.StopAndJoin();
    C802DControllerWindows::Close();
    SetProgramRun(nullptr);
    C802DAreaPage::SetFactory({});
}

// A referenced machine with its run as the panel's, and the message boxes recorded.
struct ReferencedRun {
    struct Document : CMachiningDocument {
        void LoadRunProgram(int) override {}
    };
    ReferencedRun() : run(doc, window), sink(&boxes) {
        doc.m_referenced = {1, 1, 1};
        window.run = &run;
        SetProgramRun(&run);
    }
    Document doc;
    QueueWindow window;
    CProgramRun run;
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink sink;
};

// The machine lock refuses the AUTO run and the jog keys; a jog key moves between one and two
// jog distances.
TEST_F(MillPanel802D, MachineLockAndJogDistance) {
    ReferencedRun setup;
    auto& [doc, window, run, boxes, sink] = setup;
    g_LangMain.SetValue("802DDLG", "TIPMACHINELOCKED", "locked");
    state->m_emergencyStop = 0;
    doc.m_translator.m_ptCurrent = {-400, -200, -100};
    auto jogX = [&] {
        panel->PressKey(MillKey::XPlus);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (run.ManualBusy() && std::chrono::steady_clock::now() < until)
            if (!window.Serve()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        while (window.Serve()) {
        }
        return doc.m_translator.m_ptCurrent[0] + 400;
    };
    g802DMachineLocked = 1;
    g_OperatingMode = C802DPanelCore::kAuto;
    panel->PressKey(MillKey::CycleStart);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "locked");
    EXPECT_EQ(g_RunFlag.load(), 0);
    g_OperatingMode = C802DPanelCore::kJog;
    g_SinumerikJogMode = C802DPanelCore::kJogContinuous;
    EXPECT_DOUBLE_EQ(jogX(), 0) << "locked: no jog";
    g802DMachineLocked = 0;
    g802DJogDistance = 2.0;
    const double moved = jogX();
    g802DJogDistance = 1.0;
    EXPECT_GE(moved, 2.0 - 1e-9);
    EXPECT_LE(moved, 4.0 + 1e-9);
    run.StopAndJoin();
    SetProgramRun(nullptr);
    g_LangMain.Reset();
}

// NC START in AUTO is refused while a setting tool sits in the spindle, and for an open door
// while the door check is on; a closed door, or the check off, lets it through.
TEST_F(MillPanel802D, NcStartInAutoChecksTheSettingToolsAndTheDoor) {
    ReferencedRun setup;
    auto& [doc, window, run, boxes, sink] = setup;
    g_LangMain.SetValue("CTRLPANEL", "CLOSEDOOR", "close the door");
    g_LangMain.SetValue("PROBE", "UNMOUNT", "remove the stick");
    g_LangMain.SetValue("EDGEFINDER", "UNMOUNT", "remove the edge finder");
    state->m_emergencyStop = 0;
    g_OperatingMode = C802DPanelCore::kAuto;
    const struct {
        const char* what;
        int doorClosed, doorCheck, stick, finder;
        const char* refusal;
    } cases[] = {
        {"door closed, check on", 1, 1, 0, 0, nullptr},
        {"door open, check on", 0, 1, 0, 0, "close the door"},
        {"door open, check off", 0, 0, 0, 0, nullptr},
        {"reference stick in the spindle", 1, 0, 1, 0, "remove the stick"},
        {"edge finder in the spindle", 1, 0, 0, 1, "remove the edge finder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MachiningSettings settings = doc.Settings();
        settings.doorCheck = c.doorCheck;
        doc.ApplyMachineSettings(settings);
        doc.m_machine.m_doorClosed = c.doorClosed;
        g_RefStickMounted = c.stick;
        g_EdgeFinderMounted = c.finder;
        boxes.Clear();
        g_RunFlag = 0;
        panel->PressKey(MillKey::CycleStart);
        run.StopAndJoin();
        std::vector<std::string> refusals;
        for (const auto& box : boxes.Shown())
            if (box.text == "close the door" || box.text == "remove the stick" || box.text == "remove the edge finder")
                refusals.push_back(box.text);
        if (c.refusal) EXPECT_EQ(refusals, std::vector<std::string>{c.refusal});
        else EXPECT_TRUE(refusals.empty()) << refusals.front();
    }
    g_RefStickMounted = 0;
    g_EdgeFinderMounted = 0;
    g_RunFlag = 0;
    SetProgramRun(nullptr);
    g_LangMain.Reset();
}

// RESET reads the program file again into the 802D program text the block display shows.
TEST_F(MillPanel802D, ResetReloadsTheProgramTextFromItsFile) {
    const std::string path = m_root + "/TEST.MPF";
    std::ofstream(path) << "N10 G0 X1\r\nN20 M30\r\n";
    const std::string kept = g_WorkFilePath;
    g_WorkFilePath = path;
    CLumoCFLBuffer_802DM buffer;
    Set802DProgramBuffer(&buffer);
    state->m_emergencyStop = 0;
    state->SetPowerOn(1);
    panel->PressKey(MillKey::Reset);
    std::string line;
    EXPECT_TRUE(buffer.GetLineText(line, 1));
    EXPECT_EQ(line, "N20 M30");
    EXPECT_EQ(buffer.GetLineCount(), 3);
    Set802DProgramBuffer(nullptr);
    g_WorkFilePath = kept;
}

}  // namespace
