/*
 * Turns a click on a panel knob into a table index in two steps: an angle function measures the
 * click from the knob's true centre, and the matching position function searches that knob's angle
 * table. The speed and jog calculations stand apart from this. Nothing here keeps state.
 */
#include "controllers/fanuc0i/core/FanucLatheDials.h"

#include <cmath>

namespace fanuc0i {

namespace {
constexpr double kPi = 3.14159265358979323846;

bool Within(double angle, double at, double tolerance) {
    // A position on the seam (180) is reached from either side.
    if (std::fabs(at) == 180.0) return std::fabs(std::fabs(angle) - 180.0) < tolerance;
    return std::fabs(angle - at) < tolerance;
}
}  // namespace

// A click exactly on the centre gives 0 degrees, which is an ordinary angle and can match a
// position.
double KnobAngle(double dx, double dy) { return std::atan2(dy, dx) * 180.0 / kPi; }

int StdFeedKnobPosition(double angle) {
    for (size_t i = 0; i < kStdFeedAngles.size(); ++i) {
        // Index 3 is tested before 171 degrees at index 4, so 176 goes to 3 although it lies
        // within 6.75 of 171.
        if (Within(angle, kStdFeedAngles[i], 6.75)) return int(i);
        // 0.04 sits against the seam and also takes the side beyond it.
        if (i == 3 && angle > 175.5) return 3;
    }
    return -1;
}

double StdFeedKnobAngle(double x, double y, double cx, double cy) { return KnobAngle(x - cx + 3.5, cy - y - 0.5); }

int StdSpindleKnobPosition(double angle) {
    for (size_t i = 0; i < kStdSpindleAngles.size(); ++i)
        if (Within(angle, kStdSpindleAngles[i], 15.0)) return int(i);
    return -1;
}

double StdSpindleKnobAngle(double x, double y, double cx, double cy) { return KnobAngle(x - cx - 4.0, cy - y - 2.0); }

int Vt3FeedKnobPosition(double angle) {
    for (size_t i = 0; i < kVt3FeedAngles.size(); ++i)
        if (Within(angle, kVt3FeedAngles[i], 7.5)) return int(i);
    return -1;
}

double Vt3FeedKnobAngle(double x, double y, double cx, double cy) { return KnobAngle(x - cx + 4.5, cy - 9.5 - y); }

int RotaryModePosition(double angle) {
    for (size_t i = 0; i < kRotaryModes.size(); ++i)
        if (Within(angle, kRotaryModes[i].angle, kRotaryModes[i].mode == 11 ? 15.0 : 7.5)) return int(i);
    return -1;
}

double RotaryModeAngle(double x, double y, double cx, double cy) { return KnobAngle(x - cx, cy + 9.0 - y); }

int RotaryFeedPosition(double angle) {
    int found = -1;
    for (size_t i = 0; i < kRotaryFeedAngles.size(); ++i) {
        if (!Within(angle, kRotaryFeedAngles[i], 11.25)) continue;
        // At -150 both index 0 and index 1 match, and the search goes on, so 1 is returned.
        found = int(i);
        if (i >= 2) break;
    }
    return found;
}

double RotaryFeedAngle(double x, double y, double cx, double cy) { return KnobAngle(x - cx + 2.5, cy - y); }

int RotarySpindlePosition(double angle) {
    for (size_t i = 0; i < kRotarySpindleAngles.size(); ++i)
        if (Within(angle, kRotarySpindleAngles[i], 15.0)) return int(i);
    return -1;
}

double RotarySpindleAngle(double x, double y, double cx, double cy) { return KnobAngle(x - cx + 3.0, cy - 4.0 - y); }

int EffectiveSimulationSpeed(int baseSpeed, double ratio) {
    const double product = baseSpeed * ratio;
    // A small override still moves: 10 at 0.05 is 0.5 and becomes 1, while a ratio of 0 stays 0.
    return product > 0.0 && product < 1.0 ? 1 : int(product);
}

bool StdJogStep(const StdJogInput& in, long& step) {
    const double sign = in.plus ? 1.0 : -1.0;
    if (in.mode == 0) {
        // The draw scales the feed ratio by 1 to 2. With draw 0 and ratio 0.5 the step is 500, or
        // 5000 in rapid.
        const double f = (double(in.random) / 32767.0 + 1.0) * in.feedRatio;
        step = long(sign * std::trunc(f * (in.rapid ? 10000.0 : 1000.0)));
        return true;
    }
    if (in.mode == 8) {
        step = long(sign * std::trunc(in.handStep * 1000.0));
        return true;
    }
    return false;
}

}  // namespace fanuc0i
