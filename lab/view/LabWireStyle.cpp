/*
 * Turns a button id or list row into a wire colour or size from constant tables; the output stays
 * untouched when it is out of range.
 */
#include "lab/view/LabWireStyle.h"

namespace {

constexpr unsigned kColours[] = {16711680, 255, 16548, 6396431, 1692627, 3508222, 14803425, 5395026};
constexpr double kSizes[] = {0.5, 0.75, 1.0, 2.5, 4.0};

}  // namespace

bool CLabWireStyle::ColourOfButton(int id, unsigned& colour) {
    if (id < kFirstColourButton || id > kLastColourButton) return false;
    colour = kColours[id - kFirstColourButton];
    return true;
}

bool CLabWireStyle::SizeOfRow(int row, double& size) {
    if (row < 0 || row >= static_cast<int>(sizeof kSizes / sizeof kSizes[0])) return false;
    // Row 3 holds 2.5 and gives 1.25.
    size = kSizes[row] / 2.0;
    return true;
}
