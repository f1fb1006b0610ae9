#pragma once
// The 802D one-line input field: the SINUMERIK parameter field (0 active and untouched, 1 being
// edited, 2 inactive) with cursor moves that tell whether they moved, so that a caller can take a
// field that cannot move on as finished.
#include "controllers/sinumerik802s/controls/SinumerikParameterField.h"

namespace sinumerik {

class InputField802D : public SinumerikParameterField {
public:
    // 0 in state 0, on an empty text and where the cursor cannot move (a cursor past the end is
    // put back at the end).
    int CursorLeft();
    int CursorRight();
};

// The scroll bar's thumb: its centre line for a bar of width w and height h (position clamped to
// the range; an empty range puts it at the top).
int ScrollThumbCentre(int minimum, int maximum, int position, int width, int height);

}  // namespace sinumerik
