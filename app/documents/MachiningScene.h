#pragma once
// What the machining view draws for the current machine kind. While a lathe kind plays on the
// document's lathe frame the machining centre (machine, table, blank, cutters, magazine, coolant,
// setting tools, chips, its origin axes and travel planes) stands in no relation to the path and
// is left out; the path is drawn in the lathe's frame: Z along the scene's X, X (a radius)
// upwards, from the lathe's display origin.
#include "app/documents/MachiningViewCommands.h"
#include "machining/run/ProgramRun.h"

#include <cstdint>
#include <vector>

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

// ---- the lathe ------------------------------------------------------------------------------------
// While the lathe's frame is drawn: its headstock and chuck on the spindle axis (the work origin's
// X), the blank held by the chuck up to the part's face (the work origin's Z), and the tool at
// the tool position. Scene millimetres.
struct LatheSceneLayout {
    double axisY = 0.0;                       // the spindle axis
    double faceX = 0.0;                       // the part's face
    double blankRadius = 0.0, blankLength = 0.0;
    double chuckX0 = 0.0, chuckX1 = 0.0, chuckRadius = 0.0;  // the chuck's body, behind the blank
    double tool[3] = {0, 0, 0};               // the tool's tip
};
LatheSceneLayout LatheLayout(const CMachiningDocument& doc);

// The blank as it is turned: its radius along its length in steps of kStep millimetres from the
// chuck, which a tool tip moving inside it while the spindle turns takes down to the tip's radius.
class LatheBlankProfile {
public:
    static constexpr double kStep = 0.5;
    void Reset(double radius, double length);
    // A tool tip from `from` to `to` (scene x along the axis, radius from the axis), the blank's
    // chuck end at x0.
    void Cut(double x0, const double from[2], const double to[2]);
    // The blank of the document's lathe frame turned along `moves` (the tool's, in the order
    // played). A program of another path or another bar turns from the full bar again; the same
    // path compiled again goes on turning the bar it left.
    void Follow(const CMachiningDocument& doc, const std::vector<CProgramRun::LatheMove>& moves);
    const std::vector<double>& Radii() const { return m_radii; }
    double Radius() const { return m_radius; }
    double Length() const { return m_length; }

private:
    std::vector<double> m_radii;
    double m_radius = 0.0, m_length = 0.0;
    // The path the blank was turned by: its point count and a hash of its positions, hashed
    // again only when the point store's revision moves on.
    int m_points = -1;
    uint64_t m_pathHash = 0;
    uint64_t m_pathRevision = 0;
    bool m_revisionSeen = false;
};

