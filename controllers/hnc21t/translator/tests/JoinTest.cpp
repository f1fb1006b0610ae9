// Machine kind 8 compiles the HNC-21T run buffer with its own translator into the document's
// point store, and the run hands every played point's words to the HNC-21T state.
#include "controllers/hnc21t/translator/tests/TranslatorFixture.h"

#include "common/AppGlobals.h"
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/translator/Hnc21tMachining.h"
#include "machining/run/ProgramRun.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "nc/LumoCFLBuffer.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningControllers.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

class Document : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}

protected:
    void PostReport(const MoveRefusal& refusal) override { reports.push_back(refusal.text); }

public:
    std::vector<std::string> reports;
};

// Posts run at once on the calling thread, frames are drawn at once; the machine's time the
// run would wait is kept, not waited.
class Window : public IRunWindow {
public:
    CProgramRun* run = nullptr;
    void RequestFrame(int) override { run->FrameDrawn(); }
    void Post(std::function<void()> call) override { call(); }
    void WaitMachineTime(double seconds, const std::function<bool()>&) override { waits.push_back(seconds); }
    std::vector<double> waits;
};

// A window a student watches: the run is paced on a clock its waits move on.
class PacedWindow : public Window {
public:
    double clock = 0.0;
    bool PacesRuns() const override { return true; }
    double Now() const override { return clock; }
    void WaitMachineTime(double seconds, const std::function<bool()>&) override { clock += seconds; }
};

class JoinTest : public TranslatorFixture {
protected:
    void SetUp() override {
        TranslatorFixture::SetUp();
        namespace fs = std::filesystem;
        for (const char* file : {"HNC21/O0001.cnc", "HNC21/O0002.cnc", "HNC21/O0003.cnc", "HNC21/O0004.cnc",
                                 "hnc21mt/HNC21T/prglib.lib", "hnc21mt/HNC21T/offset.dat"}) {
            fs::create_directories(fs::path(InBin(file)).parent_path());
            fs::copy_file(fs::path(KT_DIST_DIR "/bin") / file, InBin(file), fs::copy_options::overwrite_existing);
        }
        ASSERT_TRUE(m_state->LoadProgramLibrary());
        m_common = std::make_unique<CStateParams>();
        m_doc = std::make_unique<Document>();
        // G54 of the fresh tables is zero: the work origin is this shift, X a radius.
        m_doc->SetToolOffsetVector(300, 0, 380);
        RegisterHnc21tMachining();
        SetCurrentMachineKind(MACHINE_HNC21T);
        g_PointsPerFrame = 1;
    }
    void TearDown() override {
        SetKindTranslator(MACHINE_HNC21T, nullptr);
        SetPlayedPointHook(MACHINE_HNC21T, nullptr);
        SetRunPaceHook(MACHINE_HNC21T, nullptr);
        SetRunOptionHook(MACHINE_HNC21T, nullptr);
        SetRunFeedOverrideHook(MACHINE_HNC21T, nullptr);
        m_doc.reset();
        m_common.reset();
        g_HncRunBuffer.Clear();
        g_ProgramBuffer.SetText("");
        g_RunFlag = 0;
        g_SpindleState = 0;
        TranslatorFixture::TearDown();
    }
    // The program opened as File Open does: the HNC-21T list takes it into its run buffer.
    void Open(const char* file) {
        ASSERT_EQ(AcceptedByOwnProgramList(MACHINE_HNC21T, InBin(file)), 1) << file;
        ASSERT_EQ(m_doc->CompileProgram(), 1) << file;
    }
    std::vector<ToolPathPoint> Points() const {
        std::vector<ToolPathPoint> out;
        for (const ToolPathPoint& p : m_doc->m_translator.m_aPoints) out.push_back(p);
        return out;
    }
    // The program compiled run in AUTO with the spindle on; the window keeps the waits.
    void PlayAuto(Window& window) {
        CProgramRun run(*m_doc, window);
        window.run = &run;
        g_RunFlag = 1;
        g_SpindleState = 1;
        run.RunAuto();
    }
    // The run buffer compiled and played in AUTO from X100 Z50; the run time it counted.
    double TimedRunFromX100Z50() {
        m_doc->m_translator.m_ptCurrent = {350, 0, 430};
        m_doc->m_nCurPoint = 0;
        EXPECT_EQ(m_doc->CompileProgram(), 1);
        const double before = m_common->GetTotalRunTime();
        Window window;
        PlayAuto(window);
        return m_common->GetTotalRunTime() - before;
    }
    // The last point of the first line with motion: where the first block ends.
    static ToolPathPoint LastOfLine(const std::vector<ToolPathPoint>& points, int line) {
        ToolPathPoint last;
        for (const ToolPathPoint& p : points)
            if (p.m_nLine == line) last = p;
        return last;
    }
    static bool Reaches(const std::vector<ToolPathPoint>& points, double x, double z) {
        return std::any_of(points.begin(), points.end(),
                           [&](const ToolPathPoint& p) { return std::fabs(p.m_dX - x) < 1e-6 && std::fabs(p.m_dZ - z) < 1e-6; });
    }

    std::unique_ptr<CStateParams> m_common;
    std::unique_ptr<Document> m_doc;
};

TEST_F(JoinTest, SamplesCompileIntoTheDocumentsPoints) {
    Open("HNC21/O0001.cnc");
    std::vector<ToolPathPoint> points = Points();
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(m_doc->m_translator.m_nPointCount, int(points.size()));
    // N40 G00 X52 Z2, the first move: X a radius from the origin, Y 0.
    const ToolPathPoint first = LastOfLine(points, 4);
    EXPECT_DOUBLE_EQ(first.m_dX, 326.0);
    EXPECT_DOUBLE_EQ(first.m_dY, 0.0);
    EXPECT_DOUBLE_EQ(first.m_dZ, 382.0);
    EXPECT_EQ(first.m_nMotion, 0);
    EXPECT_EQ(first.m_nTool, 1);
    EXPECT_EQ(first.m_abFanucFlags[0], 1);  // T0101's offset numbers
    EXPECT_EQ(first.m_abFanucFlags[1], 1);
    EXPECT_FLOAT_EQ(first.m_fSpeed, 600.0f);
    EXPECT_EQ(first.m_nSpindle, 1);
    EXPECT_EQ(first.programIndex, -1);
    EXPECT_DOUBLE_EQ(first.m_dZeroOffset[0], m_doc->m_vWorkOrigin[0]);
    // The arc N130 G02 X46 Z-18 R3 ends on its end point.
    EXPECT_TRUE(Reaches(points, 323.0, 362.0));
    // M30 ends the path with its own line.
    EXPECT_EQ(points.back().m_nMCode, 30);
    EXPECT_EQ(points.back().m_nLine, 18);

    // O0002: the loop's three passes, the sub-program of the same file, G74 to the bottom of the
    // hole, and G76 with its finishing pass at the thread's root.
    Open("HNC21/O0002.cnc");
    points = Points();
    const ToolPathPoint start = LastOfLine(points, 4);
    EXPECT_DOUBLE_EQ(start.m_dX, 326.0);
    EXPECT_DOUBLE_EQ(start.m_dZ, 382.0);
    for (double x : {324.0, 322.0, 320.0}) EXPECT_TRUE(Reaches(points, x, 350.0)) << x;
    EXPECT_FALSE(Reaches(points, 318.0, 350.0));
    EXPECT_TRUE(Reaches(points, 318.0, 365.0));
    EXPECT_TRUE(Reaches(points, 300.0, 368.0));
    // X37.4 is the root: the finishing pass ends there, no pass below it.
    EXPECT_TRUE(Reaches(points, 318.7, 355.0));
    double root = 1e9;
    for (const ToolPathPoint& p : points)
        if (p.m_nLine == 18) root = std::min(root, p.m_dX);
    EXPECT_NEAR(root, 318.7, 1e-9);
    const auto thread = std::find_if(points.begin(), points.end(), [](const ToolPathPoint& p) { return p.m_nLine == 18; });
    ASSERT_NE(thread, points.end());
    EXPECT_FLOAT_EQ(thread->m_fThreadLead, 2.0f);
    EXPECT_EQ(thread->m_nTool, 2);
    EXPECT_EQ(points.back().m_nMCode, 30);
}

TEST_F(JoinTest, CompoundCyclesRoughThenFinishOffTheNoseRadius) {
    ASSERT_TRUE(m_state->LoadOffsets());
    ASSERT_DOUBLE_EQ(m_state->m_noseRadius[1], 0.4);
    auto lowestX = [](const std::vector<ToolPathPoint>& points, int line) {
        double x = 1e9;
        for (const ToolPathPoint& p : points)
            if (p.m_nLine == line) x = std::min(x, p.m_dX);
        return x;
    };
    // O0003: G71 from (326, 382) in 1 mm levels, the first cut to the round's end plus the
    // allowances (0.2 in X, 0.1 in Z), the finishing pass on the Ø20 stretch at 310.2; G70 under
    // G42 keeps the nose 0.4 off that stretch.
    Open("HNC21/O0003.cnc");
    std::vector<ToolPathPoint> points = Points();
    EXPECT_TRUE(Reaches(points, 325.0, 382.0));
    EXPECT_TRUE(Reaches(points, 325.0, 380.0 - 44.9));
    EXPECT_TRUE(Reaches(points, 311.0, 380.0 - 16.5));
    EXPECT_NEAR(lowestX(points, 5), 310.2, 1e-9);
    EXPECT_NEAR(lowestX(points, 14), 310.4, 1e-9);
    EXPECT_EQ(points.back().m_nMCode, 30);
    // O0004: G73's three passes start 8 + 0.2, 4 + 0.2 and 0.2 off in X, 2 + 0.1, 1 + 0.1, 0.1 in Z.
    Open("HNC21/O0004.cnc");
    points = Points();
    for (const auto& [x, z] : {std::pair{338.2, 387.1}, {334.2, 386.1}, {330.2, 385.1}})
        EXPECT_TRUE(Reaches(points, x, z)) << x << " " << z;
    EXPECT_NEAR(lowestX(points, 5), 312.2, 1e-9);
}

TEST_F(JoinTest, AFailedTranslationLeavesNoPath) {
    Open("HNC21/O0001.cnc");
    ASSERT_GT(m_doc->m_translator.m_nPointCount, 0);
    g_HncRunBuffer.SetText("%1\nG00 X10\nG76 C0 X10 Z-20 K1 Q0.5\n");
    EXPECT_EQ(m_doc->CompileProgram(), 0);
    EXPECT_EQ(m_doc->m_translator.m_nPointCount, 0);
    EXPECT_TRUE(m_doc->m_translator.m_aPoints.empty());
}

TEST_F(JoinTest, TheRunFeedsTheHncState) {
    Open("HNC21/O0001.cnc");
    Window window;
    CProgramRun run(*m_doc, window);
    window.run = &run;
    // The lathe's travel, which the mill's machine model does not have, and no mill magazine to
    // change tools in (without the common state the run asks for none).
    for (int a = 0; a < 3; ++a) m_doc->m_machine.m_travelMin[a] = -1000, m_doc->m_machine.m_travelMax[a] = 1000;
    m_common.reset();
    g_RunFlag = 1;
    g_SpindleState = 1;
    m_state->m_programmedFeed = 0;
    m_state->m_programmedSpeed = 0;
    run.RunAuto();
    EXPECT_TRUE(m_doc->reports.empty());
    EXPECT_DOUBLE_EQ(m_state->m_programmedFeed, 120.0);
    EXPECT_DOUBLE_EQ(m_state->m_programmedSpeed, 600.0);
    EXPECT_EQ(m_state->m_currentTool, 1);
    EXPECT_EQ(m_state->m_mWord, 30);
    const auto& tool = m_doc->m_translator.m_ptCurrent;
    EXPECT_DOUBLE_EQ(tool[0], 330.0);
    EXPECT_DOUBLE_EQ(tool[2], 430.0);
}

// The cut and the run time take F at the override the HNC-21T's own feed keys set; the common
// state's override, which this panel never sets, counts for nothing.
TEST_F(JoinTest, TheCutAndTheRunTimeFollowThePanelsFeedOverride) {
    m_doc->SetToolOffsetVector(0, 0, 0);
    m_doc->SetUpHnc21tLathe();  // the turret's tools: no magazine change stops the run
    g_HncRunBuffer.SetText("%1\nG54 G90 G94 G01 Z40 F100\nM30\n");
    const struct {
        double own, common;
    } cases[] = {{1.0, 0.5}, {0.5, 1.0}, {0.5, 0.25}};
    std::vector<double> times;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.common);
        m_state->m_feedOverride = c.own;
        m_common->m_feedOverride = c.common;
        times.push_back(TimedRunFromX100Z50());
        ASSERT_DOUBLE_EQ(m_doc->m_translator.m_ptCurrent[2], 420.0);
        EXPECT_FLOAT_EQ(float(CurrentCutConditions().feed), float(100 * c.own));
    }
    EXPECT_NEAR(times[2], times[1], 1e-9);
    EXPECT_LT(times[0], times[1] - 5);  // the 10 mm alone: 6 s at 100 %, 12 s at 50 %
    m_state->m_feedOverride = 1.0;
}

// The feed override at 0 % holds a feed move where the tool stands, in AUTO and in SBK, while a
// rapid move goes on; raised again, the cut goes on to its end.
TEST_F(JoinTest, AFeedOverrideOfNothingHoldsTheCutTillItIsRaised) {
    m_doc->SetToolOffsetVector(0, 0, 0);
    m_doc->SetUpHnc21tLathe();
    g_HncRunBuffer.SetText("%1\nG54 G90 G94 G00 X120\nG01 Z40 F100\nM30\n");
    // Draws each frame at once; at frame `release` the student turns the override up again.
    struct Student : Window {
        CMachiningDocument* doc = nullptr;
        CStateParams_HNC21T* state = nullptr;
        int frames = 0, release = 40;
        std::vector<CMachiningDocument::Vec3> held;  // the tool at each frame drawn at 0 %
        void RequestFrame(int word) override {
            if (state->m_feedOverride.load() < 0.005) held.push_back(doc->m_translator.m_ptCurrent);
            if (++frames == release) state->m_feedOverride = 1.0;
            Window::RequestFrame(word);
        }
    };
    // 0 % as the FDM key reaches it in ten steps of 10 %: a few 1e-16 above nothing.
    double nothing = 1.0;
    for (int k = 0; k < 10; ++k) nothing -= 0.1;
    for (const bool singleBlock : {false, true}) {
        SCOPED_TRACE(singleBlock);
        m_state->m_feedOverride = nothing;
        m_doc->m_translator.m_ptCurrent = {350, 0, 430};  // X100 Z50
        m_doc->m_nCurPoint = 0;
        ASSERT_EQ(m_doc->CompileProgram(), 1);
        Student student;
        student.doc = m_doc.get();
        student.state = m_state.get();
        CProgramRun run(*m_doc, student);
        student.run = &run;
        g_RunFlag = 1;
        g_SpindleState = 1;
        if (singleBlock) {
            for (int block = 0; block < 4 && m_doc->m_translator.m_ptCurrent[2] > 420.0; ++block) run.RunSingleBlock();
        } else {
            run.RunAuto();
        }
        ASSERT_GE(student.frames, student.release);
        ASSERT_FALSE(student.held.empty());
        EXPECT_DOUBLE_EQ(student.held.back()[0], 360.0);  // the rapid move went on
        for (const auto& at : student.held) EXPECT_DOUBLE_EQ(at[2], 430.0);
        EXPECT_DOUBLE_EQ(m_doc->m_translator.m_ptCurrent[2], 420.0);
    }
    m_state->m_feedOverride = 1.0;
}

// The run time counts a rapid move at the rapid rate, whatever F the block carries, and a feed
// move at its F.
TEST_F(JoinTest, TheRunTimeCountsARapidMoveAtTheRapidRate) {
    m_doc->SetToolOffsetVector(0, 0, 0);
    m_doc->SetUpHnc21tLathe();
    const double d = std::hypot(10.0, 50.0);  // X100 Z50 to X120 Z100: X a diameter
    const struct {
        const char* text;
        double seconds;
    } cases[] = {
        {"%1\nG54 G90 G94 G00 X120 Z100 F6\nM30\n", d / (6000.0 / 60.0)},
        {"%1\nG54 G90 G94 F6\nG00 X120 Z100\nM30\n", d / (6000.0 / 60.0)},
        {"%1\nG54 G90 G94 G01 X120 Z100 F600\nM30\n", d / (600.0 / 60.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        g_HncRunBuffer.SetText(c.text);
        const double seconds = TimedRunFromX100Z50();
        ASSERT_DOUBLE_EQ(m_doc->m_translator.m_ptCurrent[2], 480.0);
        EXPECT_NEAR(seconds, c.seconds, 1e-6);
    }
}

// OPTSTOP and LOCK of the HNC-21T panel are the run's optional stop at M01 and its locked axes.
TEST_F(JoinTest, ThePanelsOptionalStopAndMachineLockHoldTheRun) {
    CIdleRunHub hub;  // the run thread picks its loop only with a hub
    m_doc->SetRunHub(&hub);
    for (int a = 0; a < 3; ++a) m_doc->m_machine.m_travelMin[a] = -1000, m_doc->m_machine.m_travelMax[a] = 1000;
    m_common.reset();
    g_HncRunBuffer.SetText("%1\nG54 G90\nG00 X100 Z50\nM01\nG00 X80 Z40\nM30\n");
    struct Case {
        int optionalStop, machineLock;
        double x, z;  // where the tool stands after one cycle start
    } const cases[] = {{0, 0, 340, 420}, {1, 0, 350, 430}, {0, 1, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.optionalStop * 10 + c.machineLock);
        m_state->m_optionalStop = c.optionalStop;
        m_state->m_machineLock = c.machineLock;
        m_doc->m_translator.m_ptCurrent = {-1, 0, -1};
        m_doc->m_nCurPoint = 0;
        ASSERT_EQ(m_doc->CompileProgram(), 1);
        Window window;
        CProgramRun run(*m_doc, window);
        window.run = &run;
        g_RunFlag = 1;
        g_SpindleState = 1;
        run.RunThreadProc();
        EXPECT_DOUBLE_EQ(m_doc->m_translator.m_ptCurrent[0], c.x);
        EXPECT_DOUBLE_EQ(m_doc->m_translator.m_ptCurrent[2], c.z);
    }
    m_state->m_optionalStop = m_state->m_machineLock = 0;
    m_doc->SetRunHub(nullptr);
}

// What the run posts to the HNC-21T's position display.
class Positions : public IMachiningController {
public:
    void SetMachinePosition(double x, double y, double z) override { machine = {x, y, z}; }
    void SetCurrentPosition(double x, double y, double z) override { current = {x, y, z}; }
    void SetWorkPosition(double x, double y, double z) override { work = {x, y, z}; }
    void SetExecutingBlock(int) override {}
    void SetProgramLine(int line) override { lines.push_back(line); }
    void RefreshPage() override {}
    CMachiningDocument::Vec3 machine{}, current{}, work{};
    std::vector<int> lines;
};

// On the lathe's frame of the HNC-21T set-up the shipped sample plays its whole path from the
// shipped list with the set-up's work zero alone: no over-travel of the lathe or of the machining
// centre's travel, and no tool change in its magazine (T1 is in none of its pockets).
TEST_F(JoinTest, TheRunPlaysOnTheLathesFrame) {
    m_doc->SetToolOffsetVector(0, 0, 0);
    m_doc->SetUpHnc21tLathe();
    Open("HNC21/O0002.cnc");
    Positions shown;
    SetMachiningController(WINDOW_HNC, &shown);
    Window window;
    PlayAuto(window);
    EXPECT_TRUE(m_doc->reports.empty()) << m_doc->reports.front();
    EXPECT_EQ(m_state->m_mWord, 30);
    EXPECT_EQ(m_state->m_currentTool, 2);
    const ToolPathPoint last = m_doc->m_translator.m_aPoints[size_t(m_doc->m_translator.m_nPointCount - 1)];
    EXPECT_EQ(m_doc->m_translator.m_ptCurrent, (CMachiningDocument::Vec3{last.m_dX, last.m_dY, last.m_dZ}));
    // G00 X60 Z50 before M05: X30 and Z50 from the work zero (300, 380).
    EXPECT_DOUBLE_EQ(last.m_dX, 330.0);
    EXPECT_DOUBLE_EQ(last.m_dZ, 430.0);
    // The position display counted along: the machine position, the tool from the work zero and
    // the lines played.
    SetMachiningController(WINDOW_HNC, nullptr);
    EXPECT_EQ(shown.machine, (CMachiningDocument::Vec3{330, 0, 430}));
    EXPECT_EQ(shown.current, (CMachiningDocument::Vec3{30, 0, 50}));
    EXPECT_GT(shown.lines.size(), 10u);
}

// A move takes the lathe its time at the feed in force: G00 at the rapid limit and override,
// G01 at F and the feed override, F per revolution at the spindle's speed, a thread at its lead
// a revolution.
TEST_F(JoinTest, MovesTakeTheTimeOfTheirFeed) {
    const struct {
        int motion, feedMode;
        float feed, speed, lead;
        double feedOverride, rapidOverride, distance, seconds;
    } cases[] = {
        {1, 94, 120, 600, 0, 1.0, 1.0, 2.0, 1.0},  {1, 94, 120, 600, 0, 2.0, 1.0, 2.0, 0.5},
        {0, 94, 120, 600, 0, 1.0, 1.0, 60.0, 0.6}, {0, 94, 120, 600, 0, 1.0, 0.5, 60.0, 1.2},
        {1, 95, 0.2f, 600, 0, 1.0, 1.0, 2.0, 1.0}, {1, 94, 0, 600, 0, 1.0, 1.0, 2.0, 0.0},
        {1, 94, 120, 600, 0, 0.0, 1.0, 2.0, 0.0},  {1, 94, 120, 600, 0, 1.0, 1.0, 0.0, 0.0},
        // 1.5 mm a revolution at 600 rpm: 15 mm in a second, the clamped F of 6 and the override aside.
        {32, 94, 6, 600, 1.5f, 0.5, 1.0, 15.0, 1.0},
    };
    for (const auto& c : cases) {
        ToolPathPoint p;
        p.m_nMotion = int8_t(c.motion);
        p.m_nFeedMode = int8_t(c.feedMode);
        p.m_fFeed = c.feed;
        p.m_fSpeed = c.speed;
        p.m_fThreadLead = c.lead;
        m_state->m_feedOverride = c.feedOverride;
        m_state->m_rapidOverride = c.rapidOverride;
        EXPECT_NEAR(Hnc21tMoveSeconds(p, c.distance), c.seconds, 1e-6) << c.motion << " " << c.feed << " " << c.feedOverride;
    }
    m_state->m_feedOverride = 1.0;
    m_state->m_rapidOverride = 1.0;
}

// O0001 on the lathe: about 54 s of F80-F120 moves and a few seconds of rapids, the first from
// where the tool stands; twice the feed halves its feed moves; the faster run speed plays it in a
// tenth of the time; a headless window does not wait.
TEST_F(JoinTest, TheRunWaitsForTheMachinesTime) {
    m_doc->SetToolOffsetVector(0, 0, 0);
    m_doc->SetUpHnc21tLathe();
    Open("HNC21/O0001.cnc");
    auto play = [this] {
        PacedWindow window;
        PlayAuto(window);
        EXPECT_TRUE(m_doc->reports.empty());
        return window.clock;
    };
    const double atFeed = play();
    EXPECT_GT(atFeed, 54.0);
    EXPECT_LT(atFeed, 60.0);
    m_state->m_feedOverride = 2.0;
    const double twice = play();
    EXPECT_GT(twice, 27.0);
    EXPECT_LT(twice, 33.0);
    m_state->m_feedOverride = 1.0;
    // Faster: a tenth of the run time counted (which skips the points that only densify the path).
    g_RunSpeed = 1;
    const double counted = m_common->GetTotalRunTime();
    const double fast = play();
    EXPECT_NEAR(fast, (m_common->GetTotalRunTime() - counted) / 10, 0.01);
    EXPECT_LT(fast, atFeed / 9);
    g_RunSpeed = 0;
    Window headless;
    PlayAuto(headless);
    EXPECT_TRUE(headless.waits.empty());
}

// A run starts where the tool stands; a program that names no work zero works from the screen's,
// and its G92 sets the zero at the tool.
TEST_F(JoinTest, TheRunStartsWhereTheToolStandsFromTheScreensWorkZero) {
    m_doc->m_translator.m_ptCurrent = {330.0, 0.0, 450.0};
    m_doc->m_vWorkOrigin = {300.0, 0.0, 380.0};
    struct Case {
        const char* program;
        double x, z;  // where the G00 line ends
    } cases[] = {
        {"%5\nG00 X40 Z2\nM30\n", 320.0, 382.0},
        {"%5\nG92 X100 Z50\nG00 X40 Z2\nM30\n", 300.0, 402.0},
    };
    for (const Case& c : cases) {
        g_HncRunBuffer.SetText(c.program);
        ASSERT_EQ(m_doc->CompileProgram(), 1) << c.program;
        const std::vector<ToolPathPoint> points = Points();
        ASSERT_FALSE(points.empty());
        EXPECT_DOUBLE_EQ(points.front().m_dX, 330.0) << c.program;
        EXPECT_DOUBLE_EQ(points.front().m_dZ, 450.0) << c.program;
        const ToolPathPoint end = LastOfLine(points, c.x == 320.0 ? 1 : 2);
        EXPECT_DOUBLE_EQ(end.m_dX, c.x) << c.program;
        EXPECT_DOUBLE_EQ(end.m_dZ, c.z) << c.program;
    }
}

TEST_F(JoinTest, OtherKindsKeepTheCommonTranslator) {
    g_HncRunBuffer.SetText("%1\nG00 X10\n");
    ASSERT_EQ(g_ProgramBuffer.SetText("G90 G1 X10 Y5 Z-20 F100\nM30\n"), 1);
    m_common->m_selectedProgram = 0;
    SetCurrentMachineKind(MACHINE_802S);
    ASSERT_EQ(m_doc->CompileProgram(), 1);
    const std::vector<ToolPathPoint> points = Points();
    ASSERT_FALSE(points.empty());
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](const ToolPathPoint& p) {
        return std::fabs(p.m_dY - (m_doc->GetWorkY() + 5)) < 1e-6 && std::fabs(p.m_dZ - (m_doc->GetWorkZ() - 20)) < 1e-6;
    }));
}

}  // namespace
