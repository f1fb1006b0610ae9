// The utility object in an offscreen GL context: primitives caught in feedback mode, the size of
// a pixel, textures and the facet-model list.
#include "graphics/GlauxShapes.h"
#include "graphics/LUMOGL.h"
#include "graphics/readers/tests/BmpTestFile.h"
#include "graphics/tests/Feedback.h"
#include "graphics/tests/GLTestView.h"

#include <gtest/gtest.h>

#include <GL/glu.h>

#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <fstream>
#include <set>

using kt_test::CFeedbackView;
using kt_test::FeedbackPrimitive;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Each test gets its own context and utility object, but the circle settings are globals that
// outlive a test, so SetUp puts them back every time.
class LumoGL : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_view.Ready());
        m_view.MakeCurrent();
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        // The state before any tube is drawn: 12 segments, although UpdateCircleSegments would
        // give 24 for quality 1. The step is 2 * 3.1415926 / 12.
        g_nCircleQuality = 1;
        g_nCircleSegments = 12;
        g_dCircleStep = 0.5235987666666667;
    }

    std::vector<FeedbackPrimitive> Capture(const std::function<void()>& draw, bool cull = false) {
        return m_feedback.Capture(draw, cull);
    }

    // The order matters: the view's constructor makes the context current before the other two are
    // built, and it is destroyed after them.
    CGLTestView m_view{200, 200};
    CFeedbackView m_feedback{200, 40.0};
    CLUMOGL m_gl;
};

size_t Count(const std::vector<FeedbackPrimitive>& primitives, GLenum kind) {
    size_t n = 0;
    for (const auto& p : primitives) n += p.kind == kind;
    return n;
}

// The angles (degrees, 0.01 apart) about +Y at which points of the given radius and height lie.
std::set<long> StationsAt(const std::vector<FeedbackPrimitive>& primitives, double radius, double y) {
    // A turn about +Y carries +X towards -Z, hence the -v.z. Rounding to hundredths of a degree
    // (22.5 becomes 2250) lets the set merge corners shared by neighbouring primitives.
    std::set<long> stations;
    for (const auto& p : primitives)
        for (const auto& v : p.points)
            if (std::fabs(v.y - y) < 1e-3 && std::fabs(std::hypot(v.x, v.z) - radius) < 1e-3)
                stations.insert(std::lround(std::atan2(-v.z, v.x) * 180 / kPi * 100));
    return stations;
}

TEST_F(LumoGL, CylinderSideCloses) {
    const auto side = Capture([&] { m_gl.DrawCylinder(10, 5, false, false); });
    // Every 30-degree sector of the side is covered, the last one too.
    for (int sector = 0; sector < 12; ++sector) {
        // Sector middles are 15, 45, ... 345 degrees, so a facet that covers its sector has its
        // two edges on either side of the middle.
        const double middle = (sector * 30 + 15) * kPi / 180;
        bool covered = false;
        for (const auto& p : side) {
            double lo = 1e9, hi = -1e9;
            for (const auto& v : p.points) {
                double a = std::atan2(v.x, v.z);  // the side's angle t: x = r sin t, z = r cos t
                // atan2 gives -pi to pi; negative angles move up a turn. The small tolerance keeps
                // a start point that rounds to just below 0 from jumping to 2 pi.
                if (a < -1e-4) a += 2 * kPi;
                // The last facet runs from 330 degrees back to 0. Reading 0 as 360 here gives it
                // the range 330 to 360 around 345; otherwise it would seem to span 0 to 330.
                if (sector == 11 && a < 1e-3) a = 2 * kPi;  // the closing pair
                lo = std::min(lo, a);
                hi = std::max(hi, a);
            }
            // 0.6 radians is about 34 degrees, just over one 30-degree facet, so a primitive that
            // spans more of the circle cannot pass for the missing one.
            covered = covered || (lo < middle && middle < hi && hi - lo < 0.6);
        }
        EXPECT_TRUE(covered) << "sector " << sector;
    }
    // With both caps the solid faces outwards: culling back faces keeps half of it.
    const auto all = Capture([&] { glRotated(30, 1, 0, 0); glRotated(20, 0, 1, 0); m_gl.DrawCylinder(10, 5, true, true); });
    const auto front = Capture([&] { glRotated(30, 1, 0, 0); glRotated(20, 0, 1, 0); m_gl.DrawCylinder(10, 5, true, true); }, true);
    EXPECT_EQ(front.size() * 2, all.size());
}

TEST_F(LumoGL, CylinderXHasTwelveFacetsClosedAtTheStart) {
    // 26 vertices are 13 pairs, one vertex at x = 0 and one at x = 25: twelve stations and the
    // closing pair. Each entry holds x, y, z and then the y and z parts of the unit normal.
    const auto strip = CLUMOGL::CylinderXStrip(25, 2);
    ASSERT_EQ(strip.size(), 26u);
    for (int k = 0; k < 12; ++k) {
        // The entries are compared exactly, so t has to be formed with the same shortened pi as in
        // the strip; the full value would differ in the last digits.
        const double t = k * 3.1415926 / 6;  // a little short of pi / 6
        EXPECT_EQ(strip[size_t(2 * k)], (std::array<double, 5> {0, 2 * std::sin(t), 2 * std::cos(t), std::sin(t), std::cos(t)}));
        EXPECT_EQ(strip[size_t(2 * k + 1)][0], 25);
    }
    // A thirteenth station computed from the shortened pi would fall slightly short of a full
    // turn, so the strip must repeat its first pair instead.
    EXPECT_EQ(strip[24], strip[0]) << "closed with the pair at t = 0";
    // Caps lie in the planes x = 0 and x = 25.
    auto caps = [&](bool c0, bool c1) {
        // A primitive counts as a cap when all its points share one x. Side facets reach from 0 to
        // 25 and drop out.
        std::set<long> at;
        for (const auto& p : Capture([&] { m_gl.DrawCylinderX(25, 2, c0, c1); })) {
            bool flat = !p.points.empty();
            for (const auto& v : p.points) flat = flat && std::fabs(v.x - p.points[0].x) < 1e-3;
            if (flat) at.insert(std::lround(p.points[0].x));
        }
        return at;
    };
    EXPECT_EQ(caps(false, false), std::set<long> {});
    EXPECT_EQ(caps(true, false), std::set<long> {0});
    EXPECT_EQ(caps(true, true), (std::set<long> {0, 25}));
}

TEST(GLMaterialRecord, SeventeenFloatsAndAFlagIn72Bytes) {
    GLMaterial m;
    // Each value equals its argument position, so a swapped group shows up: diffuse begins at the
    // fifth and emission ends at the sixteenth.
    m.Set(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17);
    m.flag = 1;
    unsigned char record[72];
    // The filler makes unwritten bytes visible: the padding check passes only if ToRecord itself
    // zeroes the last three bytes.
    std::memset(record, 0xee, sizeof record);
    m.ToRecord(record);
    float shininess = 0;
    // The seventeenth float starts at 16 * 4 = 64, the flag follows at 68, and three padding bytes
    // fill up to 72.
    std::memcpy(&shininess, record + 64, 4);
    EXPECT_EQ(shininess, 17);
    EXPECT_EQ(int(record[68]), 1);
    EXPECT_EQ(record[69] | record[70] | record[71], 0) << "padding";
    const GLMaterial back = GLMaterial::FromRecord(record);
    EXPECT_EQ(back.emission[3], 16);
    EXPECT_EQ(back.diffuse[0], 5);
    EXPECT_EQ(back.flag, 1);
}

TEST_F(LumoGL, RingSectorSteps) {
    // The sector is divided evenly, with both ends always present: 90 degrees gives four steps of
    // 22.5, 100 gives four of 25, and 29 stays one step.
    const struct {
        double a0, a1;
        std::set<long> stations;
    } cases[] = {
        {0, 90, {0, 2250, 4500, 6750, 9000}},
        {0, 29, {0, 2900}},
        {0, 100, {0, 2500, 5000, 7500, 10000}},
        {-45, 45, {-4500, -2250, 0, 2250, 4500}},
    };
    for (const auto& c : cases) {
        const auto drawn = Capture([&] { m_gl.DrawRingSector(2, 5, 10, c.a0, c.a1); });
        // The outer radius 10 is checked at the top, height 2, and the inner radius 5 at the
        // bottom, height 0; both rims must use the same stations.
        EXPECT_EQ(StationsAt(drawn, 10, 2), c.stations) << c.a0 << " to " << c.a1;
        EXPECT_EQ(StationsAt(drawn, 5, 0), c.stations) << c.a0 << " to " << c.a1;
    }
}

TEST_F(LumoGL, BoxFacesOutwardsAndCircleResolution) {
    const auto box = Capture([&] { m_gl.DrawBox(4, 6, 10); });
    double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
    for (const auto& p : box)
        for (const auto& v : p.points) {
            const double c[3] = {v.x, v.y, v.z};
            for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
        }
    // The arguments are height, depth and width: 4 along y from the base plane, 6 along z and 10
    // along x, both centred on 0.
    const double expectLo[3] = {-5, 0, -3}, expectHi[3] = {5, 4, 3};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lo[k], expectLo[k], 1e-4) << k;
        EXPECT_NEAR(hi[k], expectHi[k], 1e-4) << k;
    }
    // Turned about two axes, the box shows three of its six faces, so culling keeps half when all
    // of them are wound outwards.
    auto turned = [&] { glRotated(30, 1, 0, 0); glRotated(40, 0, 1, 0); m_gl.DrawBox(4, 6, 10); };
    EXPECT_EQ(Capture(turned, true).size() * 2, Capture(turned).size());

    // Slots take 12 segments until the first tube, 24 after it.
    auto outline = [&] { m_gl.DrawSlotOutline(2, 0, 0, 10, 0, 0); };
    // The outline has twice the segment count plus two lines: 2 * 12 + 2 = 26 here, and 2 * 24 + 2
    // = 50 after the tube.
    EXPECT_EQ(Count(Capture(outline), GL_LINE_TOKEN), 26u);
    // Drawn only for its side effect: the tube brings g_nCircleSegments in line with quality 1.
    // The captured primitives are not used.
    Capture([&] { m_gl.DrawTubeX(10, 2, true, true); });
    EXPECT_EQ(g_nCircleSegments, 24);
    EXPECT_EQ(Count(Capture(outline), GL_LINE_TOKEN), 50u);
    auto capsule = [&] { m_gl.DrawCapsule(2, -10, 0, 10, 5, 0); };
    GLint depth = 0, seen = 0;
    // Equal depths before and after show that the capsule pops every matrix it pushes; a leftover
    // one would shift whatever is drawn next.
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_FALSE(Capture(capsule).empty());
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &seen);
    EXPECT_EQ(seen, depth);
}

TEST_F(LumoGL, CircleQualityLevels) {
    // Segments are 12 * (level + 1), and level 7 gets the same as level 3. The step for level 2 is
    // the full pi / 18, while the others come from 3.1415926; the comparison is fine enough to
    // tell these apart, so the values must not be evened out.
    const struct {
        int level, segments;
        double step;
    } cases[] = {{0, 12, 0.5235987666666667}, {1, 24, 0.26179938333333336}, {2, 36, 0.17453292519943295},
                 {3, 48, 0.13089969166666668}, {7, 48, 0.13089969166666668}};
    for (const auto& c : cases) {
        g_nCircleQuality = c.level;
        UpdateCircleSegments();
        EXPECT_EQ(g_nCircleSegments, c.segments) << c.level;
        EXPECT_DOUBLE_EQ(g_dCircleStep, c.step) << c.level;
    }
    g_nCircleQuality = 1;
}

TEST_F(LumoGL, AuxiliaryShapes) {
    auto extent = [&](const std::function<void()>& draw, double lo[3], double hi[3]) {
        // Inverted limits let the first point set both ends. If nothing is drawn they stay at 1e9
        // and the checks fail.
        for (int k = 0; k < 3; ++k) lo[k] = 1e9, hi[k] = -1e9;
        for (const auto& p : Capture(draw))
            for (const auto& v : p.points) {
                const double c[3] = {v.x, v.y, v.z};
                for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
            }
    };
    double lo[3], hi[3];
    extent([] { AuxSolidCylinder(3, 8); }, lo, hi);
    // The cylinder hangs from y = 1 down by its height, here to -7, whereas the box below is
    // centred on the origin in the extents checked.
    EXPECT_NEAR(lo[1], 1 - 8, 1e-4);
    EXPECT_NEAR(hi[1], 1, 1e-4);
    EXPECT_NEAR(hi[0], 3, 1e-4);
    extent([] { AuxSolidBox(2, 4, 6); }, lo, hi);
    EXPECT_NEAR(lo[0], -1, 1e-4);
    EXPECT_NEAR(hi[1], 2, 1e-4);
    EXPECT_NEAR(lo[2], -3, 1e-4);
}

TEST_F(LumoGL, PixelSize) {
    // Zero and negative arguments give the fallback 1.0.
    EXPECT_DOUBLE_EQ(GetPixelSize(0), 1.0);
    EXPECT_DOUBLE_EQ(GetPixelSize(-3), 1.0);
    glViewport(0, 0, 200, 200);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-50, 50, -50, 50, -100, 100);  // 0.5 units a pixel
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // In an orthographic view the size of a pixel does not depend on position, so this shift must
    // leave 100 / 200 = 0.5 unchanged.
    glTranslated(7, -3, 20);
    EXPECT_NEAR(GetPixelSize(10), 0.5, 1e-6);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60, 1, 1, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, 100, 0, 0, 0, 0, 1, 0);
    // 2 x 100 x tan(30 degrees) across 200 pixels.
    EXPECT_NEAR(GetPixelSize(5), 2 * 100 * std::tan(kPi / 6) / 200, 1e-3);
}

TEST(LumoGLMatrices, MultiplyAndIdentity) {
    const double a[6] = {1, 2, 3, 4, 5, 6};    // 2 x 3
    const double b[6] = {7, 8, 9, 10, 11, 12};  // 3 x 2
    // Starting from -1 shows that the product overwrites c and does not add to it. Matrices are
    // stored row by row: the first entry is 1*7 + 2*9 + 3*11 = 58.
    double c[4] = {-1, -1, -1, -1};
    MatrixMultiply(a, b, 2, 3, 2, c);
    const double expected[4] = {58, 64, 139, 154};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(c[i], expected[i]) << i;
    double m[16], product[16];
    MatrixIdentity4(m);
    double r[16];
    for (int i = 0; i < 16; ++i) r[i] = i * 0.5 - 3;
    MatrixMultiply(r, m, 4, 4, 4, product);
    for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(product[i], r[i]) << i;
}

class LumoGLFiles : public LumoGL {
protected:
    std::string Path(const std::string& name) const { return QDir(m_dir.path()).filePath(QString::fromStdString(name)).toStdString(); }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // loader opens it.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }

    QTemporaryDir m_dir;
};

TEST_F(LumoGLFiles, TexturesFromBmpFiles) {
    // The first three colours probe the transparency key: pure magenta, pure white and a near
    // white one step off.
    const std::array<int, 3> colours[5] = {{255, 0, 255}, {255, 255, 255}, {254, 255, 255}, {10, 20, 30}, {1, 2, 3}};
    auto colour = [&](int x, int y) { return colours[(x + y) % 5]; };
    // Mipmaps scale a texture to powers of two; width 5 has rows padded to 16 bytes in the file.
    kt_test::WriteBmp(Path("t.bmp"), kt_test::MakeBmp(8, 2, colour));
    kt_test::WriteBmp(Path("t5.bmp"), kt_test::MakeBmp(5, 2, colour));
    kt_test::WriteBmp(Path("8bit.bmp"), kt_test::MakeBmp(5, 2, [](int, int) { return std::array<int, 3>{0, 0, 0}; }, 8));

    const unsigned texture = m_gl.LoadTexture(Path("t.bmp"));
    ASSERT_NE(texture, 0u);
    glBindTexture(GL_TEXTURE_2D, texture);
    std::vector<unsigned char> rgba(8 * 2 * 4);
    // RGB rows 5 pixels wide take 15 bytes. The default alignment of 4 would pad between them, and
    // the two rows would no longer fit the 30-byte buffer read further down.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Exact magenta and exact white become transparent; 254, 255, 255 stays opaque, so the match
    // has no tolerance.
    const int alpha[5] = {0, 0, 255, 255, 255};
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(rgba[x * 4], colours[x][0]) << x;
        EXPECT_EQ(rgba[x * 4 + 3], alpha[x]) << x;
    }
    EXPECT_EQ(m_gl.LoadTexture(Path("8bit.bmp")), 0u);
    EXPECT_EQ(m_gl.LoadTexture(Path("none.bmp")), 0u);

    unsigned rgb = 0;
    ASSERT_EQ(LoadTextureRGB(Path("t5.bmp"), rgb), 1);
    glBindTexture(GL_TEXTURE_2D, rgb);
    std::vector<unsigned char> pixels(5 * 2 * 3);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(pixels[(y * 5 + x) * 3 + k], colours[(x + y) % 5][k]) << x << "," << y << "," << k;
    // The marker value shows that a failed load leaves the caller's texture name alone.
    unsigned untouched = 77;
    EXPECT_EQ(LoadTextureRGB(Path("8bit.bmp"), untouched), 0);
    EXPECT_EQ(untouched, 77u);
    EXPECT_EQ(LoadDibImage(""), nullptr);
    glDeleteTextures(1, &texture);
    glDeleteTextures(1, &rgb);
}

TEST_F(LumoGLFiles, FacetModelList) {
    Write("model.stl",
          "solid part\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 10 0 0\n   vertex 0 10 0\n"
          "  endloop\n endfacet\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 1\n   vertex 5 0 1\n   vertex 0 5 1\n"
          "  endloop\n endfacet\nendsolid part\n");
    unsigned list = 0;
    ASSERT_EQ(m_gl.BuildFacetModelList(list, Path("model.stl")), 1);
    ASSERT_TRUE(glIsList(list));
    const auto drawn = Capture([&] { glCallList(list); });
    EXPECT_EQ(Count(drawn, GL_POLYGON_TOKEN), 2u);

    const unsigned before = list;
    ASSERT_EQ(m_gl.BuildFacetModelList(list, Path("model.stl")), 1);
    // GL may hand out the freed number again, so either the name is the same or the old one no
    // longer names a list.
    EXPECT_TRUE(list == before || !glIsList(before));  // the old list went

    const unsigned old = list;
    std::vector<std::string> logged;
    CLUMOGL::SetLogSink([&](const std::string& text) { logged.push_back(text); });
    // A missing file returns 0 without a log entry, yet the previous list is still deleted and the
    // caller's name set to 0.
    EXPECT_EQ(m_gl.BuildFacetModelList(list, Path("missing.stl")), 0);
    EXPECT_EQ(list, 0u);
    EXPECT_FALSE(glIsList(old));
    EXPECT_TRUE(logged.empty());
    Write("damaged.stl", "facet normal 0 0 1\nvertex 1e999 0 0\n");
    EXPECT_EQ(m_gl.BuildFacetModelList(list, Path("damaged.stl")), 0);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("line 2"), std::string::npos) << logged[0];
    CLUMOGL::SetLogSink(nullptr);
}

TEST_F(LumoGLFiles, DrawingsOfTheMachiningSide) {
    const float colour[4] = {0, 0, 0, 1};
    CDrawingRecords records;
    // Starting at -1 proves that the loader sets error to 0 even when the file is missing.
    int error = -1;
    m_gl.LoadDrawingFile(Path("missing.cir"), colour, records, error);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(records.Empty());

    Write("d.cir", "atext\n0,0,90 A 2\ntext\n1,1 B\n");
    m_gl.LoadDrawingFile(Path("d.cir"), colour, records, error);
    EXPECT_EQ(error, 0);
    ASSERT_EQ(records.texts.size(), 2u);
    // The second entry comes from the text section, whose line gives no angle, so it gets 0.
    EXPECT_FLOAT_EQ(records.texts[1].angle, 0);

    std::vector<std::string> logged;
    CLUMOGL::SetLogSink([&](const std::string& text) { logged.push_back(text); });
    Write("bad.cir", "line\n0,0 1e999,1\n");
    m_gl.LoadDrawingFile(Path("bad.cir"), colour, records, error);
    // The sink holds a reference to logged, so it is removed before an ASSERT can leave the test
    // and destroy the vector.
    CLUMOGL::SetLogSink(nullptr);
    EXPECT_EQ(error, kReadDamaged);
    // The two texts of the earlier drawing survive the failed load.
    EXPECT_EQ(records.texts.size(), 2u);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("bad.cir: line 2"), std::string::npos) << logged[0];
}

TEST(LumoGLGlobal, MadeAndUnsetByItsSlot) {
    EXPECT_EQ(GetLumoGL(), nullptr);
    // The slot owns the object through a type-erased pointer; releasing it must also clear the
    // global, so that GetLumoGL does not return a dangling pointer.
    std::shared_ptr<void> slot = MakeGlobalLumoGL();
    ASSERT_NE(GetLumoGL(), nullptr);
    EXPECT_EQ(static_cast<void*>(GetLumoGL()), slot.get());
    slot.reset();
    EXPECT_EQ(GetLumoGL(), nullptr);
}

}  // namespace
