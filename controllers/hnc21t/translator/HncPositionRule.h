#pragma once
// Where a block's X and Z words take the tool from the current position (view frame, X a radius).
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/translator/FanucCodeClass_HNC21T.h"

namespace hnc21t {

// X words are diameters under G36.
inline double XAmount(const FanucCodeClass_HNC21T& b, double x) { return b.m_nDiamG == 36 ? x * 0.5 : x; }

struct Position {
    double x = 0.0, z = 0.0;
};

inline Position TargetOf(const FanucCodeClass_HNC21T& b, const Position& cur) {
    Position t = cur;
    const bool incX = b.m_bHasU || b.m_nDistG == 91;
    const bool incZ = b.m_bHasW || b.m_nDistG == 91;
    if (b.m_bHasX) t.x = (incX ? cur.x : b.m_dOriginX) + XAmount(b, b.m_dX);
    if (b.m_bHasZ) t.z = (incZ ? cur.z : b.m_dOriginZ) + b.m_dZ;
    return t;
}

// The records of a motion block (kind 1) from cur, each made by append(block, position), which
// returns the record: G92 moves the block's zero so that cur reads its words, one record at cur;
// G30 the target, then the second reference point on the given axes; G28 the target (kept as G29's
// return point), then home() on the given axes, the offsets dropped; G29 the kept return point,
// then the target; any other block its target.
template <class Append, class Home>
void AppendMotionRecords(FanucCodeClass_HNC21T& tpl, const Position& cur, CStateParams_HNC21T* state, Append&& append,
                         Home&& home) {
    if (tpl.m_nNonModalG == 92) {
        if (tpl.m_bHasX) tpl.m_dOriginX = cur.x - XAmount(tpl, tpl.m_dX);
        if (tpl.m_bHasZ) tpl.m_dOriginZ = cur.z - tpl.m_dZ;
        append(tpl, cur);
    } else if (tpl.m_nNonModalG == 30) {
        const Position t = TargetOf(tpl, cur);
        append(tpl, t).m_nNonModalG = 0;
        Position second = t;
        if (state) {
            if (tpl.m_bHasX) second.x = state->m_workCoord.m_secondReference[0];
            if (tpl.m_bHasZ) second.z = state->m_workCoord.m_secondReference[2];
        }
        append(tpl, second).m_nNonModalG = 30;
    } else if (tpl.m_nNonModalG == 28) {
        const Position t = TargetOf(tpl, cur);
        tpl.m_nNonModalG = 0;
        tpl.m_nMotionG = 0;
        tpl.m_cXOffsetNo = tpl.m_cZOffsetNo = 0;
        if (state) {
            state->m_g28Point[0] = t.x;
            state->m_g28Point[2] = t.z;
        }
        append(tpl, t);
        const Position h = home();
        Position r = t;
        if (tpl.m_bHasX) r.x = h.x;
        if (tpl.m_bHasZ) r.z = h.z;
        append(tpl, r);
    } else if (tpl.m_nNonModalG == 29) {
        const Position t = TargetOf(tpl, cur);
        tpl.m_nNonModalG = 0;
        tpl.m_nMotionG = 0;
        tpl.m_cXOffsetNo = tpl.m_cZOffsetNo = 0;
        if (state && state->m_g28Point[0] > -1e10) {
            FanucCodeClass_HNC21T& via = append(tpl, {state->m_g28Point[0], state->m_g28Point[2]});
            via.m_bHasX = via.m_bHasZ = 1;
        }
        append(tpl, t);
    } else {
        append(tpl, TargetOf(tpl, cur));
    }
}

}  // namespace hnc21t
