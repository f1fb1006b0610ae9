// Points of the FANUC-M executor: completing a point from its block (position rules, tool length,
// modal state, tool, feed), the tool check, and the densification of the finished path.
#include "nc/LumoCLFCommand_M.h"

#include "nc/FanucWordReader.h"
#include "nc/NcTexts.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "state/OutputMessages.h"

#include <algorithm>
#include <cmath>

namespace {

// The words the controller state and the machining view take from a point.
void SyncStateWords(CLumoCLFCommand_M::point& p) {
    using P = CLumoCLFCommand_M::point;
    p.feed = p.m_fFeed;
    p.speed = p.m_fSpeed;
    p.tool = uint8_t(std::clamp(p.m_nTool, 0, 255));
    p.mCode = p.m_nMCode;
    p.programIndex = p.m_nProgram;
    p.blockNumber = p.m_nBlockNo;
    p.modal.motion = uint8_t(p.m_anModal[P::MOTION]);
    p.modal.plane = uint8_t(p.m_anModal[P::PLANE]);
    p.modal.radiusComp = uint8_t(p.m_anModal[P::RADIUS_COMP]);
    p.modal.zeroOffset = p.m_anModal[P::WORK];
    p.modal.distance = p.m_anModal[P::DISTANCE];
    p.modal.feedMode = uint8_t(p.m_anModal[P::FEED_MODE]);
    p.modal.unit = uint8_t(p.m_anModal[P::UNIT]);
    for (int a = 0; a < 3; ++a) p.workOffset[a] = p.m_dZeroOffset[a];
}

void ReportNoTool(int tool) {
    const std::string text = kt::FormatText(NcText("TOOL", "NOTOOL"), {tool});
    AddOutputWarning(text, 0, 1);
    kt::MessageBox(text, {}, kt::MB_OK | kt::MB_ICONWARNING);
}

}  // namespace

int CLumoCLFCommand_M::CheckToolNumber(int tool) {
    // The whole number counts: T281 is no T25.
    if (tool >= 1 && tool <= m_env.PocketCount()) return 1;
    ReportNoTool(tool);
    return 0;
}

int CLumoCLFCommand_M::ApplyTool(const FanucCodeClass_M& b, point& p) {
    const int t = b.m_toolNo;
    const int pocket = t >= 1 ? m_env.FindPocket(t) : 0;
    if (t >= 1 && t <= m_env.toolCount + 1 && pocket >= 1 && pocket <= FanucMEnvironment::kPockets &&
        pocket <= m_env.PocketCount()) {
        p.m_fSpeed = b.m_s;
        p.m_nBlockNo = b.m_seqNo;
        p.m_nSpindle = b.m_spindle;
        p.m_nTool = t;
        return 1;
    }
    // Once per tool, not per point: an arc would otherwise bury the user in boxes.
    if (m_toolsReported.insert(t).second) ReportNoTool(t);
    return 0;
}

void CLumoCLFCommand_M::SetFeed(const FanucCodeClass_M& b, point& p) const {
    double feed = b.m_f;
    // The limits are feeds per minute; a feed per revolution (G95) stays as programmed.
    if (b.m_feedModeG == 95) feed = std::max(feed, 0.0);
    else feed = std::clamp(feed, 6.0, double(std::max(m_env.maxFeed, 6)));
    p.m_fFeed = float(feed);
}

void CLumoCLFCommand_M::CopyModalState(const FanucCodeClass_M& b, point& p) const {
    const int codes[point::kModalCodes] = {b.m_oneShotG, b.m_motionG,     b.m_planeG,      b.m_distanceG, b.m_strokeG,
                                           b.m_unitG,    b.m_feedModeG,   b.m_compG,       b.m_lengthG,   b.m_cycleG,
                                           b.m_returnG,  b.m_scalingG,    b.m_macroModalG, b.m_cssG,      b.m_cutModeG,
                                           b.m_modalWorkG, b.m_polarG};
    for (int k = 0; k < point::kModalCodes; ++k) p.m_anModal[k] = int16_t(codes[k]);
    p.m_dDwell = b.m_dwell;
    p.m_nMCode = b.m_m;
    p.m_nMirrorM = b.m_mirrorM;
    p.m_nOffsetH = b.m_offsetH;
    p.m_nCoolant = int8_t(b.m_coolant);
    p.m_nProgram = b.m_programIndex;
    p.m_nMotion = int8_t(b.m_motionG);
    p.m_nPlane = int8_t(b.m_planeG);
    p.m_nCutComp = int8_t(b.m_compG);
    p.m_nDistMode = b.m_distanceG;
    p.m_nFeedMode = int8_t(b.m_feedModeG);
    p.m_nCoordSys = b.m_modalWorkG;
    p.m_nNonModal = b.m_oneShotG;
    if (b.m_oneShotG != 10) return;
    p.m_nDataL = b.m_repeatK;
    p.m_nDataP = FanucWordReader::IntPart(b.m_cycleP);
    if (b.m_repeatK == 0 || b.m_repeatK == 2) {
        const bool given[3] = {b.m_hasX, b.m_hasY, b.m_hasZ};
        const double words[3] = {b.m_x, b.m_y, b.m_z};
        for (int a = 0; a < 3; ++a) p.m_adDataSetting[a] = given[a] ? words[a] : kNotSet;
    } else if ((b.m_repeatK == 1 || (b.m_repeatK >= 10 && b.m_repeatK <= 13)) && b.m_r > FanucCodeClass_M::kNoR / 2) {
        p.m_adDataSetting[0] = b.m_r;
    }
}

void CLumoCLFCommand_M::AppendPointFromBlock(const FanucCodeClass_M& block, point p) {
    AppendPoint(block, p, m_aPoints);
}

void CLumoCLFCommand_M::AppendPointFromBlock(const FanucCodeClass_M& block, point p, PointList& list) {
    AppendPoint(block, p, list);
}

void CLumoCLFCommand_M::AppendPoint(const FanucCodeClass_M& b, point& p, PointList& list) {
    if (list.size() >= kMaxPathPoints) {
        RefuseLongPath(list.size() + 1);
        return;
    }
    const point* last = list.empty() ? nullptr : &list.back();
    const bool moves = b.m_blockKind != 0;
    if (!moves) {
        if (last) {
            p.m_dX = last->m_dX;
            p.m_dY = last->m_dY;
            p.m_dZ = last->m_dZ;
        } else {
            p.m_dX = b.m_targetX;
            p.m_dY = b.m_targetY;
            p.m_dZ = b.m_targetZ;
        }
    } else if (b.m_oneShotG != 28 && b.m_oneShotG != 30) {
        // The length offset acts on Z in every plane and with a Z move only: a block without Z
        // keeps the z of the point before it, offset included.
        bool lengthApplies = true;
        if (!b.m_hasZ) {
            if (last) p.m_dZ = last->m_dZ;
            lengthApplies = false;
        }
        if (last && b.m_planeG == 18 && !b.m_hasY) p.m_dY = last->m_dY;
        if (last && b.m_planeG == 19 && !b.m_hasX) p.m_dX = last->m_dX;
        if (lengthApplies) {
            if (!b.m_lengthChanged) ApplyToolLength(b.m_lengthG, b.m_offsetH, p);
            else if (b.m_lengthG == 49) {
                if (last) ApplyToolLength(last->m_anModal[point::LENGTH_COMP], b.m_offsetH, p);
            } else {
                ApplyToolLength(b.m_lengthG, b.m_offsetH, p);
            }
        }
        SetRadiusCompCode(b.m_compG, b.m_offsetD, p);
    } else if (b.m_oneShotG == 28 && b.m_distanceG == 91 && b.m_hasZ) {
        ApplyToolLength(b.m_lengthG, b.m_offsetH, p);
    }
    p.m_dZeroOffset[0] = b.m_originX;
    p.m_dZeroOffset[1] = b.m_originY;
    p.m_dZeroOffset[2] = b.m_originZ;
    CopyModalState(b, p);
    ApplyTool(b, p);
    SetFeed(b, p);
    SyncStateWords(p);
    list.push_back(p);
    if (&list == &m_aPoints) ++m_nPointCount;
}

bool CLumoCLFCommand_M::RefuseLongPath(size_t points) {
    if (points <= kMaxPathPoints) return false;
    if (!m_bPathTooLong) ReportError(kt::FormatText(NcText("CNCCODE", "TOOMANYPOINTS"), {int(kMaxPathPoints)}));
    m_bPathTooLong = true;
    return true;
}

namespace {

// The parts a move from a to b is cut into: a feed move every 1/q mm, a rapid move every 10/q mm.
int SegmentParts(const CLumoCLFCommand_M::point& a, const CLumoCLFCommand_M::point& b, int q, int maxParts) {
    const double dx = b.m_dX - a.m_dX, dy = b.m_dY - a.m_dY, dz = b.m_dZ - a.m_dZ;
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    double n = 1;
    if (b.m_anModal[CLumoCLFCommand_M::point::MOTION] != 0) {
        if (d >= 1.0 / q) n = std::floor(d * q);
    } else if (d >= 10.0 / q) {
        n = std::floor(d * q / 10.0);
    }
    return n > 1 ? int(std::min(n, double(maxParts))) : 1;
}

// The k-th of the tool-change points before b (k 0 ... 19): at z 0, rapid, the old tool but on
// the last.
CLumoCLFCommand_M::point ToolChangePoint(const CLumoCLFCommand_M::point& a, const CLumoCLFCommand_M::point& b, int k) {
    CLumoCLFCommand_M::point t = b;
    t.m_dZ = 0.0;
    t.m_anModal[CLumoCLFCommand_M::point::MOTION] = 0;
    t.m_nMotion = 0;
    t.modal.motion = 0;
    if (k < CLumoCLFCommand_M::kToolChangePoints - 1) {
        t.m_nTool = a.m_nTool;
        t.m_nToolState = a.m_nToolState;
        t.tool = a.tool;
    }
    return t;
}

}  // namespace

// Both steps in one pass from the back of the list, in place: the list grows once, and a point
// is moved at most once.
int CLumoCLFCommand_M::DensifyPath() {
    const int q = std::clamp(m_env.pathQuality, 1, 5);
    PointList& p = m_aPoints;
    m_bPathTooLong = false;
    const size_t count = p.size();
    if (count >= 2) {
        // The length of each point's expansion: its tool-change points, its split segments, itself.
        auto expansion = [&](const point& a, const point& b) {
            if (a.m_nTool == b.m_nTool) return size_t(SegmentParts(a, b, q, kMaxSegmentSplits));
            const point first = ToolChangePoint(a, b, 0), last = ToolChangePoint(a, b, kToolChangePoints - 1);
            return size_t(SegmentParts(a, first, q, kMaxSegmentSplits)) + size_t(kToolChangePoints - 1) +
                   size_t(SegmentParts(last, b, q, kMaxSegmentSplits));
        };
        size_t total = 1;
        for (size_t i = 1; i < count; ++i) total += expansion(p[i - 1], p[i]);
        if (RefuseLongPath(total)) {
            ClearAll();
            return 0;
        }
        const point filler = p[0];
        p.resize(total, filler);
        size_t w = total;
        // Writes b and the points that split the move from a to it, backwards.
        auto emit = [&](const point& a, const point& b) {
            const int n = SegmentParts(a, b, q, kMaxSegmentSplits);
            point& end = p[--w];
            end = b;
            end.m_bInterpolated = 0;
            for (int k = n - 1; k >= 1; --k) {
                point& t = p[--w];
                t = b;
                const double f = double(k) / n;
                t.m_dX = a.m_dX + f * (b.m_dX - a.m_dX);
                t.m_dY = a.m_dY + f * (b.m_dY - a.m_dY);
                t.m_dZ = a.m_dZ + f * (b.m_dZ - a.m_dZ);
                t.m_bInterpolated = 1;
            }
        };
        // Point i's expansion starts at i or later: the point before it is still in its place.
        for (size_t i = count - 1; i >= 1; --i) {
            const point b = p[i];
            const point& a = p[i - 1];
            if (a.m_nTool == b.m_nTool) {
                emit(a, b);
                continue;
            }
            point later = ToolChangePoint(a, b, kToolChangePoints - 1);
            emit(later, b);
            for (int k = kToolChangePoints - 2; k >= 0; --k) {
                const point earlier = ToolChangePoint(a, b, k);
                emit(earlier, later);
                later = earlier;
            }
            emit(a, later);
        }
        p[0].m_bInterpolated = 0;
    }
    m_nPointCount = int(p.size());

    // A program stop (M00, M01) fires once per block.
    size_t first = 0;
    for (size_t i = 1; i < p.size(); ++i) {
        if (p[i].m_nLine != p[first].m_nLine) {
            first = i;
        } else if (const int m = p[first].m_nMCode; (m == 0 || m == 1) && p[i].m_nMCode == m) {
            p[i].m_nMCode = -1;
            p[i].mCode = -1;
        }
    }
    return 1;
}
