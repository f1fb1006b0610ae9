/*
 * Cuts a milled height field along two perpendicular lines through the section point, splits both
 * profiles into straight or classified segments, and turns clicks into selections on them.
 * SetSectionAt or SetPickPoint stores the position; ComputeSections then converts it to display
 * indices, finds break points and builds segments from them. The picking and stepping methods read
 * those results from m_sections, so they need ComputeSections to have run for the current position
 * and heights. Segments hold indices into breakPoints, while the break points themselves are
 * display grid indices.
 */
#include "models3d/workpiece/MillingWorkpiece.h"

#include <algorithm>
#include <cmath>

namespace {

// Tolerance around the plan outline, so that a click on the edge still counts as inside despite
// rounding.
constexpr double kMargin = 0.0001;

// Break points of one profile: the ends of its straight stretches. p and h give the position and
// height of index k along it.
template <class Pos, class Height>
std::vector<int> BreakPoints(int cells, Pos p, Height h) {
    std::vector<int> points{0};
    if (cells <= 0) return points;
    if (cells == 1) {
        points.push_back(1);
        return points;
    }
    // (pp, hp) is the last break point and (pl, hl) the latest node still in line with it.
    double pp = 0.0, hp = h(0), pl = p(1), hl = h(1);
    for (int k = 2; k <= cells; ++k) {
        if (k == cells) {
            points.push_back(k);
            break;
        }
        const double pk = p(k), hk = std::max(0.0, h(k));
        // The cross product is near zero while the new node continues the line. With unit cells
        // and heights 10, 10, 10, 7, 7, 7 it is -6 at k = 3 and 3 at k = 4, which gives the points
        // 0, 2, 3, 5.
        if (std::fabs((hk - hl) * (pl - pp) - (pk - pl) * (hl - hp)) < 0.0001) {
            pl = pk, hl = hk;
        } else {
            points.push_back(k - 1);
            pp = pl, hp = hl;
            pl = pk, hl = hk;
        }
    }
    return points;
}

// Segments of one profile: every piece longer than 2 mm (along or across) on its own, the runs of
// shorter pieces between them classified by their shape.
template <class Height>
std::vector<WpSegment> Segments(const std::vector<int>& b, double cell, Height h) {
    std::vector<WpSegment> segments;
    std::vector<std::pair<int, int>> runs;
    int runStart = 0;
    for (int k = 1; k < int(b.size()); ++k) {
        // The height test catches steep walls, which may span a single cell and so be short along
        // the profile.
        if (std::abs(b[size_t(k)] - b[size_t(k - 1)]) * cell > 2.0 || std::fabs(h(b[size_t(k)]) - h(b[size_t(k - 1)])) > 2.0) {
            segments.push_back({k - 1, k, 0});
            // Two long pieces in a row leave no run between them, so nothing is stored.
            if (k - 1 != runStart) runs.emplace_back(runStart, k - 1);
            runStart = k;
        }
    }
    for (const auto& [s, e] : runs) {
        std::vector<GLPoint2D> points;
        for (int k = s; k <= e; ++k) points.push_back({b[size_t(k)] * cell, h(b[size_t(k)])});
        const int kind = CLumoGLGeometry::ClassifyPolyline(points);
        // Runs of any other kind yield no segment and cannot be selected.
        if (kind == 1 || kind == -1) segments.push_back({s, e, 1});
        else if (kind == 2) segments.push_back({s, e, 2});
    }
    // Long pieces were added before the runs; sorting by first break point makes stepping follow
    // the profile.
    std::stable_sort(segments.begin(), segments.end(), [](const WpSegment& a, const WpSegment& c) { return a.first < c.first; });
    return segments;
}

// Moves a selection cyclically: with 3 segments, 2 goes on to 0 and 0 goes back to 2.
void Step(int& selected, int count, int by) {
    if (count <= 0) {
        selected = 0;
        return;
    }
    selected += by;
    if (selected >= count) selected = 0;
    if (selected < 0) selected = count - 1;
}

// The circle through up to five break points from the picked piece on: curvature 1 / R, or 0.
double FitCurvature(const WpSegment& segment, int piece, const std::vector<GLPoint2D>& drawn) {
    // Starts up to two break points earlier, within the segment: piece 6 of a segment starting at
    // 2 uses points 4 to 8. A single long piece has only two points and therefore gets 0.
    const int start = std::max(piece - 2, segment.first);
    std::vector<GLPoint2D> points;
    for (int k = start; k <= segment.last && points.size() < 5; ++k) points.push_back(drawn[size_t(k)]);
    if (points.size() < 3) return 0.0;
    for (size_t k = 1; k < points.size(); ++k)
        if (std::fabs(points[k].x - points[k - 1].x) > 5.0) return 0.0;
    double cx = 0.0, cy = 0.0, r = 0.0;
    if (!CLumoGLGeometry::FitArcToPolyline(points, cx, cy, r)) return 0.0;
    return r >= 0.00001 && r <= 10000.0 ? 1.0 / r : 0.0;
}

// Selects the first segment with a piece whose drawn line passes within `reach` of (x, y) and
// whose foot lies strictly between its ends; then fits the curvature there.
void PickOnProfile(WpSectionProfile& profile, const std::vector<GLPoint2D>& drawn, double x, double y, double reach) {
    for (int s = 0; s < int(profile.segments.size()); ++s) {
        const WpSegment& seg = profile.segments[size_t(s)];
        for (int k = seg.first; k < seg.last; ++k) {
            const GLPoint2D a = drawn[size_t(k)], b = drawn[size_t(k + 1)];
            const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
            // Coinciding points would make the division below fail.
            if (len2 <= 0.0) continue;
            // t is the foot's position along the piece: from (0, 0) to (10, 0), a click at (3, 1)
            // gives 0.3 and a distance of 1.
            const double t = ((x - a.x) * dx + (y - a.y) * dy) / len2;
            const double fx = a.x + t * dx, fy = a.y + t * dy;
            if (std::hypot(fx - x, fy - y) > reach || t <= 0.0 || t >= 1.0) continue;
            profile.selected = s;
            profile.picked = k;
            profile.curvature = FitCurvature(seg, k, drawn);
            return;
        }
    }
}

}  // namespace

double CMillingWorkpiece::DisplayHeight(int i, int j) const {
    // The scaled index may pass the last node, hence the second limit: with step 3 and 10 cells,
    // display index 4 gives 12 and is cut to 10.
    const int gi = std::clamp(i, 0, m_displayCellsX) * m_displayStep, gj = std::clamp(j, 0, m_displayCellsY) * m_displayStep;
    const size_t n = size_t(NodeIndex(std::min(gi, m_cellsX), std::min(gj, m_cellsY)));
    return n < m_heights.size() ? m_heights[n] : 0.0;
}

void CMillingWorkpiece::UpdateSectionIndices() {
    auto index = [](double v, int cells) {
        // Written as a negation so that NaN also ends at 0; the upper limit is tested before the
        // cast to keep large values out of int.
        if (!(v > 0.0)) return 0;
        return v >= cells ? cells : int(v);
    };
    m_sections.column = index(m_sectionX / m_displayCellSizeX, m_displayCellsX);
    // Rows count down from the far Y edge: with m_ySize 100, cell size 2 and m_sectionY 30, the
    // row is 35.
    m_sections.row = index((m_ySize - m_sectionY) / m_displayCellSizeY, m_displayCellsY);
}

void CMillingWorkpiece::ComputeSections() {
    UpdateSectionIndices();
    WpSections& s = m_sections;
    // Old selections would index segments that are about to be replaced, so both profiles start
    // afresh.
    s.y = WpSectionProfile{};
    s.x = WpSectionProfile{};
    s.selectedAxis = s.selectedNode = 0;
    s.y.breakPoints = BreakPoints(
        m_displayCellsY, [&](int j) { return j * m_displayCellSizeY; }, [&](int j) { return YProfileHeight(j); });
    s.x.breakPoints = BreakPoints(
        m_displayCellsX, [&](int i) { return i * m_displayCellSizeX; }, [&](int i) { return XProfileHeight(i); });
    s.y.segments = Segments(s.y.breakPoints, m_displayCellSizeY, [&](int j) { return YProfileHeight(j); });
    s.x.segments = Segments(s.x.breakPoints, m_displayCellSizeX, [&](int i) { return XProfileHeight(i); });
}

// Click coordinates start at the middle of the whole drawing, which includes the profiles beside
// the plan, m_height + 20 deep. For m_xSize 100 and m_height 20 it spans -40 to 100, so a = 0 maps
// to x = 30.
void CMillingWorkpiece::ClickToPlan(double a, double b, double& x, double& y) const {
    x = m_xSize / 2 - m_height / 2 - 10 + a;
    y = m_ySize / 2 - m_height / 2 - 10 + b;
}

// Returns 1 if the section moved, 0 if it stayed. Indices and segments are not updated here.
int CMillingWorkpiece::SetSectionAt(double a, double b) {
    if (m_round) return 0;
    double x = 0.0, y = 0.0;
    ClickToPlan(a, b, x, y);
    if (!(x > -kMargin && x < m_xSize + kMargin && y > -kMargin && y < m_ySize + kMargin)) return 0;
    m_sectionX = x;
    m_sectionY = y;
    return 1;
}

int CMillingWorkpiece::SetPickPoint(double x, double y) {
    if (m_round) return 0;
    // The pick point is stored even when it lies outside the plan; only the section position
    // depends on the check below.
    m_pickX = m_pickDisplayX = x;
    m_pickY = m_pickDisplayY = y;
    if (!(x > -kMargin && x < m_xSize + kMargin && y > -kMargin && y < m_ySize + kMargin)) return 0;
    m_sectionX = x;
    m_sectionY = y;
    return 1;
}

void CMillingWorkpiece::PickSegmentAt(double a, double b) {
    double x = 0.0, y = 0.0;
    ClickToPlan(a, b, x, y);
    const double reach = 10 * m_cellSizeX;
    // The Y profile is drawn left of the plan, heights growing towards negative x from -20; the X
    // profile lies below it in the same way. The band is 2 wider on every side.
    if (x > -m_height - 22 && x < -18 && y > -2 && y < m_ySize + 2) {
        std::vector<GLPoint2D> drawn;
        // This mapping must agree with the one in PickBreakPointAt, or the two would react at
        // different places.
        for (int j : m_sections.y.breakPoints) drawn.push_back({-YProfileHeight(j) - 20, m_ySize - j * m_displayCellSizeY});
        PickOnProfile(m_sections.y, drawn, x, y, reach);
    } else if (x > -2 && x < m_xSize + 2 && y > -m_height - 22 && y < -18) {
        std::vector<GLPoint2D> drawn;
        for (int i : m_sections.x.breakPoints) drawn.push_back({i * m_displayCellSizeX, -XProfileHeight(i) - 20});
        PickOnProfile(m_sections.x, drawn, x, y, reach);
    }
}

void CMillingWorkpiece::NextSegmentY() { Step(m_sections.y.selected, int(m_sections.y.segments.size()), 1); }
void CMillingWorkpiece::PrevSegmentY() { Step(m_sections.y.selected, int(m_sections.y.segments.size()), -1); }
void CMillingWorkpiece::NextSegmentX() { Step(m_sections.x.selected, int(m_sections.x.segments.size()), 1); }
void CMillingWorkpiece::PrevSegmentX() { Step(m_sections.x.selected, int(m_sections.x.segments.size()), -1); }

// Only segment ends can be hit, within a square rather than a circle, and the first match wins.
// Without a match the old selection stays.
void CMillingWorkpiece::PickBreakPointAt(double x, double y) {
    const double reach = 5 * m_cellSizeX;
    WpSections& s = m_sections;
    if (x > -m_height - 22 && x < -18 && y > -2 && y < m_ySize + 2) {
        for (const WpSegment& seg : s.y.segments)
            for (int k : {seg.first, seg.last}) {
                const int j = s.y.breakPoints[size_t(k)];
                if (std::fabs(-YProfileHeight(j) - 20 - x) < reach && std::fabs(m_ySize - j * m_displayCellSizeY - y) < reach) {
                    s.selectedAxis = 0;
                    // Stores the display grid index, not the position in breakPoints.
                    s.selectedNode = j;
                    return;
                }
            }
    } else if (x > -2 && x < m_xSize + 2 && y > -m_height - 22 && y < -18) {
        for (const WpSegment& seg : s.x.segments)
            for (int k : {seg.first, seg.last}) {
                const int i = s.x.breakPoints[size_t(k)];
                if (std::fabs(i * m_displayCellSizeX - x) < reach && std::fabs(-XProfileHeight(i) - 20 - y) < reach) {
                    s.selectedAxis = 1;
                    s.selectedNode = i;
                    return;
                }
            }
    }
}

void CMillingWorkpiece::PickBreakPointAtClick(double a, double b) {
    double x = 0.0, y = 0.0;
    ClickToPlan(a, b, x, y);
    // The pick point moves whether or not a break point is hit.
    m_pickX = m_pickDisplayX = x;
    m_pickY = m_pickDisplayY = y;
    PickBreakPointAt(x, y);
}
