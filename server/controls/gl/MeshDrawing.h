#pragma once
// Draws the holder's current workpiece mesh into the current OpenGL context: per mesh one batch
// of its triangles, then its larger faces from their tessellation, each face in the colour its
// index chooses.
#include <cstdint>

// Colours are four floats; table is the workpiece's 25 display records (floats 4 to 7 the colour),
// or none.
void DrawCurrentMesh(const float defaultColour[4], const float specular[4], float shininess, const float (*table)[8]);
