#pragma once
// What the FANUC 0i lathe operator panels compute without their windows: the position a click
// turns a rotary knob to, the effective simulation speed an override gives, and the jog step a
// jog key sends in its mode.
#include <array>

namespace fanuc0i {

// The angle in degrees (-180 .. 180) of an offset from a knob's centre, dy counted upward.
double KnobAngle(double dx, double dy);

// The standard panel's feed-override knob: 21 positions 13.5 degrees apart, a click matching one
// strictly within 6.75 degrees, the first in table order winning; the 0.04 position also takes
// every angle above 175.5 degrees. The index into kStdFeedRatios, or -1 between positions.
inline constexpr std::array<double, 21> kStdFeedAngles = {-135, -148.5, -162, -175.5, 171, 157.5, 144, 130.5, 117, 103.5, 90,
                                                          76.5, 63,     49.5, 36,     22.5, 9, -4.5, -18,   -31.5, -45};
inline constexpr std::array<double, 21> kStdFeedRatios = {0,   0.01, 0.02, 0.04, 0.06, 0.08, 0.1, 0.15, 0.2,  0.3, 0.4,
                                                          0.5, 0.6,  0.7,  0.8,  0.9,  0.95, 1.0, 1.05, 1.1, 1.2};
int StdFeedKnobPosition(double angle);
// The offset of a click at (x, y) from the feed knob's rectangle centre (cx, cy).
double StdFeedKnobAngle(double x, double y, double cx, double cy);

// The standard panel's spindle-override knob: 8 positions 30 degrees apart, within 15 degrees.
inline constexpr std::array<double, 8> kStdSpindleAngles = {-120, -150, 180, 150, 120, 90, 60, 30};
inline constexpr std::array<int, 8> kStdSpindlePercents = {50, 60, 70, 80, 90, 100, 110, 120};
int StdSpindleKnobPosition(double angle);
double StdSpindleKnobAngle(double x, double y, double cx, double cy);

// The lathe board panel's feed-override knob: 21 positions 15 degrees apart clockwise from -120,
// strictly within 7.5 degrees, with the standard panel's ratios; its spindle knob is the standard
// panel's.
inline constexpr std::array<double, 21> kVt3FeedAngles = {-120, -135, -150, -165, 180, 165, 150, 135, 120, 105, 90,
                                                          75,   60,   45,   30,   15,  0,   -15, -30, -45, -60};
int Vt3FeedKnobPosition(double angle);
// The knob's centre stands 4.5 pixels left of and 9.5 above its rectangle's centre (cx, cy).
double Vt3FeedKnobAngle(double x, double y, double cx, double cy);

// The rotary-switch panel's mode switch: 13 positions 15 degrees apart, strictly within 7.5
// degrees (REF within 15), the first in table order winning; -1 between positions.
struct RotaryMode {
    double angle;
    int mode;
    double handWheelStep;  // 0: the position sets none
};
inline constexpr std::array<RotaryMode, 13> kRotaryModes = {{{180, 25, 0},  {165, 13, 0},     {150, 14, 0},  {135, 0, 0},
                                                           {120, 18, 0.001}, {105, 19, 0.01}, {90, 20, 0.1}, {75, 21, 1.0},
                                                           {60, 22, 1.0},  {45, 15, 0},      {30, 16, 0},   {15, 17, 0},
                                                           {0, 11, 0}}};
int RotaryModePosition(double angle);
double RotaryModeAngle(double x, double y, double cx, double cy);

// Its feed-override switch: 23 positions 11.25 degrees apart, within 11.25. The 0, 0.01 and 0.02
// positions overlap: a later of them overrides an earlier; from 0.02 on the first match ends.
inline constexpr std::array<double, 23> kRotaryFeedAngles = {-146.25, -157.5, -168.75, 180,   168.75, 157.5, 146.25, 135,
                                                             123.75,  112.5,  101.25,  90,    78.75,  67.5,  56.25,  45,
                                                             33.75,   22.5,   11.25,   0,     -11.25, -22.5, -33.75};
inline constexpr std::array<double, 23> kRotaryFeedRatios = {0,   0.01, 0.02, 0.04, 0.06, 0.08, 0.1,  0.2,  0.3,  0.4,  0.5, 0.6,
                                                             0.7, 0.75, 0.8,  0.85, 0.9,  0.95, 1.0, 1.05, 1.1, 1.15, 1.2};
int RotaryFeedPosition(double angle);
double RotaryFeedAngle(double x, double y, double cx, double cy);

// Its spindle-override switch: 8 positions, within 15 degrees, 50 to 120 %.
inline constexpr std::array<double, 8> kRotarySpindleAngles = {-165, 165, 135, 105, 75, 45, 15, -15};
int RotarySpindlePosition(double angle);
double RotarySpindleAngle(double x, double y, double cx, double cy);

// Points per frame for the base speed at the feed ratio: the product truncated, 1 when it lies
// strictly between 0 and 1.
int EffectiveSimulationSpeed(int baseSpeed, double ratio);

// The jog step of the standard panel's + and - keys in 0.001 mm (negative for -), from one
// random draw r (0 .. 32767). false where the mode does not jog (nothing is sent).
struct StdJogInput {
    int mode = 0;             // operating mode
    bool rapid = false;       // rapid flag
    double feedRatio = 1.0;   // feed override
    double handStep = 0.001;  // hand-wheel step, mm
    int random = 0;
    bool plus = true;
};
bool StdJogStep(const StdJogInput& in, long& step);

}  // namespace fanuc0i
