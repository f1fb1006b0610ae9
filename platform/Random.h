#pragma once
// The program's random numbers in the range the system's arithmetic assumes (0 .. 32767), from
// one source that tests may replace.
#include <functional>

namespace kt {

constexpr int kRandMax = 32767;

// The next number, 0 .. kRandMax.
int Rand();
// Starts the built-in generator again from the seed.
void SeedRand(unsigned seed);
// Replaces the source (an empty one returns to the built-in generator); gives the previous one.
std::function<int()> SetRandSource(std::function<int()> source);

}  // namespace kt
