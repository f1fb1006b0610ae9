// Motion of the FANUC-M executor: the non-modal codes (data setting, local systems, reference
// returns, machine coordinates, figure copy), axis moves with polar coordinates and angle words,
// and the hand-over of drilling-cycle blocks to the cycle expansion.
#include "nc/LumoCLFCommand_M.h"

#include "nc/FanucWordReader.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <cmath>
#include <string>

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr double kNoAngle = -100000.0;  // angle words above this are given

double* TargetOf(FanucCodeClass_M& b, int axis) {
    return axis == 0 ? &b.m_targetX : axis == 1 ? &b.m_targetY : &b.m_targetZ;
}

// The X and Y of an axis move: in G16 the X word is the radius and the polar angle the angle
// about the work origin; otherwise incremental (G91) or from the work origin (G90).
void MoveTargetXY(FanucCodeClass_M& b) {
    if (b.m_polarG == 16 && (b.m_hasX || b.m_hasY)) {
        const double a = b.m_polarAngle * kDegree;
        b.m_targetX = b.m_originX + b.m_x * std::cos(a);
        b.m_targetY = b.m_originY + b.m_x * std::sin(a);
        return;
    }
    const bool incremental = b.m_distanceG == 91;
    if (b.m_hasX) b.m_targetX = incremental ? b.m_targetX + b.m_x : b.m_originX + b.m_x;
    if (b.m_hasY) b.m_targetY = incremental ? b.m_targetY + b.m_y : b.m_originY + b.m_y;
}

void MoveTargetZ(FanucCodeClass_M& b) {
    if (b.m_hasZ) b.m_targetZ = b.m_distanceG == 91 ? b.m_targetZ + b.m_z : b.m_originZ + b.m_z;
}

// How far the end of an arc may lie off the circle that its centre offsets draw through its
// start: the path's own chord tolerance, above what a hand-rounded centre misses by.
constexpr double kArcEndTolerance = 0.05;

}  // namespace

// Scaling with unequal factors may draw an arc as it stands.
bool CLumoCLFCommand_M::ArcEndOnCircle(const FanucCodeClass_M& from, const FanucCodeClass_M& b) {
    if ((b.m_motionG != 2 && b.m_motionG != 3) || b.m_r > FanucCodeClass_M::kNoR / 2 || b.m_scalingG == 51)
        return true;
    const PlaneAxes p = AxesOf(b.m_planeG);
    const double start[3] = {from.m_targetX, from.m_targetY, from.m_targetZ};
    const double end[3] = {b.m_targetX, b.m_targetY, b.m_targetZ};
    const double offset[3] = {b.m_i, b.m_j, b.m_k};
    const size_t h = size_t(p.h), v = size_t(p.v);
    const double startRadius = std::hypot(offset[h], offset[v]);
    const double endRadius = std::hypot(end[h] - start[h] - offset[h], end[v] - start[v] - offset[v]);
    return std::fabs(endRadius - startRadius) <= kArcEndTolerance;
}

int CLumoCLFCommand_M::IntersectLinesByAngles(const Point3& p, double a, const Point3& q, double b, Point3& out) {
    const double ua = a * kDegree, ub = b * kDegree;
    const double s = std::sin(ub - ua);
    if (std::fabs(s) < 0.00001) {
        out = q;
        return 0;
    }
    // p + t (cos a, sin a) meets q + u (cos b, sin b).
    const double t = ((q[0] - p[0]) * std::sin(ub) - (q[1] - p[1]) * std::cos(ub)) / s;
    out = {p[0] + t * std::cos(ua), p[1] + t * std::sin(ua), q[2]};
    return 1;
}

CLumoCLFCommand_M::Step CLumoCLFCommand_M::ExecuteNonModal(RunContext& run) {
    FanucCodeClass_M& c = run.modal;
    const int line = run.lineIndex;
    const bool given[3] = {c.m_hasX, c.m_hasY, c.m_hasZ};
    const double word[3] = {c.m_x, c.m_y, c.m_z};
    const double origin[3] = {c.m_originX, c.m_originY, c.m_originZ};
    switch (c.m_oneShotG) {
    case 10:
    case 52: AppendCopy(c, line).m_blockKind = 0; return Step::AfterMotion;
    case 28:
    case 30: {
        // Through the intermediate point to machine zero on the axes given.
        FanucCodeClass_M& via = AppendCopy(c, line);
        for (int a = 0; a < 3; ++a)
            if (given[a]) *TargetOf(via, a) = c.m_distanceG == 91 ? *TargetOf(c, a) + word[a] : origin[a] + word[a];
        for (int a = 0; a < 3; ++a)
            *TargetOf(c, a) = given[a] ? m_env.machineZero[size_t(a)] : *TargetOf(via, a);
        if (c.m_hasZ) {
            c.m_offsetH = 0;
            c.m_lengthG = 49;
        }
        AppendCopy(c, line);
        run.cycleStart = 1;
        return Step::AfterMotion;
    }
    case 53: {
        FanucCodeClass_M& b = AppendCopy(c, line);
        for (int a = 0; a < 3; ++a)
            if (given[a])
                *TargetOf(b, a) = m_env.machineZero[size_t(a)] + word[a] + m_env.work.external[size_t(a)];
        return Step::AfterMotion;
    }
    case 721:
    case 722: {
        if (c.m_oneShotG == 721 && !(int(c.m_hasX) + int(c.m_hasY) + int(c.m_hasZ) == 2 &&
                                     c.m_r > FanucCodeClass_M::kNoR / 2)) {
            ReportError(kt::FormatText(NcText("CNCCODE", "LINEERROR1"), {run.line, "G72.1"}));
            return Step::Failed;
        }
        AppendCopy(c, line).m_blockKind = 0;
        const int number = FanucWordReader::IntPart(c.m_cycleP);
        const Pass call = CallProgram(run, c.m_oneShotG, number, c.m_repeatK, {});
        return call == Pass::Failed ? Step::Failed : Step::Done;
    }
    default: return Step::Continue;
    }
}

CLumoCLFCommand_M::Step CLumoCLFCommand_M::ExecuteMotion(RunContext& run) {
    FanucCodeClass_M& c = run.modal;
    if (c.m_blockKind == 2) return ExecuteCycle(run);
    FanucCodeClass_M& b = AppendCopy(c, run.lineIndex);
    if (b.m_blockKind != 1) return Step::AfterMotion;
    MoveTargetXY(b);
    MoveTargetZ(b);
    if (b.m_motionG == 1 && b.m_a > kNoAngle && !ResolveAngleWord(run, b)) return Step::Failed;
    if (m_aBlocks.size() >= 2 && !ArcEndOnCircle(*m_aBlocks[m_aBlocks.size() - 2], b)) {
        ReportCnc("ARCENDERR", run.line);
        return Step::Failed;
    }
    run.cycleStart = 1;
    return Step::AfterMotion;
}

int CLumoCLFCommand_M::ResolveAngleWord(const RunContext& run, FanucCodeClass_M& b) {
    auto refuse = [&] {
        ReportError(kt::FormatText(NcText("CNCCODE", "LINEANGERROR"), {run.lineIndex + 1}));
        return 0;
    };
    if (b.m_hasZ || m_aBlocks.size() < 2) return refuse();
    FanucCodeClass_M& previous = *m_aBlocks[m_aBlocks.size() - 2];
    const Point3 from = {previous.m_targetX, previous.m_targetY, previous.m_targetZ};
    const Point3 to = {b.m_targetX, b.m_targetY, b.m_targetZ};
    Point3 at{};
    if (b.m_hasX != b.m_hasY) {
        // The line from where the block starts at the angle, to the vertical through the new X or
        // the horizontal through the new Y.
        if (!IntersectLinesByAngles(from, b.m_a, to, b.m_hasX ? 90.0 : 0.0, at)) return refuse();
        (b.m_hasX ? b.m_targetY : b.m_targetX) = b.m_hasX ? at[1] : at[0];
        return 1;
    }
    // X and Y with an angle: the block before, a line at its angle without an end, ends where
    // its line meets this one.
    if (!(b.m_hasX && previous.m_motionG == 1 && previous.m_a > kNoAngle && !previous.m_hasX && !previous.m_hasY &&
          m_aBlocks.size() >= 3))
        return refuse();
    const FanucCodeClass_M& start = *m_aBlocks[m_aBlocks.size() - 3];
    const Point3 origin = {start.m_targetX, start.m_targetY, start.m_targetZ};
    if (!IntersectLinesByAngles(origin, previous.m_a, to, b.m_a, at)) return refuse();
    previous.m_targetX = at[0];
    previous.m_targetY = at[1];
    previous.m_blockKind = 1;
    previous.m_hasX = previous.m_hasY = true;
    return 1;
}

CLumoCLFCommand_M::Step CLumoCLFCommand_M::ExecuteCycle(RunContext& run) {
    FanucCodeClass_M& c = run.modal;
    const int line = run.lineIndex;
    if (c.m_cycleG == 80) {
        // Cycle words without a cycle: a move in X and Y that ends the cycle data.
        FanucCodeClass_M& b = AppendCopy(c, line);
        MoveTargetXY(b);
        if (b.m_returnG == 99) b.m_targetZ += b.m_cycleR - (b.m_distanceG == 90 ? b.m_z : 0.0);
        c.m_targetX = b.m_targetX;
        c.m_targetY = b.m_targetY;
        c.m_targetZ = b.m_targetZ;
        run.cycleStart = 1;
        c.CancelCycle();
        return Step::Done;
    }
    // The hole: in G91 the cycle starts where the tool is (the expansion shifts it).
    Point3 start = {c.m_targetX, c.m_targetY, c.m_targetZ};
    if (c.m_distanceG == 90) {
        FanucCodeClass_M hole = c;
        MoveTargetXY(hole);
        start[0] = hole.m_targetX;
        start[1] = hole.m_targetY;
    }
    DrillSteps steps;
    const bool g7x = c.m_cycleG == 73 || c.m_cycleG == 74 || c.m_cycleG == 76;
    const int done = g7x ? ExpandDrillCycleG7x(line, c, start, run.cycleStart, steps)
                         : ExpandDrillCycleG8x(line, c, start, run.cycleStart, steps);
    if (!done) return Step::Failed;
    for (const DrillStep& s : steps) {
        FanucCodeClass_M& b = AppendCopy(c, line);
        b.m_targetX = s.position[0];
        b.m_targetY = s.position[1];
        b.m_targetZ = s.position[2];
        b.m_oneShotG = s.group0;
        b.m_motionG = s.motion;
        b.m_arcDir = 0;
        b.m_spindle = s.spindle;
        b.m_dwell = s.group0 == 4 ? c.m_cycleP / 1000.0 : 0.0;
        // The step's z is its own target, with the tool length applied as to any Z move.
        b.m_hasX = b.m_hasY = b.m_hasZ = true;
    }
    run.cycleStart = 0;
    return Step::AfterMotion;
}
