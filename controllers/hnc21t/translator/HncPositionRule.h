#pragma once
// Where a block's X and Z words take the tool from the current position (view frame, X a radius).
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

}  // namespace hnc21t
