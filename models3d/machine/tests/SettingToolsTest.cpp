// Sizes of the feeler block, the reference stick and the edge finder, and where the block goes.
#include "models3d/machine/SettingTools.h"

#include <gtest/gtest.h>

TEST(SettingTools, SizeTablesKeepTheSizeForAnUnknownIndex) {
    CMillingInsertBlock block;
    block.SetThicknessIndex(0);
    EXPECT_EQ(block.m_thickness, 0.05);
    // Index 6 is refused. Thickness and index both stay, so they still describe the same block.
    block.SetThicknessIndex(6);
    EXPECT_EQ(block.m_thickness, 0.05);
    EXPECT_EQ(block.m_thicknessIndex, 0);
    CMillingRefStick stick;
    stick.SetSizeIndex(3);
    EXPECT_EQ(stick.m_length, 250);
    EXPECT_EQ(stick.m_diameter, 30);
    stick.SetSizeIndex(4);
    EXPECT_EQ(stick.m_length, 250);
    EXPECT_EQ(stick.m_sizeIndex, 3);
}

TEST(SettingTools, FeelerBlockPlacement) {
    CMillingInsertBlock block;  // 1 mm
    double centre[3], box[3];
    const double low[3] = {10, 20, 5};
    ASSERT_TRUE(block.Place(100, 80, 40, low, 2, centre, box));
    // Side 2 puts the block against the +X face: half of 100 plus half the thickness, 50 + 0.5.
    // The thickness is also the box size along X. The tool's Z of 5 lies within the workpiece and
    // is kept.
    EXPECT_EQ(centre[0], 50.5);
    EXPECT_EQ(centre[1], 0);  // a tool below 25 mm puts the block at height 0
    EXPECT_EQ(centre[2], 5);
    EXPECT_EQ(box[0], 1);
    EXPECT_EQ(box[2], 70);
    // This tool is far outside, so the block is held at the edge: X 300 becomes 100 / 2 = 50 and Z
    // -300 becomes -80 / 2 = -40. On side 5 the thickness lies in Y, and the centre is at 40 / 2 +
    // 0.5 = 20.5.
    const double outside[3] = {300, 60, -300};
    ASSERT_TRUE(block.Place(100, 80, 40, outside, 5, centre, box));
    EXPECT_EQ(centre[0], 50);
    EXPECT_EQ(centre[1], 20.5);
    EXPECT_EQ(centre[2], -40);
    EXPECT_EQ(box[1], 1);
    ASSERT_TRUE(block.Place(100, 80, 40, outside, 1, centre, box));
    EXPECT_EQ(centre[1], 20);  // the smaller of c/2 and the tool height
    EXPECT_EQ(centre[2], -40.5);
    // Sides 1, 2 and 5 are placed above; 6 and 0, on either end of the range, are refused.
    EXPECT_FALSE(block.Place(100, 80, 40, outside, 6, centre, box));
    EXPECT_FALSE(block.Place(100, 80, 40, outside, 0, centre, box));
}

TEST(SettingTools, EdgeFinderTypes) {
    const struct {
        int type, count;
        double offset, lastRadius;
    } cases[] = {{1, 3, 2.4, 3}, {2, 4, 1.7, 2}, {3, 3, 4.4, 5}, {7, 3, 4.4, 5}};
    for (const auto& c : cases) {
        CMillEdgeFinder finder;
        // A contact is set first, so that the zeros checked below prove that Init clears an
        // earlier one.
        finder.SetContact(0.5, 90, 1);
        finder.Init(c.type);
        EXPECT_EQ(finder.m_sectionCount, c.count) << c.type;
        EXPECT_NEAR(finder.m_offset, c.offset, 1e-12);
        EXPECT_EQ(finder.m_radii[c.count - 1], c.lastRadius);
        // The radius after the last section is 0, also when a type has fewer sections than
        // another. Type 7 gets the sizes of type 3 but keeps its own number in the index, 6.
        EXPECT_EQ(finder.m_radii[c.count], 0);
        EXPECT_EQ(finder.m_offsetAngle, 0);
        EXPECT_EQ(finder.m_contact, 0);
        EXPECT_EQ(finder.m_typeIndex, c.type - 1);
    }
    EXPECT_NE(CMillEdgeFinder::PartPath(2, true).find("2_up.txt"), std::string::npos);
    // An unknown type falls back to the files of type 3, as it does for the sizes.
    EXPECT_NE(CMillEdgeFinder::PartPath(9, false).find("3_down.txt"), std::string::npos);
}
