// Growing smooth-shaded patches over the welded mesh of CSTLReader.
#include "sharedlib/readers/STLReader.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr double kCos35 = 0.819152;
constexpr double kNear = 0.0001;
constexpr double kMargin = kNear * 1.01;
constexpr double kCellSize = kNear * 10;  // mostly one cell to look at

// b: a facet's normal, made double once for the many edges it meets.
double Dot(const float a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

bool Near(const float* a, const float* b) {
    return std::fabs(double(a[0]) - b[0]) <= kNear && std::fabs(double(a[1]) - b[1]) <= kNear &&
           std::fabs(double(a[2]) - b[2]) <= kNear;
}

// Points by cells larger than twice the nearness, so that every point near a given one lies in the
// at most 8 cells that the box of nearness around it (with a margin for rounding) touches. Only the
// few points that may have a near neighbour other than themselves are put here.
class NearGrid {
public:
    template <typename Fn>
    void ForNear(const float* p, Fn fn) const {
        std::int64_t lo[3], hi[3];
        for (int k = 0; k < 3; ++k) {
            lo[k] = Cell(p[k] - kMargin);
            hi[k] = Cell(p[k] + kMargin);
        }
        for (std::int64_t x = lo[0]; x <= hi[0]; ++x)
            for (std::int64_t y = lo[1]; y <= hi[1]; ++y)
                for (std::int64_t z = lo[2]; z <= hi[2]; ++z) {
                    const int head = Find(Key {x, y, z});
                    for (int at = head; at >= 0; at = m_links[size_t(at)].next) fn(m_links[size_t(at)].item);
                }
    }
    void Add(const float* p, int item) {
        if ((m_used + 1) * 2 > m_slots.size()) Grow();
        Slot& slot = Place(Key {Cell(p[0]), Cell(p[1]), Cell(p[2])});
        if (slot.head < 0 && !slot.used) {
            slot.used = true;
            ++m_used;
        }
        m_links.push_back({item, slot.head});
        slot.head = int(m_links.size()) - 1;
    }

private:
    struct Key {
        std::int64_t x, y, z;
        bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
    };
    static size_t Hash(const Key& k) {
        std::uint64_t h = std::uint64_t(k.x) * 0x9E3779B97F4A7C15ull;
        h ^= std::uint64_t(k.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= std::uint64_t(k.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return size_t(h ^ (h >> 29));
    }
    static std::int64_t Cell(double v) {
        // Cell borders sit off round numbers, where model coordinates often lie.
        double c = std::floor(v / kCellSize + 0.5377);
        // Far out, cells merge: still every near point is found, among more.
        return c > 1e15 ? std::int64_t(1e15) : c < -1e15 ? std::int64_t(-1e15) : std::int64_t(c);
    }
    struct Link {
        int item, next;
    };
    // Open addressing, linear probing, at most half full: the slot of a cell holds its newest item.
    struct Slot {
        Key key {0, 0, 0};
        int head = -1;
        bool used = false;
    };
    size_t Home(const Key& k) const { return Hash(k) & (m_slots.size() - 1); }
    int Find(const Key& k) const {
        if (m_slots.empty()) return -1;
        for (size_t at = Home(k);; at = (at + 1) & (m_slots.size() - 1)) {
            const Slot& s = m_slots[at];
            if (!s.used) return -1;
            if (s.key == k) return s.head;
        }
    }
    Slot& Place(const Key& k) {
        for (size_t at = Home(k);; at = (at + 1) & (m_slots.size() - 1)) {
            Slot& s = m_slots[at];
            if (!s.used) {
                s.key = k;
                return s;
            }
            if (s.key == k) return s;
        }
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot {});
        for (const Slot& s : old)
            if (s.used) Place(s.key) = s;
    }
    std::vector<Slot> m_slots;
    size_t m_used = 0;
    std::vector<Link> m_links;
};

// Appends to a vector whose room is known to suffice (reserved for the worst case), so that the
// compiler leaves out the reallocation, and with it the reloading of every buffer after it.
template <class Vector, class... Values>
void Append(Vector& v, const Values&... values) {
    auto one = [&v](const auto& value) {
        assert(v.size() < v.capacity());
        if (v.data() + v.size() == v.data() + v.capacity()) __builtin_unreachable();
        v.push_back(value);
    };
    (one(values), ...);
}

// A set of small numbers that hands out its smallest first: a bit per number and summary levels
// above, so that both adding and taking the smallest cost a few word operations.
class SmallestFirst {
public:
    explicit SmallestFirst(size_t size) {
        do {
            size = (size + 63) / 64;
            m_words[m_depth++].assign(size, 0);
        } while (size > 1 && m_depth < kMaxDepth);
    }
    bool Has(size_t n) const { return m_words[0][n >> 6] >> (n & 63) & 1; }
    void Add(size_t n) {
        for (int l = 0; l < m_depth; ++l) {
            std::uint64_t& word = m_words[l][n >> 6];
            const bool wasEmpty = word == 0;
            word |= std::uint64_t(1) << (n & 63);
            if (!wasEmpty) break;
            n >>= 6;
        }
    }
    bool Empty() const { return m_words[m_depth - 1][0] == 0; }
    // Removes and returns the smallest; only when not empty.
    size_t Take() {
        size_t n = 0;
        for (int l = m_depth; l-- > 0;) n = n * 64 + size_t(__builtin_ctzll(m_words[l][n]));
        const size_t taken = n;
        for (int l = 0; l < m_depth; ++l) {
            std::uint64_t& word = m_words[l][n >> 6];
            word &= ~(std::uint64_t(1) << (n & 63));
            if (word != 0) break;
            n >>= 6;
        }
        return taken;
    }

private:
    static constexpr int kMaxDepth = 6;  // 64^6 numbers
    std::vector<std::uint64_t> m_words[kMaxDepth];
    int m_depth = 0;
};

}  // namespace

// Facets join the patch one at a time: of the candidates (facets across the border, in the order
// they became candidates) the first that can attach does, along the first border edge it fits.
// A candidate that could not attach is tried again only when the border changes near its corners.
//
// Every node and every candidate corner is a corner of the mesh, so nearness is settled once for
// the whole mesh. The corners of a vertex that lie on its first corner are one point, numbered as
// the vertex; every other corner is a point of its own. A point that no other point can be near
// (alone in its welding cell, its box of nearness inside the cell, no corners off it) is near only
// itself; the few others get their lists of near points from a grid. Two corners are then near
// when they are on one point, or one's list holds the other. A patch finds its nodes and its
// waiting candidates by point, in a table stamped with the patch's number.
class CSTLReader::PatchBuilder {
public:
    explicit PatchBuilder(CSTLReader& reader);
    bool Done() const { return m_placed >= m_facets.size(); }
    // The next patch, grown from the first facet that no patch holds yet.
    Graphic3dPrimitiveArray* Next();

private:
    struct alignas(64) Node {
        float p[3];
        int point;
        int firstEdge, lastEdge;
        int nextAtPoint;
        int facetCount;
        double normal[3];  // sum of its facets' normals, in the order they joined
    };
    // A border edge. Edges leave the border for good, so their records are used again; seq keeps
    // the order in which they were added.
    struct Edge {
        float normal[3];  // its facet's
        int start, end;
        int endPoint;  // the end node's
        int next;      // the start node's edges, in order (they are few)
        int seq;
    };
    // A corner of a waiting candidate on its point's list; the three of a candidate lie together
    // and go when it is pending again.
    struct Candidate {
        int order, prev, next;
    };
    // Per point: what this patch has there (valid when stamp is the patch's number): its nodes
    // and the corners of candidates waiting for the border to change; and where its list of near
    // points starts (-1: near only itself).
    struct Point {
        int stamp = -1, node = -1, candidate = -1, nearAt = -1;
    };
    // Vertex flag beside the weld's 1 (another vertex in its welding cell): corners off its first one.
    static constexpr std::uint8_t kOffCorners = 2;
    static constexpr size_t kFetchAhead = 6, kPointsAhead = 2;

    void FindPoints();
    int PointOf(int facet, int corner) const {
        const int v = m_facets[size_t(facet)].id[corner] - 1;
        if (!m_anyOff || !(m_flags[size_t(v)] & kOffCorners)) return v;
        const int c = facet * 3 + corner;
        auto it = std::lower_bound(m_offCorners.begin(), m_offCorners.end(), c);
        if (it == m_offCorners.end() || *it != c) return v;
        return int(m_reader.m_vertices.size() + size_t(it - m_offCorners.begin()));
    }
    const float* Position(int point) const {
        const size_t nv = m_reader.m_vertices.size();
        if (size_t(point) < nv) return &m_reader.m_vertices[size_t(point)].x;
        const size_t c = size_t(m_offCorners[size_t(point) - nv]);
        return m_facets[c / 3].corner[c % 3];
    }
    // Whether a node lies near a corner on the given point.
    bool NearNode(const Node& n, int point, const float* corner) const {
        if (n.point == point) return true;
        // Rare: most points are near only themselves.
        if (__builtin_expect(m_points[size_t(point)].nearAt < 0, 1)) return false;
        return Near(n.p, corner);
    }
    // Whether an edge's end lies near a corner on the given point.
    bool EndNear(const Edge& e, int point, const float* corner) const {
        if (e.endPoint == point) return true;
        if (__builtin_expect(m_points[size_t(point)].nearAt < 0, 1)) return false;
        return Near(m_nodes[size_t(e.end)].p, corner);
    }
    // Calls fn(point) for the point and every point near it.
    template <typename Fn>
    void ForNearPoints(int point, Fn fn) const {
        fn(point);
        const int at = m_points[size_t(point)].nearAt;
        if (at < 0) return;
        for (int i = 1; i <= m_nearList[size_t(at)]; ++i) fn(m_nearList[size_t(at) + size_t(i)]);
    }
    Point& Touch(int point) {
        Point& p = m_points[size_t(point)];
        if (p.stamp != m_patch) {
            p.stamp = m_patch;
            p.node = -1;
            p.candidate = -1;
        }
        return p;
    }
    // Calls fn(edge) for every border edge that starts at a node on or near the point.
    template <typename Fn>
    void ForEdgesFromNear(int point, Fn fn) const {
        ForNearPoints(point, [&](int near) {
            const Point& p = m_points[size_t(near)];
            if (p.stamp != m_patch) return;
            for (int node = p.node; node >= 0; node = m_nodes[size_t(node)].nextAtPoint)
                for (int e = m_nodes[size_t(node)].firstEdge; e >= 0; e = m_edges[size_t(e)].next) fn(e);
        });
    }
    int AddNode(int facet, int corner, int point);
    void AddEdge(int facet, int start, int end);
    void KillEdge(int e);
    // The first border edge from start to end other than except; -1 when none.
    int FindEdge(int start, int end, int except) const;
    void Join(int node, const float* normal) {
        Node& n = m_nodes[size_t(node)];
        for (int k = 0; k < 3; ++k) n.normal[k] += normal[k];
        ++n.facetCount;
    }
    bool Used(int facet) const { return m_used[size_t(facet) >> 6] >> (facet & 63) & 1; }
    void Use(int facet) { m_used[size_t(facet) >> 6] |= std::uint64_t(1) << (facet & 63); }
    void AddCandidate(int facet, int cornerA, int cornerB);
    void Pend(int order) {
        if (m_pending.Has(size_t(order))) return;
        m_pending.Add(size_t(order));
        if (m_waiting[size_t(order)]) StopWaiting(order);
    }
    // A candidate that could not attach waits, listed at its corners' points, until it is pending
    // again; only waiting candidates can change when the border does.
    void Wait(int order);
    void StopWaiting(int order);
    // Candidates with a corner near the node may fit the border there now.
    void Recheck(int node);
    bool TryAttach(int facet);
    // first: the first live edge from near the third corner whose facet bends little enough, other
    // than edge; -1 when none.
    void Attach(int facet, int edge, int cornerA, int cornerB, int cornerT, const int* points, int first);
    Graphic3dPrimitiveArray* Finish();

    CSTLReader& m_reader;
    std::vector<Facet>& m_facets;
    size_t m_nextSeed = 0;
    size_t m_placed = 0;  // facets in the patches made so far
    // Whole mesh.
    std::vector<std::uint8_t> m_flags;  // per vertex, from the weld
    bool m_anyOff = false;
    std::vector<int> m_offCorners;   // corners off their vertex's first corner, ascending
    std::vector<Point> m_points;
    std::vector<int> m_nearList;     // count, then the points
    std::vector<int> m_order;        // facet -> when it became a candidate of this patch, -1 = not
    // Facets in a patch, a bit each: asked of every candidate, small enough to stay in the cache,
    // while the facets' records are fetched ahead for when they are tried.
    std::vector<std::uint64_t> m_used;
    SmallestFirst m_pending;         // candidates to try, by their order
    std::vector<std::uint8_t> m_waiting;  // by order: could not attach, not pending since
    // This patch.
    int m_patch = 0;
    std::vector<Node> m_nodes;
    std::vector<int> m_trias;  // three nodes each
    std::vector<Edge> m_edges;
    int m_freeEdge = -1;  // records to use again, through next
    int m_edgeSeq = 0;
    std::vector<int> m_byOrder;  // the candidates in their order
    std::vector<int> m_cornersOf;  // by order: where its three corners lie in m_candidates while it waits (set by Wait)
    std::vector<int> m_rechecked;  // orders found by a recheck
    int m_waitingCount = 0;
    std::vector<Candidate> m_candidates;
    int m_freeCorners = -1;  // places of three to use again, through next of the first
};

CSTLReader::PatchBuilder::PatchBuilder(CSTLReader& reader)
    : m_reader(reader), m_facets(reader.m_facets), m_used((reader.m_facets.size() + 64) / 64, 0),
      m_pending(reader.m_facets.size() + 1) {
    m_reader.WeldVertices(&m_flags);
    m_reader.BuildEdgeTable();
    FindPoints();
    const size_t n = m_facets.size();
    m_order.assign(n, -1);
    m_waiting.assign(n + 1, 0);
    m_cornersOf.assign(n + 1, -1);
}

void CSTLReader::PatchBuilder::FindPoints() {
    const std::vector<Vertex>& vertices = m_reader.m_vertices;
    // Corners off their vertex's first corner (welded within the tolerance), in order.
    for (size_t fi = 0; fi < m_facets.size(); ++fi) {
        const Facet& f = m_facets[fi];
        for (int k = 0; k < 3; ++k) {
            const Vertex& w = vertices[size_t(f.id[k] - 1)];
            if (!(f.corner[k][0] == w.x && f.corner[k][1] == w.y && f.corner[k][2] == w.z))
                m_offCorners.push_back(int(fi * 3 + size_t(k)));
        }
    }
    for (int c : m_offCorners) m_flags[size_t(m_facets[size_t(c) / 3].id[c % 3] - 1)] |= kOffCorners;
    m_anyOff = !m_offCorners.empty();
    const size_t points = vertices.size() + m_offCorners.size();
    m_points.assign(points, Point {});
    // A point may have others near it when it shares its welding cell with another vertex, when
    // its vertex has corners off its first one (those are points too), or when its box of
    // nearness leaves its cell.
    const int axes[3] = {m_reader.m_smallest, m_reader.m_middle, m_reader.m_largest};
    const double levels[3] = {1024, 1024, 4096};
    std::vector<int> maybe;
    for (size_t v = 0; v < vertices.size(); ++v) {
        bool may = m_flags[v] != 0;
        const float* p = &vertices[v].x;
        for (int k = 0; k < 3 && !may; ++k) {
            const int a = axes[k];
            may = m_reader.CellOf(p[a] - kMargin, a, levels[k]) != m_reader.CellOf(p[a] + kMargin, a, levels[k]);
        }
        if (may) maybe.push_back(int(v));
    }
    for (size_t i = 0; i < m_offCorners.size(); ++i) maybe.push_back(int(vertices.size() + i));
    if (maybe.empty()) return;
    NearGrid grid;
    for (int point : maybe) grid.Add(Position(point), point);
    for (int point : maybe) {
        const float* p = Position(point);
        const size_t at = m_nearList.size();
        m_nearList.push_back(0);
        grid.ForNear(p, [&](int other) {
            if (other != point && Near(Position(other), p)) {
                m_nearList.push_back(other);
                ++m_nearList[at];
            }
        });
        if (m_nearList[at] == 0) m_nearList.pop_back();
        else m_points[size_t(point)].nearAt = int(at);
    }
}

[[gnu::always_inline]] inline int CSTLReader::PatchBuilder::AddNode(int facet, int corner, int point) {
    Point& at = Touch(point);
    const Facet& f = m_facets[size_t(facet)];
    const float* p = f.corner[corner];
    const int node = int(m_nodes.size());
    Append(m_nodes, Node {{p[0], p[1], p[2]}, point, -1, -1, at.node, 0, {0, 0, 0}});
    at.node = node;
    Join(node, f.normal);
    return node;
}

[[gnu::always_inline]] inline void CSTLReader::PatchBuilder::AddEdge(int facet, int start, int end) {
    int e = m_freeEdge;
    if (e >= 0) {
        m_freeEdge = m_edges[size_t(e)].next;
    } else {
        e = int(m_edges.size());
        m_edges.emplace_back();
    }
    Node& from = m_nodes[size_t(start)];
    const float* n = m_facets[size_t(facet)].normal;
    m_edges[size_t(e)] = {{n[0], n[1], n[2]}, start, end, m_nodes[size_t(end)].point, -1, m_edgeSeq++};
    if (from.lastEdge < 0) from.firstEdge = e;
    else m_edges[size_t(from.lastEdge)].next = e;
    from.lastEdge = e;
}

[[gnu::always_inline]] inline void CSTLReader::PatchBuilder::KillEdge(int e) {
    Edge& edge = m_edges[size_t(e)];
    Node& from = m_nodes[size_t(edge.start)];
    int prev = -1;
    for (int at = from.firstEdge; at != e; at = m_edges[size_t(at)].next) prev = at;
    if (prev < 0) from.firstEdge = edge.next;
    else m_edges[size_t(prev)].next = edge.next;
    if (edge.next < 0) from.lastEdge = prev;
    edge.next = m_freeEdge;
    m_freeEdge = e;
}

[[gnu::always_inline]] inline int CSTLReader::PatchBuilder::FindEdge(int start, int end, int except) const {
    for (int e = m_nodes[size_t(start)].firstEdge; e >= 0; e = m_edges[size_t(e)].next)
        if (e != except && m_edges[size_t(e)].end == end) return e;
    return -1;
}

[[gnu::always_inline]] inline void CSTLReader::PatchBuilder::AddCandidate(int facet, int cornerA, int cornerB) {
    // Edge e runs from corner e to corner e + 1: corners 0 and 1 are edge 0, 1 and 2 edge 1, 0 and 2 edge 2.
    const int other = m_reader.m_across[size_t(facet) * 3 + size_t((4 - cornerA - cornerB) % 3)];
    if (other < 0) return;
    int& order = m_order[size_t(other)];
    if (order < 0) {
        order = int(m_byOrder.size());
        Append(m_byOrder, other);
        __builtin_prefetch(&m_reader.m_across[size_t(other) * 3]);
        __builtin_prefetch(&m_facets[size_t(other)]);
    }
    if (!Used(other)) Pend(order);
}

void CSTLReader::PatchBuilder::Wait(int order) {
    m_waiting[size_t(order)] = 1;
    ++m_waitingCount;
    int at = m_freeCorners;
    if (at >= 0) {
        m_freeCorners = m_candidates[size_t(at)].next;
    } else {
        at = int(m_candidates.size());
        m_candidates.resize(m_candidates.size() + 3);
    }
    m_cornersOf[size_t(order)] = at;
    const int facet = m_byOrder[size_t(order)];
    for (int k = 0; k < 3; ++k) {
        Point& p = Touch(PointOf(facet, k));
        if (p.candidate >= 0) m_candidates[size_t(p.candidate)].prev = at + k;
        m_candidates[size_t(at + k)] = {order, -1, p.candidate};
        p.candidate = at + k;
    }
}

void CSTLReader::PatchBuilder::StopWaiting(int order) {
    m_waiting[size_t(order)] = 0;
    --m_waitingCount;
    const int at = m_cornersOf[size_t(order)];
    const int facet = m_byOrder[size_t(order)];
    for (int k = 0; k < 3; ++k) {
        const Candidate& c = m_candidates[size_t(at + k)];
        if (c.prev < 0) m_points[size_t(PointOf(facet, k))].candidate = c.next;
        else m_candidates[size_t(c.prev)].next = c.next;
        if (c.next >= 0) m_candidates[size_t(c.next)].prev = c.prev;
    }
    m_candidates[size_t(at)].next = m_freeCorners;
    m_freeCorners = at;
}

[[gnu::always_inline]] inline void CSTLReader::PatchBuilder::Recheck(int node) {
    if (m_waitingCount == 0) return;
    // Found first, pended after: pending takes a candidate off the lists being walked.
    m_rechecked.clear();
    ForNearPoints(m_nodes[size_t(node)].point, [&](int point) {
        const Point& p = m_points[size_t(point)];
        if (p.stamp != m_patch) return;
        for (int at = p.candidate; at >= 0; at = m_candidates[size_t(at)].next) m_rechecked.push_back(m_candidates[size_t(at)].order);
    });
    for (int order : m_rechecked) Pend(order);
}

Graphic3dPrimitiveArray* CSTLReader::PatchBuilder::Next() {
    while (Used(int(m_nextSeed))) ++m_nextSeed;
    const int seed = int(m_nextSeed);
    ++m_patch;
    m_nodes.clear();
    m_trias.clear();
    m_edges.clear();
    m_freeEdge = -1;
    m_edgeSeq = 0;
    m_byOrder.clear();
    m_candidates.clear();
    m_freeCorners = -1;
    m_waitingCount = 0;
    // Room for the rest of the mesh in one patch, so that appends never move them (no-ops after
    // the first patch's). Candidates may be facets of earlier patches: room for every facet.
    const size_t left = m_facets.size() - m_placed;
    m_nodes.reserve(left + 2);
    m_trias.reserve(left * 3);
    m_byOrder.reserve(m_facets.size());

    Use(seed);
    for (int k = 0; k < 3; ++k) AddNode(seed, k, PointOf(seed, k));
    Append(m_trias, 0, 1, 2);
    AddEdge(seed, 0, 1);
    AddEdge(seed, 1, 2);
    AddEdge(seed, 2, 0);
    AddCandidate(seed, 0, 1);
    AddCandidate(seed, 1, 2);
    AddCandidate(seed, 2, 0);
    while (!m_pending.Empty()) {
        const int order = int(m_pending.Take());
        const int facet = m_byOrder[size_t(order)];
        // Candidates are mostly taken in their order: the records of the next few are fetched
        // now, those of the nearer ones' points too (their facets came a few steps before).
        if (size_t(order) + kFetchAhead < m_byOrder.size())
            __builtin_prefetch(&m_facets[size_t(m_byOrder[size_t(order) + kFetchAhead])]);
        if (size_t(order) + kPointsAhead < m_byOrder.size()) {
            const int* id = m_facets[size_t(m_byOrder[size_t(order) + kPointsAhead])].id;
            for (int k = 0; k < 3; ++k) __builtin_prefetch(&m_points[size_t(id[k] - 1)]);
        }
        if (!Used(facet) && !TryAttach(facet)) Wait(order);
    }
    m_placed += m_trias.size() / 3;
    // Cleared for the next patch; after the last one nothing reads them.
    if (!Done()) {
        for (int order = 0; order < int(m_byOrder.size()); ++order) {
            m_order[size_t(m_byOrder[size_t(order)])] = -1;
            m_waiting[size_t(order)] = 0;
        }
    }
    return Finish();
}

bool CSTLReader::PatchBuilder::TryAttach(int facet) {
    const Facet& f = m_facets[size_t(facet)];
    const int points[3] = {PointOf(facet, 0), PointOf(facet, 1), PointOf(facet, 2)};
    const double normal[3] = {f.normal[0], f.normal[1], f.normal[2]};
    // The first border edge (in order) that runs along two corners, as the facet must lie to join,
    // and whose facet bends little enough.
    int best = -1, bestSeq = 0;
    static constexpr int kBefore[3] = {2, 0, 1};
    for (int start = 0; start < 3; ++start) {
        const int before = kBefore[start];
        ForEdgesFromNear(points[start], [&](int e) {
            const Edge& edge = m_edges[size_t(e)];
            if (best >= 0 && edge.seq >= bestSeq) return;
            if (!(Dot(edge.normal, normal) <= kCos35) && EndNear(edge, points[before], f.corner[before])) {
                best = e;
                bestSeq = edge.seq;
            }
        });
    }
    if (best < 0) return false;
    const Node& a = m_nodes[size_t(m_edges[size_t(best)].start)];
    const Node& b = m_nodes[size_t(m_edges[size_t(best)].end)];
    int ca = 2, cb = 1, ct = 0;
    if (NearNode(a, points[0], f.corner[0]) && NearNode(b, points[2], f.corner[2])) ca = 0, cb = 2, ct = 1;
    else if (NearNode(a, points[1], f.corner[1]) && NearNode(b, points[0], f.corner[0])) ca = 1, cb = 0, ct = 2;
    // The first edge from near the third corner that bends little enough, other than the one
    // attached along.
    int third = -1, thirdSeq = 0;
    ForEdgesFromNear(points[ct], [&](int e) {
        const Edge& edge = m_edges[size_t(e)];
        if (e == best || (third >= 0 && edge.seq >= thirdSeq)) return;
        if (!(Dot(edge.normal, normal) <= kCos35)) {
            third = e;
            thirdSeq = edge.seq;
        }
    });
    Attach(facet, best, ca, cb, ct, points, third);
    return true;
}

void CSTLReader::PatchBuilder::Attach(int facet, int k, int ca, int cb, int ct, const int* points, int first) {
    Facet& f = m_facets[size_t(facet)];
    Use(facet);
    // The facets across its edges are looked at below: their records are fetched meanwhile.
    for (int e = 0; e < 3; ++e) {
        const int other = m_reader.m_across[size_t(facet) * 3 + size_t(e)];
        if (other >= 0) __builtin_prefetch(&m_order[size_t(other)]);
    }
    const int a = m_edges[size_t(k)].start, b = m_edges[size_t(k)].end;
    int u = first >= 0 ? m_edges[size_t(first)].start : -1;
    // Every node of the new triangle counts it, so that its smoothed normal counts all its facets.
    Join(a, f.normal);
    Join(b, f.normal);
    if (u >= 0) {
        Join(u, f.normal);
        Append(m_trias, b, a, u);
        const int ua = FindEdge(u, a, k), bu = FindEdge(b, u, k);
        KillEdge(k);
        if (ua < 0) {
            AddEdge(facet, a, u);
            AddCandidate(facet, ca, ct);
        } else {
            KillEdge(ua);
        }
        if (bu < 0) {
            AddEdge(facet, u, b);
            AddCandidate(facet, ct, cb);
        } else if (bu != ua) {
            KillEdge(bu);
        }
    } else {
        u = AddNode(facet, ct, points[ct]);
        Append(m_trias, b, a, u);
        AddEdge(facet, a, u);
        AddCandidate(facet, ct, cb);
        AddEdge(facet, u, b);
        AddCandidate(facet, ca, ct);
        KillEdge(k);
    }
    Recheck(a);
    Recheck(u);
}

Graphic3dPrimitiveArray* CSTLReader::PatchBuilder::Finish() {
    auto* patch = new Graphic3dPrimitiveArray;
    patch->m_indexCount = int(m_trias.size());
    // A large patch takes the triangle list whole; the next patch reserves its own.
    if (m_trias.size() >= 65536) patch->m_indices = std::move(m_trias);
    else patch->m_indices = m_trias;
    m_trias.clear();
    const size_t nodes = m_nodes.size();
    patch->m_vertexCount = int(nodes);
    patch->m_vertices.resize(nodes * 3);
    patch->m_normals.resize(nodes * 3);
    float* vertex = patch->m_vertices.data();
    float* normal = patch->m_normals.data();
    for (const Node& n : m_nodes) {
        for (int k = 0; k < 3; ++k) *vertex++ = n.p[k];
        double s[3] = {n.normal[0], n.normal[1], n.normal[2]};
        const double count = double(n.facetCount);
        for (double& v : s) v /= count;
        const double length = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
        if (length >= 1e-7) {
            for (double& v : s) v /= length;
        }
        for (int k = 0; k < 3; ++k) *normal++ = float(s[k]);
    }
    return patch;
}

int CSTLReader::ReadSTLFile(const char* path, std::vector<Graphic3dPrimitiveArray*>& patches) {
    if (!ReadFacets(path, true)) return 0;
    ComputeBox();
    std::vector<Graphic3dPrimitiveArray*> made;
    // Facets are read as not used by any patch.
    auto builder = std::make_unique<PatchBuilder>(*this);
    while (!builder->Done()) made.push_back(builder->Next());
    patches.insert(patches.end(), made.begin(), made.end());
    builder.reset();
    Clear();
    return 1;
}
