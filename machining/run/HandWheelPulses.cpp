/*
 * Turns drags, repeat ticks and detents on a dial into signed jog steps. A drag starts with the
 * pointer's angle in LeftDown; each MouseMove adds the change to the dial angle and sends its
 * distance from the reference angle. Angles grow counter-clockwise while pulses count clockwise as
 * plus, hence the reversed signs. Every pulse passes through Send, which checks the conditions and
 * the sink.
 */
#include "machining/run/HandWheelPulses.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
}

// 25 / pi is 50 divisions over a full turn of 2 pi. The 0.9 is added away from zero before
// truncation: 0.05 of a division gives 0.95 and so 0 pulses, 1.5 divisions give 2.4 and so 2.
int CHandWheelPulses::PulsesOf(double d) { return int(d > 0 ? d * 25 / kPi + 0.9 : d * 25 / kPi - 0.9); }

bool CHandWheelPulses::ConditionsHold(const Conditions& c) {
    // The 802D passes pulses in JOG with power, without emergency stop and while no program runs.
    if (c.rule == kRule802D) return c.mode == 0 && c.powerOn && !c.emergencyStop && !c.running;
    static constexpr int kTypes[] = {0, 2, 4, 6, 7, 8, 16, 19, 20, 45};
    bool type = false;
    for (int t : kTypes) type = type || c.panelType == t;
    return type && c.mode == 9 && !c.emergencyStop && !c.running && c.powerOn;
}

// Screen y grows downwards, so it is subtracted the other way round to make counter-clockwise
// positive.
float CHandWheelPulses::PointerAngle(int x, int y) const { return float(std::atan2(double(m_cy - y), double(x - m_cx))); }

bool CHandWheelPulses::Inside(int x, int y) const {
    const double dx = x - m_cx, dy = y - m_cy, r = m_size / 2.0;
    return r * r >= dx * dx + dy * dy;
}

void CHandWheelPulses::Send(int pulses, const Conditions& c) {
    if (pulses == 0 || !ConditionsHold(c) || !m_sink) return;
    // Millimetres to micrometres: 2 pulses at 0.01 mm give 20.
    m_sink(c.axis, long(double(pulses) * c.increment * 1000.0));
}

bool CHandWheelPulses::LeftDown(int x, int y, const Conditions& c) {
    if (c.staticDisplay) return false;
    m_lastAngle = PointerAngle(x, y);
    m_x = x, m_y = y;
    m_dragging = true;
    // A press outside the dial still starts a drag, but does not set the repeat timer.
    m_timer = Inside(x, y);
    return true;
}

void CHandWheelPulses::LeftUp() {
    m_reference = m_theta;
    m_dragging = false;
    m_timer = false;
}

void CHandWheelPulses::RightDown(int x, int y) { m_timer = Inside(x, y); }

void CHandWheelPulses::MouseMove(int x, int y, const Conditions& c) {
    m_x = x, m_y = y;
    m_timer = false;
    if (!m_dragging) return;
    const double a = PointerAngle(x, y);
    double delta = a - m_lastAngle;
    // The angle jumps at plus or minus pi. Going from 3.1 to -3.1 gives a raw -6.2, which becomes
    // about +0.083 after adding a full turn.
    if (m_lastAngle > kPi / 2 && a < -kPi / 2) delta += 2 * kPi;
    else if (m_lastAngle < -kPi / 2 && a > kPi / 2) delta -= 2 * kPi;
    m_theta += delta;
    m_lastAngle = a;
    if (!c.staticDisplay) Send(PulsesOf(m_reference - m_theta), c);
    // The reference catches up even when Send refused, so turning done while the conditions fail
    // is not jogged later.
    m_reference = m_theta;
}

void CHandWheelPulses::TimerTick(int direction, const Conditions& c) {
    m_theta += direction * kRepeatDegrees * kPi / 180.0;
    if (direction != 0) Send(-direction, c);
    m_reference = m_theta;
}

void CHandWheelPulses::TurnDetents(int detents, const Conditions& c) {
    if (detents == 0 || c.staticDisplay) return;
    // Fifty divisions a turn; clockwise is the angle's minus direction.
    m_theta -= detents * 2 * kPi / 50;
    m_reference = m_theta;
    Send(detents, c);
}
