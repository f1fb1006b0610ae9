// The canned cycles that become points: the drilling cycles.
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"

#include "controllers/hnc21t/translator/FanucCodeClass_HNC21T.h"
#include "machining/document/MachiningDocument.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <cmath>

int CLumoCLFCommand_HNC21T::ExpandDrillCycle(int line, const FanucCodeClass_HNC21T& b, double x, double z) {
    if (b.m_nDrillG == 85) return 1;
    const size_t pause = size_t(std::max(0, g_PointsPerFrame.load())) + 1;
    bool tooMany = false;
    // A copy of the last point, changed and appended, then followed by its pause copies.
    auto put = [&](const auto& change, size_t copies) -> point* {
        if (tooMany || m_arPoints.size() + 1 + copies > kMaxPathPoints) {
            tooMany = true;
            return nullptr;
        }
        auto p = std::make_unique<point>(line, *m_arPoints.back());
        change(*p);
        m_arPoints.push_back(std::move(p));
        for (size_t i = 0; i < copies; ++i) m_arPoints.push_back(std::make_unique<point>(line, *m_arPoints.back()));
        m_nPointCount = int(m_arPoints.size());
        return m_arPoints.back().get();
    };
    auto refuse = [&] {
        ReportNcError(kt::FormatText(NcText("CNCCODE", "TOOMANYPOINTS"), {int(kMaxPathPoints)}));
        return 0;
    };

    if (m_arPoints.size() + 1 + pause > kMaxPathPoints) return refuse();
    EmitPoint(b, std::make_unique<point>(line, x, 0.0, z), 0);
    for (size_t i = 0; i < pause; ++i) m_arPoints.push_back(std::make_unique<point>(line, *m_arPoints.back()));
    m_nPointCount = int(m_arPoints.size());

    const int repeats = std::clamp(b.m_nDrillRepeat, 1, 50);
    const double depth = b.m_dDrillDepth;
    const unsigned q = unsigned(b.m_nCycleQ);
    long long pecks = 1;
    if (q >= 2) {
        const double n = std::floor(std::fabs(depth * 1000.0 / q));
        pecks = n > 2147483647.0 ? 1 : (long long)n;
    }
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
                if (incremental)
                    p.m_x += shift;
                else
                    p.m_x = b.m_dX;
            },
            0);
        if (!hole) break;
        const double z0 = hole->m_z;
        for (long long k = 0; k < pecks && !tooMany; ++k) {
            put(
                [&](point& p) {
                    p.m_cMotionG = 0;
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
                last->m_cNonModalG = 4;
                last->m_fDwell = float(dwell / 1000.0);
            }
            if (point* last = put(
                    [&](point& p) {
                        p.m_cNonModalG = 0;
                        p.m_z = z0;
                        p.m_cMotionG = tapping ? 1 : 0;
                        if (tapping) p.m_nSpindle = 2;
                    },
                    pause);
                last && tapping) {
                last->m_nSpindle = 1;
            }
        }
    }
    return tooMany ? refuse() : 1;
}
