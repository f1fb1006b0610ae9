#pragma once
// How large the current model space shows on the screen, from the current GL matrices and viewport.
namespace kt {

// Pixels a unit along the first `axes` model axes (x, then y, then z) covers on the screen at most.
double PixelsPerUnit(int axes);

}  // namespace kt
