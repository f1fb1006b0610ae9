#pragma once
// Shared by the controller window's files only: the controller state and the jog keys.
#include "state/StateParams.h"

namespace crt_dlg {

inline CStateParams* State() { return g_pStateParams; }
inline bool IsOn() { return State() && State()->IsPowerOn(); }

// The jog keys' slots: 1 X+, 2 X-, 3 Y+, 4 Y-, 5 Z+, 6 Z-; 0 for any other key.
inline int JogSlotOfKey(int id) {
    switch (id) {
    case 6866: return 1;
    case 6868: return 2;
    case 6871: return 3;
    case 6865: return 4;
    case 6864: return 5;
    case 6870: return 6;
    default: return 0;
    }
}

}  // namespace crt_dlg
