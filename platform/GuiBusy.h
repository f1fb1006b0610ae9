#pragma once
// Whether the GUI thread is waiting for busy work now (platform/gui/BusyWork.h): what is posted to
// it and would open a box (whose loop runs the timers and takes clicks) or change the windows waits
// until the work has ended, for instance with a timer, which fires only after it. GUI thread.
namespace kt {

bool BusyWorkRunning();
// The busy work's own: one call with true as it starts, one with false as it ends.
void MarkBusyWork(bool starting);

}  // namespace kt
