// What the machining view draws by machine kind: the lathe's frame of the HNC-21T set-up without
// the machining centre, and the centre again on a milling kind.
#include "app/documents/MachiningScene.h"

#include "common/AppGlobals.h"
#include "machining/document/FanucLatheMachining.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "nc/LumoCFLBuffer.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

class Document : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
};

std::array<double, 3> ThroughMatrix(const double m[16], const double v[3]) {
    std::array<double, 3> out{};
    for (int r = 0; r < 3; ++r) out[size_t(r)] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r];
    return out;
}

}  // namespace

TEST(MachiningScene, ALatheKindDrawsThePathInTheLathesFrameAlone) {
    Document doc;
    MachiningViewSwitches show;
    SetCurrentMachineKind(MACHINE_HNC21T);
    // Before the set-up there is no lathe frame: the scene stays the centre's.
    EXPECT_FALSE(SceneParts(doc, show, true).latheFrame);
    doc.SetUpHnc21tLathe();
    MachiningSceneParts parts = SceneParts(doc, show, true);
    EXPECT_TRUE(parts.latheFrame);
    EXPECT_FALSE(parts.machine);
    EXPECT_FALSE(parts.workpiece);
    EXPECT_FALSE(parts.centre);

    // N40 G00 X52 Z2 of O0001 with the work zero at (300, 380): Z along the scene's X from the
    // display origin Z 600, X a radius upwards from X 270; the path's vertices (X, Z, -Y) land there.
    const double p[3] = {326, 0, 382};
    double scene[3];
    LatheScenePoint(doc, p, scene);
    EXPECT_EQ((std::array{scene[0], scene[1], scene[2]}), (std::array{-218.0, 56.0, 0.0}));
    double m[16];
    LathePathMatrix(doc, m);
    const double vertex[3] = {p[0], p[2], -p[1]};
    EXPECT_EQ(ThroughMatrix(m, vertex), (std::array{scene[0], scene[1], scene[2]}));

    SetCurrentMachineKind(MACHINE_802S);
    parts = SceneParts(doc, show, true);
    EXPECT_FALSE(parts.latheFrame);
    EXPECT_TRUE(parts.machine && parts.workpiece && parts.centre);
    show.workpiece = false;
    EXPECT_FALSE(SceneParts(doc, show, false).workpiece || SceneParts(doc, show, false).machine);
    SetCurrentMachineKind(MACHINE_NONE);
}

// The lathe's parts stand where the path is drawn: the spindle axis at the work origin's X, the
// part's face at its Z, the blank held from the chuck to the face, the tool at the tool position.
TEST(MachiningScene, TheLatheStandsOnThePathsFrame) {
    Document doc;
    SetCurrentMachineKind(MACHINE_HNC21T);
    doc.SetUpHnc21tLathe();
    doc.m_translator.m_ptCurrent = {326, 0, 382};
    const LatheSceneLayout l = LatheLayout(doc);
    double axis[3], tool[3];
    const double origin[3] = {300, 0, 380}, tip[3] = {326, 0, 382};
    LatheScenePoint(doc, origin, axis);
    LatheScenePoint(doc, tip, tool);
    EXPECT_EQ(l.axisY, axis[1]);
    EXPECT_EQ(l.faceX, axis[0]);
    EXPECT_EQ((std::array{l.tool[0], l.tool[1], l.tool[2]}), (std::array{tool[0], tool[1], tool[2]}));
    EXPECT_DOUBLE_EQ(l.chuckX1 + l.blankLength, l.faceX);
    EXPECT_LT(l.chuckX0, l.chuckX1);
    // O0001 starts at X52, outside the bar, and turns it down to X40 and X46.
    EXPECT_GT(26.0, l.blankRadius);
    EXPECT_LT(23.0, l.blankRadius);
    SetCurrentMachineKind(MACHINE_NONE);
}

// The blank is turned down where the tip passed inside it, never where it stayed outside, and a
// move along the axis takes every step it passes.
TEST(MachiningScene, TheBlankIsTurnedWhereTheTipPassed) {
    LatheBlankProfile blank;
    blank.Reset(25.0, 100.0);
    ASSERT_EQ(blank.Radii().size(), 201u);
    const double outsideA[2] = {120, 26}, outsideB[2] = {10, 30};
    blank.Cut(0.0, outsideA, outsideB);
    for (double r : blank.Radii()) EXPECT_EQ(r, 25.0);
    // Z-30 at X46 from the face (x 100): the last 30 mm down to radius 23.
    const double from[2] = {102, 23}, to[2] = {70, 23};
    blank.Cut(0.0, from, to);
    const auto& r = blank.Radii();
    for (size_t k = 0; k < r.size(); ++k) EXPECT_EQ(r[k], k * LatheBlankProfile::kStep >= 70.0 ? 23.0 : 25.0) << k;
    // Facing down to the axis at x 99.5, and a plunge below the axis reads as the axis.
    const double down[2] = {99.5, 23}, axis[2] = {99.5, -1};
    blank.Cut(0.0, down, axis);
    EXPECT_EQ(r[199], 0.0);
    EXPECT_EQ(r[198], 23.0);
    // The chuck's end stands elsewhere: the same move relative to it cuts the same steps.
    LatheBlankProfile same, shifted;
    same.Reset(25.0, 100.0);
    shifted.Reset(25.0, 100.0);
    same.Cut(0.0, from, to);
    const double f2[2] = {-398, 23}, t2[2] = {-430, 23};
    shifted.Cut(-500.0, f2, t2);
    EXPECT_EQ(shifted.Radii(), same.Radii());
}

namespace {

// The view's side of a run: each frame turns the blank along the moves played since the last.
struct TurningWindow : IRunWindow {
    CProgramRun* run = nullptr;
    const CMachiningDocument* doc = nullptr;
    LatheBlankProfile blank;
    void RequestFrame(int) override {
        blank.Follow(*doc, run->TakeLatheMoves());
        run->FrameDrawn();
    }
    void Post(std::function<void()> call) override { call(); }
};

// A FANUC lathe on the HNC-21T set-up that plays programs of the program buffer.
class LatheTurning : public testing::Test {
protected:
    struct AppDirectory {
        AppDirectory() { SetAppDirectory("/tmp"); }
        ~AppDirectory() { SetAppDirectory(""); }
    } m_directory;
    CStateParams m_state;
    Document m_doc;
    TurningWindow m_window;
    CProgramRun m_run{m_doc, m_window};

    LatheTurning() {
        m_state.m_emergencyStop = 0;
        m_window.run = &m_run;
        m_window.doc = &m_doc;
        RegisterFanucLatheMachining();
        SetCurrentMachineKind(MACHINE_FANUC_TC);
        m_doc.SetUpHnc21tLathe();
    }
    ~LatheTurning() override {
        g_RunSpeed = 0;
        g_PointsPerFrame = 1;
        g_RunFlag = 0;
        g_SpindleState = 0;
        SetKindTranslator(MACHINE_FANUC_TC, nullptr);
        g_ProgramBuffer.SetText("");
        SetCurrentMachineKind(MACHINE_NONE);
    }
    void Load(const char* program) {
        ASSERT_EQ(g_ProgramBuffer.SetText(program), 1);
        m_state.m_selectedProgram = 0;
    }
    void Compile() {
        g_RunFlag = 0;
        ASSERT_EQ(m_doc.CompileProgram(), 1);
    }
    // Compiles the loaded program and plays it at speed (0: the view's fast simulation).
    void Play(int speed) {
        g_RunSpeed = speed == 1 || speed == -1 ? speed : 0;
        g_PointsPerFrame = speed > 1 ? speed : 10;
        Compile();
        g_RunFlag = 1;
        g_SpindleState = 1;
        if (speed == 0) m_run.RunFastSimulation();
        else m_run.RunAuto();
    }
    // Work Z to the radius the tip left there.
    double Radius(double z) const {
        const auto& r = m_window.blank.Radii();
        return r[size_t(std::lround((m_window.blank.Length() + z) / LatheBlankProfile::kStep))];
    }
};

}  // namespace

// A shaft worked out by hand on the 50 mm bar (face at Z0): faced to the centre at Z-1 and out
// along X, turned to 46 mm up to Z-50, a 45-degree chamfer from X30 Z1 into 36 mm up to Z-20,
// and a groove of 40 mm from Z-35 to Z-33. Played by the AUTO run a frame per batch, slow, at
// the speed settings and fast, and by the fast simulation, the bar is turned move by move: corners inside a batch are not
// cut off, nor is the groove missed, and no disc of the old face stands before the new one.
TEST_F(LatheTurning, AProgramTurnsTheBarMoveByMoveAtEverySpeed) {
    Load("O0009\nT0101\nG97 S800 M03\nG00 X52. Z2.\nG01 Z-1. F0.2\nX-1.\nG00 X52.\nZ2.\n"
         "X46.\nG01 Z-50.\nX52.\nG00 Z2.\nX30. Z1.\nG01 X36. Z-2.\nZ-20.\nX52.\n"
         "G00 Z-35.\nG01 X40.\nZ-33.\nX52.\nG00 X100. Z100.\nM05\nM30\n%\n");
    const struct {
        double z, r;
    } expected[] = {{-0.5, 0}, {-1.5, 17.5}, {-2.5, 18}, {-10, 18}, {-19.5, 18}, {-20.5, 23}, {-32.5, 23},
                    {-33.5, 20}, {-34.5, 20}, {-35.5, 23}, {-49.5, 23}, {-50.5, 25}, {-119, 25}};
    // Speed -1 slow, 1 fast, 2 and up the speed setting; 0 the view's fast simulation.
    for (const int speed : {-1, 2, 10, 20, 1, 0}) {
        SCOPED_TRACE(testing::Message() << "speed " << speed);
        m_window.blank.Reset(0, 0);
        Play(speed);
        ASSERT_FALSE(m_window.blank.Radii().empty());
        // A step of the blank holds the least radius the tip left on it: a slope is a quarter
        // step deeper.
        for (const auto& e : expected) EXPECT_NEAR(Radius(e.z), e.r, 0.25) << "Z" << e.z;
        // The volume turned away against the hand's 29846 cubic millimetres; each shoulder
        // stands within a quarter step of its place.
        const auto& r = m_window.blank.Radii();
        double removed = 0;
        for (size_t k = 0; k < r.size(); ++k)
            removed += M_PI * (25.0 * 25.0 - r[k] * r[k]) * LatheBlankProfile::kStep * (k == 0 || k + 1 == r.size() ? 0.5 : 1.0);
        EXPECT_NEAR(removed, 29846, 900);
    }
}

// The same path compiled again goes on with the bar it turned; a program edited to another path
// of as many points starts from a new bar, not from the old program's cut.
TEST_F(LatheTurning, AnEditedPathOfAsManyPointsTurnsANewBar) {
    Load("O0009\nT0101\nG97 S800 M03\nG00 X52. Z2.\nX46.\nG01 Z-50. F0.2\nX52.\nG00 X100. Z100.\nM05\nM30\n%\n");
    Play(0);
    const int points = m_doc.m_translator.m_nPointCount;
    ASSERT_NEAR(Radius(-40), 23, 0.25);
    Compile();
    m_window.blank.Follow(m_doc, {});
    EXPECT_NEAR(Radius(-40), 23, 0.25);

    Load("O0009\nT0101\nG97 S800 M03\nG00 X52. Z2.\nX40.\nG01 Z-50. F0.2\nX46.\nG00 X100. Z100.\nM05\nM30\n%\n");
    Compile();
    ASSERT_EQ(m_doc.m_translator.m_nPointCount, points);
    m_window.blank.Follow(m_doc, {});
    EXPECT_EQ(Radius(-40), 25.0);
    Play(0);
    EXPECT_NEAR(Radius(-40), 20, 0.25);
}

