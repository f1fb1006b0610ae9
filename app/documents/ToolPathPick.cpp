#include "app/documents/ToolPathPick.h"

#include <algorithm>
#include <cmath>

namespace {

// Window coordinates (x, y, depth 0..1) of a model point; false when w vanishes.
bool Project(const double m[16], const double p[16], const int vp[4], const double in[3], double out[3]) {
    double eye[4], clip[4];
    for (int r = 0; r < 4; ++r) eye[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r];
    for (int r = 0; r < 4; ++r) clip[r] = p[r] * eye[0] + p[4 + r] * eye[1] + p[8 + r] * eye[2] + p[12 + r] * eye[3];
    if (std::abs(clip[3]) < 1e-12) return false;
    out[0] = vp[0] + (clip[0] / clip[3] + 1.0) * vp[2] / 2.0;
    out[1] = vp[1] + (clip[1] / clip[3] + 1.0) * vp[3] / 2.0;
    out[2] = (clip[2] / clip[3] + 1.0) / 2.0;
    return true;
}

// Clips a to b against the box and the depth range: the parameter range kept, false when empty.
bool Clip(const double a[3], const double b[3], const double lo[3], const double hi[3], double& t0, double& t1) {
    t0 = 0.0, t1 = 1.0;
    for (int k = 0; k < 3; ++k) {
        const double d = b[k] - a[k];
        if (std::abs(d) < 1e-15) {
            if (a[k] < lo[k] || a[k] > hi[k]) return false;
            continue;
        }
        double e0 = (lo[k] - a[k]) / d, e1 = (hi[k] - a[k]) / d;
        if (e0 > e1) std::swap(e0, e1);
        t0 = std::max(t0, e0);
        t1 = std::min(t1, e1);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

bool ToolPathCentre(size_t count, size_t first, const PathVertex& vertex, double centre[3]) {
    if (count < 2) return false;
    double sum[3] = {0, 0, 0}, total = 0.0, a[3], b[3];
    vertex(first, a);
    for (size_t i = first + 1; i < count; ++i) {
        vertex(i, b);
        const double length = std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) +
                                        (b[2] - a[2]) * (b[2] - a[2]));
        for (int k = 0; k < 3; ++k) sum[k] += length * (a[k] + b[k]) / 2.0;
        total += length;
        std::copy(b, b + 3, a);
    }
    // A path that never moves has no weighted centre.
    if (!(total > 0.0)) return false;
    for (int k = 0; k < 3; ++k) centre[k] = sum[k] / total;
    return true;
}

long PickToolPathSegment(size_t count, size_t first, const PathVertex& vertex, const double modelview[16],
                         const double projection[16], const int viewport[4], int x, int y) {
    if (count < 2 || first + 1 >= count) return -1;
    // The 6 x 6 box about (x - 2, height - y - 2), in window rows from the bottom.
    const double cx = x - 2.0, cy = viewport[3] - y - 2.0;
    const double lo[3] = {cx - 3.0, cy - 3.0, 0.0}, hi[3] = {cx + 3.0, cy + 3.0, 1.0};
    long best = -1;
    double bestDepth = 200000.0;
    double model[3], a[3], b[3];
    vertex(first, model);
    bool aValid = Project(modelview, projection, viewport, model, a);
    for (size_t i = first + 1; i < count; ++i) {
        vertex(i, model);
        const bool bValid = Project(modelview, projection, viewport, model, b);
        double t0, t1;
        if (aValid && bValid && Clip(a, b, lo, hi, t0, t1)) {
            // As a selection hit: the farther depth of the part inside, scaled to 0 .. 200000.
            const double z0 = a[2] + t0 * (b[2] - a[2]), z1 = a[2] + t1 * (b[2] - a[2]);
            const double depth = std::max(z0, z1) * 200000.0;
            if (depth < bestDepth) bestDepth = depth, best = long(i);
        }
        std::copy(b, b + 3, a);
        aValid = bValid;
    }
    return best;
}
