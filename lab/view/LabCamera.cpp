/*
 * Keeps a rectangular orthographic window onto the lab and converts between world and window
 * coordinates. Panning, zooming and fitting change nothing but the window's four edges, and
 * Combined builds the matrix from them on every call, so there is no cached state to refresh.
 * Resize has to supply a viewport first, because the pixel-based moves divide by its size.
 */
#include "lab/view/LabCamera.h"

#include <cmath>

namespace {

using Matrix = CLabCamera::Matrix;

// Matrices are stored column by column, as in OpenGL, with an element at col * 4 + row. The
// product applies b first, then a.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
            r[col * 4 + row] = sum;
        }
    return r;
}

Matrix Ortho(double l, double r, double b, double t, double n, double f) {
    Matrix m{};
    m[0] = 2.0 / (r - l);
    m[5] = 2.0 / (t - b);
    m[10] = -2.0 / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
    m[15] = 1.0;
    return m;
}

void Transform(const Matrix& m, const double in[4], double out[4]) {
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
}

// Gauss-Jordan with partial pivoting; false for a singular matrix.
bool Invert(const Matrix& m, Matrix& inverse) {
    // The left half holds m and the right half the identity; reducing the left to the identity
    // turns the right into the inverse.
    double a[4][8];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            a[row][col] = m[col * 4 + row];
            a[row][col + 4] = row == col ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        if (std::fabs(a[pivot][col]) < 1e-300) return false;
        if (pivot != col)
            for (int k = 0; k < 8; ++k) std::swap(a[col][k], a[pivot][k]);
        const double d = a[col][col];
        for (int k = 0; k < 8; ++k) a[col][k] /= d;
        for (int row = 0; row < 4; ++row) {
            if (row == col) continue;
            // Saved first, because the loop below overwrites a[row][col].
            const double f = a[row][col];
            for (int k = 0; k < 8; ++k) a[row][k] -= f * a[col][k];
        }
    }
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) inverse[col * 4 + row] = a[row][col + 4];
    return true;
}

}  // namespace

Matrix CLabCamera::Identity() {
    Matrix m{};
    m[0] = m[5] = m[10] = m[15] = 1.0;
    return m;
}

void CLabCamera::Resize(int cx, int cy, bool active) {
    if (cx <= 0 || cy <= 0) return;
    viewport[0] = viewport[1] = 0;
    viewport[2] = cx;
    viewport[3] = cy;
    if (!active) return;
    const double aspect = static_cast<double>(cx) / cy;
    // Height stays and the width follows the aspect, half on either side: a 100 by 100 window in
    // an 800 by 400 viewport gets c = 50 and becomes 200 wide.
    const double c = (aspect * Height() - Width()) / 2.0;
    left -= c;
    right += c;
}

void CLabCamera::PanByPixels(double dx, double dy) {
    const double w = Width(), h = Height();
    // The window moves against dx, so the scene moves with it: 200 units across 800 pixels and dx
    // = 40 shift it by 10.
    left -= w / viewport[2] * dx;
    right = left + w;
    bottom -= h / viewport[3] * dy;
    top = bottom + h;
}

// The factor multiplies the window's extent, so below 1 zooms in. At a height of 600, a count of
// 30 gives 0.85 and -30 gives 1.125. The lower bound keeps the window from collapsing or turning
// over.
double CLabCamera::ZoomFactor(int count, int viewportHeight) {
    const double h = viewportHeight > 0 ? viewportHeight : 1;
    if (count > 0) {
        const double f = 1.0 - 3.0 * count / h;
        return f <= 0.0 ? 0.0001 : f;
    }
    const double f = 1.0 - (5.0 * count / h) * 0.5;
    return f > 11.0 ? 11.0 : f;
}

void CLabCamera::ZoomAtPoint(int count, double fx, double fy) {
    if (count == 0) return;
    const double f = ZoomFactor(count, viewport[3]);
    const double w = Width(), h = Height();
    // Stops zooming in on a window that is already small, while zooming out stays possible.
    if (f < 1.0 && (w < kMinExtent || h < kMinExtent)) return;
    // The point at fractions fx, fy keeps its place. From 0 to 100 with f = 0.8 and fx = 0.25, the
    // edges become 5 and 85, and 25 is still a quarter of the way across.
    left -= (f - 1.0) * w * fx;
    right += (f - 1.0) * w * (1.0 - fx);
    bottom -= (f - 1.0) * h * fy;
    top += (f - 1.0) * h * (1.0 - fy);
}

void CLabCamera::ZoomAtCentre(int count) {
    if (count == 0) return;
    ScaleAboutCentre(ZoomFactor(count, viewport[3]));
}

void CLabCamera::ScaleAboutCentre(double f) {
    const double cx = (left + right) / 2.0, cy = (bottom + top) / 2.0;
    const double hw = Width() * f / 2.0, hh = Height() * f / 2.0;
    left = cx - hw;
    right = cx + hw;
    bottom = cy - hh;
    top = cy + hh;
}

void CLabCamera::ZoomToRectangle(int x1, int y1, int x2, int y2, int clientWidth, int clientHeight) {
    if (clientWidth < 5 || clientHeight < 5) return;
    const int rw = std::abs(x2 - x1), rh = std::abs(y2 - y1);
    if (rw < 10 || rh < 10) return;
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    // The y difference has the opposite sign because client y grows downwards and the window's y
    // upwards.
    PanByPixels(clientWidth / 2.0 - cx, cy - clientHeight / 2.0);
    if (Width() < kMinExtent || Height() < kMinExtent) return;
    // The side that is tighter for the client's shape sets the scale, so the whole rectangle fits.
    // 200 by 100 in 800 by 600 gives 0.25, or 0.275 with the margin.
    const double s = (rw + 2.0) / (rh + 2.0) > static_cast<double>(clientWidth) / clientHeight
                         ? static_cast<double>(rw) / clientWidth
                         : static_cast<double>(rh) / clientHeight;
    ScaleAboutCentre(s * 1.1);
}

void CLabCamera::FitWindowBox(double minX, double maxX, double minY, double maxY, int clientWidth, int clientHeight,
                              bool zoom, int coveredRight) {
    // Less than a quarter of the view left in sight: the whole view counts.
    if (coveredRight < 0 || coveredRight > clientWidth * 3 / 4) coveredRight = 0;
    const int visibleWidth = clientWidth - coveredRight;
    if (visibleWidth < 2 || clientHeight < 2) return;
    const double W = viewport[2], H = viewport[3];
    const double dx = ((minX + maxX) / 2.0 - (viewport[0] + W / 2.0)) * Width() / W;
    const double dy = ((minY + maxY) / 2.0 - (viewport[1] + H / 2.0)) * Height() / H;
    left += dx;
    right += dx;
    bottom += dy;
    top += dy;
    if (zoom) {
        const double bw = maxX - minX, bh = maxY - minY;
        const double s = (bw + 2.0) / (bh + 2.0) > static_cast<double>(visibleWidth) / clientHeight ? bw / visibleWidth
                                                                                                     : bh / clientHeight;
        // An empty box (a lab of one point) keeps the scale rather than collapsing the window.
        if (s > 0.0) ScaleAboutCentre(s * 1.1);
    }
    // The box's centre moves from the view's centre to the centre of the part in sight.
    const double shift = coveredRight / 2.0 * Width() / W;
    left += shift;
    right += shift;
}

Matrix CLabCamera::Combined() const {
    // Read from right to left: modelView acts first, then extraProjection, then the window.
    return Multiply(Multiply(Ortho(left, right, bottom, top, kNear, kFar), extraProjection), modelView);
}

bool CLabCamera::Project(const double world[3], double window[3]) const {
    const double in[4] = {world[0], world[1], world[2], 1.0};
    double clip[4];
    Transform(Combined(), in, clip);
    if (clip[3] == 0.0) return false;
    window[0] = viewport[0] + viewport[2] * (clip[0] / clip[3] + 1.0) / 2.0;
    window[1] = viewport[1] + viewport[3] * (clip[1] / clip[3] + 1.0) / 2.0;
    window[2] = (clip[2] / clip[3] + 1.0) / 2.0;
    return true;
}

// Undoes Project: window x and y become -1 to 1 across the viewport, so x = 600 of 800 gives 0.5.
// A singular matrix or an empty viewport returns false with world untouched.
bool CLabCamera::Unproject(const double window[3], double world[3]) const {
    Matrix inverse;
    if (viewport[2] <= 0 || viewport[3] <= 0 || !Invert(Combined(), inverse)) return false;
    const double in[4] = {(window[0] - viewport[0]) / viewport[2] * 2.0 - 1.0,
                          (window[1] - viewport[1]) / viewport[3] * 2.0 - 1.0, window[2] * 2.0 - 1.0, 1.0};
    double out[4];
    Transform(inverse, in, out);
    if (out[3] == 0.0) return false;
    for (int i = 0; i < 3; ++i) world[i] = out[i] / out[3];
    return true;
}

// A delta of 120 gives 30. Fractions are cut towards zero, so a delta of 3 gives 0, which the zoom
// methods ignore.
int WheelZoomCount(int delta) { return static_cast<int>(delta * 0.25); }
