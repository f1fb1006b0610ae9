/*
 * Drives a machining document through its public calls and compares its state, return codes and
 * pushed values with figures worked out by hand. The fixture builds a state object, a document and
 * a fresh slot table for a test, and hooks in recorders for the controller windows and the run
 * hub; a document subclass keeps redraws, warnings and refusals instead of showing them. Much of
 * the state is shared by the whole process (machine kind, program buffer, spindle state, magazine
 * kind, output messages), so set-up and tear-down put it back, and a test picks its machine kind
 * before it calls the document. The plain tests at the end need no document: they cover the tool
 * colour table and the copying of settings between dialog structures and controller state.
 */
#include "machining/document/MachiningDocument.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "models3d/SelTool.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/Random.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningControllers.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <tuple>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A controller window that keeps what it was given.
struct RecordingController : IMachiningController {
    // Names of the pushes in the order they came. Tests compare the whole list, so it shows a
    // missing or extra push and a wrong order as well as wrong values.
    std::vector<std::string> calls;
    double machine[3] = {}, current[3] = {}, work[3] = {};
    int block = 0;
    void SetMachinePosition(double x, double y, double z) override { Keep("machine", machine, x, y, z); }
    void SetCurrentPosition(double x, double y, double z) override { Keep("current", current, x, y, z); }
    void SetWorkPosition(double x, double y, double z) override { Keep("work", work, x, y, z); }
    void SetExecutingBlock(int point) override {
        calls.push_back("block");
        block = point;
    }
    // Leaves no entry in the call list, as does the page refresh below. The expected lists
    // therefore hold position and block pushes alone; logging here could break the exact
    // comparisons.
    void SetProgramLine(int) override {}
    void RefreshPage() override {}
    // Shared by the three position setters: logs the name first, then copies the coordinates into
    // the array that belongs to it, so a later push of the same kind overwrites the values but
    // adds another entry.
    void Keep(const char* what, double* into, double x, double y, double z) {
        calls.push_back(what);
        into[0] = x, into[1] = y, into[2] = z;
    }
};

// Holds the spindle angle as real storage, because the document reads it, adds a step and writes
// it back. The lamp refreshes are counted; the other calls do nothing or answer with a fixed
// number.
struct RecordingHub : IRunHub {
    double angle = 0.0;
    int lampRefreshes = 0;
    void SetModeText(const std::string&, int) override {}
    void SetProgramLine(int) override {}
    void ResetCursor() override {}
    void RefreshCoolantLamp() override { ++lampRefreshes; }
    void ResetSpindleKeys() override {}
    void PressSpindleStop() override {}
    double GetSpindleAngle() const override { return angle; }
    void SetSpindleAngle(double degrees) override { angle = degrees; }
    void RunStopped() override {}
    int GetProgramControl() const override { return 0; }
    int HardwareLimitOpen(int, int) const override { return 1; }
    void UpdateAxes() override {}
};

// Opens the document's protected hooks to the tests. Frames and spray resets are counted, warnings
// and refusals kept in order, so a test can tell one redraw from two, or a refusal that was
// reported from one that was merely returned.
class TestDocument : public CMachiningDocument {
public:
    std::vector<std::string> warnings;
    std::vector<MoveRefusal> reports;
    int frames = 0, sprayResets = 0;
    void LoadRunProgram(int) override {}

protected:
    void RequestFrame() override { ++frames; }
    void Warn(const std::string& text) override { warnings.push_back(text); }
    void PostReport(const MoveRefusal& refusal) override { reports.push_back(refusal); }
    void ResetCoolantSpray() override { ++sprayResets; }
};

// The state object is made before the document and destroyed after it, so it is there for the
// document's whole life. The recorders are members of the fixture and outlive the tear-down that
// unhooks them.
class MachiningDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be a writable array: mkdtemp replaces the six X characters in place with the name
        // of the directory it made.
        char pattern[] = "/tmp/kt-mdoc-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(m_root + "/bin");
        SetAppDirectory(m_root + "/bin");
        m_state = std::make_unique<CStateParams>();
        m_doc = std::make_unique<TestDocument>();
        ReplaceSelTool();
        g_nMagazineKind = 0;
        g_SpindleState = 0;
        g_CoolantOn = 0;
        g_RunFlag = 0;
        // Stores the key itself as the text, so the tests can look for a key such as XPLUSOVER in
        // a message without depending on the wording of a language file.
        for (const char* key : {"OVERTRAVEL", "CRASHWORKBENCH", "CRASHWORKPIECE"}) g_LangMain.SetValue("TOOL", key, key);
        for (const char* key : {"XPLUSOVER", "XMINUSOVER", "YPLUSOVER", "YMINUSOVER"})
            g_LangMain.SetValue("WORKPIECE", key, key);
        SetMachiningController(WINDOW_SINUMERIK, &m_sinumerik);
        SetMachiningController(WINDOW_FANUC_M, &m_fanuc);
        m_doc->SetRunHub(&m_hub);
    }
    void TearDown() override {
        // Clears all windows, not just the two set above, since a test may have registered its
        // own. A pointer left behind would outlive its recorder and be called by the next test.
        for (int w = 0; w < kControllerWindows; ++w) SetMachiningController(w, nullptr);
        m_doc->SetRunHub(nullptr);
        m_doc.reset();
        DeleteSelTool();
        m_state.reset();
        g_LangMain.Reset();
        g_ProgramBuffer.SetText("");
        SetCurrentMachineKind(MACHINE_NONE);
        g_nMagazineKind = 0;
        g_SpindleState = 0;
        g_OutputMessages.Clear();
        SetAppDirectory("");
        std::filesystem::remove_all(m_root);
    }
    // A cutter of the document's library.
    CMillingCutter* Cutter(int number, int type = CMillingCutter::FLAT, double length = 80.0) {
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        // The library then owns the cutter, so callers may put the pointer in the spindle or a
        // pocket but must not delete it.
        auto cutter = std::make_unique<CMillingCutter>();
        cutter->m_toolNumber = number;
        cutter->m_type = type;
        cutter->m_length = length;
        CMillingCutter* raw = cutter.get();
        m_doc->m_toolLibrary.Add(std::move(cutter));
        return raw;
    }
    // These offsets are stored in single precision. Tests that compare exactly use values a float
    // holds without rounding, such as 10.5 and -20.25.
    void SetG54(float x, float y, float z) {
        m_state->m_workCoord.SetF(CLumoWorkCoord::GROUP_G54, 0, x);
        m_state->m_workCoord.SetF(CLumoWorkCoord::GROUP_G54, 1, y);
        m_state->m_workCoord.SetF(CLumoWorkCoord::GROUP_G54, 2, z);
    }

    std::string m_root;
    std::unique_ptr<CStateParams> m_state;
    std::unique_ptr<TestDocument> m_doc;
    RecordingController m_sinumerik, m_fanuc;
    RecordingHub m_hub;
};

TEST_F(MachiningDocumentTest, StartsWithTheToolAboveTheReferenceAndAnEmptySpindle) {
    CMachiningDocument& d = *m_doc;
    const CLathe& m = d.m_machine;
    EXPECT_EQ(d.m_pCutter, nullptr);
    for (CMillingCutter* p : d.m_pPocket) EXPECT_EQ(p, nullptr);
    EXPECT_DOUBLE_EQ(d.m_dMagazineAngle, 1.0);
    // The start position is half the machine's size to the negative side in X and Y, and 100 below
    // the reference in Z. Later tests use the same X and Y to put the spindle axis over the middle
    // of the blank.
    EXPECT_DOUBLE_EQ(d.m_translator.m_ptCurrent[0], -m.m_size[0] / 2);
    EXPECT_DOUBLE_EQ(d.m_translator.m_ptCurrent[1], -m.m_size[1] / 2);
    EXPECT_DOUBLE_EQ(d.m_translator.m_ptCurrent[2], m.m_reference[2] - 100.0);
    EXPECT_DOUBLE_EQ(d.m_vTableShift[0], 0.0);
    EXPECT_DOUBLE_EQ(d.m_vTableShift[2], 0.0);
    EXPECT_EQ(CMachiningDocument::Current(), &d);
}

// The HNC-21T set-up gives the document the lathe's frame beside the machining centre's; each
// kind finds its own travel, reference and tool again.
TEST_F(MachiningDocumentTest, TheLatheGeometryServesTheLatheKindsOnly) {
    CMachiningDocument& d = *m_doc;
    const auto centreTool = d.m_translator.m_ptCurrent;
    d.SetWorkOrigin(-380, -190, 5);
    // The two numbers that the scripted random source hands out, front first. The set-up may draw
    // no more than these two: a third draw would read the front of an empty vector.
    std::vector<int> numbers{32767, 0};
    auto previous = kt::SetRandSource([&numbers] {
        const int n = numbers.front();
        numbers.erase(numbers.begin());
        return n;
    });
    SetCurrentMachineKind(MACHINE_HNC21T);
    d.SetUpHnc21tLathe();
    // Puts the former source back at once, because the lambda refers to the local vector and must
    // not be called after this test ends.
    kt::SetRandSource(previous);
    const CMachiningDocument::LatheGeometry& g = d.Lathe();
    EXPECT_EQ((std::array{g.stroke[0], g.stroke[1], g.modelStroke[0], g.modelStroke[1]}), (std::array{360.0, 800.0, 360.0, 800.0}));
    EXPECT_EQ((std::array{g.displayOrigin[0], g.displayOrigin[1]}), (std::array{270.0, 600.0}));
    EXPECT_EQ((std::array{g.travelMin[0], g.travelMax[0], g.travelMin[1], g.travelMax[1]}), (std::array{0.0, 360.0, 0.0, 800.0}));
    EXPECT_EQ(g.further, (CMachiningDocument::Vec3{320, 0, 650}));
    // r1 = 32767 and r2 = 0: X 270 - 40 + 5, Z 600 - 90 - 5.
    EXPECT_EQ(d.m_translator.m_ptCurrent, (CMachiningDocument::Vec3{235, 0, 505}));
    EXPECT_EQ(d.m_translator.m_ptPrevious, d.m_translator.m_ptCurrent);
    // The lathe's own work zero, where a G54 of empty tables puts the samples inside the travel.
    EXPECT_EQ(d.m_vWorkOrigin, (CMachiningDocument::Vec3{300, 0, 380}));
    EXPECT_EQ(d.m_vToolOffset, (CMachiningDocument::Vec3{300, 0, 380}));
    double ref[3];
    d.GetReferencePosition(ref);
    EXPECT_EQ((std::array{ref[0], ref[2]}), (std::array{270.0, 600.0}));

    // One unit on either side of the lathe's Z limit of 800. The single report counted below
    // proves that the allowed point added none of its own.
    const double pastZ[3] = {100, 0, 801}, inside[3] = {100, 0, 799};
    EXPECT_EQ(d.CheckTravelAndTable(pastZ), 1);
    EXPECT_EQ(d.CheckTravelAndTable(inside), 0);
    EXPECT_EQ(m_doc->reports.size(), 1u);

    // Kind 2: the centre's travel and tool again, the lathe's kept.
    d.m_translator.m_ptCurrent = {240, 0, 500};
    // Tool and work origin are moved off their set-up values (235, 505 and 300, 380) before the
    // kind changes. When the lathe comes back, finding 240, 500 and 310, 390 shows that its frame
    // was kept and not set up anew.
    d.SetWorkOrigin(310, 0, 390);
    SetCurrentMachineKind(MACHINE_802S);
    d.TakeFrameOfCurrentKind();
    EXPECT_EQ(d.m_translator.m_ptCurrent, centreTool);
    EXPECT_EQ(d.m_vWorkOrigin, (CMachiningDocument::Vec3{-380, -190, 5}));
    EXPECT_EQ(d.TravelMax(2), d.m_machine.m_travelMax[2]);
    // The point at Z 799 that the lathe has just accepted is refused here, so the check follows
    // the frame now in force and not the one that was set up last.
    EXPECT_EQ(d.CheckTravelAndTable(inside), 1);
    d.GetReferencePosition(ref);
    EXPECT_EQ(ref[0], d.m_machine.m_reference[0]);

    // Each kind's controller is shown its own frame's tool at once, not at its next move.
    EXPECT_EQ((std::array{m_sinumerik.machine[0], m_sinumerik.machine[2]}), (std::array{centreTool[0], centreTool[2]}));
    // The current position is the tool less the work origin: with the origin at X -380 and Z 5 the
    // tool's X gains 380 and its Z loses 5.
    EXPECT_EQ((std::array{m_sinumerik.current[0], m_sinumerik.current[2]}), (std::array{centreTool[0] + 380, centreTool[2] - 5}));

    // A recorder local to this test, so it is unregistered again below before it goes out of
    // scope.
    RecordingController hnc;
    SetMachiningController(WINDOW_HNC, &hnc);
    SetCurrentMachineKind(MACHINE_HNC21T);
    d.TakeFrameOfCurrentKind();
    EXPECT_EQ(d.m_translator.m_ptCurrent, (CMachiningDocument::Vec3{240, 0, 500}));
    EXPECT_EQ(d.m_vWorkOrigin, (CMachiningDocument::Vec3{310, 0, 390}));
    // Traced with the kept values: 240 - 310 = -70 in X and 500 - 390 = 110 in Z, for both the
    // current and the work position, while the machine position stays 240, 500.
    EXPECT_EQ((std::array{hnc.machine[0], hnc.machine[2], hnc.current[0], hnc.current[2], hnc.work[0], hnc.work[2]}),
              (std::array{240.0, 500.0, -70.0, 110.0, -70.0, 110.0}));
    // Nothing to take: nothing told.
    hnc.calls.clear();
    d.TakeFrameOfCurrentKind();
    EXPECT_TRUE(hnc.calls.empty());
    // A controller coming up asks, and is told where the tool stands.
    d.ShowToolOnController();
    // Showing the tool pushes the three positions without a block number; that fourth push belongs
    // to compiling.
    EXPECT_EQ(hnc.calls, (std::vector<std::string>{"machine", "current", "work"}));
    EXPECT_EQ((std::array{hnc.machine[0], hnc.current[2]}), (std::array{240.0, 110.0}));
    SetMachiningController(WINDOW_HNC, nullptr);
    EXPECT_EQ(d.TravelMax(2), 800.0);
    EXPECT_EQ(d.CheckTravelAndTable(inside), 0);
}

TEST_F(MachiningDocumentTest, SelectWorkOriginTakesKnownCodesOnly) {
    CMachiningDocument& d = *m_doc;
    d.m_machine.m_origin[0] = -400, d.m_machine.m_origin[1] = -200, d.m_machine.m_origin[2] = -300;
    SetG54(10.5f, -20.25f, 30.0f);
    // The origin is the machine's own plus the stored offset: -400 + 10.5 = -389.5, -200 - 20.25 =
    // -220.25 and -300 + 30 = -270. The chosen code is also written to the modal state.
    ASSERT_EQ(d.SelectWorkOrigin(54), 1);
    EXPECT_EQ(m_state->GetModalState().zeroOffset, 54);
    EXPECT_DOUBLE_EQ(d.m_vWorkOrigin[0], -389.5);
    EXPECT_DOUBLE_EQ(d.m_vWorkOrigin[1], -220.25);
    EXPECT_DOUBLE_EQ(d.m_vWorkOrigin[2], -270.0);
    EXPECT_DOUBLE_EQ(d.GetWorkX(), -389.5);

    // A code that is not known returns 0 and must leave both the modal code and the origin as G54
    // set them. A change to one without the other would make the displayed zero and the one in use
    // disagree.
    for (int unknown : {52, 60, 0}) {
        EXPECT_EQ(d.SelectWorkOrigin(unknown), 0) << unknown;
        EXPECT_EQ(m_state->GetModalState().zeroOffset, 54) << unknown;
        EXPECT_DOUBLE_EQ(d.m_vWorkOrigin[0], -389.5) << unknown;
    }
    // G58 and G59 move the origin by their double-precision offsets.
    CLumoWorkCoord& w = m_state->m_workCoord;
    w.SetD(CLumoWorkCoord::DGROUP_FIRST, 0, 1.125), w.SetD(CLumoWorkCoord::DGROUP_FIRST, 2, -7.5);
    // The offset 0.1 has no exact binary form, so it tells the two precisions apart: passed
    // through a float it would differ by about 1.5e-9, far more than the comparison below allows.
    w.SetD(CLumoWorkCoord::DGROUP_SECOND, 0, 0.1), w.SetD(CLumoWorkCoord::DGROUP_SECOND, 2, 2.0);
    ASSERT_EQ(d.SelectWorkOrigin(58), 1);
    EXPECT_EQ(m_state->GetModalState().zeroOffset, 58);
    EXPECT_DOUBLE_EQ(d.m_vWorkOrigin[0], -398.875);
    EXPECT_DOUBLE_EQ(d.m_vWorkOrigin[2], -307.5);
    ASSERT_EQ(d.SelectWorkOrigin(59), 1);
    EXPECT_DOUBLE_EQ(d.m_vWorkOrigin[0], -400 + 0.1);
    EXPECT_DOUBLE_EQ(d.m_vWorkOrigin[2], -298.0);

    // Code 500 is accepted and adds no offset, which leaves the bare machine origin of -400 and
    // -300.
    EXPECT_EQ(d.SelectWorkOrigin(500), 1);
    EXPECT_EQ(m_state->GetModalState().zeroOffset, 500);
    EXPECT_DOUBLE_EQ(d.m_vWorkOrigin[0], -400.0);
    EXPECT_DOUBLE_EQ(d.m_vWorkOrigin[2], -300.0);
}

TEST_F(MachiningDocumentTest, RelativeOriginFromAWorkOffset) {
    CMachiningDocument& d = *m_doc;
    d.m_machine.m_origin[0] = -400, d.m_machine.m_origin[2] = -300;
    CLumoWorkCoord& w = m_state->m_workCoord;
    SetG54(10, 20, 30);
    w.SetF(CLumoWorkCoord::GROUP_BASE, 0, 4), w.SetF(CLumoWorkCoord::GROUP_BASE, 2, 5);
    w.SetF(CLumoWorkCoord::GROUP_EXTRA, 0, 2), w.SetF(CLumoWorkCoord::GROUP_EXTRA, 2, 1);
    d.SetRelativeOriginFromOffset(54);
    EXPECT_DOUBLE_EQ(d.m_vRelOrigin[0], -400 + 5 + 2 + 1);
    EXPECT_DOUBLE_EQ(d.m_vRelOrigin[1], 20);
    EXPECT_DOUBLE_EQ(d.m_vRelOrigin[2], 30 + 5 - 300 + 1);
    w.SetD(CLumoWorkCoord::DGROUP_SECOND, 1, 7.25);
    d.SetRelativeOriginFromOffset(59);
    EXPECT_DOUBLE_EQ(d.m_vRelOrigin[1], 7.25);
    // Code 60 is unknown here as well: the relative origin keeps the 7.25 that code 59 gave it.
    d.SetRelativeOriginFromOffset(60);
    EXPECT_DOUBLE_EQ(d.m_vRelOrigin[1], 7.25);
}

TEST_F(MachiningDocumentTest, RotationWrapsOnceAndRedraws) {
    struct Case {
        double from, delta, expected;
    };
    // The sum is reduced to a remainder that keeps its sign: 200 + 200 = 400 gives 40, -200 - 200
    // = -400 gives -40, and -1000 gives -280 after two full turns. The huge step is an exact
    // multiple of 360 and must come out as 0.
    for (const Case c : {Case{200, 200, 40}, Case{-200, -200, -40}, Case{270, 90, 0}, Case{10, -20, -10},
                         Case{0, 720, 0}, Case{0, -1000, -280}, Case{0, 3.6e16, 0}, Case{-270, -90, 0}}) {
        m_doc->SetWorkpieceRotation(c.from);
        // Read after the starting angle is set, so that the difference counts the one redraw of
        // the turn itself.
        const int frames = m_doc->frames;
        m_doc->RotateWorkpiece(c.delta);
        EXPECT_DOUBLE_EQ(m_doc->m_dPlaceAngle, c.expected) << c.from << " + " << c.delta;
        // The value comparison treats -0.0 and 0.0 as equal, so the sign is checked apart. The
        // last case needs it: -270 - 90 = -360, whose floating-point remainder is a negative zero,
        // while a plain zero is expected.
        EXPECT_EQ(std::signbit(m_doc->m_dPlaceAngle), std::signbit(c.expected)) << c.from << " + " << c.delta;
        EXPECT_EQ(m_doc->frames, frames + 1);
    }
    // A typed angle of any size still turns by the steps after it.
    m_doc->SetWorkpieceRotation(1e300);
    // Near 1e300 neighbouring doubles lie far more than 360 apart, so a step of 90 added to the
    // raw value would vanish. The angle has to be reduced when it is set, before any turning.
    const double typed = m_doc->m_dPlaceAngle;
    EXPECT_LT(std::fabs(typed), 360);
    m_doc->RotateWorkpiece(90);
    // Both angles lie between -360 and 360, so adding 720 makes the difference positive before the
    // remainder is taken. A start of 300, for example, turns to 30, and 30 - 300 + 720 = 450
    // leaves 90, the same as without a wrap.
    EXPECT_NEAR(std::fmod(m_doc->m_dPlaceAngle - typed + 720, 360), 90, 1e-9);
}

TEST_F(MachiningDocumentTest, CompileDispatchesByMachineKind) {
    CMachiningDocument& d = *m_doc;
    ASSERT_EQ(g_ProgramBuffer.SetText("G90 G1 X10 Y5 Z-20 F100\nM30\n"), 1);
    m_state->m_selectedProgram = 0;

    SetCurrentMachineKind(MACHINE_NONE);
    // A value that compiling has to clear. With no machine kind the call still succeeds, resets
    // the current point to 0 and leaves an empty path, but tells no controller anything.
    d.m_nCurPoint = 7;
    EXPECT_EQ(d.CompileProgram(), 1);
    EXPECT_EQ(d.m_nCurPoint, 0);
    EXPECT_EQ(d.m_translator.m_nPointCount, 0);
    EXPECT_TRUE(m_sinumerik.calls.empty());

    SetCurrentMachineKind(MACHINE_802C);
    d.SetWorkOrigin(-100, -50, -200);
    EXPECT_EQ(d.CompileProgram(), 1);
    EXPECT_GT(d.m_translator.m_nPointCount, 0);
    const auto& tool = d.m_translator.m_ptCurrent;
    // The order matters: the machine position goes out first, and current, work and block follow
    // once the translation has succeeded. The test of a failing translation below sees the list
    // stop after the first entry.
    EXPECT_EQ(m_sinumerik.calls, (std::vector<std::string>{"machine", "current", "work", "block"}));
    EXPECT_DOUBLE_EQ(m_sinumerik.machine[0], tool[0]);
    // Tool less work origin again: an origin of -100, -50, -200 adds 100, 50 and 200 to the tool's
    // coordinates.
    EXPECT_DOUBLE_EQ(m_sinumerik.current[0], tool[0] + 100);
    EXPECT_DOUBLE_EQ(m_sinumerik.work[1], tool[1] + 50);
    EXPECT_DOUBLE_EQ(m_sinumerik.work[2], tool[2] + 200);
    // After compiling no block is being executed, and the controller is told so with -1.
    EXPECT_EQ(m_sinumerik.block, -1);
    EXPECT_TRUE(m_fanuc.calls.empty());

    // The FANUC mill's window, and no SINUMERIK one: the translation still runs.
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    SetMachiningController(WINDOW_SINUMERIK, nullptr);
    m_sinumerik.calls.clear();
    EXPECT_EQ(d.CompileProgram(), 1);
    // Three positions and the block. That the other recorder stays empty shows that the pushes go
    // to the window of the current machine kind.
    EXPECT_EQ(m_fanuc.calls.size(), 4u);
    EXPECT_TRUE(m_sinumerik.calls.empty());
    // No window is registered for this kind, and compiling must still succeed: a controller is
    // optional.
    SetCurrentMachineKind(MACHINE_HNC21T);
    EXPECT_EQ(d.CompileProgram(), 1);

    // No program selected: the path is emptied, the positions still pushed.
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    // With nothing selected the call returns 1 and makes all four pushes. That differs from a
    // selected program with empty text, which fails and returns 0.
    m_state->m_selectedProgram = -1;
    m_fanuc.calls.clear();
    EXPECT_EQ(d.CompileProgram(), 1);
    EXPECT_EQ(d.m_translator.m_nPointCount, 0);
    EXPECT_EQ(m_fanuc.calls.size(), 4u);
}

TEST_F(MachiningDocumentTest, CompileRefusesDuringARunAndStopsOnAFailedTranslation) {
    CMachiningDocument& d = *m_doc;
    SetCurrentMachineKind(MACHINE_802S);
    m_state->m_selectedProgram = 0;
    ASSERT_EQ(g_ProgramBuffer.SetText("G1 X10 F100\nM30\n"), 1);
    ASSERT_EQ(d.CompileProgram(), 1);
    const int points = d.m_translator.m_nPointCount;

    // The refusal has to come before anything is touched. The point index 3 and the number of path
    // points are compared afterwards, because a run in progress walks through exactly that data.
    g_RunFlag = 1;
    d.m_nCurPoint = 3;
    EXPECT_EQ(d.CompileProgram(), 0);
    EXPECT_EQ(d.m_nCurPoint, 3);
    EXPECT_EQ(d.m_translator.m_nPointCount, points);
    g_RunFlag = 0;

    // An empty program does not translate: the work positions are not pushed.
    ASSERT_EQ(g_ProgramBuffer.SetText(""), 1);
    // Clears the pushes of the earlier successful compile, so that the list shows just what the
    // failing one sends: the machine position, which goes out before the translation is tried.
    m_sinumerik.calls.clear();
    EXPECT_EQ(d.CompileProgram(), 0);
    EXPECT_EQ(m_sinumerik.calls, (std::vector<std::string>{"machine"}));
}

TEST_F(MachiningDocumentTest, TheTranslatorStartsFromTheDocumentsWorkZero) {
    CMachiningDocument& d = *m_doc;
    SetCurrentMachineKind(MACHINE_802C);
    m_state->m_selectedProgram = 0;
    d.SetWorkOrigin(-300, -150, -250);
    ASSERT_EQ(g_ProgramBuffer.SetText("G90 G1 X10 Y20 Z-5 F100\nM30\n"), 1);
    ASSERT_EQ(d.CompileProgram(), 1);
    bool reached = false;
    for (int i = 0; i < d.m_translator.m_nPointCount; ++i) {
        const ToolPathPoint p = d.m_translator.m_aPoints[size_t(i)];
        // The programmed X10 Y20 Z-5 added to the work zero gives -300 + 10 = -290, -150 + 20 =
        // -130 and -250 - 5 = -255. The path is kept in machine coordinates and also holds other
        // points, so the loop searches for this one.
        if (std::abs(p.m_dX + 290) < 1e-6 && std::abs(p.m_dY + 130) < 1e-6 && std::abs(p.m_dZ + 255) < 1e-6) reached = true;
    }
    EXPECT_TRUE(reached);
}

TEST_F(MachiningDocumentTest, WorkpieceCoordinatesConvertBothWays) {
    CMachiningDocument& d = *m_doc;
    d.m_workpiece.m_xSize = 120, d.m_workpiece.m_ySize = 80;
    d.m_machine.m_origin[0] = -400, d.m_machine.m_origin[1] = -200;
    double x = 0, y = 0;
    // Mode 1 measures from the blank's corner, so the numbers pass through unchanged.
    d.WorkpieceToCoordinates(1, 12.5, 7.5, x, y);
    EXPECT_DOUBLE_EQ(x, 12.5);
    EXPECT_DOUBLE_EQ(y, 7.5);
    d.WorkpieceToCoordinates(2, 30, 10, x, y);
    // Mode 2 measures from the machine origin: less half the blank (60 of 120 in X, 40 of 80 in Y)
    // to reach its middle, less half the machine, less the origin of -400 or -200.
    EXPECT_DOUBLE_EQ(x, 30 - 60 - d.m_machine.m_size[0] / 2 + 400);
    EXPECT_DOUBLE_EQ(y, 10 - 40 - d.m_machine.m_size[1] / 2 + 200);

    SetG54(5, 6, 7);
    // The shift and a turn that is no multiple of 90 degrees make the round trip meaningful: the
    // way back must undo both in the opposite order, and a swapped order or a wrong sign would not
    // return to 30, 10.
    d.m_dPlaceX = 25, d.m_dPlaceY = -15, d.m_dPlaceAngle = 30;
    d.SetWorkOrigin(-380, -190, 0);
    for (int mode : {0, 2, 3, 7}) {
        d.WorkpieceToCoordinates(mode, 30, 10, x, y);
        double bx = 0, by = 0;
        d.CoordinatesToWorkpiece(mode, x, y, bx, by);
        EXPECT_NEAR(bx, 30, 1e-9) << mode;
        EXPECT_NEAR(by, 10, 1e-9) << mode;
    }
    double x2 = 0, y2 = 0;
    d.WorkpieceToCoordinates(2, 30, 10, x, y);
    d.WorkpieceToCoordinates(3, 30, 10, x2, y2);
    // Mode 3 differs from mode 2 by the G54 offset, here 5 and 6, which is subtracted.
    EXPECT_NEAR(x - x2, 5, 1e-6);
    EXPECT_NEAR(y - y2, 6, 1e-6);
    // G58 and G59 (modes 7, 8) take their own offsets, both ways.
    m_state->m_workCoord.SetD(CLumoWorkCoord::DGROUP_FIRST, 0, 11.25);
    m_state->m_workCoord.SetD(CLumoWorkCoord::DGROUP_FIRST, 1, -3.5);
    m_state->m_workCoord.SetD(CLumoWorkCoord::DGROUP_SECOND, 0, 40);
    // The Y offset of the second group was not set in this test, so mode 8 is expected to move X
    // by 40 and Y by nothing.
    for (const auto& [mode, ox, oy] : {std::tuple{7, 11.25, -3.5}, std::tuple{8, 40.0, 0.0}}) {
        d.WorkpieceToCoordinates(mode, 30, 10, x2, y2);
        EXPECT_NEAR(x - x2, ox, 1e-9) << mode;
        EXPECT_NEAR(y - y2, oy, 1e-9) << mode;
        double bx = 0, by = 0;
        d.CoordinatesToWorkpiece(mode, x2, y2, bx, by);
        EXPECT_NEAR(bx, 30, 1e-9) << mode;
        EXPECT_NEAR(by, 10, 1e-9) << mode;
    }
}

TEST_F(MachiningDocumentTest, BlocksAreFoundByLineAndEndWhereTheLineChanges) {
    CMachiningDocument& d = *m_doc;
    SetCurrentMachineKind(MACHINE_802C);
    m_state->m_selectedProgram = 0;
    m_state->m_mainProgram = 0;
    ASSERT_EQ(g_ProgramBuffer.SetText("G90 G1 X10 F100\nG1 X20\nG1 X30\nM30\n"), 1);
    ASSERT_EQ(d.CompileProgram(), 1);
    d.m_nCurPoint = 4;
    // A value the search would not produce. It shows that a line without a block, such as 77,
    // leaves the output as well as the current point untouched.
    int out = -5;
    d.FindBlockStart(77, &out);
    EXPECT_EQ(out, -5);
    EXPECT_EQ(d.m_nCurPoint, 4);

    d.FindBlockStart(1, &out);
    ASSERT_GE(out, 0);
    EXPECT_EQ(d.m_nCurPoint, out);
    const ToolPathPoint first = d.m_translator.m_aPoints[size_t(out)];
    EXPECT_EQ(first.m_nLine, 1);
    int again = -5;
    d.FindBlockStart(-101, &again);
    EXPECT_EQ(again, out);

    double end[3];
    // Gives the block's end in work coordinates, hence the programmed 20 and not a machine
    // position. An index below 0 or equal to the point count returns 0.
    ASSERT_EQ(d.GetBlockEnd(out, end), 1);
    EXPECT_NEAR(end[0], 20 , 1e-6);
    EXPECT_EQ(d.GetBlockEnd(-1, end), 0);
    EXPECT_EQ(d.GetBlockEnd(d.m_translator.m_nPointCount, end), 0);
    ASSERT_EQ(d.GetBlockEnd(0, end), 1);
    EXPECT_DOUBLE_EQ(end[0], d.m_translator.m_ptCurrent[0] - d.GetWorkX());
}

TEST_F(MachiningDocumentTest, SpindleDirectionSignsTheCuttersOnlyOnAChange) {
    CMachiningDocument& d = *m_doc;
    d.m_pCutter = Cutter(1);
    d.m_pPocket[4] = Cutter(5);
    d.SetSpindleDirection(2);
    EXPECT_EQ(g_SpindleState.load(), 2);
    // State 2 makes the direction negative, for the cutter in the spindle and for those in the
    // pockets.
    EXPECT_LT(d.m_pCutter->m_direction, 0);
    EXPECT_LT(d.m_pPocket[4]->m_direction, 0);
    d.m_pCutter->m_direction = 1.0;  // a sign the same state must leave alone
    d.SetSpindleDirection(2);
    EXPECT_GT(d.m_pCutter->m_direction, 0);
    // State 1 makes the signs positive again. The stop that follows, state 0, leaves them as they
    // are, so a stopped cutter keeps its last direction.
    d.SetSpindleDirection(1);
    EXPECT_GT(d.m_pPocket[4]->m_direction, 0);
    d.SetSpindleDirection(0);
    EXPECT_GT(d.m_pPocket[4]->m_direction, 0);
}

TEST_F(MachiningDocumentTest, TheSpindleTurnsOnTheHub) {
    m_hub.angle = 350;
    g_SpindleState = 1;
    m_doc->TurnSpindle(20);
    // 350 + 20 = 370 passes the full turn and comes out as 10.
    EXPECT_DOUBLE_EQ(m_hub.angle, 10);
    g_SpindleState = 2;
    m_doc->TurnSpindle(30);
    EXPECT_DOUBLE_EQ(m_hub.angle, 360);
    m_doc->SetRunHub(nullptr);
    // Without a hub there is no angle to turn; the call must do nothing, and the recorder keeps
    // its last value.
    m_doc->TurnSpindle(30);
    EXPECT_DOUBLE_EQ(m_hub.angle, 360);
}

TEST_F(MachiningDocumentTest, CoolantAndToolEdge) {
    CMachiningDocument& d = *m_doc;
    d.SetCoolantMode(8);
    EXPECT_EQ(m_state->m_lastCoolantCode.load(), 8);
    EXPECT_FLOAT_EQ(d.m_machine.m_hose2.m_particleSize, 5.0f);
    d.SetCoolantMode(7);
    EXPECT_FLOAT_EQ(d.m_machine.m_hose1.m_particleSize, 1.0f);
    d.SetCoolantMode(8);
    // Code 3 is no coolant code, so the last code stays 8. The lamp is refreshed all the same,
    // which makes four refreshes for the four calls.
    d.SetCoolantMode(3);
    EXPECT_EQ(m_state->m_lastCoolantCode.load(), 8);
    EXPECT_EQ(m_hub.lampRefreshes, 4);
    d.SetCoolant(1);
    // The second call asks for what is already on, so the spray is reset once and not twice.
    d.SetCoolant(1);
    EXPECT_EQ(static_cast<TestDocument&>(d).sprayResets, 1);
    m_state->m_emergencyStop = 0;
    // With the coolant on and 8 as the last code, nozzle 0 answers 8 and nozzle 1 answers 9.
    // Switching the coolant off below turns nozzle 0 to 9 as well, although the last code is still
    // stored.
    EXPECT_EQ(d.NozzleCoolantCode(0), 8);
    EXPECT_EQ(d.NozzleCoolantCode(1), 9);
    d.SetCoolant(0);
    EXPECT_EQ(d.NozzleCoolantCode(0), 9);
    d.SetToolEdge(3);
    EXPECT_EQ(m_state->m_currentEdge.load(), 3);
}

TEST_F(MachiningDocumentTest, RefStickGapAgainstTheFeelerBlock) {
    CMachiningDocument& d = *m_doc;
    d.m_workpiece.m_xSize = 100, d.m_workpiece.m_ySize = 60, d.m_workpiece.m_height = 40;
    d.m_feelerBlock.m_thickness = 1.0;
    d.m_refStick.m_diameter = 20, d.m_refStick.m_length = 100;
    const double sx = d.m_machine.m_size[0], sy = d.m_machine.m_size[1], nose = d.m_machine.m_size[2];
    // Face 2 (x = W/2 side): u = X + sx/2 against 1 + 50 + 10.
    struct Case {
        double u;
        int expected;
    };
    // The stick's surface is u - 60 away from the blank (half width 50 plus radius 10), to be
    // filled by a block 1 thick. A gap of 1 or 1.01 fits and gives 1, wider gives 0, half the
    // thickness gives 2, and no gap at all gives 3.
    for (const Case c : {Case{61, 1}, Case{61.5, 0}, Case{60.5, 2}, Case{60, 3}, Case{61.01, 1}, Case{70, 0}}) {
        // The side face is met from outside: the gap narrows as the stick comes in.
        const double pos[3] = {c.u - sx / 2, -sy / 2, 0};
        EXPECT_EQ(d.TestRefStickGap(pos, 2), c.expected) << c.u;
    }
    // The top: h - stick length against height + thickness.
    const double top[3] = {-sx / 2, -sy / 2, 41 + 100 - nose};
    EXPECT_EQ(d.TestRefStickGap(top, 5), 1);
    const double pressed[3] = {top[0], top[1], top[2] - 0.5};
    EXPECT_EQ(d.TestRefStickGap(pressed, 5), 2);
    // Face 6 answers 3 at the very position that face 5 reports as a fit.
    EXPECT_EQ(d.TestRefStickGap(top, 6), 3);
}

TEST_F(MachiningDocumentTest, MagazineModeChangeEmptiesTheSpindle) {
    CMachiningDocument& d = *m_doc;
    MachiningSettings s = d.Settings();
    d.m_pCutter = Cutter(1);
    s.magazineMode = 1;
    s.simulationSpeed = 3;
    // The points per frame are the simulation speed times the feed override: 3 x 0.2 = 0.6, which
    // is raised to 1 so that a run still advances. With an override of 1.0 the same speed gives 3.
    m_state->m_feedOverride = 0.2;
    d.ApplyMachineSettings(s);
    EXPECT_EQ(d.m_pCutter, nullptr);
    // A new magazine mode empties the spindle and sets the current tool to that magazine's number
    // for the spindle, 13 for mode 1 and 25 for mode 0. The tool swap test below uses the same two
    // numbers.
    EXPECT_EQ(m_state->m_currentTool.load(), 13);
    EXPECT_EQ(g_nMagazineKind, 1);
    EXPECT_EQ(g_PointsPerFrame.load(), 1);  // 0.6 counts as 1
    d.m_pCutter = Cutter(2);
    s.magazineMode = 0;
    m_state->m_feedOverride = 1.0;
    d.ApplyMachineSettings(s);
    EXPECT_EQ(m_state->m_currentTool.load(), 25);
    EXPECT_EQ(d.m_pCutter, nullptr);
    EXPECT_EQ(g_PointsPerFrame.load(), 3);
    // The same mode keeps the spindle.
    d.m_pCutter = Cutter(3);
    // The emptying depends on a change of mode, so applying unchanged settings must not cost the
    // user the tool in the spindle.
    d.ApplyMachineSettings(s);
    EXPECT_NE(d.m_pCutter, nullptr);
}

TEST_F(MachiningDocumentTest, ClampTestPointByCutterKind) {
    CMachiningDocument& d = *m_doc;
    const double pos[3] = {-d.m_machine.m_size[0] / 2, -d.m_machine.m_size[1] / 2, -200};
    double p[3];
    // With no cutter there is no point to test: the function returns false, and the crash check
    // built on the same position reports 0.
    EXPECT_FALSE(d.ClampTestPoint(pos, p));
    EXPECT_EQ(d.CheckClampCrash(pos), 0);
    // Height of the spindle nose above the table for Z = -200. The tested point hangs below it by
    // the tool length, less the corner rounding: 80 - 5 for a ball of diameter 10, 80 - 2 for a
    // corner radius of 2, the full 80 for flat cutters and drills.
    const double h = d.m_machine.m_size[2] - 200;
    struct Case {
        int type;
        double expected;
    };
    for (const Case c : {Case{CMillingCutter::BALL, h - 75}, Case{CMillingCutter::BULL, h - 78},
                         Case{CMillingCutter::FLAT, h - 80}, Case{CMillingCutter::DRILL, h - 80}}) {
        d.m_pCutter = Cutter(1, c.type, 80);
        d.m_pCutter->m_diameter = 10, d.m_pCutter->m_cornerRadius = 2;
        ASSERT_TRUE(d.ClampTestPoint(pos, p));
        EXPECT_DOUBLE_EQ(p[2], c.expected) << c.type;
        EXPECT_NEAR(p[0], 0, 1e-9);
        EXPECT_NEAR(p[1], 0, 1e-9);
    }
    // Placement: the point moves against the blank's offset and turns with it.
    d.m_dPlaceX = 10, d.m_dPlaceAngle = 90;
    // The axis stands 20 beside the machine's middle and the blank was moved by 10, which leaves
    // 10, 0 relative to the blank. Undoing the blank's turn of 90 degrees takes that to 0, -10.
    const double off[3] = {pos[0] + 20, pos[1], pos[2]};
    ASSERT_TRUE(d.ClampTestPoint(off, p));
    EXPECT_NEAR(p[0], 0, 1e-9);
    EXPECT_NEAR(p[1], -10, 1e-9);
}

TEST_F(MachiningDocumentTest, TravelAndTableChecks) {
    CMachiningDocument& d = *m_doc;
    const CLathe& m = d.m_machine;
    const double inside[3] = {-100, -100, -100};
    struct Case {
        int kind;
        double x, y, z;
        bool cutter;
        const char* text;  // null: allowed
        int level;
    };
    // The limits come from the machine itself, so the rows below step over them by fixed amounts
    // whatever its size.
    const double xMax = m.m_travelMax[0], yMin = m.m_travelMin[1], zMax = m.m_travelMax[2];
    // Inside the travel, the nose 5 above the table's bottom datum.
    const double deep = m.m_travelMin[2] + 5;
    // Makes sure that the deep row really has the bare nose below the top of the blank, 40 above
    // the table; otherwise the expected crash into the workpiece would prove nothing.
    ASSERT_LT(deep - 40, -m.m_size[2]);
    const double clear = -m.m_size[2] + 40.01;  // the bare nose just above the blank's top
    // The rows come close to the edges on purpose. An excess of 0.0001 is tolerated and 0.00011 is
    // not; with X and Z both out, X alone is reported; kinds 4 and 8 let Y pass. At the clear
    // height the bare nose is free by 0.01, but an 80 long cutter reaches 40.01 - 80 = -39.99,
    // below the table top.
    const Case cases[] = {
        {1, xMax + 0.0001, -100, -100, false, nullptr, 0},
        {1, xMax + 0.00011, -100, -100, false, "X OVERTRAVEL", 0},
        {6, -100, yMin - 0.00011, -100, false, "Y OVERTRAVEL", 0},
        {6, -100, -100, zMax + 0.00011, false, "Z OVERTRAVEL", 0},
        {1, xMax + 1, -100, zMax + 1, false, "X OVERTRAVEL", 0},
        {4, -100, yMin - 5, -100, false, nullptr, 0},
        {8, -100, yMin - 5, deep, true, nullptr, 0},
        {7, -100, -100, deep, true, "CRASHWORKBENCH", 2},
        {7, -100, -100, deep, false, "CRASHWORKPIECE", 2},
        {7, -100, -100, clear, false, nullptr, 0},
        {7, -100, -100, clear, true, "CRASHWORKBENCH", 2},
        {2, -100, -100, -100, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SetCurrentMachineKind(c.kind);
        d.m_pCutter = c.cutter ? Cutter(1, CMillingCutter::FLAT, 80) : nullptr;
        // Cleared for the next row, so that exactly one report, or none, can be demanded of it.
        m_doc->reports.clear();
        const double pos[3] = {c.x, c.y, c.z};
        EXPECT_EQ(d.CheckTravelAndTable(pos), c.text ? 1 : 0) << c.kind << " " << c.x << " " << c.y << " " << c.z;
        if (c.text) {
            ASSERT_EQ(m_doc->reports.size(), 1u);
            // The report joins the axis letter and the text, which is the key itself after the
            // set-up. Travel refusals carry level 0, crashes into table or blank level 2.
            EXPECT_EQ(m_doc->reports[0].text, c.text);
            EXPECT_EQ(m_doc->reports[0].level, c.level);
        } else {
            EXPECT_TRUE(m_doc->reports.empty());
        }
    }
    EXPECT_EQ(d.CheckTravelAndTable(inside), 0);
}

TEST_F(MachiningDocumentTest, EachTestedMoveLeavesTheOverTravelStateOfItsAxes) {
    CMachiningDocument& d = *m_doc;
    const CLathe& m = d.m_machine;
    const double xMax = m.m_travelMax[0], yMin = m.m_travelMin[1], zMax = m.m_travelMax[2];
    struct Case {
        int kind;
        double x, y, z;
        // 1 past the upper limit, -1 past the lower one, 0 within the travel, in the order X, Y,
        // Z.
        std::array<int, 3> states;
    };
    // In order: a state stays only until the next move tested inside the axis's travel.
    for (const Case c : {Case{6, xMax + 1, -100, -100, {1, 0, 0}}, Case{6, -100, yMin - 1, zMax + 1, {0, -1, 1}},
                         Case{6, xMax, yMin, zMax, {0, 0, 0}}, Case{4, -100, yMin - 5, zMax + 1, {0, 0, 1}},
                         Case{6, m.m_travelMin[0] - 1, -100, -100, {-1, 0, 0}}}) {
        SetCurrentMachineKind(c.kind);
        const double pos[3] = {c.x, c.y, c.z};
        d.CheckTravelAndTable(pos);
        // All three axes are updated by one tested move, even where the check names just one of
        // them: Y below and Z above give 0, -1, 1. Standing exactly on the limits counts as
        // inside, and kind 4 leaves Y at 0 although it is 5 past.
        for (int a = 0; a < 3; ++a) EXPECT_EQ(d.m_overTravel[size_t(a)].load(), c.states[size_t(a)]) << c.x << " " << a;
    }
}

TEST_F(MachiningDocumentTest, TheBlankStaysOnTheTable) {
    CMachiningDocument& d = *m_doc;
    // These sizes fix the limits used below: the blank may move (500 - 100) / 2 = 200 in X and
    // (300 - 100) / 2 = 100 in Y from the middle, and the limit itself is still allowed.
    d.m_machine.m_worktable.m_tableLength = 500, d.m_machine.m_worktable.m_tableWidth = 300;
    d.m_workpiece.m_xSize = 100, d.m_workpiece.m_ySize = 100;
    EXPECT_EQ(d.SetWorkpieceX(200), 1);
    EXPECT_EQ(d.SetWorkpieceX(-200), 1);
    EXPECT_EQ(d.SetWorkpieceX(200.001), 0);
    EXPECT_EQ(m_doc->warnings, (std::vector<std::string>{"XPLUSOVER"}));
    // The refused value is dropped, not cut down to the limit: the blank stays at the -200 of the
    // call before.
    EXPECT_DOUBLE_EQ(d.m_dPlaceX, -200);
    ASSERT_EQ(d.SetWorkpieceX(195), 1);
    // A relative move is judged by where it would end: 195 + 10 = 205 is past 200, so the blank
    // keeps 195 and makes no part of the move.
    EXPECT_EQ(d.MoveWorkpieceX(10), 0);
    EXPECT_DOUBLE_EQ(d.m_dPlaceX, 195);
    EXPECT_EQ(d.MoveWorkpieceY(-101), 0);
    EXPECT_EQ(m_doc->warnings.back(), "YMINUSOVER");
    EXPECT_EQ(d.MoveWorkpieceY(100), 1);
    EXPECT_EQ(d.SetWorkpieceY(100.5), 0);
    EXPECT_EQ(m_doc->warnings.back(), "YPLUSOVER");
    EXPECT_DOUBLE_EQ(d.m_dPlaceY, 100);
    // No number is no place and no turn: the blank stays where it was.
    d.SetWorkpieceRotation(30);
    // NaN compares false with both limits, so a test for being too large or too small does not
    // catch it and it has to be refused by itself. The minus sign in the Y call brings in negative
    // infinity too.
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(d.SetWorkpieceX(bad), 0) << bad;
        EXPECT_EQ(d.SetWorkpieceY(-bad), 0) << bad;
        d.SetWorkpieceRotation(bad);
        EXPECT_DOUBLE_EQ(d.m_dPlaceX, 195) << bad;
        EXPECT_DOUBLE_EQ(d.m_dPlaceY, 100) << bad;
        EXPECT_DOUBLE_EQ(d.m_dPlaceAngle, 30) << bad;
    }
}

TEST_F(MachiningDocumentTest, ToolSwapKeepsTheSlotTableByMagazineKind) {
    CMachiningDocument& d = *m_doc;
    // Belongs to the table made in the set-up. After the replacement further down, the test asks
    // for the current table again and does not use this reference.
    SelTool& slots = *GetCurrentSelTool();
    CMillingCutter* spindle = Cutter(9);
    d.m_pCutter = spindle;

    g_nMagazineKind = 0;
    d.SwapToolIntoLastSlot(3, 7);  // tool 3 is in pocket 3, not in the spindle
    EXPECT_EQ(slots.FindSlot(7), 7);
    EXPECT_EQ(d.m_pPocket[6], nullptr);
    // In magazine kind 0 the number 25 stands for the spindle. The swap crosses the two entries, 7
    // to 25 and 25 to 7, and the cutter from the spindle goes to pocket index 6, one below its
    // number.
    d.SwapToolIntoLastSlot(25, 7);
    EXPECT_EQ(slots.FindSlot(7), 25);
    EXPECT_EQ(slots.FindSlot(25), 7);
    EXPECT_EQ(d.m_pPocket[6], spindle);
    // Tool 7 is in the spindle now, and swapping it with itself must leave the entries as they
    // are.
    d.SwapToolIntoLastSlot(7, 7);
    EXPECT_EQ(slots.FindSlot(7), 25);

    ReplaceSelTool();
    g_nMagazineKind = 1;
    // Magazine kind 1 uses 13 for the spindle. The pocket index is again the second number less
    // one, here 3.
    d.SwapToolIntoLastSlot(13, 4);
    EXPECT_EQ(GetCurrentSelTool()->FindSlot(4), 13);
    EXPECT_EQ(d.m_pPocket[3], spindle);
    d.SwapToolIntoLastSlot(4, 20);  // not in the magazine
    EXPECT_EQ(GetCurrentSelTool()->FindSlot(4), 13);

    g_nMagazineKind = 2;
    d.m_pPocket.fill(nullptr);
    // For kind 2 the first number names the pocket: 5 gives index 4, where the other kinds went by
    // the second number.
    d.SwapToolIntoLastSlot(5, 6);
    EXPECT_EQ(d.m_pPocket[4], spindle);
}

TEST_F(MachiningDocumentTest, TheShippedDemonstrationTranslates) {
    std::string project, program;
    ASSERT_TRUE(kt::ReadWholeFile(std::string(KT_DIST_DIR) + "/bin/nc/demo.pj", project));
    // The exact text is compared, so a changed path, order or line end in the shipped project
    // shows up here before the program is tried.
    EXPECT_EQ(project, "802sem/NC/DEMO1.MPF\nnc/demo.wp\nnc/demo.ct\n");
    ASSERT_TRUE(kt::ReadWholeFile(std::string(KT_DIST_DIR) + "/bin/nc/DEMO1.MPF", program));
    ASSERT_EQ(g_ProgramBuffer.SetText(program), 1);
    SetCurrentMachineKind(MACHINE_802C);
    m_state->m_selectedProgram = 0;
    ASSERT_EQ(m_doc->CompileProgram(), 1);
    // Returning 1 is not taken as enough: the path must have points, and the message list must
    // stay empty, so a translation that got through with messages would fail too.
    EXPECT_GT(m_doc->m_translator.m_nPointCount, 6);
    EXPECT_TRUE(g_OutputMessages.Size() == 0);
}

TEST_F(MachiningDocumentTest, CuttersAreFoundByTheirTNumber) {
    CMachiningDocument& d = *m_doc;
    CMillingCutter* c = Cutter(42);
    SelTool& slots = *GetCurrentSelTool();
    // The T number picks a place, counted from 1, and the place names the cutter: T3 reads place
    // index 2, finds tool number 42 there and looks that up in the library. T4 finds no cutter,
    // and the optional second argument receives the key of the message.
    slots.m_places[2].toolNumber = 42;
    EXPECT_EQ(d.FindCutterByTNumber(3), c);
    const char* key = nullptr;
    EXPECT_EQ(d.FindCutterByTNumber(4, &key), nullptr);
    EXPECT_STREQ(key, "NOTOOL");
}

// The spindle nose that puts a part `below` under it with its axis at (x, z) of the blank's
// workpiece frame (corner origin) and its bottom at height y above the blank's bottom.
std::array<double, 3> NoseAt(const CMachiningDocument& d, double x, double y, double z, double below) {
    // Works backwards from a wanted contact position to the nose. X moves from the blank's corner
    // to its middle and then by half the machine; Y runs against the frame's z, hence the reversed
    // sign; the height adds the length hanging below the nose. A 100 long stick ending at 45 needs
    // the nose at 145 less the machine height.
    const CLathe& m = d.m_machine;
    return {x - d.m_workpiece.m_xSize / 2 - m.m_size[0] / 2, d.m_workpiece.m_ySize / 2 - z - m.m_size[1] / 2,
            y + below - m.m_size[2]};
}

TEST_F(MachiningDocumentTest, RefStickMeetsWorkpieceTableAndClamp) {
    CMachiningDocument& d = *m_doc;
    d.m_machine.m_worktable.m_fixture.layout = -1;
    const double length = d.m_refStick.m_length;  // 100 x 20
    struct Case {
        const char* name;
        double x, y, z;
        int kind;
        int expected;
    };
    // Results are 0 for free, 1 for the blank, 2 for the table and 3 for the clamp. The stick's
    // radius is 10, so an axis at -9.9 overlaps the blank's side by 0.1, while -10.5 clears it by
    // 0.5.
    for (const Case c : {Case{"above the blank", 50, 45, 50, CWorktable::BLOCK, 0},
                         Case{"into the blank", 50, 30, 50, CWorktable::BLOCK, 1},
                         Case{"an edge just touched", -9.9, 30, 50, CWorktable::BLOCK, 1},
                         Case{"beside it", -10.5, 30, 50, CWorktable::BLOCK, 0},
                         Case{"beside it below the table top", -30, -1, 50, CWorktable::BLOCK, 2},
                         Case{"into the fixed jaw", -60, 60, 50, CWorktable::VISE, 3},
                         Case{"above the jaw", -60, 71, 50, CWorktable::VISE, 0}}) {
        d.m_machine.m_worktable.m_fixture.kind = c.kind;
        const auto nose = NoseAt(d, c.x, c.y, c.z, length);
        // Start and end are the same, which tests a standing stick without any path between.
        EXPECT_EQ(d.TestRefStickCollision(nose.data(), nose.data()), c.expected) << c.name;
    }
    // A move through the blank is caught on the way although both ends are free.
    d.m_machine.m_worktable.m_fixture.kind = CWorktable::BLOCK;
    // Both ends lie outside the blank, 30 before its z = 0 side and beyond the far one, at a
    // height of 20 that runs through it. A check of the end position alone would report this move
    // as free.
    const auto from = NoseAt(d, 50, 20, -30, length), to = NoseAt(d, 50, 20, 130, length);
    EXPECT_EQ(d.TestRefStickCollision(from.data(), from.data()), 0);
    EXPECT_EQ(d.TestRefStickCollision(to.data(), to.data()), 0);
    const int frames = m_doc->frames;
    EXPECT_EQ(d.TestRefStickCollision(from.data(), to.data()), 1);
    EXPECT_GT(m_doc->frames, frames);  // a real move redraws
}

TEST_F(MachiningDocumentTest, EdgeFinderDeflectsOnlyWithTheSpindleTurning) {
    CMachiningDocument& d = *m_doc;
    d.m_machine.m_worktable.m_fixture.layout = -1;
    CMillEdgeFinder& f = d.m_edgeFinder;
    f.Init(1);  // parts of radius 5, 5, 3 ending 47, 53.5 and 65 under the nose
    // Length from the nose to the end of the lowest part, so that the heights in the cases are
    // those of the tip.
    const double tip = f.m_lengths[2];
    struct Case {
        const char* name;
        int spindle;
        double x, y;
        int expected;
        double deflection;
        int contact;
    };
    // The tip beside the blank's x = 0 side, 10 mm below its top; the lower part swings out by
    // the finder's eccentricity (2.4 after Init).
    for (const Case c : {Case{"turning, touching", 1, -2, 30, -1, 1.0, 1}, Case{"stopped, touching", 0, -2, 30, 4, 0, 0},
                         Case{"turning, within the swing", 1, -4, 30, -1, 1.0, 0},
                         Case{"turning, clear", 1, -8, 30, 0, 0, 0}, Case{"below the table top", 1, -20, -1, 2, 0, 0},
                         Case{"the rigid part in the blank", 1, 2, 30 - 40, 1, 0, 0}}) {
        g_SpindleState = c.spindle;
        // Resets offset and contact, so that a deflection left by one case cannot pass for the
        // result of the next.
        f.Init(1);
        double deflection = -7, angle = -7;
        const auto nose = NoseAt(d, c.x, c.y, 50, tip);
        EXPECT_EQ(d.TestEdgeFinderContact(nose.data(), nose.data(), deflection, angle), c.expected) << c.name;
        // A result of -1 means deflected. The amount must reach the caller and the finder's own
        // offset alike, while a free finder has to hang straight with an offset of 0.
        if (c.expected == -1) {
            EXPECT_NEAR(deflection, c.deflection, 1e-9) << c.name;
            EXPECT_NEAR(f.m_offset, c.deflection, 1e-9) << c.name;
        }
        if (c.expected == 0) {
            EXPECT_EQ(f.m_offset, 0.0);
        }
        if (c.expected <= 0) {
            EXPECT_EQ(f.m_contact, c.contact) << c.name;
        }
    }
}

}  // namespace

namespace {

TEST(ToolColours, TwentyFiveSeparatedPathColoursEachWithItsCutColour) {
    SetDefaultToolColours();
    // Sum of the red, green and blue differences, at most 3 for channels from 0 to 1. The fourth
    // value is left out because it is the same 0.5 in the path colours and says nothing about how
    // alike they look.
    auto distance = [](const float* a, const float* b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    for (int i = 0; i < 25; ++i) {
        EXPECT_FLOAT_EQ(g_ToolColourTable[i][0][3], 0.5f);
        EXPECT_GT(distance(g_ToolColourTable[i][0], g_ToolColourTable[i][1]), 0.3f) << i;
        for (int j = 0; j < i; ++j) EXPECT_GT(distance(g_ToolColourTable[i][0], g_ToolColourTable[j][0]), 0.1f) << i << " " << j;
        // Tools with consecutive numbers must differ by more than 1.0, ten times the distance
        // asked of other pairs.
        if (i > 0) {
            EXPECT_GT(distance(g_ToolColourTable[i][0], g_ToolColourTable[i - 1][0]), 1.0f) << i;
        }
    }
}

// The dialog's settings the controller keeps go both ways; the file's tool-change speed 0 (never
// stored by the dialog, whose slider starts at 1) leaves the document's own.
TEST(MachineSettingsOfTheController, GoBothWaysAndAnUnsetSpeedKeepsTheDocuments) {
    CStateParams state;
    // A stored 0 counts as unset and leaves the 5 that a new settings structure starts with; 1, 7
    // and 10 are taken as they are.
    for (const auto& [stored, taken] : {std::pair{0, 5}, std::pair{1, 1}, std::pair{7, 7}, std::pair{10, 10}}) {
        state.m_settings.toolChangeSpeed = stored;
        MachiningSettings s;
        ControllerToSettings(state, s);
        EXPECT_EQ(s.toolChangeSpeed, taken) << stored;
    }
    MachiningSettings s;
    s.doorCheck = 0;
    s.toolChangeSpeed = 12;
    s.magazineMode = 1;
    SettingsToController(s, state);
    EXPECT_EQ(state.m_closeDoorRequired, 0);
    // The dialog value 12 is cut to 10 on its way to the controller, the highest speed read back
    // above.
    EXPECT_EQ(state.m_settings.toolChangeSpeed, 10);
    EXPECT_EQ(state.m_toolChangerType, 1);
    MachiningSettings back;
    ControllerToSettings(state, back);
    EXPECT_EQ(back.doorCheck, 0);
    EXPECT_EQ(back.magazineMode, 1);
}

}  // namespace

namespace {

// The output and colour values of the machine-parameter dialog reach the controller's settings as
// its file would give them back, and the tool colour table with them; what comes back at a start
// recolours only the tools whose colour the file holds as chosen.
TEST(DisplaySettingsOfTheController, GoBothWaysWithTheFilesRulesAndStoredColoursComeBack) {
    CStateParams state;
    // Two values unlike the others in the list below: the buffer size has to appear as the last
    // output value and the fifth deduction at index 8, since the deductions start at index 4 after
    // the four colours.
    state.m_settings.bufferSize = 5000;
    state.m_settings.deductions[4] = 7;
    SetDefaultToolColours();
    DisplaySettings d;
    ControllerToDisplay(state, d);
    EXPECT_EQ(d.output, (std::array<int, 12>{0, 0x808000, 0x008080, 0x0000C0, 2, 2, 2, 3, 7, 3, 100, 5000}));
    EXPECT_FLOAT_EQ(d.toolColours[4][0][1], g_ToolColourTable[4][0][1]);
    // Mixes good values with some outside the rules. As checked below, 25 is cut to 20, -1 gives
    // 3, and the full mark of 10 becomes 20, while 0, 7 and the buffer size of 15000 pass
    // unchanged.
    d.output = {0x010203, 0x040506, 0x070809, 0x0A0B0C, 25, 0, 7, -1, 3, 20, 10, 15000};
    // Three channels are set and the fourth keeps the 0.5 it was read with, which is why the
    // stored colour below ends in 0.5.
    d.toolColours[2][0][0] = 1.0f, d.toolColours[2][0][1] = 0.0f, d.toolColours[2][0][2] = 0.0f;
    d.g00Dashed = 0;
    DisplayToController(d, state);
    const ControllerSettings& s = state.m_settings;
    // The order differs between the two sides: the first output value is stored last, and the
    // other three move up by one.
    EXPECT_EQ(s.colours, (std::array<unsigned, 4>{0x040506, 0x070809, 0x0A0B0C, 0x010203}));
    EXPECT_EQ(s.deductions, (std::array<int, 6>{20, 0, 7, 3, 3, 20}));
    EXPECT_EQ(s.fullMark, 20);
    EXPECT_EQ(s.bufferSize, 15000);
    EXPECT_EQ(state.m_g00Dashed, 0);
    EXPECT_EQ(s.traceColours[2], (std::array<float, 4>{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_FLOAT_EQ(g_ToolColourTable[2][0][0], 1.0f);

    // A start: the file's tool 3 path colour and tool 5 cut colour are choices, the rest defaults.
    SetDefaultToolColours();
    float before[25][2][4];
    // Plain arrays cannot be assigned, so the whole table is copied as bytes. The defaults were
    // restored just above because the call before had written to this shared table.
    std::memcpy(before, g_ToolColourTable, sizeof before);
    CStateParams stored;
    stored.m_settings.traceColours[2] = {1.0f, 0.0f, 0.0f, 0.5f};
    stored.m_settings.machiningColours[4] = {0.2f, 0.4f, 0.6f, 0.5f};
    // The flag that marks all colours as chosen is not set here, so a stored colour counts as a
    // choice when it differs from the file's default. Just the two entries changed above may reach
    // the table.
    TakeStoredToolColours(stored);
    for (int t = 0; t < 25; ++t)
        for (int k = 0; k < 2; ++k) {
            // Index 2 with 0 is the path colour of tool 3, index 4 with 1 the cut colour of tool
            // 5. The other 48 entries must equal the copy made before the call.
            const bool chosen = (t == 2 && k == 0) || (t == 4 && k == 1);
            const float* expected = chosen ? (k == 0 ? stored.m_settings.traceColours[size_t(t)].data()
                                                     : stored.m_settings.machiningColours[size_t(t)].data())
                                           : before[t][k];
            for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(g_ToolColourTable[t][k][c], expected[c]) << t << " " << k;
        }
    // Colours stored from the table are all choices, a chosen default (the colour dialog's own
    // default for tool 14 is the file's cyan) among them.
    EXPECT_EQ(s.toolColoursChosen, 1);
    // With the flag set, a stored colour is taken even if it equals the file's default. Without
    // it, tool 14 would keep its table colour, since a chosen default cannot be told from an
    // untouched entry.
    stored.m_settings.toolColoursChosen = 1;
    TakeStoredToolColours(stored);
    // Copied into vectors because comparing the raw arrays would compare their addresses and not
    // the four channel values.
    EXPECT_EQ(std::vector<float>(g_ToolColourTable[13][0], g_ToolColourTable[13][0] + 4),
              std::vector<float>(ControllerSettings::kTraceColour.begin(), ControllerSettings::kTraceColour.end()));
}

}  // namespace
