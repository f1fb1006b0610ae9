// The readers take "1.5" as one and a half whatever the locale's decimal sign is.
#include "graphics/readers/ComponentLinkFile.h"
#include "graphics/readers/ControlDrawingFile.h"
#include "graphics/readers/DrawingFile.h"
#include "graphics/readers/FacetModelFile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>

namespace {

// Runs four readers under a locale whose decimal sign is a comma. Each input has fractions with a
// point, so a parser that followed the locale would stop at the point and miss the expected
// values.
TEST(Readers, NumbersInACommaLocale) {
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the de_DE.UTF-8 locale is missing; tools/install-deps.sh generates it";
    const float colour[4] = {0, 0, 0, 1};
    int error = -1;

    std::istringstream model("scale 1.5 1 1\nfacet normal 0 0 1\nvertex 2.5 0 0\nvertex 0 0 0\nvertex 0 1 0\n");
    std::vector<_stl_triangle> triangles;
    ReadFacetModel(model, colour, triangles, error);
    ASSERT_EQ(triangles.size(), 1u);
    // Scale 1.5 times 2.5, with no offset, is 3.75.
    EXPECT_DOUBLE_EQ(triangles[0].vertices[0][0], 3.75);

    std::istringstream drawing("circle\n1.5,2.25 0.5\n");
    CDrawingRecords records;
    ReadDrawing(drawing, colour, records, error);
    ASSERT_EQ(records.circles.size(), 1u);
    // Here the comma separates x from y; it must not be taken as a decimal sign.
    EXPECT_DOUBLE_EQ(records.circles[0].y, 2.25);
    EXPECT_DOUBLE_EQ(records.circles[0].radius, 0.5);

    std::istringstream panel("switch\n0.5,1 2.5 1 0\n");
    CControlDrawingRecords controls;
    ReadControlDrawing(panel, colour, controls, error);
    ASSERT_EQ(controls.switches.size(), 1u);
    EXPECT_DOUBLE_EQ(controls.switches[0].size, 2.5);

    // The empty line at the end closes the link record; without it there would be no record to
    // check.
    std::istringstream link("axis 1 io 2 0 0\nmaterial 0.5 0 0 1\n1.5,0.25,3\n\n");
    std::vector<LAB_LINK> links;
    ReadComponentLinks(link, colour, links, error);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_FLOAT_EQ(links[0].material[0], 0.5f);
    EXPECT_DOUBLE_EQ(links[0].points.at(0).y, 0.25);
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
