// Tool-nose radius compensation over the finished block list: the blocks under G41/G42 are moved
// off the programmed contour by the nose radius, with a straight lead-in and lead-out and corner
// arcs where two offset elements do not meet.
//
// The geometry runs in the plane (Z, X): x of the compensation points is Z, y is X (a radius), so
// that G42 along -Z keeps the tool on the larger diameter.
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"

#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/translator/BlockListRebuild.h"
#include "controllers/hnc21t/translator/FanucCodeClass_HNC21T.h"
#include "controllers/hnc21t/translator/HncTexts.h"
#include "nc/CutCompElement.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <cmath>

namespace {

using Block = FanucCodeClass_HNC21T;

constexpr double kTiny = 1e-6;

bool IsArc(const Block& b) { return b.m_nKind == 1 && (b.m_nMotionG == 2 || b.m_nMotionG == 3); }
bool EndsCompensation(const Block& b) { return b.m_nCompG == 40 && b.m_nCompChanged; }
bool SameEnd(const CutCompPoint& a, const CutCompPoint& b) {
    return std::fabs(a.x - b.x) < kTiny && std::fabs(a.y - b.y) < kTiny;
}

}  // namespace

int CLumoCLFCommand_HNC21T::CompensateNoseRadius() {
    if (m_arBlocks.empty()) return 1;
    const int clockWise = g_pStateParamsHNC21T ? g_pStateParamsHNC21T->m_config.clockWise : 1;
    // The drawn sense of the arc: increasing angle in (X, Z) turns clockwise in (Z, X).
    auto kindOf = [&](const Block& b) -> int8_t {
        if (!IsArc(b)) return 0;
        return Increasing(b.m_nMotionG) ? -1 : 1;
    };
    auto fail = [](HncTextId id, const Block& b) {
        ReportNcError(kt::FormatText(HncText(id), {b.m_nLineId + 1}));
        return 0;
    };
    auto setEnd = [](Block& b, double x, double z) {
        b.m_dX = x;
        b.m_dZ = z;
    };
    // A moved arc keeps its centre, given from the block it starts at.
    auto setCentre = [](Block& b, const CutCompPoint& at, const Block& from) {
        if (!IsArc(b)) return;
        b.m_dI = at.cy - from.m_dX;
        b.m_dK = at.cx - from.m_dZ;
        b.m_dR = 0.0;
    };

    CutCompElement calc;
    calc.Init();
    bool pending = true;
    // The corner arcs go into a list built anew: inserting each into the list moved its tail.
    hnc21t::RebuiltBlocks out(m_arBlocks);
    out.Keep(0);
    const Block& head = out.Last();
    CutCompPoint previous;
    previous.x = head.m_dZ;
    previous.y = head.m_dX;
    previous.cx = head.m_dK;
    previous.cy = head.m_dI;
    CutCompPoint current = previous, next;
    const Block* previousBlock = &head;

    for (size_t i = 1; i < m_arBlocks.size(); ++i) {
        const Block& prior = out.Last();
        out.Keep(i);
        Block& b = out.Last();
        current.kind = kindOf(b);
        current.x = b.m_dZ;
        current.y = b.m_dX;
        current.cx = previous.x + b.m_dK;
        current.cy = previous.y + b.m_dI;
        const Block* written = &b;
        auto advance = [&] {
            previous = current;
            previousBlock = written;
        };
        if (b.m_nKind != 1) {
            if (b.m_nKind == 0) setEnd(b, prior.m_dX, prior.m_dZ);
            advance();
            continue;
        }
        if (b.m_nCompG == 40 && !b.m_nCompChanged) {
            advance();
            continue;
        }
        const int j = NextMotionBlock(int(i));
        if (j < 0) {
            if (EndsCompensation(b)) {
                advance();
                continue;
            }
            ReportNcError(HncText(HncTextId::CompNoLine));
            return 0;
        }
        if (!pending && current.kind == 0 && SameEnd(previous, current)) return fail(HncTextId::CompNoLeadOut, b);
        double radius = 0.0;
        if (!GetNoseRadius(b.m_nCompG, b.m_cZOffsetNo, &radius)) return fail(HncTextId::CompNumberWrong, b);
        calc.SetSideAndRadius(b.m_nCompG, radius);
        const Block& n = *m_arBlocks[size_t(j)];
        CutCompResult result, corner;
        if (EndsCompensation(n)) {
            if (!pending) {
                if (IsArc(n)) return fail(HncTextId::CompArcLeadOut, b);
                if (calc.OffsetEndOfElement(previous, current, current, result) == 2)
                    setEnd(b, previousBlock->m_dX, previousBlock->m_dZ);
                else
                    setEnd(b, result.y, result.x);
                setCentre(b, result, *previousBlock);
                pending = true;
            }
            advance();
            continue;
        }
        next.kind = kindOf(n);
        next.x = n.m_dZ;
        next.y = n.m_dX;
        next.cx = current.x + n.m_dK;
        next.cy = current.y + n.m_dI;
        if (b.m_nCompG == 40) {
            advance();
            continue;
        }
        if (next.kind == 0 && SameEnd(current, next))
            return fail(pending ? HncTextId::CompNoLeadInLine : HncTextId::CompNoMove, b);
        if (pending) {
            if (current.kind != 0) return fail(HncTextId::CompArcLeadIn, b);
            calc.OffsetStartOfElement(previous, current, next, result);
            setEnd(b, result.y, result.x);
            b.m_bHasX = b.m_bHasZ = 1;
            pending = false;
            advance();
            continue;
        }
        const int join = calc.JoinElements(previous, current, next, result, corner);
        if (join == CutCompElement::STAYS)
            setEnd(b, previousBlock->m_dX, previousBlock->m_dZ);
        else
            setEnd(b, result.y, result.x);
        setCentre(b, result, *previousBlock);
        if (join == CutCompElement::CORNER_ARC) {
            if (!out.Room(i + 1, 1)) {
                ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOMANYBLOCKS"), {int(kMaxBlocks)}));
                return 0;
            }
            auto arc = std::make_unique<Block>(b);
            arc->m_nKind = 1;
            setEnd(*arc, corner.y, corner.x);
            arc->m_dI = corner.cy - b.m_dX;
            arc->m_dK = corner.cx - b.m_dZ;
            arc->m_dR = 0.0;
            const bool cw = corner.kind == -1;
            arc->m_nArcDir = cw ? 1 : -1;
            // The code whose drawn sense is the corner's.
            arc->m_nMotionG = (cw == (clockWise != 0)) ? 2 : 3;
            // The next arc's centre is given from where the corner ends.
            written = arc.get();
            out.Add(std::move(arc));
            advance();
            continue;
        }
        advance();
    }
    return 1;
}
