#pragma once
// The block page's grids: the words of the current and the next block, a G word in the G column,
// any other word as its address and value. Headless.
#include "controllers/fanuc0im/program/WordEditor.h"

#include <array>
#include <string>

namespace fanuc0im {

struct BlockCell {
    std::string g, address, value;
    bool operator==(const BlockCell&) const = default;
};
using BlockGrid = std::array<BlockCell, 11>;

// The grid of one block (at most ten words; the rows after them empty).
BlockGrid GridOfBlock(const std::string& line);
// An index outside the text's lines is 0.
int ClampBlockIndex(int index, int lineCount);
// The grids of the block at `index` and the next one. False, with both grids as they were, when
// either line is missing: the last line of a program leaves what the grids showed.
bool FillBlockGrids(const IProgramText& text, int index, BlockGrid& current, BlockGrid& next);

}  // namespace fanuc0im
