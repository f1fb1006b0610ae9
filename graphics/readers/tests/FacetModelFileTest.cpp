/*
 * Checks the reader of facet models, which takes ASCII STL and a looser form with "scale",
 * "offset", "material", "texid", "texvertex" and "return" lines. A "facet" line sets the normal,
 * corner lines follow, and the third corner completes a triangle, which takes the material in
 * force. The textured form starts grey and the plain form starts with the caller's colour. On
 * damage or a missing file the caller's array keeps what it had.
 */
#include "graphics/readers/FacetModelFile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Reads in the textured form. The expected code is a parameter, and the error starts at -1 so that
// a reader that sets nothing is noticed.
std::vector<_stl_triangle_ext> Read(const std::string& text, int expectedError = kReadDone) {
    std::istringstream in(text);
    std::vector<_stl_triangle_ext> triangles;
    int error = -1;
    ReadTexturedFacetModel(in, triangles, error);
    EXPECT_EQ(error, expectedError);
    return triangles;
}

// Takes the plain triangle type by reference, so textured triangles can be passed as well.
void ExpectCorner(const _stl_triangle& t, int i, double x, double y, double z) {
    EXPECT_DOUBLE_EQ(t.vertices[i][0], x) << "corner " << i;
    EXPECT_DOUBLE_EQ(t.vertices[i][1], y) << "corner " << i;
    EXPECT_DOUBLE_EQ(t.vertices[i][2], z) << "corner " << i;
}

// Two facets over the same three points with opposite normals and winding, so a test can tell them
// apart. Lines such as "outer loop" and "endfacet" carry no data for the reader.
const char kStl[] =
    "solid part\n"
    "  facet normal 0 0 1\n    outer loop\n"
    "      vertex 0 0 0\n      vertex 1 0 0\n      vertex 0 1 0\n"
    "    endloop\n  endfacet\n"
    "  facet normal 0 0 -1\n    outer loop\n"
    "      vertex 0 0 0\n      vertex 0 1 0\n      vertex 1 0 0\n"
    "    endloop\n  endfacet\n"
    "endsolid part\n";

TEST(FacetModel, AsciiStlReadsOneTrianglePerFacet) {
    const auto t = Read(kStl);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_DOUBLE_EQ(t[1].normal[2], -1);
    ExpectCorner(t[1], 1, 0, 1, 0);
    EXPECT_FALSE(t[0].textured);
    EXPECT_EQ(t[0].textureNumber, 0);
    EXPECT_FLOAT_EQ(t[0].material[0], 0.5f);  // the textured form starts grey
    EXPECT_FLOAT_EQ(t[0].material[3], 0.5f);

    // The plain form reads the same file with the caller's colour.
    std::istringstream in(kStl);
    std::vector<_stl_triangle> plain;
    const float blue[4] = {0, 0.3f, 0.5f, 0.5f};
    int error = -1;
    ReadFacetModel(in, blue, plain, error);
    EXPECT_EQ(error, kReadDone);
    ASSERT_EQ(plain.size(), 2u);
    // The caller's 0.3 and not the grey 0.5 that the textured form starts with.
    EXPECT_FLOAT_EQ(plain[0].material[1], 0.3f);
}

TEST(FacetModel, ScaleOffsetMaterialAndEnd) {
    const auto t = Read(
        "scale 2 2 2\noffset 10 0 0\n"
        "facet normal 0 1 0\nvertex 1 1 1\nvertex 0 0 0\nvertex 1 0 0\n"
        "material 1 0 0 1\n"
        "facet normal 0 0 1\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
        "return\n"
        "facet normal 0 0 1\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n");
    // Three facets are written but "return" ends the reading before the last.
    ASSERT_EQ(t.size(), 2u);
    // The scale comes first, then the offset: 1 * 2 + 10 = 12. The other way round it would be (1
    // + 10) * 2 = 22.
    ExpectCorner(t[0], 0, 12, 2, 2);
    EXPECT_DOUBLE_EQ(t[0].normal[1], 1);  // the normal stays as written
    // The material line comes after this triangle was complete, so it colours only the next one.
    EXPECT_FLOAT_EQ(t[0].material[0], 0.5f);
    EXPECT_FLOAT_EQ(t[1].material[0], 1.0f);
    EXPECT_FLOAT_EQ(t[1].material[1], 0.0f);
}

TEST(FacetModel, TexturedAndPlainTriangles) {
    const auto t = Read(
        "facet normal 0 0 1\ntexid 2\n"
        "texvertex 0 0 0 0 0\ntexvertex 1 0 10 0 0\ntexvertex 1 1 10 10 0\n"
        "facet normal 0 0 1\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
        // Texture corners then a plain last corner: the triangle is plain.
        "facet normal 0 0 1\ntexid 1\ntexvertex 0 0 0 0 0\ntexvertex 1 0 1 0 0\nvertex 1 1 0\n"
        // A texture number outside a triangle changes nothing.
        "texid 7\n"
        "facet normal 0 0 1\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n");
    ASSERT_EQ(t.size(), 4u);
    EXPECT_TRUE(t[0].textured);
    EXPECT_EQ(t[0].textureNumber, 2);
    EXPECT_FLOAT_EQ(t[0].texCoords[2][0], 1);
    EXPECT_FLOAT_EQ(t[0].texCoords[2][1], 1);
    // A "texvertex" line holds the two texture coordinates first and then the point: "1 1 10 10 0"
    // is (1, 1) at (10, 10, 0).
    ExpectCorner(t[0], 2, 10, 10, 0);
    EXPECT_FALSE(t[1].textured);
    // The "texid 2" of the triangle before isn't carried over: the number starts again at 0 with
    // the next triangle.
    EXPECT_EQ(t[1].textureNumber, 0);
    EXPECT_FALSE(t[2].textured);
    // The plain last corner decides that the triangle is not textured, yet the number from its own
    // "texid" line stays.
    EXPECT_EQ(t[2].textureNumber, 1);
    EXPECT_EQ(t[3].textureNumber, 0);
}

TEST(FacetModel, OpenTrianglesAndStrayCorners) {
    // Corners before the first facet are skipped; a second facet line before the third corner
    // renews the normal and keeps the corners; a triangle left open at the end is dropped.
    const auto t = Read(
        "vertex 9 9 9\ntexvertex 1 1 9 9 9\n"
        "facet normal 1 0 0\nvertex 1 0 0\nvertex 2 0 0\n"
        "facet normal 0 0 1\nvertex 3 0 0\n"
        "facet normal 0 0 1\nvertex 0 0 0\nvertex 1 0 0\n");
    // The first three corners after the stray ones make the triangle. The last facet has two
    // corners and adds nothing.
    ASSERT_EQ(t.size(), 1u);
    EXPECT_DOUBLE_EQ(t[0].normal[0], 0);
    EXPECT_DOUBLE_EQ(t[0].normal[2], 1);
    ExpectCorner(t[0], 0, 1, 0, 0);
    // This corner was written after the second "facet" line, while corner 0 comes from before it.
    ExpectCorner(t[0], 2, 3, 0, 0);
}

// The breaches are a line of 1024 blanks after a complete model, a first word that is too long, a
// second word that is too long, and a number beyond a double. In the last text each number fits,
// but 1e300 * 1e30 = 1e330 is above the largest double, about 1.8e308, so the scaled result has to
// be checked too.
TEST(FacetModel, DamagedFilesLeaveTheArray) {
    const std::string cases[] = {
        std::string(kStl) + std::string(1024, ' ') + "\n",
        "averyveryverylongword1 0 0 0\n",
        "facet normalsofar 0 0 1\n",
        "facet normal 0 0 1\nvertex 1e999 0 0\n",
        "scale 1e30 1e30 1e30\nfacet normal 0 0 1\nvertex 1e300 0 0\n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        std::istringstream in(text);
        std::vector<_stl_triangle_ext> triangles(1);
        int error = -1;
        std::string why;
        ReadTexturedFacetModel(in, triangles, error, &why);
        EXPECT_EQ(error, kReadDamaged);
        EXPECT_FALSE(why.empty());
        // The entry from before is still the only one, even where whole triangles were read ahead
        // of the damage.
        EXPECT_EQ(triangles.size(), 1u);
    }
}

TEST(FacetModel, MissingFile) {
    std::vector<_stl_triangle_ext> triangles(2);
    int error = -1;
    LoadTexturedFacetModel("/nonexistent/model.txt", triangles, error);
    EXPECT_EQ(error, kReadNoFile);
    EXPECT_EQ(triangles.size(), 2u);
    FreeTexturedTriangleArray(triangles);
    EXPECT_TRUE(triangles.empty());
}

}  // namespace
