// The canned cycles: the drilling cycles of the path and the peck cycles of the block list.
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"

#include "controllers/hnc21t/translator/FanucCodeClass_HNC21T.h"
#include "controllers/hnc21t/translator/HncTexts.h"
#include "machining/document/MachiningDocument.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <cmath>

// Returns 1 on success and 0 once the point limit has been reported; points appended before the
// limit was hit stay in the list. G85 is accepted here without adding a point.
int CLumoCLFCommand_HNC21T::ExpandDrillCycle(int line, const FanucCodeClass_HNC21T& b, double x, double z) {
    if (b.m_nDrillG == 85) return 1;
    // The extra one guarantees at least one pause copy even when g_PointsPerFrame is zero or
    // negative.
    const size_t pause = size_t(std::max(0, g_PointsPerFrame.load())) + 1;
    bool tooMany = false;
    // A copy of the last point, changed and appended, then followed by its pause copies.
    auto put = [&](const auto& change, size_t copies) -> point* {
        // Counts the new point and its pause copies together, so a position is added whole or not
        // at all. Once tooMany is set, later calls add nothing and return null, which is why
        // callers test the result.
        if (tooMany || m_arPoints.size() + 1 + copies > kMaxPathPoints) {
            tooMany = true;
            return nullptr;
        }
        auto p = std::make_unique<point>(line, *m_arPoints.back());
        change(*p);
        m_arPoints.push_back(std::move(p));
        for (size_t i = 0; i < copies; ++i) m_arPoints.push_back(std::make_unique<point>(line, *m_arPoints.back()));
        m_nPointCount = int(m_arPoints.size());
        // This is the last pause copy, not the first point of the position. Changes made through
        // it touch a single point, yet the next put inherits them because it copies that point.
        return m_arPoints.back().get();
    };
    auto refuse = [&] {
        ReportNcError(kt::FormatText(NcText("CNCCODE", "TOOMANYPOINTS"), {int(kMaxPathPoints)}));
        return 0;
    };

    // The first point and its pauses bypass put, so the limit has to be checked here before
    // anything is appended.
    if (m_arPoints.size() + 1 + pause > kMaxPathPoints) return refuse();
    EmitPoint(b, std::make_unique<point>(line, x, 0.0, z), 0);
    for (size_t i = 0; i < pause; ++i) m_arPoints.push_back(std::make_unique<point>(line, *m_arPoints.back()));
    m_nPointCount = int(m_arPoints.size());

    const int repeats = std::clamp(b.m_nDrillRepeat, 1, 50);
    const double depth = b.m_dDrillDepth;
    const unsigned q = unsigned(b.m_nCycleQ);
    // Without a usable Q the hole is drilled in one peck. Q counts thousandths of the depth unit:
    // depth -20 with Q 5000 gives 20000 / 5000 = 4 pecks and a step of -5. The step keeps the sign
    // of the depth. A quotient beyond the int range falls back to one peck.
    long long pecks = 1;
    if (q >= 2) {
        const double n = std::floor(std::fabs(depth * 1000.0 / q));
        pecks = n > 2147483647.0 ? 1 : (long long)n;
    }
    // The peck count can round down to zero, which must not reach the division.
    const double step = pecks ? depth / double(pecks) : 0.0;
    const double r2 = b.m_dCycleR / 2.0;
    const bool tapping = b.m_nDrillG == 84;
    const bool incremental = b.m_bHasU || b.m_nDistG == 91;
    // Block X is the end point in the view frame, so an increment is its distance from the start.
    const double shift = b.m_dX - x;
    const unsigned dwell = unsigned(b.m_nCycleP);
    for (int r = 0; r < repeats && !tooMany; ++r) {
        const point* hole = put(
            [&](point& p) {
                if (!b.m_bHasX) return;
                // An increment is added to the previous hole's X, so repeats walk along: start 10
                // and block X 14 give holes at 14, 18 and 22. An absolute X puts the repeats at
                // the same place.
                if (incremental)
                    p.m_x += shift;
                else
                    p.m_x = b.m_dX;
            },
            0);
        if (!hole) break;
        // Taken before the pecks change Z. The retracts return to this height, so the next repeat
        // starts from it too.
        const double z0 = hole->m_z;
        for (long long k = 0; k < pecks && !tooMany; ++k) {
            put(
                [&](point& p) {
                    p.m_cMotionG = 0;
                    // Rapid to where the previous peck ended, then feed one step further. With R
                    // 4, depth -20 and 4 pecks, the first peck goes from z0 + 2 to z0 - 3 and the
                    // last one ends at z0 - 18.
                    p.m_z = z0 + r2 + double(k) * step;
                    if (tapping) p.m_nSpindle = 1;
                },
                pause);
            if (point* last = put(
                    [&](point& p) {
                        p.m_cMotionG = 1;
                        p.m_z = z0 + r2 + double(k + 1) * step;
                        if (tapping) p.m_nSpindle = 1;
                    },
                    pause);
                last && dwell) {
                // Only the last pause copy carries the dwell, so the copies do not multiply it. P
                // is in milliseconds: 1500 becomes 1.5 seconds.
                last->m_cNonModalG = 4;
                last->m_fDwell = float(dwell / 1000.0);
            }
            if (point* last = put(
                    [&](point& p) {
                        // The copied point may still hold the dwell code from the bottom of the
                        // hole, so it is cleared for the retract. Tapping leaves the hole at feed,
                        // the other cycles in rapid.
                        p.m_cNonModalG = 0;
                        p.m_z = z0;
                        p.m_cMotionG = tapping ? 1 : 0;
                        if (tapping) p.m_nSpindle = 2;
                    },
                    pause);
                last && tapping) {
                // The retract points carry spindle value 2; the final one goes back to 1 so that
                // the point copied from it for the next position starts with 1.
                last->m_nSpindle = 1;
            }
        }
    }
    return tooMany ? refuse() : 1;
}

namespace {

// The end point of a peck or thread cycle in the view frame (X a radius).
bHNC21TPoint CycleEndPoint(const FanucCodeClass_HNC21T& b, double sx, double sz) {
    // An axis that is not programmed keeps the start value. Under G36 the X word is a diameter and
    // is halved before it is added: start radius 20 with U-10 ends at 15.
    const double ex = b.m_bHasX ? ((b.m_bHasU || b.m_nDistG == 91) ? sx : b.m_dOriginX) +
                                      (b.m_nDiamG == 36 ? b.m_dX / 2.0 : b.m_dX)
                                : sx;
    const double ez = b.m_bHasZ ? ((b.m_bHasW || b.m_nDistG == 91) ? sz : b.m_dOriginZ) + b.m_dZ : sz;
    return {ex, ez};
}

// G74 pecks along Z and steps along X; G75 the other way round. "Peck" and "step" name the axes.
int ExpandPeckCycle(bool face, int line, const FanucCodeClass_HNC21T& b, double sx, double sz,
                    std::vector<bHNC21TPoint>& out) {
    using Id = HncTextId;
    const bHNC21TPoint end = CycleEndPoint(b, sx, sz);
    const double ex = end.x, ez = end.z;
    const double r = b.m_dCycleR, e = b.m_dCycleE, p = b.m_nCycleP, q = b.m_nCycleQ;
    Id wrong = Id::G74Retreat;
    bool bad = true;
    // The first failing check decides the message. The negated comparisons also refuse NaN. G74
    // may leave P at zero when there is no X travel, since it then has nothing to step over; Q is
    // required in both cycles.
    if (!(r >= 0.0 && r <= 10000.0))
        wrong = face ? Id::G74Retreat : Id::G75Retreat;
    else if (!(e >= 0.0))
        wrong = face ? Id::G74Escape : Id::G75Escape;
    else if (std::fabs(p) < 0.001 && (!face || std::fabs(ex - sx) > 0.001))
        wrong = face ? Id::G74P : Id::G75P;
    else if (std::fabs(q) < 0.001)
        wrong = face ? Id::G74Q : Id::G75Q;
    else
        bad = false;
    if (bad) {
        ReportNcError(kt::FormatText(HncText(wrong), {line + 1}), 21);
        return 0;
    }
    // Between 1 and 100 divisions, and 1 for a quotient that is not finite, so the divisions by
    // nPeck and nStep below cannot be by zero.
    auto count = [](double n) { return std::isfinite(n) ? int(std::clamp(std::floor(n), 1.0, 100.0)) : 1; };
    const int nX = std::fabs(p) < 0.001 ? 1 : count(std::fabs((sx - ex) / p));
    const int nZ = count(std::fabs((sz - ez) / q));
    // Peck axis first, step axis second.
    const double ps = face ? sz : sx, pe = face ? ez : ex, ss = face ? sx : sz, se = face ? ex : ez;
    const int nPeck = face ? nZ : nX, nStep = face ? nX : nZ;
    // The travel is shared out evenly, so the real increment can exceed the programmed one: 20 of
    // travel with P 6 gives 3 divisions of 6.67.
    const double dPeck = (pe - ps) / nPeck, dStep = (se - ss) / nStep;
    const double sp = pe >= ps ? 1.0 : -1.0, sg = se >= ss ? 1.0 : -1.0;
    const size_t copies = size_t(std::max(0, g_PointsPerFrame.load()));
    bool tooMany = false;
    auto put = [&](double s, double pk) {
        // Each position becomes a block.
        if (out.size() + copies > CLumoCLFCommand_HNC21T::kMaxCyclePoints) {
            tooMany = true;
            return;
        }
        // The callers think in step and peck coordinates; this is the one place that turns them
        // back into X and Z.
        const bHNC21TPoint at = face ? bHNC21TPoint{s, pk} : bHNC21TPoint{pk, s};
        out.insert(out.end(), copies, at);
    };
    put(ss, ps);
    double s = ss;
    // Runs nStep + 1 times, because both the start and the end position of the step axis are
    // pecked.
    for (int j = 0; j <= nStep && !tooMany; ++j) {
        double pk = ps;
        for (int k = 0; k < nPeck; ++k) {
            pk += dPeck;
            // The first and last peck go straight to their depth; those between first get a
            // position R further on. From 0 to -30 in 3 pecks with R 1 the sequence is -10, -21,
            // -20, -30.
            if (k != 0 && k != nPeck - 1) put(s, pk + sp * r);
            put(s, pk);
        }
        // At the bottom the tool moves aside by E, against the step direction, before it
        // withdraws.
        s -= sg * e;
        put(s, pk);
        put(s, ps);
        if (j < nStep) {
            // Adding E back cancels that sideways move, so it does not accumulate. From 50 with a
            // step of -6 and E 0.5 the tool withdraws at 50.5 and the next column is at 44.
            s += dStep + sg * e;
            put(s, ps);
        }
    }
    if (tooMany) {
        ReportNcError(kt::FormatText(NcText("CNCCODE", "TOOMANYPOINTS"), {int(CLumoCLFCommand_HNC21T::kMaxCyclePoints)}),
                      21);
        return 0;
    }
    return 1;
}

}  // namespace

int CLumoCLFCommand_HNC21T::ExpandG74(int line, const FanucCodeClass_HNC21T& block, double sx, double sz,
                                      std::vector<bHNC21TPoint>& out) {
    return ExpandPeckCycle(true, line, block, sx, sz, out);
}

int CLumoCLFCommand_HNC21T::ExpandG75(int line, const FanucCodeClass_HNC21T& block, double sx, double sz,
                                      std::vector<bHNC21TPoint>& out) {
    return ExpandPeckCycle(false, line, block, sx, sz, out);
}

int CLumoCLFCommand_HNC21T::ExpandG76(int line, const FanucCodeClass_HNC21T& b, double sx, double sz,
                                      std::vector<bHNC21TPoint>& out) {
    const int passes = b.m_nThreadC;
    // G76Error stands for "nothing wrong" here. Q is checked before the pass count, so a block
    // with both wrong reports Q.
    const HncTextId wrong = std::fabs(b.m_dThreadQ) < 0.001 ? HncTextId::G76Q
                            : (passes < 1 || passes > 99) ? HncTextId::G76C
                                                          : HncTextId::G76Error;
    if (wrong != HncTextId::G76Error) {
        ReportNcError(kt::FormatText(HncText(wrong), {line + 1}), 21);
        return 0;
    }
    const bHNC21TPoint end = CycleEndPoint(b, sx, sz);
    const double ex = end.x, ez = end.z;
    // X is the root at the thread's end; the crest lies K from it on the start's side. Roughing
    // goes down to the root plus the allowance U, the finishing pass to the root itself.
    const double h = std::fabs(b.m_dThreadK), finish = std::min(std::fabs(b.m_dCycleDepth), h);
    const double taper = b.m_dThreadI;
    const double outward = sx >= ex ? 1.0 : -1.0;
    const double crest = ex + outward * h;
    // The Z direction of the cut, from the start towards the thread's end.
    const double s = sz > ez ? -1.0 : 1.0;
    const bool straight = std::fabs(taper) < 0.001;
    // One start point, six points per roughing pass and five for the finishing pass; keep this in
    // step with the pushes below.
    out.reserve(out.size() + 1 + 6 * size_t(passes) + 5);
    out.push_back({sx, sz});
    auto back = [&] {
        out.push_back({crest, ez});
        out.push_back({sx, ez});
        out.push_back({sx, sz});
    };
    // The passes deepen in equal amounts: K 1.3 with allowance 0.1 and 3 passes cuts at 0.4, 0.8
    // and 1.2 below the crest.
    for (int i = 1; i <= passes; ++i) {
        // d: how far below the crest this pass cuts.
        const double d = i * (h - finish) / passes;
        const double x = crest - outward * d;
        // A straight thread is shortened by d at both ends. With start X 12, Z 5, crest 10, end Z
        // -20 and d 0.4, the pass runs (11.6, 4.6), (9.6, 4.6), (9.6, -19.6). A tapered one runs
        // through to the end Z.
        out.push_back({sx - outward * d, sz + s * d});
        out.push_back({x + taper, sz + s * d});
        out.push_back(straight ? bHNC21TPoint{x, ez - s * d} : bHNC21TPoint{x, ez});
        back();
    }
    out.push_back({ex + taper, sz});
    out.push_back({ex, ez});
    back();
    return 1;
}
