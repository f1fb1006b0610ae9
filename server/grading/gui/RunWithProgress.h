#pragma once
// A run over many items that would hold the window for seconds (a grading run of mesh
// workpieces takes seconds to minutes each): the items are worked on one after another on a
// worker thread, while a progress box in front of the owner tells how far the run is and the
// window's thread serves its events (the log, the students' messages, repaints). Cancel stops
// the run: the item at hand sees the flag and no further item starts.
#include <atomic>
#include <functional>
#include <string>

class QWidget;

struct ProgressTexts {
    std::string label;     // with two "%d": the item at hand and the count (CP936)
    std::string stopping;  // shown from Cancel on, while the item at hand ends (CP936)
};

// The box shows itself only for a run that lasts longer than this.
constexpr int kProgressShownAfterMs = 500;

// Runs work(i, stop) for i = 0 .. count - 1 on a worker thread and waits for the run to end,
// serving this thread's events meanwhile. False when the run was cancelled. What work throws ends
// the run and is thrown here.
bool RunWithProgress(QWidget* owner, const ProgressTexts& texts, int count,
                     const std::function<void(int item, const std::atomic<bool>& stop)>& work);
