// The blank and its grid: quality, blank sizes, display step, the round mapping, node ranges, the
// face a probe comes to and the roughness colours.
#include "WorkpieceFixture.h"

#include <algorithm>
#include <cmath>

namespace {

using Grid = WorkpieceFixture;

bool AllEqual(const std::vector<double>& v, double x) {
    return std::all_of(v.begin(), v.end(), [x](double e) { return e == x; });
}

TEST_F(Grid, AFreshBlankIsTheDefaultBlockOnTheCoarseGrid) {
    CMillingWorkpiece wp;
    EXPECT_EQ(wp.m_cellsX, 200);
    EXPECT_EQ(wp.m_cellsY, 200);
    EXPECT_EQ(wp.NodeCount(), 201 * 201);
    EXPECT_EQ(wp.m_xSize, 100.0);
    EXPECT_EQ(wp.m_ySize, 100.0);
    EXPECT_DOUBLE_EQ(wp.m_cellSizeX, 0.5);
    EXPECT_DOUBLE_EQ(wp.m_cellSizeY, 0.5);
    EXPECT_EQ(wp.GetDisplayStep(), 4);
    EXPECT_EQ(wp.m_displayCellsX, 50);
    EXPECT_DOUBLE_EQ(wp.m_displayCellSizeX, 2.0);
    EXPECT_TRUE(AllEqual(wp.m_heights, 40.0));
    EXPECT_TRUE(AllEqual(wp.m_roughness, 5.0));
    const WpColour blank = {0.5f, 0.5f, 0.0f, 0.5f};
    EXPECT_TRUE(std::all_of(wp.m_colours.begin(), wp.m_colours.end(), [&](const WpColour& c) { return c == blank; }));
}

TEST_F(Grid, QualityChoosesTheCellsAndRefillsEveryNode) {
    CMillingWorkpiece wp;
    struct Case {
        int quality, cells;
    } cases[] = {{2, 500}, {5, 500}, {3, 1000}, {0, 200}, {-4, 200}, {1, 200}};
    for (const Case& c : cases) {
        wp.m_heights[7] = 1.0;
        wp.m_roughness[7] = 2.0;
        wp.m_colours[7] = {1, 1, 1, 1};
        wp.SetQuality(c.quality);
        EXPECT_EQ(wp.m_cellsX, c.cells) << c.quality;
        EXPECT_EQ(wp.m_cellsY, c.cells) << c.quality;
        EXPECT_EQ(wp.m_heights.size(), size_t((c.cells + 1) * (c.cells + 1))) << c.quality;
        EXPECT_EQ(wp.m_heights[7], 40.0) << c.quality;
        EXPECT_EQ(wp.m_roughness[7], 5.0) << c.quality;
        EXPECT_EQ(wp.m_colours[7], wp.m_blankColour) << c.quality;
        EXPECT_DOUBLE_EQ(wp.m_cellSizeX, 100.0 / c.cells) << c.quality;
    }
}

TEST_F(Grid, ARoundBlankTakesItsDiameterForBothSizes) {
    CMillingWorkpiece wp;
    wp.m_roughness[3] = 7.0;
    wp.SetBlank(1, 80, 30, 25);
    EXPECT_EQ(wp.m_round, 1);
    EXPECT_EQ(wp.m_ySize, 80.0);
    EXPECT_EQ(wp.m_sectionX, 40.0);
    EXPECT_EQ(wp.m_sectionY, 40.0);
    EXPECT_DOUBLE_EQ(wp.m_cellSizeY, 0.4);
    EXPECT_TRUE(AllEqual(wp.m_heights, 25.0));
    EXPECT_EQ(wp.m_roughness[3], 7.0);  // grades survive a new blank

    wp.SetBlank(0, 120, 30, 20);
    EXPECT_EQ(wp.m_ySize, 30.0);
    EXPECT_DOUBLE_EQ(wp.m_cellSizeX, 0.6);
    EXPECT_DOUBLE_EQ(wp.m_cellSizeY, 0.15);
}

TEST_F(Grid, ResetSurfaceKeepsTheGradesOfEarlierCuts) {
    CMillingWorkpiece wp;
    wp.m_heights[10] = 3.0;
    wp.m_roughness[10] = 6.5;
    wp.m_colours[10] = wp.m_cutColour;
    wp.ResetSurface();
    EXPECT_EQ(wp.m_heights[10], 40.0);
    EXPECT_EQ(wp.m_colours[10], wp.m_blankColour);
    EXPECT_EQ(wp.m_roughness[10], 6.5);
}

// What the measuring views took of the blank is stale exactly when the revision moved.
TEST_F(Grid, EveryChangeOfTheHeightsMovesTheRevision) {
    CMillingWorkpiece wp;
    const std::string uncut = wp.WpBytes();
    unsigned seen = wp.Revision();
    auto moved = [&] {
        const bool m = wp.Revision() != seen;
        seen = wp.Revision();
        return m;
    };
    wp.CutFlat({50, 45, 0}, {50, 45, 100}, 5);
    EXPECT_FALSE(moved()) << "above the blank";
    wp.CutFlat({50, 30, 0}, {50, 30, 100}, 5);
    EXPECT_TRUE(moved()) << "a groove";
    wp.CutFlat({50, 30, 0}, {50, 30, 100}, 5);
    EXPECT_FALSE(moved()) << "the same groove again";
    EXPECT_TRUE(wp.TouchFlat({50, 20, 0}, {50, 20, 100}, 5));
    EXPECT_FALSE(moved()) << "a contact test";
    ASSERT_EQ(wp.LoadWpBytes(uncut), 1);
    EXPECT_TRUE(moved()) << "a loaded file";
    wp.SetQuality(2);
    EXPECT_TRUE(moved()) << "a new grid";
    wp.SetBlank(0, 80, 60, 30);
    EXPECT_TRUE(moved()) << "a new blank";
}

TEST_F(Grid, OnlyStepsOneTwoAndFourAreDisplaySteps) {
    CMillingWorkpiece wp;
    wp.SetQuality(2);
    struct Case {
        int step, expected, cells;
    } cases[] = {{3, 4, 125}, {1, 1, 500}, {2, 2, 250}, {0, 2, 250}, {4, 4, 125}};
    for (const Case& c : cases) {
        wp.SetDisplayStep(c.step);
        EXPECT_EQ(wp.GetDisplayStep(), c.expected) << c.step;
        EXPECT_EQ(wp.m_displayCellsX, c.cells) << c.step;
        EXPECT_DOUBLE_EQ(wp.m_displayCellSizeY, c.expected * 0.2) << c.step;
    }
}

TEST_F(Grid, TheSquareGridLandsOnTheDiscOfARoundBlank) {
    CMillingWorkpiece wp;
    double x = 100, z = 100;
    wp.MapToRound(x, z);  // a block: nothing moves
    EXPECT_EQ(x, 100.0);

    wp.SetBlank(1, 100, 100, 40);
    struct Case {
        double x, z, mx, mz;
    } cases[] = {
        {100, 100, 85.355, 85.355},  // the corner onto the circle of radius 50
        {50, 50, 50, 50},            // the centre stays
        {100, 50, 100, 50},          // the middle of a side is on the circle already
        {0, 25, 5.279, 27.639},
    };
    for (const Case& c : cases) {
        double mx = c.x, mz = c.z;
        wp.MapToRound(mx, mz);
        EXPECT_NEAR(mx, c.mx, 0.001) << c.x << "," << c.z;
        EXPECT_NEAR(mz, c.mz, 0.001) << c.x << "," << c.z;
        wp.MapFromRound(mx, mz);
        EXPECT_NEAR(mx, c.x, 1e-9);
        EXPECT_NEAR(mz, c.z, 1e-9);
    }
    double nx = 200 * wp.m_cellSizeX, nz = 200 * wp.m_cellSizeY;  // node (200, 200)
    wp.MapToRound(nx, nz);
    EXPECT_NEAR(nx, 85.36, 0.005);
}

TEST_F(Grid, NodeRangesOfRectangles) {
    CMillingWorkpiece wp;
    struct Case {
        int round;
        double xMin, xMax, zMin, zMax;
        int result, i0, i1, j0, j1;
    } cases[] = {
        {0, -20, -1, 10, 20, 0, 0, 0, 0, 0},      // left of the blank
        {0, 101, 120, 10, 20, 0, 0, 0, 0, 0},     // right of it
        {0, 10, 20, 150, 160, 0, 0, 0, 0, 0},     // beyond its far side
        {0, -5, 500, -5, 500, 1, 0, 200, 0, 200}, // all of it
        {0, 10.2, 20.7, 30, 40, 1, 21, 41, 61, 80},
        {0, NAN, 20, 30, 40, 0, 0, 0, 0, 0},
        {1, 40, 60, 40, 60, 1, 21, 179, 21, 179},  // widened by 1 - 1/sqrt(2) of the grid
        {1, -5, 10, 90, 500, 1, 0, 79, 121, 200},
    };
    for (const Case& c : cases) {
        wp.SetBlank(c.round, 100, 100, 40);
        int i0 = -7, i1 = -7, j0 = -7, j1 = -7;
        const int result = wp.GetNodeRange(i0, i1, j0, j1, c.xMin, c.xMax, c.zMin, c.zMax);
        EXPECT_EQ(result, c.result) << c.xMin << " " << c.zMin;
        if (!result || !c.result) continue;
        EXPECT_EQ(i0, c.i0) << c.xMin;
        EXPECT_EQ(i1, c.i1) << c.xMin;
        EXPECT_EQ(j0, c.j0) << c.xMin;
        EXPECT_EQ(j1, c.j1) << c.xMin;
    }
}

TEST_F(Grid, TheFaceAProbeComesTo) {
    CMillingWorkpiece wp;
    wp.SetBlank(0, 100, 80, 40);
    struct Case {
        double x, y, z;
        int face;
    } cases[] = {
        {50, 30, 40, 5},    // over the blank
        {50, 30, -6, 1},    // before the face z = 0, below the top
        {50, 50, -6, 5},    // ... above it by more than the gap less the radius
        {50, 42, -10, 1},   // ... above it, but less than the gap less the radius
        {50, 30, 86, 3},    // beyond z = Y size
        {50, 47, 86, 5},
        {-6, 30, 40, 4},    // left of x = 0
        {-6, 42, 40, 5},
        {106, 30, 40, 2},   // beyond x = X size
        {106, 30, 82, 2},   // ... still within the radius of the far side
        {110, 30, 90, 3},   // the far corner, nearer the face z = Y size
        {120, 30, 90, 2},   // ... nearer the face x = X size
        {120, 70, 90, 5},   // ... high above it
        {110, 30, -20, 1},  // the near corner, nearer z = 0
        {120, 30, -10, 2},
        {120, 70, -10, 5},
        {-10, 30, 90, 3},   // the left far corner
        {-20, 30, 84, 4},
        {-10, 60, 90, 5},
        {-10, 30, -20, 1},  // the left near corner
        {-20, 30, -10, 4},
        {-10, 60, -20, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wp.ClassifyProbeSide(c.x, c.y, c.z, 5.0), c.face) << c.x << ", " << c.y << ", " << c.z;
}

TEST_F(Grid, RoughnessColoursRunFromBlueToRed) {
    struct Case {
        double grade;
        float r, g, b;
    } cases[] = {
        {1, 0, 0, 1},  {0, 0, 0, 1},        {1.5, 0, 2.0f / 7, 1}, {2, 0, 1, 8.0f / 7}, {3, 0, 1, 4.0f / 7},
        {5, 4.0f / 7, 1, 0}, {6, 1, 8.0f / 7, 0}, {7, 1, 4.0f / 7, 0}, {8, 1, 0, 0},         {12, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const WpColour colour = CMillingWorkpiece::RoughnessColour(c.grade);
        EXPECT_NEAR(colour[0], c.r, 1e-6) << c.grade;
        EXPECT_NEAR(colour[1], c.g, 1e-6) << c.grade;
        EXPECT_NEAR(colour[2], c.b, 1e-6) << c.grade;
        EXPECT_EQ(colour[3], 0.5f);
    }
}

TEST_F(Grid, TheClampingFixtureSeesTheBlank) {
    CMillingWorkpiece wp;
    wp.SetBlank(0, 120, 70, 30);
    CWorktable table;
    table.SetWorkpieceSource(&wp);
    double w, l, h;
    table.GetWorkpieceSize(w, l, h);
    EXPECT_EQ(w, 120.0);
    EXPECT_EQ(l, 70.0);
    EXPECT_EQ(h, 30.0);
}

}  // namespace
