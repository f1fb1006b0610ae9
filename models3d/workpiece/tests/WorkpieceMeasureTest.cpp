// What the measuring views write over the plan: the picked point's labels, the dimensions of the
// selected segments and the radius labels.
#include "WorkpieceFixture.h"

#include <algorithm>

namespace {

using Measure = WorkpieceFixture;

struct Stepped {
    CMillingWorkpiece wp;
    Stepped() {
        wp.SetDisplayStep(2);
        for (int i = 0; i <= wp.m_cellsX; ++i)
            for (int j = 0; j <= wp.m_cellsY; ++j)
                wp.m_heights[size_t(wp.NodeIndex(i, j))] = j * wp.m_cellSizeY < 50 ? 40.0 : 30.0;
        wp.ComputeSections();
    }
};

TEST_F(Measure, PickedPointLabelsByViewAndPlace) {
    Stepped s;
    struct Case {
        int view;
        double x, y;
        const char* line;
        const char* z;  // empty: no height line
    } cases[] = {
        {0, 20, 80, "x  20.000 y  80.000", "z:  40.000"},
        {1, 20, 20, "x:  20.000 y:  20.000", "z:  30.000"},
        {2, 20, 20, "x:  20.000  y:  20.000", "z:  30.000"},
        {1, 120, 20, "x: 120.000 y:  20.000", ""},
        {2, 0, 50, "x:   0.000  y:  50.000", ""},
    };
    for (const Case& c : cases) {
        s.wp.m_pickX = c.x, s.wp.m_pickY = c.y;
        const WpSketch labels = s.wp.MeasureLabels(c.view);
        EXPECT_EQ(labels.texts.at(0).text, c.line) << c.view;
        const auto z = labels.TextsStartingWith("z:");
        if (*c.z) {
            EXPECT_EQ(z, std::vector<std::string>{c.z}) << c.view;
        } else {
            EXPECT_TRUE(z.empty()) << c.view << " " << c.x;
        }
        EXPECT_EQ(labels.TextsStartingWith("X").size(), c.view == 0 ? 1u : 0u);
    }
    // The chosen coordinate system shifts what is shown, not the picked point.
    s.wp.m_toDisplayCoordinates = [](double& x, double& y) { x -= 50, y -= 50; };
    s.wp.m_pickX = 20, s.wp.m_pickY = 80;
    EXPECT_EQ(s.wp.MeasureLabels(0).texts.at(0).text, "x -30.000 y  30.000");
    EXPECT_EQ(s.wp.m_pickDisplayX, -30);
    EXPECT_EQ(s.wp.m_pickX, 20);
    // Far from the system's origin the line grows rather than losing the last digits.
    s.wp.m_toDisplayCoordinates = [](double& x, double& y) { x -= 1250, y -= 1250; };
    EXPECT_EQ(s.wp.MeasureLabels(0).texts.at(0).text, "x-1230.000 y-1170.000");
    EXPECT_EQ(s.wp.MeasureLabels(2).texts.at(0).text, "x:-1230.000  y:-1170.000");
    // The selected break point: the lower end of the step on the Y profile.
    s.wp.m_sections.selectedAxis = 0, s.wp.m_sections.selectedNode = 50;
    EXPECT_EQ(s.wp.MeasureLabels(0).TextsStartingWith("X").at(0), "X 50.00 Y 50.00 Z 30.00");
}

TEST_F(Measure, SelectedSegmentDimensionsAndOutOfRangeSelection) {
    Stepped s;
    s.wp.m_sections.y.selected = int(s.wp.m_sections.y.segments.size());
    const WpSketch d = s.wp.DimensionSketch(false);
    EXPECT_EQ(s.wp.m_sections.y.selected, 0);
    std::vector<std::string> values;
    for (const WpSketchText& t : d.texts) values.push_back(t.text);
    // Segment 0 of the Y profile runs from plan Y 100 to 51 at 40 deep; the X profile's one
    // segment from 0 to 100 at 30 (its row lies past the step).
    for (const char* v : {" 100.00", "  51.00", "  40.00", "  30.00"})
        EXPECT_NE(std::find(values.begin(), values.end(), v), values.end()) << v;
    EXPECT_TRUE(d.TextsStartingWith("R").empty());
    // The selection is drawn thick.
    EXPECT_TRUE(std::any_of(d.lines.begin(), d.lines.end(), [](const WpSketchLine& l) { return l.width == 3.0f; }));

    const WpSketch all = s.wp.DimensionSketch(true);
    EXPECT_FALSE(all.texts.empty());
    EXPECT_TRUE(std::none_of(all.lines.begin(), all.lines.end(), [](const WpSketchLine& l) { return l.width == 3.0f; }));
}

TEST_F(Measure, RadiusLabelsOnlyForReasonableCurvatures) {
    Stepped s;
    struct Case {
        double curvature;
        int picked;
        const char* label;
    } cases[] = {{0.0005, 1, ""}, {0.05, 1, "R20.00"}, {0.05, 4, ""}, {150, 1, ""}, {1.0 / 1000 * 2, 2, "R500.00"}};
    for (const Case& c : cases) {
        s.wp.m_sections.y.curvature = c.curvature;
        s.wp.m_sections.y.picked = c.picked;
        const auto r = s.wp.RadiusSketch().TextsStartingWith("R");
        if (*c.label) {
            EXPECT_EQ(r, std::vector<std::string>{c.label}) << c.curvature;
        } else {
            EXPECT_TRUE(r.empty()) << c.curvature << " " << c.picked;
        }
    }
}

}  // namespace
