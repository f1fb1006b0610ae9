// The surface strips drawn with flat runs joined look as the strips with every node: the same
// picture from above and tilted, and one rectangle for a flat run.
#include "models3d/workpiece/SurfaceStrip.h"

#include "graphics/tests/Feedback.h"
#include "graphics/tests/GLTestView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr int kNodes = 41;  // nodes on a side of the grid, 1 unit apart

struct Surface {
    std::function<double(int, int)> height;
    std::function<std::array<float, 4>(int, int)> colour;
    std::function<double(int, int)> bend = [](int, int) { return 0.0; };  // x moved off the grid line
};

WpStripNode Node(const Surface& s, int i, int j) {
    WpStripNode n;
    n.colour = s.colour(i, j);
    // The normal of the central differences, as the views make it.
    const int il = std::max(0, i - 1), ir = std::min(kNodes - 1, i + 1);
    const int jl = std::max(0, j - 1), jr = std::min(kNodes - 1, j + 1);
    n.normal = {-(s.height(ir, j) - s.height(il, j)) / (ir - il), -(s.height(i, jr) - s.height(i, jl)) / (jr - jl), 1.0};
    n.height = s.height(i, j);
    n.position = {i - 20.0 + s.bend(i, j), j - 20.0, n.height};
    return n;
}

// Every node sent: the picture to match.
void DrawEveryNode(const Surface& s) {
    for (int i = 0; i + 1 < kNodes; ++i) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j < kNodes; ++j)
            for (int c : {i, i + 1}) {
                const WpStripNode n = Node(s, c, j);
                glColor4fv(n.colour.data());
                glNormal3dv(n.normal.data());
                glVertex3dv(n.position.data());
            }
        glEnd();
    }
}

void DrawJoined(const Surface& s) {
    for (int i = 0; i + 1 < kNodes; ++i)
        DrawSurfaceStrip(GL_TRIANGLE_STRIP, kNodes, true,
                         [&](int j, int line, WpStripNode& n) { n = Node(s, line ? i + 1 : i, j); });
}

QImage Picture(CGLTestView& view, double tilt, const std::function<void()>& draw) {
    // The light is placed through the model view: the one of the picture before must not turn it.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    view.Begin(-25, -25, 25, 25);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glRotated(tilt, 1, 0.4, 0);
    draw();
    glDisable(GL_COLOR_MATERIAL);
    return view.Grab();
}

int Differences(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

size_t Triangles(const std::function<void()>& draw) {
    return kt_test::CFeedbackView(64, 40).Capture(draw).size();
}

TEST(SurfaceStripTest, JoinedFlatRunsDrawTheSamePictureWithFewerTriangles) {
    CGLTestView view(256, 256);
    ASSERT_TRUE(view.Ready());
    const std::array<float, 4> grey{0.7f, 0.7f, 0.7f, 1}, blue{0.2f, 0.3f, 0.9f, 1};
    auto flat = [](int, int) { return 10.0; };
    auto plain = [&](int, int) { return grey; };
    const size_t every = size_t(2 * (kNodes - 1) * (kNodes - 1));
    const struct {
        const char* what;
        Surface surface;
        size_t most, least;  // triangles drawn
    } cases[] = {
        {"uncut: a rectangle a strip", {flat, plain}, size_t(2 * (kNodes - 1)), size_t(2 * (kNodes - 1))},
        {"a pocket 3 deep", {[](int i, int j) { return i > 10 && i < 25 && j > 5 && j < 30 ? 7.0 : 10.0; }, plain},
         every / 4, 2 * (kNodes - 1)},
        {"a band of another colour", {flat, [&](int, int j) { return j > 12 && j < 17 ? blue : grey; }}, every / 4,
         2 * (kNodes - 1)},
        {"a groove of changing depth", {[](int i, int j) { return 10.0 - 4.0 * std::exp(-0.1 * (j - 20) * (j - 20)) - 0.01 * i; }, plain},
         every, every},
        {"a slope: not one height", {[](int, int j) { return 0.1 * j; }, plain}, every, every},
        {"grid lines bent off the straight", {flat, plain, [](int i, int j) { return 0.01 * std::sin(i + 0.7 * j); }},
         every, every},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t joined = Triangles([&] { DrawJoined(c.surface); });
        EXPECT_LE(joined, c.most);
        EXPECT_GE(joined, c.least);
        EXPECT_EQ(Triangles([&] { DrawEveryNode(c.surface); }), every);
        for (double tilt : {0.0, 50.0}) {
            const QImage expected = Picture(view, tilt, [&] { DrawEveryNode(c.surface); });
            const QImage drawn = Picture(view, tilt, [&] { DrawJoined(c.surface); });
            // A pixel or two on an edge where the diagonals now run elsewhere.
            EXPECT_LE(Differences(drawn, expected), 4) << "tilt " << tilt;
        }
    }
}

}  // namespace
