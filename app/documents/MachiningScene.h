#pragma once
// What the machining view draws for the current machine kind. While a lathe kind plays on the
// document's lathe frame the machining centre (machine, table, blank, cutters, magazine, coolant,
// setting tools, chips, its origin axes and travel planes) stands in no relation to the path and
// is left out; the path is drawn in the lathe's frame: Z along the scene's X, X (a radius)
// upwards, from the lathe's display origin.
#include "app/documents/MachiningViewCommands.h"

class CMachiningDocument;

struct MachiningSceneParts {
    bool latheFrame = false;
    bool machine = true;    // machine body, worktable and clamps
    bool workpiece = true;
    bool centre = true;     // cutters, magazine, coolant, setting tools, chips, origin axes, travel planes
};

// `machine` is whether the view's switches show the machine at all (bed mode, static display).
MachiningSceneParts SceneParts(const CMachiningDocument& doc, const MachiningViewSwitches& show, bool machine);

// A lathe-frame machine position (X, Y, Z) in the scene.
void LatheScenePoint(const CMachiningDocument& doc, const double p[3], double out[3]);
// The same as a column-major matrix applied to the path's vertices, which are sent as (X, Z, -Y).
void LathePathMatrix(const CMachiningDocument& doc, double m[16]);
