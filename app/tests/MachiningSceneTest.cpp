// What the machining view draws by machine kind: the lathe's frame of the HNC-21T set-up without
// the machining centre, and the centre again on a milling kind.
#include "app/documents/MachiningScene.h"

#include "common/AppGlobals.h"
#include "machining/document/MachiningDocument.h"

#include <gtest/gtest.h>

#include <array>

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
