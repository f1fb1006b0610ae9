// The section dialog's readings: Ra of the cutting-mark levels, the coordinate systems by machine
// kind, the reading at a point and its texts.
#include "app/documents/SectionMeasure.h"

#include "models3d/workpiece/MillingWorkpiece.h"

#include <gtest/gtest.h>

namespace {

TEST(SectionMeasure, RoughnessOfTheLevels) {
    struct Case {
        double level;
        float ra;
    } cases[] = {{-1, 0}, {0, 0}, {0.5, 80}, {1, 80}, {1.5, 60}, {2, 40}, {3.5, 15}, {5, 5}, {7.5, 0.94f}, {8, 0.63f}, {12, 0.63f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(LevelToRoughness(c.level), c.ra) << c.level;
}

TEST(SectionMeasure, TheSinumerikKindsHaveNoG58AndG59) {
    for (int kind : {1, 2, 3}) {
        const auto names = SectionCoordinateSystems(kind, "W", "B");
        ASSERT_EQ(names.size(), 7u) << kind;
        EXPECT_EQ(names.back(), "G57");
    }
    const auto fanuc = SectionCoordinateSystems(6, "W", "B");
    EXPECT_EQ(fanuc, (std::vector<std::string>{"W", "B", "G53", "G54", "G55", "G56", "G57", "G58", "G59"}));
    EXPECT_EQ(SectionCoordinateMode(5), 5);
    // G58 and G59 are converted as themselves, not as G53.
    EXPECT_EQ(SectionCoordinateMode(7), 7);
    EXPECT_EQ(SectionCoordinateMode(8), 8);
    EXPECT_EQ(SectionCoordinateMode(9), 2);
}

TEST(SectionMeasure, ReadingAtAPointAndItsTexts) {
    CMillingWorkpiece wp;  // 100 x 100 x 40 on 200 cells of 0.5 mm
    // Plan (10, 80) is node column 20, row (100 - 80) / 0.5 = 40.
    const size_t node = size_t(wp.NodeIndex(20, 40));
    wp.m_heights[node] = 32.5;
    wp.m_roughness[node] = 6.5;
    SectionReading r;
    ASSERT_EQ(ReadSectionPoint(wp, 10, 80, r), 1);
    EXPECT_EQ(r.height, 32.5);
    EXPECT_EQ(r.level, 6);
    EXPECT_FLOAT_EQ(r.roughness, 1.875f);
    SectionTexts t = FormatSectionTexts(-40, 30.25, r);
    EXPECT_EQ(t.x, "-40.000");
    EXPECT_EQ(t.y, "30.250");
    EXPECT_EQ(t.height, "32.500");
    EXPECT_EQ(t.level, "6");
    EXPECT_EQ(t.roughness, "Ra 1.88");

    // Cut through: no marks left. Outside: nothing read.
    wp.m_heights[node] = 0;
    ASSERT_EQ(ReadSectionPoint(wp, 10, 80, r), 1);
    EXPECT_EQ(r.level, 0);
    t = FormatSectionTexts(0, 0, r);
    EXPECT_TRUE(t.level.empty());
    EXPECT_TRUE(t.roughness.empty());
    r.height = 7;
    EXPECT_EQ(ReadSectionPoint(wp, 100.5, 80, r), 0);
    EXPECT_EQ(ReadSectionPoint(wp, 10, -1, r), 0);
    EXPECT_EQ(r.height, 7);
}

}  // namespace
