#include "app/documents/MachineColour.h"

#include <cstddef>

int CMachineColour::Get() const {
    int colour = 0;
    // Truncated, but a value read in as k / 255 gives k back despite the float's rounding.
    for (int i = 0; i < 3; ++i) colour |= (int(m_rgb[std::size_t(i)] * 255.0f + 0.001f) & 0xff) << (8 * i);
    return colour;
}

void CMachineColour::Set(int colour) {
    for (int i = 0; i < 3; ++i) m_rgb[std::size_t(i)] = float((colour >> (8 * i)) & 0xff) / 255.0f;
}
