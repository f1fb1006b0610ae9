/*
 * Splits program lines into rows of words through FanucWordServices and pairs a line's grid with
 * the following line's.
 */
#include "controllers/fanuc0im/program/BlockGrids.h"

#include "nc/FanucWordServices.h"

namespace fanuc0im {

BlockGrid GridOfBlock(const std::string& line) {
    constexpr int kWords = FanucWordServices::kMaxWords;
    std::string letters[kWords], values[kWords];
    int letterCount = 0, valueCount = 0;
    // Words are split as the lathe record splits them, for both controls.
    FanucWordServices::GetWordLetters(line, letters, letterCount, FanucDialect::Lathe);
    FanucWordServices::SplitWords(line, values, valueCount, FanucDialect::Lathe);
    BlockGrid grid;
    for (int i = 0; i < letterCount && i < kWords; ++i) {
        // With letters G, X and values 01, 10., row 0 gets g "G01" and row 1 address "X" with
        // value "10.".
        BlockCell& cell = grid[size_t(i)];
        const std::string value = i < valueCount ? values[i] : std::string();
        if (letters[i] == "G" || letters[i] == "g") cell.g = letters[i] + value;
        else cell.address = letters[i], cell.value = value;
    }
    return grid;
}

// An empty text also gives 0, so the result need not be an existing line.
int ClampBlockIndex(int index, int lineCount) { return index < 0 || index >= lineCount ? 0 : index; }

bool FillBlockGrids(const IProgramText& text, int index, BlockGrid& current, BlockGrid& next) {
    std::string line, following;
    // Both lines are fetched before either grid is assigned, so a failed second read cannot leave
    // the pair half updated.
    if (!text.GetLine(index, line) || !text.GetLine(index + 1, following)) return false;
    current = GridOfBlock(line);
    next = GridOfBlock(following);
    return true;
}

}  // namespace fanuc0im
