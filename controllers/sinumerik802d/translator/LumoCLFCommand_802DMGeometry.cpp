// The 802D contour geometry: zero offsets and the pole, chamfers and roundings, arc centres and
// the frame matrices. The rules the 802S translator states the same way are its own functions.
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"

#include "controllers/sinumerik802d/translator/BlockAxes802D.h"

#include "graphics/geometry/LumoGLGeometry.h"
#include "nc/NcTexts.h"
#include "nc/SiemensGeometry.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTiny = 1e-6;
constexpr double kDegree = 0.017453292519943295;
constexpr double kGiven = -1e10;  // CR above this is given

using namespace block802d;
using Point3 = CLumoCLFCommand_802DM::Point3;

bool IsStraight(const Block& b) { return b.m_motion == 0 || b.m_motion == 1; }

Point3 EndOf(const Block& b) { return {b.m_endX, b.m_endY, b.m_endZ}; }


// A plane number that PlaneAxes does not know falls back to X and Y, so u and v are valid axis
// indexes for the callers.
void PlaneOf(int plane, int& u, int& v) {
    if (!siemens::PlaneAxes(plane, u, v)) u = 0, v = 1;
}

}  // namespace

// Sets the block's origin first and its pole second, because a G111 pole in the same block counts
// from the new origin. The old origin is kept in PrevOrigin, which ApplyOffsetChange needs.
void CLumoCLFCommand_802DM::ApplyZeroOffsets(Block& b) {
    if (b.m_zeroOffsetProgrammed) {
        // Origins are machine positions: the settable offsets count from the machine's base.
        for (int a = 0; a < 3; ++a) {
            PrevOrigin(b, a) = Origin(b, a);
            double entry = 0;
            // Numbers outside 54 to 57 leave the entry at 0, so the origin is the bare base. With
            // base 100 and a G55 entry of 20 the origin becomes 120.
            if (b.m_zeroOffset >= 54 && b.m_zeroOffset <= 57)
                entry = double(m_env.settableOffsets[size_t(b.m_zeroOffset - 54)][size_t(a)]);
            Origin(b, a) = m_env.offsetBase[size_t(a)] + entry;
        }
        // A new origin also resets the pole to it; a later G112 counts from there until another
        // pole is set.
        for (int a = 0; a < 3; ++a) b.m_aux[a] = Origin(b, a);
    }
    if (b.m_limitOrPole != 110 && b.m_limitOrPole != 111 && b.m_limitOrPole != 112) return;
    Point3 base{};
    for (int a = 0; a < 3; ++a)
        base[size_t(a)] = b.m_limitOrPole == 110 ? End(b, a) : b.m_limitOrPole == 111 ? Origin(b, a) : b.m_aux[a];
    if (b.m_xProgrammed || b.m_yProgrammed || b.m_zProgrammed) {
        for (int a = 0; a < 3; ++a) {
            // G111 X10 with the origin at 100, 50 puts the pole at 110, 50: the axis without a
            // word takes the base.
            if (Programmed(b, a)) b.m_aux[a] = base[size_t(a)] + Word(b, a);
            else if (b.m_limitOrPole != 112) b.m_aux[a] = base[size_t(a)];
        }
        return;
    }
    // Without axis words the pole comes from RP and AP; without AP it stays where it was.
    if (!(b.m_polarAngle > -1e99)) return;
    int u = 0, v = 1;
    PlaneOf(b.m_plane, u, v);
    const double a = b.m_polarAngle * kDegree;
    // Only the two plane axes move, the third keeps its old pole value. From base 100, 50, RP 20
    // at AP 90 gives 100, 70.
    b.m_aux[u] = base[size_t(u)] + b.m_polarRadius * std::cos(a);
    b.m_aux[v] = base[size_t(v)] + b.m_polarRadius * std::sin(a);
}

// Relies on the origins left by ApplyZeroOffsets, so it has to run after it.
void CLumoCLFCommand_802DM::ApplyOffsetChange(Block& b) {
    // 500 lies outside 54 to 57 and so differs from any settable offset before it, which lets the
    // correction below run.
    if (b.m_nonModal == 74 || b.m_nonModal == 75) b.m_zeroOffset = 500;
    if (b.m_zeroOffset == b.m_prevZeroOffset) return;
    // The axes without a word stay where they are in the machine.
    for (int a = 0; a < 3; ++a)
        if (!Programmed(b, a)) Word(b, a) += PrevOrigin(b, a) - Origin(b, a);
}

// The sign of value selects the form: positive goes to ChamferPoints, negative is the length cut
// off each leg. Returns 1 with q1 on the incoming leg and q2 on the outgoing one, or 0 when no
// chamfer fits.
int CLumoCLFCommand_802DM::ComputeChamfer(const Point3& p0, const Point3& c, const Point3& p2, double value,
                                          int plane, Point3& q1, Point3& q2) {
    // Written as a negated comparison so that NaN is turned away along with zero.
    if (!(std::fabs(value) >= kTiny)) return 0;
    if (value > 0) return siemens::ChamferPoints(p0, c, p2, value, plane, q1, q2);
    // CHR: the legs are cut by the value each.
    int u = 0, v = 0;
    if (!siemens::PlaneAxes(plane, u, v)) return 0;
    const double leg = -value;
    const double l0 = std::hypot(p0[size_t(u)] - c[size_t(u)], p0[size_t(v)] - c[size_t(v)]);
    const double l2 = std::hypot(p2[size_t(u)] - c[size_t(u)], p2[size_t(v)] - c[size_t(v)]);
    // Both legs must be at least as long as the cut. As leg is not below kTiny here, this also
    // keeps the divisions below from a zero length.
    if (!(l0 >= leg) || !(l2 >= leg)) return 0;
    // Starting from the corner keeps its coordinate on the axis outside the plane.
    q1 = c;
    q2 = c;
    for (int a : {u, v}) {
        // With the corner at 0, 0, the legs running to -10, 0 and 0, 10, and value -2, q1 is -2, 0
        // and q2 is 0, 2.
        q1[size_t(a)] = c[size_t(a)] + leg * (p0[size_t(a)] - c[size_t(a)]) / l0;
        q2[size_t(a)] = c[size_t(a)] + leg * (p2[size_t(a)] - c[size_t(a)]) / l2;
    }
    return std::isfinite(q1[size_t(u)] + q1[size_t(v)] + q2[size_t(u)] + q2[size_t(v)]) ? 1 : 0;
}

int CLumoCLFCommand_802DM::ComputeRounding(const Point3& p0, const Point3& c, const Point3& p2, double radius,
                                           int plane, std::vector<Point3>& out, siemens::RoundingMisfit* misfit) {
    return siemens::RoundingPoints(p0, c, p2, radius, plane, out, misfit);
}

namespace {

// Corners of the list's straight moves that carry value are replaced by the points `points`
// gives (1; 0: none fits; -1: the corner is refused, the reason shown): the block ends at the
// first, copies of it run through the others. The list is built anew, so that many corners cost
// no more than one each. false after a refusal.
template <class Points>
bool ExpandCorners(CLumoCLFCommand_802DM::BlockList& list, double Block::*value, double copyValue, Points points) {
    // A corner needs a start, a block ending in it and a block leaving it.
    if (list.size() < 3) return true;
    // Most programs have no corner of this kind: the list then stays as it is.
    if (std::none_of(list.begin(), list.end(), [value](const auto& b) { return std::fabs((*b).*value) >= kTiny; }))
        return true;
    CLumoCLFCommand_802DM::BlockList out;
    out.reserve(list.size());
    out.push_back(std::move(list[0]));
    std::vector<Point3> corner;
    bool refused = false;
    for (size_t i = 1; i < list.size(); ++i) {
        Block& b = *list[i];
        // b refers to the block itself, not to the list's pointer, so it stays valid after the
        // move. The slots up to i are empty from here on: the block before must be read from out,
        // the one after from list.
        out.push_back(std::move(list[i]));
        // After a refusal the loop still runs on, only to carry the remaining blocks over.
        if (refused || !(std::fabs(b.*value) >= kTiny) || !IsStraight(b) || i + 1 >= list.size() ||
            !IsStraight(*list[i + 1]))
            continue;
        corner.clear();
        // The start is where the block before ends now, its own corner cut.
        const int made = points(b, EndOf(*out[out.size() - 2]), EndOf(b), EndOf(*list[i + 1]), corner);
        refused = made < 0;
        if (made <= 0) continue;
        int u = 0, v = 1;
        PlaneOf(b.m_plane, u, v);
        End(b, u) = corner[0][size_t(u)];
        End(b, v) = corner[0][size_t(v)];
        // Each copy is made from the block just added, so it takes over the motion and the other
        // words of the corner's block. The copies go to out and are not visited again in this
        // pass. b keeps its own value, so a second pass over the same list would find this corner
        // again.
        for (size_t k = 1; k < corner.size(); ++k) {
            auto copy = std::make_unique<Block>(*out.back());
            (*copy).*value = copyValue;
            Programmed(*copy, u) = Programmed(*copy, v) = 1;
            End(*copy, u) = corner[k][size_t(u)];
            End(*copy, v) = corner[k][size_t(v)];
            out.push_back(std::move(copy));
        }
    }
    // Swapped after a refusal too, since the old list holds only emptied pointers by now.
    list.swap(out);
    return !refused;
}

}  // namespace

// The result of ExpandCorners is not needed: a chamfer that does not fit gives 0, never -1, and
// its corner stays as programmed. One that fits shortens the block to q1 and adds one copy to q2.
void CLumoCLFCommand_802DM::ApplyChamfers(BlockList& list) {
    ExpandCorners(list, &Block::m_chamfer, 0.0,
                  [](const Block& b, const Point3& p0, const Point3& c, const Point3& p2, std::vector<Point3>& out) {
                      Point3 q1{}, q2{};
                      if (!ComputeChamfer(p0, c, p2, b.m_chamfer, int(b.m_plane), q1, q2)) return 0;
                      out = {q1, q2};
                      return 1;
                  });
}

// Returns 1, or 0 once a rounding was refused and reported; corners before the refused one are
// already rounded in the list.
int CLumoCLFCommand_802DM::ApplyRoundings(BlockList& list) {
    return ExpandCorners(
        list, &Block::m_rounding, -1.0,
        [](const Block& b, const Point3& p0, const Point3& c, const Point3& p2, std::vector<Point3>& out) {
            siemens::RoundingMisfit misfit;
            if (ComputeRounding(p0, c, p2, b.m_rounding, int(b.m_plane), out, &misfit)) return 1;
            // Only a positive needed length counts as a fillet too long for its legs; other
            // failures leave the corner as it is.
            if (misfit.needed <= 0) return 0;
            // Dropped, the fillet would leave a sharp corner the program does not ask for; the
            // control alarms rather than cut it.
            Report(kt::FormatText(NcText("LUMOCLFCommandSiemens", "RNDTOOLONG"),
                                  {b.m_lineIndex + 1, b.m_rounding, misfit.needed, misfit.shorterLeg}));
            return -1;
        });
}

void CLumoCLFCommand_802DM::CentreFromRadiusG17(const Block& b, const Point3& s, double& cx, double& cy) {
    siemens::CentreFromRadius(b.m_radius, b.m_motion, s[0], s[1], b.m_endX, b.m_endY, 0.00001, 1e-7, cx, cy, false);
}

// Z goes in as the first axis and X as the second. ResolveArcCentres stores the results on u and v
// in that order, so this must match the axes PlaneOf gives for plane 18.
void CLumoCLFCommand_802DM::CentreFromRadiusG18(const Block& b, const Point3& s, double& cz, double& cx) {
    siemens::CentreFromRadius(b.m_radius, b.m_motion, s[2], s[0], b.m_endZ, b.m_endX, 0.00001, 1e-6, cz, cx, false);
}

void CLumoCLFCommand_802DM::CentreFromRadiusG19(const Block& b, const Point3& s, double& cy, double& cz) {
    siemens::CentreFromRadius(b.m_radius, b.m_motion, s[1], s[2], b.m_endY, b.m_endZ, 1e-6, 0.00001, cy, cz, false);
}

int CLumoCLFCommand_802DM::CentreFromOpening(double su, double sv, double eu, double ev, double angle, int motion,
                                             double& cu, double& cv) {
    return siemens::ArcCentreFromAngle(su, sv, eu, ev, angle, motion, cu, cv);
}

int CLumoCLFCommand_802DM::RadiusFromOpening(double su, double sv, double eu, double ev, double angle, double& radius) {
    return siemens::RadiusFromChordAndAngle(su, sv, eu, ev, angle, radius);
}

// The result doubles as the motion: ResolveArcCentres writes a nonzero value straight into
// m_motion, and takes 0 as no circle through the points.
int CLumoCLFCommand_802DM::CircleThroughPoints(double su, double sv, double eu, double ev, double mu, double mv,
                                               double& cu, double& cv, double& radius) {
    return siemens::CircleThroughThreePoints(su, sv, eu, ev, mu, mv, cu, cv, radius);
}

int CLumoCLFCommand_802DM::ArcSide(double su, double sv, double eu, double ev, double mu, double mv) {
    return siemens::ArcDirectionOfThreePoints(su, sv, eu, ev, mu, mv);
}

int CLumoCLFCommand_802DM::RotateAboutCentre(double pu, double pv, double cu, double cv, double angle, int motion,
                                             double& nu, double& nv, double& radius) {
    return siemens::ArcEndFromAngle(pu, pv, cu, cv, angle, motion, nu, nv, radius);
}

// Brings arcs given by opening angle, radius or intermediate point to one form: motion 2 or 3 with
// the centre as an offset from the start. The start is the end of the block before, so block 0
// serves only as a start. An opening angle takes precedence over a radius.
void CLumoCLFCommand_802DM::ResolveArcCentres() {
    for (size_t i = 1; i < blocks.size(); ++i) {
        Block& b = *blocks[i];
        const Point3 start = EndOf(*blocks[i - 1]);
        int u = 0, v = 1;
        PlaneOf(b.m_plane, u, v);
        const Point3 end = EndOf(b);
        if ((b.m_motion == 2 || b.m_motion == 3) && b.m_arProgrammed) {
            // Without an end point in the plane there is no chord to work from; the block is left
            // untouched.
            if (!Programmed(b, u) && !Programmed(b, v)) continue;
            Programmed(b, u) = Programmed(b, v) = 1;
            double cu = 0, cv = 0;
            if (CentreFromOpening(start[size_t(u)], start[size_t(v)], end[size_t(u)], end[size_t(v)], b.m_openingAngle,
                                  b.m_motion, cu, cv)) {
                // The solver gives an absolute centre, the block stores it from the start: start
                // 10, 0 and centre 10, 10 become 0, 10.
                Centre(b, u) = cu - start[size_t(u)];
                Centre(b, v) = cv - start[size_t(v)];
            } else {
                Centre(b, u) = Centre(b, v) = 0;
            }
            b.m_radius = Block::kNotProgrammed;
        } else if ((b.m_motion == 2 || b.m_motion == 3) && b.m_radius > kGiven) {
            double cu = 0, cv = 0;
            if (b.m_plane == 18) CentreFromRadiusG18(b, start, cu, cv);
            else if (b.m_plane == 19) CentreFromRadiusG19(b, start, cu, cv);
            else CentreFromRadiusG17(b, start, cu, cv);
            Centre(b, u) = cu - start[size_t(u)];
            Centre(b, v) = cv - start[size_t(v)];
            b.m_radius = Block::kNotProgrammed;
        } else if (b.m_motion == 5) {
            Programmed(b, u) = Programmed(b, v) = 1;
            double cu = 0, cv = 0, radius = 0;
            // Only the plane coordinates of the three points enter, so the circle is found in the
            // projection on the working plane.
            const int side = CircleThroughPoints(start[size_t(u)], start[size_t(v)], end[size_t(u)], end[size_t(v)],
                                                 Cip(b, u), Cip(b, v), cu, cv, radius);
            if (side) {
                b.m_motion = uint8_t(side);
                Centre(b, u) = cu - start[size_t(u)];
                Centre(b, v) = cv - start[size_t(v)];
            } else {
                // Through collinear points the move is a straight feed move.
                b.m_motion = 1;
                Centre(b, u) = Centre(b, v) = 0;
            }
            b.m_radius = Block::kNotProgrammed;
        }
    }
    pointCount = int32_t(points.size());
}

// Carries end points and centre offsets through each block's own frame matrix, in list order;
// block 0 is taken as it stands.
void CLumoCLFCommand_802DM::ApplyFrames() {
    if (blocks.size() < 2) return;
    for (size_t i = 1; i < blocks.size(); ++i) {
        Block& b = *blocks[i];
        if (b.m_frameProgrammed || b.m_rotation || b.m_scaling) {
            // A block that sets a frame makes no move of its own. The end it takes over has
            // already been through its matrix, so it must not be transformed again.
            const Block& before = *blocks[i - 1];
            b.m_endX = before.m_endX;
            b.m_endY = before.m_endY;
            b.m_endZ = before.m_endZ;
            continue;
        }
        const double end[4] = {b.m_endX, b.m_endY, b.m_endZ, 1};
        double moved[4];
        // The point is a row vector, so the translation sits in elements 12 to 14: with 5 in
        // element 12, X 10 becomes 15, apart from any rotation.
        MatrixMultiply(end, b.m_frameMatrix.data(), 1, 4, 4, moved);
        b.m_endX = moved[0];
        b.m_endY = moved[1];
        b.m_endZ = moved[2];
        // The centre offsets turn with the frame, without its translation.
        double turn[16];
        IdentityMatrix(turn, 4);
        // Copying 12 elements leaves the last row that of the identity, which drops the
        // translation; an offset from the start must not be shifted.
        for (int k = 0; k < 12; ++k) turn[k] = b.m_frameMatrix[size_t(k)];
        const double centre[4] = {b.m_i, b.m_j, b.m_k, 1};
        double turned[4];
        MatrixMultiply(centre, turn, 1, 4, 4, turned);
        b.m_i = turned[0];
        b.m_j = turned[1];
        b.m_k = turned[2];
        // These are the values up to 7 with an odd number of bits set; they reverse the turn,
        // while 3, 5 and 6 keep it. Motion and m_arcSense are flipped together so that they still
        // agree.
        if (b.m_auxInt2 == 1 || b.m_auxInt2 == 2 || b.m_auxInt2 == 4 || b.m_auxInt2 == 7) {
            if (b.m_motion == 2) b.m_motion = 3;
            else if (b.m_motion == 3) b.m_motion = 2;
            b.m_arcSense = -b.m_arcSense;
        }
    }
}
