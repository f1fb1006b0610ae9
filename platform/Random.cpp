/*
 * Hands out random numbers from a built-in generator or from a replacement function, whose results
 * are clamped to 0 .. kRandMax. Generator and replacement are shared by all threads under one
 * lock.
 */
#include "platform/Random.h"

#include <mutex>
#include <random>

namespace kt {
namespace {

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::function<int()>& Source() {
    static std::function<int()> s;
    return s;
}

std::minstd_rand& Engine() {
    static std::minstd_rand engine(1);
    return engine;
}

int BuiltIn() { return int(Engine()() % unsigned(kRandMax + 1)); }

}  // namespace

int Rand() {
    std::function<int()> source;
    {
        std::lock_guard<std::mutex> hold(Lock());
        if (!Source()) return BuiltIn();
        // The copy is called after the lock is released, so a source may itself call SeedRand or
        // SetRandSource without deadlock.
        source = Source();
    }
    const int v = source();
    return v < 0 ? 0 : (v > kRandMax ? kRandMax : v);
}

void SeedRand(unsigned seed) {
    std::lock_guard<std::mutex> hold(Lock());
    Engine().seed(seed == 0 ? 1 : seed);
}

std::function<int()> SetRandSource(std::function<int()> source) {
    std::lock_guard<std::mutex> hold(Lock());
    std::function<int()> previous = std::move(Source());
    Source() = std::move(source);
    return previous;
}

}  // namespace kt
