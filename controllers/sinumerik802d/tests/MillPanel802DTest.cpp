// The 802D machine control panel window: opened with the screen and placed under it, its keys
// driving the panel logic, and its part as the run's hub and the position display of kind 3.
#include "common/AppGlobals.h"
#include "controllers/sinumerik802d/C802DControllerWindows.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/SIEMENS802DMillPanel.h"
#include "controllers/sinumerik802d/core/Panel802DCore.h"
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "controllers/sinumerik802s/core/SinumerikMachineDataFile.h"
#include "controllers/sinumerik802s/core/SinumerikPanelCore.h"
#include "common/IniFile.h"
#include "state/ProgramLink.h"
#include "machining/document/MachiningDocument.h"
#include "machining/document/SettingToolCommands.h"
#include "machining/gui/LumoHandWheel.h"
#include "machining/run/tests/QueueWindow.h"
#include "nc/LumoCFLBuffer.h"
#include "nc/NcTexts.h"
#include "state/ClassroomLink.h"
#include "state/ControllerGlobals.h"
#include "state/HandWheelState.h"
#include "state/Sinumerik802DState.h"
#include "common/GlobalIni.h"
#include "platform/MessageBox.h"
#include "state/MachiningControllers.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"
#include "ui/ColorStaticST.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <array>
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

// The 802D hand wheel takes the mouse wheel: in JOG with the power on, each wheel step is one
// pulse of the hand-wheel increment on the chosen axis.
TEST_F(MillPanel802D, TheHandWheelTakesTheMouseWheel) {
    auto* wheel = panel->findChild<CLumoHandWheel*>();
    ASSERT_NE(wheel, nullptr);
    std::vector<std::pair<int, long>> steps;
    wheel->SetStepSink([&](int axis, long um) { steps.emplace_back(axis, um); });
    state->m_emergencyStop = 0;
    state->SetPowerOn(1);
    g_OperatingMode = C802DPanelCore::kJog;
    const int axis = g_HandWheelAxis.load();
    const double increment = g_HandWheelIncrement.load();
    g_HandWheelAxis = 1;
    g_HandWheelIncrement = 0.1;
    QWheelEvent e(QPointF(60, 70), wheel->mapToGlobal(QPointF(60, 70)), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(wheel, &e);
    EXPECT_EQ(steps, (std::vector<std::pair<int, long>>{{1, -100}}));
    g_HandWheelAxis = axis;
    g_HandWheelIncrement = increment;
}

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

// The message line is the 802D's alarm line: 3000 while the emergency stop is pressed, and the
// software limit switch alarm 10620 of a move the machining view refused at a travel end, which
// RESET clears once the axis is back inside its travel.
TEST_F(MillPanel802D, TheMessageLineShowsTheEmergencyStopAndTheSoftwareLimitUntilReset) {
    g_LangMain.SetValue("802CDLG", "ALARMTEXT3000", "Emergency stop");
    g_LangMain.SetValue("802CDLG", "ALARMTEXT10620", "Axis %s reached software limit switch %s");
    QTest::mouseClick(panel->Key(MillKey::Reset), Qt::LeftButton);
    EXPECT_EQ(screen->MessageText(), "3000  Emergency stop");
    QTest::mouseClick(panel->Key(MillKey::EmergencyStop), Qt::LeftButton);
    EXPECT_EQ(screen->MessageText(), "");
    IRunHub* hub = panel->Hub();
    ASSERT_NE(hub, nullptr);
    hub->OverTravel(1, -1);
    EXPECT_EQ(screen->MessageText(), "10620  Axis Y reached software limit switch -");
    QTest::mouseClick(panel->Key(MillKey::Reset), Qt::LeftButton);
    EXPECT_EQ(screen->MessageText(), "10620  Axis Y reached software limit switch -") << "Y still at its end";
    hub->OverTravel(1, 0);
    QTest::mouseClick(panel->Key(MillKey::Reset), Qt::LeftButton);
    EXPECT_EQ(screen->MessageText(), "");
    g_LangMain.Reset();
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

// Machine data 32000 is read as it stands when a start takes the rapid rates: a change of X's, in
// the machine-data file or in the SINUMERIK panel's store that its machine-data page edits, is the
// next start's rate without the panel reopened.
TEST_F(MillPanel802D, EachStartTakesTheRapidRatesOfMachineData32000AsTheyStand) {
    const std::string file = m_root + "/bin/Infor/dialdata.ini";
    std::filesystem::create_directories(m_root + "/bin/Infor");
    std::filesystem::copy_file(KT_DIST_DIR "/bin/Infor/dialdata.ini", file);
    IRunHub* hub = panel->Hub();
    ASSERT_NE(hub, nullptr);
    const auto rates = [hub] { return std::array<double, 3>{hub->RapidTraverseRate(0), hub->RapidTraverseRate(1), hub->RapidTraverseRate(2)}; };
    EXPECT_EQ(rates(), (std::array<double, 3>{10000, 10000, 8000}));
    CIniFile data;
    data.SetPath(file);
    ASSERT_TRUE(data.ReadFile());
    ASSERT_TRUE(data.SetValueI("AXISXDATA", "32000D", 12000));
    ASSERT_TRUE(data.WriteFile());
    EXPECT_EQ(rates(), (std::array<double, 3>{12000, 10000, 8000}));
    {
        // The SINUMERIK panel holds the machine data while it is there: its page's change counts.
        CSinumerikPanelCore sinumerik;
        CSinumerikMachineDataFile store;
        ASSERT_TRUE(store.LoadFile(file));
        sinumerik.SetMachineData(&store);
        EXPECT_EQ(rates()[0], 12000);
        ASSERT_EQ(store.SetValue("AXISXDATA", "32000", "6000"), 1);
        EXPECT_EQ(rates(), (std::array<double, 3>{6000, 10000, 8000}));
    }
    EXPECT_EQ(rates()[0], 12000);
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
    ~ReferencedRun() {
        run.StopAndJoin();
        SetProgramRun(nullptr);
        g_LangMain.Reset();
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

// Chosen after another controller, the 802D takes its selected program as the work file, its text
// in the block display's buffer, and compiles nothing at the choice; with none selected it works on
// no file of the other's, and NC START in AUTO says there is nothing to run.
TEST_F(MillPanel802D, TheChoiceTakesTheSelectedProgramAndNcStartWithoutOneSaysSo) {
    ReferencedRun setup;
    auto& [doc, window, run, boxes, sink] = setup;
    g_LangMain.SetValue("Siemens802C", "ERRSELECTPRG", "select a program");
    C802DControllerWindows::Close();
    const std::string other = m_root + "/bin/FANUC/O0001.cnc", own = m_root + "/bin/802sem/NC/DEMO2D.MPF";
    std::filesystem::create_directories(m_root + "/bin/FANUC");
    std::filesystem::create_directories(m_root + "/bin/802sem/NC");
    std::ofstream(other) << "O0001\nG00X10.\nM30\n%\n";
    std::ofstream(own) << "N10 G0 X1\nN20 M30\n";
    state->SetControllerFolder("802sem");
    state->m_programCount = 1;
    state->m_programNames[0] = "DEMO2D.MPF";
    state->m_programPaths[0] = own;
    state->m_selectedProgram = 0;
    const std::string kept = g_WorkFilePath;
    g_WorkFilePath = other;
    ASSERT_EQ(g_ProgramBuffer.LoadFile(other), 1);
    CLumoCFLBuffer_802DM buffer;
    Set802DProgramBuffer(&buffer);
    static int compiles = 0;
    compiles = 0;
    const KindTranslator before = SetKindTranslator(3, [](CMachiningDocument&) { return ++compiles, 0; });
    // The application's file check compiles the program it is given.
    SetCheckNcFileHook([] { return ++compiles, 1; });

    C802DControllerWindows::Open(nullptr);
    panel = C802DControllerWindows::Panel();
    EXPECT_EQ(g_WorkFilePath, own);
    std::string line;
    EXPECT_TRUE(buffer.GetLineText(line, 0));
    EXPECT_EQ(line, "N10 G0 X1") << "the block display shows the program the screen names";
    EXPECT_EQ(g_ProgramBuffer.GetText().substr(0, 9), "N10 G0 X1");
    EXPECT_EQ(compiles, 0);
    EXPECT_TRUE(boxes.Shown().empty());

    // None selected: neither the other's file nor its text, and NC START refuses with the reason.
    C802DControllerWindows::Close();
    state->m_selectedProgram = -1;
    g_WorkFilePath = other;
    C802DControllerWindows::Open(nullptr);
    panel = C802DControllerWindows::Panel();
    screen = C802DControllerWindows::Screen();
    EXPECT_EQ(g_WorkFilePath, "");
    EXPECT_EQ(buffer.GetLength(), 0);
    state->m_emergencyStop = 0;
    g_OperatingMode = C802DPanelCore::kAuto;
    panel->PressKey(MillKey::CycleStart);
    run.StopAndJoin();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "select a program");
    EXPECT_EQ(screen->MessageText(), "select a program");
    EXPECT_EQ(g_RunFlag.load(), 0);

    SetKindTranslator(3, before);
    SetCheckNcFileHook(nullptr);
    Set802DProgramBuffer(nullptr);
    g_ProgramBuffer.SetText("");
    g_WorkFilePath = kept;
    state->SetControllerFolder("");
}

// The message line shows the emergency stop the 802D starts in while it is held, and a refused key's
// reason until the next key. Releasing the stop rebuilds the path without the translator's box: a
// program the 802D refuses is told at AUTO and NC START, not to every student who releases it.
TEST_F(MillPanel802D, TheMessageLineShowsTheEmergencyStopAndTheLastRefusal) {
    ReferencedRun setup;
    auto& [doc, window, run, boxes, sink] = setup;
    g_LangMain.SetValue("802CDLG", "ALARMTEXT3000", "Emergency stop");
    g_LangMain.SetValue("CTRLPANEL", "SWITCHAUTOMDAMODE", "AUTO or MDA");
    static int compiles = 0;
    compiles = 0;
    const KindTranslator before = SetKindTranslator(3, [](CMachiningDocument&) {
        ++compiles;
        ReportNcError("refused\nin block 1");
        return 0;
    });
    panel->UpdateFaces();
    EXPECT_EQ(screen->MessageText(), "3000  Emergency stop");
    EXPECT_EQ(screen->MessageLine()->GetText(), "3000  Emergency stop");
    panel->PressKey(MillKey::EmergencyStop);
    EXPECT_EQ(screen->MessageText(), "");
    EXPECT_EQ(compiles, 1);
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().text;

    g_OperatingMode = C802DPanelCore::kJog;
    panel->PressKey(MillKey::CycleStart);
    EXPECT_EQ(screen->MessageText(), "AUTO or MDA");
    panel->UpdateFaces();
    EXPECT_EQ(screen->MessageText(), "AUTO or MDA") << "it stands while nothing else is pressed";
    panel->PressKey(MillKey::Coolant);
    EXPECT_EQ(screen->MessageText(), "");
    panel->PressKey(MillKey::EmergencyStop);
    EXPECT_EQ(screen->MessageText(), "3000  Emergency stop");

    // AUTO and NC START tell the refusal with its box and on the message line, until the next key.
    panel->PressKey(MillKey::EmergencyStop);
    EXPECT_EQ(screen->MessageText(), "") << "the release's compile stays quiet";
    boxes.Clear();
    panel->PressKey(MillKey::Auto);
    EXPECT_EQ(compiles, 3);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "refused\nin block 1");
    EXPECT_EQ(screen->MessageText(), "refused in block 1");
    panel->PressKey(MillKey::Coolant);
    EXPECT_EQ(screen->MessageText(), "");
    const std::string kept = g_WorkFilePath;
    g_WorkFilePath = m_root + "/REFUSED.MPF";
    std::ofstream(g_WorkFilePath) << "N10 G0 X1\n";
    // The emergency stop dropped the references.
    doc.m_referenced = {1, 1, 1};
    doc.m_machine.m_doorClosed = 1;
    panel->RegisterWithRun();
    boxes.Clear();
    panel->PressKey(MillKey::CycleStart);
    run.StopAndJoin();
    EXPECT_EQ(compiles, 4);
    EXPECT_EQ(g_RunFlag.load(), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "refused\nin block 1");
    EXPECT_EQ(screen->MessageText(), "refused in block 1") << "the one line shows both lines";
    EXPECT_EQ(screen->MessageLine()->GetText(), "refused in block 1");
    panel->PressKey(MillKey::Coolant);
    EXPECT_EQ(screen->MessageText(), "");
    // Another program chosen (on the screen or in the main window) without a panel key: the refusal
    // spoke of the program before.
    panel->PressKey(MillKey::Auto);
    EXPECT_EQ(screen->MessageText(), "refused in block 1");
    g_WorkFilePath = m_root + "/OTHER.MPF";
    panel->UpdateFaces();
    EXPECT_EQ(screen->MessageText(), "");
    g_WorkFilePath = kept;
    SetKindTranslator(3, before);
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
