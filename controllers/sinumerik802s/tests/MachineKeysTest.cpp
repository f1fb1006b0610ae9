// The machine control panel's keys over a real program run: NC START refusals with their
// reports, a started run that plays to its end and tells the panel, NC STOP and the mode keys.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelKey.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/dialogs/C802SLatheData.h"
#include "machining/document/SettingToolCommands.h"
#include "machining/gui/LumoHandWheel.h"
#include "machining/run/ProgramRun.h"
#include "machining/run/tests/QueueWindow.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/MessageBox.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"
#include "ui/HandUnitPanel.h"
#include "ui/HandUnitServices.h"
#include "ui/LedButton.h"

#include <QTest>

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
        // The shipped machine data: the jog keys follow them.
        std::filesystem::copy_file(KT_DIST_DIR "/bin/Infor/dialdata.ini", m_root + "/bin/Infor/dialdata.ini");
        SetAppDirectory(m_root + "/bin");
        kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
        for (const char* key : {"SWITCHAUTOMDAMODE", "XREF", "YREF", "ZREF", "DSPMODE", "CLOSEDOOR"})
            g_LangMain.SetValue("CTRLPANEL", key, key);
        // A percent sign in a language text must reach the student as it stands.
        g_LangMain.SetValue("CTRLPANEL", "YREF", "Y %s not referenced");
        for (const char* key : {"MODERUN", "MODESTOP", "MODERESET"}) g_LangMain.SetValue("MAINGLVIEW", key, key);
        g_LangMain.SetValue("PROBE", "UNMOUNT", "stick");
        g_LangMain.SetValue("EDGEFINDER", "UNMOUNT", "finder");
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
        g_ProgramBuffer.SetText("");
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
        g_ProgramBuffer.SetText("G1 X-450 Y-200 Z-100 F1000\n");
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
    // A setting tool in the spindle, and with the door check an open door, refuse the start.
    g_OperatingMode = 1;
    document->m_referenced = {1, 1, 1};
    MachiningSettings settings = document->Settings();
    settings.doorCheck = 1;
    document->ApplyMachineSettings(settings);
    const struct {
        const char* what;
        int stick, finder, doorClosed;
        const char* report;
    } tools[] = {{"reference stick", 1, 0, 1, "stick/20"},
                 {"edge finder", 0, 1, 1, "finder/12"},
                 {"open door", 0, 0, 0, "CLOSEDOOR/0"}};
    for (const auto& t : tools) {
        g_OutputMessages.Clear();
        boxes.Clear();
        g_RefStickMounted = t.stick;
        g_EdgeFinderMounted = t.finder;
        document->m_machine.m_doorClosed = t.doorClosed;
        EXPECT_EQ(panel->OnCycleStart(), 0) << t.what;
        EXPECT_FALSE(run->IsActive()) << t.what;
        EXPECT_EQ(Reported(), std::vector<std::string>{t.report}) << t.what;
        EXPECT_EQ(boxes.Shown().size(), 1u) << t.what;
    }
    g_RefStickMounted = 0;
    g_EdgeFinderMounted = 0;
    document->m_machine.m_doorClosed = 1;
    settings.doorCheck = 0;
    document->ApplyMachineSettings(settings);
    // With no program selected and none in the buffer Auto has nothing to run.
    g_LangMain.SetValue("Siemens802C", "ERRSELECTPRG", "select");
    g_ProgramBuffer.SetText("");
    g_OutputMessages.Clear();
    boxes.Clear();
    EXPECT_EQ(panel->OnCycleStart(), 0);
    EXPECT_FALSE(run->IsActive());
    EXPECT_EQ(g_RunFlag.load(), 0);
    EXPECT_TRUE(panel->IsStartKeyEnabled());
    EXPECT_EQ(Reported(), std::vector<std::string>{"select/21"});
    EXPECT_EQ(boxes.Shown().size(), 1u);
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

// The feed override keys set the run's pace with the feed: the machine's simulation speed times
// the override, 1 for a product below 1, and 0, which holds the run, only at 0 %.
TEST_F(MachineKeys, TheFeedOverrideKeysSetThePaceOfTheRun) {
    MachiningSettings settings = document->Settings();
    settings.simulationSpeed = 10;
    document->ApplyMachineSettings(settings);
    const struct {
        double from;
        int key;  // 6961 +, 6963 -, 6962 100 %
        int pace;
    } cases[] = {
        {1.0, 6963, 9}, {0.95, 6961, 10}, {1.15, 6961, 12}, {0.5, 6962, 10}, {0.02, 6963, 1}, {0.01, 6963, 0}, {0.0, 6961, 1},
    };
    for (const auto& c : cases) {
        state->m_feedOverride = c.from;
        g_PointsPerFrame = -1;
        panel->OnKeyCommand(c.key);
        EXPECT_EQ(g_PointsPerFrame.load(), c.pace) << c.from << " " << c.key;
    }
    g_PointsPerFrame = 1;
}

// RESET while the program runs stops it where it is and takes it back to its start; the rest
// of the program is not played.
TEST_F(MachineKeys, ResetDuringARunStopsItAtTheProgramsStart) {
    SetLine(400);
    g_OperatingMode = 1;
    document->m_referenced = {1, 1, 1};
    ASSERT_EQ(panel->OnCycleStart(), 1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (document->m_translator.m_ptCurrent[0] < -445 && run->IsActive() && std::chrono::steady_clock::now() < until)
        if (!window.Serve()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(run->IsActive());
    panel->OnResetKey();
    ServeUntilDone();
    ASSERT_FALSE(run->IsActive());
    EXPECT_LT(document->m_translator.m_ptCurrent[0], -300) << "the run went on after RESET";
    EXPECT_EQ(document->m_nCurPoint, 0);
    EXPECT_EQ(state->m_resetRequest.load(), 0);
    EXPECT_EQ(g_RunFlag.load(), 0);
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

// A machine datum the teacher changed stops exactly the keys and axes it names; the others move.
TEST_F(MachineKeys, JogKeysFollowTheMachineData) {
    struct Row {
        const char* section;
        const char* number;
        const char* value;
        int key, axis, sign;
        bool moves;
    };
    const Row rows[] = {
        {"", "", "", 6866, 0, 1, true},
        {"COMMDATA", "14510[26]", "26", 6866, 0, 1, false},  // X+ key number
        {"COMMDATA", "14510[26]", "26", 6868, 0, -1, true},
        {"COMMDATA", "14510[27]", "0", 6868, 0, -1, false},  // X-
        {"COMMDATA", "14510[28]", "25", 6871, 1, 1, false},  // Y+
        {"COMMDATA", "14510[29]", "0", 6865, 1, -1, false},  // Y-
        {"COMMDATA", "14510[30]", "0", 6864, 2, 1, false},   // Z+
        {"COMMDATA", "14510[31]", "0", 6870, 2, -1, false},  // Z-
        {"COMMDATA", "14510[17]", "0", 6871, 1, 1, false},   // JOG not enabled
        {"AXISXDATA", "30200", "2", 6866, 0, 1, false},      // X not configured
        {"AXISXDATA", "30200", "2", 6871, 1, 1, true},
        {"AXISYDATA", "31020", "1000", 6865, 1, -1, false},
        {"AXISZDATA", "30240[0]", "1", 6864, 2, 1, false},
    };
    auto& tool = document->m_translator.m_ptCurrent;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.number) + "=" + r.value + " key " + std::to_string(r.key));
        int shipped = 0, isInteger = 0;
        if (*r.section) {
            ASSERT_EQ(panel->MachineData().GetDataInt(r.section, r.number, shipped, isInteger), 1);
            ASSERT_EQ(panel->MachineData().SetDataValue(r.section, r.number, r.value), 1);
        }
        panel->OnKeyCommand(6857);
        tool = {-300, -100, -50};
        const double before = tool[size_t(r.axis)];
        panel->OnJogKeyPressed(r.key == 6866 ? 1 : r.key == 6868 ? 2 : r.key == 6871 ? 3 : r.key == 6865 ? 4 : r.key == 6864 ? 5 : 6);
        ServeUntilDone();
        panel->KillAllJogTimers();  // nothing repeats into the next row
        const double moved = (tool[size_t(r.axis)] - before) * r.sign;
        if (r.moves) EXPECT_GE(moved, 0.5 - 1e-9);
        else EXPECT_DOUBLE_EQ(moved, 0.0);
        if (*r.section) panel->MachineData().SetDataValue(r.section, r.number, std::to_string(shipped));
    }
    // In REF the X referencing data decide whether X+ brings the axis home.
    ASSERT_EQ(panel->MachineData().SetDataValue("AXISXDATA", "34000", "0"), 1);
    panel->OnKeyCommand(6858);
    panel->OnKeyCommand(6866);
    ServeUntilDone();
    EXPECT_EQ(document->m_referenced[0], 0);
    ASSERT_EQ(panel->MachineData().SetDataValue("AXISXDATA", "34000", "1"), 1);
    panel->OnKeyCommand(6866);
    ServeUntilDone();
    EXPECT_EQ(document->m_referenced[0], 1);
}

// K12 is the hand-wheel mode: the hand unit comes up beside the panel, and in Jog a turn of its
// wheel jogs the axis of its axis switch by its step; K12 off puts it away.
TEST_F(MachineKeys, K12OpensTheHandUnitWhoseWheelJogsTheAxis) {
    struct WheelServices : HandUnitServices {
        CHandWheelControl* CreateHandWheel(QWidget* parent) override { return new CLumoHandWheel(parent); }
    } services;
    SetHandUnitServices(&services);
    panel->show();
    panel->OnKeyCommand(6857);
    EXPECT_EQ(panel->HandUnit(), nullptr);
    panel->OnKeyCommand(6950);
    CHandUnitPanel* unit = panel->HandUnit();
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->isVisible());
    auto* wheel = dynamic_cast<CLumoHandWheel*>(unit->HandWheel());
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(unit->SelectAxisAt(90));  // Y
    ASSERT_TRUE(unit->SelectStepAt(60));  // 0.1 mm a pulse
    auto& tool = document->m_translator.m_ptCurrent;
    tool = {-300, -100, -50};
    // A quarter turn counter-clockwise: 13 pulses down.
    const int cx = wheel->Pulses().CentreX(), cy = wheel->Pulses().CentreY();
    auto quarterTurn = [&] {
        QTest::mousePress(wheel, Qt::LeftButton, {}, QPoint(cx + 20, cy));
        QTest::mouseMove(wheel, QPoint(cx, cy - 20));
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, QPoint(cx, cy - 20));
        ServeUntilDone();
    };
    quarterTurn();
    EXPECT_NEAR(tool[1], -101.3, 1e-6);
    EXPECT_DOUBLE_EQ(tool[0], -300);
    // Outside Jog the wheel turns and moves nothing.
    panel->OnKeyCommand(6861);
    quarterTurn();
    EXPECT_NEAR(tool[1], -101.3, 1e-6);
    panel->OnKeyCommand(6950);
    EXPECT_FALSE(unit->isVisible());
    SetHandUnitServices(nullptr);
}

}  // namespace

namespace {

// A fresh controller state starts with the emergency stop engaged: the panel shows it so from
// the start, K1 under it says why it is refused, and the released key lets K1 enable the machine.
// The alarm line shows the software limit switch alarm 10620 of a move the machining view refused
// at a travel end; RESET leaves it while the axis stands at the end, and clears it after.
TEST_F(MachineKeys, ASoftwareLimitAlarmStandsUntilResetAfterTheAxisIsBack) {
    g_LangMain.SetValue("802CDLG", "ALARMTEXT10620", "Axis %s reached software limit switch %s");
    auto alarmLine = [this] {
        return panel->Field(sinumerik::kAlarmFieldId)->GetText() + "|" + panel->Field(sinumerik::kTextFieldId)->GetText();
    };
    panel->ShowAlarmNumber(0);
    panel->RunHub()->OverTravel(2, 1);
    EXPECT_EQ(panel->GetShownAlarm(), 10620);
    EXPECT_EQ(alarmLine(), "  10620|Axis Z reached software limit switch +");
    panel->OnResetKey();
    EXPECT_EQ(panel->GetShownAlarm(), 10620) << "Z still at its end";
    panel->RunHub()->OverTravel(2, 0);
    panel->OnResetKey();
    EXPECT_EQ(panel->GetShownAlarm(), 0);
}

// The lab's limit check asks the panel for its limit states: an active limit input of an end the
// machine data guard is one, so the lab's next evaluation keeps alarm 26140 while the axis stands
// past its limit (the panel answered nothing, and the evaluation cleared the alarm).
TEST_F(MachineKeys, TheLimitStatesAnswerTheActiveLimitInputs) {
    int states[9] = {};
    panel->GetLimitStates(states);
    EXPECT_EQ(std::vector<int>(states, states + 9), std::vector<int>(9, 0));
    EXPECT_EQ(panel->IsOverTravel(), 0);
    state->SetAxisObject(1, 8);  // Z plus
    panel->GetLimitStates(states);
    EXPECT_EQ(std::vector<int>(states, states + 9), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(panel->IsOverTravel(), 1);
    state->SetAxisObject(0, 8);
    EXPECT_EQ(panel->IsOverTravel(), 0);
}

// A run's rapid moves go at machine data 32000 of each axis (the shipped data's 10000 mm/min for
// X and Y, 8000 for Z).
TEST_F(MachineKeys, TheRunTakesTheRapidRatesOfTheMachineData) {
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_DOUBLE_EQ(panel->RunHub()->RapidTraverseRate(axis), axis == 2 ? 8000.0 : 10000.0) << axis;
    EXPECT_DOUBLE_EQ(panel->RunHub()->RapidTraverseRate(3), 0.0);
}

TEST_F(MachineKeys, AtFirstStartTheEmergencyStopShowsEngagedAndK1SaysWhyItIsRefused) {
    g_LangMain.SetValue("802CDLG", "ALARMTEXT3000", "Emergency stop");
    panel.reset();
    state.reset();
    // The shipped machine data (as the fixture copied them): they allow the E-STOP key and K1.
    std::filesystem::copy_file(KT_DIST_DIR "/bin/Infor/dialdata.ini", m_root + "/bin/Infor/dialdata.ini",
                               std::filesystem::copy_options::overwrite_existing);
    state = std::make_unique<CStateParams>();
    ASSERT_EQ(state->m_emergencyStop.load(), 1);
    panel = std::make_unique<CSIEMENS802SCRTDlg>();
    panel->Create();
    CSinumerikPanelKey* estop = panel->Key(1444);
    ASSERT_NE(estop, nullptr);
    EXPECT_EQ(estop->ReleasedBitmap(), sinumerik::kEStopPressedPicture);
    panel->PowerOn();
    EXPECT_EQ(estop->ReleasedBitmap(), sinumerik::kEStopPressedPicture);
    auto alarmLine = [this] {
        return panel->Field(sinumerik::kAlarmFieldId)->GetText() + "|" + panel->Field(sinumerik::kTextFieldId)->GetText();
    };
    EXPECT_EQ(alarmLine(), "  3000|Emergency stop");
    EXPECT_FALSE(panel->Field(sinumerik::kAlarmFieldId)->isHidden());

    // K1 under the emergency stop: refused, and the alarm line says why, also after another alarm.
    panel->ShowAlarmNumber(0);
    panel->OnKeyCommand(6940);
    EXPECT_EQ(state->m_machineEnable.load(), 0);
    EXPECT_EQ(panel->LampKey(1)->State(), 1);
    EXPECT_EQ(alarmLine(), "  3000|Emergency stop");

    // Released: its face and alarm go, the commissioning check's start-up alarm comes (the shipped
    // data were never activated); K1 lights and takes the start-up alarm off: the machine runs.
    panel->OnKeyCommand(1444);
    EXPECT_EQ(state->m_emergencyStop.load(), 0);
    EXPECT_EQ(estop->ReleasedBitmap(), sinumerik::kEStopReleasedPicture);
    EXPECT_EQ(panel->GetShownAlarm(), 700000);
    panel->OnKeyCommand(6940);
    EXPECT_EQ(state->m_machineEnable.load(), 1);
    EXPECT_EQ(panel->LampKey(1)->State(), 0);
    EXPECT_EQ(panel->GetShownAlarm(), 0);
    // RESET takes a start-up alarm off the enabled machine as well.
    panel->ShowAlarmNumber(700000);
    panel->OnResetKey();
    EXPECT_EQ(panel->GetShownAlarm(), 0);

    // Pressed again: engaged face, machine off, its alarm in front of the commissioning check's.
    panel->OnKeyCommand(1444);
    EXPECT_EQ(estop->ReleasedBitmap(), sinumerik::kEStopPressedPicture);
    EXPECT_EQ(state->m_machineEnable.load(), 0);
    EXPECT_EQ(alarmLine(), "  3000|Emergency stop");

    // K1 refused by the machine data (14512[1] bit 7 clear) says so too.
    g_LangMain.SetValue("802CDLG", "ALARMTEXTK1DATA", "K1 refused by MD");
    panel->OnKeyCommand(1444);
    ASSERT_EQ(state->m_emergencyStop.load(), 0);
    ASSERT_TRUE(panel->WriteMachineData("COMMDATA", "14512[1]", "0"));
    panel->OnKeyCommand(6940);
    EXPECT_EQ(state->m_machineEnable.load(), 0);
    EXPECT_EQ(alarmLine(), "  700016|K1 refused by MD");
}

}  // namespace
