#pragma once
// The multimeter's 30-position range switch: each position's angle, function group, unit and full
// scale, and the text the display shows for a reading.
#include <string>

namespace meter {

constexpr int kPositions = 30;
constexpr int kContinuityPosition = 5;
constexpr double kOverRangeLimit = 1999.0;

enum Group {
    kVoltage = 0,
    kCurrent = 1,
    kResistance = 2,
    kCapacitance = 3,
    kInductance = 4,
    kTemperature = 5,
    kFrequency = 6,
    kTransistorGain = 7,
    kContinuity = 8,
};

// Display modes: the label shown beside the digits.
enum Mode { kModeDc = 0, kModeAc = 1, kModeBat = 2, kModeFreq = 3, kModeNone = 4 };

// Degrees counter-clockwise from the positive x axis (y up), in -180 .. 180: position 0 straight up.
double PositionAngle(int position);
int PositionGroup(int position);
// UTF-8; empty for the continuity position.
const char* PositionUnit(int position);
double PositionFullScale(int position);
// The position within 6 degrees of the angle (both ends open), or -1 on a border.
int PositionAtAngle(double degrees);
// The switch angle of a press at (x, y) (pixels, y down) around the knob's centre.
double PressAngle(double x, double y, double centreX, double centreY);
// The mode a group shows: frequency FREQ, capacitance and inductance BAT, voltage and current by
// the AC flag, the rest none.
int ModeForGroup(int group, int ac);
// The label a group shows, or null where the label stays as it was.
const char* LabelForGroup(int group, int ac);

// The display text of a reading. Resistance always shows the over-range mark "0L" with the
// range's point; other groups show "0L" at or above the full scale and when `overRange` is set
// (a reading beyond the meter's limit); otherwise four digits in the range's decimals.
std::string FormatReading(int position, int group, double value, bool overRange = false);

}  // namespace meter
