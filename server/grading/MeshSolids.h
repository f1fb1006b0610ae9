#pragma once
// The solids that milled workpieces' meshes enclose, and their differences by Open CASCADE's
// boolean operations: how much of a standard's material a workpiece lacks (over-cut) and how
// much it has that the standard does not (under-cut), with the part of the standard's surface
// each lies against.
#include "server/grading/WorkpieceMesh.h"

#include <atomic>

struct MeshDifferences {
    double overVolume = 0, overArea = 0;    // standard minus workpiece
    double underVolume = 0, underArea = 0;  // workpiece minus standard
};

// The seconds one comparison may take before it is given up.
constexpr double kMeshComparisonSeconds = 120;

enum class MeshComparison {
    Done,
    StandardNotSolid,   // the standard's mesh does not close around a solid
    WorkpieceNotSolid,  // nor does the workpiece's
    Failed,             // the boolean operation found no result
    TooSlow,            // given up after the seconds allowed
    Stopped,            // given up at the flag of a MeshComparisonStop
};

// While one lives, the comparisons its thread starts give up once the flag is set (a grading run
// the teacher cancels). Open CASCADE looks at the flag now and then, not at every step.
class MeshComparisonStop {
public:
    explicit MeshComparisonStop(const std::atomic<bool>& flag);
    ~MeshComparisonStop();
    MeshComparisonStop(const MeshComparisonStop&) = delete;
    MeshComparisonStop& operator=(const MeshComparisonStop&) = delete;

private:
    const std::atomic<bool>* m_previous;
};

// Both differences of the meshes' solids. A face is kept whole where it is flat, else by its
// triangles; faces meet where they share corners (or, failing that, where they touch within a
// small tolerance). The areas are those of the standard's surface that bound each difference:
// where the workpiece lies below it and where it lies above.
MeshComparison CompareMeshSolids(const WorkpieceMesh& standard, const WorkpieceMesh& workpiece, MeshDifferences& out,
                                 double seconds = kMeshComparisonSeconds);
