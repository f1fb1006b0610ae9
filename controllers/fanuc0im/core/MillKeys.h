#pragma once
// The milling unit's MDI key pad without its window: what the address and number keys type with
// and without SHIFT (variant 2 has its own shift legends), which page takes a typed character or
// an editing key, and the PC keyboard mapped onto the pad. Key ids are the pad's command ids.
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"

namespace fanuc0im {

using fanuc0i::Key;

// A typed key: the character (0 when the key types nothing on that page) and whether the SHIFT
// latch is released by it (a shifted character, or the shifted "6", which types nothing).
struct TypedKey {
    char c = 0;
    bool releaseShift = false;
};
// `page` as the unit's active page (0 POS, 1 PROG, 2 OFS, 4 MSG, 5 GRAPH, 6 SYSTEM, 7 monitor).
TypedKey TypeKey(int key, bool shift, int variant, int page);

// Whether the active page takes an editing, cursor or page key (CAN, INPUT, ALTER, INSERT, DEL,
// PAGE UP/DOWN and the four arrows).
bool PageTakesKey(int key, int page);

// A PC key on the pad. shift: -1 the latch as it is (set while the PC Shift key is held), 0 forced
// off, 1 forced on. slash: variant 2's '/' typed straight into PROG, OFS or SYSTEM. key 0 and no
// slash: nothing happens (the key is still swallowed).
struct PcKey {
    int key = 0;
    int shift = -1;
    bool slash = false;
};
// The Windows virtual-key code of a Qt key on a US keyboard (0 for none); keypad keys apart.
int VirtualKeyOf(int qtKey, bool keypad);
PcKey MapVirtualKey(int vk, bool shiftHeld, int variant);

}  // namespace fanuc0im
