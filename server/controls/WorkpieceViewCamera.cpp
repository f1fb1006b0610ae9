#include "server/controls/WorkpieceViewCamera.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMatch = 0.01;
// How far (degrees) a match of 0.01 can lie from the exact angles, and how close to the pole b
// may come before a and c can no longer be told apart.
constexpr int kReach = 3;
constexpr double kNearPole = 0.2;

double Rad(double degrees) { return degrees * kPi / 180; }
int WholeDegrees(double radians) {
    const int d = int(std::lround(radians * 180 / kPi)) % 360;
    return d < 0 ? d + 360 : d;
}
// Element (row, column) of a column-order matrix.
double At(const ViewMatrix& m, int row, int column) { return m[size_t(column * 4 + row)]; }

bool Matches(const ViewMatrix& m, int a, int b, int c) {
    const ViewMatrix r = AnglesToMatrix(a, b, c);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (!(std::fabs(At(m, row, column) - At(r, row, column)) <= kMatch)) return false;
    return true;
}

}  // namespace

ViewMatrix IdentityViewMatrix() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

ViewMatrix AnglesToMatrix(double a, double b, double c) {
    const double ca = std::cos(Rad(a)), sa = std::sin(Rad(a)), cb = std::cos(Rad(b)), sb = std::sin(Rad(b));
    const double cc = std::cos(Rad(c)), sc = std::sin(Rad(c));
    const double rows[3][3] = {{cb * ca, -cb * sa, sb},
                               {cc * sa + sc * sb * ca, cc * ca - sc * sb * sa, -sc * cb},
                               {sc * sa - cc * sb * ca, sc * ca + cc * sb * sa, cc * cb}};
    ViewMatrix m = IdentityViewMatrix();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) m[size_t(column * 4 + row)] = rows[row][column];
    return m;
}

bool MatrixToAngles(const ViewMatrix& m, int& a, int& b, int& c) {
    // The answer is the first whole-degree triple in the order a, b, c that matches within 0.01.
    // Matches lie within a few degrees of the two exact solutions, so the rotation is solved in
    // closed form and only their neighbourhoods are tried, in that order: no 360^3 trials.
    const double b0 = std::asin(std::clamp(At(m, 0, 2), -1.0, 1.0));
    std::vector<std::array<int, 3>> candidates;
    auto around = [&](int ra, int rb, int rc) {
        for (int da = -kReach; da <= kReach; ++da)
            for (int db = -kReach; db <= kReach; ++db)
                for (int dc = -kReach; dc <= kReach; ++dc)
                    candidates.push_back({(ra + da + 720) % 360, (rb + db + 720) % 360, (rc + dc + 720) % 360});
    };
    for (double bRad : {b0, kPi - b0}) {
        const double cb = std::cos(bRad);
        if (std::fabs(cb) > kNearPole) {
            around(WholeDegrees(std::atan2(-At(m, 0, 1) / cb, At(m, 0, 0) / cb)), WholeDegrees(bRad),
                   WholeDegrees(std::atan2(-At(m, 1, 2) / cb, At(m, 2, 2) / cb)));
            continue;
        }
        // Near b = +-90 degrees only a combination of a and c is fixed: every a, with the c that
        // goes with it (from the second row, with b taken as the pole).
        const double sb = b0 > 0 ? 1 : -1;
        const double phase = std::atan2(At(m, 1, 0), At(m, 1, 1));  // a + sb c
        for (int whole = 0; whole < 360; ++whole) {
            const double cRad = sb * (phase - whole * kPi / 180);
            for (int db = -kReach; db <= kReach; ++db)
                for (int dc = -kReach; dc <= kReach; ++dc)
                    candidates.push_back({whole, (WholeDegrees(bRad) + db + 720) % 360, (WholeDegrees(cRad) + dc + 720) % 360});
        }
    }
    std::sort(candidates.begin(), candidates.end());
    for (const auto& t : candidates)
        if (Matches(m, t[0], t[1], t[2])) {
            a = t[0];
            b = t[1];
            c = t[2];
            return true;
        }
    return false;
}

double ZoomFactor(int amount, int viewportHeight) {
    if (amount == 0 || viewportHeight <= 0) return 1;
    const double h = viewportHeight;
    if (amount < 0) return std::min(1 - amount * 5 / h * 0.5, 11.0);
    const double f = 1 - amount * 3 / h;
    return f > 0 ? f : 0.0001;
}

void ZoomBox(ViewBox& box, double factor) {
    const double cx = (box.left + box.right) / 2, cy = (box.bottom + box.top) / 2;
    const double hw = (box.right - box.left) / 2 * factor, hh = (box.top - box.bottom) / 2 * factor;
    box = {cx - hw, cx + hw, cy - hh, cy + hh};
}

void PanBox(ViewBox& box, int dx, int dy, int viewportWidth, int viewportHeight) {
    if (viewportWidth <= 0 || viewportHeight <= 0) return;
    const double sx = -dx * (box.right - box.left) / viewportWidth, sy = -dy * (box.top - box.bottom) / viewportHeight;
    box = {box.left + sx, box.right + sx, box.bottom + sy, box.top + sy};
}

void FitBoxToAspect(ViewBox& box, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const double cx = (box.left + box.right) / 2, hw = (box.top - box.bottom) / 2 * w / h;
    box.left = cx - hw;
    box.right = cx + hw;
}

void MapToDisc(double& x, double& z, double size) {
    const double c = size / 2, dx = x - c, dz = z - c, d = std::hypot(dx, dz);
    if (d < 0.001) return;
    const double to = std::max(std::fabs(dx), std::fabs(dz));
    x = c + dx / d * to;
    z = c + dz / d * to;
}

std::vector<ViewFrame> AnimationFrames(const ViewMatrix& projection, const ViewMatrix& model,
                                       const ViewMatrix& targetProjection, const ViewMatrix& targetModel) {
    int now[6], target[6];
    if (!MatrixToAngles(projection, now[0], now[1], now[2]) || !MatrixToAngles(model, now[3], now[4], now[5]) ||
        !MatrixToAngles(targetProjection, target[0], target[1], target[2]) ||
        !MatrixToAngles(targetModel, target[3], target[4], target[5]))
        return {{targetProjection, targetModel}};
    double difference[6], largest = 0;
    for (int k = 0; k < 6; ++k) difference[k] = target[k] - now[k];
    if (difference[4] > 180) difference[4] -= 360;
    if (difference[4] < -180) difference[4] += 360;
    for (double d : difference) largest = std::max(largest, std::fabs(d));
    if (largest < 1) return {};
    int steps = std::min(int(largest / 5), 10);
    if (steps < 2) steps = 1;
    std::vector<ViewFrame> frames;
    for (int i = 1; i <= steps; ++i) {
        double at[6];
        for (int k = 0; k < 6; ++k) at[k] = now[k] + i * difference[k] / steps;
        frames.push_back({AnglesToMatrix(at[0], at[1], at[2]), AnglesToMatrix(at[3], at[4], at[5])});
    }
    frames.push_back({targetProjection, targetModel});
    return frames;
}
