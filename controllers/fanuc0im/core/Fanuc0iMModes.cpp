#include "controllers/fanuc0im/core/Fanuc0iMModes.h"

#include "controllers/fanuc0i/core/Fanuc0iModeNames.h"

namespace fanuc0im {

// The lathe's names, less its second JOG mode (26), which the mill does not have.
const char* ModeStatusText(int mode) { return mode == 26 ? nullptr : fanuc0i::ModeName(mode); }

}  // namespace fanuc0im
