#pragma once
// The soft-key caption lists of the ladder screens (display and edit, fifteen entries each, read
// five at a time as one row). Constant and program-wide: every CRT unit's screens read the same.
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

}  // namespace ladder
