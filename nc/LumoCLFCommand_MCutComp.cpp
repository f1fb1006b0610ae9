// Cutter-radius compensation of the FANUC-M executor (G41 / G42 / G40) over the whole block list,
// in X and Y: the approach move ends where the compensated contour begins, each corner is solved
// with the next element that moves in the plane (a corner arc inserted where the offsets part),
// and the last compensated element ends offset before the cancel.
#include "nc/LumoCLFCommand_M.h"

#include "nc/CutCompElement.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <cmath>

namespace {

constexpr double kSamePoint = 1e-6;

bool MovesOnArc(const FanucCodeClass_M& b) { return b.m_motionG == 2 || b.m_motionG == 3; }

bool MovesInZOnly(const FanucCodeClass_M& b) {
    return b.m_blockKind != 0 && !b.m_hasX && !b.m_hasY && !MovesOnArc(b);
}

// The element a block ends: from the end of the one before (start), its centre offsets taken
// from the programmed start.
CutCompPoint ElementOf(const FanucCodeClass_M& b, const CutCompPoint& start) {
    CutCompPoint e;
    e.kind = int8_t(b.m_blockKind == 1 && b.m_planeG == 17 && MovesOnArc(b) ? (b.m_motionG == 2 ? -1 : 1) : 0);
    e.x = b.m_targetX;
    e.y = b.m_targetY;
    e.z = b.m_targetZ;
    e.cx = start.x + b.m_i;
    e.cy = start.y + b.m_j;
    return e;
}

bool SameXY(const CutCompPoint& a, const CutCompPoint& b) { return std::hypot(b.x - a.x, b.y - a.y) < kSamePoint; }

}  // namespace

bool CLumoCLFCommand_M::MovesInPlane(const FanucCodeClass_M& b) {
    return b.m_blockKind == 1 && (b.m_hasX || b.m_hasY || MovesOnArc(b));
}

int CLumoCLFCommand_M::NextXYMotionBlock(size_t i) const {
    const size_t n = m_aBlocks.size();
    for (size_t k = i + 1; k < n; ++k)
        if (MovesInPlane(*m_aBlocks[k])) return int(k);
    if (i + 1 < n && MovesInZOnly(*m_aBlocks[i + 1])) return int(i + 1);
    return -1;
}

int CLumoCLFCommand_M::ApplyCutterCompensation() {
    // Offsets set by the program count from their block on, from the values the run found.
    m_env.tools = m_runStartTools;
    const size_t n = m_aBlocks.size(), from = FirstKept();
    if (n < from + 2) return 1;
    std::vector<std::unique_ptr<FanucCodeClass_M>> out;
    out.reserve(n + n / 8);
    CutCompElement calc;
    calc.Init();
    const FanucCodeClass_M& first = *m_aBlocks[from];
    CutCompPoint previous = ElementOf(first, {});
    previous.kind = 0;
    // The blocks whose points are made: this pass did its work on them then.
    if (m_nHead >= 0) previous = m_compPrevious;
    for (size_t i = 0; i <= from; ++i) out.push_back(std::move(m_aBlocks[i]));
    bool startUp = true;
    int result = 1;
    auto refuse = [&](const char* key, const FanucCodeClass_M& b) {
        ReportError(kt::FormatText(NcText("CNCCODE", key), {SourceLine(b.m_lineIndex) + 1}));
        result = 0;
    };
    for (size_t i = from + 1; i < n && result; ++i) {
        FanucCodeClass_M& b = *m_aBlocks[i];
        const FanucCodeClass_M& before = *out.back();
        auto keep = [&] {
            b.m_targetX = before.m_targetX;
            b.m_targetY = before.m_targetY;
            out.push_back(std::move(m_aBlocks[i]));
        };
        // An arc that starts elsewhere keeps its centre.
        auto endAt = [&](double x, double y, const CutCompPoint& element) {
            b.m_targetX = x;
            b.m_targetY = y;
            if (element.kind != 0) {
                b.m_i = element.cx - before.m_targetX;
                b.m_j = element.cy - before.m_targetY;
            }
            out.push_back(std::move(m_aBlocks[i]));
            previous = element;
        };
        if (b.m_oneShotG == 10) ApplyToolOffsetData(b);
        if (b.m_blockKind == 0 || MovesInZOnly(b)) {
            keep();
            continue;
        }
        const CutCompPoint current = ElementOf(b, previous);
        // Without compensation, and on the block that cancels it, the block goes where it is
        // programmed.
        if (b.m_compG == 40) {
            endAt(b.m_targetX, b.m_targetY, current);
            continue;
        }
        int j = NextXYMotionBlock(i);
        // After the start, moves that stay in place in the plane are no corner.
        while (!startUp && j >= 0 && ElementOf(*m_aBlocks[size_t(j)], current).kind == 0 &&
               SameXY(ElementOf(*m_aBlocks[size_t(j)], current), current))
            j = NextXYMotionBlock(size_t(j));
        if (!startUp && current.kind == 0 && SameXY(current, previous)) {
            keep();
            continue;
        }
        double radius = 0.0;
        GetCutterRadius(b.m_compG, b.m_offsetD, radius);
        calc.SetSideAndRadius(b.m_compG, radius);
        // On the inside of an arc smaller than the tool the offset arc turns inside out: the
        // tool would cut into both sides of the contour.
        if (!startUp && current.kind == -calc.m_nSide &&
            radius > std::hypot(previous.x - current.cx, previous.y - current.cy) + kSamePoint) {
            refuse("G404142ARC", b);
            break;
        }
        CutCompResult at;
        // The last element before the cancel, or before the end of the program, ends offset.
        if (j < 0 || (m_aBlocks[size_t(j)]->m_compG == 40 && m_aBlocks[size_t(j)]->m_compChanged)) {
            if (j >= 0 && !startUp && ElementOf(*m_aBlocks[size_t(j)], current).kind != 0) {
                refuse("G404142ERR5", b);
                break;
            }
            const bool stays = calc.OffsetEndOfElement(previous, current, current, at) == 2;
            endAt(stays ? before.m_targetX : at.x, stays ? before.m_targetY : at.y, current);
            startUp = true;
            continue;
        }
        const CutCompPoint next = ElementOf(*m_aBlocks[size_t(j)], current);
        if (startUp) {
            if (next.kind == 0 && SameXY(next, current)) {
                refuse("G404142ERR4", b);
                break;
            }
            if (current.kind != 0) {
                refuse("G404142ERR5", b);
                break;
            }
            calc.OffsetStartOfElement(previous, current, next, at);
            endAt(at.x, at.y, current);
            startUp = false;
            continue;
        }
        CutCompResult arc;
        const int join = calc.JoinElements(previous, current, next, at, arc);
        if (join == CutCompElement::GOUGES) {
            refuse("G404142GOUGE", b);
            break;
        }
        const bool stays = join == CutCompElement::STAYS;
        endAt(stays ? before.m_targetX : at.x, stays ? before.m_targetY : at.y, current);
        if (join == CutCompElement::CORNER_ARC) {
            if (out.size() + (n - i) > kMaxBlocks) {
                ReportError(kt::FormatText(NcText("CNCCODE", "TOOMANYBLOCKS"), {int(kMaxBlocks)}));
                result = 0;
                break;
            }
            const FanucCodeClass_M& end = *out.back();
            auto corner = std::make_unique<FanucCodeClass_M>(end);
            corner->m_motionG = arc.kind == -1 ? 2 : 3;
            corner->m_arcDir = arc.kind == -1 ? -1 : 1;
            corner->m_r = FanucCodeClass_M::kNoR;
            corner->m_i = arc.cx - end.m_targetX;
            corner->m_j = arc.cy - end.m_targetY;
            corner->m_targetX = arc.x;
            corner->m_targetY = arc.y;
            corner->m_hasX = corner->m_hasY = true;
            corner->m_m = -1;
            corner->m_dwell = 0.0;
            out.push_back(std::move(corner));
        }
    }
    for (size_t i = 0; i < n; ++i)
        if (m_aBlocks[i]) out.push_back(std::move(m_aBlocks[i]));
    m_aBlocks.swap(out);
    return result;
}

void CLumoCLFCommand_M::CompensateUncompensated(size_t k) {
    FanucCodeClass_M& b = *m_aBlocks[k];
    if (k == 0) {
        m_compPrevious = ElementOf(b, {});
        m_compPrevious.kind = 0;
        return;
    }
    const FanucCodeClass_M& before = *m_aBlocks[k - 1];
    if (b.m_blockKind == 0 || MovesInZOnly(b)) {
        b.m_targetX = before.m_targetX;
        b.m_targetY = before.m_targetY;
        return;
    }
    const CutCompPoint current = ElementOf(b, m_compPrevious);
    if (current.kind != 0) {
        b.m_i = current.cx - before.m_targetX;
        b.m_j = current.cy - before.m_targetY;
    }
    m_compPrevious = current;
}
