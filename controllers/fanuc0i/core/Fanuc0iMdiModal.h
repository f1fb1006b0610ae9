#pragma once
// The modal fields of the FANUC lathe's MDI page: sixteen G fields in two rows and F, S, M, H, D,
// T, worked out from the last point a lathe run played.
#include "state/ToolPathPoint.h"

#include <array>
#include <string>

struct MdiModalTexts {
    std::array<std::string, 16> g;  // row 1 then row 2
    std::string f, s, m, h, d, t;
};

// played: null before anything was played (the value fields are then empty); xOffset: the
// active X tool-offset number.
MdiModalTexts MdiModalTextsOf(const ToolPathPoint* played, int xOffset);

// The program check page's twelve modal cells (three a row) and its F, S, M, H, D, T words, from
// the same point. The cells stand for the state's modal table positions 1, 6, 10, 2, 7, 12, the
// fixed G69, 8, 13, 5, 9 and the fixed G64: motion, inch/metric, drilling cycle, constant surface
// speed, nose compensation, macro modal call, spindle fluctuation check, work coordinate system,
// feed mode and stroke check.
struct CheckModalTexts {
    std::array<std::string, 12> g;
    std::string f, s, m, h, d, t;
};
CheckModalTexts CheckModalTextsOf(const ToolPathPoint* played, int xOffset);
