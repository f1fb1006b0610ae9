#include "machining/run/ProgramRun.h"
#include "machining/run/tests/QueueWindow.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "machining/document/FanucLatheMachining.h"
#include "machining/document/FanucMMachining.h"
#include "models3d/SelTool.h"
#include "nc/FanucMEnvironment.h"
#include "nc/LumoCFLBuffer.h"
#include "state/ControllerGlobals.h"
#include "state/LathePosition.h"
#include "state/MachiningControllers.h"
#include "state/MachiningLink.h"
#include "state/OutputMessageList.h"
#include "state/ProgramLink.h"
#include "state/SIMENS802SOffset.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct RecordingHub : CIdleRunHub {
    int stopped = 0, lampRefreshes = 0;
    std::vector<std::string> modes;
    void SetModeText(const std::string& text, int kind) override { modes.push_back(text + "/" + std::to_string(kind)); }
    void RefreshCoolantLamp() override { ++lampRefreshes; }
    void RunStopped() override { ++stopped; }
    std::vector<std::string> missing;
    void ToolMissing(const std::string& text) override { missing.push_back(text); }
};

struct RecordingController : IMachiningController {
    std::vector<int> lines;
    double machine[3] = {}, current[3] = {}, blockEnd[3] = {};
    void SetMachinePosition(double x, double y, double z) override { machine[0] = x, machine[1] = y, machine[2] = z; }
    void SetCurrentPosition(double x, double y, double z) override { current[0] = x, current[1] = y, current[2] = z; }
    // The largest distance to go told while each point was its own block.
    double maxToGo = 0;
    void SetWorkPosition(double x, double y, double z) override {
        blockEnd[0] = x, blockEnd[1] = y, blockEnd[2] = z;
        for (int a = 0; a < 3; ++a) maxToGo = std::max(maxToGo, std::fabs(blockEnd[a] - current[a]));
    }
    void SetExecutingBlock(int) override {}
    void SetProgramLine(int line) override { lines.push_back(line); }
    void RefreshPage() override {}
};

class TestDocument : public CMachiningDocument {
public:
    std::vector<std::string> runMessages, boxes;
    void LoadRunProgram(int) override {}
    void ReportRunMessage(const std::string& text, bool, bool box) override {
        runMessages.push_back(text);
        if (box) boxes.push_back(text);
    }

protected:
    void PostReport(const MoveRefusal& refusal) override { reports.push_back(refusal.text); }

public:
    std::vector<std::string> reports;
};

// The window side, headless: posts run at once on the calling thread, a frame is drawn at once;
// onFrame lets a test act as the panels do between frames (feed hold, reset, override).
class RecordingWindow : public IRunWindow {
public:
    CProgramRun* run = nullptr;
    int frames = 0;
    std::function<void(int frame)> onFrame;
    void RequestFrame(int) override {
        ++frames;
        if (onFrame) onFrame(frames);
        run->FrameDrawn();
    }
    void Post(std::function<void()> call) override { call(); }
};

class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(m_root + "/bin");
        SetAppDirectory(m_root + "/bin");
        m_state = std::make_unique<CStateParams>();
        m_state->m_emergencyStop = 0;
        m_doc = std::make_unique<TestDocument>();
        m_run = std::make_unique<CProgramRun>(*m_doc, m_window);
        m_window.run = m_run.get();
        ReplaceSelTool();
        g_nMagazineKind = 0;
        g_SpindleState = 1;
        g_RunFlag = 1;
        g_PointsPerFrame = 10;
        g_RunSpeed = 0;
        g_SinumerikSingleBlock = 0;
        for (const char* key : {"CRASH", "CRASHSPDLNOSTART", "CRASHCLAMP", "CRASHSPINDLE", "OVERTRAVEL"})
            g_LangMain.SetValue("TOOL", key, key);
        g_LangMain.SetValue("TOOL", "NOTOOL", "T%d missing");
        for (const char* key : {"MODERUN", "MODESTOP", "MODERESET"}) g_LangMain.SetValue("MAINGLVIEW", key, key);
        SetCurrentMachineKind(MACHINE_802S);
        SetMachiningController(WINDOW_SINUMERIK, &m_controller);
        m_doc->SetRunHub(&m_hub);
    }
    void TearDown() override {
        m_run.reset();
        SetMachiningController(WINDOW_SINUMERIK, nullptr);
        m_doc->SetRunHub(nullptr);
        m_doc.reset();
        DeleteSelTool();
        m_state.reset();
        g_LangMain.Reset();
        SetCurrentMachineKind(MACHINE_NONE);
        g_RunFlag = 0;
        g_SpindleState = 0;
        g_PointsPerFrame = 1;
        g_DryRunFeed = 1000.0f;
        g_MdiSwitches.mirror[0] = 0;
        g_MdiSwitches.machineLock = 0;
        g_MdiSwitches.singleBlock = 0;
        g_OutputMessages.Clear();
        SetAppDirectory("");
        std::filesystem::remove_all(m_root);
    }
    // A point on program line `line` at machine X, Y, Z (well inside the travel, above the blank).
    static ToolPathPoint Point(int line, double x, double y = -200, double z = -100) {
        ToolPathPoint p;
        p.m_nLine = line;
        p.m_dX = x, p.m_dY = y, p.m_dZ = z;
        p.tool = 25;
        p.feed = 1000;
        p.m_nSpindle = 1;
        return p;
    }
    void SetPoints(const std::vector<ToolPathPoint>& points) {
        auto& tr = m_doc->m_translator;
        tr.m_aPoints.clear();
        for (const ToolPathPoint& p : points) tr.m_aPoints.push_back(p);
        tr.m_nPointCount = int(points.size());
    }
    // Points on lines 0, 1, 2, ... one each, moving along X.
    void SetLine(int count) {
        std::vector<ToolPathPoint> points;
        for (int i = 0; i < count; ++i) points.push_back(Point(i, -450 + i));
        SetPoints(points);
    }
    CMillingCutter* MountCutter(int tNumber, int type = CMillingCutter::FLAT) {
        auto cutter = std::make_unique<CMillingCutter>();
        cutter->m_toolNumber = 100 + tNumber;
        cutter->m_type = type;
        cutter->m_diameter = 10, cutter->m_length = 80;
        CMillingCutter* raw = cutter.get();
        m_doc->m_toolLibrary.Add(std::move(cutter));
        GetCurrentSelTool()->m_places[size_t(tNumber - 1)].toolNumber = 100 + tNumber;
        return raw;
    }
    double Tool(int axis) const { return m_doc->m_translator.m_ptCurrent[size_t(axis)]; }
    // Compiles the program (the buffer's; the FANUC executor reads the work file) and plays it
    // with the spindle turning, as a cycle start does.
    void CompileAndRun(const std::string& program) {
        ASSERT_EQ(g_ProgramBuffer.SetText(program), 1);
        m_state->m_selectedProgram = 0;
        g_RunFlag = 0;
        g_OutputMessages.Clear();
        ASSERT_EQ(m_doc->CompileProgram(), 1);
        ASSERT_EQ(g_OutputMessages.Size(), 0u) << g_OutputMessages.Snapshot()[0].GetText();
        g_RunFlag = 1;
        g_SpindleState = 1;
        m_run->RunAuto();
        EXPECT_TRUE(m_doc->runMessages.empty()) << m_doc->runMessages.front();
    }

    std::string m_root;
    std::unique_ptr<CStateParams> m_state;
    std::unique_ptr<TestDocument> m_doc;
    RecordingWindow m_window;
    std::unique_ptr<CProgramRun> m_run;
    RecordingHub m_hub;
    RecordingController m_controller;
};

// A window a student watches: runs are paced on a clock of its own, which the run's waits move
// on and each drawn frame moves on by `drawSeconds`. Each frame keeps where the tool stood.
class PacedWindow : public RecordingWindow {
public:
    double clock = 100.0, drawSeconds = 0.005;
    std::vector<double> frameX;
    bool PacesRuns() const override { return true; }
    double Now() const override { return clock; }
    void WaitMachineTime(double seconds, const std::function<bool()>& stop) override {
        if (!stop()) clock += seconds;
    }
    void RequestFrame(int word) override {
        clock += drawSeconds;
        if (doc) frameX.push_back(doc->m_translator.m_ptCurrent[0]);
        RecordingWindow::RequestFrame(word);
    }
    const CMachiningDocument* doc = nullptr;
};

class PacedRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        m_run.reset();
        m_run = std::make_unique<CProgramRun>(*m_doc, m_paced);
        m_paced.run = m_run.get();
        m_paced.doc = m_doc.get();
        m_doc->m_translator.m_ptCurrent = {-450, -200, -100};
        g_RunFlag = 1;  // the run replaced took it down
    }
    // 50 mm, then 20 mm along X at F600 (10 mm a second): 7 s of the machine's time.
    void SetFeedPath(float feed = 600) {
        std::vector<ToolPathPoint> points = {Point(0, -450), Point(1, -400), Point(2, -380)};
        for (ToolPathPoint& p : points) p.feed = feed;
        SetPoints(points);
    }
    // The clock's seconds and the run time counted by one auto run.
    std::pair<double, double> TimedRun() {
        const double clock = m_paced.clock, counted = m_state->GetTotalRunTime();
        m_run->RunAuto();
        return {m_paced.clock - clock, m_state->GetTotalRunTime() - counted};
    }
    PacedWindow m_paced;
};

// Every machine kind plays a run at its feed, the feed override and the view's run speed: the
// clock's time is the run time the controller counts (over the run-speed factor), and the tool
// goes a frame's way at a time, never more than its feed allows.
TEST_F(PacedRunTest, EveryKindPlaysAtItsFeedTimesTheOverrideAndTheRunSpeed) {
    const struct {
        int speed;
        double override, seconds;
    } cases[] = {{0, 1.0, 7.0}, {0, 0.5, 14.0}, {1, 1.0, 0.7}, {-1, 1.0, 14.0}};
    for (const int kind : {int(MACHINE_802C), int(MACHINE_802S), 3, int(MACHINE_FANUC_TC), int(MACHINE_FANUC_MC)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " speed " + std::to_string(c.speed) + " override " +
                         std::to_string(c.override));
            SetCurrentMachineKind(kind);
            g_RunSpeed = c.speed;
            m_state->m_feedOverride = c.override;
            m_doc->m_translator.m_ptCurrent = {-450, -200, -100};
            m_doc->m_nCurPoint = 0;
            SetFeedPath();
            m_paced.frameX.clear();
            const auto [clock, counted] = TimedRun();
            EXPECT_DOUBLE_EQ(Tool(0), -380);
            EXPECT_NEAR(counted, 7.0 / c.override, 1e-6);
            EXPECT_NEAR(clock, c.seconds, 0.05);
            // The read-outs follow the tool frame by frame: no frame's step is longer than the
            // feed goes in a frame and a slow draw.
            const double mmPerSecond = 10.0 * c.override * CProgramRun::RunSpeedFactor();
            double before = -450;
            for (const double x : m_paced.frameX) {
                EXPECT_LE(x - before, mmPerSecond * (CProgramRun::kFrameSeconds + 2 * m_paced.drawSeconds) + 1e-6);
                before = x;
            }
            EXPECT_EQ(m_controller.machine[0], -380);
        }
    }
    g_RunSpeed = 0;
    m_state->m_feedOverride = 1.0;
}

// A feed hold while the tool is on its way leaves it there; the next start plays that point
// again from where the tool stands and goes on to the end.
TEST_F(PacedRunTest, AHoldOnTheWayStopsTheToolThereAndTheNextStartGoesOn) {
    SetFeedPath();
    m_paced.onFrame = [](int frame) {
        if (frame == 30) g_RunFlag = 0;
    };
    m_run->RunAuto();
    EXPECT_GT(Tool(0), -449);
    EXPECT_LT(Tool(0), -401);
    EXPECT_EQ(m_doc->m_nCurPoint, 1);
    EXPECT_EQ(m_hub.stopped, 1);
    const double held = Tool(0);
    m_paced.onFrame = nullptr;
    m_paced.frameX.clear();
    g_RunFlag = 1;
    m_run->RunAuto();
    EXPECT_DOUBLE_EQ(Tool(0), -380);
    ASSERT_FALSE(m_paced.frameX.empty());
    EXPECT_GT(m_paced.frameX.front(), held);
    EXPECT_LT(m_paced.frameX.front(), -400) << "the rest of the held move comes first";
    EXPECT_EQ(m_doc->m_nCurPoint, 0);
}

// A rapid move goes at the axes' rapid traverse rates the controller keeps (the SINUMERIK machine
// data), the slowest axis setting the time, whatever F is in force; without a rate, at F.
TEST_F(PacedRunTest, RapidMovesGoAtTheControllersRapidRate) {
    struct RatedHub : RecordingHub {
        double rate = 0;
        double RapidTraverseRate(int axis) const override { return axis == 1 ? rate / 4 : rate; }
    } hub;
    m_doc->SetRunHub(&hub);
    for (const double rate : {6000.0, 0.0}) {
        SCOPED_TRACE(rate);
        hub.rate = rate;
        std::vector<ToolPathPoint> points = {Point(0, -450), Point(1, -350, -150)};
        for (ToolPathPoint& p : points) p.feed = 600, p.modal.motion = 0;
        SetPoints(points);
        m_doc->m_translator.m_ptCurrent = {-450, -200, -100};
        m_doc->m_nCurPoint = 0;
        m_run->TakeRapidRates();
        const auto [clock, counted] = TimedRun();
        // 100 mm of X at 6000 mm/min (1 s), 50 mm of Y at 1500 (2 s, the slower); without rates
        // 111.8 mm at F600.
        const double expected = rate > 0 ? 2.0 : std::hypot(100.0, 50.0) / 10.0;
        EXPECT_NEAR(counted, expected, 1e-6);
        EXPECT_NEAR(clock, expected, 0.05);
    }
    m_doc->SetRunHub(&m_hub);
}

// The MDI runs of the FANUC mill and lathe and of the HNC-21T are paced as a program run is.
TEST_F(PacedRunTest, MdiRunsPlayAtTheirFeed) {
    SetMachiningController(WINDOW_FANUC_T, &m_controller);
    SetMachiningController(WINDOW_HNC, &m_controller);
    for (const int kind : {int(MACHINE_FANUC_MC), int(MACHINE_FANUC_TC), int(MACHINE_HNC21T)}) {
        SCOPED_TRACE(kind);
        SetCurrentMachineKind(kind);
        m_doc->m_translator.m_ptCurrent = {-450, -200, -100};
        m_doc->m_nMdiPoint = 0;
        ToolPathPointStore points;
        for (ToolPathPoint p : {Point(1, -450), Point(1, -400), Point(1, -380)}) {
            p.feed = 600;
            points.push_back(p);
        }
        const double clock = m_paced.clock;
        g_RunFlag = 1;
        m_run->RunMdiProgram(points);
        EXPECT_DOUBLE_EQ(Tool(0), -380);
        EXPECT_NEAR(m_paced.clock - clock, 7.0, 0.05);
    }
    SetMachiningController(WINDOW_FANUC_T, nullptr);
    SetMachiningController(WINDOW_HNC, nullptr);
}

// Single block and a dwell are paced too; a headless window plays the same run without waiting.
TEST_F(PacedRunTest, SingleBlockAndDwellsTakeTheirTime) {
    SetFeedPath();
    g_SinumerikSingleBlock = 1;
    const double clock = m_paced.clock;
    m_doc->m_nCurPoint = 0;
    m_run->RunSingleBlock();  // line 1: 50 mm
    EXPECT_DOUBLE_EQ(Tool(0), -400);
    EXPECT_NEAR(m_paced.clock - clock, 5.0, 0.05);
    g_SinumerikSingleBlock = 0;
    std::vector<ToolPathPoint> points = {Point(0, -400), Point(1, -400)};
    points[1].m_nNonModal = 4;
    points[1].m_dDwell = 2.0;
    SetPoints(points);
    m_doc->m_nCurPoint = 0;
    EXPECT_NEAR(TimedRun().first, 2.0, 0.05);
    // Unpaced, the same run does not wait.
    CProgramRun headless(*m_doc, m_window);
    m_window.run = &headless;
    m_doc->m_nCurPoint = 0;
    const double before = m_paced.clock;
    headless.RunAuto();
    EXPECT_EQ(m_paced.clock, before);
    EXPECT_EQ(m_window.frames, 21) << "a frame for the batch and one for each dwell step";
}

TEST_F(ProgramRunTest, BatchSizesFollowSpeedSettingDryRunAndSpeedMode) {
    struct Case {
        int perFrame, dry, speed;
        float dryFeed;
        int expected;
    };
    for (const Case c : {Case{10, 0, 0, 0, 10}, Case{10, 0, 1, 0, 24}, Case{10, 0, -1, 0, 5}, Case{1, 0, 0, 0, 2},
                         Case{0, 0, -1, 0, 1}, Case{10, 1, 0, 500, 20}, Case{10, 1, 0, 150, 15},
                         Case{10, 1, 0, 19, 2}, Case{10, 1, 0, 1e38f, 20}}) {
        g_PointsPerFrame = c.perFrame;
        m_state->m_programOptions[CStateParams::OPT_DRY] = c.dry;
        g_DryRunFeed = c.dryFeed;
        g_RunSpeed = c.speed;
        EXPECT_EQ(CProgramRun::BatchSize(true), c.expected) << c.perFrame << " " << c.dryFeed << " " << c.speed;
    }
    g_RunSpeed = 1;
    g_PointsPerFrame = 10;
    m_state->m_programOptions[CStateParams::OPT_DRY] = 0;
    EXPECT_EQ(CProgramRun::BatchSize(false), 10);
    g_RunSpeed = 0;
}

TEST_F(ProgramRunTest, AutoRunPlaysEveryPointInBatchesAndEndsAtTheStart) {
    SetLine(25);
    m_run->RunThreadProc();
    EXPECT_DOUBLE_EQ(Tool(0), -450 + 24);
    EXPECT_EQ(m_window.frames, 3);  // 10 + 10 + 5 points
    EXPECT_EQ(m_doc->m_nCurPoint, 0);
    EXPECT_EQ(m_hub.stopped, 1);
    EXPECT_EQ(m_hub.modes, (std::vector<std::string>{"MODERUN/1", "MODESTOP/3"}));
    EXPECT_EQ(m_controller.lines.back(), 24);
    EXPECT_GT(m_hub.lampRefreshes, 0);
}

TEST_F(ProgramRunTest, TheMillsAutoRunPlaysItsMirrorImages) {
    // Mirror X at -400 on the milling controller: the last point, X -426, is played at X -374;
    // another machine kind ignores the switch.
    g_MdiSwitches.mirror[0] = 1;
    g_MdiSwitches.mirrorAt[0] = -400.0;
    for (const auto& [kind, x] : {std::pair{MACHINE_FANUC_MC, -374.0}, std::pair{MACHINE_FANUC_TC, -426.0}}) {
        SetCurrentMachineKind(kind);
        SetLine(25);
        g_RunFlag = 1;
        m_run->RunAuto();
        EXPECT_DOUBLE_EQ(Tool(0), x) << kind;
    }
    g_MdiSwitches.mirror[0] = 0;
}

TEST_F(ProgramRunTest, OverrideZeroHoldsThePointAndDryRunWithoutFeedStandsStill) {
    SetLine(5);
    // Feed override 0: the first point is played again and again until a feed hold.
    g_PointsPerFrame = 0;
    m_window.onFrame = [](int frame) {
        if (frame == 4) g_RunFlag = 0;
    };
    m_run->RunAuto();
    EXPECT_EQ(m_window.frames, 4);
    EXPECT_EQ(m_doc->m_nCurPoint, 0);
    const double start = Tool(0);
    EXPECT_EQ(m_hub.stopped, 1);

    // Dry run at feed 0: no motion, but the points go by.
    g_RunFlag = 1;
    m_window.onFrame = nullptr;
    g_PointsPerFrame = 10;
    m_state->m_programOptions[CStateParams::OPT_DRY] = 1;
    g_DryRunFeed = 0;
    m_run->RunAuto();
    EXPECT_DOUBLE_EQ(Tool(0), start);
    EXPECT_EQ(m_doc->m_nCurPoint, 0);
    EXPECT_EQ(m_hub.stopped, 2);
}

TEST_F(ProgramRunTest, AResumedRunStartsAfterThePointPlayedLast) {
    SetLine(12);
    m_doc->m_nCurPoint = 7;
    m_run->RunAuto();
    ASSERT_FALSE(m_controller.lines.empty());
    EXPECT_EQ(m_controller.lines.front(), 8);
}

TEST_F(ProgramRunTest, OptionalStopOnlyWithItsSwitch) {
    std::vector<ToolPathPoint> points;
    for (int i = 0; i < 6; ++i) points.push_back(Point(i, -450 + i));
    points[3].m_nMCode = 1;
    SetPoints(points);
    m_run->RunAuto();
    EXPECT_DOUBLE_EQ(Tool(0), -445);
    EXPECT_EQ(m_doc->m_nCurPoint, 0);

    m_state->m_programOptions[CStateParams::OPT_M01] = 1;
    m_run->RunAuto();
    EXPECT_EQ(m_doc->m_nCurPoint, 3);
    EXPECT_DOUBLE_EQ(Tool(0), -448);
}

TEST_F(ProgramRunTest, DwellsInSecondsAndRevolutions) {
    struct Case {
        double dwell, rpm, seconds;
    };
    for (const Case c : {Case{0.05, 0, 0.1}, Case{250, 0, 100}, Case{3, 0, 3}, Case{-2, 600, 0.2}, Case{-2, 0, 1.0}})
        EXPECT_DOUBLE_EQ(CProgramRun::DwellSeconds(c.dwell, c.rpm), c.seconds) << c.dwell << " " << c.rpm;
    // A feed below 6 mm/min counts a tenth of a second a point.
    EXPECT_DOUBLE_EQ(CProgramRun::MoveSeconds(10, 5), 0.1);
    EXPECT_DOUBLE_EQ(CProgramRun::MoveSeconds(10, 600), 1.0);

    // Two revolutions at 600 rpm: two steps of 0.1 s, each drawn.
    std::vector<ToolPathPoint> points = {Point(0, -450), Point(1, -450)};
    points[1].m_nNonModal = 4;
    points[1].m_dDwell = -2;
    points[1].speed = 600;
    SetPoints(points);
    m_doc->m_translator.m_ptCurrent = {-450, -200, -100};
    m_run->RunAuto();
    EXPECT_EQ(m_run->DwellSteps(), 2);
    // Neither point has a way to go (the mill starts in feed per minute); the dwell counts two tenths.
    EXPECT_NEAR(m_state->GetCycleTime(), 0.2, 1e-9);
}

// A FANUC mill's rapid move counts at the axes' rapid traverse rates (parameter 1420), the
// slowest moving axis setting the time; its feed moves still count at their feed.
TEST_F(ProgramRunTest, AMillsRapidMoveCountsAtTheRapidTraverseRate) {
    const std::array<double, 3> rates{8000, 8000, 4000};
    const struct {
        CMachiningDocument::Vec3 to;
        double seconds;
    } cases[] = {{{41, 0, 0}, 41 * 60 / 8000.0}, {{41, 0, 41}, 41 * 60 / 4000.0}, {{0, 0, 0}, 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CProgramRun::RapidMoveSeconds({0, 0, 0}, c.to, rates), c.seconds) << c.to[0] << " " << c.to[2];
    // An axis without its rate leaves the time to the feed.
    EXPECT_LT(CProgramRun::RapidMoveSeconds({0, 0, 0}, {0, 5, 0}, {8000, 0, 8000}), 0.0);

    SetCurrentMachineKind(MACHINE_FANUC_MC);
    m_state->DeviceData().SetValue("GENERAL", "1420DTYPE", "INT");
    for (int a = 0; a < 3; ++a) m_state->SetParamText(1420, a, "8000");
    // A resume from point 1: G00 X41 mm away before any F word (6 mm/min), then G01 10 mm at
    // F600.
    std::vector<ToolPathPoint> points = {Point(0, -450), Point(1, -450), Point(2, -409), Point(3, -399)};
    points[2].feed = 6;
    points[2].modal.motion = 0;
    points[3].feed = 600;
    points[3].modal.motion = 1;
    SetPoints(points);
    m_doc->m_translator.m_ptCurrent = {-450, -200, -100};
    m_doc->m_nCurPoint = 1;
    QueueWindow window;
    m_run.reset();
    auto run = std::make_unique<CProgramRun>(*m_doc, window);
    window.run = run.get();
    g_RunFlag = 0;
    ASSERT_EQ(run->StartProgramRun(), 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((run->IsActive() || window.Serve()) && std::chrono::steady_clock::now() < deadline) window.Serve();
    ASSERT_FALSE(run->IsActive()) << "the run did not end";
    run.reset();
    EXPECT_DOUBLE_EQ(Tool(0), -399);
    EXPECT_NEAR(m_state->GetCycleTime(), 41 * 60 / 8000.0 + 1.0, 1e-9);
}

// A SINUMERIK program's F stays as written in its points: the override acts once, as it stands
// when a point is played, on the feed shown, the move's time and so on the cycle time.
TEST_F(ProgramRunTest, TheFeedOverrideActsOnceAsItStandsWhenAPointIsPlayed) {
    const struct {
        double atCompile, atPlay, feed;
    } cases[] = {{0.5, 0.5, 50}, {0.5, 1.0, 100}, {1.0, 0.5, 50}};
    m_state->m_programmedFeed = 100;  // the start points take it: without, each would count 0.1 s
    for (const auto& c : cases) {
        ASSERT_EQ(g_ProgramBuffer.SetText("G91 G94 G1 X10 F100\nM30\n"), 1);
        m_state->m_selectedProgram = 0;
        m_doc->m_translator.m_ptCurrent = {-400, -200, -100};
        m_state->m_feedOverride = c.atCompile;
        g_RunFlag = 0;
        ASSERT_EQ(m_doc->CompileProgram(), 1);
        m_state->m_feedOverride = c.atPlay;
        const double before = m_state->GetTotalRunTime();
        g_RunFlag = 1;
        m_run->RunAuto();
        EXPECT_DOUBLE_EQ(Tool(0), -390) << c.atCompile << " " << c.atPlay;
        EXPECT_FLOAT_EQ(m_state->m_programmedFeed.load(), 100.0f) << c.atCompile << " " << c.atPlay;
        EXPECT_FLOAT_EQ(m_state->GetActualFeed(1), float(c.feed)) << c.atCompile << " " << c.atPlay;
        EXPECT_NEAR(m_state->GetTotalRunTime() - before, 10 / (c.feed / 60), 1e-6) << c.atCompile << " " << c.atPlay;
    }
    g_ProgramBuffer.SetText("");
}

TEST_F(ProgramRunTest, SingleBlockPlaysOneLineAndStopsAtTheNext) {
    std::vector<ToolPathPoint> points = {Point(0, -450), Point(1, -449), Point(1, -448), Point(1, -447), Point(2, -440)};
    SetPoints(points);
    m_doc->m_translator.m_ptCurrent = {-450, -200, -100};
    g_SinumerikSingleBlock = 1;
    m_run->RunThreadProc();
    EXPECT_EQ(m_doc->m_nCurPoint, 3);
    EXPECT_DOUBLE_EQ(Tool(0), -447);
    EXPECT_EQ(m_window.frames, 3);
    EXPECT_EQ(m_hub.stopped, 1);
    // The block ends at the next line's first point.
    EXPECT_EQ(m_state->GetExecutingLine(), 2);
    EXPECT_EQ(m_state->GetExecutingPoint(), 4);
    // A block before the last ends its cycle: the run time holds its three millimetres at
    // F1000 once.
    EXPECT_DOUBLE_EQ(m_state->GetCycleTime(), 0.0);
    EXPECT_NEAR(m_state->GetTotalRunTime(), 3 * 60 / 1000.0, 1e-9);
    // The next cycle start plays the next block.
    m_run->RunThreadProc();
    EXPECT_DOUBLE_EQ(Tool(0), -440);
    g_SinumerikSingleBlock = 0;
}

// The HNC-21T has no single-block switch: its SBK mode is the single-block run, AUTO the continuous one.
TEST_F(ProgramRunTest, TheHncSbkModeRunsOneBlockPerStart) {
    SetCurrentMachineKind(MACHINE_HNC21T);
    g_SinumerikSingleBlock = 0;
    for (const int mode : {4, 1}) {
        SCOPED_TRACE(mode);
        SetPoints({Point(0, -450), Point(1, -449), Point(1, -448), Point(2, -440)});
        m_doc->m_nCurPoint = 0;
        g_OperatingMode = mode;
        g_RunFlag = 1;
        m_run->RunThreadProc();
        EXPECT_DOUBLE_EQ(Tool(0), mode == 4 ? -448 : -440);  // SBK stops where line 2 begins
    }
    g_OperatingMode = 0;
}

TEST_F(ProgramRunTest, ResetAndEmergencyStopMidRun) {
    SetLine(40);
    g_PointsPerFrame = 5;
    m_state->m_lastCoolantCode = 8;
    m_window.onFrame = [this](int frame) {
        if (frame == 2) {
            m_state->m_resetRequest = 1;
            g_RunFlag = 0;
        }
    };
    m_run->RunAuto();
    EXPECT_EQ(m_doc->m_nCurPoint, 0);
    EXPECT_EQ(g_SpindleState.load(), 0);
    EXPECT_EQ(m_state->m_lastCoolantCode.load(), 9);
    EXPECT_EQ(m_state->m_resetRequest.load(), 0);
    EXPECT_EQ(m_hub.modes.back(), "MODERESET/2");
    EXPECT_DOUBLE_EQ(Tool(0), -450 + 9);
    // The stop records the line it executed last and the point it reached.
    EXPECT_EQ(m_state->GetExecutingLine(), 9);
    EXPECT_EQ(m_state->GetExecutingPoint(), 10);

    // An emergency stop keeps the point reached, so that the next start goes on from it.
    g_RunFlag = 1;
    g_SpindleState = 1;
    m_window.frames = 0;
    m_window.onFrame = [this](int frame) {
        if (frame == 3) {
            m_state->m_emergencyStop = 1;
            g_RunFlag = 0;
        }
    };
    m_run->RunAuto();
    EXPECT_EQ(m_doc->m_nCurPoint, 14);
    EXPECT_EQ(g_SpindleState.load(), 0);
    EXPECT_EQ(m_state->GetExecutingLine(), 14);
    EXPECT_EQ(m_state->GetExecutingPoint(), 15);
    // A run to the end of its points clears them.
    m_state->m_emergencyStop = 0;
    g_RunFlag = 1;
    m_window.onFrame = nullptr;
    m_run->RunAuto();
    EXPECT_EQ(m_doc->m_nCurPoint, 0);
    EXPECT_EQ(m_state->GetExecutingLine(), 0);
    EXPECT_EQ(m_state->GetExecutingPoint(), 0);
}

TEST_F(ProgramRunTest, OverTravelStopsTheRunOnThePoint) {
    std::vector<ToolPathPoint> points = {Point(0, -450), Point(1, -440), Point(2, 500), Point(3, -430)};
    SetPoints(points);
    m_run->RunAuto();
    EXPECT_EQ(m_doc->m_nCurPoint, 2);
    EXPECT_DOUBLE_EQ(Tool(0), -440);
    ASSERT_EQ(m_doc->reports.size(), 1u);
    EXPECT_EQ(m_doc->reports[0], "X OVERTRAVEL");
    EXPECT_EQ(m_hub.stopped, 1);
}

TEST_F(ProgramRunTest, PlayedSegmentsCutTheBlankWithTheSpindlesCutter) {
    // The blank's centre top lies below the spindle at X -400, Y -200 and Z = length - 310.
    MountCutter(3);
    std::vector<ToolPathPoint> points = {Point(0, -420, -200, -200), Point(1, -420, -200, -235),
                                         Point(2, -380, -200, -235), Point(3, -380, -200, -200)};
    for (auto& p : points) p.tool = 3;
    SetPoints(points);
    m_run->RunAuto();
    ASSERT_NE(m_doc->m_pCutter, nullptr);
    EXPECT_EQ(m_doc->m_pCutter->m_toolNumber, 103);
    const CMillingWorkpiece& wp = m_doc->m_workpiece;
    const int mid = wp.NodeIndex(wp.m_cellsX / 2, wp.m_cellsY / 2);
    EXPECT_NEAR(wp.m_heights[size_t(mid)], 35, 0.01);
    EXPECT_FALSE(m_run->TakeChangedNodes().Empty());
    EXPECT_TRUE(m_doc->runMessages.empty());

    // The same cut with the spindle standing: refused, the tool back where it was.
    m_doc->m_workpiece.ResetSurface();
    m_doc->m_nCurPoint = 0;
    m_doc->m_translator.m_ptCurrent = {-420, -200, -200};
    g_SpindleState = 0;
    for (auto& p : points) p.m_nSpindle = 0;
    SetPoints(points);
    m_run->RunAuto();
    EXPECT_EQ(m_doc->m_nCurPoint, 1);
    EXPECT_DOUBLE_EQ(Tool(2), -200);
    ASSERT_EQ(m_doc->runMessages.size(), 1u);
    EXPECT_EQ(m_doc->runMessages[0], "CRASHSPDLNOSTART");
}

TEST_F(ProgramRunTest, AProgramEndingInM2AfterACutEndsCleanlyAtEveryBatchSize) {
    // M3, plunge 3 mm into the blank, a cut along X, (a retract,) M2: the M2 point stops the
    // spindle where the cut ended, and a cut earlier in its batch is not its own.
    MountCutter(3);
    for (const bool retract : {false, true}) {
        std::vector<ToolPathPoint> points = {Point(0, -420, -200, -200), Point(1, -420, -200, -233)};
        for (int k = 1; k <= 10; ++k) points.push_back(Point(2, -420 + 4 * k, -200, -233));
        if (retract) points.push_back(Point(3, -380, -200, -200));
        ToolPathPoint end = points.back();
        end.m_nLine = std::numeric_limits<int32_t>::max();
        end.m_nSpindle = 0;
        end.mCode = 2;
        points.push_back(end);
        for (auto& p : points) p.tool = 3;
        for (int batch = 1; batch <= 24; ++batch) {
            SCOPED_TRACE(testing::Message() << "batch " << batch << (retract ? ", retract" : ", M2 after the cut"));
            // Batches of one point come from the slow speed.
            g_RunSpeed = batch == 1 ? -1 : 0;
            g_PointsPerFrame = batch == 1 ? 2 : batch;
            ASSERT_EQ(CProgramRun::BatchSize(true), batch);
            m_doc->m_workpiece.ResetSurface();
            m_doc->runMessages.clear();
            m_doc->m_nCurPoint = 0;
            m_doc->m_translator.m_ptCurrent = {-420, -200, -200};
            m_hub.stopped = 0;
            g_SpindleState = 1;
            g_RunFlag = 1;
            SetPoints(points);
            m_run->RunAuto();
            EXPECT_TRUE(m_doc->runMessages.empty()) << m_doc->runMessages.front();
            EXPECT_DOUBLE_EQ(Tool(0), end.m_dX);
            EXPECT_DOUBLE_EQ(Tool(2), end.m_dZ);
            EXPECT_EQ(m_doc->m_nCurPoint, 0);
            EXPECT_EQ(m_hub.stopped, 1);
            EXPECT_EQ(g_SpindleState.load(), 0);
            const CMillingWorkpiece& wp = m_doc->m_workpiece;
            EXPECT_NEAR(wp.m_heights[size_t(wp.NodeIndex(wp.m_cellsX / 2, wp.m_cellsY / 2))], 37, 0.01);
        }
    }
    g_RunSpeed = 0;
}

TEST_F(ProgramRunTest, AToolChangeMountsTheNewTNumbersCutterOrTellsThereIsNone) {
    MountCutter(4);
    std::vector<ToolPathPoint> points = {Point(0, -450), Point(1, -449), Point(2, -448)};
    points[1].tool = 4;
    points[2].tool = 4;
    SetPoints(points);
    m_run->RunAuto();
    ASSERT_NE(m_doc->m_pCutter, nullptr);
    EXPECT_EQ(m_doc->m_pCutter->m_toolNumber, 104);
    EXPECT_EQ(GetCurrentSelTool()->FindSlot(4), 25);
    EXPECT_EQ(g_OutputMessages.Size(), 0u);
    // T6 has no library tool: the change is refused with one message, and the spindle keeps T4.
    CMillingCutter* t4 = m_doc->m_pCutter;
    for (auto& p : points) p.tool = 6;
    points[0].tool = 4;
    SetPoints(points);
    m_run->RunAuto();
    EXPECT_EQ(m_doc->m_pCutter, t4);
    EXPECT_EQ(m_state->m_currentTool.load(), 4);
    EXPECT_EQ(g_OutputMessages.Size(), 1u);
}

// An MDA change puts in the spindle what a program run would: the tool stays there for the next
// AUTO run of a program with no T word, and a T number whose place holds no tool is refused at
// once, as the run refuses it, with the spindle and the T read-out as they were.
TEST_F(ProgramRunTest, AnMdaToolChangeHoldsForTheNextAutoRun) {
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "T12 in the magazine" : "T12 missing");
        ReplaceSelTool();
        m_doc->m_pCutter = nullptr;
        m_state->m_currentTool = 25;
        m_doc->boxes.clear();
        if (loaded) MountCutter(12);
        m_doc->m_translator.m_ptCurrent = {-400, -200, -100};
        EXPECT_EQ(m_run->ExecuteMdiTextNow("T12 M6"), loaded ? 1 : 0);
        EXPECT_EQ(m_state->m_currentTool.load(), loaded ? 12 : 25);
        if (loaded) {
            ASSERT_NE(m_doc->m_pCutter, nullptr);
            EXPECT_EQ(m_doc->m_pCutter->m_toolNumber, 112);
            EXPECT_TRUE(m_doc->boxes.empty()) << m_doc->boxes.front();
        } else {
            EXPECT_EQ(m_doc->m_pCutter, nullptr);
            EXPECT_EQ(m_doc->boxes, std::vector<std::string>{"T12 missing"});
            EXPECT_EQ(GetCurrentSelTool()->FindSlot(12), 12);
        }
        m_doc->runMessages.clear();
        CompileAndRun("G91 G1 X5 F500\nM2\n");
        EXPECT_TRUE(m_hub.missing.empty()) << m_hub.missing.front();
        EXPECT_EQ(m_state->m_currentTool.load(), loaded ? 12 : 25);
        if (loaded) {
            ASSERT_NE(m_doc->m_pCutter, nullptr);
            EXPECT_EQ(m_doc->m_pCutter->m_toolNumber, 112);
        }
    }
}

TEST_F(ProgramRunTest, ToolChangeFramesByPocketAndSpeed) {
    struct Case {
        double angle;
        int pocket, speed, turnUnits, n;
    };
    for (const Case c : {Case{1.0, 5, 5, 4, 24}, Case{1.0, 1, 5, 0, 24}, Case{6.0, 2, 5, 20, 24}, Case{1.0, 5, 12, 4, 4},
                         Case{1.0, 5, -3, 4, 44}}) {
        ReplaceSelTool();
        MachiningSettings s = m_doc->Settings();
        s.toolChangeSpeed = c.speed;
        m_doc->ApplyMachineSettings(s);
        EXPECT_EQ(CProgramRun::FramesPerUnit(c.speed), c.n);
        m_doc->m_dMagazineAngle = c.angle;
        const int before = m_run->FrameRequests();
        m_run->AnimateToolChange(25, c.pocket);
        EXPECT_EQ(m_run->FrameRequests() - before, c.turnUnits * c.n + 36) << c.angle << " " << c.pocket << " " << c.speed;
        EXPECT_EQ(m_doc->m_nChangerPhase, 0);
        EXPECT_DOUBLE_EQ(m_doc->m_machine.m_armAngle, 90.0);
        EXPECT_DOUBLE_EQ(m_doc->m_machine.m_armLift, 0.0);
    }
    // No change: the old tool is not in the spindle, or the new one is.
    const int before = m_run->FrameRequests();
    m_run->AnimateToolChange(3, 5);
    m_run->AnimateToolChange(25, 25);
    EXPECT_EQ(m_run->FrameRequests(), before);
}

TEST_F(ProgramRunTest, AnEmergencyStopEndsAToolChangeWithTheArmHome) {
    m_doc->m_dMagazineAngle = 1.0;
    m_window.onFrame = [this](int frame) {
        if (frame == 100) m_state->m_emergencyStop = 1;
    };
    m_run->AnimateToolChange(25, 5);
    EXPECT_EQ(m_window.frames, 100);
    EXPECT_EQ(m_doc->m_nChangerPhase, 0);
    EXPECT_DOUBLE_EQ(m_doc->m_machine.m_armAngle, 90.0);

    // The 12-pocket magazine lifts the spindle and puts it back, also when stopped on the way.
    g_nMagazineKind = 1;
    ReplaceSelTool();
    m_doc->m_machine.m_armAngle = 0.0;
    const double z = Tool(2);
    for (int stopAt : {0, 200}) {
        m_state->m_emergencyStop = 0;
        m_window.frames = 0;
        m_window.onFrame = [this, stopAt](int frame) {
            if (frame == stopAt) m_state->m_emergencyStop = 1;
        };
        m_doc->m_dMagazineAngle = 1.0;
        m_run->AnimateToolChange(13, 3);
        EXPECT_NEAR(Tool(2), z, 1e-9) << stopAt;
        EXPECT_NEAR(m_doc->m_machine.m_armAngle, 0.0, 1e-9);
        EXPECT_NEAR(m_doc->m_machine.m_manipulatorSwing, 0.0, 1e-9);
    }
}

// On the 12-pocket magazine the changer's near gripper reaches the pocket at the end of phase 0
// and the spindle at the end of phase 2, the far one the spindle at the end of phase 1 and the
// pocket at the end of phase 3: where the view hands the tools over between them.
TEST_F(ProgramRunTest, TheMagazinesChangerGripsAtThePocketAndTheSpindleAsItsPhasesEnd) {
    g_nMagazineKind = 1;
    ReplaceSelTool();
    CLathe& m = m_doc->m_machine;
    m.m_armAngle = 0.0;
    m_doc->m_dMagazineAngle = 1.0;
    struct Places {
        double nearGrip[3], farGrip[3];
    };
    Places last[5] = {};
    int seen = 0;
    m_window.onFrame = [&](int) {
        const int phase = m_doc->m_nChangerPhase;
        ASSERT_LE(phase, 4);
        m.MagazineGripperPlace(false, last[phase].nearGrip);
        m.MagazineGripperPlace(true, last[phase].farGrip);
        seen |= 1 << phase;
    };
    m_run->AnimateToolChange(13, 3);
    ASSERT_EQ(seen, 31);
    const CLathe::PocketPose pocket = m.PlacementAt(0, 0, 1);
    const double pocketAt[2] = {pocket.centre[0] + pocket.offset[0], pocket.centre[2] + pocket.offset[2]};
    const double spindleAt[2] = {0, 0};
    auto apart = [](const double grip[3], const double at[2]) { return std::hypot(grip[0] - at[0], grip[2] - at[1]); };
    const struct {
        int phase;
        bool farGripper;
        const double* at;
    } cases[] = {{0, false, pocketAt}, {1, true, spindleAt}, {2, false, spindleAt}, {3, true, pocketAt}};
    for (const auto& c : cases) {
        const Places& p = last[c.phase];
        EXPECT_LT(apart(c.farGripper ? p.farGrip : p.nearGrip, c.at), 15.0) << "phase " << c.phase;
        EXPECT_GT(apart(c.farGripper ? p.nearGrip : p.farGrip, c.at), 100.0) << "phase " << c.phase;
    }
    m_window.onFrame = nullptr;
}

TEST_F(ProgramRunTest, OneMagazineStepTurnsOnePocketThroughTheWrap) {
    m_doc->m_dMagazineAngle = 23.5;
    m_run->IndexMagazineOneStep();
    EXPECT_NEAR(m_doc->m_dMagazineAngle, 0.5, 1e-12);
    EXPECT_EQ(m_window.frames, 2);
}

TEST_F(ProgramRunTest, FastSimulationCutsThePathWithoutMovingTheTool) {
    m_doc->m_pCutter = MountCutter(3);
    m_state->m_currentTool = 3;
    std::vector<ToolPathPoint> points;
    points.push_back(Point(0, -420, -200, -200));
    points.back().tool = 3;
    for (int i = 0; i <= 240; ++i) {
        points.push_back(Point(1 + i, -420 + i / 6.0, -200, -235));
        points.back().tool = 3;
    }
    SetPoints(points);
    const double x = Tool(0);
    g_RunFlag = 0;
    m_run->RunFastSimulation();
    EXPECT_DOUBLE_EQ(Tool(0), x);
    EXPECT_EQ(m_window.frames, 3);  // points 100, 200 and the end
    const CMillingWorkpiece& wp = m_doc->m_workpiece;
    EXPECT_NEAR(wp.m_heights[size_t(wp.NodeIndex(wp.m_cellsX / 2, wp.m_cellsY / 2))], 35, 0.01);
}

TEST_F(ProgramRunTest, MdiRunMirrorsLocksAndResumes) {
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    auto list = [](std::vector<ToolPathPoint> points) {
        ToolPathPointStore store;
        for (const ToolPathPoint& p : points) store.push_back(p);
        return store;
    };
    // Mirror X at -400: a point at X -430 is played at X -370.
    g_MdiSwitches.mirror[0] = 1;
    g_MdiSwitches.mirrorAt[0] = -400.0;
    m_run->RunMdiProgram(list({Point(0, -430)}));
    EXPECT_DOUBLE_EQ(Tool(0), -370);
    EXPECT_EQ(g_RunFlag.load(), 0);
    g_MdiSwitches.mirror[0] = 0;

    // Machine lock: the modal state follows, the tool stays.
    g_RunFlag = 1;
    g_MdiSwitches.machineLock = 1;
    ToolPathPoint p = Point(0, -420);
    p.feed = 321;
    m_run->RunMdiProgram(list({p}));
    EXPECT_DOUBLE_EQ(Tool(0), -370);
    EXPECT_FLOAT_EQ(m_state->m_programmedFeed.load(), 321.0f);
    g_MdiSwitches.machineLock = 0;

    // A feed hold starts the program again from its first point; an emergency stop goes on.
    std::vector<ToolPathPoint> points;
    for (int i = 0; i < 8; ++i) points.push_back(Point(i, -450 + i));
    g_PointsPerFrame = 2;
    for (int emergency : {0, 1}) {
        g_RunFlag = 1;
        m_state->m_emergencyStop = 0;
        m_window.frames = 0;
        m_window.onFrame = [this, emergency](int frame) {
            if (frame == 2) {
                if (emergency) m_state->m_emergencyStop = 1;
                g_RunFlag = 0;
            }
        };
        m_run->RunMdiProgram(list(points));
        EXPECT_DOUBLE_EQ(Tool(0), -447);
        EXPECT_EQ(m_doc->m_nMdiPoint, emergency ? 3 : 0);
        g_RunFlag = 1;
        m_state->m_emergencyStop = 0;
        m_window.onFrame = nullptr;
        m_doc->m_translator.m_ptCurrent[0] = -500;
        const ToolPathPointStore again = list(points);
        m_window.frames = 0;
        m_window.onFrame = [](int frame) {
            if (frame == 1) g_RunFlag = 0;
        };
        m_run->RunMdiProgram(again);
        EXPECT_DOUBLE_EQ(Tool(0), emergency ? -445 : -449) << emergency;
        m_doc->m_nMdiPoint = 0;
    }
}

TEST_F(ProgramRunTest, MillMdiRunShowsItsPositionsAndModalValues) {
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    static std::vector<ToolPathPoint> played;
    played.clear();
    const PlayedPointHook old = SetPlayedPointHook(MACHINE_FANUC_MC, [](const ToolPathPoint& p) { played.push_back(p); });
    RecordingController unit;
    SetMachiningController(WINDOW_FANUC_M, &unit);
    ToolPathPointStore points;
    for (int i = 0; i < 3; ++i) {
        ToolPathPoint p = Point(1, -410 - 10 * i, -250, -100);
        p.m_dZeroOffset[0] = -300, p.m_dZeroOffset[1] = -200, p.m_dZeroOffset[2] = -50;
        p.feed = 200;
        points.push_back(p);
    }
    m_run->RunMdiProgram(points);
    // Absolute: the tool from the work zero; the block's end likewise.
    EXPECT_NEAR(unit.current[0], -130, 1e-9);
    EXPECT_NEAR(unit.current[1], -50, 1e-9);
    EXPECT_NEAR(unit.current[2], -50, 1e-9);
    EXPECT_NEAR(unit.blockEnd[0], -130, 1e-9);
    ASSERT_EQ(played.size(), 3u);
    EXPECT_FLOAT_EQ(played.back().feed, 200.0f);
    SetMachiningController(WINDOW_FANUC_M, nullptr);
    SetPlayedPointHook(MACHINE_FANUC_MC, old);
}

TEST_F(ProgramRunTest, LatheMdiRunMovesTheLathesOwnPositionAndEndsAtASpindleStoppedCut) {
    SetCurrentMachineKind(4);
    auto list = [](std::vector<ToolPathPoint> points) {
        ToolPathPointStore store;
        for (const ToolPathPoint& p : points) store.push_back(p);
        return store;
    };
    std::vector<ToolPathPoint> points;
    for (int i = 0; i < 4; ++i) points.push_back(Point(i, 10 + i, 0, -5 - i));
    // Without the lathe's unit nothing plays.
    SetLathePosition({});
    m_run->RunMdiProgram(list(points));
    EXPECT_EQ(GetLathePosition().current, (std::array<double, 3>{}));
    EXPECT_EQ(g_RunFlag.load(), 1);

    RecordingController unit;
    SetMachiningController(WINDOW_FANUC_T, &unit);
    const auto documentTool = m_doc->m_translator.m_ptCurrent;
    // X and Z mirrored about 10 and 0: X 13 plays at 7, Z -8 at 8.
    g_MdiSwitches.mirror[0] = 1;
    g_MdiSwitches.mirrorAt[0] = 10.0;
    g_MdiSwitches.mirror[2] = 1;
    g_MdiSwitches.mirrorAt[2] = 0.0;
    m_doc->m_vWorkOrigin = {2, 0, 3};
    for (ToolPathPoint& p : points) p.m_dZeroOffset[0] = 2, p.m_dZeroOffset[2] = 3;
    m_run->RunMdiProgram(list(points));
    g_MdiSwitches.mirror[2] = 0;
    g_MdiSwitches.mirror[0] = 0;
    // Each point is a block of its own: where it ends is where the lathe stands, both from the
    // work zero, with nothing to go.
    EXPECT_DOUBLE_EQ(unit.current[2], 8 - 3);
    EXPECT_LT(unit.maxToGo, 1e-9);
    EXPECT_EQ(GetLathePosition().current, (std::array<double, 3>{7, 0, 8}));
    EXPECT_EQ(GetLathePosition().previous, (std::array<double, 3>{8, 0, 7}));
    // The document's tool goes with the lathe, so the view shows the move and the next MDI
    // program starts where this one ended.
    EXPECT_NE(m_doc->m_translator.m_ptCurrent, documentTool);
    EXPECT_EQ(m_doc->m_translator.m_ptCurrent, GetLathePosition().current);
    EXPECT_DOUBLE_EQ(unit.machine[0], 7);
    // Each point's line, then line 0 at the end of the list.
    EXPECT_EQ(unit.lines, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(g_RunFlag.load(), 0);
    EXPECT_EQ(m_doc->m_nMdiPoint, 0);

    // Material removed with the lathe's spindle standing: the tool goes back and the run ends.
    g_RunFlag = 1;
    g_LatheSpindleOn = 0;
    g_MaterialCutFlag = 1;
    m_run->RunMdiProgram(list({Point(0, 20, 0, -1)}));
    g_MaterialCutFlag = 0;
    EXPECT_EQ(GetLathePosition().current, (std::array<double, 3>{7, 0, 8}));
    EXPECT_EQ(g_RunFlag.load(), 0);
    EXPECT_EQ(m_doc->reports.size(), 0u);
    EXPECT_EQ(g_OutputMessages.Snapshot().back().GetText(), "CRASHSPINDLE");
    SetMachiningController(WINDOW_FANUC_T, nullptr);
    SetLathePosition({});
}

TEST_F(ProgramRunTest, ARunThreadRacesNoGuiThread) {
    // The GUI's part (posts and frames) is served by this thread, as the event loop would.
    QueueWindow window;
    MountCutter(3);
    std::vector<ToolPathPoint> points = {Point(0, -420, -200, -200)};
    for (int i = 0; i < 300; ++i) points.push_back(Point(1 + i, -420 + (i % 40), -200 + i / 40, -235));
    for (auto& q : points) q.tool = 3;
    SetPoints(points);
    m_run.reset();
    auto run = std::make_unique<CProgramRun>(*m_doc, window);
    window.run = run.get();
    g_RunFlag = 0;
    m_doc->m_nCurPoint = 1;  // a resume plays the points as they stand
    ASSERT_EQ(run->StartProgramRun(), 1);
    int tiles = 0;
    while (run->IsActive() || window.Serve()) {
        {
            // The view's drawing: the scene under the lock.
            std::lock_guard<std::mutex> scene(run->SceneLock());
            tiles += !run->TakeChangedNodes().Empty();
            (void)m_doc->m_workpiece.m_heights[0];
        }
        window.Serve();
    }
    EXPECT_EQ(g_RunFlag.load(), 0);
    EXPECT_GT(tiles, 0);
    EXPECT_EQ(m_hub.stopped, 1);
    // Without a run hub a cycle start is refused and the flag is down.
    m_doc->SetRunHub(nullptr);
    m_doc->m_nCurPoint = 1;
    EXPECT_EQ(run->StartProgramRun(), 0);
    EXPECT_EQ(g_RunFlag.load(), 0);
    run.reset();
}

// A block search's find starts the run there, in every loop; the next run goes on where that one
// stands, and a point outside the path starts where the run stands.
TEST_F(ProgramRunTest, ARunFromAStartPointPlaysFromThatPoint) {
    MountCutter(3);
    std::vector<ToolPathPoint> points;
    for (int i = 0; i < 10; ++i) points.push_back(Point(i, -450 + i, -200, -200));
    for (auto& q : points) q.tool = 3;
    SetPoints(points);
    m_state->m_currentTool = 3;
    QueueWindow window;
    m_run.reset();
    auto run = std::make_unique<CProgramRun>(*m_doc, window);
    window.run = run.get();
    auto play = [&](int start) {
        g_RunFlag = 0;
        m_doc->m_nCurPoint = 4;
        m_hub = RecordingHub{};
        const int started = start == -2 ? run->StartProgramRun() : run->StartProgramRun(start);
        while (run->IsActive() || window.Serve()) window.Serve();
        return started;
    };
    // Single block plays one block: where it ends tells where it began.
    g_SinumerikSingleBlock = 1;
    ASSERT_EQ(play(7), 1);
    EXPECT_EQ(m_doc->m_nCurPoint, 7);
    ASSERT_EQ(play(-2), 1);
    EXPECT_EQ(m_doc->m_nCurPoint, 5) << "a plain start resumes after the point played last";
    ASSERT_EQ(play(99), 1);
    EXPECT_EQ(m_doc->m_nCurPoint, 5) << "outside the path: where the run stands";
    g_SinumerikSingleBlock = 0;
    // The continuous run from point 8 plays 8 and 9 only (the tool moves under the scene lock).
    std::vector<double> xs;
    g_RunFlag = 0;
    m_doc->m_nCurPoint = 4;
    m_doc->m_translator.m_ptCurrent = {0, 0, 0};
    ASSERT_EQ(run->StartProgramRun(8), 1);
    while (run->IsActive() || window.Serve()) {
        {
            std::lock_guard<std::mutex> scene(run->SceneLock());
            xs.push_back(m_doc->m_translator.m_ptCurrent[0]);
        }
        window.Serve();
    }
    EXPECT_DOUBLE_EQ(Tool(0), -450 + 9);
    for (double x : xs) EXPECT_TRUE(x == 0 || x >= -450 + 8) << x;
    run.reset();
}

// A T number the magazine does not hold stops every program run at its block, with the
// control's message for the panel's alarm line; T0 and the empty spindle's own place do not.
TEST_F(ProgramRunTest, AToolTheMagazineDoesNotHoldStopsTheRunWithItsAlarm) {
    MountCutter(1);
    const struct {
        const char* name;
        void (CProgramRun::*run)();
    } runs[] = {{"auto", &CProgramRun::RunAuto},
                {"single block", &CProgramRun::RunSingleBlock},
                {"program test", &CProgramRun::RunAutoNoMotion},
                {"single block test", &CProgramRun::RunSingleBlockNoMotion}};
    for (const auto& r : runs) {
        std::vector<ToolPathPoint> points;
        for (int i = 0; i < 12; ++i) {
            ToolPathPoint p = Point(i < 6 ? 0 : 1, -450 + i);
            p.tool = uint8_t(i < 3 ? 25 : i < 6 ? 1 : 7);
            points.push_back(p);
        }
        SetPoints(points);
        m_state->m_currentTool = 25;
        m_doc->m_nCurPoint = r.run == &CProgramRun::RunSingleBlock || r.run == &CProgramRun::RunSingleBlockNoMotion ? 5 : 0;
        m_hub = RecordingHub{};
        (m_run.get()->*r.run)();
        EXPECT_EQ(m_hub.missing, std::vector<std::string>{"T7 missing"}) << r.name;
        EXPECT_EQ(m_hub.stopped, 1) << r.name;
        EXPECT_EQ(m_doc->m_nCurPoint, 6) << r.name;
    }
    // T1 in the magazine and T0: the run goes to its end.
    for (int tool : {1, 0}) {
        std::vector<ToolPathPoint> points;
        for (int i = 0; i < 8; ++i) {
            points.push_back(Point(i, -450 + i));
            points.back().tool = uint8_t(tool);
        }
        SetPoints(points);
        m_state->m_currentTool = 25;
        m_doc->m_nCurPoint = 0;
        m_hub = RecordingHub{};
        m_run->RunAuto();
        EXPECT_TRUE(m_hub.missing.empty()) << tool;
        EXPECT_DOUBLE_EQ(Tool(0), -450 + 7) << tool;
    }
}

// The controllers without an alarm for a missing tool say in a box why the run stopped; the
// SINUMERIK panels give it their alarm line instead.
TEST_F(ProgramRunTest, AMissingToolIsShownInABoxWhereThePanelHasNoAlarmForIt) {
    const struct {
        int kind;
        bool alarm;
    } kinds[] = {{MACHINE_FANUC_MC, false}, {MACHINE_FANUC_MD, false}, {MACHINE_802S, true}};
    for (const auto& k : kinds) {
        SetCurrentMachineKind(k.kind);
        std::vector<ToolPathPoint> points;
        for (int i = 0; i < 6; ++i) {
            points.push_back(Point(i, -450 + i));
            points.back().tool = 7;
        }
        SetPoints(points);
        m_state->m_currentTool = 25;
        m_doc->m_nCurPoint = 0;
        m_doc->boxes.clear();
        m_hub = RecordingHub{};
        m_run->RunAuto();
        EXPECT_EQ(m_hub.stopped, 1) << k.kind;
        EXPECT_EQ(m_hub.missing, k.alarm ? std::vector<std::string>{"T7 missing"} : std::vector<std::string>{}) << k.kind;
        EXPECT_EQ(m_doc->boxes, k.alarm ? std::vector<std::string>{} : std::vector<std::string>{"T7 missing"}) << k.kind;
    }
}

// A change to a T number whose place holds no library tool is refused before the magazine turns:
// the places, the pockets' cutters and the spindle's stay as they were, T reads the spindle's tool,
// and once the tool is loaded the same program changes to it. Every milling kind, every loop.
TEST_F(ProgramRunTest, ARefusedToolChangeLeavesTheMagazineAsItWas) {
    const struct {
        const char* name;
        void (CProgramRun::*run)();
    } runs[] = {{"auto", &CProgramRun::RunAuto}, {"single block", &CProgramRun::RunSingleBlock},
                {"program test", &CProgramRun::RunAutoNoMotion}};
    for (const int kind : {int(MACHINE_802C), int(MACHINE_802S), 3, int(MACHINE_FANUC_MC), int(MACHINE_FANUC_MD)}) {
        for (const auto& r : runs) {
            SCOPED_TRACE(std::string(r.name) + " on kind " + std::to_string(kind));
            SetCurrentMachineKind(kind);
            ReplaceSelTool();
            m_doc->m_toolLibrary.Clear();
            std::fill(std::begin(m_doc->m_pPocket), std::end(m_doc->m_pPocket), nullptr);
            MountCutter(4);
            // T4 in the spindle as a change leaves it: place 25 holds T4, pocket 4 the empty spindle's.
            GetCurrentSelTool()->SwapSlots(SelTool::kPlaces, 4);
            CMillingCutter* spindle = m_doc->FindCutterByTNumber(4);
            ASSERT_NE(spindle, nullptr);
            m_doc->m_pCutter = spindle;
            m_state->m_currentTool = 4;
            const std::vector<tagSELTOOL> places = GetCurrentSelTool()->m_places;
            auto pockets = [this] { return std::vector<CMillingCutter*>(std::begin(m_doc->m_pPocket), std::end(m_doc->m_pPocket)); };
            const std::vector<CMillingCutter*> cutters = pockets();
            const double angle = m_doc->m_dMagazineAngle;
            std::vector<ToolPathPoint> points;
            for (int i = 0; i < 6; ++i) {
                points.push_back(Point(i < 3 ? 0 : 1, -450 + i));
                points.back().tool = uint8_t(i < 3 ? 4 : 1);
            }
            SetPoints(points);
            m_doc->m_nCurPoint = r.run == &CProgramRun::RunSingleBlock ? 2 : 0;
            m_hub = RecordingHub{};
            m_doc->boxes.clear();
            (m_run.get()->*r.run)();
            EXPECT_EQ(m_hub.stopped, 1);
            EXPECT_EQ(m_doc->m_nCurPoint, 3);
            const std::vector<tagSELTOOL>& now = GetCurrentSelTool()->m_places;
            ASSERT_EQ(now.size(), places.size());
            for (size_t k = 0; k < places.size(); ++k) {
                EXPECT_EQ(now[k].tNumber, places[k].tNumber) << "place " << k + 1;
                EXPECT_EQ(now[k].toolNumber, places[k].toolNumber) << "place " << k + 1;
            }
            EXPECT_EQ(pockets(), cutters);
            EXPECT_EQ(m_doc->m_pCutter, spindle);
            EXPECT_EQ(m_doc->m_dMagazineAngle, angle);
            EXPECT_EQ(m_state->m_currentTool.load(), 4);
            // T1 loaded: the same program changes to it, and T4 goes back into pocket 1's place.
            CMillingCutter* t1 = MountCutter(1);
            m_doc->m_nCurPoint = r.run == &CProgramRun::RunSingleBlock ? 2 : 0;
            m_hub = RecordingHub{};
            (m_run.get()->*r.run)();
            EXPECT_TRUE(m_hub.missing.empty());
            EXPECT_EQ(m_doc->m_pCutter, t1);
            EXPECT_EQ(GetCurrentSelTool()->FindSlot(1), SelTool::kPlaces);
            EXPECT_EQ(GetCurrentSelTool()->FindSlot(4), 1);
        }
    }
}

// The FANUC mill's MDI run stops there too: T shows the empty spindle, no further point plays, and
// the next program run finds no tool to complain of.
TEST_F(ProgramRunTest, AnMdiRunStopsAtAToolTheMagazineDoesNotHold) {
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    ToolPathPointStore points;
    for (int i = 0; i < 4; ++i) {
        ToolPathPoint p = Point(1, -450 + i);
        p.tool = i < 2 ? 25 : 7;
        points.push_back(p);
    }
    m_state->m_currentTool = 25;
    m_doc->boxes.clear();
    m_run->RunMdiProgram(points);
    EXPECT_EQ(m_doc->boxes, std::vector<std::string>{"T7 missing"});
    EXPECT_EQ(m_state->m_currentTool.load(), 25);
    EXPECT_EQ(g_RunFlag.load(), 0);
    EXPECT_NEAR(m_doc->m_translator.m_ptCurrent[0], -448, 1e-9) << "the run ends at the point that asked for it";
    m_doc->boxes.clear();
    m_doc->runMessages.clear();
    CompileAndRun("G91 G1 X5 F500\nM2\n");
    EXPECT_TRUE(m_doc->boxes.empty()) << m_doc->boxes.front();
}

// A run stopped at a T number the magazine did not hold leaves the spindle empty: the next start
// looks the tool up again, stopping once more while it is missing and mounting it once the
// magazine holds it (a project opened in between), rather than playing the path uncut.
TEST_F(ProgramRunTest, AStartAfterAMissingToolLooksTheToolUpAgain) {
    std::vector<ToolPathPoint> points;
    for (int i = 0; i < 8; ++i) {
        points.push_back(Point(i, -450 + i));
        points.back().tool = 1;
    }
    SetPoints(points);
    m_state->m_currentTool = 25;
    for (int attempt = 0; attempt < 2; ++attempt) {
        m_doc->m_nCurPoint = 0;
        m_hub = RecordingHub{};
        m_run->RunAuto();
        EXPECT_EQ(m_hub.missing, std::vector<std::string>{"T1 missing"}) << attempt;
        EXPECT_EQ(m_hub.stopped, 1) << attempt;
        EXPECT_EQ(m_doc->m_pCutter, nullptr) << attempt;
    }
    // The new magazine holds T1.
    ReplaceSelTool();
    MountCutter(1);
    m_doc->m_nCurPoint = 0;
    m_hub = RecordingHub{};
    m_run->RunAuto();
    EXPECT_TRUE(m_hub.missing.empty());
    ASSERT_NE(m_doc->m_pCutter, nullptr);
    EXPECT_EQ(m_doc->m_pCutter->m_toolNumber, 101);
    EXPECT_DOUBLE_EQ(Tool(0), -450 + 7);
}

// The student mends a program whose T number the magazine did not hold: the mended program runs.
// The missing T number must not stay the controller's tool, or every block before the program's
// own T word would carry it and stop the next run at its first point with the old alarm.
TEST_F(ProgramRunTest, AProgramMendedAfterAMissingToolRunsWithTheToolOfTheSpindle) {
    MountCutter(4);
    m_state->m_currentTool = 25;
    g_RunFlag = 0;  // nothing compiles during a run
    ASSERT_EQ(g_ProgramBuffer.SetText("G0 X-450 Y-200 Z-100\nT1 D1\nG1 X-440 F1000\nM2\n"), 1);
    m_state->m_selectedProgram = 0;
    ASSERT_EQ(m_doc->CompileProgram(), 1);
    g_RunFlag = 1;
    m_run->RunAuto();
    EXPECT_EQ(m_hub.missing, std::vector<std::string>{"T1 missing"});
    EXPECT_EQ(m_state->m_currentTool.load(), 25);
    // T4 in place of T1, as a RESET recompiles it.
    g_RunFlag = 0;
    ASSERT_EQ(g_ProgramBuffer.SetText("G0 X-450 Y-200 Z-100\nT4 D1\nG1 X-440 F1000\nM2\n"), 1);
    ASSERT_EQ(m_doc->CompileProgram(), 1);
    m_hub = RecordingHub{};
    g_RunFlag = 1;
    m_run->RunAuto();
    g_ProgramBuffer.SetText("");
    EXPECT_TRUE(m_hub.missing.empty());
    ASSERT_NE(m_doc->m_pCutter, nullptr);
    EXPECT_EQ(m_doc->m_pCutter->m_toolNumber, 104);
    EXPECT_DOUBLE_EQ(Tool(0), -440);
}

}  // namespace

namespace {

// The shipped FANUC lathe program on the 0i Mate-TC: compiled by the lathe conversion and played
// on the lathe's frame, with the set-up's work zero alone, to its last point without a refusal.
TEST_F(ProgramRunTest, TheShippedFanucLatheProgramRunsToItsEndOnTheLathesFrame) {
    std::ifstream in(std::string(KT_SOURCE_DIR) + "/data/bin/FANUC/O0001.cnc");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    RegisterFanucLatheMachining();
    SetCurrentMachineKind(MACHINE_FANUC_TC);
    m_doc->SetUpHnc21tLathe();
    ASSERT_EQ(g_ProgramBuffer.SetText(text.str()), 1);
    m_state->m_selectedProgram = 0;
    g_RunFlag = 0;  // nothing compiles during a run
    ASSERT_EQ(m_doc->CompileProgram(), 1);
    const auto& points = m_doc->m_translator.m_aPoints;
    ASSERT_GT(points.size(), 20u);
    g_RunFlag = 1;
    m_run->RunAuto();
    SetKindTranslator(MACHINE_FANUC_TC, nullptr);
    g_ProgramBuffer.SetText("");
    EXPECT_TRUE(m_doc->reports.empty()) << m_doc->reports.front();
    const ToolPathPoint& last = points[points.size() - 1];
    EXPECT_EQ(m_doc->m_translator.m_ptCurrent, (CMachiningDocument::Vec3{last.m_dX, last.m_dY, last.m_dZ}));
}

// An AUTO run on the FANUC lathe tells its unit where it is: the lathe's own position goes with
// the tool, the unit gets it with the executing lines in program order, and the lathe's hub
// answers for the run while another window's hub is set too.
TEST_F(ProgramRunTest, AFanucLatheAutoRunMovesTheLathesPositionAndTellsItsUnit) {
    std::ifstream in(std::string(KT_SOURCE_DIR) + "/data/bin/FANUC/O0001.cnc");
    std::stringstream text;
    text << in.rdbuf();
    RegisterFanucLatheMachining();
    SetCurrentMachineKind(MACHINE_FANUC_TC);
    m_doc->SetUpHnc21tLathe();
    ASSERT_EQ(g_ProgramBuffer.SetText(text.str()), 1);
    m_state->m_selectedProgram = 0;
    g_RunFlag = 0;
    ASSERT_EQ(m_doc->CompileProgram(), 1);
    RecordingController unit;
    SetMachiningController(WINDOW_FANUC_T, &unit);
    CIdleRunHub latheHub;
    CMachiningDocument::SetRunHub(WINDOW_FANUC_T, &latheHub);
    EXPECT_EQ(m_doc->RunHub(), &latheHub);
    SetLathePosition({});
    g_RunFlag = 1;
    m_run->RunAuto();
    CMachiningDocument::SetRunHub(WINDOW_FANUC_T, nullptr);
    SetMachiningController(WINDOW_FANUC_T, nullptr);
    SetKindTranslator(MACHINE_FANUC_TC, nullptr);
    g_ProgramBuffer.SetText("");
    const auto& points = m_doc->m_translator.m_aPoints;
    const ToolPathPoint& last = points[points.size() - 1];
    const std::array<double, 3> end{last.m_dX, last.m_dY, last.m_dZ};
    EXPECT_EQ(GetLathePosition().current, end);
    EXPECT_EQ(m_doc->m_translator.m_ptCurrent, end);
    EXPECT_EQ(unit.machine[0], end[0]);
    EXPECT_EQ(unit.machine[2], end[2]);
    // At the last point the tool and its block's end are one place from the work zero.
    const auto& o = m_doc->m_vWorkOrigin;
    EXPECT_NE(o[0], 0.0);
    for (int a : {0, 2}) {
        EXPECT_DOUBLE_EQ(unit.current[a], end[size_t(a)] - o[size_t(a)]) << a;
        EXPECT_DOUBLE_EQ(unit.blockEnd[a], unit.current[a]) << a;
    }
    ASSERT_GT(unit.lines.size(), 10u);
    EXPECT_TRUE(std::is_sorted(unit.lines.begin(), unit.lines.end()));
    EXPECT_GT(unit.lines.back(), unit.lines.front());
    SetLathePosition({});
}

}  // namespace

namespace {

// ---- short part programs worked out by hand, compiled and played as a cycle start does ----------

// The height of the blank at work X, Y of the programs below (the node nearest): their work zero
// lies on the blank's top at its plan corner (x 0, plan y 0) for tools 80 long.
double HeightAt(const CMillingWorkpiece& wp, double x, double y) {
    const int i = int(std::lround(x / wp.m_cellSizeX)), j = int(std::lround((wp.m_ySize - y) / wp.m_cellSizeY));
    return wp.m_heights[size_t(wp.NodeIndex(i, j))];
}

double RemovedVolume(const CMillingWorkpiece& wp) {
    double v = 0;
    for (double h : wp.m_heights) v += wp.m_height - h;
    return v * wp.m_cellSizeX * wp.m_cellSizeY;
}

void SetWorkZeroOnTheBlank(CStateParams& state) {
    const float zero[3] = {-450, -250, -230};
    for (int a = 0; a < 3; ++a) state.m_workCoord.SetF(CLumoWorkCoord::GROUP_G54, a, zero[a]);
}

// The SINUMERIK program worked out by hand on the 100 x 100 x 40 blank, a flat end mill of 10 and
// a drill of 8: a face pass 1 deep along Y20, a pocket of 30 x 20 with corners of 5 and 5 deep
// about (50, 50) by LCYC75, a hole 10 deep at (80, 80) by LCYC82. The floors stand at their
// depths, the walls where the hand puts them, the drill's point is its 45-degree cone, nothing
// is cut where no tool went, and the volume removed is the hand's. A second run cuts nothing more.
TEST_F(ProgramRunTest, AFacePassAPocketAndAHoleLeaveTheHandsBlank) {
    MountCutter(1);
    MountCutter(2, CMillingCutter::DRILL)->m_diameter = 8;
    SetWorkZeroOnTheBlank(*m_state);
    std::string message;
    CSIMENS802SOffset& table = m_state->m_siemensOffsets;
    for (int t : {1, 2}) ASSERT_EQ(table.AddTool(t, 120, message), 1) << message;
    table.m_dRadius[size_t(table.FindTool(1))][0][CSIMENS802SOffset::R_GEOMETRY] = 5.0;
    table.m_dRadius[size_t(table.FindTool(2))][0][CSIMENS802SOffset::R_GEOMETRY] = 4.0;
    const std::string program =
        "G54 G90 G17 G71 G94\nT1 D1\nS1000 M03 F300\nG0 X-10 Y20 Z5\nG1 Z-1\nG1 X110\nG0 Z5\n"
        "R101=5 R102=2 R103=0 R104=-5 R116=50 R117=50 R118=30 R119=20 R120=5 R121=5 R124=0 R125=0 R126=2 R127=1\n"
        "LCYC75\nT2 D1\nS800 M03 F100\nG0 X80 Y80\nR101=5 R102=2 R103=0 R104=-10 R105=0\nLCYC82\nM30\n";
    CompileAndRun(program);
    const struct {
        double x, y, h;
    } heights[] = {
        // The face pass: Y 15 to 25 over the whole length, 1 deep.
        {0, 20, 39}, {50, 15.5, 39}, {100, 24.5, 39}, {50, 14.5, 40}, {50, 25.5, 40},
        // The pocket: X 35 to 65, Y 40 to 60, corners of 5.
        {50, 50, 35}, {35.5, 50, 35}, {64.5, 50, 35}, {50, 40.5, 35}, {50, 59.5, 35}, {37, 42, 35}, {63, 58, 35},
        {34.5, 50, 40}, {65.5, 50, 40}, {50, 39.5, 40}, {50, 60.5, 40}, {36, 41, 40}, {64, 59, 40},
        // The hole: the cone from the point at 30 up to its rim of 4 at 34.
        {80, 80, 30}, {82, 80, 32}, {80, 83, 33}, {84.5, 80, 40},
        // Where no tool went.
        {10, 60, 40}, {90, 40, 40}, {20, 90, 40}};
    for (const auto& e : heights) EXPECT_NEAR(HeightAt(m_doc->m_workpiece, e.x, e.y), e.h, 1e-9) << "X" << e.x << " Y" << e.y;
    // 100 x 10 x 1, (30 x 20 - (4 - pi) x 25) x 5 and the hole's cylinder and cone: 4262 mm3,
    // with the rows on the edges of each cut counted whole.
    EXPECT_NEAR(RemovedVolume(m_doc->m_workpiece), 4262, 200);
    const std::vector<double> first = m_doc->m_workpiece.m_heights;
    CompileAndRun(program);
    EXPECT_EQ(m_doc->m_workpiece.m_heights, first);
    g_ProgramBuffer.SetText("");
}

// The FANUC 0i-M program worked out by hand: a square boss of 40 from (30, 30) to (70, 70)
// milled 3 deep round its outside by G41 with D01 = 5 (the flat end mill of 10), and a hole
// 10 deep in its middle by G81. The walls stand on the contour, the band the cutter's diameter
// wide outside it is at its depth, the boss stays whole but for the hole.
TEST_F(ProgramRunTest, TheFanucMillsRadiusCompensationPutsTheWallOnTheContour) {
    MountCutter(1);
    MountCutter(2, CMillingCutter::DRILL)->m_diameter = 8;
    SetWorkZeroOnTheBlank(*m_state);
    RegisterFanucMMachining();
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    m_state->m_fanucMill.offsets.dGeometry[1] = 5.0;
    g_WorkFilePath = m_root + "/O0010.cnc";
    std::ofstream(g_WorkFilePath) << "O0010\nG90 G54 G17 G40 G49 G80\nT1 M06\nS1000 M03\nG00 X10. Y10.\n"
                                     "G43 Z5. H01\nG01 Z-3. F300\nG41 D01 X30. Y20.\nY70.\nX70.\nY30.\nX20.\n"
                                     "G40 X10. Y10.\nG00 Z5.\nT2 M06\nS800 M03\nG43 Z5. H02\n"
                                     "G81 X50. Y50. Z-10. R2. F100\nG80\nG00 Z5.\nM30\n";
    CompileAndRun("");
    const struct {
        double x, y, h;
    } heights[] = {// The walls on the contour, the band of 10 outside them 3 deep.
                   {29.5, 50, 37}, {30.5, 50, 40}, {50, 70.5, 37}, {50, 69.5, 40}, {70.5, 50, 37}, {69.5, 50, 40},
                   {50, 29.5, 37}, {50, 30.5, 40}, {20.5, 50, 37}, {19.5, 50, 40}, {50, 79.5, 37}, {50, 80.5, 40},
                   // The corners of the boss are sharp, the band goes round them.
                   {30.5, 69.5, 40}, {69.5, 30.5, 40}, {27, 73, 37}, {73, 73, 37}, {73, 27, 37},
                   // The hole, and the boss whole round it.
                   {50, 50, 30}, {52, 50, 32}, {54.5, 50, 40}, {35, 35, 40}, {65, 65, 40}};
    for (const auto& e : heights) EXPECT_NEAR(HeightAt(m_doc->m_workpiece, e.x, e.y), e.h, 1e-9) << "X" << e.x << " Y" << e.y;
    g_WorkFilePath.clear();
    g_ProgramBuffer.SetText("");
    SetKindTranslator(MACHINE_FANUC_MC, nullptr);
    SetKindTranslator(MACHINE_FANUC_MD, nullptr);
    SetFanucMEnvironmentHook(nullptr);
}

}  // namespace
