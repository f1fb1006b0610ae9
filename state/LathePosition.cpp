/*
 * Keeps one lathe position behind a lock, so that current and previous are copied and replaced
 * together.
 */
#include "state/LathePosition.h"

#include <mutex>

namespace {
std::mutex g_lock;
LathePosition g_position;
}  // namespace

std::atomic<int> g_LatheSpindleOn{0};

LathePosition GetLathePosition() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_position;
}

void SetLathePosition(const LathePosition& position) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_position = position;
}

void MoveLatheTo(const std::array<double, 3>& to) {
    std::lock_guard<std::mutex> lock(g_lock);
    // Saved before current is overwritten; in the reverse order both would equal `to`.
    g_position.previous = g_position.current;
    g_position.current = to;
}
