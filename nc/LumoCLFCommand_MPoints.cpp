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
    // The work zero travels as m_dZeroOffset alone: the global work offset is the SINUMERIK
    // programmable shift, and a copy there counted the zero twice in every position shown.
    // The modal codes from motion to the return level, H and D, for the controller's modal state.
    for (int k = 0; k < 10; ++k) p.m_abFanucCodes[k] = uint8_t(p.m_anModal[P::MOTION + k]);
    p.m_nFanucWord1 = p.m_nOffsetH;
    p.m_nFanucWord2 = p.m_nRadiusCompCode;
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
    if (!CompletePoint(b, p, list)) return;
    list.push_back(p);
    if (&list == &m_aPoints) ++m_nPointCount;
}

bool CLumoCLFCommand_M::CompletePoint(const FanucCodeClass_M& b, point& p, const PointList& list) {
    if (list.size() >= kMaxPathPoints) {
        RefuseLongPath(list.size() + 1);
        return false;
    }
    PlacePoint(b, p, list.empty() ? nullptr : &list.back());
    TakeBlockWords(b, p);
    return true;
}

void CLumoCLFCommand_M::PlacePoint(const FanucCodeClass_M& b, point& p, const point* last) const {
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
}

void CLumoCLFCommand_M::TakeBlockWords(const FanucCodeClass_M& b, point& p) {
    p.m_dZeroOffset[0] = b.m_originX;
    p.m_dZeroOffset[1] = b.m_originY;
    p.m_dZeroOffset[2] = b.m_originZ;
    CopyModalState(b, p);
    ApplyTool(b, p);
    SetFeed(b, p);
    SyncStateWords(p);
}

bool CLumoCLFCommand_M::RefuseLongPath(size_t points) {
    if (points <= kMaxPathPoints) return false;
    if (!m_bPathTooLong && !m_bEarlyPoints)
        ReportError(kt::FormatText(NcText("CNCCODE", "TOOMANYPOINTS"), {int(kMaxPathPoints)}));
    m_bPathTooLong = true;
    return true;
}

namespace {

using Point3 = CLumoCLFCommand_M::Point3;

Point3 At(const CLumoCLFCommand_M::point& p) { return {p.m_dX, p.m_dY, p.m_dZ}; }

// The parts a move from a to b is cut into, as the translator cuts them: a feed move every 10/q
// mm, a rapid move every 30/q mm.
int SegmentParts(const Point3& a, const Point3& b, int motion, int q, int maxParts) {
    const double dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    const double squared = dx * dx + dy * dy + dz * dz;
    const double c = (motion != 0 ? 10.0 : 30.0) / q;
    if (!(squared >= c * c)) return 1;
    return std::max(1, int(std::min(std::floor(std::sqrt(squared) / c), double(maxParts))));
}

}  // namespace

// One pass to count, one to write the new path as the old one is read and given back.
int CLumoCLFCommand_M::DensifyPath() {
    const int q = std::clamp(m_env.pathQuality, 1, 5);
    using P = point;
    m_bPathTooLong = false;
    PointList& p = m_aPoints;
    if (p.size() >= 2) {
        // The length of each point's expansion: its tool-change points, its split segments, itself.
        size_t total = 0;
        Point3 before{};
        int tool = 0;
        // Whether some point needs its split mark or its repeated stop cleared.
        bool fix = false;
        int scanLine = 0, scanM = -1;
        for (auto it = p.begin(), stop = p.end(); it != stop; ++it) {
            const point& b = *it;
            const Point3 at = At(b);
            if (it.Index() == 0 || b.m_nLine != scanLine) {
                scanLine = b.m_nLine;
                scanM = b.m_nMCode;
            } else if ((scanM == 0 || scanM == 1) && b.m_nMCode == scanM) {
                fix = true;
            }
            if (b.m_bInterpolated) fix = true;
            if (it.Index() == 0) {
                total = 1;
            } else if (b.m_nTool == tool) {
                total += size_t(SegmentParts(before, at, b.m_anModal[P::MOTION], q, kMaxSegmentSplits));
            } else {
                const Point3 change = {b.m_dX, b.m_dY, 0.0};
                total += size_t(SegmentParts(before, change, 0, q, kMaxSegmentSplits)) + size_t(kToolChangePoints - 1) +
                         size_t(SegmentParts(change, at, b.m_anModal[P::MOTION], q, kMaxSegmentSplits));
            }
            before = at;
            tool = b.m_nTool;
        }
        if (RefuseLongPath(total)) {
            ClearAll();
            return 0;
        }
        // Nothing to insert and nothing to clear: the path stays as it is.
        if (total == p.size() && !fix) {
            m_nPointCount = int(p.size());
            return 1;
        }
        PointList out;
        // A program stop (M00, M01) fires once per block.
        int firstLine = 0, firstM = -1;
        point inserted(0, 0.0, 0.0, 0.0), end(0, 0.0, 0.0, 0.0);
        auto emit = [&](point& e) {
            if (out.empty() || e.m_nLine != firstLine) {
                firstLine = e.m_nLine;
                firstM = e.m_nMCode;
            } else if ((firstM == 0 || firstM == 1) && e.m_nMCode == firstM) {
                e.m_nMCode = -1;
                e.mCode = -1;
            }
            out.push_back(e);
        };
        // A point taken as it is when it needs no change.
        auto emitAsIs = [&](const point& b) {
            const bool stop = !out.empty() && b.m_nLine == firstLine && (firstM == 0 || firstM == 1) && b.m_nMCode == firstM;
            if (b.m_bInterpolated || stop || out.empty() || b.m_nLine != firstLine) {
                end = b;
                end.m_bInterpolated = 0;
                emit(end);
                return;
            }
            out.push_back(b);
        };
        // b and the points that split the move from a to it.
        auto segment = [&](const Point3& a, const point& b) {
            const int n = SegmentParts(a, At(b), b.m_anModal[P::MOTION], q, kMaxSegmentSplits);
            if (n > 1) {
                inserted = b;
                inserted.m_bInterpolated = 1;
                for (int k = 1; k < n; ++k) {
                    const double f = double(k) / n;
                    inserted.m_dX = a[0] + f * (b.m_dX - a[0]);
                    inserted.m_dY = a[1] + f * (b.m_dY - a[1]);
                    inserted.m_dZ = a[2] + f * (b.m_dZ - a[2]);
                    emit(inserted);
                }
            }
            emitAsIs(b);
        };
        int32_t toolState = 0;
        uint8_t toolWord = 0;
        for (auto it = p.begin(), stop = p.end(); it != stop; ++it) {
            const point& b = *it;
            const size_t k = it.Index();
            if (k == 0) {
                end = b;
                end.m_bInterpolated = 0;
                emit(end);
            } else if (b.m_nTool == tool) {
                segment(before, b);
            } else {
                // Up (down) to z 0 at rapid, the old tool but on the last point there.
                point change = b;
                change.m_dZ = 0.0;
                change.m_anModal[P::MOTION] = 0;
                change.m_nMotion = 0;
                change.modal.motion = 0;
                const point arrived = change;
                change.m_nTool = tool;
                change.m_nToolState = toolState;
                change.tool = toolWord;
                segment(before, change);
                for (int j = 1; j < kToolChangePoints - 1; ++j) segment(At(change), change);
                segment(At(change), arrived);
                segment(At(arrived), b);
            }
            before = At(b);
            tool = b.m_nTool;
            toolState = b.m_nToolState;
            toolWord = b.tool;
            // Read once: the new path grows as the old one shrinks.
            if (k % 4096 == 0) p.ReleaseBefore(k);
        }
        p.swap(out);
        out.clear();
    }
    m_nPointCount = int(p.size());
    return 1;
}
