#include "platform/GuiBusy.h"

namespace kt {

namespace {
int g_depth = 0;  // the GUI thread's
}

bool BusyWorkRunning() { return g_depth > 0; }

void MarkBusyWork(bool starting) { g_depth += starting ? 1 : -1; }

}  // namespace kt
