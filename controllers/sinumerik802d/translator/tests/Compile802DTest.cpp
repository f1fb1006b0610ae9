// Machine kind 3 compiles the current program file with the 802D translator into the document's
// point store, and a run plays those points.
#include "controllers/sinumerik802d/translator/Sinumerik802DMachining.h"

#include "controllers/sinumerik802d/core/CycleEditor802D.h"

#include "common/AppGlobals.h"
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "nc/tests/NcMessagesFixture.h"
#include "state/ControllerGlobals.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <unistd.h>

namespace {

// Stands in for the real document: loading a run program does nothing, and a refused move becomes
// a line in a list the test can read.
class Document : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}

protected:
    void PostReport(const MoveRefusal& refusal) override { reports.push_back(refusal.text); }

public:
    std::vector<std::string> reports;
};

// Posts run at once on the calling thread, frames are drawn at once; the frames are counted.
class Window : public IRunWindow {
public:
    // Must be set before the run starts, because RequestFrame uses it without a null check. The
    // run takes the window by reference in its constructor, so the tests build the window first,
    // then the run, then fill in this pointer.
    CProgramRun* run = nullptr;
    int frames = 0;
    // Calls back into the run before returning, so RunAuto and its frames happen on one call
    // stack. The tests rely on this when they check the tool position directly after RunAuto.
    void RequestFrame(int) override {
        ++frames;
        run->FrameDrawn();
    }
    void Post(std::function<void()> call) override { call(); }
};

// Sets up machine kind 3 around one temporary program file. Much of what it touches is global, so
// TearDown unregisters the translator and the buffer and resets the run and spindle flags before
// the next test.
class Compile802D : public NcMessagesFixture {
protected:
    void SetUp() override {
        NcMessagesFixture::SetUp();
        // The process id in the folder name keeps test processes running at the same time from
        // overwriting each other's TEST.MPF.
        m_folder = std::filesystem::temp_directory_path() / ("compile802d-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        m_file = (m_folder / "TEST.MPF").string();
        m_savedPath = g_WorkFilePath;
        g_WorkFilePath = m_file;
        // The buffer is registered by pointer to a fixture member, so TearDown must unregister it
        // before the fixture is destroyed.
        Set802DProgramBuffer(&m_buffer);
        // The state is created before the document and released after it, so it exists for the
        // document's whole life.
        m_state = std::make_unique<CStateParams>();
        m_doc = std::make_unique<Document>();
        Register802DMachining();
        SetCurrentMachineKind(3);
        g_PointsPerFrame = 1;
    }
    void TearDown() override {
        SetKindTranslator(3, nullptr);
        m_doc.reset();
        m_state.reset();
        Set802DProgramBuffer(nullptr);
        g_WorkFilePath = m_savedPath;
        g_RunFlag = 0;
        g_SpindleState = 0;
        std::filesystem::remove_all(m_folder);
        NcMessagesFixture::TearDown();
    }
    // The PROGRAM area's edit: the file holds the new text, the buffer still the old one.
    void Write(const std::string& text) { std::ofstream(m_file, std::ios::binary) << text; }
    // Contains ASSERT checks, which only return from this function. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE so that a failure here ends their test as well.
    void CompileWithT1(const std::string& text, const std::string& refusal);
    // Looks for a stored point at this X and Y within 1e-6, at any Z. Positions the path merely
    // passes between two points don't count. The store includes the work offset, so callers add
    // GetWorkX and GetWorkY to the programmed values.
    bool Reaches(double x, double y) const {
        const auto& store = m_doc->m_translator.m_aPoints;
        for (size_t i = 0; i < store.size(); ++i)
            if (std::fabs(store[i].m_dX - x) < 1e-6 && std::fabs(store[i].m_dY - y) < 1e-6) return true;
        return false;
    }

    std::filesystem::path m_folder;
    std::string m_file, m_savedPath;
    CLumoCFLBuffer_802DM m_buffer;
    std::unique_ptr<CStateParams> m_state;
    std::unique_ptr<Document> m_doc;
};

TEST_F(Compile802D, TheTextOnFileIsTranslatedAtEveryCompile) {
    const double wx = m_doc->GetWorkX(), wy = m_doc->GetWorkY();
    Write("G90 G1 X10 Y5 F500\nM2\n");
    ASSERT_EQ(m_doc->CompileProgram(), 1) << (m_boxes.Shown().empty() ? "" : m_boxes.Shown()[0].text);
    EXPECT_TRUE(Reaches(wx + 10, wy + 5));
    EXPECT_EQ(m_doc->m_translator.m_nPointCount, int(m_doc->m_translator.m_aPoints.size()));
    m_buffer.SetText("G1 X99\n");  // what the buffer held before the edit
    // The arc is a quarter circle: from X20 Y7 to X30 Y17 the chord is 14.14, which with radius 10
    // gives 90 degrees, clockwise about X30 Y7.
    Write("G90 G1 X20 Y7 F500\nG2 X30 Y17 CR=10\nM2\n");
    ASSERT_EQ(m_doc->CompileProgram(), 1);
    EXPECT_TRUE(Reaches(wx + 20, wy + 7));
    EXPECT_TRUE(Reaches(wx + 30, wy + 17));
    // The end point of the first program must be gone: a compile replaces the store and doesn't
    // append to it.
    EXPECT_FALSE(Reaches(wx + 10, wy + 5));
    // The last point carries the largest 32-bit int as its line, a number no line of the program
    // text reaches.
    EXPECT_EQ(m_doc->m_translator.m_aPoints[m_doc->m_translator.m_aPoints.size() - 1].m_nLine, 2147483647);

    // A failed translation leaves the path empty.
    Write("G1 X10\nQ5\n");
    EXPECT_EQ(m_doc->CompileProgram(), 0);
    // The store still held the previous compile's points before this one, so an empty store shows
    // that neither the old path nor part of the refused program remains.
    EXPECT_TRUE(m_doc->m_translator.m_aPoints.empty());
}

TEST_F(Compile802D, ARunPlaysThePoints) {
    const double wx = m_doc->GetWorkX(), wy = m_doc->GetWorkY(), wz = m_doc->GetWorkZ();
    // The arc from X4 Y3 to X0 Y7 has a chord of 5.66, shorter than the diameter of 10, so CR=5 is
    // possible and the arc sweeps about 69 degrees.
    Write("G90 G0 X0 Y0 Z50\nG1 X4 Y3 F800\nG3 X0 Y7 CR=5\nM2\n");
    ASSERT_EQ(m_doc->CompileProgram(), 1);
    Window window;
    CProgramRun run(*m_doc, window);
    window.run = &run;
    // Widens the travel of all three axes so that the programmed positions plus the work offset
    // stay within limits. A refused move would show up in the reports checked below.
    for (int a = 0; a < 3; ++a) m_doc->m_machine.m_travelMin[a] = -5000, m_doc->m_machine.m_travelMax[a] = 5000;
    g_RunFlag = 1;
    g_SpindleState = 1;
    run.RunAuto();
    // The streamed front() is evaluated only when the check fails, and then the list has at least
    // one entry.
    EXPECT_TRUE(m_doc->reports.empty()) << m_doc->reports.front();
    // The program has only three motion blocks, so more than five frames means the arc was played
    // as a series of points.
    EXPECT_GT(window.frames, 5);
    const auto& tool = m_doc->m_translator.m_ptCurrent;
    EXPECT_NEAR(tool[0], wx + 0, 1e-6);
    EXPECT_NEAR(tool[1], wy + 7, 1e-6);
    // Only the first block programs Z, so the tool must still be at 50 after the line and the arc.
    EXPECT_NEAR(tool[2], wz + 50, 1e-6);
}

// The points keep F as written: the override acts once, as it stands when they are played.
TEST_F(Compile802D, TheFeedOverrideActsOnceAsItStandsWhenAPointIsPlayed) {
    Write("G91 G94 G1 X10 F100\nM2\n");
    m_state->m_programmedFeed = 100;  // the start points take it: without, each would count 0.1 s
    // The first row tells one application from two: F100 at 0.5 gives 50, while applying it at
    // compile and again at play would give 25. The second changes the override after the compile,
    // so a value fixed at compile would give 50 instead of 100.
    for (const auto& [atCompile, atPlay, feed] : {std::tuple{0.5, 0.5, 50.0}, {0.5, 1.0, 100.0}}) {
        m_state->m_feedOverride = atCompile;
        ASSERT_EQ(m_doc->CompileProgram(), 1);
        m_state->m_feedOverride = atPlay;
        Window window;
        CProgramRun run(*m_doc, window);
        window.run = &run;
        for (int a = 0; a < 3; ++a) m_doc->m_machine.m_travelMin[a] = -5000, m_doc->m_machine.m_travelMax[a] = 5000;
        // The run time accumulates in the state across both passes, so each pass measures a
        // difference.
        const double before = m_state->GetTotalRunTime();
        g_RunFlag = 1;
        g_SpindleState = 1;
        run.RunAuto();
        // Reset inside the loop, because the run and its window go out of scope here and the next
        // pass compiles before it starts a new run.
        g_RunFlag = 0;
        EXPECT_FLOAT_EQ(m_state->m_programmedFeed.load(), 100.0f) << atCompile << " " << atPlay;
        EXPECT_FLOAT_EQ(m_state->GetActualFeed(1), float(feed)) << atCompile << " " << atPlay;
        // The move is 10 long: at 50 per minute it takes 12 s, at 100 per minute 6 s.
        EXPECT_NEAR(m_state->GetTotalRunTime() - before, 10 / (feed / 60), 1e-6) << atCompile << " " << atPlay;
    }
}

// A program of the shipped 802D directory.
std::string ShippedProgram(const char* name) {
    std::ifstream in(std::string(KT_SOURCE_DIR) + "/data/bin/802sem/NC/" + name, std::ios::binary);
    // A file that can't be opened yields an empty string, which is why the callers assert that the
    // text isn't empty before compiling it.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(Compile802D, TheShippedDemonstrationCutsItsContourInThreePasses) {
    const std::string text = ShippedProgram("DEMO2D.MPF");
    ASSERT_FALSE(text.empty());
    Write(text);
    ASSERT_EQ(m_doc->CompileProgram(), 1) << (m_boxes.Shown().empty() ? "" : m_boxes.Shown()[0].text);
    const auto& store = m_doc->m_translator.m_aPoints;
    std::vector<int> tools;
    int arcPoints = 0;
    std::vector<double> depths;
    for (size_t i = 0; i < store.size(); ++i) {
        const ToolPathPoint& p = store[i];
        // Records a tool only when it differs from the previous point's, so the list is the
        // sequence of tool changes and a tool used again later appears again.
        if (tools.empty() || tools.back() != p.m_nTool) tools.push_back(p.m_nTool);
        if (p.m_nArcDir != 0) ++arcPoints;
        // Collects the distinct depths of one program line in the order they are first reached, so
        // depths[0] belongs to the first pass and the others must lie 1 and 2 below it.
        if (p.m_nLine == 20 && std::find(depths.begin(), depths.end(), p.m_dZ) == depths.end()) depths.push_back(p.m_dZ);
    }
    // After the start position with the spindle's tool: the face mill, then the end mill.
    ASSERT_GE(tools.size(), 2u);
    EXPECT_EQ(std::vector<int>(tools.end() - 2, tools.end()), (std::vector<int>{8, 1}));
    EXPECT_GT(arcPoints, 30);
    ASSERT_EQ(depths.size(), 3u);
    EXPECT_NEAR(depths[1] - depths[0], -1, 1e-9);
    EXPECT_NEAR(depths[2] - depths[0], -2, 1e-9);
    EXPECT_EQ(store[store.size() - 1].m_nLine, 2147483647);
}

// Calls written by the PROGRAM area's forms, with a blank closing their lists, in a program with
// T1: each is translated and reaches its depth about its centre.
TEST_F(Compile802D, CallsTheFormsWriteAreMachined) {
    struct Case {
        int form;
        // The map's ascending row order matters: the loop below moves only downwards through the
        // form. Rows not listed are passed over without typing.
        std::map<int, std::string> typed;  // row -> keys typed into it
        double depth;
    };
    const Case cases[] = {
        // POCKET4 with _AP1, _AD, _RAD1 and _DP1 left empty.
        {100014,
         {{0, "-215"}, {1, "-235"}, {2, "2"}, {3, "-240"}, {4, "14"}, {5, "-383"}, {6, "-200"}, {7, "2"},
          {8, "0"}, {9, "0"}, {10, "300"}, {11, "100"}, {14, "4"}},
         -240},
        // CYCLE84 with MPIT and SST1 left empty.
        {84, {{0, "-215"}, {1, "-235"}, {2, "2"}, {3, "-243"}, {4, "8"}, {8, "1"}, {9, "0"}, {10, "200"}}, -243},
    };
    std::string message;
    ASSERT_TRUE(m_state->m_siemensOffsets.AddTool(1, 120, message)) << message;
    // This radius sets the limit checked below: the pocket radius of 14 typed into row 4 less the
    // tool's 5 leaves 9 for the tool centre.
    m_state->m_siemensOffsets.m_dRadius[0][0][CSIMENS802SOffset::R_GEOMETRY] = 5;
    for (const Case& c : cases) {
        sinumerik::CycleEditor802D e;
        e.SetupCycle(c.form);
        for (const auto& [row, keys] : c.typed) {
            while (e.m_nCurrentRow < row) e.FieldDown();
            for (char k : keys) e.TypeChar(k);
        }
        const std::string call = sinumerik::CycleCallText802D(
            e.m_nCycle, e.m_values, [&e](int row) { return e.m_choices[size_t(row)].GetCurText(); });
        SCOPED_TRACE(call);
        // Makes sure the call really ends with the blank before the bracket; without it the case
        // would pass without testing that form of list.
        ASSERT_NE(call.find(",  )"), std::string::npos);
        const std::string text = "G54 G90 G17 G71 G94\nT1 D1\nS300 M03\nF400\nG0 X-383 Y-200 Z-215\n" + call +
                                 "G0 Z-150\nM05\nM02\n";
        // Drops messages from the previous case, so a failure below prints the one belonging to
        // this call.
        m_boxes.Clear();
        Write(text);
        ASSERT_EQ(m_doc->CompileProgram(), 1) << (m_boxes.Shown().empty() ? "" : m_boxes.Shown()[0].text);
        const auto& store = m_doc->m_translator.m_aPoints;
        const double wx = m_doc->GetWorkX(), wy = m_doc->GetWorkY(), wz = m_doc->GetWorkZ();
        double lowest = 0;
        for (size_t i = 0; i < store.size(); ++i) {
            const ToolPathPoint& p = store[i];
            const double z = p.m_dZ - wz;
            lowest = std::min(lowest, z);
            // Only points below the reference plane at -235 are held to the radius; above it the
            // tool may travel freely. Adding 383 and 200 measures the distance from the centre at
            // X-383 Y-200.
            if (z < -235) {
                EXPECT_LE(std::hypot(p.m_dX - wx + 383, p.m_dY - wy + 200), 9 + 1e-6) << i;
            }
        }
        EXPECT_NEAR(lowest, c.depth, 1e-9);
    }
}

}  // namespace

// The shipped program refused while the tool table has no T1 (the first cycle says why), then
// translated with T1 of radius 5 entered.
void Compile802D::CompileWithT1(const std::string& text, const std::string& refusal) {
    ASSERT_FALSE(text.empty());
    Write(text);
    EXPECT_EQ(m_doc->CompileProgram(), 0);
    ASSERT_FALSE(m_boxes.Shown().empty());
    EXPECT_EQ(m_boxes.Shown().back().text, refusal);

    std::string message;
    ASSERT_TRUE(m_state->m_siemensOffsets.AddTool(1, 120, message)) << message;
    m_state->m_siemensOffsets.m_dRadius[0][0][CSIMENS802SOffset::R_GEOMETRY] = 5;
    // Removes the expected refusal, so a failure of the second compile prints its own message.
    m_boxes.Clear();
    ASSERT_EQ(m_doc->CompileProgram(), 1) << (m_boxes.Shown().empty() ? "" : m_boxes.Shown()[0].text);
}

TEST_F(Compile802D, TheShippedCycleDemonstrationFacesAndMillsBothPockets) {
    const std::string text = ShippedProgram("POCKDEMO.MPF");
    ASSERT_NO_FATAL_FAILURE(CompileWithT1(text, "CYCLE71: no tool offset is active for the tool."));
    const auto& store = m_doc->m_translator.m_aPoints;
    const double wx = m_doc->GetWorkX(), wy = m_doc->GetWorkY(), wz = m_doc->GetWorkZ();
    int faceLine = -1, rectangleLine = -1, circleLine = -1;
    {
        std::istringstream lines(text);
        std::string line;
        // Counts lines from zero to match m_nLine. A call is recognised only at the very start of
        // its line, and if a cycle is called twice the later line is kept.
        for (int n = 0; std::getline(lines, line); ++n) {
            if (line.rfind("CYCLE71(", 0) == 0) faceLine = n;
            if (line.rfind("POCKET3(", 0) == 0) rectangleLine = n;
            if (line.rfind("POCKET4(", 0) == 0) circleLine = n;
        }
    }
    // The deepest point of each cycle's line, how far the face's layers reach, and the circular
    // pocket's cuts (below its RTP) inside its radius less the tool's.
    double face = 0, rectangle = 0, circle = 0, faceLow = 1e9, faceHigh = -1e9;
    for (size_t i = 0; i < store.size(); ++i) {
        const ToolPathPoint& p = store[i];
        const double z = p.m_dZ - wz;
        // The height limit leaves out the cycle's moves above the face, which would otherwise
        // widen the measured X range.
        if (p.m_nLine == faceLine && z < -233.5) {
            face = std::min(face, z);
            faceLow = std::min(faceLow, p.m_dX - wx);
            faceHigh = std::max(faceHigh, p.m_dX - wx);
        }
        if (p.m_nLine == rectangleLine) rectangle = std::min(rectangle, z);
        if (p.m_nLine == circleLine && z < -234) {
            circle = std::min(circle, z);
            EXPECT_LE(std::hypot(p.m_dX - wx + 383, p.m_dY - wy + 200), 9 + 1e-6) << i;
        }
    }
    EXPECT_NEAR(face, -236, 1e-9);
    EXPECT_NEAR(faceLow, -438, 1e-9);
    EXPECT_NEAR(faceHigh, -372, 1e-9);
    EXPECT_NEAR(rectangle, -241, 1e-9);
    EXPECT_NEAR(circle, -241, 1e-9);
}

TEST_F(Compile802D, TheShippedSlotDemonstrationMillsItsSlotsAndHolesBetweenTheClamps) {
    const std::string text = ShippedProgram("SLOTDEMO.MPF");
    ASSERT_NO_FATAL_FAILURE(CompileWithT1(text, "LONGHOLE: no tool offset is active for the tool."));
    const auto& store = m_doc->m_translator.m_aPoints;
    const double wx = m_doc->GetWorkX(), wy = m_doc->GetWorkY(), wz = m_doc->GetWorkZ();
    // The cycles' lines and the depth each reaches.
    std::map<int, std::string> cycles;
    {
        std::istringstream lines(text);
        std::string line;
        for (int n = 0; std::getline(lines, line); ++n)
            for (const char* name : {"LONGHOLE(", "SLOT2(", "SLOT1("})
                if (line.rfind(name, 0) == 0) cycles[n] = name;
    }
    ASSERT_EQ(cycles.size(), 3u);
    std::map<std::string, double> lowest;
    for (size_t i = 0; i < store.size(); ++i) {
        const ToolPathPoint& p = store[i];
        const auto cycle = cycles.find(p.m_nLine);
        if (cycle == cycles.end()) continue;
        const double x = p.m_dX - wx, y = p.m_dY - wy, z = p.m_dZ - wz;
        lowest[cycle->second] = std::min(lowest[cycle->second], z);
        // Below the top, the tool stays between the clamps (X -443..-367, Y -239..-161).
        if (z < -235) {
            // The limits are the clamp faces moved in by the tool radius of 5: -443 + 5 = -438 and
            // -367 - 5 = -372 in X, -239 + 5 = -234 and -161 - 5 = -166 in Y.
            EXPECT_TRUE(x >= -438 && x <= -372 && y >= -234 && y <= -166) << cycle->second << " " << x << ", " << y;
        }
    }
    // Looking up a cycle that produced no points inserts 0, so a cycle that was skipped fails its
    // depth check here.
    EXPECT_NEAR(lowest["LONGHOLE("], -238, 1e-9);
    EXPECT_NEAR(lowest["SLOT2("], -239, 1e-9);
    EXPECT_NEAR(lowest["SLOT1("], -237, 1e-9);
}

TEST_F(Compile802D, TheShippedDrillingDemonstrationDrillsTapsAndBores) {
    const std::string text = ShippedProgram("DRILDEMO.MPF");
    ASSERT_FALSE(text.empty());
    // Unlike the two milling demonstrations above, this program is compiled without entering T1
    // first.
    Write(text);
    ASSERT_EQ(m_doc->CompileProgram(), 1) << (m_boxes.Shown().empty() ? "" : m_boxes.Shown()[0].text);
    const auto& store = m_doc->m_translator.m_aPoints;
    const double wz = m_doc->GetWorkZ();
    // Per cycle: the deepest point of its calls and the spindle states its points run with.
    std::map<std::string, double> lowest;
    std::map<std::string, std::set<int>> spindles;
    std::map<int, std::string> cycles;
    {
        std::istringstream lines(text);
        std::string line;
        // Keeps the first seven characters, such as CYCLE81, so several calls of one cycle on
        // different lines share one entry in the results.
        for (int n = 0; std::getline(lines, line); ++n)
            if (line.rfind("CYCLE8", 0) == 0) cycles[n] = line.substr(0, 7);
    }
    for (size_t i = 0; i < store.size(); ++i) {
        const ToolPathPoint& p = store[i];
        const auto cycle = cycles.find(p.m_nLine);
        if (cycle == cycles.end()) continue;
        lowest.try_emplace(cycle->second, 0);
        lowest[cycle->second] = std::min(lowest[cycle->second], p.m_dZ - wz);
        spindles[cycle->second].insert(p.m_nSpindle);
    }
    EXPECT_NEAR(lowest["CYCLE81"], -212, 1e-9);
    EXPECT_NEAR(lowest["CYCLE83"], -220, 1e-9);
    EXPECT_NEAR(lowest["CYCLE84"], -218, 1e-9);
    EXPECT_NEAR(lowest["CYCLE86"], -198, 1e-9);
    // Tapping reverses the spindle on the way out; boring stops it.
    EXPECT_EQ(spindles["CYCLE84"], (std::set<int>{1, 2}));
    EXPECT_EQ(spindles["CYCLE86"], (std::set<int>{0, 1}));
}
