// The insert outlines and the turning cutter's sizes and materials, without GL.
#include "models3d/machine/TurningCutter.h"

#include "common/AppGlobals.h"
#include "models3d/machine/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

double Distance(const std::array<double, 2>& a, const std::array<double, 2>& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1]);
}

TEST(ToolInsert, OutlinesOfTheShapes) {
    CToolInsert insert;
    insert.m_nShape = 1;
    const auto round = insert.Outline();
    ASSERT_EQ(round.size(), 12u);
    // Twelve points 30 degrees apart on a circle of radius 4, beginning on the +X axis. atan2
    // answers between -pi and pi, so the expected angle is folded into that range: point 7, at 210
    // degrees, is compared as -150.
    for (size_t k = 0; k < round.size(); ++k) {
        EXPECT_NEAR(std::hypot(round[k][0], round[k][1]), 4.0, 1e-12);
        EXPECT_NEAR(std::atan2(round[k][1], round[k][0]), std::remainder(k * M_PI / 6, 2 * M_PI), 1e-12) << k;
    }
    // Rhombus and hexagon: every edge is r long; the rhombus has the corner angle s at the origin.
    for (unsigned shape : {0u, 6u}) {
        insert.m_nShape = shape;
        // Must follow the choice of shape and come before Outline, since some shapes bring their
        // own angles.
        insert.ApplyShapeAngles();
        const auto outline = insert.Outline();
        // The remainder joins the last point to the first, so the closing edge is measured too.
        for (size_t i = 0; i < outline.size(); ++i)
            EXPECT_NEAR(Distance(outline[i], outline[(i + 1) % outline.size()]), 4.0, 1e-9) << shape << " edge " << i;
    }
    insert.m_nShape = 0;
    const auto rhombus = insert.Outline();
    // Point 0 is the origin, so points 1 and 3 are the two edges leaving it. Both are 4 long;
    // their dot product divided by 16 is the cosine of the corner.
    const double corner = std::acos((rhombus[1][0] * rhombus[3][0] + rhombus[1][1] * rhombus[3][1]) / 16.0);
    EXPECT_NEAR(corner * 180 / M_PI, 70.0, 1e-9);
    // A shape number without an outline gives an empty list and not a default shape.
    insert.m_nShape = 9;
    EXPECT_TRUE(insert.Outline().empty());
}

TEST(ToolInsert, ShapesThatFixAnAngleKeepIt) {
    struct Case {
        unsigned shape;
        double orientation, corner;
    } cases[] = {{0, 90, 70}, {2, 90, 70}, {8, 35, 70}, {5, 150, 75}, {6, 150, 70}, {9, 150, 70}};
    for (const Case& c : cases) {
        // A new insert for each case, so no angle carries over from the shape before. Shapes 0, 2
        // and 8 end with an orientation other than the 150 of shape 9, and shape 5 differs in its
        // corner alone.
        CToolInsert insert;
        insert.m_nShape = c.shape;
        insert.ApplyShapeAngles();
        EXPECT_DOUBLE_EQ(insert.m_dOrientation, c.orientation) << c.shape;
        EXPECT_DOUBLE_EQ(insert.m_dCornerAngle, c.corner) << c.shape;
    }
}

TEST(TurningCutter, SizesCopiesAndMaterials) {
    TempFolder folder;
    const std::string saved = GetAppDirectory();
    // The cutter looks for its model description below the application directory while it is
    // constructed, so the directory is set first. The setting is shared by the process and is
    // restored at the end.
    SetAppDirectory(folder.Path());
    {
        // No model description: the built-in materials.
        CTurningCutter cutter;
        EXPECT_FLOAT_EQ(cutter.m_insert.m_material.diffuse[3], 0.5f);
        EXPECT_FLOAT_EQ(cutter.m_insert.m_material.shininess, 80.0f);
        EXPECT_FLOAT_EQ(cutter.m_matBody1.shininess, 50.0f);
        EXPECT_FLOAT_EQ(cutter.m_matBody2.shininess, 20.0f);
        EXPECT_EQ(cutter.m_insert.m_nShape, 6u);
        EXPECT_DOUBLE_EQ(cutter.ShankLength(), 60.0);
        cutter.m_dLength = 120;
        // The shares are 0.333 and 0.666 and not exact thirds: 120 x 0.333 = 39.96 and 120 x 0.666
        // = 79.92. The two do not add up to 120, so neither may be worked out as the remainder of
        // the other.
        EXPECT_NEAR(cutter.ShankLength(), 39.96, 1e-9);
        EXPECT_NEAR(cutter.FluteLength(), 79.92, 1e-9);
        cutter.m_nKind = 8;
        cutter.m_nList = 7;
        std::strcpy(cutter.m_szName, "SRDCN");
        cutter.m_insert.m_dSize = 6;
        const CTurningCutter copy(cutter);
        // A copy takes name, sizes and kind but starts without a list, so two cutters do not hold
        // the same one.
        EXPECT_EQ(copy.m_nList, 0u);
        EXPECT_EQ(copy.m_nKind, 8);
        EXPECT_STREQ(copy.m_szName, "SRDCN");
        EXPECT_DOUBLE_EQ(copy.m_insert.m_dSize, 6.0);
        // The 7 was never a real list, so it is taken out before the cutter is destroyed.
        cutter.m_nList = 0;
    }
    // A description with one key of three: that one is read, the others keep their built-in values.
    std::filesystem::create_directories(folder.Path() + "/Model");
    // A material is seventeen numbers: four colours of four values each and then the shininess,
    // here 33. The stream closes with the statement, so the file is complete when the next cutter
    // reads it.
    std::ofstream(folder.Path() + "/Model/Model.ini")
        << "[CUTTER]\nMAT_BODY2=0.1 0.1 0.1 1 0.2 0.2 0.2 1 0.3 0.3 0.3 1 0 0 0 1 33\n";
    CTurningCutter cutter;
    EXPECT_FLOAT_EQ(cutter.m_matBody2.shininess, 33.0f);
    EXPECT_FLOAT_EQ(cutter.m_matBody1.shininess, 50.0f);
    EXPECT_FLOAT_EQ(cutter.m_insert.m_material.shininess, 80.0f);
    SetAppDirectory(saved);
}

}  // namespace
