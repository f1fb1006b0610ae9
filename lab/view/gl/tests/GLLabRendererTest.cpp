// The renderer's batches drawn in an offscreen GL context: shapes drawn together must land where
// drawing them one by one puts them, and kept tubes must follow every change.
#include "graphics/tests/GLTestView.h"
#include "lab/view/gl/GLLabRenderer.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kSize = 200;
constexpr double kView[4] = {-100, -100, 100, 100};
constexpr float kRed[4] = {1, 0, 0, 1}, kBlue[4] = {0, 0, 1, 1}, kGreen[4] = {0, 0.6f, 0, 1};

// Pixels that differ between two frames.
int Differing(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

std::vector<CLabRenderer::Point2> Octagon(double r) {
    std::vector<CLabRenderer::Point2> points;
    for (int i = 0; i < 8; ++i) points.push_back({r * std::cos(i * M_PI / 4), r * std::sin(i * M_PI / 4)});
    return points;
}

// Terminals in frames moved, turned (one upside down) and scaled, between tubes (one along the
// bottom, one across) and a label (its box and text) drawn without the depth test, with a terminal
// drawn after it over its corner.
void Terminals(CLabRenderer& r) {
    r.SetNormal(0, 0, 1);
    r.PushTranslate(-40, 30, 2);
    r.RotateZ(30);
    r.SetMaterial(kRed);
    r.FillPolygon({{-10, -5}, {10, -5}, {10, 5}, {-10, 5}});
    r.PushTranslate(25, 0, 1);
    r.SetMaterial(kBlue);
    r.FillPolygon(Octagon(6));
    r.PopFrame();
    r.PopFrame();
    r.TubeSegment({-90, -90, 5}, {90, -60, 5}, 3);
    r.TubeSegment({-90, 10, 5}, {90, 20, 5}, 3);
    r.PushTranslate(40, 40, 0);
    r.Rotate(180, 1, 0, 0);
    r.SetMaterial(kGreen);
    r.FillPolygon({{-8, -8}, {8, -8}, {0, 8}});
    r.Scale(2, 1, 1);
    r.FillPolygon(Octagon(4));
    r.PopFrame();
    r.SetDepthTest(false);
    r.SetMaterial(kBlue);
    r.FillPolygon({{-20, -30}, {20, -30}, {20, -20}, {-20, -20}});
    r.PushTranslate(-18, -29, 0);
    r.Scale(8, 8, 1);
    r.SetMaterial(kRed);
    r.DrawText("K7");
    r.PopFrame();
    r.SetDepthTest(true);
    r.SetMaterial(kRed);
    r.FillPolygon({{60, -40}, {90, -40}, {90, -10}});
    r.PushTranslate(18, -22, -50);
    r.SetMaterial(kGreen);
    r.FillPolygon(Octagon(5));
    r.PopFrame();
}

QImage Frame(CGLTestView& view, CGLLabRenderer& renderer, bool asFrame, const std::function<void(CLabRenderer&)>& draw,
             double zoom = 1.0) {
    view.Begin(kView[0] / zoom, kView[1] / zoom, kView[2] / zoom, kView[3] / zoom);
    if (asFrame) renderer.BeginFrame();
    draw(renderer);
    renderer.Flush();
    return view.Grab();
}

TEST(GLLabRenderer, ShapesDrawnTogetherLandWhereDrawnOneByOne) {
    CGLTestView view(kSize, kSize);
    ASSERT_TRUE(view.Ready());
    CGLLabRenderer renderer;
    // Outside a frame every shape is drawn at once.
    const QImage oneByOne = Frame(view, renderer, false, Terminals);
    const QImage together = Frame(view, renderer, true, Terminals);
    EXPECT_EQ(Differing(oneByOne, together), 0);
    // The shapes are there: the turned terminal, the one upside down, the text box over the tube,
    // the tube's middle, its text, and the terminal over the box's corner.
    const QColor background = view.At(oneByOne, kView, -95, 95);
    for (const auto& [x, y] : {std::pair{-40.0, 30.0}, {40.0, 40.0}, {0.0, -25.0}, {80.0, -30.0}, {0.0, -75.0}})
        EXPECT_NE(view.At(together, kView, x, y), background) << x << "," << y;
    const QColor box = view.At(together, kView, 0, -21);
    EXPECT_NE(view.At(together, kView, 18, -22), box);
    int text = 0;
    for (int x = -18; x < 0; ++x) text += view.At(together, kView, x, -26) != box;
    EXPECT_GT(text, 0);
    // Zoomed in, some shapes lie partly and some wholly outside the window; the one by one drawn
    // by a renderer that never began a frame.
    for (const double zoom : {2.5, 6.0}) {
        CGLLabRenderer never;
        const QImage drawn = Frame(view, never, false, Terminals, zoom);
        EXPECT_EQ(Differing(drawn, Frame(view, renderer, true, Terminals, zoom)), 0) << "zoom " << zoom;
    }
}

TEST(GLLabRenderer, KeptTubesFollowColourPlaceAndZoom) {
    CGLTestView view(kSize, kSize);
    ASSERT_TRUE(view.Ready());
    struct Wire {
        CLabRenderer::Point3 a, b;
        const float* colour;
    };
    std::vector<Wire> wires = {{{-80, 0, 5}, {80, 0, 5}, kRed}, {{0, -80, 5}, {0, 80, 5}, kBlue}};
    const auto draw = [&wires](CLabRenderer& r) {
        for (const Wire& w : wires) {
            r.SetMaterial(w.colour);
            r.TubeSegment(w.a, w.b, 1.5);
        }
    };
    CGLLabRenderer kept;
    const double zooms[] = {1.0, 1.0, 8.0, 0.5};
    for (int step = 0; step < 4; ++step) {
        if (step == 1) wires[0].colour = kGreen;
        if (step == 2) wires[1].b = {30, 80, 5};
        const QImage fromKept = Frame(view, kept, true, draw, zooms[step]);
        CGLLabRenderer fresh;
        const QImage fromFresh = Frame(view, fresh, true, draw, zooms[step]);
        EXPECT_EQ(Differing(fromKept, fromFresh), 0) << "step " << step;
    }
}

// The tube triangles left out as turned away are those the window culls: the same tubes drawn
// with the other winding counted as front, and its front culled, leave none out and cull the same.
TEST(GLLabRenderer, TubeTrianglesLeftOutAreThoseTheWindowCulls) {
    CGLTestView view(kSize, kSize);
    ASSERT_TRUE(view.Ready());
    struct Case {
        const char* name;
        double view[4];
    };
    // A window that scales x and y alike, and one zoomed in that stretches y three times.
    const Case cases[] = {{"square", {-100, -100, 100, 100}}, {"zoomed and stretched", {-30, -10, 30, 10}}};
    const auto draw = [](CLabRenderer& r) {
        r.SetMaterial(kRed);
        r.TubeSegment({-80, -20, 5}, {80, 10, 5}, 6);
        r.TubeSegment({80, 10, 5}, {20, 70, 5}, 6);
        r.SetMaterial(kBlue);
        r.TubeSegment({-10, -80, 5}, {-10, 80, 5}, 2);
    };
    for (const Case& c : cases) {
        QImage frames[2];
        for (const bool otherWinding : {false, true}) {
            view.Begin(c.view[0], c.view[1], c.view[2], c.view[3]);
            glFrontFace(otherWinding ? GL_CW : GL_CCW);
            glCullFace(otherWinding ? GL_FRONT : GL_BACK);
            CGLLabRenderer renderer;
            renderer.BeginFrame();
            draw(renderer);
            renderer.Flush();
            frames[otherWinding] = view.Grab();
            glFrontFace(GL_CCW);
            glCullFace(GL_BACK);
        }
        EXPECT_EQ(Differing(frames[0], frames[1]), 0) << c.name;
        EXPECT_NE(view.At(frames[0], c.view, -10, 0), view.At(frames[0], c.view, c.view[0], c.view[3])) << c.name;
    }
}

// Tubes about a pixel wide are drawn as bands: every pixel whose centre lies inside the round
// outline is drawn, none beyond the square ends' reach (sqrt 2 of the radius), and the band lies at
// the tube's top, over a shape between its axis and its top. In a window that scales x and y alike
// and in one that stretches them.
TEST(GLLabRenderer, TubesAboutAPixelWideKeepTheirOutline) {
    CGLTestView view(kSize, kSize);
    ASSERT_TRUE(view.Ready());
    struct Segment {
        CLabRenderer::Point3 a, b;
    };
    struct Case {
        const char* name;
        double view[4];
        double radius;
        std::vector<Segment> segments;
    };
    // Unit per pixel in the first, two pixels a unit across and two thirds of one up in the second.
    const Case cases[] = {
        {"square",
         {-100, -100, 100, 100},
         1.0,
         {{{-80, 60, 5}, {80, 60, 5}}, {{-60, -80, 5}, {-60, 40, 5}}, {{-20, -70, 5}, {70, 20, 5}}, {{70, 20, 5}, {75, -60, 5}}}},
        {"stretched",
         {-50, -150, 50, 150},
         0.5,
         {{{-40, 100, 5}, {40, 100, 5}}, {{-30, -120, 5}, {-30, 60, 5}}, {{-10, -100, 5}, {35, 40, 5}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double r = c.radius;
        view.Begin(c.view[0], c.view[1], c.view[2], c.view[3]);
        CGLLabRenderer renderer;
        renderer.BeginFrame();
        // A shape across the first segment, between its axis and its top.
        renderer.SetNormal(0, 0, 1);
        renderer.SetMaterial(kGreen);
        const double mid = (c.segments[0].a[0] + c.segments[0].b[0]) / 2, y = c.segments[0].a[1];
        renderer.PushTranslate(0, 0, 5 + 0.6 * r);
        renderer.FillPolygon({{mid - 5, y - 5}, {mid + 5, y - 5}, {mid + 5, y + 5}, {mid - 5, y + 5}});
        renderer.PopFrame();
        renderer.SetMaterial(kRed);
        for (const Segment& s : c.segments) renderer.TubeSegment(s.a, s.b, r);
        renderer.Flush();
        const QImage frame = view.Grab();
        const QColor background = view.At(frame, c.view, c.view[0] + 1, c.view[1] + 1);
        const QColor shape = view.At(frame, c.view, mid - 4, y - 4);
        int missing = 0, beyond = 0, inside = 0;
        for (int py = 0; py < kSize; ++py)
            for (int px = 0; px < kSize; ++px) {
                // The pixel's centre in lab units, and its distance to the nearest segment.
                const double x = c.view[0] + (px + 0.5) * (c.view[2] - c.view[0]) / kSize;
                const double yy = c.view[3] - (py + 0.5) * (c.view[3] - c.view[1]) / kSize;
                if (std::fabs(x - mid) < 6 && std::fabs(yy - y) < 6) continue;
                double d = 1e300;
                for (const Segment& s : c.segments) {
                    const double dx = s.b[0] - s.a[0], dy = s.b[1] - s.a[1];
                    const double t = std::clamp(((x - s.a[0]) * dx + (yy - s.a[1]) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
                    d = std::min(d, std::hypot(x - s.a[0] - t * dx, yy - s.a[1] - t * dy));
                }
                const bool drawn = frame.pixelColor(px, py) != background;
                if (d < r * 0.98) {
                    ++inside;
                    missing += !drawn;
                }
                beyond += drawn && d > r * std::sqrt(2.0) * 1.02;
            }
        EXPECT_GT(inside, 100);
        EXPECT_EQ(missing, 0);
        EXPECT_EQ(beyond, 0);
        EXPECT_NE(view.At(frame, c.view, mid, y), shape);
    }
}

}  // namespace
