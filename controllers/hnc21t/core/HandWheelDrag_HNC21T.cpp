/*
 * Turns mouse positions into a wheel rotation and signed jog amounts. An accepted press stores the
 * starting angle, each move adds the angle difference to the rotation and may hand the sink a
 * step, and release ends the drag. The tick marks are computed from that same rotation, so picture
 * and jog agree.
 */
#include "controllers/hnc21t/core/HandWheelDrag_HNC21T.h"

#include "state/HandWheelState.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
}

// There are 25 steps to pi, 50 to a full turn. The 0.9 rounds away from zero before the cast
// truncates: 1.5 steps become int(2.4) = 2, while 0.05 becomes int(0.95) = 0.
int CHandWheelDrag_HNC21T::StepsOf(double turn) {
    const double steps = turn * 25.0 / kPi;
    return int(steps > 0 ? steps + 0.9 : steps - 0.9);
}

// Screen y grows downward, so it is negated: the angle grows counter-clockwise and lies between
// -pi and pi.
double CHandWheelDrag_HNC21T::MouseAngle(int x, int y) const { return std::atan2(-double(y - m_cy), double(x - m_cx)); }

CHandWheelDrag_HNC21T::Press CHandWheelDrag_HNC21T::LeftDown(int x, int y, const Conditions& c) {
    if (c.emergencyStop || c.cycleState) return Press::Ignored;
    if (c.details) return Press::NoDetails;
    m_lastAngle = MouseAngle(x, y);
    m_lastX = x, m_lastY = y;
    m_dragging = true;
    return Press::Dragging;
}

void CHandWheelDrag_HNC21T::LeftUp() {
    m_dragging = false;
    m_displayed = m_rotation;
}

bool CHandWheelDrag_HNC21T::MouseMove(int x, int y, const Conditions& c) {
    if (!m_dragging) return false;
    const double a = MouseAngle(x, y);
    m_rotation += a - m_lastAngle;
    // Through the left edge the angle jumps by a full turn; the wheel does not.
    if (m_lastAngle > kPi / 2 && a < -kPi / 2) m_rotation += 2 * kPi;
    else if (m_lastAngle < -kPi / 2 && a > kPi / 2) m_rotation -= 2 * kPi;
    m_lastAngle = a;
    // The rotation grows counter-clockwise, so old minus new makes a clockwise turn positive.
    const double turn = m_displayed - m_rotation;
    const bool gated = c.emergencyStop || c.cycleState || !c.ncPower || c.details;
    if (!gated && (c.mode == 0 || c.mode == 8)) {
        g_HandWheelStepFlag = 1;
        const int steps = StepsOf(turn);
        // A jog of 0 would still move the axis by half a micrometre.
        if (steps != 0 && m_sink) m_sink(c.axis, long(int(steps * c.incrementFactor * 1000.0)));
    }
    // Taken over even when no step was sent; otherwise a turn made while gated would go out as one
    // large jog later.
    m_displayed = m_rotation;
    return true;
}

std::vector<CHandWheelDrag_HNC21T::Tick> CHandWheelDrag_HNC21T::Ticks() const {
    std::vector<Tick> ticks;
    ticks.reserve(kMajorTicks * (1 + kMinorTicks));
    auto tick = [&](double theta, double inner) {
        const double c = std::cos(theta), s = std::sin(theta);
        ticks.push_back({m_cx + int(inner * m_radius * c), m_cy - int(inner * m_radius * s), m_cx + int(m_radius * c),
                         m_cy - int(m_radius * s)});
    };
    const double theta0 = m_rotation + kPi / 2;
    for (int i = 0; i < kMajorTicks; ++i) {
        const double theta = theta0 + i * kPi / 5;
        tick(theta, 0.8);
        for (int j = 1; j <= kMinorTicks; ++j) tick(theta + j * kPi / 25, 0.9);
    }
    return ticks;
}
