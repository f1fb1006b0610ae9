#pragma once
// Tool paths of the FANUC lathe's stock-removal cycles (G71, G72, G73) over a contour given as a
// polyline, X a radius. The contour's first point is where its first block (P) ends; the path
// starts and ends at the cycle's start point, which it does not repeat at its head.
#include <array>
#include <cstddef>
#include <vector>

struct LatheCyclePoint {
    double x = 0.0, z = 0.0;
    bool rapid = false;
};

enum class LatheCycleResult { Ok, NotMonotone, TooLong };

struct LatheCycleContour {
    std::array<double, 2> start{};              // the tool before the cycle
    std::vector<std::array<double, 2>> points;  // P's end .. Q's end, arcs as chords
    bool approachRapid = true;                  // P is a G00 block
    double allowX = 0.0, allowZ = 0.0;          // finishing allowances, X a radius
};

// G71 (alongZ) and G72: cuts at levels `depth` apart from the start towards the contour's first
// point, each ended where it meets the contour moved by the allowances and left at 45 degrees by
// `retract`; then the moved contour itself and the way back, the level axis first. The contour
// must not turn back in either axis.
LatheCycleResult LatheRoughingPath(const LatheCycleContour& contour, bool alongZ, double depth, double retract,
                                   size_t maxPoints, std::vector<LatheCyclePoint>& out);

// G73: the contour repeated `passes` times, moved by the allowances plus a relief that shrinks
// from (reliefX, reliefZ) on the first pass to 0 on the last, back to the start after each.
LatheCycleResult LathePatternRepeatPath(const LatheCycleContour& contour, double reliefX, double reliefZ,
                                        double passes, size_t maxPoints, std::vector<LatheCyclePoint>& out);
