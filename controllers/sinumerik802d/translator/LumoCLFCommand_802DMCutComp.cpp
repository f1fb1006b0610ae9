// 802D tool-radius compensation: the ends of the blocks under G41/G42 move to the tool centre's
// path, with corner arcs where two offset elements part. The offsets and joins are the shared
// compensation element's.
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"

#include "nc/CutCompElement.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <cmath>

namespace {

constexpr double kTiny = 1e-6;

using Block = SiemensCodeClass_802DM;

// A move by AP/RP ends where the translator placed it, as a move by X/Y does; a pole block's words
// place the pole, not the tool.
bool MovesInPlane(const Block& b) {
    const bool pole = b.m_limitOrPole >= 110 && b.m_limitOrPole <= 112;
    return b.m_xProgrammed || b.m_yProgrammed || (b.m_polarAngle > -1e99 && !pole);
}

int NextMove(const CLumoCLFCommand_802DM::BlockList& list, int index) {
    if (index < 0 || size_t(index) >= list.size()) return -1;
    const Block& b = *list[size_t(index)];
    for (size_t k = size_t(index) + 1; k < list.size(); ++k) {
        const Block& n = *list[k];
        if (MovesInPlane(n) || std::fabs(n.m_i - b.m_i) > 0.001 || std::fabs(n.m_j - b.m_j) > 0.001)
            return int(k);
    }
    return -1;
}

// The element kind of a block: the way its arc turns (a modal arc without its G word included).
int8_t KindOf(const Block& b) { return int8_t(b.m_motion == 2 ? -1 : b.m_motion == 3 ? 1 : 0); }

bool IsCancel(const Block& b) { return b.m_compensation == 40 && b.m_compProgrammed; }

}  // namespace

int CLumoCLFCommand_802DM::FindNextMove(int index) const { return NextMove(blocks, index); }

int CLumoCLFCommand_802DM::CompensateBlocks(BlockList& list) {
    CutCompElement calc;
    calc.Init();
    if (list.size() < 2) return 1;
    CutCompPoint previous, current, next;
    previous.x = list[0]->m_endX;
    previous.y = list[0]->m_endY;
    previous.cx = list[0]->m_i;
    previous.cy = list[0]->m_j;
    const Block* previousBlock = list[0].get();
    bool active = false;
    // Corner arcs go in after the blocks of these indexes once the walk is through.
    std::vector<std::pair<size_t, std::unique_ptr<Block>>> corners;
    auto refuse = [&](const char* key, const Block& b) {
        Report(kt::FormatText(NcText("CNCCODE", key), {(long long)b.m_lineIndex + 1}));
        ClearBlocks();
        if (&list != &blocks) DeleteBlocks(list);
        return 0;
    };
    for (size_t i = 1; i < list.size(); ++i) {
        Block& b = *list[i];
        auto keepPlace = [&] {
            b.m_endX = previousBlock->m_endX;
            b.m_endY = previousBlock->m_endY;
        };
        const Block* written = &b;
        auto advance = [&] {
            previous = current;
            previousBlock = written;
        };
        current.kind = KindOf(b);
        current.x = b.m_endX;
        current.y = b.m_endY;
        current.cx = previous.x + b.m_i;
        current.cy = previous.y + b.m_j;
        const auto setCentre = [&](const CutCompResult& out) {
            if (current.kind == 0) return;
            b.m_i = out.cx - previousBlock->m_endX;
            b.m_j = out.cy - previousBlock->m_endY;
        };
        if (!MovesInPlane(b)) {
            // A block that does not move in the plane keeps the place; a Z move leaves the chain as it is.
            keepPlace();
            if (b.m_zProgrammed) continue;
            advance();
            continue;
        }
        if (b.m_compensation == 40 && !b.m_compProgrammed) {
            advance();
            continue;
        }
        const int j = NextMove(list, int(i));
        if (active && current.kind == 0 && std::hypot(current.x - previous.x, current.y - previous.y) < kTiny) {
            keepPlace();
            continue;
        }
        // D outside 1 .. 9 names no edge: radius 0.
        const double radius = b.m_edge >= 1 && b.m_edge <= 9 ? m_env.ToolRadius(b.m_tool, b.m_edge) : 0.0;
        calc.SetSideAndRadius(b.m_compensation, std::isfinite(radius) ? radius : 0.0);
        CutCompResult out, corner;
        // The last element before the cancel, or before the end of the program, ends offset.
        if (j < 0 || IsCancel(*list[size_t(j)])) {
            if (active) {
                if (j >= 0 && (list[size_t(j)]->m_motion == 2 || list[size_t(j)]->m_motion == 3))
                    return refuse("G404142ERR5", b);
                if (calc.OffsetEndOfElement(previous, current, current, out) == 2) keepPlace();
                else b.m_endX = out.x, b.m_endY = out.y;
                setCentre(out);
                active = false;
            }
            advance();
            continue;
        }
        if (b.m_compensation != 41 && b.m_compensation != 42) {
            advance();
            continue;
        }
        const Block& n = *list[size_t(j)];
        next.kind = KindOf(n);
        next.x = n.m_endX;
        next.y = n.m_endY;
        next.cx = b.m_endX + n.m_i;
        next.cy = b.m_endY + n.m_j;
        if (next.kind == 0 && std::hypot(next.x - current.x, next.y - current.y) < kTiny) {
            if (!active) return refuse("G404142ERR4", b);
            keepPlace();
            continue;
        }
        if (!active) {
            if (current.kind != 0) return refuse("G404142ERR6", b);
            calc.OffsetStartOfElement(previous, current, next, out);
            b.m_endX = out.x;
            b.m_endY = out.y;
            active = true;
            advance();
            continue;
        }
        const int join = calc.JoinElements(previous, current, next, out, corner);
        const double fromX = previousBlock->m_endX, fromY = previousBlock->m_endY;
        if (join == CutCompElement::STAYS) b.m_endX = fromX, b.m_endY = fromY;
        else b.m_endX = out.x, b.m_endY = out.y;
        setCentre(out);
        if (join == CutCompElement::CORNER_ARC) {
            auto arc = std::make_unique<Block>(b);
            arc->m_endX = corner.x;
            arc->m_endY = corner.y;
            arc->m_i = corner.cx - out.x;
            arc->m_j = corner.cy - out.y;
            arc->m_arcSense = corner.kind == -1 ? -1 : 1;
            arc->m_motion = corner.kind == -1 ? 2 : 3;
            arc->m_radius = Block::kNotProgrammed;
            arc->m_arProgrammed = 0;
            // The block's own words act once, at its end.
            arc->m_mCode = -1;
            arc->m_dwell = 0;
            written = arc.get();
            corners.emplace_back(i, std::move(arc));
        }
        advance();
    }
    if (corners.empty()) return 1;
    BlockList merged;
    merged.reserve(list.size() + corners.size());
    size_t k = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        merged.push_back(std::move(list[i]));
        for (; k < corners.size() && corners[k].first == i; ++k) merged.push_back(std::move(corners[k].second));
    }
    list.swap(merged);
    return 1;
}
