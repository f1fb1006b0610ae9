#include "machining/run/LabAxisMover.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningControllers.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <string>
#include <vector>

namespace {

// Keeps the last position of each sort that was pushed; the other calls are of no interest here.
struct Display : IMachiningController {
    double machine[3] = {}, current[3] = {}, work[3] = {};
    void SetMachinePosition(double x, double y, double z) override { machine[0] = x, machine[1] = y, machine[2] = z; }
    void SetCurrentPosition(double x, double y, double z) override { current[0] = x, current[1] = y, current[2] = z; }
    void SetWorkPosition(double x, double y, double z) override { work[0] = x, work[1] = y, work[2] = z; }
    void SetExecutingBlock(int) override {}
    void SetProgramLine(int) override {}
    void RefreshPage() override {}
};

struct Document : CMachiningDocument {
    void LoadRunProgram(int) override {}
};

struct Window : IRunWindow {
    CProgramRun* run = nullptr;
    // Each frame is reported drawn at once, so a run waiting for its frame goes on without a paint
    // loop. SetUp must set the run first.
    void RequestFrame(int) override { run->FrameDrawn(); }
    void Post(std::function<void()> call) override { call(); }
};

struct Outlet : ILabMoverOutlet {
    int beeps = 0, redraws = 0;
    bool panel = true;
    std::vector<std::string> errors;
    std::vector<int> limitStates;
    std::vector<bool> sounds;
    void Beep(int times) override { beeps += times; }
    void ReportError(const std::string& text) override { errors.push_back(text); }
    void SetMotionSound(bool on) override { sounds.push_back(on); }
    bool SetOuterLimitState(int code, int value) override {
        // Code and value go into one number: code 2 with value 1 is kept as 21.
        limitStates.push_back(10 * code + value);
        return panel;
    }
    void Redraw() override { ++redraws; }
};

// The SINUMERIK hub with the X plus hardware limit switched off by machine data.
struct OpenXPlusHub : CIdleRunHub {
    int HardwareLimitOpen(int axis, int direction) const override { return axis == 0 && direction > 0; }
};

class LabAxisMoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_state = std::make_unique<CStateParams>();
        m_run = std::make_unique<CProgramRun>(m_doc, m_window);
        m_window.run = m_run.get();
        m_mover = std::make_unique<CLabAxisMover>(m_doc, *m_run, m_outlet);
        g_RunFlag = 0;
        // Each text is its own key, so the expected messages do not depend on a language file.
        for (const char* key : {"OVERTRAVELP", "OVERTRAVELN"}) g_LangMain.SetValue("TOOL", key, key);
        SetCurrentMachineKind(MACHINE_FANUC_MC);
        SetMachiningController(WINDOW_FANUC_M, &m_display);
        m_doc.m_translator.m_ptCurrent = {-400, -200, -100};
    }
    void TearDown() override {
        SetMachiningController(WINDOW_FANUC_M, nullptr);
        SetMachiningController(WINDOW_SINUMERIK, nullptr);
        m_doc.SetRunHub(nullptr);
        // The mover goes before the run it refers to, and both before the document and window,
        // which are members and outlive this call.
        m_mover.reset();
        m_run.reset();
        g_LangMain.Reset();
        SetCurrentMachineKind(MACHINE_NONE);
        g_RunFlag = 0;
    }
    double Tool(int axis) const { return m_doc.m_translator.m_ptCurrent[size_t(axis)]; }
    int Indicator(int index) const { return m_state->GetAxisValue(index); }

    std::unique_ptr<CStateParams> m_state;
    Document m_doc;
    Window m_window;
    Outlet m_outlet;
    Display m_display;
    std::unique_ptr<CProgramRun> m_run;
    std::unique_ptr<CLabAxisMover> m_mover;
};

TEST_F(LabAxisMoverTest, StepsPassUpToTheLimitAndAreRefusedBeyondIt) {
    EXPECT_EQ(CLabMachineAxes::Get(), m_mover.get());
    // X plus limit 20: 0.00005 over lies inside the tolerance, 0.0002 does not.
    m_doc.m_translator.m_ptCurrent[0] = 20.0;
    // The table runs against the tool: its X shift is -(400 + 20.00005) = -420.00005.
    EXPECT_EQ(m_mover->MoveX(0.00005), 0);
    EXPECT_NEAR(Tool(0), 20.00005, 1e-9);
    EXPECT_NEAR(m_doc.m_vTableShift[0], -(400 + 20.00005), 1e-9);
    EXPECT_EQ(m_outlet.beeps, 0);
    // From 20.00005 this would reach 20.0002, outside the tolerance, so the tool stays and one
    // refusal gives all ten beeps.
    EXPECT_EQ(m_mover->MoveX(0.00015), 1);
    EXPECT_NEAR(Tool(0), 20.00005, 1e-9);
    EXPECT_EQ(m_outlet.beeps, 10);
    ASSERT_EQ(m_outlet.errors, std::vector<std::string>{"X OVERTRAVELP"});
    EXPECT_EQ(Indicator(2), 1);
    // Back inside: the indicator clears and the axis moves.
    EXPECT_EQ(m_mover->MoveX(-5), 0);
    EXPECT_EQ(Indicator(2), 0);
    // Z minus limit -330; Y moves the table's depth, Z leaves the table.
    m_doc.m_translator.m_ptCurrent[2] = -329;
    const auto table = m_doc.m_vTableShift;
    // -329 - 2 = -331 is past the limit; the step of -0.5 below ends at -329.5 and passes.
    EXPECT_EQ(m_mover->MoveZ(-2), -1);
    EXPECT_EQ(m_outlet.errors.back(), "Z OVERTRAVELN");
    EXPECT_EQ(Indicator(7), 1);
    EXPECT_EQ(m_mover->MoveZ(-0.5), 0);
    EXPECT_EQ(m_doc.m_vTableShift, table);
    EXPECT_EQ(m_mover->MoveY(10), 0);
    // Y went from -200 to -190, and the table's depth is 200 plus that, so 10.
    EXPECT_NEAR(m_doc.m_vTableShift[2], 200 - 190, 1e-9);
    EXPECT_GT(m_outlet.redraws, 0);
}

TEST_F(LabAxisMoverTest, SinumerikLimitSwitchedOffByMachineDataMovesAnyway) {
    OpenXPlusHub hub;
    m_doc.SetRunHub(&hub);
    SetCurrentMachineKind(1);
    m_doc.m_translator.m_ptCurrent[0] = 19.0;
    // The tool goes to 22, past the limit of 20. The indicator still lights, but the move is
    // neither refused nor beeped at.
    EXPECT_EQ(m_mover->MoveX(3), 0);
    EXPECT_NEAR(Tool(0), 22.0, 1e-9);
    EXPECT_EQ(Indicator(2), 1);
    EXPECT_EQ(m_outlet.beeps, 0);
    // The minus switch stays active.
    m_doc.m_translator.m_ptCurrent[0] = -779;
    EXPECT_EQ(m_mover->MoveX(-2), -1);
}

TEST_F(LabAxisMoverTest, OuterLimitMoveNeedsThePanelAndStopsAtTheCode) {
    m_doc.m_translator.m_ptCurrent = {60, -200, -100};
    EXPECT_EQ(m_mover->MoveWithinOuterLimit(5, 2), 0);
    EXPECT_NEAR(Tool(0), 65, 1e-9);
    // 65 is already past the ordinary X limit of 20 and was accepted, but 75 is refused and the
    // tool stays.
    EXPECT_EQ(m_mover->MoveWithinOuterLimit(10, 2), 1);
    EXPECT_NEAR(Tool(0), 65, 1e-9);
    EXPECT_EQ(m_mover->MoveWithinOuterLimit(-300, 7), -1);
    EXPECT_EQ(m_mover->MoveWithinOuterLimit(1, 3), 0);
    // Code 2 was reported as 0 for the accepted move and as 1 for the refused one, code 7 as 1;
    // the call with code 3 reported nothing.
    EXPECT_EQ(m_outlet.limitStates, (std::vector<int>{20, 21, 71}));
    m_outlet.panel = false;
    EXPECT_EQ(m_mover->MoveWithinOuterLimit(1, 2), 0);
    // The result 0 looks like a success, so only the tool, still at 65, shows that no panel means
    // no move.
    EXPECT_NEAR(Tool(0), 65, 1e-9);
}

TEST_F(LabAxisMoverTest, PositionsReachTheWindowAndNothingMovesWhileAProgramRuns) {
    m_doc.SetWorkOrigin(-300, -100, -50);
    m_mover->PushPositionsWithTarget({1, 2, 3});
    EXPECT_DOUBLE_EQ(m_display.machine[0], -400);
    EXPECT_DOUBLE_EQ(m_display.current[1], -100);
    // Work is the tool less the origin plus the target: -400 + 300 + 1 = -99 in X, and -100 + 50 +
    // 3 = -47 in Z.
    EXPECT_DOUBLE_EQ(m_display.work[0], -99);
    EXPECT_DOUBLE_EQ(m_display.work[2], -47);
    g_RunFlag = 1;
    EXPECT_EQ(m_mover->MoveX(5), 0);
    m_mover->SetPosition({0, 0, 0});
    // Neither the step nor the direct placing may shift the tool under a running program.
    EXPECT_EQ(m_doc.m_translator.m_ptCurrent, (CMachiningDocument::Vec3{-400, -200, -100}));
    EXPECT_EQ(m_mover->ReturnXToReference(), 0);
}

TEST_F(LabAxisMoverTest, ReferenceReturnPlaysOnTheRunAndSoundFollowsOnce) {
    int result = -1;
    m_doc.m_translator.m_ptCurrent = {-400, -200, -35};
    // 1 means only that the return has started; the callback brings its result later.
    ASSERT_EQ(m_mover->ReturnZToReference([&result](int r) { result = r; }), 1);
    while (m_run->ManualBusy()) std::this_thread::yield();
    // The thread is joined before the result and the tool are read, so neither can still be
    // changing.
    m_run->StopAndJoin();
    EXPECT_EQ(result, 1);
    EXPECT_DOUBLE_EQ(Tool(2), 0.0);
    m_mover->SetMotionSound(true);
    m_mover->SetMotionSound(true);
    m_mover->SetMotionSound(false);
    // The second switch-on changes nothing and does not reach the outlet.
    EXPECT_EQ(m_outlet.sounds, (std::vector<bool>{true, false}));
}

TEST_F(LabAxisMoverTest, TheLabsMoverMovesTheMachiningViewsDocumentOnlyWhileOneIsSet) {
    // The fixture's own mover has to go first, so that the hook found below can only be the lab's.
    m_mover.reset();
    Outlet outlet;
    int made = 0;
    CLabMachineAxes::SetFactory([&] {
        ++made;
        return std::make_unique<CLabAxisMover>(outlet);
    });
    // The first lab view makes the mover, a second shares it.
    CLabMachineAxes::LabViewCreated();
    CLabMachineAxes::LabViewCreated();
    ASSERT_EQ(made, 1);
    auto* lab = dynamic_cast<CLabAxisMover*>(CLabMachineAxes::Owned());
    ASSERT_NE(lab, nullptr);
    // Without a machining view: not the lab's hook, and every call does nothing.
    EXPECT_EQ(CLabMachineAxes::Get(), nullptr);
    EXPECT_FALSE(lab->HasMachine());
    EXPECT_EQ(lab->MoveX(5), 0);
    // With no document to read, the position is all zeros.
    EXPECT_EQ(lab->GetPosition(), (CMachiningDocument::Vec3{}));
    EXPECT_EQ(lab->ReturnXToReference(), 0);
    lab->PushPositions();
    EXPECT_DOUBLE_EQ(m_display.machine[0], 0.0);

    int redraws = 0;
    CLabAxisMover::SetMachining(&m_doc, m_run.get(), [&redraws] { ++redraws; });
    EXPECT_EQ(CLabMachineAxes::Get(), lab);
    EXPECT_EQ(lab->MoveX(5), 0);
    EXPECT_NEAR(Tool(0), -395, 1e-9);
    EXPECT_GT(redraws, 0);
    m_doc.m_translator.m_ptCurrent[0] = 20.0;
    EXPECT_EQ(lab->MoveX(1), 1);
    EXPECT_EQ(outlet.errors, std::vector<std::string>{"X OVERTRAVELP"});
    // The sound is left on so that closing the view has something to switch off.
    lab->SetMotionSound(true);

    // The view goes: the sound stops and the lab has no hook again.
    CLabAxisMover::SetMachining(nullptr, nullptr);
    EXPECT_EQ(CLabMachineAxes::Get(), nullptr);
    EXPECT_EQ(outlet.sounds, (std::vector<bool>{true, false}));
    EXPECT_EQ(lab->MoveX(-5), 0);
    EXPECT_NEAR(Tool(0), 20.0, 1e-9);
    CLabMachineAxes::LabViewDestroyed();
    // Two lab views were created, so the mover outlives the first one destroyed and goes with the
    // second.
    EXPECT_EQ(CLabMachineAxes::Owned(), lab);
    CLabMachineAxes::LabViewDestroyed();
    EXPECT_EQ(CLabMachineAxes::Owned(), nullptr);
    EXPECT_EQ(CLabAxisMover::Get(), nullptr);
    // The factory holds references to this test's locals and must not outlive them.
    CLabMachineAxes::SetFactory({});
}

}  // namespace
