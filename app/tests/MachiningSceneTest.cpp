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
