// The reference stick's and the edge finder's tests against the clamping fixture, the worktable
// and the workpiece at the spindle nose.
#include "machining/document/MachiningDocument.h"
#include "machining/document/SettingToolCommands.h"
#include "state/ControllerGlobals.h"

#include <algorithm>
#include <cmath>

namespace {

// The bottom of a part below the blank's bottom, which stands on the table, meets the worktable.
int WithTable(int result, const GLPoint3D& p, const GLPoint3D& q) {
    return result == 0 && std::min(p.y, q.y) < 0 ? 2 : result;
}

}  // namespace

GLPoint3D CMachiningDocument::SettingToolPoint(const double pos[3], double below) const {
    double p[3];
    ToWorkpieceFrame(pos, p);
    p[1] -= HolderOffset(p[2]) + below;
    return {p[0], p[1], p[2]};
}

int CMachiningDocument::TestRefStickCollision(const double from[3], const double to[3]) {
    const double r = m_refStick.m_diameter / 2, below = m_refStick.m_length;
    double a[3], b[3];
    FixtureFramePoint(from, below, a);
    FixtureFramePoint(to, below, b);
    if (m_machine.m_worktable.CheckToolCrash(a, b, CMillingCutter::FLAT, r, 0.0)) return 3;
    const GLPoint3D p = SettingToolPoint(from, below), q = SettingToolPoint(to, below);
    if (std::hypot(q.x - p.x, q.y - p.y, q.z - p.z) >= 0.0001) RequestFrame();
    return WithTable(m_workpiece.TouchFlat(p, q, r), p, q);
}

int CMachiningDocument::TestEdgeFinderContact(const double from[3], const double to[3], double& deflection,
                                              double& angle) {
    CMillEdgeFinder& f = m_edgeFinder;
    auto clamp = [&](int i, double r) {
        double a[3], b[3];
        FixtureFramePoint(from, f.m_lengths[i], a);
        FixtureFramePoint(to, f.m_lengths[i], b);
        return m_machine.m_worktable.CheckToolCrash(a, b, CMillingCutter::FLAT, r, 0.0) != 0;
    };
    // The first part is rigid on the axis and crashes; the others swing off and deflect.
    auto workpiece = [&](int i, double r) {
        const GLPoint3D p = SettingToolPoint(from, f.m_lengths[i]), q = SettingToolPoint(to, f.m_lengths[i]);
        CylinderHit hit;
        hit.result = i == 0 ? m_workpiece.TouchFlat(p, q, r) : m_workpiece.EdgeContact(p, q, r, hit.distance, hit.angle);
        hit.result = WithTable(hit.result, p, q);
        return hit;
    };
    const GLPoint3D p = SettingToolPoint(from, 0), q = SettingToolPoint(to, 0);
    if (std::hypot(q.x - p.x, q.y - p.y, q.z - p.z) >= 0.0001) RequestFrame();
    return EdgeFinderContact(f, g_SpindleState.load(), m_dPlaceAngle, clamp, workpiece, deflection, angle);
}
