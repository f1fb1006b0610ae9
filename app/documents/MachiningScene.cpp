#include "app/documents/MachiningScene.h"

#include "machining/document/MachiningDocument.h"

MachiningSceneParts SceneParts(const CMachiningDocument& doc, const MachiningViewSwitches& show, bool machine) {
    MachiningSceneParts parts;
    parts.machine = machine;
    parts.workpiece = show.workpiece;
    if (doc.LatheGeometryActive()) parts.latheFrame = true, parts.machine = parts.workpiece = parts.centre = false;
    return parts;
}

void LatheScenePoint(const CMachiningDocument& doc, const double p[3], double out[3]) {
    const auto& g = doc.Lathe();
    out[0] = p[2] - g.displayOrigin[1];
    out[1] = p[0] - g.displayOrigin[0];
    out[2] = -p[1];
}

void LathePathMatrix(const CMachiningDocument& doc, double m[16]) {
    const auto& g = doc.Lathe();
    // (a, b, c) = (X, Z, -Y) to (b - origin Z, a - origin X, c).
    const double matrix[16] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, -g.displayOrigin[1], -g.displayOrigin[0], 0, 1};
    for (int k = 0; k < 16; ++k) m[k] = matrix[k];
}
