#pragma once
// The texts of the milling unit's position page: coordinates, tool number, counters and the
// actual feed, and the preset value typed on its key-in line.
#include <string>
#include <string_view>

namespace fanuc0im {

// "0.000" below 0.001 (never a negative zero), else "%9.3f". With `outlierRule` (relative and
// absolute values) a value above 1e13 also reads "0.000".
std::string CoordinateText(double value, bool outlierRule);
// Absolute Z: the tool length of H numbers 1 to 98 (geometry plus wear) is taken off.
double AbsoluteZ(double toolZ, double workOriginZ, int hNumber, double hGeometry, double hWear);
// "%2d" for tools 1 to 25, else empty.
std::string ToolText(int tool);

// Hours, minutes and seconds of a time in seconds, truncated; a time that is not a number or
// does not fit counts as 0.
struct Clock {
    int hours, minutes, seconds;
};
Clock SplitTime(double seconds);
std::string RunTimeText(double seconds);    // "%dH%02dM"
std::string CycleTimeText(double seconds);  // "%dH%02dM%02dS"
// The language text used as the feed's format ("%d MM/MIN"); a stray conversion in it stays text.
std::string FeedText(std::string_view format, double feed);
// Truncated toward zero and kept within int.
int TruncatedInt(double value);

// The key-in text of a preset: an axis letter and the longest leading decimal number after it
// (0 when there is none). Axis 0 X, 1 Y, 2 Z, or -1 for any other first character or no text.
struct Preset {
    int axis = -1;
    double value = 0.0;
};
Preset ReadPreset(std::string_view keyIn);

}  // namespace fanuc0im
