// The path side of a wire or cable: laying points, snapping, bends, dragging, the ends that follow
// their terminals and the cable path built from its plugs.
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

// The z that AddPoint, MoveActivePoint and MoveLastPoint give to a point; inserted points copy
// theirs from a point already on the path.
float g_wireDrawHeight = 5.0f;
// Non-zero lets the move methods snap on request and holds DragHoverPoint to its neighbours' axes;
// AddPoint goes by its own argument alone.
int g_orthoWiring = 1;

void RaiseDrawHeight() { g_wireDrawHeight += 5.0f; }
void AddDrawHeight(float n) { g_wireDrawHeight += n; }

// The attach point is turned first and the offsets are added after, so they don't rotate with it:
// (2, 0) at 90 degrees gives (0, 2) plus the offsets.
void CCableSocket::GetAttachPoint(double& x, double& y) const {
    const double a = m_angle * M_PI / 180.0;
    x = m_attach[0] * std::cos(a) - m_attach[1] * std::sin(a) + m_offset[0] + m_catalogOffset[0];
    y = m_attach[0] * std::sin(a) + m_attach[1] * std::cos(a) + m_offset[1] + m_catalogOffset[1];
}

namespace {

using WirePoint = CEDevicePLine::WirePoint;

// v takes n's y (a horizontal segment) or n's x (a vertical one), whichever is nearer.
void Snap(WirePoint& v, const WirePoint& n) {
    // With n at (0, 0), v at (5, 1) becomes (5, 0). A tie such as (3, 3) falls to the else branch
    // and becomes (0, 3).
    if (std::fabs(n.y - v.y) < std::fabs(n.x - v.x)) v.y = n.y;
    else v.x = n.x;
}

// Returns 1 so that the getters can pass it on as their success flag.
int Copy(const WirePoint& p, double out[3]) {
    out[0] = p.x, out[1] = p.y, out[2] = p.z;
    return 1;
}

double Distance2(const WirePoint& p, const double q[3]) {
    const double dx = p.x - q[0], dy = p.y - q[1];
    return dx * dx + dy * dy;
}

// The foot of the perpendicular from q onto the line through a and b, when q lies within
// `radius` of that line; segments shorter than 0.1 never match.
bool HitLine(const WirePoint& a, const WirePoint& b, const double q[3], double radius, double foot[2]) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    if (length2 < 0.01) return false;
    // t is the foot's place along the line, 0 at a and 1 at b. From (0, 0) to (10, 0), q at (4, 1)
    // gives 40 / 100 = 0.4 and the foot (4, 0).
    const double t = ((q[0] - a.x) * dx + (q[1] - a.y) * dy) / length2;
    foot[0] = a.x + t * dx;
    foot[1] = a.y + t * dy;
    const double ex = q[0] - foot[0], ey = q[1] - foot[1];
    return ex * ex + ey * ey <= radius * radius;
}

}  // namespace

int CEDevicePLine::AddPoint(const double point[3], int snap, int join) {
    WirePoint p{point[0], point[1], g_wireDrawHeight, 0, 0};
    // A joined point shares the id of the one before it, so RemoveActivePointGroup treats the two
    // as one group.
    if (join) p.id = m_points.empty() ? m_nextPointId : m_points.back().id;
    else p.id = NextPointId();
    // Has to come before push_back, while back() is still the previous point.
    if (snap && !m_points.empty()) Snap(p, m_points.back());
    m_points.push_back(p);
    m_activePoint = static_cast<int>(m_points.size()) - 1;
    return 1;
}

int CEDevicePLine::MoveActivePoint(const double point[3], int snap) {
    const int n = static_cast<int>(m_points.size());
    if (m_activePoint < 0 || m_activePoint >= n) return 0;
    WirePoint& p = m_points[m_activePoint];
    p.x = point[0], p.y = point[1], p.z = g_wireDrawHeight, p.flags = 0;
    if (snap && g_orthoWiring) {
        if (m_activePoint > 1) Snap(p, m_points[m_activePoint - 1]);
        else if (m_activePoint == 0 && n >= 2) Snap(p, m_points[1]);
    }
    return 1;
}

int CEDevicePLine::MoveLastPoint(const double point[3], int snap) {
    if (m_points.empty()) return 0;
    WirePoint& p = m_points.back();
    p.x = point[0], p.y = point[1], p.z = g_wireDrawHeight, p.flags = 0;
    if (snap && g_orthoWiring && m_points.size() >= 2) Snap(p, m_points[m_points.size() - 2]);
    m_activePoint = static_cast<int>(m_points.size()) - 1;
    return 1;
}

int CEDevicePLine::GetFirstPoint(double out[3]) const { return m_points.empty() ? 0 : Copy(m_points.front(), out); }
int CEDevicePLine::GetLastPoint(double out[3]) const { return m_points.empty() ? 0 : Copy(m_points.back(), out); }
int CEDevicePLine::GetSecondLastPoint(double out[3]) const {
    return m_points.size() < 2 ? 0 : Copy(m_points[m_points.size() - 2], out);
}
int CEDevicePLine::GetPointBeforeActive(double out[3]) const {
    if (m_activePoint < 1 || m_activePoint >= static_cast<int>(m_points.size())) return 0;
    return Copy(m_points[m_activePoint - 1], out);
}

// Writes the coordinates alone: flags and id stay, and neither snapping nor the draw height
// applies, so the end lands exactly where asked.
void CEDevicePLine::SetFirstPoint(const double point[3]) {
    if (m_points.empty()) return;
    m_points.front().x = point[0], m_points.front().y = point[1], m_points.front().z = point[2];
}

void CEDevicePLine::SetLastPoint(const double point[3]) {
    if (m_points.empty()) return;
    m_points.back().x = point[0], m_points.back().y = point[1], m_points.back().z = point[2];
}

int CEDevicePLine::SetSecondLastPoint(const double point[3], int index) {
    if (index < 0 || m_points.size() < 2) return 0;
    WirePoint& p = m_points[m_points.size() - 2];
    p.x = point[0], p.y = point[1];
    m_hoverPoint = -1;
    m_activePoint = index;
    return 1;
}

// Any socket other than m_endA is taken for the far end, so the caller must pass one of this
// wire's own ends.
int CEDevicePLine::GetEndPointFor(double out[3], const CEDeviceLinkSocket* socket) const {
    return socket == m_endA ? GetFirstPoint(out) : GetLastPoint(out);
}

void CEDevicePLine::SetEndPointFor(const double point[3], const CEDeviceLinkSocket* socket) {
    if (socket == m_endA) SetFirstPoint(point);
    else SetLastPoint(point);
}

// Point 0 stays even when it shares the id, so a path with points is not emptied here.
void CEDevicePLine::RemoveActivePointGroup() {
    if (m_activePoint < 0 || m_activePoint >= static_cast<int>(m_points.size())) return;
    const int id = m_points[m_activePoint].id;
    int removed = 0;
    // Runs backwards so that an erase doesn't shift the points still to be looked at. With ids 5,
    // 6, 6, 7 and point 2 active, points 2 and 1 go and the active index becomes 0.
    for (int i = static_cast<int>(m_points.size()) - 1; i >= 1; --i) {
        if (m_points[i].id != id) continue;
        m_points.erase(m_points.begin() + i);
        ++removed;
    }
    m_activePoint = std::max(0, m_activePoint - removed);
}

// A negative mode puts a bend on the first segment whose line passes near the point; otherwise the
// point goes in ahead of the path's end with no distance test.
int CEDevicePLine::InsertPoint(const double point[3], int mode, int keepUnselected, int beforeLast) {
    if (mode < 0) {
        if (m_points.size() < 2) return 0;
        // Twice the radius, squared to match Distance2: with a radius of 2, a click less than 4
        // from an existing point is refused.
        const double catch2 = 4.0 * m_radius * m_radius;
        for (const WirePoint& p : m_points)
            if (Distance2(p, point) < catch2) return 0;
        for (size_t i = 1; i < m_points.size(); ++i) {
            double foot[2];
            if (!HitLine(m_points[i - 1], m_points[i], point, m_radius, foot)) continue;
            // Inserting the foot, not the given point, keeps the line straight until the bend is
            // dragged; the hover index set below lets DragHoverPoint take it at once.
            m_points.insert(m_points.begin() + static_cast<long>(i), WirePoint{foot[0], foot[1], m_points[i].z, 0, NextPointId()});
            m_hoverPoint = m_activePoint = static_cast<int>(i);
            return 1;
        }
        return 0;
    }
    if (m_points.empty()) return 0;
    const int last = static_cast<int>(m_points.size()) - 1;
    const int at = beforeLast && m_points.size() > 2 ? last - 1 : last;
    m_points.insert(m_points.begin() + at, WirePoint{point[0], point[1], m_points.back().z, 0, NextPointId()});
    m_hoverPoint = m_activePoint = keepUnselected ? -1 : last;
    return 1;
}

int CEDevicePLine::InsertPointAtActive(const double point[3], int clearActive, int keepId) {
    if (m_activePoint < 0 || m_activePoint >= static_cast<int>(m_points.size())) return 0;
    const WirePoint& active = m_points[m_activePoint];
    // Built before the insert, because `active` refers into the vector and is no longer valid
    // afterwards.
    WirePoint p{point[0], point[1], active.z, 0, keepId ? active.id : NextPointId()};
    m_points.insert(m_points.begin() + m_activePoint, p);
    if (clearActive) m_activePoint = -1;
    return 1;
}

// Clears the hover first, so a miss leaves none. The first point in range wins, not the nearest,
// and its index is what GetHoverPoint and DragHoverPoint work on.
int CEDevicePLine::HitTestPoint(const double point[3], int endsOnly) {
    m_hoverPoint = -1;
    if (m_points.empty()) return 0;
    const double catch2 = 4.0 * m_radius * m_radius;
    const int n = static_cast<int>(m_points.size());
    auto hit = [&](int i) {
        if (Distance2(m_points[i], point) >= catch2) return false;
        m_hoverPoint = i;
        return true;
    };
    if (endsOnly) return hit(0) || hit(n - 1) ? 1 : 0;
    // A wire's ends sit on its terminals and are left out. A cable end with two or more plugs lies
    // at their average (see BuildCablePath), so it can be grabbed.
    int first = 1, last = n - 2;
    if (m_isCable) {
        if (m_leftEnds.size() >= 2) first = 0;
        if (m_rightEnds.size() >= 2) last = n - 1;
    }
    for (int i = first; i <= last; ++i)
        if (hit(i)) return 1;
    return 0;
}

int CEDevicePLine::GetHoverPoint(double out[3]) const {
    if (m_hoverPoint < 0 || m_hoverPoint >= static_cast<int>(m_points.size())) return 0;
    return Copy(m_points[m_hoverPoint], out);
}

int CEDevicePLine::DragHoverPoint(const double point[3], int finish) {
    const int n = static_cast<int>(m_points.size());
    if (m_hoverPoint < 0 || m_hoverPoint >= n) return 0;
    WirePoint& h = m_points[m_hoverPoint];
    // A move of less than 0.1 is ignored while dragging; the finishing call skips this test so
    // that it can go on to release the hover.
    if (!finish && Distance2(h, point) < 0.01) return 0;
    double x = point[0], y = point[1];
    if (g_orthoWiring) {
        if (m_hoverPoint < 1 || m_hoverPoint > n - 2) return 0;
        const WirePoint* p = &m_points[m_hoverPoint - 1];
        const WirePoint* q = &m_points[m_hoverPoint + 1];
        // p becomes the left neighbour, which decides who wins when several of the tests below
        // match.
        if (q->x < p->x) std::swap(p, q);
        const double e = m_radius, vx = point[0], vy = point[1];
        auto within = [&](const WirePoint* a) { return std::hypot(vx - a->x, vy - a->y) < e; };
        // Left empty on purpose: near a neighbour the point follows the pointer freely. It must be
        // tested first, since such a position would also match the alignment cases below.
        if (within(p) || within(q)) {
        } else if (std::fabs(vx - p->x) < e && std::fabs(vy - q->y) < e) {
            x = p->x, y = q->y;
        } else if (std::fabs(vx - q->x) < e && std::fabs(vy - p->y) < e) {
            x = q->x, y = p->y;
        } else if (std::fabs(vx - p->x) < e) {
            x = p->x;
        } else if (std::fabs(vx - q->x) < e) {
            x = q->x;
        } else if (std::fabs(vy - p->y) < e) {
            y = p->y;
        } else if (std::fabs(vy - q->y) < e) {
            y = q->y;
        } else {
            // Away from all four lines the nearest one wins. With neighbours (0, 0) and (10, 8), a
            // radius below 1 and the pointer at (3, 7), the distances are 3, 7, 7 and 1, so the
            // point lands on (3, 8).
            const double d[4] = {std::fabs(vx - p->x), std::fabs(vx - q->x), std::fabs(vy - p->y), std::fabs(vy - q->y)};
            int best = 0;
            for (int i = 1; i < 4; ++i)
                if (d[i] < d[best]) best = i;
            if (best == 0) x = p->x;
            else if (best == 1) x = q->x;
            else if (best == 2) y = p->y;
            else y = q->y;
        }
    }
    h.x = x, h.y = y;
    if (finish) m_hoverPoint = -1;
    return 1;
}

int CEDevicePLine::MoveInnerPoints(const double delta[3]) {
    const int n = static_cast<int>(m_points.size());
    int first = 1, last = n - 2;
    if (m_isCable) {
        last = m_rightEnds.size() >= 2 ? n - 1 : n - 2;
    } else if (n <= 2) {
        return 0;
    }
    for (int i = first; i <= last && i < n; ++i) {
        m_points[i].x += delta[0];
        m_points[i].y += delta[1];
        m_points[i].z += delta[2];
    }
    return 1;
}

void CEDevicePLine::OrientToEnd(const double point[3], const std::string& shape, double size, double width, double height) {
    // An empty path gives -1 here, which the other methods read as no active point.
    m_activePoint = static_cast<int>(m_points.size()) - 1;
    if (m_points.empty()) return;
    const WirePoint& last = m_points.back();
    const double dx = std::fabs(last.x - point[0]), dy = std::fabs(last.y - point[1]);
    bool onTerminal = false;
    if (::strcasecmp(shape.c_str(), "ROUND") == 0) onTerminal = dx <= size / 2.0 && dy <= size / 2.0;
    else if (::strcasecmp(shape.c_str(), "RECT") == 0) onTerminal = dx <= width / 2.0 && dy <= height / 2.0;
    // A last point off the terminal is taken to mean that the path was laid from there, so its
    // order is turned round.
    if (!onTerminal) std::reverse(m_points.begin(), m_points.end());
}

// Only widens the caller's box, which must hold start values beforehand; an empty path leaves it
// untouched.
int CEDevicePLine::ExtendBounds(double& minX, double& maxX, double& minY, double& maxY) const {
    if (m_points.empty()) return 0;
    for (const WirePoint& p : m_points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return 1;
}

// Registers the cable with its plugs' sockets, then appends one point for each side that has
// plugs. Points already on the path are not cleared.
void CEDevicePLine::BuildCablePath() {
    for (auto* ends : {&m_leftEnds, &m_rightEnds})
        for (CCableSocket& end : *ends)
            if (end.m_socket) end.m_socket->AddWire(this);
    auto lay = [this](const std::vector<CCableSocket>& ends) {
        if (ends.empty()) return;
        double sx = 0.0, sy = 0.0;
        for (const CCableSocket& end : ends) {
            double x = 0.0, y = 0.0;
            end.GetAttachPoint(x, y);
            sx += x, sy += y;
        }
        // Plugs at (0, 0) and (0, 10) give (0, 5). The z written here is unused, as AddPoint sets
        // the draw height.
        const double point[3] = {sx / ends.size(), sy / ends.size(), 0.0};
        AddPoint(point, 0, 0);
    };
    lay(m_leftEnds);
    lay(m_rightEnds);
}

int CEDevicePLine::UpdateConsistent() {
    if (m_isCable) {
        bool idle = false;
        for (const auto* ends : {&m_leftEnds, &m_rightEnds})
            for (const CCableSocket& end : *ends)
                if (end.m_socket && end.m_socket->IsUnconstrained()) idle = true;
        // One plug on an unconstrained socket is enough for 0.
        m_consistent = idle ? 0 : 1;
        return m_consistent;
    }
    m_consistent = 0;
    if (m_endA && m_endB) {
        const double a = m_endA->GetRatedValue(), b = m_endB->GetRatedValue();
        const std::string signal = m_endA->GetSignalName();
        // Any one match will do: a shared net id that isn't negative, ratings less than 0.1 apart
        // (24 and 24.05), or the same signal name whatever its case. Empty names don't count as
        // equal.
        if ((m_endA->GetNetId() == m_endB->GetNetId() && m_endA->GetNetId() >= 0) ||
            (a > CEDeviceLinkSocket::kNoneLimit && b > CEDeviceLinkSocket::kNoneLimit && std::fabs(a - b) < 0.1) ||
            (!signal.empty() && ::strcasecmp(signal.c_str(), m_endB->GetSignalName().c_str()) == 0))
            m_consistent = 1;
    }
    return m_consistent;
}
