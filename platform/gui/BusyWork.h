#pragma once
// Work of a second or so that the GUI thread waits for without freezing: it runs on a worker
// thread under the wait cursor while the GUI thread goes on drawing its windows and serving the
// calls posted to it (a message box the work asks for among them). Keys and clicks wait until the
// work has ended, and so do the timers, so nothing the user or a timer starts meets it halfway.
#include <functional>

namespace kt {

// Answers work(); an exception it throws is thrown again here. Called off the GUI thread, or
// without an application, the work runs on the calling thread.
// While it runs, BusyWorkRunning() (platform/GuiBusy.h) answers true.
int RunBusyWork(const std::function<int()>& work);

}  // namespace kt
