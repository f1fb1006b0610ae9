// The objects of an assembly without files: tool poses at the frames of a movement, the choice of
// the tool in use, and components' completeness.
#include "assembly/Component.h"
#include "assembly/ModelPart.h"
#include "assembly/ToolModel.h"
#include "assembly/ToolObject.h"

#include <AIS_Shape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace KAM;

gp_Pnt At(const gp_Trsf& trsf, double x, double y, double z) { return gp_Pnt(x, y, z).Transformed(trsf); }

// The angle about Z by which the pose turns the X axis.
double TurnAboutZ(const gp_Trsf& trsf) {
    const gp_Vec x = gp_Vec(1, 0, 0).Transformed(trsf);
    return std::atan2(x.Y(), x.X());
}

TEST(ToolPose, KeysTurnInThreePosesAndTheHammerSwingsOnOddFrames) {
    ToolModel model("M", "/m.stp", TopoDS_Shape(), 0, 0);
    model.SetWorkPosCount(2);
    gp_Trsf up;
    up.SetTranslation(gp_Vec(0, 0, 5));
    model.SetWorkPosition(1, up);
    ToolWrench wrench("W", "Wrench", "", &model);
    ToolAllenKey key("K", "Key", "", &model);
    ToolHammer hammer("H", "Hammer", "", &model);
    const double step = 0.3927;
    for (int frame = 0; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        const double expected = -step * (frame % 3);
        EXPECT_NEAR(TurnAboutZ(UseTool(&wrench, 1).ComputeToolTrsf(frame, 3)), expected, 1e-9);
        EXPECT_NEAR(TurnAboutZ(UseTool(&key, 1).ComputeToolTrsf(frame, 3)), expected, 1e-9);
    }
    // The hammer's head at the origin rises on frame 1 of 3 only: frame 3 is the last one.
    const bool swings[] = {false, true, false, false, false, true};
    for (int frame = 0; frame <= 5; ++frame) {
        const gp_Pnt head = At(UseTool(&hammer, 1).ComputeToolTrsf(frame, frame <= 3 ? 3 : 6), 0, 0, 0);
        EXPECT_EQ(head.Z() > 1.0, swings[frame]) << frame;
    }
    // The swing turns about the axis through (200, 0, 50) along +Y.
    gp_Trsf swing;
    swing.SetRotation(gp_Ax1(gp_Pnt(200, 0, 50), gp_Dir(0, 1, 0)), step);
    EXPECT_TRUE(At(UseTool(&hammer, 1).ComputeToolTrsf(1, 3), 0, 0, 0).IsEqual(At(swing, 0, 0, 0), 1e-9));

    // The work position acts first, then the tool's own placement, then the turn.
    wrench.PreMultiplyTrsf([] {
        gp_Trsf s;
        s.SetScale(gp_Pnt(0, 0, 0), 2);
        return s;
    }());
    EXPECT_TRUE(At(UseTool(&wrench, 2).ComputeToolTrsf(0, 3), 0, 0, 0).IsEqual(gp_Pnt(0, 0, 10), 1e-9));
    // Positions that name no work position of the model: the work position counts as the identity.
    for (int position : {0, 3, -1}) {
        EXPECT_TRUE(At(UseTool(&wrench, position).ComputeToolTrsf(0, 3), 1, 0, 0).IsEqual(gp_Pnt(2, 0, 0), 1e-9)) << position;
    }
    EXPECT_TRUE(At(UseTool(nullptr, 1).ComputeToolTrsf(1, 3), 1, 2, 3).IsEqual(gp_Pnt(1, 2, 3), 1e-12));
}

TEST(ToolPose, TheFirstMatchingToolIsInUseAndAMissLeavesNone) {
    ToolModel model("M", "/m.stp", BRepPrimAPI_MakeBox(1, 1, 1).Shape(), 0, 0);
    model.SetWorkPosCount(1);
    ToolWrench wrench("W10", "Wrench", "", &model);
    ToolHammer hammer("CU", "Hammer", "", &model);
    ASSERT_EQ(wrench.BuildShape(), 1);  // the model has its geometry: no file is read
    ModelPart part("P", "Part", "", 0, 0, nullptr, nullptr);
    part.AddUseTool(&wrench, 1);
    part.AddUseTool(&hammer, 1);
    part.AddUseTool(&wrench, 1);

    opencascade::handle<AIS_Shape> shape;
    gp_Trsf pose;
    EXPECT_EQ(part.GetCurUseToolIndex(), 0);  // a new item uses its first tool
    EXPECT_EQ(part.GetToolPose(shape, pose, 1, 3), 1);
    EXPECT_EQ(shape, wrench.GetShape());
    EXPECT_EQ(part.HasUseTool("cu"), 1);
    EXPECT_EQ(part.SelectUseTool("cu"), 1);
    EXPECT_EQ(part.GetCurUseToolIndex(), 1);
    EXPECT_EQ(part.SelectUseTool("w10"), 1);
    EXPECT_EQ(part.GetCurUseToolIndex(), 0);

    EXPECT_EQ(part.SelectUseTool("KEY"), 0);
    EXPECT_EQ(part.GetCurUseToolIndex(), -1);
    EXPECT_EQ(part.GetCurUseTool(), nullptr);
    shape.Nullify();
    EXPECT_EQ(part.GetToolPose(shape, pose, 1, 3), 0);
    EXPECT_EQ(part.GetCurToolShape(shape), 0);
    EXPECT_TRUE(shape.IsNull());
    EXPECT_EQ(ModelPart("Q", "", "", 0, 0, nullptr, nullptr).GetCurToolShape(shape), 0);  // no tools at all
}

TEST(ObjectModel, ComponentsAndBuildsWithoutLibraryEntries) {
    ModelPart a("A", "", "", 0, 0, nullptr, nullptr), b("B", "", "", 0, 0, nullptr, nullptr);
    Component empty("E", "", "", nullptr, {});
    Component both("C", "", "", nullptr, {&a, &b});
    EXPECT_EQ(empty.AreAllPartsAssembled(), 1);
    EXPECT_EQ(both.AreAllPartsAssembled(), 0);
    a.SetAssembled(1);
    b.SetAssembled(1);
    EXPECT_EQ(both.AreAllPartsAssembled(), 1);
    // No library entry: nothing to build, and nothing to report.
    EXPECT_EQ(a.BuildModelShape(), 0);
    EXPECT_EQ(a.BuildRefShape(), 0);
    EXPECT_EQ(ToolHammer("H", "", "", nullptr).BuildShape(), 0);
    EXPECT_EQ(ToolHammer("H", "", "", nullptr).GetSwingDistance(), 200.0);
}

}  // namespace
