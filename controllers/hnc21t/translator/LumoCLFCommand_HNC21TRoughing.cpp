// The compound cycles' contour: the program lines N = P .. Q read into a private block list and
// turned into an outline of X/Z points, for the roughing generators (G71 .. G73) or as the
// finishing contour (G70).
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"

#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/translator/FanucCodeClass_HNC21T.h"
#include "controllers/hnc21t/translator/HncPositionRule.h"
#include "controllers/hnc21t/translator/HncTexts.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <climits>
#include <cmath>

namespace {

using Block = FanucCodeClass_HNC21T;
using hnc21t::Position;

// The texts of a contour that cannot be read; each a finished message.
struct ContourErrors {
    std::string inside;      // a compound cycle or an M30 line in the contour
    std::string notReached;  // the text ends, or passes Q, before the line N = Q
};

// Reads the contour lines of cycle (N from P to Q) from text at cursor into list, after a first
// entry at start; line counts the lines read. False after reporting.
bool ReadContour(CLumoCLFCommand_HNC21T& t, int& line, std::string_view text, size_t cursor, Block& cycle,
                 Position start, std::span<double> vars, CLumoCLFCommand_HNC21T::BlockList& list,
                 const std::function<ContourErrors(int line)>& errors) {
    // P and Q are copied first because cycle itself becomes the working block into which the
    // contour lines are parsed.
    const int p = cycle.m_nCycleP, q = cycle.m_nCycleQ;
    // The list opens with a copy of the cycle line placed at the start position. It gives the
    // outline its first point and guarantees that list.back() exists when the first line read is a
    // statement.
    auto first = std::make_unique<Block>(cycle);
    first->m_dX = first->m_dCurX = start.x;
    first->m_dZ = first->m_dCurZ = start.z;
    list.push_back(std::move(first));
    // The cycle line's own number must not count as a contour line. Both callers refuse P below 1,
    // so -1 lies below the range until a contour line brings its N.
    cycle.m_nSeqNo = -1;
    // Lines ahead of P are parsed as well and may change origin or tool, so the values of the
    // cycle line are kept here and put back at the first line in range.
    const double originX = cycle.m_dOriginX, originZ = cycle.m_dOriginZ;
    const uint8_t tool = cycle.m_cToolNo;

    std::vector<WhileLabelId_HNC21> loops;
    std::vector<IfThenLabelId_HNC21T> conditions;
    // The labels are scanned from the start of the text with -1 as the line before it, so their
    // numbers are absolute and line must be counted the same way. The lists are local, which keeps
    // the pass counts apart from those of the calling program.
    if (std::string error; !t.ScanControlLabels(loops, conditions, error, text, 0, -1)) {
        ReportNcError(error);
        return false;
    }
    Position cur = start;
    bool inRange = false;
    while (true) {
        cycle.ResetLineFields();
        // The number goes up before any test, so blank and skipped lines count too and it stays in
        // step with the label scan.
        ++line;
        if (cursor >= text.size()) break;
        std::string l;
        if (!CLumoCFLBuffer_HNC21::ReadLine(l, text, cursor)) continue;
        if (Block::IsSkippedLine(l)) continue;
        std::string msg;
        int column = 0;
        if (!Block::CheckBrackets(l, msg, column)) {
            ReportNcError(msg);
            return false;
        }
        if (column == -2) continue;
        const int statement = t.EvaluateControlStatement(l, loops, conditions, vars, line, cursor, msg);
        if (statement < 0) {
            ReportNcError(msg);
            return false;
        }
        if (statement > 0) {
            list.push_back(std::make_unique<Block>(*list.back()));
            if (statement == 1) --line;
            continue;
        }
        if (!cycle.CheckBlock(l, vars)) return false;
        if (!t.CheckToolNumber(cycle.m_cToolNo)) return false;
        // Lines before P are parsed for their effect on cycle and vars but give no point. A number
        // above Q ends the search: with P 10 and Q 50, meeting N60 first is reported as not
        // reached.
        if (cycle.m_nSeqNo < p) continue;
        if (cycle.m_nSeqNo > q) break;
        const bool last = cycle.m_nSeqNo == q;
        if (!inRange) {
            inRange = true;
            cycle.m_dOriginX = originX;
            cycle.m_dOriginZ = originZ;
            cycle.m_cToolNo = tool;
        }
        cycle.m_dCurX = cur.x;
        cycle.m_dCurZ = cur.z;
        switch (cycle.m_nKind) {
        case 0:
            if (cycle.m_nM == 30) {
                ReportNcError(errors(line).inside);
                return false;
            }
            [[fallthrough]];
        case 1:
        case 3: {
            // cur carries the absolute position from line to line. The end point is written only
            // into the copy, so cycle keeps its words as they were read.
            cur = hnc21t::TargetOf(cycle, cur);
            auto b = std::make_unique<Block>(cycle);
            b->m_dX = b->m_dCurX = cur.x;
            b->m_dZ = b->m_dCurZ = cur.z;
            b->m_nLineId = line;
            list.push_back(std::move(b));
            // A kind 3 line counts as one plain end point here and its mode is ended at once, so
            // that it does not reach into the next contour line.
            if (cycle.m_nKind == 3) cycle.CancelDrillingMode();
            break;
        }
        case 2:
            ReportNcError(errors(line).inside);
            return false;
        default:
            break;
        }
        // Tested after the switch, so the line of Q adds its own point before the contour closes.
        if (last) return true;
    }
    ReportNcError(errors(line).notReached);
    return false;
}

// The outline of a contour list: line ends, arcs sampled from the block before.
void ContourOutline(CLumoCLFCommand_HNC21T& t, const CLumoCLFCommand_HNC21T::BlockList& list, double radiusAbove,
                    CLumoCLFCommand_HNC21T::Outline& outline) {
    // The first entry is the cycle line, of kind 2, so the start point is pushed and px, pz are
    // set before an arc can need them.
    double px = 0.0, pz = 0.0;
    for (const auto& e : list) {
        const Block& b = *e;
        const bool straight = b.m_nKind == 1 && (b.m_nMotionG == 0 || b.m_nMotionG == 1);
        const bool arc = b.m_nKind == 1 && (b.m_nMotionG == 2 || b.m_nMotionG == 3);
        if (straight || b.m_nKind == 0 || b.m_nKind == 2) {
            outline.push_back({b.m_dX, b.m_dZ});
        } else if (arc) {
            // An arc block holds only its end, so its start is the end of the last entry that was
            // drawn. Entries passed over below leave px and pz alone for that reason.
            const CLumoCLFCommand_HNC21T::point from(b.m_nLineId, px, 0.0, pz);
            if (b.m_dR > radiusAbove)
                t.SampleArcByRadius(outline, b, from, b.m_dX, 0.0, b.m_dZ);
            else
                t.SampleArcByCentre(outline, b, from, b.m_dX, 0.0, b.m_dZ, b.m_dI, b.m_dK);
        } else {
            continue;
        }
        px = b.m_dX;
        pz = b.m_dZ;
    }
}

}  // namespace

// cycle and cursor are copies, so reading the contour disturbs neither the caller's modal values
// nor its place in the text. vars is a view of the caller's variables, and what contour lines
// store there stays.
bool CLumoCLFCommand_HNC21T::RoughingCycle(int& line, std::string_view text, size_t cursor, Block cycle, double x,
                                           double z, std::span<double> vars, CyclePath& out) {
    out = {};
    const int code = cycle.m_nCycleG;
    const double depth = cycle.m_dCycleDepth;
    // G71 and G72 work in steps of this depth and need a real one. G73 takes its number of passes
    // from R instead.
    if (code != 73 && depth < 0.001) {
        ReportNcError(HncText(code == 71 ? HncTextId::G71DepthSmall : HncTextId::G72DepthSmall));
        return false;
    }
    const Position start = hnc21t::TargetOf(cycle, {x, z});
    const int cycleLine = line;
    const std::string cycleError = kt::FormatText(HncText(HncTextId::CycleError), {cycleLine + 1, code});
    if (cycle.m_nCycleP <= 0 || cycle.m_nCycleQ <= 0) {
        ReportNcError(cycleError);
        return false;
    }
    const double dx = cycle.m_dRoughX, dz = cycle.m_dRoughZ, r = cycle.m_dCycleR, e = cycle.m_dCycleE;
    const double dk = cycle.m_dThreadK;
    BlockList list;
    int counter = line;
    const bool read = ReadContour(*this, counter, text, cursor, cycle, start, vars, list,
                                          [&](int) { return ContourErrors{cycleError, cycleError}; });
    if (!read) return false;

    // Arcs given by R are converted before the corners are worked, and all of it happens before
    // the outline loses the block data. The corner passes fail only on the block limit.
    ConvertRadiusArcs(list);
    if (!ApplyChamfers(list) || !ApplyRoundings(list)) {
        ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOMANYBLOCKS"), {int(kMaxBlocks)}));
        return false;
    }
    Outline outline;
    ContourOutline(*this, list, 0.0, outline);
    list.clear();

    // Long segments get points every half millimetre or less; the approach from the start stays whole.
    Outline dense;
    dense.reserve(outline.size());
    for (size_t k = 0; k < outline.size(); ++k) {
        if (k >= 2) {
            const bHNC21TPoint a = outline[k - 1], b = outline[k];
            const double length = std::hypot(b.x - a.x, b.z - a.z);
            if (length > 0.5) {
                // A length of 10 gives floor(21) = 21 pieces of about 0.476 and so 20 added
                // points; 0.6 gives 2 pieces of 0.3.
                const double pieces = std::floor(2.0 * length + 1.0);
                // The count is capped and compared while still a double, so an enormous length is
                // refused before the conversion to int could overflow.
                if (dense.size() + size_t(std::min(pieces, double(kMaxCyclePoints))) > kMaxCyclePoints) {
                    ReportNcError(kt::FormatText(NcText("CNCCODE", "TOOMANYPOINTS"), {int(kMaxCyclePoints)}));
                    return false;
                }
                const int n = int(pieces);
                for (int i = 1; i < n; ++i)
                    dense.push_back({a.x + i * (b.x - a.x) / n, a.z + i * (b.z - a.z) / n});
            }
        }
        dense.push_back(outline[k]);
    }
    outline.clear();
    // Points closer than 1e-6 in both axes to the last one kept are dropped, so the generators get
    // no segments of zero length.
    for (const bHNC21TPoint& p : dense)
        if (outline.empty() || !(std::fabs(p.x - outline.back().x) < 1e-6 && std::fabs(p.z - outline.back().z) < 1e-6))
            outline.push_back(p);

    // Start plus two contour points are the least that can be roughed. With fewer, out stays empty
    // and the call still succeeds.
    if (outline.size() >= 3) {
        const int n = int(outline.size()) - 1;
        bool fits = true;
        if (code == 71) {
            fits = RoughTurningPath(outline, out, n, dx, r, e, dz, depth);
        } else if (code == 72) {
            fits = RoughFacingPath(outline, out, n, dx, r, dz, depth);
        } else {
            // The negated test also sends zero, negative and NaN values to one pass. R 3.7 gives
            // 3, and values beyond int are capped because converting them would be undefined.
            const int passes = !(r > 1.0) ? 1 : r >= double(INT_MAX) ? INT_MAX : int(r);
            fits = PatternRepeatPath(outline, out, n, depth, dk, passes, dx, dz);
        }
        if (!fits) {
            // A generator that ran out of room may have left part of a path, which the caller must
            // not see.
            out = {};
            ReportNcError(kt::FormatText(NcText("CNCCODE", "TOOMANYPOINTS"), {int(kMaxCyclePoints)}));
            return false;
        }
    }
    line = cycleLine;
    return true;
}

// On success out holds the start position first and the contour after it; the caller feeds along
// the contour and uses the first point for its way back.
bool CLumoCLFCommand_HNC21T::FinishingContour(int line, std::string_view text, Block block, double x, double z,
                                              std::span<double> vars, Outline& out) {
    out.clear();
    const Position start = hnc21t::TargetOf(block, {x, z});
    if (block.m_nCycleP < 1 || block.m_nCycleQ < 1) {
        ReportNcError(kt::FormatText(HncText(HncTextId::G70PQ), {line + 1}));
        return false;
    }
    BlockList list;
    // The contour is searched from the first line, which the counter names.
    int counter = -1;
    const bool read = ReadContour(*this, counter, text, 0, block, start, vars, list, [](int at) {
        return ContourErrors{kt::FormatText(HncText(HncTextId::G70Inside), {at + 1}),
                             kt::FormatText(HncText(HncTextId::G70NotReached), {at + 1})};
    });
    if (!read) return false;
    Outline outline;
    ContourOutline(*this, list, 0.00001, outline);
    // A start without a contour point is no path, so out is left empty and nothing is moved.
    if (outline.size() >= 2) out = std::move(outline);
    return true;
}
