#include "TestSupport.h"

#include "sharedlib/readers/STLReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>

using lumotest::ReadFile;
using lumotest::TempDir;
using lumotest::WriteFile;

namespace {

using P = std::array<float, 3>;
struct Tri {
    P n, a, b, c;
};

P Normal(const P& a, const P& b, const P& c) {
    P u {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

Tri Make(const P& a, const P& b, const P& c) { return {Normal(a, b, c), a, b, c}; }

std::string Num(float v) { return std::to_string(v); }
std::string Three(const P& p) { return Num(p[0]) + " " + Num(p[1]) + " " + Num(p[2]); }

std::string TextStl(const std::vector<Tri>& tris) {
    std::string s = "solid test\n";
    for (const Tri& t : tris) {
        s += "  facet normal " + Three(t.n) + "\n    outer loop\n";
        for (const P* p : {&t.a, &t.b, &t.c}) s += "      vertex " + Three(*p) + "\n";
        s += "    endloop\n  endfacet\n";
    }
    return s + "endsolid test\n";
}

std::string BinaryStl(const std::vector<Tri>& tris) {
    std::string s(80, 'h');
    std::uint32_t n = std::uint32_t(tris.size());
    s.append(reinterpret_cast<const char*>(&n), 4);  // the build machine is little-endian
    for (const Tri& t : tris) {
        for (const P* p : {&t.n, &t.a, &t.b, &t.c}) s.append(reinterpret_cast<const char*>(p->data()), 12);
        s.append(2, '\0');
    }
    return s;
}

// A unit cube with outward, counter-clockwise facets.
std::vector<Tri> Cube() {
    std::vector<Tri> t;
    auto quad = [&](P a, P b, P c, P d) {
        t.push_back(Make(a, b, c));
        t.push_back(Make(a, c, d));
    };
    quad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});  // bottom
    quad({0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1});  // top
    quad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1});  // front
    quad({0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0});  // back
    quad({0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0});  // left
    quad({1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1});  // right
    return t;
}

struct Patches {
    std::vector<Graphic3dPrimitiveArray*> list;
    CSTLReader reader;
    ~Patches() { reader.ClearG3DPrimitiveArray(list); }
};

int ReadText(const TempDir& dir, const std::string& text, Patches& out) {
    WriteFile(dir / "m.stl", text);
    return out.reader.ReadSTLFile((dir / "m.stl").c_str(), out.list);
}

TEST(STLReader, SingleFacetIsOnePatchWithItsNormal) {
    TempDir dir;
    Patches p;
    ASSERT_EQ(ReadText(dir, TextStl({{{0, 0, 2}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}), p), 1);
    ASSERT_EQ(p.list.size(), 1u);
    const Graphic3dPrimitiveArray& g = *p.list[0];
    EXPECT_EQ(g.m_vertexCount, 3);
    EXPECT_EQ(g.m_indices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(g.m_normals, (std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
}

TEST(STLReader, CubeGivesSixPatchesOfFourSharedVertices) {
    TempDir dir;
    for (bool binary : {false, true}) {
        Patches p;
        std::string data = binary ? BinaryStl(Cube()) : TextStl(Cube());
        ASSERT_EQ(ReadText(dir, data, p), 1) << p.reader.GetErrorText();
        ASSERT_EQ(p.list.size(), 6u);
        for (const Graphic3dPrimitiveArray* g : p.list) {
            EXPECT_EQ(g->m_vertexCount, 4);
            EXPECT_EQ(g->m_indexCount, 6);
            // Flat faces keep the face normal at every vertex.
            for (int v = 1; v < 4; ++v)
                for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(g->m_normals[size_t(3 * v + k)], g->m_normals[size_t(k)]);
        }
        CSTLReader mesh;
        ASSERT_EQ(mesh.ReadSTLFileMesh((dir / "m.stl").c_str()), 1);
        EXPECT_EQ(mesh.GetFacetCount(), 12);
        EXPECT_EQ(mesh.GetVertexCount(), 8);
    }
}

TEST(STLReader, FlatPlateIsOnePatch) {
    std::vector<Tri> plate;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            P a {float(i), float(j), 0}, b {float(i + 1), float(j), 0}, c {float(i + 1), float(j + 1), 0}, d {float(i), float(j + 1), 0};
            plate.push_back(Make(a, b, c));
            plate.push_back(Make(a, c, d));
        }
    }
    TempDir dir;
    Patches p;
    ASSERT_EQ(ReadText(dir, TextStl(plate), p), 1);
    ASSERT_EQ(p.list.size(), 1u);
    EXPECT_EQ(p.list[0]->m_vertexCount, 16);
    EXPECT_EQ(p.list[0]->m_indexCount, 54);
}

TEST(STLReader, FoldAnglesUpTo35DegreesJoinOnePatch) {
    struct Case { double degrees; size_t patches; } cases[] = {{0, 1}, {30, 1}, {40, 2}, {90, 2}};
    for (const Case& c : cases) {
        double r = c.degrees * M_PI / 180;
        float s = float(std::sin(r)), co = float(std::cos(r));
        std::vector<Tri> two = {{{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0.5f, 1, 0}},
                                {{0, s, co}, {1, 0, 0}, {0, 0, 0}, {0.5f, -co, s}}};
        TempDir dir;
        Patches p;
        ASSERT_EQ(ReadText(dir, TextStl(two), p), 1);
        EXPECT_EQ(p.list.size(), c.patches) << c.degrees;
        if (c.patches == 1) {
            EXPECT_EQ(p.list[0]->m_vertexCount, 4);
            // A vertex on the fold carries the mean of both normals.
            const std::vector<float>& n = p.list[0]->m_normals;
            double half = r / 2;
            EXPECT_NEAR(n[1], std::sin(half), 1e-5);
            EXPECT_NEAR(n[2], std::cos(half), 1e-5);
        }
    }
}

TEST(STLReader, WeldingNeedsTheSameCellAndTheTolerance) {
    // Box 0..1000 in x: tolerance 0.01001, a key cell of x is 1000 * 1.001 / 4096 = 0.2444 wide.
    std::vector<Tri> tris = {Make({0, 0, 0}, {1000, 0, 0}, {0, 10, 10}),
                             Make({0.005f, 0, 0}, {1000, 10, 0}, {0, 0, 10}),    // same cell, within t
                             Make({0.24436f, 0, 0}, {0.24448f, 0, 0}, {1, 1, 1})};  // within t, cells differ
    TempDir dir;
    WriteFile(dir / "m.stl", TextStl(tris));
    CSTLReader mesh;
    ASSERT_EQ(mesh.ReadSTLFileMesh((dir / "m.stl").c_str()), 1);
    const auto& f = mesh.GetFacets();
    EXPECT_EQ(f[1].id[0], f[0].id[0]);
    EXPECT_NE(f[2].id[0], f[2].id[1]);
}

// Large enough for the vertex table to grow several times: shared corners get one id, ids are
// numbered in the order their first corner appears, the vertex table holds those first corners.
TEST(STLReader, WeldingLargeMeshesNumbersVerticesInOrderOfFirstUse) {
    std::vector<Tri> tris;
    const int nx = 120, ny = 50;
    auto z = [](int i, int j) { return float(std::sin(i * 0.1) * std::cos(j * 0.13)); };
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            P a {float(i), float(j), z(i, j)}, b {float(i + 1), float(j), z(i + 1, j)};
            P c {float(i + 1), float(j + 1), z(i + 1, j + 1)}, d {float(i), float(j + 1), z(i, j + 1)};
            tris.push_back(Make(a, b, c));
            tris.push_back(Make(a, c, d));
        }
    const size_t shared = tris.size();
    for (int k = 0; k < 3000; ++k) {  // a soup beside it: corners of their own
        float x = 200.0f + float(k % 60) * 3, y = float(k / 60) * 3;
        tris.push_back(Make({x, y, 5}, {x + 1, y, 5}, {x, y + 1, 5}));
    }
    TempDir dir;
    WriteFile(dir / "m.stl", BinaryStl(tris));
    CSTLReader mesh;
    ASSERT_EQ(mesh.ReadSTLFileMesh((dir / "m.stl").c_str()), 1);
    EXPECT_EQ(mesh.GetVertexCount(), (nx + 1) * (ny + 1) + 3 * 3000);
    std::map<std::array<float, 3>, int> ids;
    int next = 1;
    const auto& facets = mesh.GetFacets();
    for (size_t fi = 0; fi < facets.size(); ++fi) {
        for (int c = 0; c < 3; ++c) {
            std::array<float, 3> p {facets[fi].corner[c][0], facets[fi].corner[c][1], facets[fi].corner[c][2]};
            auto [it, added] = ids.try_emplace(p, next);
            if (added) ++next;
            ASSERT_EQ(facets[fi].id[c], it->second) << fi << " " << c << (fi >= shared ? " soup" : "");
            const CSTLReader::Vertex& v = mesh.GetVertices()[size_t(it->second - 1)];
            ASSERT_TRUE(v.x == p[0] && v.y == p[1] && v.z == p[2]);
        }
    }
}

// A folded height field: patches break where neighbours bend by more than 35 degrees. The counts
// are those of the patch growing as it always was (every facet in one patch).
void UnitNormals(std::vector<Tri>& tris) {  // as files carry them
    for (Tri& t : tris) {
        float l = std::sqrt(t.n[0] * t.n[0] + t.n[1] * t.n[1] + t.n[2] * t.n[2]);
        for (float& v : t.n) v /= l;
    }
}

struct PatchCounts {
    size_t patches = 0, vertices = 0, triangles = 0;
};

// The patches of a binary file of the facets, counted.
PatchCounts ReadPatches(const std::vector<Tri>& tris) {
    TempDir dir;
    WriteFile(dir / "m.stl", BinaryStl(tris));
    Patches p;
    PatchCounts counts;
    EXPECT_EQ(p.reader.ReadSTLFile((dir / "m.stl").c_str(), p.list), 1);
    counts.patches = p.list.size();
    for (const Graphic3dPrimitiveArray* g : p.list) {
        counts.vertices += size_t(g->m_vertexCount);
        counts.triangles += g->m_indices.size() / 3;
    }
    return counts;
}

std::vector<Tri> FoldedSurface(int nx, int ny) {
    auto z = [](int i, int j) { return 1.6f * std::sin(float(i) * 0.7f) * std::cos(float(j) * 0.9f); };
    std::vector<Tri> tris;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            P a {float(i), float(j), z(i, j)}, b {float(i + 1), float(j), z(i + 1, j)};
            P c {float(i + 1), float(j + 1), z(i + 1, j + 1)}, d {float(i), float(j + 1), z(i, j + 1)};
            if ((i + j) % 2) {
                tris.push_back(Make(a, b, c));
                tris.push_back(Make(a, c, d));
            } else {
                tris.push_back(Make(a, b, d));
                tris.push_back(Make(b, c, d));
            }
        }
    UnitNormals(tris);
    return tris;
}

TEST(STLReader, FoldedSurfaceBreaksIntoTheSamePatches) {
    struct Case {
        int nx, ny;
        size_t patches, vertices;
    } cases[] = {{35, 24, 17, 1307}, {300, 200, 789, 87871}};
    for (const Case& k : cases) {
        std::vector<Tri> tris = FoldedSurface(k.nx, k.ny);
        const PatchCounts got = ReadPatches(tris);
        EXPECT_EQ(got.patches, k.patches) << k.nx;
        EXPECT_EQ(got.vertices, k.vertices) << k.nx;
        EXPECT_EQ(got.triangles, tris.size());
    }
}

// A gently curved grid whose inner corners are written a little off in every third facet, so that
// corners of one vertex lie near each other (within 0.0001) or not, and are welded (tolerance 1e-5
// of the extent, same cell) or not. The counts are those of the patch growing as it always was.
TEST(STLReader, CornersWrittenSlightlyOffJoinWhenNear) {
    struct Case {
        float size, off;
        size_t patches, vertices;
    } cases[] = {
        {1.0f, 0.0f, 1, 49},        // exact corners
        {1.0f, 0.00004f, 9, 71},    // near; welded where no cell border falls between
        {0.1f, 0.00004f, 42, 156},  // near, too far apart to weld (tolerance 6e-6)
        {10.0f, 0.0003f, 42, 156},  // welded, not near
    };
    for (const Case& k : cases) {
        const int n = 6;
        auto at = [&](int i, int j, bool off) {
            const bool inner = i > 0 && j > 0 && i < n && j < n;
            return P {float(i) * k.size + (off && inner ? k.off : 0.0f), float(j) * k.size,
                      0.05f * k.size * float((i - 3) * (i - 3) + (j - 3) * (j - 3))};
        };
        std::vector<Tri> tris;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const bool off1 = tris.size() % 3 == 1, off2 = (tris.size() + 1) % 3 == 1;
                tris.push_back(Make(at(i, j, off1), at(i + 1, j, off1), at(i + 1, j + 1, off1)));
                tris.push_back(Make(at(i, j, off2), at(i + 1, j + 1, off2), at(i, j + 1, off2)));
            }
        UnitNormals(tris);
        const PatchCounts got = ReadPatches(tris);
        EXPECT_EQ(got.patches, k.patches) << k.size << " " << k.off;
        EXPECT_EQ(got.vertices, k.vertices) << k.size << " " << k.off;
        EXPECT_EQ(got.triangles, tris.size());
    }
}

TEST(STLReader, BadFilesAreRefusedWithAReason) {
    TempDir dir;
    std::string good = TextStl(Cube());
    std::string binary = BinaryStl(Cube());
    std::string wrongCount = binary;
    wrongCount[80] = 13;
    std::string notANumber = binary;
    const float nan = std::nanf("");
    std::memcpy(&notANumber[84 + 50 * 5 + 12 + 4], &nan, 4);  // a corner of the sixth facet
    // The normal of a facet, not a number or infinite, is refused as well.
    std::string nanNormal = binary, infiniteNormal = binary;
    const float infinite = std::numeric_limits<float>::infinity();
    std::memcpy(&nanNormal[84 + 50 * 2 + 4], &nan, 4);
    std::memcpy(&infiniteNormal[84 + 50 * 7 + 8], &infinite, 4);
    struct Case { std::string data; const char* error; } cases[] = {
        {"", "The model file holds no facets."},
        {"solid x\nendsolid x\n", "The model file holds no facets."},
        {wrongCount, "The facet count of the binary STL file does not match the file's length."},
        {binary.substr(0, binary.size() - 10), "The facet count of the binary STL file does not match the file's length."},
        {notANumber, "The model file holds a broken facet."},
        {nanNormal, "The model file holds a broken facet."},
        {infiniteNormal, "The model file holds a broken facet."},
        {"solid x\n facet normal 0 0 1\n outer loop\n vertex 0 0\n", "The model file holds a broken facet."},
        {"solid x\n facet normal 0 0\n", "The model file holds a broken facet."},
        {"solid x\n facet normal 0 0 1\n outer loop\n vertex 0 0 0\n vertex 1e39 0 0\n vertex 0 1 0\n",
         "The model file holds a broken facet."},
        {good.substr(0, good.find("outer loop", good.size() / 2)), "The model file holds a broken facet."},
    };
    for (const Case& c : cases) {
        Patches p;
        Graphic3dPrimitiveArray* kept = new Graphic3dPrimitiveArray;
        p.list.push_back(kept);
        EXPECT_EQ(ReadText(dir, c.data, p), 0);
        EXPECT_EQ(p.reader.GetErrorText(), c.error);
        ASSERT_EQ(p.list.size(), 1u);
        EXPECT_EQ(p.list[0], kept);
    }
    Patches p;
    EXPECT_EQ(p.reader.ReadSTLFile((dir / "none.stl").c_str(), p.list), 0);
    EXPECT_EQ(p.reader.GetErrorText(), "The model file cannot be opened.");
}

TEST(STLReader, Model3DMRoundTripsToSixDecimals) {
    CG3DModel model;
    for (int i = 0; i < 16; ++i) model.m_values[i] = float(i) * 0.5f - 3.25f;
    auto* g = new Graphic3dPrimitiveArray;
    g->m_vertexCount = 3;
    g->m_vertices = {0, 0, 0, 1.5f, 0, 0, 0, 2.123456f, -7};
    g->m_normals = {0, 0, 1, 0, 0, 1, 0.6f, 0.8f, 0};
    g->m_indexCount = 3;
    g->m_indices = {0, 2, 1};
    g->m_color[0] = 0.25f;
    model.m_patches = {g};
    TempDir dir;
    CSTLReader reader;
    ASSERT_EQ(reader.Write3DMFile((dir / "m.3dm").c_str(), model), 1);
    std::string text = ReadFile(dir / "m.3dm");
    EXPECT_EQ(text.substr(0, 19), "-3.250000 -2.750000");
    CG3DModel back;
    back.m_patches.push_back(new Graphic3dPrimitiveArray);  // replaced, not leaked
    ASSERT_EQ(reader.Read3DMFile((dir / "m.3dm").c_str(), back), 1);
    ASSERT_EQ(back.m_patches.size(), 1u);
    EXPECT_EQ(std::memcmp(back.m_values, model.m_values, sizeof(model.m_values)), 0);
    const Graphic3dPrimitiveArray& r = *back.m_patches[0];
    EXPECT_EQ(r.m_vertexCount, 3);
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_NEAR(r.m_vertices[i], g->m_vertices[i], 1e-6);
        EXPECT_NEAR(r.m_normals[i], g->m_normals[i], 1e-6);
    }
    EXPECT_EQ(r.m_indices, g->m_indices);
    EXPECT_FLOAT_EQ(r.m_color[0], 0.25f);
    EXPECT_FLOAT_EQ(r.m_color[3], 1.0f);

    // Damaged copies leave the model as it was.
    // A last line without its line end reads as well.
    std::string unended = text.substr(0, text.size() - 1);
    WriteFile(dir / "unended.3dm", unended);
    CG3DModel same;
    ASSERT_EQ(reader.Read3DMFile((dir / "unended.3dm").c_str(), same), 1);
    ASSERT_EQ(same.m_patches.size(), 1u);
    EXPECT_EQ(same.m_patches[0]->m_indices, g->m_indices);
    reader.ClearG3DPrimitiveArray(same.m_patches);

    const std::string header = text.substr(0, text.find('\n') + 1);
    const std::string damaged[] = {"", text.substr(0, text.size() - 8), "1 2 3\n", [&] {
        std::string s = text;
        s.replace(s.rfind("0 2 1"), 5, "0 2 9");  // an index outside the patch
        return s;
    }(),
        // Counts larger than what is left, on a last line without its line end.
        header + "1\n0 0 0 1\n2000000000", header + "1\n0 0 0 1\n1\n0 0 0 0 0 0\n1500000000",
        header + "700000000", header + "1\n0 0 0 1\n5\n0 0 0 0 0 0\n"};
    for (const std::string& d : damaged) {
        WriteFile(dir / "bad.3dm", d);
        EXPECT_EQ(reader.Read3DMFile((dir / "bad.3dm").c_str(), back), 0);
        EXPECT_EQ(back.m_patches.size(), 1u);
        EXPECT_EQ(reader.GetErrorText(), "The 3DM model file is damaged.");
    }
    reader.ClearG3DPrimitiveArray(back.m_patches);
    reader.ClearG3DPrimitiveArray(model.m_patches);
}

// Meshes whose welds depend on the order of corners, the cells and the tolerance (0.01001 on the
// box of 1000 the first facet pins): points moved around their neighbours by amounts beside the
// tolerance, some on the boundaries of the x cells (0.2444 wide), facets in random order,
// repeated and degenerate ones, a soup, and all points but the box's in one x cell.
std::vector<std::vector<Tri>> WeldMeshes() {
    std::vector<std::vector<Tri>> meshes;
    std::uint32_t seed = 7;
    auto random = [&] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1 << 24);
    };
    const double t = 1000 * 1.001e-5;
    const double moves[] = {0, 0, 0.5 * t, -0.99 * t, 0.999 * t, 1.0 * t, -1.001 * t, 2 * t};
    for (int kind = 0; kind < 5; ++kind) {
        std::vector<P> bases(300);
        for (P& b : bases) {
            b = {float(random() * 1000), float(random() * 500), float(random() * 300)};
            if (kind == 1) b[0] = float(std::round(b[0] / (1000 * 1.001 / 4096)) * (1000 * 1.001 / 4096));
            if (kind == 4) b[0] = float(500.05 + random() * 0.1);
        }
        std::vector<Tri> m = {Make({0, 0, 0}, {1000, 500, 300}, {0, 0, 0})};
        for (int i = 0; i < 4000; ++i) {
            P c[3];
            for (P& p : c) {
                const P& b = bases[size_t(random() * 300)];
                for (int k = 0; k < 3; ++k)
                    p[size_t(k)] = float(std::clamp(b[size_t(k)] + (kind == 3 ? random() * 40 - 20 : moves[size_t(random() * 8)]),
                                                    0.0, k == 0 ? 1000.0 : k == 1 ? 500.0 : 300.0));
            }
            if (kind == 2 && i % 3 == 0) c[2] = c[1];  // degenerate
            m.push_back(Make(c[0], c[1], c[2]));
            if (kind == 2 && i % 5 == 0) m.push_back(m.back());  // repeated
        }
        meshes.push_back(m);
    }
    return meshes;
}

// A value that is no number anywhere in a binary file (first, middle, last facet): refused, nothing
// kept.
TEST(STLReader, ANumberThatIsNoneAnywhereRefusesTheFile) {
    TempDir dir;
    std::vector<Tri> mesh = WeldMeshes()[3];
    for (size_t at : {size_t(0), mesh.size() / 2, mesh.size() - 1}) {
        std::string data = BinaryStl(mesh);
        const float inf = INFINITY;
        std::memcpy(&data[84 + 50 * at + 12 + 12 * 2 + 4], &inf, 4);
        WriteFile(dir / "m.stl", data);
        CSTLReader reader;
        EXPECT_EQ(reader.ReadSTLFileMesh((dir / "m.stl").c_str()), 0);
        EXPECT_EQ(reader.GetErrorText(), "The model file holds a broken facet.");
        EXPECT_EQ(reader.GetFacetCount(), 0);
        EXPECT_EQ(reader.GetVertexCount(), 0);
    }
}

}  // namespace

struct STLReaderTestAccess {
    static std::vector<std::uint8_t> CellShared(CSTLReader& r) {
        std::vector<std::uint8_t> shared;
        r.WeldVertices(&shared);
        return shared;
    }
    static std::uint32_t KeyOf(const CSTLReader& r, const CSTLReader::Vertex& v) {
        const float p[3] = {v.x, v.y, v.z};
        return r.KeyOf(p);
    }
    // The cell by the quotient and by the quicker product, on each axis.
    static std::array<std::uint32_t, 2> Cells(const CSTLReader& r, double v, int axis, double levels) {
        return {r.CellOf(v, axis, levels), r.QuickCellOf(v, axis, levels)};
    }
    static double Min(const CSTLReader& r, int axis) { return r.m_min[axis]; }
    static double Extent(const CSTLReader& r, int axis) { return r.m_extent[axis]; }
    static double Tolerance(const CSTLReader& r) { return r.m_tolerance; }
};

namespace {

// On meshes of crowded cells every corner takes the earliest vertex of its cell key within the
// tolerance in each coordinate, else makes the next vertex: the rule the weld's table follows.
TEST(STLReader, CrowdedCellsWeldToTheEarliestVertexWithinTheTolerance) {
    TempDir dir;
    size_t joined = 0;
    for (const std::vector<Tri>& tris : WeldMeshes()) {
        WriteFile(dir / "m.stl", BinaryStl(tris));
        CSTLReader mesh;
        ASSERT_EQ(mesh.ReadSTLFileMesh((dir / "m.stl").c_str()), 1);
        const double t = STLReaderTestAccess::Tolerance(mesh);
        std::map<std::uint32_t, std::vector<int>> byKey;
        std::vector<CSTLReader::Vertex> made;
        const auto& facets = mesh.GetFacets();
        for (size_t f = 0; f < facets.size(); ++f) {
            for (int c = 0; c < 3; ++c) {
                const float* p = facets[f].corner[c];
                const CSTLReader::Vertex v {p[0], p[1], p[2]};
                std::vector<int>& cell = byKey[STLReaderTestAccess::KeyOf(mesh, v)];
                int id = 0;
                for (int candidate : cell) {
                    const CSTLReader::Vertex& w = made[size_t(candidate - 1)];
                    if (std::fabs(double(w.x) - v.x) < t && std::fabs(double(w.y) - v.y) < t && std::fabs(double(w.z) - v.z) < t) {
                        id = candidate;
                        break;
                    }
                }
                if (id == 0) {
                    made.push_back(v);
                    id = int(made.size());
                    cell.push_back(id);
                } else if (!(made[size_t(id - 1)].x == v.x && made[size_t(id - 1)].y == v.y && made[size_t(id - 1)].z == v.z)) {
                    ++joined;
                }
                ASSERT_EQ(facets[f].id[c], id) << "facet " << f << " corner " << c;
            }
        }
        ASSERT_EQ(size_t(mesh.GetVertexCount()), made.size());
    }
    EXPECT_GT(joined, 100u);  // corners welded to a vertex they are not on
}

// The weld can tell which vertices share their cell key with another one.
TEST(STLReader, WeldMarksVerticesThatShareTheirCell) {
    // Box 0..1000 x 0..10 x 0..10: a vertex's x cell is 0.2444 wide, its y and z cells 0.00978.
    struct Case {
        std::vector<Tri> tris;
        std::vector<std::uint8_t> shared;
    } cases[] = {
        {Cube(), {0, 0, 0, 0, 0, 0, 0, 0}},
        // (0.1, 0, 0) is beyond the tolerance of (0, 0, 0) but in its cell.
        {{Make({0, 0, 0}, {1000, 0, 0}, {0, 10, 10}), Make({0.1f, 0, 0}, {1000, 10, 0}, {0, 0, 10})}, {1, 0, 0, 1, 0, 0}},
        // Welded corners are one vertex: alone in its cell.
        {{Make({0, 0, 0}, {1000, 0, 0}, {0, 10, 10}), Make({0.005f, 0, 0}, {1000, 10, 0}, {0, 0, 10})}, {0, 0, 0, 0, 0}},
        // Three in one cell, the third within the tolerance of the second.
        {{Make({0, 0, 0}, {1000, 10, 10}, {0.1f, 0, 0}), Make({0.105f, 0, 0}, {0.2f, 0, 0}, {0, 10, 0})}, {1, 0, 1, 1, 0}},
        // A mesh of one point: no tolerance, every corner a vertex of its own, all in one cell.
        {{Make({1, 2, 3}, {1, 2, 3}, {1, 2, 3})}, {1, 1, 1}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        WriteFile(dir / "m.stl", BinaryStl(c.tris));
        CSTLReader mesh;
        ASSERT_EQ(mesh.ReadSTLFileMesh((dir / "m.stl").c_str()), 1);
        EXPECT_EQ(STLReaderTestAccess::CellShared(mesh), c.shared) << c.tris.size() << " facets";
    }
    // Against the keys of all vertices, on meshes of crowded cells.
    size_t marked = 0;
    for (const std::vector<Tri>& tris : WeldMeshes()) {
        WriteFile(dir / "m.stl", BinaryStl(tris));
        CSTLReader mesh;
        ASSERT_EQ(mesh.ReadSTLFileMesh((dir / "m.stl").c_str()), 1);
        const std::vector<CSTLReader::Facet> facets = mesh.GetFacets();
        const std::vector<std::uint8_t> shared = STLReaderTestAccess::CellShared(mesh);
        ASSERT_EQ(shared.size(), mesh.GetVertices().size());
        for (size_t f = 0; f < facets.size(); ++f)  // the ids stay as they were
            ASSERT_EQ(std::memcmp(facets[f].id, mesh.GetFacets()[f].id, sizeof facets[f].id), 0);
        std::map<std::uint32_t, int> perKey;
        for (const CSTLReader::Vertex& v : mesh.GetVertices()) ++perKey[STLReaderTestAccess::KeyOf(mesh, v)];
        for (size_t v = 0; v < shared.size(); ++v) {
            ASSERT_EQ(shared[v], perKey[STLReaderTestAccess::KeyOf(mesh, mesh.GetVertices()[v])] > 1 ? 1 : 0) << v;
            marked += shared[v];
        }
    }
    EXPECT_GT(marked, 100u);
}

// Keys take the cell from a product in place of the quotient: on and beside every cell border,
// and outside the box, the cell is the same.
TEST(STLReader, QuickCellsMatchTheQuotient) {
    TempDir dir;
    WriteFile(dir / "m.stl", BinaryStl({Make({-3.7f, 0.1f, 2}, {996.3f, 10.1f, 2}, {-3.7f, 0.1f, 12.9f})}));
    CSTLReader mesh;
    ASSERT_EQ(mesh.ReadSTLFileMesh((dir / "m.stl").c_str()), 1);
    size_t tried = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double levels = axis == 0 ? 4096 : 1024;
        const double lo = STLReaderTestAccess::Min(mesh, axis), extent = STLReaderTestAccess::Extent(mesh, axis);
        for (int k = -2; k <= int(levels) + 2; ++k) {
            double v = lo + extent * k / levels;
            for (int step = 0; step < 3; ++step) v = std::nextafter(v, -1e300);
            for (int step = 0; step < 7; ++step, v = std::nextafter(v, 1e300)) {
                for (double at : {v, double(float(v))}) {
                    const std::array<std::uint32_t, 2> cells = STLReaderTestAccess::Cells(mesh, at, axis, levels);
                    ASSERT_EQ(cells[0], cells[1]) << "axis " << axis << " at " << at;
                    ++tried;
                }
            }
        }
    }
    EXPECT_GT(tried, 80000u);
}

TEST(STLReader, NextPrime) {
    EXPECT_EQ(CSTLReader::NextPrime(5000), 5003u);
    EXPECT_EQ(CSTLReader::NextPrime(12000000), 12000017u);
    EXPECT_EQ(CSTLReader::NextPrime(7), 7u);
}

}  // namespace
