#pragma once
// Small drawing helpers of the machine models: the program's GL utility object (or one of our own
// while the program has none), colours as materials and the checker stipple of glass.
#include "graphics/LUMOGL.h"

namespace machine_gl {

CLUMOGL& Gl();
// Front (or front and back) ambient and diffuse material.
void Colour(const float c[4], bool twoSided = false);
// The polygon stipple of 32 rows alternating 0xAAAAAAAA and 0x55555555 (a 50 % checker).
void SetCheckerStipple();
// A triangle with the normal of its edges (b - a) x (c - a).
void Triangle(const double a[3], const double b[3], const double c[3]);
// A valid list is deleted and set to 0.
void DeleteList(unsigned& list);

}  // namespace machine_gl
