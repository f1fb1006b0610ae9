// The FANUC operator panel base on a hidden panel over the 0i-M unit: mode selectors with their
// texts and recompiles, cycle start's refusals and the run it starts, the cycle's end through the
// unit's run hub, the emergency stop, power on without a lab.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/panels/FanucBasePanel.h"
#include "controllers/fanuc0i/panels/FanucBasePanel_M.h"
#include "controllers/fanuc0i/panels/FanucMillModal.h"
#include "controllers/fanuc0i/panels/tests/PanelRecords.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "controllers/fanuc0im/Fanuc0iMPagePos.h"
#include "controllers/fanuc0im/Fanuc0iMPrgPages.h"
#include "controllers/fanuc0im/core/PosLayout.h"
#include "machining/document/FanucMMachining.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "models3d/SelTool.h"
#include "nc/FanucMEnvironment.h"
#include "nc/LumoCFLBuffer_M.h"
#include "platform/MessageBox.h"
#include "state/ClassroomLink.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/EkcncError.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningControllers.h"
#include "state/OutputMessageList.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::pair<std::string, int>> g_sent;
void RecordSend(std::string_view text, int type) { g_sent.emplace_back(std::string(text), type); }

// The derived panel's part: its lamp and interlocks.
class TestPanel : public CFanucBasePanel {
public:
    std::vector<int> cycleLamp;
    int hookAnswer = 1;
    int CanSwitchMode(int) override { return hookAnswer; }
    void SetCycleLamp(int on) override { cycleLamp.push_back(on); }
};

class TestDocument : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
    void ReportRunMessage(const std::string&, bool, bool) override {}
};

// The window side of the run: frames drawn at once, posts queued to the GUI thread as the view's.
class QueuedWindow : public IRunWindow {
public:
    CProgramRun* run = nullptr;
    // After each posted call on the GUI thread.
    std::function<void()> afterCall;
    void RequestFrame(int) override { run->FrameDrawn(); }
    void Post(std::function<void()> call) override {
        QMetaObject::invokeMethod(qApp, [this, call = std::move(call)] {
            call();
            if (afterCall) afterCall();
        }, Qt::QueuedConnection);
    }
};

// A face pass, an arc by R, three G81 holes and a sub-program call.
const char* const kO0002 =
    "O0002\nG21 G17 G40 G80 G90 G94\nG54\nS3000 M03\nG0 X-440 Y-225 Z-200\nG1 Z-238 F300\nG1 X-360\n"
    "G0 Z-200\nG0 X-420 Y-200\nG1 Z-238 F200\nG02 X-380 Y-200 R20.\nG0 Z-200\n"
    "G81 X-420 Y-185 Z-245 R-230 F100\nX-400\nX-380\nG80\nM98 P3\nG0 Z-150\nM05\nM30\n%\n";
const char* const kO0003 = "O0003\nG0 X-430 Y-215\nG1 Z-240 F200\nG1 Y-190\nG0 Z-200\nM99\n%\n";

class FanucBasePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-fanucpanel-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_root = pattern;
        fs::create_directories(fs::path(m_root) / "bin" / "nc");
        for (const char* folder : {"Res_0i", "lang", "fanuc0im"})
            fs::copy(fs::path(KT_DIST_DIR "/bin") / folder, fs::path(m_root) / "bin" / folder, fs::copy_options::recursive);
        fs::create_directories(fs::path(m_root) / "common");
        fs::copy(fs::path(KT_DIST_DIR "/common/alarmlist.ini"), fs::path(m_root) / "common" / "alarmlist.ini");
        SetAppDirectory(m_root + "/bin");
        SetDataDirectory(m_root + "/common");
        Write("nc/O0002.cnc", kO0002);
        Write("nc/O0003.cnc", kO0003);
        for (const char* key : {"SWITCHMODE", "CLOSEDOOR", "DSPMODE", "MACHINEREADY"}) g_LangMain.SetValue("CTRLPANEL", key, key);
        g_LangMain.SetValue("CTRLPANEL", "MODE", "Mode: ");
        m_boxes = std::make_unique<kt::RecordingMessageBoxSink>();
        m_boxSink = kt::SetMessageBoxSink(m_boxes.get());
        state = std::make_unique<CStateParams>();
        state->m_emergencyStop = 0;
        state->m_programCount = 2;
        state->m_programNames[0] = "O0002", state->m_programNames[1] = "O0003";
        state->m_programPaths[0] = "nc/O0002.cnc", state->m_programPaths[1] = "nc/O0003.cnc";
        state->m_fanucSlotCount = 2;
        state->m_fanucProgramNumbers[0] = 2, state->m_fanucProgramNumbers[1] = 3;
        state->m_selectedProgram = 0;
        g_WorkFilePath = m_root + "/bin/nc/O0002.cnc";
        ReplaceSelTool();
        doc = std::make_unique<TestDocument>();
        run = std::make_unique<CProgramRun>(*doc, window);
        window.run = run.get();
        SetProgramRun(run.get());
        RegisterFanucMMachining();
        SetClassroomSendHook(&RecordSend);
        g_sent.clear();
        SetCurrentMachineKind(MACHINE_FANUC_MC);
        unit = std::make_unique<CFanuc0iMCRT>();
        unit->SetPower(1);
        panel = std::make_unique<TestPanel>();
        g_PointsPerFrame = 10;
        g_OutputMessages.Clear();
    }
    void TearDown() override {
        run->StopAndJoin();
        QCoreApplication::processEvents();
        panel.reset();
        SetProgramRun(nullptr);
        run.reset();
        unit.reset();
        doc.reset();
        DeleteSelTool();
        SetKindTranslator(MACHINE_FANUC_MC, nullptr);
        SetKindTranslator(MACHINE_FANUC_MD, nullptr);
        SetFanucMEnvironmentHook(nullptr);
        SetClassroomSendHook(nullptr);
        state.reset();
        kt::SetMessageBoxSink(m_boxSink);
        g_LangMain.Reset();
        g_WorkFilePath.clear();
        g_RunFlag = 0;
        g_OperatingMode = 0;
        g_PreviousOperatingMode = 0;
        g_StaticDisplay = 0;
        g_PointsPerFrame = 1;
        g_FanucPanelSwitches.singleBlock = 0;
        g_FanucPanelSwitches.selectedProgram = -1;
        g_FanucPanelSwitches.loadedProgram = -1;
        g_OutputMessages.Clear();
        SetCurrentMachineKind(MACHINE_NONE);
        SetAppDirectory("");
        SetDataDirectory("");
        fs::remove_all(m_root);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_root + "/bin/" + name) << text; }
    std::vector<std::string> Outputs() const { return OutputTexts(); }
    std::vector<std::string> Boxes() const { return BoxTexts(*m_boxes); }
    bool Has2001() const {
        for (const ALARMMSG& a : state->m_alarmList)
            if (a.number == 2001) return true;
        return false;
    }
    // Events until the run has ended and its posts have arrived; the unit's block marks on the way.
    std::set<int> PlayToEnd(std::function<void()> also = {}) {
        std::set<int> marks;
        window.afterCall = [&] {
            marks.insert(unit->ExecutingBlock());
            if (also) also();
        };
        QElapsedTimer t;
        t.start();
        while ((run->IsActive() || g_RunFlag.load()) && t.elapsed() < 60000) QCoreApplication::processEvents();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        window.afterCall = nullptr;
        return marks;
    }

    std::string m_root;
    std::unique_ptr<kt::RecordingMessageBoxSink> m_boxes;
    kt::MessageBoxSink* m_boxSink = nullptr;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<TestDocument> doc;
    QueuedWindow window;
    std::unique_ptr<CProgramRun> run;
    std::unique_ptr<CFanuc0iMCRT> unit;
    std::unique_ptr<TestPanel> panel;
};

TEST_F(FanucBasePanelTest, TheSelectorsSwitchTheModeAndTellItsName) {
    struct Case {
        int kind;
        int (CFanucBasePanel::*select)(int);
        int forced, hook, classroom;
        int result, mode;
        const char* name;
    };
    const Case cases[] = {
        {MACHINE_FANUC_MC, &CFanucBasePanel::SelectModeJog, 0, 1, 0, 1, 0, "FANUC 0iM: JOG"},
        {MACHINE_FANUC_MD, &CFanucBasePanel::SelectModeMdi, 0, 1, 1, 1, 7, "FANUC 0iM: MDI"},
        {MACHINE_FANUC_MC, &CFanucBasePanel::SelectModeHnd, 0, 1, 1, 1, 9, "FANUC 0iM: WHEEL"},
        {MACHINE_FANUC_MC, &CFanucBasePanel::SelectModeRef, 0, 1, 0, 1, 11, "FANUC 0iM: REF"},
        {MACHINE_FANUC_MC, &CFanucBasePanel::SelectModeDnc, 0, 1, 1, 1, 5, "FANUC 0iM: DNC"},
        {MACHINE_FANUC_MC, &CFanucBasePanel::SelectModeMem, 0, 1, 1, 1, 1, "FANUC 0iM: AUTO"},
        {MACHINE_FANUC_MC, &CFanucBasePanel::SelectModeEdit, 0, 1, 0, 1, 25, "FANUC 0iM: EDIT"},
        // A refusing interlock holds a panel key, not the lab board's forced switch.
        {MACHINE_FANUC_MC, &CFanucBasePanel::SelectModeJog, 0, 0, 0, 0, 3, nullptr},
        {MACHINE_FANUC_MC, &CFanucBasePanel::SelectModeJog, 1, 0, 1, 1, 0, "FANUC 0iM: JOG"},
        // The lathe kinds without their unit, the lathe-only modes on the mill, other kinds.
        {MACHINE_FANUC_TC, &CFanucBasePanel::SelectModeMem, 1, 1, 0, 0, 3, nullptr},
        {MACHINE_FANUC_MC, &CFanucBasePanel::SelectModeThnd, 1, 1, 0, 0, 3, nullptr},
        {MACHINE_802S, &CFanucBasePanel::SelectModeMem, 1, 1, 0, 0, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " mode " + std::to_string(c.mode));
        SetCurrentMachineKind(c.kind);
        state->m_runMode = c.classroom;
        g_OperatingMode = 3;
        g_PreviousOperatingMode = -1;
        g_sent.clear();
        g_OutputMessages.Clear();
        panel->hookAnswer = c.hook;
        EXPECT_EQ((panel.get()->*c.select)(c.forced), c.result);
        EXPECT_EQ(g_OperatingMode.load(), c.mode);
        if (!c.name) {
            EXPECT_EQ(g_PreviousOperatingMode.load(), -1);
            EXPECT_TRUE(Outputs().empty());
            EXPECT_TRUE(g_sent.empty());
            continue;
        }
        EXPECT_EQ(g_PreviousOperatingMode.load(), 3);
        EXPECT_EQ(Outputs(), std::vector<std::string>{std::string("Mode: ") + c.name});
        if (c.classroom) EXPECT_EQ(g_sent, (std::vector<std::pair<std::string, int>>{{c.name, 1}}));
        else EXPECT_TRUE(g_sent.empty());
    }
    // Unnamed modes send an empty name and the bare text.
    state->m_runMode = 1;
    g_sent.clear();
    g_OutputMessages.Clear();
    panel->ShowModeText(CFanucBasePanel::kThnd);
    EXPECT_EQ(g_sent, (std::vector<std::pair<std::string, int>>{{"", 1}}));
    EXPECT_EQ(Outputs(), std::vector<std::string>{"Mode: "});
    // INC is named as the panel names it, the lathe's units as the lathe.
    EXPECT_EQ(CFanucBasePanel::ModeName(CFanucBasePanel::kInc, false), "FANUC 0iM: INC");
    EXPECT_EQ(CFanucBasePanel::ModeName(CFanucBasePanel::kMem, true), "FANUC 0iT: AUTO");
}

TEST_F(FanucBasePanelTest, MemCompilesAtTheRunsStartOrAfterAChangeAndKeepsAHalfwayRun) {
    ASSERT_EQ(panel->SelectModeMem(0), 1);
    const int points = doc->m_translator.m_nPointCount;
    EXPECT_GT(points, 20);
    EXPECT_EQ(unit->ExecutingBlock(), 0);
    // Halfway through with nothing changed: the run keeps its place.
    doc->m_nCurPoint = 7;
    unit->ShowExecutingBlock(5);
    panel->SelectModeJog(0);
    panel->SelectModeMem(0);
    EXPECT_EQ(doc->m_nCurPoint, 7);
    EXPECT_EQ(unit->ExecutingBlock(), 5);
    // A changed offset compiles again from the start and the flags go.
    state->m_dataChanged[1] = 1;
    panel->SelectModeMem(0);
    EXPECT_EQ(doc->m_nCurPoint, 0);
    EXPECT_EQ(unit->ExecutingBlock(), 0);
    EXPECT_EQ(state->IsAnyDataChanged(), 0);
    EXPECT_EQ(doc->m_translator.m_nPointCount, points);
}

// The milling base compiles under the wait cursor; the base does not show it.
TEST_F(FanucBasePanelTest, TheMillingBasesMemCompilesUnderTheWaitCursor) {
    static std::vector<bool> waiting;
    waiting.clear();
    SetKindTranslator(MACHINE_FANUC_MC, [](CMachiningDocument& d) {
        const QCursor* c = QGuiApplication::overrideCursor();
        waiting.push_back(c && c->shape() == Qt::WaitCursor);
        return CompileFanucMProgram(d);
    });
    ASSERT_EQ(panel->SelectModeMem(0), 1);
    CFanucBasePanel_M mill;
    doc->m_nCurPoint = 0;
    ASSERT_EQ(mill.SelectModeMem(1), 1);
    EXPECT_EQ(waiting, (std::vector<bool>{false, true}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(FanucBasePanelTest, EditReloadsTheSelectedProgramOncePerEntry) {
    g_LumoCFLBuffer_M.SetText("O0009\nM30\n%\n");
    g_FanucPanelSwitches.selectedProgram = 1;
    g_FanucPanelSwitches.loadedProgram = 0;
    ASSERT_EQ(panel->SelectModeEdit(0), 1);
    EXPECT_EQ(std::string(g_LumoCFLBuffer_M.GetText()).substr(0, 5), "O0003");
    EXPECT_EQ(g_FanucPanelSwitches.loadedProgram.load(), 1);
    EXPECT_EQ(unit->ExecutingBlock(), -1);
    // Again in EDIT, and after another selection while in EDIT: the buffer stays.
    g_LumoCFLBuffer_M.SetText("O0009\nM30\n%\n");
    g_FanucPanelSwitches.selectedProgram = 0;
    panel->SelectModeEdit(0);
    EXPECT_EQ(std::string(g_LumoCFLBuffer_M.GetText()).substr(0, 5), "O0009");
    EXPECT_EQ(g_FanucPanelSwitches.loadedProgram.load(), 1);
}

TEST_F(FanucBasePanelTest, CycleStartRefusesWithItsReasonOrStartsTheRun) {
    struct Case {
        int mode, doorClosed, singleBlock, doorCheck, staticDisplay, running;
        const char* refusal;  // null: no box
        int result, started;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 0, 0, "CLOSEDOOR", 0, 0},
        {1, 0, 1, 1, 0, 0, nullptr, 1, 1},
        {1, 1, 0, 1, 0, 0, nullptr, 1, 1},
        {1, 0, 0, 0, 0, 0, nullptr, 1, 1},
        {1, 1, 0, 0, 1, 0, "DSPMODE", 0, 0},
        {1, 1, 0, 0, 0, 1, nullptr, 0, 0},
        {0, 1, 0, 0, 0, 0, "SWITCHMODE", 0, 0},
        {25, 1, 0, 0, 0, 0, "SWITCHMODE", 0, 0},
        {5, 1, 0, 0, 0, 0, nullptr, 1, 0},
        // MDI with no MDI program: nothing runs.
        {7, 1, 0, 0, 0, 0, nullptr, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.refusal ? c.refusal : ""));
        g_OperatingMode = c.mode;
        doc->m_machine.m_doorClosed = c.doorClosed;
        MachiningSettings settings = doc->Settings();
        settings.doorCheck = c.doorCheck;
        doc->ApplyMachineSettings(settings);
        g_FanucPanelSwitches.singleBlock = c.singleBlock;
        g_StaticDisplay = c.staticDisplay;
        g_RunFlag = c.running;
        doc->m_nCurPoint = 0;
        panel->cycleLamp.clear();
        const size_t boxes = m_boxes->Shown().size();
        g_OutputMessages.Clear();
        EXPECT_EQ(panel->CycleStart(), c.result);
        if (c.refusal) {
            ASSERT_EQ(m_boxes->Shown().size(), boxes + 1);
            EXPECT_EQ(m_boxes->Shown().back().text, c.refusal);
            ASSERT_EQ(g_OutputMessages.Snapshot().size(), 1u);
            // The first start refused for the open door tells where the door is, free of charge.
            const bool door = std::string(c.refusal) == "CLOSEDOOR";
            EXPECT_EQ(g_OutputMessages.Snapshot()[0].GetKind(), door ? KIND_WARNING_UNSCORED : KIND_WARNING_OPER);
            if (door) {
                EXPECT_EQ(panel->CycleStart(), 0);
                EXPECT_EQ(g_OutputMessages.Snapshot().back().GetKind(), KIND_WARNING_OPER) << "the second is charged";
            }
        } else {
            EXPECT_EQ(m_boxes->Shown().size(), boxes);
        }
        EXPECT_EQ(run->IsActive() || !panel->cycleLamp.empty(), c.started != 0);
        if (c.started) {
            EXPECT_EQ(panel->cycleLamp, std::vector<int>{1});
            PlayToEnd();
            EXPECT_EQ(panel->cycleLamp, (std::vector<int>{1, 0}));
        } else if (!c.running) {
            EXPECT_EQ(g_RunFlag.load(), 0);
        }
        run->StopAndJoin();
        g_RunFlag = 0;
        g_StaticDisplay = 0;
    }
    // The messages stay away while the panel does not show them.
    panel->SetShowMessages(0);
    g_OperatingMode = 0;
    const size_t boxes = m_boxes->Shown().size();
    EXPECT_EQ(panel->CycleStart(), 0);
    EXPECT_EQ(m_boxes->Shown().size(), boxes);
}

// Each cycle start in MEM times its cycle from its start: the time of the cycle before stays in
// the run time only, and a start refused for the open door leaves the cycle time as it was.
TEST_F(FanucBasePanelTest, EachCycleTimesItselfFromItsStart) {
    ASSERT_EQ(panel->SelectModeMem(0), 1);
    MachiningSettings settings = doc->Settings();
    settings.doorCheck = 1;
    doc->ApplyMachineSettings(settings);
    constexpr double kBefore = 50000.0;  // the cycle before, longer than this one
    state->AddRunTime(kBefore);
    doc->m_machine.m_doorClosed = 0;
    EXPECT_EQ(panel->CycleStart(), 0);
    EXPECT_EQ(state->GetCycleTime(), kBefore);
    doc->m_machine.m_doorClosed = 1;
    ASSERT_EQ(panel->CycleStart(), 1);
    PlayToEnd();
    const double cycle = state->GetCycleTime();
    EXPECT_GT(cycle, 0.0);
    EXPECT_LT(cycle, kBefore);
    EXPECT_DOUBLE_EQ(state->GetTotalRunTime(), kBefore + cycle);
}

TEST_F(FanucBasePanelTest, AMemRunPlaysTheExecutorsPointsAndTheUnitMarksTheirLines) {
    // The directory does not list O0003: the call finds it beside the program.
    state->m_fanucSlotCount = 0;
    ASSERT_EQ(panel->SelectModeMem(0), 1);
    const auto& points = doc->m_translator.m_aPoints;
    ASSERT_GT(doc->m_translator.m_nPointCount, 20) << Boxes().size();
    // The executor's points: the G81 holes reach Z-245 from R-230, the called O0003 plays at -240.
    double deepest = 0.0;
    bool subProgram = false;
    for (const ToolPathPoint& p : points) {
        deepest = std::min(deepest, p.m_dZ - p.m_dZeroOffset[2]);
        subProgram = subProgram || (std::abs(p.m_dZ - p.m_dZeroOffset[2] + 240.0) < 1e-6 && std::abs(p.m_dX - p.m_dZeroOffset[0] + 430.0) < 1e-6);
    }
    EXPECT_NEAR(deepest, -245.0, 1e-6);
    EXPECT_TRUE(subProgram);
    // Every point carries its program line, the ending blocks' too (M99 of O0003, M30 here).
    EXPECT_TRUE(std::all_of(points.begin(), points.end(), [](const ToolPathPoint& p) { return p.m_nLine >= 0; }));
    EXPECT_EQ(points.back().m_nLine, 19);
    RegisterFanucMillModal();
    std::set<int> cycles;
    ASSERT_EQ(panel->CycleStart(), 1);
    EXPECT_EQ(g_RunFlag.load(), 1);
    const std::set<int> marks = PlayToEnd([&] { cycles.insert(state->m_fanucMill.modal.gCodes[8]); });
    EXPECT_FALSE(run->IsActive());
    // Lines of the program were marked on the way; the end takes the mark and the cycle lamp.
    EXPECT_GE(std::count_if(marks.begin(), marks.end(), [](int m) { return m > 0; }), 3);
    EXPECT_EQ(unit->ExecutingBlock(), -1);
    EXPECT_EQ(panel->cycleLamp, (std::vector<int>{1, 0}));
    EXPECT_EQ(g_RunFlag.load(), 0);
    EXPECT_EQ(doc->m_nCurPoint, 0);
    // The modal state followed the played points: the drilling cycle came and went, and the last
    // block's codes stand.
    EXPECT_TRUE(cycles.count(81)) << cycles.size();
    const FanucModalState& modal = state->m_fanucMill.modal;
    EXPECT_EQ(modal.gCodes[0], 0);    // G00
    EXPECT_EQ(modal.gCodes[1], 17);
    EXPECT_EQ(modal.gCodes[2], 90);
    EXPECT_EQ(modal.gCodes[8], 80);
    EXPECT_EQ(modal.gCodes[10], 54);
    EXPECT_FLOAT_EQ(modal.spindleSpeed, 3000.0f);
    SetPlayedPointHook(MACHINE_FANUC_MC, nullptr);
    SetPlayedPointHook(MACHINE_FANUC_MD, nullptr);
}

// The milling unit's read-outs tell the machine's state: the power-on modal codes before any
// run, no tool while the spindle is empty, actual feed 0 at rest, a part counted at each M30,
// nothing to go after RESET, and the relative coordinates with the tool length as the absolute.
TEST_F(FanucBasePanelTest, TheMillsReadOutsShowTheMachinesState) {
    using namespace fanuc0im;
    CFanuc0iMPagePos& pos = unit->PosPage();
    RegisterFanucMillModal();
    state->m_fanucMill.partsCount = 0;
    state->m_programmedFeed = 500.0f;
    state->SetCurrentTool(25);  // the empty spindle's own place
    const std::vector<std::string> powerOn = {"G00", "G17", "G90", "G22", "G21", "G94", "G40", "G49",
                                              "G80", "G98", "G54", "G50", "G67", "G97", "G64", "G15"};
    unit->MdiPage().ShowModalState();
    for (int n = 0; n < 16; ++n) EXPECT_EQ(unit->MdiPage().FieldText(n), powerOn[size_t(n)]) << n;
    EXPECT_EQ(pos.ItemText(kToolValue), "");
    EXPECT_EQ(pos.ItemText(kFeedCell), "0");
    const struct {
        int runs, parts;
    } ends[] = {{1, 1}, {1, 2}};
    for (const auto& e : ends) {
        for (int r = 0; r < e.runs; ++r) {
            ASSERT_EQ(panel->SelectModeMem(0), 1);
            ASSERT_EQ(panel->CycleStart(), 1);
            PlayToEnd();
        }
        EXPECT_EQ(state->m_fanucMill.partsCount, e.parts);
        EXPECT_EQ(pos.ItemText(kFeedCell), "0") << "at rest after the run";
    }
    // A move in hand leaves a distance to go; RESET takes it back.
    IMachiningController* display = GetMachiningController(WINDOW_FANUC_M);
    ASSERT_NE(display, nullptr);
    display->SetCurrentPosition(10, 20, 85);
    display->SetWorkPosition(10, 20, 70);
    QCoreApplication::processEvents();
    EXPECT_EQ(pos.AxisText(4, 2), "  -15.000");
    unit->OnKey(CFanuc0iMCRT::Key::kKeyReset);
    EXPECT_EQ(pos.AxisText(4, 2), "0.000");
    // H1 = 90 takes the tool length off both the absolute and the relative Z; ORIGIN and PRESET
    // set the relative Z as it shows.
    state->m_fanucMill.offsets.hGeometry[1] = 90.0;
    state->m_fanucMill.modal.h = 1;
    EXPECT_EQ(pos.AxisText(CPosPageState::kAbsolute, 2), "   -5.000");
    EXPECT_EQ(pos.AxisText(CPosPageState::kRelative, 2), "   -5.000");
    pos.State().OnPageDown();  // the relative form
    pos.State().OnAxisKey(2);
    pos.OnSoftKey(2);  // ORIGIN
    EXPECT_EQ(pos.AxisText(CPosPageState::kRelative, 2), "0.000");
    pos.State().OnAxisKey(2);
    for (char c : std::string("10")) pos.State().TypeChar(c);
    pos.OnSoftKey(1);  // PRESET
    EXPECT_EQ(pos.AxisText(CPosPageState::kRelative, 2), "   10.000");
    EXPECT_EQ(pos.AxisText(CPosPageState::kAbsolute, 2), "   -5.000");
    SetPlayedPointHook(MACHINE_FANUC_MC, nullptr);
    SetPlayedPointHook(MACHINE_FANUC_MD, nullptr);
}

TEST_F(FanucBasePanelTest, EmergencyStopTwiceGivesBackTheAlarmUnlessItIsKept) {
    for (int keep : {0, 1}) {
        for (int mode : {1, 0}) {
            SCOPED_TRACE("keep " + std::to_string(keep) + " mode " + std::to_string(mode));
            state->m_emergencyStop = 0;
            state->RemoveAlarm(2001, -1);
            panel->SetKeepEmergencyAlarm(keep);
            g_OperatingMode = mode;
            g_RunFlag = 1;
            EXPECT_EQ(panel->SetEmergencyStop(0), 1);
            EXPECT_TRUE(Has2001());
            EXPECT_EQ(g_RunFlag.load(), 0);
            doc->m_translator.m_nPointCount = 0;
            g_FanucPanelSwitches.coolant = 1;
            EXPECT_EQ(panel->SetEmergencyStop(0), 0);
            EXPECT_EQ(g_FanucPanelSwitches.coolant.load(), 0);
            EXPECT_EQ(g_FanucPanelSwitches.coolantCode.load(), 9);
            EXPECT_EQ(Has2001(), keep != 0);
            // The release compiles again.
            EXPECT_GT(doc->m_translator.m_nPointCount, 20);
            EXPECT_EQ(unit->ExecutingBlock(), mode == 1 ? 0 : -2);
        }
    }
    // Forced, it stays pressed.
    EXPECT_EQ(panel->SetEmergencyStop(1), 1);
    EXPECT_EQ(panel->SetEmergencyStop(1), 1);
}

TEST_F(FanucBasePanelTest, PowerOnWithoutALabSwitchesTheUnitOnOnce) {
    unit->SetPower(0);
    ASSERT_EQ(unit->IsPowered(), 0);
    EXPECT_EQ(panel->PowerOn(), 1);
    EXPECT_EQ(unit->IsPowered(), 1);
    EXPECT_EQ(panel->PowerOnKey(), 0);
    // Without a lab there is no power circuit to switch off.
    EXPECT_EQ(panel->PowerOffPanel(), 0);
    EXPECT_EQ(unit->IsPowered(), 1);
    // Unpowered, the cycle does not end.
    unit->SetPower(0);
    g_RunFlag = 1;
    EXPECT_EQ(panel->ClearAlarmLamp(), 0);
    EXPECT_EQ(g_RunFlag.load(), 1);
}

// The unit's run end ends the cycle of the newest panel still open.
TEST_F(FanucBasePanelTest, ARunsEndReachesTheNewestPanelStillOpen) {
    auto later = std::make_unique<TestPanel>();
    EXPECT_EQ(CFanucBasePanel::Current(), later.get());
    g_RunFlag = 1;
    unit->RunHub().RunStopped();
    EXPECT_EQ(later->cycleLamp, std::vector<int>{0});
    EXPECT_TRUE(panel->cycleLamp.empty());
    later.reset();
    EXPECT_EQ(CFanucBasePanel::Current(), panel.get());
    g_RunFlag = 1;
    unit->RunHub().RunStopped();
    EXPECT_EQ(panel->cycleLamp, std::vector<int>{0});
    EXPECT_EQ(g_RunFlag.load(), 0);
}

TEST_F(FanucBasePanelTest, EachKindReachesTheHubOfItsOwnWindow) {
    CIdleRunHub siemens;
    doc->SetRunHub(&siemens);
    EXPECT_EQ(doc->RunHub(), &unit->RunHub());
    SetCurrentMachineKind(MACHINE_802S);
    EXPECT_EQ(doc->RunHub(), &siemens);
    // The SINUMERIK run still starts with its hub (no program: nothing to play).
    state->m_selectedProgram = -1;
    EXPECT_EQ(StartProgramRun(), 1);
    run->StopAndJoin();
    doc->SetRunHub(nullptr);
    unit.reset();
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    EXPECT_EQ(doc->RunHub(), nullptr);
}

}  // namespace
