#pragma once
// The tool-path view's geometry on the CPU: the path's length-weighted centre and the pick of the
// segment under a click. The pick projects every segment with the view's matrices, keeps those
// crossing a 6 x 6 pixel box about the click and takes the nearest (the first on a tie), so a
// path of any length can be picked.
#include <cstddef>
#include <functional>

// Vertex of point i of a path of `count` points, in model coordinates.
using PathVertex = std::function<void(size_t i, double xyz[3])>;

// The mean of the midpoints of the segments first + 1 .. count - 1, each weighted by its length:
// false (centre untouched) with fewer than two points or a path of no length.
bool ToolPathCentre(size_t count, size_t first, const PathVertex& vertex, double centre[3]);

// The end point index i of the segment i - 1 .. i (i from first + 1) under the window point
// (x, y) (window rows counted from the top, as a click gives them), or -1. Matrices are
// column-major as OpenGL keeps them; viewport x, y, width, height.
long PickToolPathSegment(size_t count, size_t first, const PathVertex& vertex, const double modelview[16],
                         const double projection[16], const int viewport[4], int x, int y);
