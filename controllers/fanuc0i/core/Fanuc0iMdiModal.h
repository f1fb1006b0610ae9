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
