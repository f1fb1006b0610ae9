// The range switch tables and the display text of a reading.
#include "lab/multimeter/MeterRanges.h"

#include <cmath>
#include <cstdio>

namespace meter {

namespace {

// Keeps one table row for each switch position and works out angles, display modes and display
// texts. A press on the knob goes through PressAngle to PositionAtAngle, and the position found
// there selects the row with group, unit and full scale. The group then decides mode and label,
// while FormatReading takes its decimals from the full scale. Results depend on the arguments and
// the constant table alone, so the calls need no set order.
struct Range {
    int group;
    const char* unit;
    double fullScale;
};

// The index is the switch position, so rows cannot be moved freely: PositionAngle counts in the
// same order, and row 5 has to stay kContinuityPosition.
constexpr Range kRanges[kPositions] = {
    {kResistance, "MΩ", 2},     {kResistance, "KΩ", 200},  {kResistance, "KΩ", 20},    {kResistance, "KΩ", 2},
    {kResistance, "Ω", 2},      {kContinuity, "", 1000},   {kFrequency, "KHz", 0},     {kTemperature, "℃", 0},
    {kTransistorGain, "hFE", 0}, {kCapacitance, "μF", 200}, {kCapacitance, "μF", 2},    {kCapacitance, "nF", 200},
    {kCapacitance, "nF", 20},   {kCapacitance, "nF", 2},   {kInductance, "mH", 2},     {kInductance, "mH", 20},
    {kInductance, "mH", 200},   {kInductance, "H", 2},     {kInductance, "H", 20},     {kCurrent, "μA", 200},
    {kCurrent, "mA", 2},        {kCurrent, "mA", 20},      {kCurrent, "mA", 200},      {kCurrent, "A", 10},
    {kVoltage, "V", 1000},      {kVoltage, "V", 200},      {kVoltage, "V", 20},        {kVoltage, "V", 2},
    {kVoltage, "mV", 200},      {kResistance, "MΩ", 20},
};

// A position outside 0 .. 29, such as the -1 of PositionAtAngle, reads row 0.
const Range& At(int position) { return kRanges[position >= 0 && position < kPositions ? position : 0]; }

bool Is(double r, double v) { return std::fabs(r - v) < 1e-13; }

std::string Printf(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

double PositionAngle(int position) {
    // Steps of 12 degrees: position 7 is at 174, position 8 at 186, which becomes -174, and
    // position 29 at 78.
    const double a = 90.0 + 12.0 * position;
    return a > 180.0 ? a - 360.0 : a;
}

int PositionGroup(int position) { return At(position).group; }
const char* PositionUnit(int position) { return At(position).unit; }
double PositionFullScale(int position) { return At(position).fullScale; }

int PositionAtAngle(double degrees) {
    for (int n = 0; n < kPositions; ++n) {
        double d = std::fabs(degrees - PositionAngle(n));
        // The short way round: from 180 to position 8 at -174 is 354, so 6. The strict test
        // refuses that, and 180 belongs to no position.
        if (d > 180.0) d = 360.0 - d;
        if (d < 6.0) return n;
    }
    return -1;
}

double PressAngle(double x, double y, double centreX, double centreY) {
    // The pivot lies 1 pixel right of and 14 below the given centre; y is subtracted because it
    // grows downwards on the screen.
    return std::atan2(centreY + 14.0 - y, x - centreX - 1.0) * 180.0 / M_PI;
}

int ModeForGroup(int group, int ac) {
    switch (group) {
    case kFrequency: return kModeFreq;
    case kCapacitance:
    case kInductance: return kModeBat;
    case kVoltage:
    // The flag itself is returned as the mode, so it must be 0 or 1 to match kModeDc and kModeAc.
    case kCurrent: return ac;
    default: return kModeNone;
    }
}

const char* LabelForGroup(int group, int ac) {
    switch (group) {
    case kVoltage:
    case kCurrent: return ac ? "AC" : "DC";
    case kCapacitance:
    case kInductance: return "BAT";
    case kFrequency: return "FREQ";
    default: return nullptr;
    }
}

std::string FormatReading(int position, int group, double value, bool overRange) {
    const double r = PositionFullScale(position);
    if (group == kResistance) {
        if (Is(r, 2)) return ".0L";
        if (Is(r, 20)) return "0.L";
        if (Is(r, 200)) return "0L.";
        return "0L";
    }
    // Positions with full scale 0 (frequency, temperature, transistor gain) end here with every
    // number.
    if (overRange || std::fabs(value) >= r) return "0L";
    if (Is(r, 2)) {
        std::string text = Printf("%04.3f", value);
        // A reading under 1 shows without its leading zero; a minus sign stays.
        if (std::fabs(value) < 1) {
            const size_t zero = text[0] == '-' ? 1 : 0;
            // 0.5 becomes ".500" and -0.5 "-.500"; 0.9999 is rounded to "1.000" and has no zero to
            // lose.
            if (text[zero] == '0') text.erase(zero, 1);
        }
        return text;
    }
    if (Is(r, 10) || Is(r, 20)) return Printf("%04.2f", value);
    if (Is(r, 200)) return Printf("%04.1f", value);
    if (Is(r, 1000)) {
        if (position == kContinuityPosition && value == 0.0) return "0L";
        std::string text = Printf("%06.1f", value);
        // Cuts off the point and the decimal: 230.4 is printed as "0230.4" and shown as "0230".
        text.resize(text.size() - 2);
        return text;
    }
    return "0L";
}

}  // namespace meter
