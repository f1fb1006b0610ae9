#include "sharedlib/dialogs/MacColorRecord.h"

#include <cmath>

namespace lumo {

int ComponentToByte(float component) {
    double scaled = double(component) * 255.0;
    // Converting a value outside the int range (or NaN) to int is undefined; such a caller value
    // is garbage and shows as black.
    if (!(std::fabs(scaled) < 2147483647.0)) return 0;
    return static_cast<int>(scaled) & 0xFF;
}

kt::COLORREF ColorFromFloats(const float rgb[3]) {
    return kt::RGB(ComponentToByte(rgb[0]), ComponentToByte(rgb[1]), ComponentToByte(rgb[2]));
}

void ColorToFloats(kt::COLORREF colour, float rgb[3]) {
    rgb[0] = float(kt::GetRValue(colour)) / 255.0f;
    rgb[1] = float(kt::GetGValue(colour)) / 255.0f;
    rgb[2] = float(kt::GetBValue(colour)) / 255.0f;
}

}  // namespace lumo
