#pragma once
// The soft-key caption lists of the ladder screens (display and edit, fifteen entries each, read
// five at a time as one row). Constant and program-wide: every CRT unit's screens read the same.
#include <array>
#include <string>
#include <vector>

namespace ladder {

struct BottomMenu {
    int keyId = 0;
    std::string text;  // empty in every entry
    std::string caption;
};

const std::vector<BottomMenu>& DisplayCaptionList();
const std::vector<BottomMenu>& EditCaptionList();

// Six rows of five captions of the ladder screens (entry k: row k / 5, key k % 5 + 1), and the
// editor's row of net keys; kept for screens that show them.
inline constexpr std::array<const char*, 30> kLadderSoftKeys{
    "SEARCH", "ADRESS", "TRIGER", "WINDOW", "",       "TOP",   "BOTTOM", "SRCH",  "W-SRCH", "N-SRCH",
    "INSNET", "DELNET", "INSERT", "ADRESS", "SEARCH", "TOP",   "BOTTOM", "SRCH",  "W-SRCH", "N-SRCH",
    "LINE1",  "ELE2",   "ELE3",   "ELE4",   "FUNCTN2", "LINE2", "ELE22",  "ELE23", "ELE24",  "COMMAND",
};
inline constexpr std::array<const char*, 5> kLadderEditSoftKeys{"INSNET", "DELNET", "INSERT", "ADRESS", "SEARCH"};

}  // namespace ladder
