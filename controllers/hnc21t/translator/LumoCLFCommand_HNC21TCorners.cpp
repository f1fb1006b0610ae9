// Corner chamfers and roundings: C and R on lines, RL= and RC= on arcs, realised by shortening
// the blocks at the corner and inserting the chamfer line or the rounding. A corner that cannot
// be broken stays sharp, without a message.
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"

#include "controllers/hnc21t/translator/BlockListRebuild.h"
#include "controllers/hnc21t/translator/FanucCodeClass_HNC21T.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// Also the threshold for corner words: a smaller C, R, RL or RC counts as not given.
constexpr double kTiny = 1e-6;
constexpr double kShortestLeg = 0.05;
// The cosine of about 8 degrees: a rounding is refused when the legs are that close to folding
// back on each other or to running straight on.
constexpr double kParallelCos = 0.99;
constexpr double kFarthestCentre = 1000.0;
constexpr double kFit = 1e-5;
// Fixes the size of the point array and the room asked for in the block list, so all of them
// follow this one number.
constexpr int kRoundSegments = 15;

using Block = FanucCodeClass_HNC21T;
using Pt = bHNC21TPoint;

bool Linear(const Block& b) { return b.m_nMotionG == 0 || b.m_nMotionG == 1; }
bool ArcBlock(const Block& b) { return b.m_nMotionG == 2 || b.m_nMotionG == 3; }
Pt End(const Block& b) { return {b.m_dX, b.m_dZ}; }
double Dist(const Pt& a, const Pt& b) { return std::hypot(b.x - a.x, b.z - a.z); }

// Both axes are marked as given because a shortened line may end off its programmed axis position.
// Without the marks, EmitPointTo would keep the previous point's coordinate for the missing word.
void SetEnd(Block& b, const Pt& p) {
    b.m_dX = b.m_dXCopy = p.x;
    b.m_dZ = b.m_dZCopy = p.z;
    b.m_bHasX = b.m_bHasZ = 1;
}

// Into the range above -180 up to and including 180 degrees: 270 becomes -90, and -180 becomes
// 180.
double Wrap(double a) {
    while (a > kPi) a -= 2.0 * kPi;
    while (a <= -kPi) a += 2.0 * kPi;
    return a;
}

Pt OnCircle(const Pt& c, double r, double angle) { return {c.x + r * std::cos(angle), c.z + r * std::sin(angle)}; }

// The copy takes over the other words of its source, such as feed and tool, and also a corner
// word; callers clear the word they are working on first.
std::unique_ptr<Block> CopyEndingAt(const Block& from, const Pt& end) {
    auto copy = std::make_unique<Block>(from);
    SetEnd(*copy, end);
    return copy;
}

// A corner word on a line that has a next block.
bool LineCorner(const CLumoCLFCommand_HNC21T::BlockList& blocks, size_t i, double word) {
    // The test for a line matters for R, which on an arc block is the arc's radius and not a
    // corner rounding.
    return std::fabs(word) >= kTiny && Linear(*blocks[i]) && i + 1 < blocks.size();
}

void MakeRoundingArc(Block& arc, int sense, const Pt& t1, const Pt& t2, const Pt& centre) {
    arc.m_nKind = 1;
    arc.m_nMotionG = sense;
    arc.m_nArcDir = sense == 2 ? 1 : -1;
    SetEnd(arc, t2);
    // With R at 0, BuildPath cuts the arc about its centre instead of by radius.
    arc.m_dR = 0.0;
    arc.m_dI = centre.x - t1.x;
    arc.m_dK = centre.z - t1.z;
}

}  // namespace

// Measured from +X towards +Z, the same sense in which Increasing counts an arc as increasing.
double CLumoCLFCommand_HNC21T::SegmentAngle(const Pt& a, const Pt& b) { return std::atan2(b.z - a.z, b.x - a.x); }

// RoundWithArc adds the rounding radius to the arc's radius on 1 and subtracts it on 0. With
// thetaC 0 and psi 45 degrees the product is -135 times 45, negative, so 1; with psi 120 it is
// -210 times -30, so 0.
int CLumoCLFCommand_HNC21T::IsOutward(double thetaC, double psi, int g02) {
    const double own = g02 ? thetaC + kPi / 2.0 - psi : thetaC - kPi / 2.0 - psi;
    if (std::fabs(own) < kTiny) return 1;
    return (thetaC - kPi / 2.0 - psi) * (thetaC + kPi / 2.0 - psi) < 0.0 ? 1 : 0;
}

// c is the length cut off either leg, not the length of the chamfer. From (10, 0) over the corner
// (10, -20) to (15, -20), c 2 gives t1 (10, -18) and t2 (12, -20). A leg shorter than c refuses
// the chamfer.
int CLumoCLFCommand_HNC21T::ChamferLineLine(const Pt& p, const Pt& b, const Pt& n, Pt& t1, Pt& t2, double c) {
    const double pb = Dist(p, b), bn = Dist(b, n);
    if (c < kTiny || pb < c || bn < c) return 0;
    t1 = {b.x + c * (p.x - b.x) / pb, b.z + c * (p.z - b.z) / pb};
    t2 = {b.x + c * (n.x - b.x) / bn, b.z + c * (n.z - b.z) / bn};
    return 1;
}

int CLumoCLFCommand_HNC21T::ChamferWithArc(const Pt& p, const Block& bi, const Block& bn, Pt& t1, Pt& t2) {
    const Pt b = End(bi), n = End(bn);
    // A G00 line gets no chamfer before an arc.
    const bool lineFirst = bi.m_nMotionG == 1 && ArcBlock(bn);
    if (!lineFirst && !(bn.m_nMotionG == 1 && ArcBlock(bi))) return 0;
    const Block& arc = lineFirst ? bn : bi;
    // The word stands on the block before the corner: C if that is the line, RL if it is the arc.
    const double c = std::fabs(lineFirst ? bi.m_dC : bi.m_dRL);
    Pt a1, a2;
    // Run with the arc's chord as its leg, so an arc with a chord shorter than c is refused. The
    // point found on the chord is dropped; the one on the line is kept.
    if (!ChamferLineLine(p, b, n, a1, a2, c)) return 0;
    const Pt centre = lineFirst ? Pt{b.x + bn.m_dI, b.z + bn.m_dK} : Pt{p.x + bi.m_dI, p.z + bi.m_dK};
    const double r = Dist(centre, lineFirst ? n : b);
    m_dArcRadius = r;
    if (r < kTiny) return 0;
    // Along the arc away from the corner: forward on a following arc, back on a preceding one.
    const double turn = (Increasing(arc.m_nMotionG) ? 1.0 : -1.0) * (lineFirst ? 1.0 : -1.0) * c / r;
    // On the arc, c is a length along the curve: with radius 10 and c 1 the point lies 0.1 radian
    // from the corner.
    const Pt onArc = OnCircle(centre, r, SegmentAngle(centre, b) + turn);
    t1 = lineFirst ? a1 : onArc;
    t2 = lineFirst ? onArc : a2;
    return 1;
}

// Replaces the corner by chords of a circle touching both legs. For a square corner and r 2 the
// half angle h is 45 degrees, the centre lies 2 / sin h = 2.828 from the corner, and the touching
// points lie 2 along the legs.
int CLumoCLFCommand_HNC21T::RoundLineLine(const Pt& p, const Pt& b, const Pt& n, Pt* pts, int& count, double r) {
    if (r < kTiny || Dist(p, b) < kShortestLeg || Dist(b, n) < kShortestLeg || Dist(p, n) < kShortestLeg) return 0;
    const Pt pb = {p.x - b.x, p.z - b.z}, nb = {n.x - b.x, n.z - b.z};
    const double lp = std::hypot(pb.x, pb.z), ln = std::hypot(nb.x, nb.z);
    const double cosPhi = (pb.x * nb.x + pb.z * nb.z) / (lp * ln);
    if (cosPhi < -kParallelCos || cosPhi > kParallelCos) return 0;
    const double h = std::acos(cosPhi) / 2.0;
    if (h < kTiny || std::fabs(h - kPi) < kTiny || std::tan(h) < kTiny || std::sin(h) < kTiny) return 0;
    const double d = r / std::sin(h);
    if (d > kFarthestCentre || d < kTiny) return 0;
    // Equal lengths on both legs make q1, q2 and the corner an isosceles triangle, which is then
    // scaled until its base is m, the distance between the two touching points.
    const double s = std::min(lp, ln);
    const Pt q1 = {b.x + s * pb.x / lp, b.z + s * pb.z / lp}, q2 = {b.x + s * nb.x / ln, b.z + s * nb.z / ln};
    const double l = Dist(q1, q2), m = 2.0 * r * std::cos(h);
    // The touching points would lie beyond the end of the shorter leg. The small allowance lets a
    // rounding that just fills the leg through.
    if (l < m - kFit) return 0;
    const Pt t1 = {b.x + m / l * (q1.x - b.x), b.z + m / l * (q1.z - b.z)};
    const Pt t2 = {b.x + m / l * (q2.x - b.x), b.z + m / l * (q2.z - b.z)};
    const Pt q = {(t1.x + t2.x) / 2.0, (t1.z + t2.z) / 2.0};
    const double lq = Dist(b, q);
    if (lq < kTiny) return 0;
    // The centre is on the bisector, which runs through the middle of the two touching points.
    const Pt centre = {b.x + d * (q.x - b.x) / lq, b.z + d * (q.z - b.z) / lq};
    const double alpha0 = SegmentAngle(centre, t1);
    // The circle turns through 180 degrees less the angle between the legs; for a square corner
    // that is 90 degrees, 6 per step.
    const double step = (kPi - 2.0 * h) / kRoundSegments;
    const double cross = -(pb.x * nb.z - pb.z * nb.x);
    const double turn = cross > 0.0 ? 1.0 : -1.0;
    pts[0] = t1;
    for (int k = 1; k < kRoundSegments; ++k) pts[k] = OnCircle(centre, r, alpha0 + turn * k * step);
    // The computed touching point, not one stepped round the circle, so that the next line starts
    // exactly on its leg.
    pts[kRoundSegments] = t2;
    count = kRoundSegments + 1;
    return 1;
}

int CLumoCLFCommand_HNC21T::RoundWithArc(const Pt& p, const Block& bi, const Block& bn, Pt& t1, Pt& t2, Pt& centre,
                                         int& sense) {
    const Pt b = End(bi), n = End(bn);
    const bool arcFirst = ArcBlock(bi);
    const Block& arc = arcFirst ? bi : bn;
    const double r = arcFirst ? std::fabs(bi.m_dRC) : std::fabs(bi.m_dR);
    Pt c;
    double rho = 0.0;
    if (arcFirst) {
        c = {p.x + bi.m_dI, p.z + bi.m_dK};
        rho = Dist(c, b);
    } else {
        c = {b.x + bn.m_dI, b.z + bn.m_dK};
        rho = std::hypot(bn.m_dI, bn.m_dK);
    }
    m_dArcRadius = rho;
    const double thetaC = SegmentAngle(c, b);
    // psi points along the line away from the corner, whichever of the two blocks the line is.
    const double psi = arcFirst ? SegmentAngle(b, n) : SegmentAngle(b, p);
    const bool g02 = Increasing(arc.m_nMotionG) != 0;
    double tau = arcFirst ? (g02 ? thetaC + kPi / 2.0 : thetaC - kPi / 2.0)
                          : (g02 ? thetaC - kPi / 2.0 : thetaC + kPi / 2.0);
    tau = Wrap(tau);
    if (std::fabs(tau - psi) < kTiny) return 0;
    const bool outward = IsOutward(thetaC, psi, g02 ? 1 : 0) != 0;
    // Circles touching from outside have their centres the sum of the radii apart, from inside the
    // difference: arc 10 and rounding 2 give 12 or 8.
    const double dist = outward ? rho + r : rho - r;
    // A rounding that touches from outside turns against the arc, one inside turns with it.
    sense = outward ? (arc.m_nMotionG == 2 ? 3 : 2) : arc.m_nMotionG;
    // The corner as seen from the arc's centre with the first axis along the line: u runs along
    // it, and v is the same for the whole line.
    const double u = rho * std::cos(thetaC - psi), v = rho * std::sin(thetaC - psi);
    const double e = Wrap(tau - psi);
    const double v2 = e < 0.0 ? v - r : v + r;
    // No circle of this radius meets both blocks. This also refuses an inside rounding as large as
    // the arc or larger, where dist is 0 or negative.
    if (!(std::fabs(v2) < dist)) return 0;
    double u2 = std::sqrt(dist * dist - v2 * v2);
    // Of the two solutions, takes the one on the corner's side of the arc's centre.
    if (u <= 0.0) u2 = -u2;
    const double a = std::atan2(v2, u2) + psi;
    // Circles that touch do so on the line through both centres, so the angle of the rounding's
    // centre serves here too.
    const Pt onArc = OnCircle(c, rho, a);
    const Pt onLine = {c.x + u2 * std::cos(psi) - v * std::sin(psi), c.z + u2 * std::sin(psi) + v * std::cos(psi)};
    centre = OnCircle(c, dist, a);
    t1 = arcFirst ? onArc : onLine;
    t2 = arcFirst ? onLine : onArc;
    return 1;
}

// The passes build the list anew (BlockListRebuild.h), so that many corners cost no more than
// one each. They stop breaking corners once the list would pass the block bound: 0 then, the rest
// left sharp.
namespace {

using Added = std::vector<std::unique_ptr<Block>>;

// The first loops: a corner word on a line that has a next block. breakCorner (line, next, start
// of the line, out added, in/out end) breaks the corner, shortening the line to the new end, and
// gives at most `most` blocks to follow it; the end stays the line's when it does not.
template <class Break>
int LineCorners(CLumoCLFCommand_HNC21T::BlockList& blocks, double Block::*word, size_t most, Break breakCorner) {
    // Block 0 only supplies the starting point; its own corner word is not looked at. The callers
    // return early on an empty list because of this.
    hnc21t::RebuiltBlocks out(blocks);
    out.Keep(0);
    Pt p = End(out.Last());
    Added added;
    for (size_t i = 1; i < blocks.size(); ++i) {
        Block& b = *blocks[i];
        Pt end = End(b);
        added.clear();
        // Done while the line and its successor are both at hand, since breaking the corner may
        // also change the next block. The shortened line then goes in ahead of the blocks added to
        // it.
        if (LineCorner(blocks, i, b.*word) && out.Room(i, most)) breakCorner(b, *blocks[i + 1], p, added, end);
        out.Keep(i);
        for (std::unique_ptr<Block>& a : added) out.Add(std::move(a));
        // The next line starts where the last added block ends, not at the old corner.
        p = end;
    }
    return out.Full() ? 0 : 1;
}

// The second loops: a corner word on an arc that a line follows. insert (arc, line, start of the
// arc, out end) breaks the corner and gives the block that follows the arc, or none.
template <class Insert>
int ArcLineCorners(CLumoCLFCommand_HNC21T::BlockList& blocks, double Block::*word, Insert insert) {
    hnc21t::RebuiltBlocks out(blocks);
    out.Keep(0);
    Pt p = End(out.Last());
    for (size_t i = 1; i < blocks.size(); ++i) {
        Block& b = *blocks[i];
        std::unique_ptr<Block> added;
        Pt end;
        // An arc followed by another arc fails the test for a line and keeps its corner.
        if (std::fabs(b.*word) >= kTiny && ArcBlock(b) && i + 1 < blocks.size() && Linear(*blocks[i + 1]) &&
            out.Room(i, 1))
            added = insert(b, *blocks[i + 1], p, end);
        out.Keep(i);
        // insert sets end only when it gives a block, so otherwise the arc's own end is used.
        p = added ? end : End(b);
        if (added) out.Add(std::move(added));
    }
    return out.Full() ? 0 : 1;
}

}  // namespace

// Lines with C come first, then arcs with RL, which see the list as the first pass left it. If the
// first pass runs out of room, the second is not started.
int CLumoCLFCommand_HNC21T::ApplyChamfers(BlockList& blocks) {
    if (blocks.empty()) return 1;
    const int kept = LineCorners(blocks, &Block::m_dC, 1,
                                 [this](Block& b, Block& next, const Pt& p, Added& added, Pt& end) {
        const Pt corner = End(b);
        Pt t1, t2;
        int ok = 0;
        if (Linear(next))
            ok = ChamferLineLine(p, corner, End(next), t1, t2, std::fabs(b.m_dC));
        else if (ArcBlock(next))
            ok = ChamferWithArc(p, b, next, t1, t2);
        if (!ok) return;
        SetEnd(b, t1);
        // Cleared before the copy, so that the chamfer line does not carry the word again.
        b.m_dC = 0.0;
        added.push_back(CopyEndingAt(b, t2));
        // The arc now starts at t2; its centre stays where it was.
        if (ArcBlock(next) && std::fabs(next.m_dR) < kTiny) {
            next.m_dI += corner.x - t2.x;
            next.m_dK += corner.z - t2.z;
        }
        end = t2;
    });
    if (!kept) return 0;
    return ArcLineCorners(blocks, &Block::m_dRL, [this](Block& b, const Block& next, const Pt& p, Pt& end) {
        Pt t1, t2;
        if (!ChamferWithArc(p, b, next, t1, t2)) return std::unique_ptr<Block>();
        SetEnd(b, t1);
        b.m_dRL = 0.0;
        end = t2;
        // Copied from the line that follows, because a copy of the arc would be an arc again.
        return CopyEndingAt(next, t2);
    });
}

int CLumoCLFCommand_HNC21T::ApplyRoundings(BlockList& blocks) {
    if (blocks.empty()) return 1;
    // Room is asked for 15 blocks at a line's corner, the most it can need, although a rounding
    // against an arc adds one.
    const int kept = LineCorners(blocks, &Block::m_dR, kRoundSegments,
                                 [this](Block& b, Block& next, const Pt& p, Added& added, Pt& end) {
        const Pt corner = End(b);
        if (Linear(next)) {
            // 15 short lines.
            Pt pts[kRoundSegments + 1];
            int count = 0;
            if (!RoundLineLine(p, corner, End(next), pts, count, std::fabs(b.m_dR))) return;
            SetEnd(b, pts[0]);
            b.m_dR = 0.0;
            // Begins at 1 because point 0 is already the end of the shortened line.
            for (int k = 1; k <= kRoundSegments; ++k) added.push_back(CopyEndingAt(b, pts[k]));
            end = pts[kRoundSegments];
        } else if (ArcBlock(next)) {
            Pt t1, t2, centre;
            int sense = 0;
            if (!RoundWithArc(p, b, next, t1, t2, centre, sense)) return;
            next.m_dI += corner.x - t2.x;
            next.m_dK += corner.z - t2.z;
            SetEnd(b, t1);
            b.m_dR = 0.0;
            // Copied after R is cleared; MakeRoundingArc then gives the copy its own end, centre
            // and sense.
            auto arc = std::make_unique<Block>(b);
            MakeRoundingArc(*arc, sense, t1, t2, centre);
            added.push_back(std::move(arc));
            end = t2;
        }
    });
    if (!kept) return 0;
    return ArcLineCorners(blocks, &Block::m_dRC, [this](Block& b, const Block& next, const Pt& p, Pt& end) {
        Pt t1, t2, centre;
        int sense = 0;
        if (!RoundWithArc(p, b, next, t1, t2, centre, sense)) return std::unique_ptr<Block>();
        SetEnd(b, t1);
        auto arc = std::make_unique<Block>(b);
        MakeRoundingArc(*arc, sense, t1, t2, centre);
        end = t2;
        return arc;
    });
}
