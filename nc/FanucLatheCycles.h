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

enum class LatheCycleResult { Ok, NotMonotone, TooLong, NoDepth };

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

// G75 (pecks in X, rows along Z) and G74 (pecks in Z, rows along X): rows from the start to `end`,
// `step` apart, the last one at the end; each fed `peck` at a time, backed off by `retract` after
// every peck but the last, left at rapid to the start's level; then back to the start. A peck of 0
// feeds a row in one go; a step of 0 with rows to travel is NoDepth.
LatheCycleResult LatheGroovingPath(const std::array<double, 2>& start, const std::array<double, 2>& end,
                                   bool peckAlongZ, double peck, double step, double retract, size_t maxPoints,
                                   std::vector<LatheCyclePoint>& out);

// G76 in X radii: `height` the thread's depth below its crest, passes at firstDepth * sqrt(n)
// (each at least minDepth deeper) down to height less the finishing allowance, then
// `finishPasses` at the full depth; `taper` is the start's X less the end's. Each pass is four
// moves: in at rapid, the thread cut (not rapid), out in X and back in Z at rapid.
struct LatheThread {
    double height = 0.0, firstDepth = 0.0, minDepth = 0.0, finishAllowance = 0.0, taper = 0.0;
    int finishPasses = 1;
};
LatheCycleResult LatheThreadingPath(const std::array<double, 2>& start, const std::array<double, 2>& end,
                                    const LatheThread& thread, size_t maxPoints, std::vector<LatheCyclePoint>& out);
