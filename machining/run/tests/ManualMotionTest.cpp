#include "machining/run/ProgramRun.h"
#include "machining/run/tests/QueueWindow.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "models3d/SelTool.h"
#include "state/ControllerGlobals.h"
#include "state/LathePosition.h"
#include "state/MachiningControllers.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class ManualDocument : public CMachiningDocument {
public:
    std::vector<std::string> paneTexts;
    void LoadRunProgram(int) override {}
    std::vector<std::string> boxes;
    void ReportRunMessage(const std::string& text, bool statusPane, bool box) override {
        if (statusPane) paneTexts.push_back(text);
        if (box) boxes.push_back(text);
    }
};

struct PositionDisplay : IMachiningController {
    double machine[3] = {}, work[3] = {};
    void SetMachinePosition(double x, double y, double z) override { machine[0] = x, machine[1] = y, machine[2] = z; }
    void SetCurrentPosition(double x, double y, double z) override { work[0] = x, work[1] = y, work[2] = z; }
    void SetWorkPosition(double, double, double) override {}
    void SetExecutingBlock(int) override {}
    void SetProgramLine(int) override {}
    void RefreshPage() override {}
};

// Posts run at once and every frame is drawn at once, counted.
struct CountingWindow : IRunWindow {
    CProgramRun* run = nullptr;
    int frames = 0, beeps = 0;
    std::vector<int> signals;
    void RequestFrame(int) override {
        ++frames;
        run->FrameDrawn();
    }
    void Post(std::function<void()> call) override { call(); }
    void Beep(int times) override { beeps += times; }
    void JogSignals(int axis, int direction) override { signals.push_back(10 * axis + direction); }
    std::vector<int> hncLimits;
    void HncAxisLimit(int axis, int code) override { hncLimits.push_back(10 * axis + code); }
    // The time a test sets, seconds.
    double clock = 1000.0;
    double Now() const override { return clock; }
};

class ManualMotionTest : public ::testing::Test {
public:
protected:
    void SetUp() override {
        m_state = std::make_unique<CStateParams>();
        m_doc = std::make_unique<ManualDocument>();
        m_run = std::make_unique<CProgramRun>(*m_doc, m_window);
        m_window.run = m_run.get();
        ReplaceSelTool();
        g_RunFlag = 0;
        for (const char* key : {"OVERTRAVELP", "OVERTRAVELN"}) g_LangMain.SetValue("TOOL", key, key);
        g_LangMain.SetValue("CNCOPERATION", "REFERENCED", "referenced");
        g_LangMain.SetValue("CNCOPERATION", "RETURNREFX", "X home");
        SetCurrentMachineKind(MACHINE_FANUC_MC);
        SetMachiningController(WINDOW_FANUC_M, &m_display);
        m_doc->m_translator.m_ptCurrent = {-400, -200, -100};
        g_OutputMessages.Clear();
    }
    void TearDown() override {
        m_run.reset();
        SetMachiningController(WINDOW_FANUC_M, nullptr);
        m_doc.reset();
        DeleteSelTool();
        m_state.reset();
        g_LangMain.Reset();
        SetCurrentMachineKind(MACHINE_NONE);
        g_OutputMessages.Clear();
        g_SpindleState = 0;
    }
    // A flat cutter of 10 mm, 80 long, in the spindle.
    void MountCutter() {
        auto cutter = std::make_unique<CMillingCutter>();
        cutter->m_diameter = 10, cutter->m_length = 80;
        m_doc->m_pCutter = cutter.get();
        m_doc->m_toolLibrary.Add(std::move(cutter));
    }
    double Tool(int axis) const { return m_doc->m_translator.m_ptCurrent[size_t(axis)]; }
    // The machine of a kind on its own frame (the HNC-21T on the lathe's), its gates fresh.
    void UseMachineKind(int kind) {
        SetCurrentMachineKind(kind);
        if (kind == MACHINE_HNC21T) m_doc->SetUpHnc21tLathe();
        else m_doc->TakeFrameOfCurrentKind();
        m_gates = ManualGates{};
        m_gates.machineKind = kind;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : g_OutputMessages.Snapshot()) texts.push_back(m.GetText());
        return texts;
    }

    std::unique_ptr<CStateParams> m_state;
    std::unique_ptr<ManualDocument> m_doc;
    CountingWindow m_window;
    std::unique_ptr<CProgramRun> m_run;
    PositionDisplay m_display;
    ManualGates m_gates;
};

using MdaTextTest = ManualMotionTest;

TEST(ManualMotionRules, JogSubStepsAndReferenceStepCounts) {
    struct Jog {
        long step;
        bool inch;
        int n;
        double t;
    };
    for (const Jog c : {Jog{0, false, 1, 0.0005}, Jog{0, true, 1, 0.00127}, Jog{30000, false, 10, 3.0},
                        Jog{10000, false, 1, 10.0}, Jog{-30000, false, 1, -30.0}, Jog{500, false, 1, 0.5}}) {
        int n = 0;
        double t = 0;
        CProgramRun::SplitJog(c.step, c.inch, n, t);
        EXPECT_EQ(n, c.n) << c.step;
        EXPECT_NEAR(t, c.t, 1e-6) << c.step;
    }
    struct Ref {
        int axis;
        double distance;
        ReferenceRule rule;
        int steps;
    };
    for (const Ref c : {Ref{0, 60, ReferenceRule::View, 20}, Ref{0, 600, ReferenceRule::View, 100},
                        Ref{0, 0.5, ReferenceRule::View, 10}, Ref{1, 60, ReferenceRule::View, 60},
                        Ref{0, -12, ReferenceRule::Lathe, 20}, Ref{0, 1, ReferenceRule::Lathe, 10},
                        Ref{0, 100, ReferenceRule::LabMover, 10}, Ref{0, 1000, ReferenceRule::LabMover, 20},
                        Ref{2, 35, ReferenceRule::LabMover, 35}, Ref{1, 100, ReferenceRule::LabMover, 20}})
        EXPECT_EQ(CProgramRun::ReferenceStepCount(c.axis, c.distance, c.rule), c.steps) << c.axis << " " << c.distance;
}

// Under a SINUMERIK kind the hardware limits guard the travel ends where the hub says so; the idle
// hub (a window that has no part in them) says none is switched off, and without a hub none counts.
TEST(ManualMotionRules, TheIdleHubLeavesTheHardwareLimitsInForce) {
    SetCurrentMachineKind(MACHINE_802S);
    const CIdleRunHub idle;
    const ManualGates guarded = CProgramRun::CurrentGates(&idle), none = CProgramRun::CurrentGates(nullptr);
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(guarded.limitActive[axis][side], 1) << axis << side;
            EXPECT_EQ(none.limitActive[axis][side], 0) << axis << side;
        }
    SetCurrentMachineKind(MACHINE_NONE);
}

TEST_F(ManualMotionTest, AJogPlaysItsSubStepsAFrameEachAndShowsThePosition) {
    m_run->OnSimMessage(0, 30000, m_gates);
    EXPECT_NEAR(Tool(0), -370, 1e-9);
    EXPECT_EQ(m_window.frames, 11);  // ten sub-steps and the end
    EXPECT_NEAR(m_display.machine[0], -370, 1e-9);
    // The table follows X; the view draws the jog as one move from where it began.
    EXPECT_NEAR(m_doc->m_vTableShift[0], -(m_doc->m_machine.m_size[0] / 2 - 370), 1e-9);
    EXPECT_NEAR(m_doc->m_translator.m_ptPrevious[0], -400, 1e-9);
    EXPECT_EQ(m_window.signals, (std::vector<int>{1, 0}));

    // A Z jog leaves the table where it was; axis words 10..12 are the same axes.
    const auto table = m_doc->m_vTableShift;
    m_run->OnSimMessage(12, -10000, m_gates);
    EXPECT_NEAR(Tool(2), -110, 1e-9);
    EXPECT_EQ(m_doc->m_vTableShift, table);

    // With program test on nothing moves.
    m_state->m_programOptions[CStateParams::OPT_PRT] = 1;
    m_run->OnSimMessage(1, 5000, m_gates);
    EXPECT_NEAR(Tool(1), -200, 1e-9);
    EXPECT_TRUE(m_doc->paneTexts.empty());
}

TEST_F(ManualMotionTest, APlusLimitInTheThirdSubStepStopsTheJogWithOneReport) {
    const double limit = m_doc->m_machine.m_travelMax[0];
    m_doc->m_translator.m_ptCurrent[0] = limit - 7;
    m_run->OnSimMessage(0, 30000, m_gates);
    EXPECT_NEAR(Tool(0), limit - 1, 1e-9);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"X OVERTRAVELP"}));
    EXPECT_EQ(m_doc->paneTexts, (std::vector<std::string>{"X OVERTRAVELP"}));
    EXPECT_EQ(m_window.beeps, 10);
    EXPECT_EQ(m_state->GetAxisValue(2), 1);

    // The minus side the same; a SINUMERIK machine whose machine data opens the plus limit
    // switch passes the software limit without a word.
    m_doc->m_translator.m_ptCurrent[2] = m_doc->m_machine.m_travelMin[2] + 1;
    m_run->OnSimMessage(2, -2000, m_gates);
    EXPECT_NEAR(Tool(2), m_doc->m_machine.m_travelMin[2] + 1, 1e-9);
    EXPECT_EQ(Messages().back(), "Z OVERTRAVELN");
    m_gates.limitActive[0][1] = 0;
    m_run->OnSimMessage(0, 5000, m_gates);
    EXPECT_NEAR(Tool(0), limit + 4, 1e-9);
    EXPECT_EQ(Messages().size(), 2u);
}

// A jog key held at a limit repeats its step every 100 ms: on every machine kind the first refusal
// is reported, its repeats are not; a new press after a pause, the other limit, or a press that
// comes after a step moved, is a new refusal.
TEST_F(ManualMotionTest, AHeldJogKeyAtALimitIsReportedOncePerPress) {
    const struct {
        int kind;
        int axis;
    } kinds[] = {{MACHINE_802S, 2}, {3, 2}, {MACHINE_FANUC_TC, 0}, {MACHINE_FANUC_MC, 1}, {MACHINE_HNC21T, 2}};
    for (const auto& k : kinds) {
        SCOPED_TRACE("kind " + std::to_string(k.kind));
        UseMachineKind(k.kind);
        g_OutputMessages.Clear();
        m_window.beeps = 0;
        m_window.clock += 10.0;
        const double limit = m_doc->TravelMax(k.axis);
        m_doc->m_translator.m_ptCurrent[size_t(k.axis)] = limit - 0.5;
        // Held for 3 s: 30 steps, each refused.
        for (int repeat = 0; repeat < 30; ++repeat) {
            m_window.clock += 0.1;
            m_run->OnSimMessage(k.axis, 1000, m_gates);
        }
        EXPECT_NEAR(Tool(k.axis), limit - 0.5, 1e-9);
        const std::string text = std::string(1, "XYZ"[k.axis]) + " OVERTRAVELP";
        EXPECT_EQ(Messages(), std::vector<std::string>{text});
        EXPECT_EQ(m_window.beeps, 10);
        // Released and pressed again a second later: a second refusal.
        m_window.clock += 1.0;
        m_run->OnSimMessage(k.axis, 1000, m_gates);
        EXPECT_EQ(Messages().size(), 2u);
        // A step back, then the limit again at once: the step moved, so this is new as well.
        m_run->OnSimMessage(k.axis, -200, m_gates);
        m_window.clock += 0.1;
        m_run->OnSimMessage(k.axis, 1000, m_gates);
        EXPECT_EQ(Messages().size(), 3u);
    }
}

// The controller shows its own over-travel alarm: every refused jog step tells the run hub the
// axis and the end, the first step back inside tells it the cause is gone (RESET may clear it).
// A program's move past the travel end, refused before the tool goes there, does both at once.
TEST_F(ManualMotionTest, TheControllersHubHearsOfTheOverTravelAndOfTheAxisBackInside) {
    struct Hub : CIdleRunHub {
        std::vector<std::pair<int, int>> told;
        void OverTravel(int axis, int side) override { told.push_back({axis, side}); }
    } hub;
    m_doc->SetRunHub(&hub);
    const struct {
        int kind, axis;
    } kinds[] = {{MACHINE_802S, 0}, {3, 1}, {MACHINE_FANUC_TC, 2}, {MACHINE_FANUC_MC, 1}, {MACHINE_HNC21T, 0}};
    for (const auto& k : kinds) {
        SCOPED_TRACE("kind " + std::to_string(k.kind));
        UseMachineKind(k.kind);
        hub.told.clear();
        m_doc->m_translator.m_ptCurrent[size_t(k.axis)] = m_doc->TravelMin(k.axis) + 0.2;
        m_run->OnSimMessage(k.axis, -1000, m_gates);
        m_run->OnSimMessage(k.axis, -1000, m_gates);
        m_run->OnSimMessage(k.axis, 200, m_gates);
        m_run->OnSimMessage(k.axis, 200, m_gates);
        EXPECT_EQ(hub.told, (std::vector<std::pair<int, int>>{{k.axis, -1}, {k.axis, -1}, {k.axis, 0}}));
        hub.told.clear();
        double beyond[3] = {m_doc->m_translator.m_ptCurrent[0], m_doc->m_translator.m_ptCurrent[1],
                            m_doc->m_translator.m_ptCurrent[2]};
        beyond[k.axis] = m_doc->TravelMax(k.axis) + 1;
        EXPECT_EQ(m_doc->CheckTravelAndTable(beyond), 1);
        EXPECT_EQ(hub.told, (std::vector<std::pair<int, int>>{{k.axis, 1}, {k.axis, 0}}));
    }
    m_doc->SetRunHub(nullptr);
}

TEST_F(ManualMotionTest, TheLatheMovesItsOwnPositionAndTheHncTestsTheTravelItself) {
    // Lathe: X and Z move the lathe's own position with the document's; Y only the document's.
    SetLathePosition({{5, 0, 20}, {5, 0, 20}});
    m_gates.machineKind = 4;
    m_run->OnSimMessage(0, 30000, m_gates);
    m_run->OnSimMessage(1, 2000, m_gates);
    m_run->OnSimMessage(2, -4000, m_gates);
    const LathePosition lathe = GetLathePosition();
    EXPECT_NEAR(lathe.current[0], 35, 1e-9);
    EXPECT_NEAR(lathe.current[1], 0, 1e-9);
    EXPECT_NEAR(lathe.current[2], 16, 1e-9);
    EXPECT_NEAR(lathe.previous[2], 20, 1e-9) << "the whole jog is one move";
    EXPECT_NEAR(Tool(0), -370, 1e-9);
    EXPECT_NEAR(Tool(1), -198, 1e-9);
    // A refused step moves neither.
    m_doc->m_translator.m_ptCurrent[0] = m_doc->m_machine.m_travelMax[0] - 1;
    m_run->OnSimMessage(0, 3000, m_gates);
    EXPECT_NEAR(GetLathePosition().current[0], 35, 1e-9);
    EXPECT_EQ(Messages().back(), "X OVERTRAVELP");
    SetLathePosition({});

    // HNC-21T: X and Z tell the window their limit code and report the over-travel as the others
    // do; the table stays.
    m_gates.machineKind = 8;
    g_OutputMessages.Clear();
    m_doc->m_translator.m_ptCurrent = {-400, -200, -100};
    const auto table = m_doc->m_vTableShift;
    m_run->OnSimMessage(0, 5000, m_gates);
    EXPECT_NEAR(Tool(0), -397.5, 1e-9);  // 5 mm on the diameter
    EXPECT_EQ(m_doc->m_vTableShift, table);
    m_doc->m_translator.m_ptCurrent[2] = m_doc->m_machine.m_travelMin[2] + 1;
    m_run->OnSimMessage(2, -2000, m_gates);
    m_run->OnSimMessage(1, 1000, m_gates);
    m_doc->m_translator.m_ptCurrent[0] = m_doc->m_machine.m_travelMax[0];
    m_run->OnSimMessage(0, 1000, m_gates);
    EXPECT_EQ(m_window.hncLimits, (std::vector<int>{9, 27, 19, 2}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Z OVERTRAVELN", "X OVERTRAVELP"}));
    EXPECT_EQ(m_window.beeps, 30);
}

// The HNC-21T jogs against the lathe's travel of its set-up; the machining centre keeps its own.
TEST_F(ManualMotionTest, TheHncJogsAgainstTheLathesTravel) {
    SetCurrentMachineKind(MACHINE_HNC21T);
    m_doc->SetUpHnc21tLathe();
    m_gates.machineKind = 8;
    m_doc->m_translator.m_ptCurrent = {200, 0, 798};
    m_run->OnSimMessage(2, 1000, m_gates);
    EXPECT_NEAR(Tool(2), 799, 1e-9);
    m_run->OnSimMessage(2, 2000, m_gates);
    EXPECT_NEAR(Tool(2), 799, 1e-9);
    EXPECT_EQ(m_window.hncLimits, (std::vector<int>{29, 28}));
    // X in diameters: 1 mm on the diameter is 0.5 mm of the radius.
    m_doc->m_translator.m_ptCurrent[0] = 200;
    m_run->OnSimMessage(10, 1000, m_gates);
    EXPECT_NEAR(Tool(0), 200.5, 1e-9);

    SetCurrentMachineKind(MACHINE_802S);
    m_doc->TakeFrameOfCurrentKind();
    m_gates.machineKind = 2;
    m_doc->m_translator.m_ptCurrent[2] = m_doc->m_machine.m_travelMax[2] - 1;
    m_run->OnSimMessage(2, 2000, m_gates);
    EXPECT_NEAR(Tool(2), m_doc->m_machine.m_travelMax[2] - 1, 1e-9);
    EXPECT_EQ(Messages().back(), "Z OVERTRAVELP");
}

// On the HNC-21T's lathe frame a reference return goes to the lathe's reference point, keeps the
// lathe's work zero and leaves the table where it is.
TEST_F(ManualMotionTest, TheHncReturnsToTheLathesReferencePoint) {
    SetCurrentMachineKind(MACHINE_HNC21T);
    m_doc->SetUpHnc21tLathe();
    const auto origin = m_doc->m_vWorkOrigin;
    const auto table = m_doc->m_vTableShift;
    for (int axis : {0, 2}) {
        EXPECT_EQ(m_run->ReturnReferenceAxis(axis, ReferenceRule::View, m_gates), 1);
        EXPECT_EQ(m_doc->m_referenced[size_t(axis)], 1);
    }
    EXPECT_DOUBLE_EQ(Tool(0), 270.0);
    EXPECT_DOUBLE_EQ(Tool(2), 600.0);
    EXPECT_EQ(m_doc->m_vWorkOrigin, origin);
    EXPECT_EQ(m_doc->m_vTableShift, table);
    SetCurrentMachineKind(MACHINE_802S);
    m_doc->TakeFrameOfCurrentKind();
}

// The FANUC lathe's own position goes to the reference point with the tool, by either rule, and
// stays there when the axis is already home; the other axes keep theirs.
TEST_F(ManualMotionTest, TheFanucLathesPositionReturnsToTheReferencePointWithTheTool) {
    SetCurrentMachineKind(MACHINE_FANUC_TC);
    m_gates.machineKind = MACHINE_FANUC_TC;
    m_doc->SetUpHnc21tLathe();
    SetLathePosition({{-40, 0, -380}, {-40, 0, -380}});
    m_doc->m_translator.m_ptCurrent = {-40, 0, -380};
    EXPECT_EQ(m_run->ReturnReferenceAxis(0, ReferenceRule::View, m_gates), 1);
    EXPECT_DOUBLE_EQ(GetLathePosition().current[0], Tool(0));
    EXPECT_DOUBLE_EQ(GetLathePosition().current[2], -380);
    EXPECT_EQ(m_run->ReturnReferenceAxis(2, ReferenceRule::Lathe, m_gates), 1);
    EXPECT_EQ(GetLathePosition().current, m_doc->m_translator.m_ptCurrent);
    // Already home: the position is put on the tool's.
    SetLathePosition({});
    EXPECT_EQ(m_run->ReturnReferenceAxis(2, ReferenceRule::Lathe, m_gates), 1);
    EXPECT_DOUBLE_EQ(GetLathePosition().current[2], Tool(2));
    SetLathePosition({});
    SetCurrentMachineKind(MACHINE_802S);
    m_doc->TakeFrameOfCurrentKind();
}

TEST_F(ManualMotionTest, JogsCutTheBlankWithTheSpindlesCutter) {
    MountCutter();
    // The blank's centre top lies below the spindle at X -400, Y -200 and Z = length - 310.
    m_doc->m_translator.m_ptCurrent = {-420, -200, -200};
    m_run->OnSimMessage(2, -35000, m_gates);
    m_run->OnSimMessage(0, 40000, m_gates);
    const CMillingWorkpiece& wp = m_doc->m_workpiece;
    EXPECT_NEAR(wp.m_heights[size_t(wp.NodeIndex(wp.m_cellsX / 2, wp.m_cellsY / 2))], 35, 0.01);
    EXPECT_FALSE(m_run->TakeChangedNodes().Empty());
    m_doc->m_pCutter = nullptr;
}

TEST_F(ManualMotionTest, AReferenceReturnStepsToTheReferencePointAndTellsItOnce) {
    const double ref = m_doc->m_machine.m_reference[0];
    m_doc->m_translator.m_ptCurrent[0] = ref - 60;
    m_doc->m_vWorkOrigin = {-300, -150, -50};
    m_state->SetGlobalWorkOffset(0, 5);
    EXPECT_EQ(m_run->ReturnReferenceAxis(0, ReferenceRule::View, m_gates), 1);
    EXPECT_DOUBLE_EQ(m_state->GetGlobalWorkOffset(0), 0);
    EXPECT_DOUBLE_EQ(Tool(0), ref);
    EXPECT_EQ(m_window.frames, 21);
    EXPECT_DOUBLE_EQ(m_doc->m_vWorkOrigin[0], m_doc->m_machine.m_origin[0]);
    EXPECT_DOUBLE_EQ(m_doc->m_vWorkOrigin[1], -150);
    EXPECT_NEAR(m_doc->m_vTableShift[0], -(m_doc->m_machine.m_size[0] / 2 + ref), 1e-9);
    EXPECT_EQ(m_doc->m_referenced[0], 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"X referenced"}));

    // A second return is silent and does not move.
    m_window.frames = 0;
    EXPECT_EQ(m_run->ReturnReferenceAxis(0, ReferenceRule::View, m_gates), 1);
    EXPECT_EQ(m_window.frames, 0);
    EXPECT_EQ(Messages().size(), 1u);

    // The program-control flag refuses a milling return; the lathe's has its own message.
    m_gates.programControl = 1;
    m_doc->m_translator.m_ptCurrent[2] = -50;
    EXPECT_EQ(m_run->ReturnReferenceAxis(2, ReferenceRule::View, m_gates), 0);
    EXPECT_DOUBLE_EQ(Tool(2), -50);
    m_doc->m_referenced = {};
    m_doc->m_translator.m_ptCurrent[0] = ref - 12;
    EXPECT_EQ(m_run->ReturnReferenceAxis(0, ReferenceRule::Lathe, m_gates), 1);
    EXPECT_EQ(Messages().back(), "X home");
    EXPECT_EQ(m_doc->m_bProgramModified, 1);
}

TEST_F(ManualMotionTest, ASinumerikReturnWithoutItsReferenceConditionIsCutShort) {
    SetCurrentMachineKind(MACHINE_802S);
    m_gates.machineKind = MACHINE_802S;
    m_gates.referenceCondition[1] = 0;
    m_doc->m_translator.m_ptCurrent[1] = -30;
    EXPECT_EQ(m_run->ReturnReferenceAxis(1, ReferenceRule::View, m_gates), 0);
    EXPECT_EQ(m_doc->m_referenced[1], 0);
    EXPECT_TRUE(Messages().empty());
    // Z has no hold.
    m_doc->m_translator.m_ptCurrent[2] = -30;
    EXPECT_EQ(m_run->ReturnReferenceAxis(2, ReferenceRule::View, m_gates), 1);
    // The panel's lab approach waits for the lab's reference sensor of each axis, Z too.
    for (int axis : {0, 2}) {
        SCOPED_TRACE(axis);
        m_doc->m_referenced = {};
        m_gates.referenceCondition[size_t(axis)] = 0;
        m_doc->m_translator.m_ptCurrent[size_t(axis)] = m_doc->m_machine.m_reference[axis] - 40;
        EXPECT_EQ(m_run->ReturnReferenceAxis(axis, ReferenceRule::LabMover, m_gates), 0);
        EXPECT_EQ(m_doc->m_referenced[size_t(axis)], 0);
        m_gates.referenceCondition[size_t(axis)] = 1;
        EXPECT_EQ(m_run->ReturnReferenceAxis(axis, ReferenceRule::LabMover, m_gates), 1);
        EXPECT_EQ(m_doc->m_referenced[size_t(axis)], 1);
    }
}


// ---- MDA texts ---------------------------------------------------------------------------------

TEST_F(ManualMotionTest, MdaStepsFollowThePathQuality) {
    struct Case {
        int quality, code;
        double distance;
        int steps;
    };
    for (const Case c : {Case{5, 1, 10, 10}, Case{5, 0, 10, 1}, Case{1, 1, 0.5, 1}, Case{3, 0, 30, 3}}) {
        MachiningSettings settings = m_doc->Settings();
        settings.pathQuality = c.quality;
        m_doc->ApplyMachineSettings(settings);
        const CMachiningDocument::Vec3 from = m_doc->m_translator.m_ptCurrent;
        CMachiningDocument::Vec3 to = from;
        to[0] += c.distance;
        m_window.frames = 0;
        EXPECT_EQ(m_run->MdiMoveStep(from, to, c.code), 1);
        EXPECT_EQ(m_window.frames, c.steps) << c.quality << " G" << c.code;
        EXPECT_NEAR(Tool(0), to[0], 1e-9);
    }
}

// F0.5 is a valid feed (per revolution, or a slow one per minute): the control takes it whole, as
// a program run does.
TEST_F(MdaTextTest, FeedKeepsItsFraction) {
    const struct {
        const char* text;
        float feed;
    } cases[] = {{"F0.5", 0.5f}, {"G91 G1 X1 F2.75", 2.75f}, {"F120", 120.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(m_run->ExecuteMdiTextNow(c.text), 1) << c.text;
        EXPECT_FLOAT_EQ(m_state->m_programmedFeed.load(), c.feed) << c.text;
    }
}

TEST_F(MdaTextTest, LinesTakeEffectOneAfterAnother) {
    // Blanks and line feeds only: nothing happens.
    EXPECT_EQ(m_run->ExecuteMdiTextNow(" \n \n"), 1);
    EXPECT_EQ(m_window.frames, 0);
    // F alone still makes its zero-length step.
    EXPECT_EQ(m_run->ExecuteMdiTextNow("F200"), 1);
    EXPECT_FLOAT_EQ(m_state->m_programmedFeed.load(), 200.0f);
    EXPECT_GT(m_window.frames, 0);
    EXPECT_NEAR(Tool(0), -400, 1e-9);
    // S alone starts the spindle clockwise; M5 stops it without S; M3 without any S does nothing.
    EXPECT_EQ(m_run->ExecuteMdiTextNow("S1000"), 1);
    EXPECT_EQ(g_SpindleState.load(), 1);
    EXPECT_DOUBLE_EQ(m_state->m_spindleSpeed.load(), 1000);
    EXPECT_EQ(m_run->ExecuteMdiTextNow("M5\nG91 G0 Z1"), 1);
    EXPECT_EQ(g_SpindleState.load(), 0);
    EXPECT_EQ(m_run->ExecuteMdiTextNow("M3"), 1);
    EXPECT_EQ(g_SpindleState.load(), 0);
    // A later line moves only the axes it names, from where the earlier one ended.
    EXPECT_EQ(m_run->ExecuteMdiTextNow("G91 G1 X10\nY5"), 1);
    EXPECT_NEAR(Tool(0), -390, 1e-9);
    EXPECT_NEAR(Tool(1), -195, 1e-9);
    // G158 sets the programmable offset without a move; absolute values then count from it.
    EXPECT_EQ(m_run->ExecuteMdiTextNow("G158 X10"), 1);
    EXPECT_DOUBLE_EQ(m_state->GetGlobalWorkOffset(0), 10);
    EXPECT_NEAR(Tool(0), -390, 1e-9);
    m_doc->m_vWorkOrigin = {-500, -300, -50};
    EXPECT_EQ(m_run->ExecuteMdiTextNow("G90 G0 X20\nZ-10"), 1);
    EXPECT_NEAR(Tool(0), -470, 1e-9);
    EXPECT_NEAR(Tool(2), -60, 1e-9);
    // G53 takes machine coordinates.
    EXPECT_EQ(m_run->ExecuteMdiTextNow("G53 G90 X-100"), 1);
    EXPECT_NEAR(Tool(0), -100, 1e-9);
}

// The active edge D's lengths go into the move as in a program: with T1 D1 of length 1 = 100 the
// spindle stops 100 above the programmed Z, and D2 takes its own lengths, not D1's.
TEST_F(MdaTextTest, MovesTakeTheLengthsOfTheActiveEdge) {
    CSIMENS802SOffset& table = m_state->m_siemensOffsets;
    std::string message;
    ASSERT_EQ(table.AddTool(1, 120, message), 1);
    ASSERT_EQ(table.AddEdge(0, message), 1);
    table.m_dLength[0][0][CSIMENS802SOffset::L1_GEOMETRY] = 100;
    table.m_dLength[0][0][CSIMENS802SOffset::L3_GEOMETRY] = 4;
    table.m_dLength[0][1][CSIMENS802SOffset::L1_GEOMETRY] = 60;
    m_state->m_currentTool = 1;
    const struct {
        int edge;
        double x, z;
    } cases[] = {{1, -296, -50}, {2, -300, -90}, {0, -300, -150}};
    for (const auto& c : cases) {
        m_state->m_currentEdge = uint8_t(c.edge);
        EXPECT_EQ(m_run->ExecuteMdiTextNow("G53 G90 G0 X-300 Z-150"), 1);
        EXPECT_NEAR(Tool(0), c.x, 1e-9) << "D" << c.edge;
        EXPECT_NEAR(Tool(2), c.z, 1e-9) << "D" << c.edge;
    }
}

TEST_F(MdaTextTest, RefusalsAndCrashesEndTheText) {
    g_LangMain.SetValue("CNCCODE", "LINEERROR2", "E2 %s");
    EXPECT_EQ(m_run->ExecuteMdiTextNow("G91 G1 X5\nX\nX5"), 0);
    EXPECT_NEAR(Tool(0), -395, 1e-9);
    EXPECT_EQ(m_doc->boxes, (std::vector<std::string>{"E2 X"}));
    // Over the travel: the text stops there, the next line does not run.
    EXPECT_EQ(m_run->ExecuteMdiTextNow("G91 G0 X500\nY5"), 0);
    EXPECT_NEAR(Tool(1), -200, 1e-9);
    // A tool number out of range is told and the text goes on; T without M6 changes the edge only.
    g_LangMain.SetValue("LumoMDIParseDecode", "ERRTOOLNO", "no such tool");
    EXPECT_EQ(m_run->ExecuteMdiTextNow("M6 T30\nG91 Y5"), 1);
    EXPECT_EQ(m_doc->boxes.back(), "no such tool");
    EXPECT_NEAR(Tool(1), -195, 1e-9);
    const int tool = m_state->m_currentTool.load();
    EXPECT_EQ(m_run->ExecuteMdiTextNow("T5 D2"), 1);
    EXPECT_EQ(m_state->m_currentTool.load(), tool);
    EXPECT_EQ(m_state->m_currentEdge.load(), 2);
}

// What a program refuses MDA refuses with the same text, before the tool moves: a feed move at an
// F of 0 or below the text wrote, a circle without centre, with too short a radius, with its end
// off its circle or with an opening angle no arc has. Lines count from the editor's first line.
TEST_F(MdaTextTest, BlocksAProgramRefusesAreRefusedBeforeTheyMove) {
    g_LangMain.Reset();
    g_LangMain.SetPath(std::string(KT_SOURCE_DIR) + "/data/common/lang/lang_en_main.ini");
    ASSERT_TRUE(g_LangMain.ReadFile());
    const std::string feed = " is not above 0: the move can never reach its end. Program a feed F above 0.";
    const std::string off = "Line 1: the end point does not lie on the circle: it is ";
    const struct {
        const char* text;
        std::string shown;
    } refused[] = {
        {"G91 G1 X10 F0", "Line 1: the feed F=0.000" + feed},
        {"G91 F-5\nG1 X10", "Line 2: the feed F=-5.000" + feed},
        {"G91 G3 I5 F0", "Line 1: the feed F=0.000" + feed},
        {"\n\nG91 G5 X10 Y10 IX=5 JY=0 F0", "Line 3: the feed F=0.000" + feed},
        {"G91 G2 X10 Y0 F100", "Line 1: the circle has no centre (I, J, K), radius (CR=) or opening angle (AR=)."},
        {"G91 G2 X10 Y0 I4 F100", off + "6.000 from the centre (I, J, K), the start 4.000."},
        {"G91 G18 G3 Z10 X0 K5.1 I0 F100", off + "4.900 from the centre (I, J, K), the start 5.100."},
        {"G91 G2 X10 Y0 CR=4 F100",
         "Line 1: the radius CR=4.000 is too small for the distance between the start and the end of the circle."},
        {"G91 G2 X10 Y0 AR=0.05 F100",
         "Line 1: the opening angle AR=0.050 is out of range: it must lie from 0 to 359.999 degrees, and from 0.1 "
         "when the end point is programmed."},
    };
    for (const auto& c : refused) {
        m_doc->boxes.clear();
        const CMachiningDocument::Vec3 before = m_doc->m_translator.m_ptCurrent;
        EXPECT_EQ(m_run->ExecuteMdiTextNow(c.text), 0) << c.text;
        EXPECT_EQ(m_doc->boxes, (std::vector<std::string>{c.shown})) << c.text;
        for (int a = 0; a < 3; ++a) EXPECT_DOUBLE_EQ(Tool(a), before[size_t(a)]) << c.text << " axis " << a;
    }
    // A feed below 1 mm/min, a rapid or a line without a move at F0, an end 0.02 off its circle, a
    // radius at or above half the chord: taken, and the tool ends where the text sends it.
    const struct {
        const char* text;
        double dx;
    } taken[] = {{"G91 G1 F0.5 X1", 1}, {"G91 G1 F0\nG0 X2", 2}, {"G91 G1 F0", 0},
                 {"G91 G2 X10 Y0 I5.02 F100", 10}, {"G91 G3 X-10 Y0 CR=5.5 F100", -10},
                 {"G91 G3 X10 Y0 CR=5 F100", 10}};
    for (const auto& c : taken) {
        m_doc->boxes.clear();
        const double x = Tool(0);
        EXPECT_EQ(m_run->ExecuteMdiTextNow(c.text), 1) << c.text;
        EXPECT_TRUE(m_doc->boxes.empty()) << c.text << m_doc->boxes.front();
        EXPECT_NEAR(Tool(0), x + c.dx, 1e-9) << c.text;
    }
    // A half circle by its radius passes through the point half a chord off its middle.
    m_doc->m_translator.m_ptCurrent = {-400, -200, -100};
    m_window.frames = 0;
    struct Track : IMachiningController {
        double lowest = 1e9, highest = -1e9;
        void SetMachinePosition(double, double y, double) override {
            lowest = std::min(lowest, y), highest = std::max(highest, y);
        }
        void SetCurrentPosition(double, double, double) override {}
        void SetWorkPosition(double, double, double) override {}
        void SetExecutingBlock(int) override {}
        void SetProgramLine(int) override {}
        void RefreshPage() override {}
    } track;
    SetMachiningController(WINDOW_FANUC_M, &track);
    EXPECT_EQ(m_run->ExecuteMdiTextNow("G91 G17 G2 X10 Y0 CR=5 F100"), 1);
    SetMachiningController(WINDOW_FANUC_M, &m_display);
    EXPECT_NEAR(track.highest, -195, 0.05);
    EXPECT_NEAR(Tool(0), -390, 1e-9);
}

// An arc by its centre and opening angle alone turns the start about the centre: a quarter or
// three quarters of the circle about (-390, -200), in each plane.
TEST_F(MdaTextTest, ArcsByTheirOpeningAngleAloneReachTheirEnd) {
    const struct {
        const char* text;
        double x, y, z;
    } cases[] = {
        {"G91 G2 I10 J0 AR=90 F100", -390, -190, -100},
        {"G91 G3 I10 J0 AR=270 F100", -390, -190, -100},
        {"G91 G18 G3 K0 I10 AR=90 F100", -390, -200, -90},
        {"G91 G19 G2 J10 K0 AR=180 F100", -400, -180, -100},
    };
    for (const auto& c : cases) {
        m_doc->m_translator.m_ptCurrent = {-400, -200, -100};
        m_doc->boxes.clear();
        EXPECT_EQ(m_run->ExecuteMdiTextNow(c.text), 1) << c.text;
        EXPECT_TRUE(m_doc->boxes.empty()) << c.text;
        EXPECT_NEAR(Tool(0), c.x, 1e-6) << c.text;
        EXPECT_NEAR(Tool(1), c.y, 1e-6) << c.text;
        EXPECT_NEAR(Tool(2), c.z, 1e-6) << c.text;
    }
}

// A line without a plane word works in the plane the controller has active: the same arc by its
// centre and opening angle ends in XY after G17 and in ZX after a program left G18.
TEST_F(MdaTextTest, ALineStartsInTheActivePlane) {
    const struct {
        uint8_t plane;
        double x, y, z;
    } cases[] = {{17, -390, -210, -100}, {18, -390, -200, -90}};
    for (const auto& c : cases) {
        ToolPathPoint point;
        point.modal.plane = c.plane;
        m_state->UpdateModalState(point);
        m_doc->m_translator.m_ptCurrent = {-400, -200, -100};
        EXPECT_EQ(m_run->ExecuteMdiTextNow("G91 G3 I10 J0 K0 AR=90 F100"), 1) << int(c.plane);
        EXPECT_NEAR(Tool(0), c.x, 1e-6) << int(c.plane);
        EXPECT_NEAR(Tool(1), c.y, 1e-6) << int(c.plane);
        EXPECT_NEAR(Tool(2), c.z, 1e-6) << int(c.plane);
    }
}

TEST_F(MdaTextTest, M6RetractsToTheChangeHeightAndChangesTheTool) {
    const CLathe& m = m_doc->m_machine;
    const double height = m.m_magazine[2] + m.m_offset[2];
    ASSERT_NE(m_state->m_currentTool.load(), 5);
    // A library tool in the place of T5.
    auto cutter = std::make_unique<CMillingCutter>();
    cutter->m_toolNumber = 105;
    m_doc->m_toolLibrary.Add(std::move(cutter));
    GetCurrentSelTool()->m_places[4].toolNumber = 105;
    m_window.frames = 0;
    EXPECT_EQ(m_run->ExecuteMdiTextNow("M6 T5 D1"), 1);
    EXPECT_EQ(m_state->m_currentTool.load(), 5);
    EXPECT_EQ(m_state->m_currentEdge.load(), 1);
    EXPECT_NEAR(Tool(2), height, 1e-9);
    EXPECT_GE(m_window.frames, 5);
    // The tool in the spindle again: told, the edge taken over, the text goes on.
    g_LangMain.SetValue("LumoMDIParseDecode", "ERRTOOLREADY", "T%d ready");
    EXPECT_EQ(m_run->ExecuteMdiTextNow("M6 T5 D2"), 1);
    EXPECT_EQ(m_doc->boxes.back(), "T5 ready");
    EXPECT_EQ(m_state->m_currentEdge.load(), 2);
}

TEST_F(MdaTextTest, G74ReturnsTheNamedAxesToTheReferencePoint) {
    EXPECT_EQ(m_run->ExecuteMdiTextNow("G91 G74 X0 Z0"), 1);
    EXPECT_NEAR(Tool(0), 0, 1e-9);
    EXPECT_NEAR(Tool(1), -200, 1e-9);
    EXPECT_NEAR(Tool(2), 0, 1e-9);
    EXPECT_EQ(m_doc->m_referenced, (std::array<int, 3>{1, 0, 1}));
}

TEST_F(MdaTextTest, AnMdaTextCutsAGrooveWithTheSpindleTurning) {
    MountCutter();
    m_doc->m_translator.m_ptCurrent = {-420, -200, -200};
    EXPECT_EQ(m_run->ExecuteMdiTextNow("S1000 M3\nG91 G1 Z-35 F100\nX40"), 1);
    const CMillingWorkpiece& wp = m_doc->m_workpiece;
    EXPECT_NEAR(wp.m_heights[size_t(wp.NodeIndex(wp.m_cellsX / 2, wp.m_cellsY / 2))], 35, 0.01);
    // With the spindle standing the cut is refused and the text ends.
    m_doc->m_workpiece.ResetSurface();
    m_doc->m_translator.m_ptCurrent = {-420, -200, -200};
    EXPECT_EQ(m_run->ExecuteMdiTextNow("M5\nG91 G1 Z-35\nX40"), 0);
    EXPECT_NEAR(Tool(0), -420, 1e-9);
    m_doc->m_pCutter = nullptr;
}

// The SINUMERIK panel's spindle keys hear the M words of an MDA text, and only those.
TEST_F(MdaTextTest, SpindleWordsReachTheSinumerikPanel) {
    struct SpindleHub : CIdleRunHub {
        std::vector<int> states;
        void SpindleFromProgram(int state) override { states.push_back(state); }
    } hub;
    m_doc->SetRunHub(&hub);
    SetCurrentMachineKind(1);
    EXPECT_EQ(m_run->ExecuteMdiTextNow("S1000 M3\nM5\nS800\nM4 S500\nM5\nF200"), 1);
    EXPECT_EQ(hub.states, (std::vector<int>{1, 0, 2, 0}));
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    EXPECT_EQ(m_run->ExecuteMdiTextNow("M3 S100"), 1);
    EXPECT_EQ(hub.states.size(), 4u);
    m_doc->SetRunHub(nullptr);
}

// Through the run thread: the GUI side serves frames and posts while the axis travels, and the
// result arrives by the completion call; a program run cannot start meanwhile.
TEST(ManualMotionThread, JogsAndReturnsPlayOnTheRunThreadAndAnswerByCall) {
    CStateParams state;
    ReplaceSelTool();
    ManualDocument doc;
    QueueWindow window;
    CProgramRun run(doc, window);
    window.run = &run;
    doc.m_translator.m_ptCurrent = {-400, -200, -100};
    std::vector<int> results;
    // A RESET during a jog does not wait for the next program run.
    state.m_resetRequest = 1;
    ASSERT_EQ(run.Jog(0, 30000), 1);
    ASSERT_EQ(run.Jog(1, -1000), 1);
    ASSERT_EQ(run.ReturnReference(2, [&](int r) { results.push_back(r); }), 1);
    EXPECT_EQ(run.StartProgramRun(), 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((results.empty() || run.ManualBusy()) && std::chrono::steady_clock::now() < until)
        if (!window.Serve()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    while (window.Serve()) {
    }
    run.StopAndJoin();
    EXPECT_EQ(results, (std::vector<int>{1}));
    EXPECT_NEAR(doc.m_translator.m_ptCurrent[0], -370, 1e-9);
    EXPECT_NEAR(doc.m_translator.m_ptCurrent[1], -201, 1e-9);
    EXPECT_DOUBLE_EQ(doc.m_translator.m_ptCurrent[2], doc.m_machine.m_reference[2]);
    EXPECT_EQ(doc.m_referenced[2], 1);
    EXPECT_EQ(state.m_resetRequest.load(), 0);
    EXPECT_EQ(run.ReturnReference(3, nullptr), 0);
    // An MDA text answers by its call too.
    ASSERT_EQ(run.ExecuteMdiText("G91 G1 X5", [&](int r) { results.push_back(10 + r); }), 1);
    while (results.size() < 2 && std::chrono::steady_clock::now() < until)
        if (!window.Serve()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    while (window.Serve()) {
    }
    run.StopAndJoin();
    EXPECT_EQ(results.back(), 11);
    EXPECT_NEAR(doc.m_translator.m_ptCurrent[0], -365, 1e-9);
    g_OutputMessages.Clear();
    DeleteSelTool();
}

}  // namespace
