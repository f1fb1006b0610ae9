#pragma once
// The pictures of the milling unit's key pad by resource number: every key's up and down picture
// in the standard set and in the MD unit's (variant 5), the SHIFT latch and the pressed looks of
// the start-up keys. Header and source use only the key ids, so the picture tool shares them.
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"

namespace fanuc0im {

struct KeyImages {
    int up = 0, down = 0;  // 0: no picture
};

// The keys that carry a picture: the pad's 43 and the seven soft keys (SHIFT is apart).
extern const int kPictureKeys[50];

// The pictures of a key on a variant (variant 5 takes the MD unit's set); {0, 0} for SHIFT and
// for a key that is not on the pad.
KeyImages PadKeyImages(int key, int variant);
// The SHIFT latch's picture, off or on.
int ShiftImage(bool on, int variant);
// A start-up key shown pressed (RESET and DEL a second time deeper): depth 1 or 2; {0, 0} for
// depth 0 or another key.
KeyImages StartupImages(int key, int depth);

}  // namespace fanuc0im
