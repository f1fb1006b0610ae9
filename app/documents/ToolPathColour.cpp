/*
 * Picks a segment's RGB; motion is tested first, and tool 1 reads table row 0.
 */
#include "app/documents/ToolPathColour.h"

#include "models3d/workpiece/MillingWorkpiece.h"

std::array<float, 3> ToolPathColour(int motion, int tool) {
    if (motion == 0) return {1.0f, 1.0f, 1.0f};
    if (tool < 1 || tool > 25) return {0.0f, 1.0f, 1.0f};
    const float* c = g_ToolColourTable[tool - 1][0];
    return {c[0], c[1], c[2]};
}
