#pragma once
// The workers of the STL reader: how many a mesh is worth and how they share out a job.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace stlreader {

// Below this many facets threads cost more than they bring.
constexpr size_t kThreadedFacets = 50000;

// Threads for a mesh of this many facets: one when small, else up to 8, or the count that
// CSTLReader::SetThreadCount forces.
int Threads(size_t facets);

// Runs task(0) .. task(tasks - 1) on up to threads threads (the caller's among them), each
// thread taking the next task when it is done with one, so that a thread slowed by others on the
// machine holds up little; when no thread can be started the caller runs them all. The first
// exception of a task is thrown here, once all threads have stopped.
template <class Task>
void RunTasks(int threads, int tasks, const Task& task) {
    threads = std::min(threads, tasks);
    if (threads <= 1) {
        for (int i = 0; i < tasks; ++i) task(i);
        return;
    }
    std::atomic<int> next {0};
    std::atomic<bool> failed {false};
    std::vector<std::exception_ptr> errors(static_cast<size_t>(threads));
    auto work = [&](int w) {
        try {
            for (int i; !failed.load(std::memory_order_relaxed) && (i = next.fetch_add(1)) < tasks;) task(i);
        } catch (...) {
            errors[size_t(w)] = std::current_exception();
            failed = true;
        }
    };
    std::vector<std::thread> workers;
    try {
        workers.reserve(size_t(threads - 1));
        for (int w = 1; w < threads; ++w) workers.emplace_back(work, w);
    } catch (...) {
    }
    work(0);
    for (std::thread& t : workers) t.join();
    for (std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

// Threads for a job of n light items on a mesh of this many facets: starting a thread costs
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
