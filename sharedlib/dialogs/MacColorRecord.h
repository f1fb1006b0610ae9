#pragma once
// The colour record in which the machine colours of one tool cross the exports: 8 floats, the
// path colour's red, green and blue, a float the library never touches, the workpiece colour's
// red, green and blue and another untouched float. Components lie in 0 to 1. Records follow each
// other without gaps, tool 1 first.
#include "platform/gui/Colors.h"
#include "sharedlib/core/LumoExport.h"

namespace lumo {

struct MacColorRecord {
    float path[3];
    float reserved1;  // left as the caller had it
    float workpiece[3];
    float reserved2;  // left as the caller had it
};
static_assert(sizeof(MacColorRecord) == 8 * sizeof(float), "the record is 8 packed floats");

// A component as a colour byte: times 255, truncated toward zero, low 8 bits. A value that is not
// a number or too large for that arithmetic gives 0.
LUMO_API int ComponentToByte(float component);
// Three components (red, green, blue) as a colour value, and back (each byte / 255).
LUMO_API kt::COLORREF ColorFromFloats(const float rgb[3]);
LUMO_API void ColorToFloats(kt::COLORREF colour, float rgb[3]);

}  // namespace lumo
