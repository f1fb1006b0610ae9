#pragma once
// The colour a tool-path segment is drawn in: rapids (motion 0) white, feeds in the path colour
// of their tool 1 .. 25 (g_ToolColourTable), cyan for any other tool number.
#include <array>

std::array<float, 3> ToolPathColour(int motion, int tool);
