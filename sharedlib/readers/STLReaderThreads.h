#pragma once
// The workers of the STL reader: how many a mesh is worth and how they share out a job.
#include "sharedlib/core/LumoExport.h"

#include <algorithm>
#include <cstddef>

namespace stlreader {

// Below this many facets threads cost more than they bring.
constexpr size_t kThreadedFacets = 50000;

// Threads for a mesh of this many facets: one when small, else up to 8, or the count that
// CSTLReader::SetThreadCount forces.
int Threads(size_t facets);

// Runs run(context, i) for i in [0, tasks) on up to threads threads, the caller's among them. The
// other threads are workers started at the first such job and kept, asleep, for the next ones
// (they end with the program); jobs given at the same time, also from inside a task, share them.
// When no worker can be started the caller runs all tasks. The first exception of a task is
// thrown here, once no thread runs a task of the job any more. Exported for the tests.
LUMO_API void RunJob(int threads, int tasks, void (*run)(const void* context, int task), const void* context);

// Runs run(context) on a worker soon, or here at once when no worker can be started; the
// program's end waits for it. Exported for the tests.
LUMO_API void RunLater(void (*run)(void*), void* context);

// RunJob for a callable: each thread takes the next task when it is done with one, so that a
// thread slowed by others on the machine holds up little.
template <class Task>
void RunTasks(int threads, int tasks, const Task& task) {
    threads = std::min(threads, tasks);
    if (threads <= 1) {
        for (int i = 0; i < tasks; ++i) task(i);
        return;
    }
    RunJob(threads, tasks, [](const void* context, int i) { (*static_cast<const Task*>(context))(i); }, &task);
}

// Threads for a job of n light items on a mesh of this many facets: waking a worker costs
// about as much as 25,000 of them.
inline int ThreadsFor(size_t facets, size_t n) {
    return std::max(1, std::min(Threads(facets), int(std::min<size_t>(n / 25000 + 1, 64))));
}

// Parts of such a job: four a thread, so that a slow thread holds up little; one when alone.
inline int Parts(size_t facets, size_t n) {
    const int threads = ThreadsFor(facets, n);
    return threads <= 1 ? 1 : threads * 4;
}

// Runs fn(part, from, to) on the Parts(facets, n) parts of [0, n), in parallel.
template <class Fn>
void InParts(size_t facets, size_t n, const Fn& fn) {
    const int parts = Parts(facets, n);
    RunTasks(ThreadsFor(facets, n), parts, [&](int part) {
        fn(size_t(part), n * size_t(part) / size_t(parts), n * size_t(part + 1) / size_t(parts));
    });
}

}  // namespace stlreader
