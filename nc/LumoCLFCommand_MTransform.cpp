// Transformations of the FANUC-M executor: scaling (G51), programmable mirror image (G51.1) and
// coordinate rotation (G68) act on the finished section of blocks that ran under one setting, when
// the setting changes; figure copy (G72.1 rotation, G72.2 translation) repeats a sub-program's
// blocks.
//
// A section's blocks are kept in the frame of its setting and transformed when the setting ends;
// where the tool stands is then taken into the frame of the next setting, so that incremental
// moves go on from the tool's real place.
#include "nc/LumoCLFCommand_M.h"

#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <cmath>

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr double kSame = 0.001;

bool Near(double a, double b) { return std::fabs(a - b) < kSame; }

// The codes 2 and 3 add up to 5, so the subtraction trades one for the other. The direction value
// is negated whatever the motion, so two calls cancel out.
void SwapArc(FanucCodeClass_M& b) {
    if (b.m_motionG == 2 || b.m_motionG == 3) b.m_motionG = 5 - b.m_motionG;
    b.m_arcDir = -b.m_arcDir;
}

// 41 + 42 = 83, so the subtraction trades the sides; a block under G40 stays as it is.
void SwapSide(FanucCodeClass_M& b) {
    if (b.m_compG == 41 || b.m_compG == 42) b.m_compG = 83 - b.m_compG;
}

// A negative factor or a mirror on an axis turns arcs the other way, and on X and Y also the
// side of the compensation: X in G17 and G18, Y in G17 and G19, Z (arcs only) in G18 and G19.
void Reflect(FanucCodeClass_M& b, int axis) {
    const int p = b.m_planeG;
    // An axis normal to the plane changes neither arcs nor side. Two reflections in the plane
    // cancel: with X and Y both mirrored in G17, a G2 arc ends as G2 again, as it must, since
    // together they are a half turn.
    const bool inPlane = axis == 0 ? p == 17 || p == 18 : axis == 1 ? p == 17 || p == 19 : p == 18 || p == 19;
    if (!inPlane) return;
    SwapArc(b);
    if (axis != 2) SwapSide(b);
}

// Pointers into one block, so that loops can take the axes by index 0 to 2. Writing through them
// changes the block itself, and they hold only while that block lives.
struct Axes {
    double* target[3];
    double* centre[3];  // I, J, K
};

Axes BlockAxes(FanucCodeClass_M& b) {
    return {{&b.m_targetX, &b.m_targetY, &b.m_targetZ}, {&b.m_i, &b.m_j, &b.m_k}};
}

// Turns (u, v) about (cu, cv), from u towards v for a positive angle in radians: (10, 0) about the
// origin by a quarter turn gives (0, 10). Both differences are taken before u is overwritten,
// because v needs the old u.
void Rotate(double& u, double& v, double cu, double cv, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double du = u - cu, dv = v - cv;
    u = cu + du * c - dv * s;
    v = cv + du * s + dv * c;
}

}  // namespace

bool CLumoCLFCommand_M::HasFamily(const FanucCodeClass_M& b, Family family) {
    switch (family) {
    case Family::Scaling: return b.m_scalingG == 51;
    case Family::Mirror: return b.m_mirrorG == 511;
    case Family::Rotation: return b.m_rotationG == 68;
    }
    return false;
}

// Two blocks that both lack the transformation are not the same setting either; this stops the
// search in TransformSection at the first block outside the section.
bool CLumoCLFCommand_M::SameSetting(const FanucCodeClass_M& a, const FanucCodeClass_M& b, Family family) {
    if (!HasFamily(a, family) || !HasFamily(b, family)) return false;
    switch (family) {
    case Family::Scaling:
        return Near(a.m_scaleX, b.m_scaleX) && Near(a.m_scaleY, b.m_scaleY) && Near(a.m_scaleZ, b.m_scaleZ) &&
               Near(a.m_scaleCentreX, b.m_scaleCentreX) && Near(a.m_scaleCentreY, b.m_scaleCentreY) &&
               Near(a.m_scaleCentreZ, b.m_scaleCentreZ);
    case Family::Mirror: {
        const int fa[3] = {a.m_hasMirrorX, a.m_hasMirrorY, a.m_hasMirrorZ};
        const int fb[3] = {b.m_hasMirrorX, b.m_hasMirrorY, b.m_hasMirrorZ};
        const double ca[3] = {a.m_mirrorX, a.m_mirrorY, a.m_mirrorZ};
        const double cb[3] = {b.m_mirrorX, b.m_mirrorY, b.m_mirrorZ};
        // Centres count on mirrored axes only, so a value left over on another axis does not split
        // a section.
        for (int k = 0; k < 3; ++k)
            if (fa[k] != fb[k] || (fa[k] && !Near(ca[k], cb[k]))) return false;
        return true;
    }
    case Family::Rotation:
        return Near(a.m_rotAngle, b.m_rotAngle) && Near(a.m_rotCentreX, b.m_rotCentreX) &&
               Near(a.m_rotCentreY, b.m_rotCentreY) && Near(a.m_rotCentreZ, b.m_rotCentreZ);
    }
    return false;
}

// Works in place and does not ask whether the block was done before: a second call would scale or
// turn it again. TransformSection keeps the mark that prevents this.
void CLumoCLFCommand_M::TransformBlock(FanucCodeClass_M& b, Family family) {
    Axes x = BlockAxes(b);
    switch (family) {
    case Family::Scaling: {
        const double factor[3] = {b.m_scaleX, b.m_scaleY, b.m_scaleZ};
        const double centre[3] = {b.m_scaleCentreX, b.m_scaleCentreY, b.m_scaleCentreZ};
        // Targets are measured from the centre, while I, J and K are distances and take the factor
        // alone: with centre 10 and factor 2, target 15 becomes 20 and I 5 becomes 10.
        for (int a = 0; a < 3; ++a) {
            *x.target[a] = centre[a] + factor[a] * (*x.target[a] - centre[a]);
            *x.centre[a] *= factor[a];
        }
        // A radius scales with the first axis of the plane.
        if (b.m_r > FanucCodeClass_M::kNoR / 2 && (b.m_motionG == 2 || b.m_motionG == 3))
            b.m_r *= std::fabs(factor[AxesOf(b.m_planeG).h]);
        // R was scaled by the absolute factor and keeps its sign; a negative factor shows in the
        // arc direction instead.
        for (int a = 0; a < 3; ++a)
            if (factor[a] < 0) Reflect(b, a);
        break;
    }
    case Family::Mirror: {
        const int flag[3] = {b.m_hasMirrorX, b.m_hasMirrorY, b.m_hasMirrorZ};
        const double centre[3] = {b.m_mirrorX, b.m_mirrorY, b.m_mirrorZ};
        for (int a = 0; a < 3; ++a) {
            // A mirror at 50 takes target 30 to 70; I, J and K have no position, so only their
            // sign changes.
            if (!flag[a]) continue;
            *x.target[a] = 2 * centre[a] - *x.target[a];
            *x.centre[a] = -*x.centre[a];
            Reflect(b, a);
        }
        break;
    }
    case Family::Rotation: {
        const PlaneAxes p = AxesOf(b.m_planeG);
        const double centre[3] = {b.m_rotCentreX, b.m_rotCentreY, b.m_rotCentreZ};
        const double u = b.m_rotAngle * kDegree;
        // Only the two axes of the plane turn, the third keeps its value. The centre words are a
        // vector and turn about zero, not about the rotation centre.
        Rotate(*x.target[p.h], *x.target[p.v], centre[p.h], centre[p.v], u);
        Rotate(*x.centre[p.h], *x.centre[p.v], 0.0, 0.0, u);
        break;
    }
    }
}

// The inverse of TransformBlock for a bare point: with centre 10 and factor 2, a tool really at 20
// gets 15, which the later transformation takes back to 20. Without the setting in b the point
// comes back unchanged.
CLumoCLFCommand_M::Point3 CLumoCLFCommand_M::IntoFrame(const FanucCodeClass_M& b, Family family, const Point3& p) {
    Point3 q = p;
    if (!HasFamily(b, family)) return q;
    switch (family) {
    case Family::Scaling: {
        const double factor[3] = {b.m_scaleX, b.m_scaleY, b.m_scaleZ};
        const double centre[3] = {b.m_scaleCentreX, b.m_scaleCentreY, b.m_scaleCentreZ};
        // A zero factor has no inverse, so that axis keeps its coordinate.
        for (size_t a = 0; a < 3; ++a)
            if (factor[a] != 0) q[a] = centre[a] + (p[a] - centre[a]) / factor[a];
        break;
    }
    case Family::Mirror: {
        const int flag[3] = {b.m_hasMirrorX, b.m_hasMirrorY, b.m_hasMirrorZ};
        const double centre[3] = {b.m_mirrorX, b.m_mirrorY, b.m_mirrorZ};
        for (size_t a = 0; a < 3; ++a)
            if (flag[a]) q[a] = 2 * centre[a] - p[a];
        break;
    }
    case Family::Rotation: {
        const PlaneAxes axes = AxesOf(b.m_planeG);
        const double centre[3] = {b.m_rotCentreX, b.m_rotCentreY, b.m_rotCentreZ};
        Rotate(q[size_t(axes.h)], q[size_t(axes.v)], centre[axes.h], centre[axes.v], -b.m_rotAngle * kDegree);
        break;
    }
    }
    return q;
}

void CLumoCLFCommand_M::TransformSection(Family family) {
    const size_t end = m_aBlocks.size();
    if (end == 0) return;
    // The family value is used as a bit in m_transformed, so the families need separate bits; a
    // block can then be marked for scaling and still be open for rotation.
    const int bit = int(family);
    const FanucCodeClass_M& last = *m_aBlocks.back();
    size_t start = end;
    // Walks back from the last block while the setting matches and the family is not yet applied.
    // With blocks 4 to 9 of ten under one G51, start ends at 4.
    while (start > 0) {
        const FanucCodeClass_M& b = *m_aBlocks[start - 1];
        if ((b.m_transformed & bit) || !SameSetting(b, last, family)) break;
        --start;
    }
    if (start == 0) return;  // the list never ran without it: nothing to measure it against
    for (size_t i = start; i < end; ++i) {
        TransformBlock(*m_aBlocks[i], family);
        m_aBlocks[i]->m_transformed |= bit;
    }
}

// Looks at the setting of the last stored block, not of the current one, so changing from one G51
// to another closes the old section too. When several end at once, the order is scaling, mirror,
// rotation.
void CLumoCLFCommand_M::ApplyTransformSection(const FanucCodeClass_M& current) {
    if (m_aBlocks.empty()) return;
    const FanucCodeClass_M& last = *m_aBlocks.back();
    if (current.m_scalingChanged && HasFamily(last, Family::Scaling)) TransformSection(Family::Scaling);
    if (current.m_mirrorChanged && HasFamily(last, Family::Mirror)) TransformSection(Family::Mirror);
    if (current.m_rotationChanged && HasFamily(last, Family::Rotation)) TransformSection(Family::Rotation);
}

CLumoCLFCommand_M::Step CLumoCLFCommand_M::ExecuteTransforms(RunContext& run) {
    FanucCodeClass_M& c = run.modal;
    const bool scaling = c.m_scalingChanged, mirror = c.m_mirrorChanged, rotation = c.m_rotationChanged;
    if (!scaling && !mirror && !rotation) return Step::Continue;
    // Kept before the targets are rewritten below; it also stands in for centres that were not
    // programmed.
    const Point3 here = {c.m_targetX, c.m_targetY, c.m_targetZ};
    const double origin[3] = {c.m_originX, c.m_originY, c.m_originZ};
    // Centres are programmed in the work system; one not given is where the tool stands.
    if (scaling && c.m_scalingG == 51) {
        double* centre[3] = {&c.m_scaleCentreX, &c.m_scaleCentreY, &c.m_scaleCentreZ};
        for (int a = 0; a < 3; ++a) *centre[a] = run.scaleCentreGiven[a] ? *centre[a] + origin[a] : here[size_t(a)];
    }
    if (mirror && c.m_mirrorG == 511) {
        double* centre[3] = {&c.m_mirrorX, &c.m_mirrorY, &c.m_mirrorZ};
        const int flag[3] = {c.m_hasMirrorX, c.m_hasMirrorY, c.m_hasMirrorZ};
        for (int a = 0; a < 3; ++a)
            if (flag[a]) *centre[a] += origin[a];
    }
    if (rotation && c.m_rotationG == 68) {
        double* centre[3] = {&c.m_rotCentreX, &c.m_rotCentreY, &c.m_rotCentreZ};
        const bool given[3] = {c.m_hasX, c.m_hasY, c.m_hasZ};
        for (int a = 0; a < 3; ++a) *centre[a] = given[a] ? *centre[a] + origin[a] : here[size_t(a)];
        // In G91 the angle adds up, so 30 followed by R15 gives 45; otherwise R replaces it. An R
        // beyond a full turn leaves the angle as it was.
        if (std::fabs(c.m_rotR) < 360.001) c.m_rotAngle = c.m_distanceG == 91 ? c.m_rotAngle + c.m_rotR : c.m_rotR;
    }
    const FanucCodeClass_M& previous = *m_aBlocks.back();
    const bool ends = (scaling && HasFamily(previous, Family::Scaling)) ||
                      (mirror && HasFamily(previous, Family::Mirror)) ||
                      (rotation && HasFamily(previous, Family::Rotation));
    // Must run before the position is read below: only then does the last block hold the tool's
    // real place. If scaling by 2 about 0 ends at X10, that block moves to X20 and the next G91 X5
    // goes to 25.
    ApplyTransformSection(c);
    Point3 at = here;
    if (ends) at = {m_aBlocks.back()->m_targetX, m_aBlocks.back()->m_targetY, m_aBlocks.back()->m_targetZ};
    if (scaling) at = IntoFrame(c, Family::Scaling, at);
    if (mirror) at = IntoFrame(c, Family::Mirror, at);
    if (rotation) at = IntoFrame(c, Family::Rotation, at);
    c.m_targetX = at[0];
    c.m_targetY = at[1];
    c.m_targetZ = at[2];
    if (rotation && c.m_rotationG == 68) {
        // The centre words are no move.
        FanucCodeClass_M& copy = AppendCopy(c, run.lineIndex);
        // X, Y and Z named the centre here. With them cleared and block kind 0, PlacePoint repeats
        // the previous point.
        copy.m_hasX = copy.m_hasY = copy.m_hasZ = false;
        copy.m_blockKind = 0;
        return Step::Done;
    }
    if (!ends) return Step::Continue;
    AppendCopy(c, run.lineIndex);
    return Step::AfterMotion;
}

int CLumoCLFCommand_M::FigureCopy(CallRecord& call) {
    const size_t b = call.blockCount, e = m_aBlocks.size();
    const int copies = call.repetitions - 1;
    // Cleared ahead of the early returns, so the record asks for no more repetitions whichever way
    // this ends.
    call.repetitions = 0;
    if (b == 0 || b > e || copies < 1) return 1;
    // The block just before the sub-program's first one supplies the centre, angle or shift, and
    // the starting position of the copies.
    const FanucCodeClass_M s = *m_aBlocks[b - 1];
    const bool rotate = call.kind == 721;
    if (rotate && !(s.m_hasX && s.m_hasY)) return 1;
    // Each copy costs its blocks plus one positioning move: with b 10, e 15 and 3 repetitions, 2
    // copies add 12 blocks. The check comes before the first append, so a refusal leaves the list
    // untouched.
    if (e + size_t(copies) * (e - b + 1) > kMaxBlocks) {
        ReportError(kt::FormatText(NcText("CNCCODE", "TOOMANYBLOCKS"), {int(kMaxBlocks)}));
        return 0;
    }
    const double cx = s.m_originX + s.m_x, cy = s.m_originY + s.m_y;
    // The shift of G72.2 leaves out the axis normal to the plane.
    const int normal = AxesOf(s.m_planeG).n;
    const double shift[3] = {normal == 0 ? 0.0 : s.m_i, normal == 1 ? 0.0 : s.m_j, normal == 2 ? 0.0 : s.m_k};
    // Angle and shift are multiplied by k and applied to the originals, not to the previous copy,
    // so rounding does not build up: with R60 the second copy turns by 120.
    auto place = [&](FanucCodeClass_M& block, int k) {
        if (rotate) {
            const double angle = k * s.m_r * kDegree;
            Rotate(block.m_targetX, block.m_targetY, cx, cy, angle);
            Rotate(block.m_i, block.m_j, 0.0, 0.0, angle);
        } else {
            block.m_targetX += k * shift[0];
            block.m_targetY += k * shift[1];
            block.m_targetZ += k * shift[2];
        }
    };
    for (int k = 1; k <= copies; ++k) {
        // To the start of the copy, then the copy.
        FanucCodeClass_M& to = AppendCopy(s, s.m_lineIndex);
        to.m_blockKind = 1;
        to.m_oneShotG = 0;
        to.m_motionG = 0;
        to.m_arcDir = 0;
        // Marked as given so that PlacePoint does not take Y in G18, or X in G19, from the point
        // before.
        to.m_hasX = to.m_hasY = true;
        place(to, k);
        for (size_t i = b; i < e; ++i) place(AppendCopy(*m_aBlocks[i], m_aBlocks[i]->m_lineIndex), k);
    }
    return 1;
}
