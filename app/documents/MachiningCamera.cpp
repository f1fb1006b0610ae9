/*
 * Keeps an orthographic view as a centre, a visible height and two angles, and turns drags, wheel
 * steps and box fits into changes of these. The view axes are derived afresh from the angles
 * whenever a method needs them. Fit also records the height that later limits zooming out.
 */
#include "app/documents/MachiningCamera.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kRadian = 3.14159265358979323846 / 180.0;
}

void CMachiningCamera::Rotate(double yawDegrees, double pitchDegrees) {
    m_yaw = std::fmod(m_yaw + yawDegrees, 360.0);
    m_pitch = std::clamp(m_pitch + pitchDegrees, -90.0, 90.0);
}

// Right stays horizontal at every tilt, so the view never rolls and stays defined looking straight
// down. Yaw 0 and pitch 0 give right +X, up +Y, back +Z.
void CMachiningCamera::Axes(Vec3& right, Vec3& up, Vec3& back) const {
    const double y = m_yaw * kRadian, p = m_pitch * kRadian;
    back = {std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)};
    right = {std::cos(y), 0.0, -std::sin(y)};
    // up = back x right
    up = {back[1] * right[2] - back[2] * right[1], back[2] * right[0] - back[0] * right[2],
          back[0] * right[1] - back[1] * right[0]};
}

void CMachiningCamera::Pan(double dx, double dy, int pixelsHigh) {
    if (pixelsHigh <= 0) return;
    Vec3 right, up, back;
    Axes(right, up, back);
    // Millimetres per pixel: at height 2000 in 1000 pixels, a drag of 10 to the right moves the
    // centre 20 mm left.
    const double s = m_height / pixelsHigh;
    for (int a = 0; a < 3; ++a) m_centre[size_t(a)] -= (dx * right[size_t(a)] - dy * up[size_t(a)]) * s;
}

bool CMachiningCamera::ZoomAt(double factor, double px, double py, int w, int h) {
    if (!(factor > 0.0) || factor == 1.0) return false;
    const double next = m_height * factor;
    // Each limit refuses only its own direction, so a camera already beyond one can still zoom
    // back.
    if (factor < 1.0 && next < kMinHeight) return false;
    if (factor > 1.0 && next > kMaxZoomOut * m_fitHeight) return false;
    if (w > 0 && h > 0) {
        // The point under the cursor stays: the centre moves by the cursor's offset times the change.
        Vec3 right, up, back;
        Axes(right, up, back);
        const double s = m_height / h, ox = (px - w / 2.0) * s, oy = (h / 2.0 - py) * s;
        for (int a = 0; a < 3; ++a)
            m_centre[size_t(a)] += (ox * right[size_t(a)] + oy * up[size_t(a)]) * (1.0 - factor);
    }
    m_height = next;
    return true;
}

bool CMachiningCamera::WindowZoom(int x0, int y0, int x1, int y1, int w, int h) {
    if (w < 5 || h < 5) return false;
    const int rw = std::abs(x1 - x0), rh = std::abs(y1 - y0);
    if (rw < 10 || rh < 10) return false;
    // Whole pixels, as a drag pans.
    Pan(w / 2 - (x0 + x1) / 2, h / 2 - (y0 + y1) / 2, h);
    if (m_height < kMinHeight) return true;
    // The side that fills the view first decides: a 200 x 100 rectangle in an 800 x 600 view takes
    // the width, k = 0.25, and the height becomes 0.275 of itself with the tenth of margin.
    const double k = double(w) / h < double(rw + 2) / (rh + 2) ? double(rw) / w : double(rh) / h;
    m_height *= 1.1 * k;
    return true;
}

double CMachiningCamera::WheelFactor(int delta) { return std::pow(0.9, delta / 120.0); }

void CMachiningCamera::Fit(const Vec3& lo, const Vec3& hi, double margin, int w, int h, bool zoomBase) {
    Vec3 right, up, back;
    Axes(right, up, back);
    // The box's extent across and up the view.
    double across = 0.0, high = 0.0;
    for (int a = 0; a < 3; ++a) {
        const double d = hi[size_t(a)] - lo[size_t(a)];
        across += std::abs(d * right[size_t(a)]);
        high += std::abs(d * up[size_t(a)]);
        m_centre[size_t(a)] = (lo[size_t(a)] + hi[size_t(a)]) / 2.0;
    }
    const double aspect = (w > 0 && h > 0) ? double(w) / h : 1.0;
    // The least height applies before the margin, so a tiny box at margin 1.1 shows 55.
    m_height = std::max({high, across / aspect, kMinHeight}) * margin;
    if (zoomBase || m_height > m_fitHeight) m_fitHeight = m_height;
}
