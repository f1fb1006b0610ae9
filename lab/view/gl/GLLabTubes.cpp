// The wires' tubes of the lab's GL renderer: the sides and caps of each segment at the detail its
// size on the screen needs, the triangles turned away left out, and the batches kept in buffers
// of the context from frame to frame.
#define GL_GLEXT_PROTOTYPES
#include "lab/view/gl/GLLabRenderer.h"

#include "lab/view/gl/GLMatrix.h"
#include "platform/gl/ScreenScale.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using lab_gl::kPi;
using lab_gl::Multiply;

// The directions round a tube and over a cap for a number of sides, worked out once.
struct RoundTable {
    int slices = 0, rings = 0;
    double slice[CGLLabRenderer::kTubeSlices][2];                            // cos, sin
    double cap[CGLLabRenderer::kCapRings][CGLLabRenderer::kTubeSlices][3];  // unit normals
    // Flat shading takes a triangle's colour from its last corner. A coarse tube gives each facet
    // the colour of its middle, as the finer facets there would have on average: a side corner
    // carries the normal half a step on, and a cap's rim corner the normal half way up, half a step
    // back.
    double sliceShade[CGLLabRenderer::kTubeSlices][2];
    double capShade[CGLLabRenderer::kTubeSlices][3];
};

// The coarser tubes: with an even count of sides a tube seen from above keeps its full width.
constexpr int kCoarseSlices[] = {4, 6};

RoundTable MakeRound(int slices) {
    RoundTable t{};
    t.slices = slices;
    // A coarse cap is a single ring: it is a few pixels across.
    t.rings = slices < CGLLabRenderer::kTubeSlices ? 1 : CGLLabRenderer::kCapRings;
    for (int k = 0; k < slices; ++k) {
        const double a = 2 * kPi * k / slices;
        t.slice[k][0] = std::cos(a);
        t.slice[k][1] = std::sin(a);
        t.sliceShade[k][0] = std::cos(a + kPi / slices);
        t.sliceShade[k][1] = std::sin(a + kPi / slices);
        t.capShade[k][0] = std::sin(kPi / 4) * std::cos(a - kPi / slices);
        t.capShade[k][1] = std::sin(kPi / 4) * std::sin(a - kPi / slices);
        t.capShade[k][2] = std::cos(kPi / 4);
    }
    for (int ring = 1; ring <= t.rings; ++ring) {
        const double polar = kPi / 2 * ring / t.rings;
        for (int k = 0; k < slices; ++k) {
            double* n = t.cap[ring - 1][k];
            n[0] = std::sin(polar) * t.slice[k][0];
            n[1] = std::sin(polar) * t.slice[k][1];
            n[2] = std::cos(polar);
        }
    }
    return t;
}

const RoundTable& Round(int slices) {
    static const RoundTable coarse[] = {MakeRound(kCoarseSlices[0]), MakeRound(kCoarseSlices[1])};
    static const RoundTable fine = MakeRound(CGLLabRenderer::kTubeSlices);
    for (const RoundTable& t : coarse)
        if (t.slices == slices) return t;
    return fine;
}

// How the window's x and y axes lie in lab coordinates (column-major rows, orthonormal), and which
// way the viewer is, when back faces are culled and the projection is parallel. Only the window's
// plane and its side tell which triangles face away: a zoom, which scales the rows, keeps the
// tubes' buffers.
bool WindowFacing(CGLLabRenderer::Facing& facing) {
    GLint front = 0, cullMode = 0, viewport[4] = {};
    glGetIntegerv(GL_FRONT_FACE, &front);
    glGetIntegerv(GL_CULL_FACE_MODE, &cullMode);
    if (front != GL_CCW || cullMode != GL_BACK) return false;
    double m[16], p[16], c[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetIntegerv(GL_VIEWPORT, viewport);
    Multiply(p, m, c);
    if (c[3] != 0.0 || c[7] != 0.0 || c[11] != 0.0 || !(c[15] > 0.0)) return false;
    if (viewport[2] <= 0 || viewport[3] <= 0) return false;
    // In window pixels, then the y row made square to the x row: the turn of each triangle keeps
    // its sign.
    double x[3] = {c[0] * viewport[2], c[4] * viewport[2], c[8] * viewport[2]};
    double y[3] = {c[1] * viewport[3], c[5] * viewport[3], c[9] * viewport[3]};
    const double xLength = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    if (!(xLength > 0.0)) return false;
    for (double& v : x) v /= xLength;
    const double before = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
    const double along = x[0] * y[0] + x[1] * y[1] + x[2] * y[2];
    for (int i = 0; i < 3; ++i) y[i] -= along * x[i];
    // Rows nearly in line: the window sees the lab edge-on.
    const double yLength = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
    if (!(yLength > 1e-9 * before)) return false;
    for (double& v : y) v /= yLength;
    // Square to the window, on the side of the nearer depths.
    double toward[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
    if (toward[0] * c[2] + toward[1] * c[6] + toward[2] * c[10] > 0.0)
        for (double& v : toward) v = -v;
    facing = {x[0], y[0], x[1], y[1], x[2], y[2], toward[0], toward[1], toward[2]};
    return true;
}

bool SameFacing(const CGLLabRenderer::Facing& a, const CGLLabRenderer::Facing& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 1e-9) return false;
    return true;
}

// A tube at most this many pixels in radius is drawn as a band with square ends: their corners
// reach (sqrt 2 - 1) of the radius past the round caps, half a pixel.
constexpr double kBandPixels = 0.5 / (1.4142135623730951 - 1.0);
constexpr int kBand = 2;

// The fewest sides that keep a tube of this radius within half a pixel of its round outline; a
// band where the window's facing is known.
int SlicesFor(double radius, double pixels, bool bandAllowed) {
    const double onScreen = radius * pixels;
    if (bandAllowed && onScreen <= kBandPixels) return kBand;
    for (const int n : kCoarseSlices)
        if (onScreen * (1.0 - std::cos(kPi / n)) <= 0.5) return n;
    return CGLLabRenderer::kTubeSlices;
}

}  // namespace

unsigned CGLLabRenderer::AddVertex(const double p[3], const double n[3], const float colour[4]) {
    Vertex v;
    for (int i = 0; i < 3; ++i) {
        v.position[i] = static_cast<float>(p[i]);
        v.normal[i] = static_cast<float>(n[i]);
    }
    std::copy(colour, colour + 4, v.colour);
    m_vertices.push_back(v);
    return static_cast<unsigned>(m_vertices.size() - 1);
}

// The upper half sphere at a tube's end: the lab is seen from above.
void CGLLabRenderer::AddCap(const Point3& at, double radius, int slices, const float colour[4]) {
    const double top[3] = {at[0], at[1], at[2] + radius}, up[3] = {0.0, 0.0, 1.0};
    const unsigned pole = AddVertex(top, up, colour);
    unsigned previous = 0;
    const RoundTable& round = Round(slices);
    const bool coarse = slices < kTubeSlices;
    for (int ring = 1; ring <= round.rings; ++ring) {
        const unsigned first = static_cast<unsigned>(m_vertices.size());
        for (int k = 0; k < slices; ++k) {
            const double* n = round.cap[ring - 1][k];
            const double p[3] = {at[0] + radius * n[0], at[1] + radius * n[1], at[2] + radius * n[2]};
            AddVertex(p, coarse ? round.capShade[k] : n, colour);
        }
        for (int k = 0; k < slices; ++k) {
            const unsigned a = first + k, b = first + (k + 1) % slices;
            if (ring == 1) {
                m_triangles.insert(m_triangles.end(), {pole, a, b});
            } else {
                const unsigned c = previous + k, d = previous + (k + 1) % slices;
                m_triangles.insert(m_triangles.end(), {c, a, b, c, b, d});
            }
        }
        previous = first;
    }
}

void CGLLabRenderer::TubeSegment(const Point3& a, const Point3& b, double radius) {
    if (!(radius > 0.0)) return;
    // The joint with the segment before has its cap already.
    const bool startCap = !(m_haveLastEnd && m_lastEnd == a && m_lastRadius == radius);
    Tube tube{a, b, radius, {}, startCap};
    std::copy(m_colour, m_colour + 4, tube.colour);
    m_tubes.push_back(tube);
    m_haveLastEnd = true;
    m_lastEnd = b;
    m_lastRadius = radius;
}

void CGLLabRenderer::AddBand(const Tube& tube, const Facing& f) {
    const double x[3] = {f[0], f[2], f[4]}, y[3] = {f[1], f[3], f[5]}, toward[3] = {f[6], f[7], f[8]};
    const double d[3] = {tube.b[0] - tube.a[0], tube.b[1] - tube.a[1], tube.b[2] - tube.a[2]};
    // Along and across the segment as the window shows it; a segment seen end-on is a square.
    double wx = d[0] * x[0] + d[1] * x[1] + d[2] * x[2], wy = d[0] * y[0] + d[1] * y[1] + d[2] * y[2];
    const double seen = std::hypot(wx, wy);
    if (seen > 1e-9 * (1.0 + std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]))) {
        wx /= seen, wy /= seen;
    } else {
        wx = 1.0, wy = 0.0;
    }
    const double r = tube.radius;
    double along[3], across[3];
    for (int i = 0; i < 3; ++i) {
        along[i] = r * (wx * x[i] + wy * y[i]);
        across[i] = r * (-wy * x[i] + wx * y[i]);
    }
    // Counter-clockwise in the window: start right, end right, end left, start left.
    const unsigned first = static_cast<unsigned>(m_vertices.size());
    for (const auto& [end, side] : {std::pair{0, -1.0}, {1, -1.0}, {1, 1.0}, {0, 1.0}}) {
        const Point3& at = end ? tube.b : tube.a;
        const double out = end ? 1.0 : -1.0;
        double p[3];
        for (int i = 0; i < 3; ++i) p[i] = at[i] + out * along[i] + side * across[i] + r * toward[i];
        AddVertex(p, toward, tube.colour);
    }
    m_triangles.insert(m_triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void CGLLabRenderer::AddTube(const Tube& tube, const Facing* facing) {
    if (tube.slices == kBand && facing) {
        AddBand(tube, *facing);
        return;
    }
    const Point3 &a = tube.a, &b = tube.b;
    const double radius = tube.radius;
    const int slices = tube.slices;
    if (tube.startCap) AddCap(a, radius, slices, tube.colour);
    const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (length > 1e-9) {
        // Two unit directions across the segment.
        const double u[3] = {d[0] / length, d[1] / length, d[2] / length};
        double side[3] = {-u[1], u[0], 0.0};
        const double sideLength = std::hypot(side[0], side[1]);
        if (sideLength < 1e-9) {
            side[0] = 1.0;
            side[1] = 0.0;
        } else {
            side[0] /= sideLength;
            side[1] /= sideLength;
        }
        const double up[3] = {u[1] * side[2] - u[2] * side[1], u[2] * side[0] - u[0] * side[2],
                              u[0] * side[1] - u[1] * side[0]};
        const unsigned first = static_cast<unsigned>(m_vertices.size());
        const RoundTable& round = Round(slices);
        const bool coarse = slices < kTubeSlices;
        for (int k = 0; k < slices; ++k) {
            const double c = round.slice[k][0], s = round.slice[k][1];
            const double n[3] = {c * side[0] + s * up[0], c * side[1] + s * up[1], c * side[2] + s * up[2]};
            const double p0[3] = {a[0] + radius * n[0], a[1] + radius * n[1], a[2] + radius * n[2]};
            const double p1[3] = {b[0] + radius * n[0], b[1] + radius * n[1], b[2] + radius * n[2]};
            if (coarse) {
                const double cs = round.sliceShade[k][0], ss = round.sliceShade[k][1];
                const double shade[3] = {cs * side[0] + ss * up[0], cs * side[1] + ss * up[1],
                                         cs * side[2] + ss * up[2]};
                AddVertex(p0, shade, tube.colour);
                AddVertex(p1, shade, tube.colour);
            } else {
                AddVertex(p0, n, tube.colour);
                AddVertex(p1, n, tube.colour);
            }
        }
        for (int k = 0; k < slices; ++k) {
            const unsigned i0 = first + 2 * k, i1 = i0 + 1;
            const unsigned j0 = first + 2 * ((k + 1) % slices), j1 = j0 + 1;
            // Both halves of a coarse facet end at its first side, so they share its colour.
            if (coarse)
                m_triangles.insert(m_triangles.end(), {i0, j0, i1, j0, j1, i1});
            else
                m_triangles.insert(m_triangles.end(), {i0, j0, i1, i1, j0, j1});
        }
    }
    AddCap(b, radius, slices, tube.colour);
}

void CGLLabRenderer::BuildTubes(const Facing* facing) {
    m_vertices.clear();
    m_triangles.clear();
    m_tubeEnds.clear();
    for (const Tube& tube : m_tubes) {
        AddTube(tube, facing);
        m_tubeEnds.push_back(static_cast<unsigned>(m_triangles.size()));
    }
    if (!facing) return;
    // Llvmpipe sets up every triangle on the calling thread, culled or not: those turned away
    // (clockwise in the window) are left out, the ones edge-on kept.
    const Facing& f = *facing;
    std::vector<unsigned> index(m_vertices.size(), ~0u);
    std::vector<Vertex> vertices;
    size_t kept = 0, tube = 0;
    for (size_t t = 0; t + 2 < m_triangles.size(); t += 3) {
        while (tube < m_tubeEnds.size() && m_tubeEnds[tube] <= t) m_tubeEnds[tube++] = static_cast<unsigned>(kept);
        double x[3], y[3];
        for (int k = 0; k < 3; ++k) {
            const float* p = m_vertices[m_triangles[t + k]].position;
            x[k] = f[0] * p[0] + f[2] * p[1] + f[4] * p[2];
            y[k] = f[1] * p[0] + f[3] * p[1] + f[5] * p[2];
        }
        const double ax = x[1] - x[0], ay = y[1] - y[0], bx = x[2] - x[0], by = y[2] - y[0];
        if (ax * by - ay * bx < -1e-6 * std::hypot(ax, ay) * std::hypot(bx, by)) continue;
        for (int k = 0; k < 3; ++k) {
            unsigned& to = index[m_triangles[t + k]];
            if (to == ~0u) {
                to = static_cast<unsigned>(vertices.size());
                vertices.push_back(m_vertices[m_triangles[t + k]]);
            }
            m_triangles[kept++] = to;
        }
    }
    while (tube < m_tubeEnds.size()) m_tubeEnds[tube++] = static_cast<unsigned>(kept);
    m_triangles.resize(kept);
    m_vertices.swap(vertices);
}

int CGLLabRenderer::VisibleRuns(const CachedBatch& batch) {
    double m[16], p[16], c[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    Multiply(p, m, c);
    if (c[3] != 0.0 || c[7] != 0.0 || c[11] != 0.0 || !(c[15] > 0.0) || batch.ends.size() != batch.tubes.size())
        return -1;
    m_runCounts.clear();
    m_runOffsets.clear();
    bool all = true;
    unsigned begin = 0, runEnd = 0;
    for (size_t i = 0; i < batch.tubes.size(); ++i) {
        const Tube& tube = batch.tubes[i];
        const unsigned end = batch.ends[i];
        // A tube and its caps stay within its radius of the segment; a little more for the
        // rounding of their corners.
        double centre[3], half[3];
        for (int k = 0; k < 3; ++k) {
            const double lo = std::min(tube.a[k], tube.b[k]), hi = std::max(tube.a[k], tube.b[k]);
            centre[k] = (lo + hi) / 2.0;
            half[k] = (hi - lo) / 2.0 + tube.radius + 1e-5 * (1.0 + std::max(std::fabs(lo), std::fabs(hi)));
        }
        bool reaches = true;
        for (int row = 0; row < 2 && reaches; ++row) {
            const double at = c[row] * centre[0] + c[4 + row] * centre[1] + c[8 + row] * centre[2] + c[12 + row];
            const double reach =
                std::fabs(c[row]) * half[0] + std::fabs(c[4 + row]) * half[1] + std::fabs(c[8 + row]) * half[2];
            reaches = at - reach <= c[15] && at + reach >= -c[15];
        }
        if (!reaches) {
            all = false;
        } else if (end > begin) {
            if (!m_runCounts.empty() && runEnd == begin) {
                m_runCounts.back() += static_cast<int>(end - begin);
            } else {
                m_runCounts.push_back(static_cast<int>(end - begin));
                m_runOffsets.push_back(reinterpret_cast<const void*>(std::uintptr_t{begin} * sizeof(unsigned)));
            }
            runEnd = end;
        }
        begin = end;
    }
    return all ? -1 : static_cast<int>(m_runCounts.size());
}

void CGLLabRenderer::FlushTubes() {
    if (m_tubes.empty()) return;
    // Tubes come after the shapes drawn over all before them.
    if (!m_overlay.triangles.empty()) DrawBatches();
    // Drawing from arrays leaves the current normal undefined.
    m_normalKnown = false;
    // Seen from above, the lower half of a tube lies under its upper half: with the depth test its
    // facets, which face away, are not drawn at all. Pick passes draw a few tubes in colours of
    // their own: they are not kept.
    constexpr size_t kMaxCachedBatches = 16;
    Facing facing{};
    const bool culled = m_depthTest && WindowFacing(facing);
    const double pixels = kt::PixelsPerUnit(3);
    for (Tube& tube : m_tubes) tube.slices = SlicesFor(tube.radius, pixels, culled);
    if (m_pass != PickPass::None || m_batch >= kMaxCachedBatches) {
        BuildTubes(culled ? &facing : nullptr);
        DrawTriangles(m_vertices.data(), m_triangles.data(), static_cast<int>(m_triangles.size()), m_depthTest);
    } else {
        if (m_cache.size() <= m_batch) m_cache.resize(m_batch + 1);
        CachedBatch& batch = m_cache[m_batch];
        if (batch.buffers[0] == 0) glGenBuffers(2, batch.buffers);
        glBindBuffer(GL_ARRAY_BUFFER, batch.buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.buffers[1]);
        if (batch.tubes != m_tubes || batch.culled != culled || (culled && !SameFacing(batch.facing, facing))) {
            BuildTubes(culled ? &facing : nullptr);
            batch.culled = culled;
            batch.facing = facing;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)),
                         m_vertices.data(), GL_STATIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_triangles.size() * sizeof(unsigned)),
                         m_triangles.data(), GL_STATIC_DRAW);
            batch.triangleCount = static_cast<int>(m_triangles.size());
            batch.tubes.swap(m_tubes);
            batch.ends.swap(m_tubeEnds);
        }
        const int runs = CanBatch() ? VisibleRuns(batch) : -1;
        if (runs < 0)
            DrawTriangles(nullptr, nullptr, batch.triangleCount, m_depthTest);
        else if (runs > 0)
            DrawTriangles(nullptr, nullptr, 0, m_depthTest, true);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        ++m_batch;
    }
    if (m_pass == PickPass::None) {
        // The colour material left the last vertex colour as material: the current one again.
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, m_colour);
        m_materialPending = false;
    }
    m_tubes.clear();
    m_vertices.clear();
    m_triangles.clear();
}
