// Growing smooth-shaded patches over the welded mesh of CSTLReader.
#include "sharedlib/readers/STLReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <queue>

namespace {

constexpr double kCos35 = 0.819152;
constexpr double kNear = 0.0001;
constexpr double kMargin = kNear * 1.01;
constexpr double kCellSize = kNear * 10;  // mostly one cell to look at

double Dot(const float a[3], const float b[3]) {
    return double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2];
}

// A node of the growing patch and the facets that use it.
struct CSTLMeshNode {
    double x, y, z;
    std::vector<int> facets;
};
// A patch triangle by node numbers.
struct CSTLMeshTria {
    int node[3];
};
// A directed edge on the border of the growing patch, with the facet that owns it. Edges keep the
// order they were added in; one that leaves the border is marked, not moved.
struct CSTLMeshEdge {
    int facet, start, end;
    bool alive;
};

// Points by cells larger than twice the nearness, so that every point near a given one lies in the
// at most 8 cells that the box of nearness around it (with a margin for rounding) touches.
class NearGrid {
public:
    template <typename Fn>
    void ForNear(const double p[3], Fn fn) const {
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
    void Add(const double p[3], int item) {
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
    struct Hash {
        size_t operator()(const Key& k) const {
            std::uint64_t h = std::uint64_t(k.x) * 0x9E3779B97F4A7C15ull;
            h ^= std::uint64_t(k.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
            h ^= std::uint64_t(k.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
            return size_t(h ^ (h >> 29));
        }
    };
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
    size_t Home(const Key& k) const { return Hash()(k) & (m_slots.size() - 1); }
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

}  // namespace

// Facets join the patch one at a time: of the candidates (facets across the border, in the order
// they became candidates) the first that can attach does, along the first border edge it fits.
// A candidate that could not attach is tried again only when the border changes near its corners.
class CSTLReader::PatchBuilder {
public:
    // order: one entry per facet of the reader, -1; the builder leaves it so.
    PatchBuilder(CSTLReader& reader, std::vector<int>& order)
        : m_reader(reader), m_facets(reader.m_facets), m_order(order) {}
    ~PatchBuilder() {
        for (int facet : m_byOrder) m_order[size_t(facet)] = -1;
    }

    Graphic3dPrimitiveArray* Grow(int seed);

private:
    static bool Near(const CSTLMeshNode& n, const float* p) {
        return std::fabs(n.x - p[0]) <= kNear && std::fabs(n.y - p[1]) <= kNear && std::fabs(n.z - p[2]) <= kNear;
    }
    static void Point(const float* p, double out[3]) {
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
    }
    void AddCandidate(int facet, int cornerA, int cornerB) {
        int other = m_reader.OtherFacet(facet, cornerA, cornerB);
        if (other < 0) return;
        int& order = m_order[size_t(other)];
        if (order < 0) {
            order = int(m_byOrder.size());
            m_byOrder.push_back(other);
            m_isPending.push_back(false);
            const Facet& o = m_facets[size_t(other)];
            for (const auto& corner : o.corner) {
                double p[3];
                Point(corner, p);
                m_candidateCorners.Add(p, order);
            }
        }
        if (!m_facets[size_t(other)].used) Pend(order);
    }
    void Pend(int order) {
        if (m_isPending[size_t(order)]) return;
        m_isPending[size_t(order)] = true;
        m_pending.push(order);
    }
    // Candidates with a corner near the node may fit the border there now.
    void Recheck(int node) {
        const CSTLMeshNode& n = m_nodes[size_t(node)];
        const double p[3] = {n.x, n.y, n.z};
        m_candidateCorners.ForNear(p, [&](int order) {
            int facet = m_byOrder[size_t(order)];
            if (!m_facets[size_t(facet)].used) Pend(order);
        });
    }
    int AddNode(const float* p, int facet) {
        m_nodes.push_back({p[0], p[1], p[2], {facet}});
        int node = int(m_nodes.size()) - 1;
        const double q[3] = {m_nodes.back().x, m_nodes.back().y, m_nodes.back().z};
        m_nodeGrid.Add(q, node);
        return node;
    }
    void AddEdge(int facet, int start, int end) {
        m_border.push_back({facet, start, end, true});
        if (size_t(start) >= m_edgesFrom.size()) m_edgesFrom.resize(m_nodes.size());
        m_edgesFrom[size_t(start)].push_back(int(m_border.size()) - 1);
    }
    // The first live edge from start to end other than except; -1 when none.
    int FindEdge(int start, int end, int except) const {
        if (size_t(start) >= m_edgesFrom.size()) return -1;
        for (int e : m_edgesFrom[size_t(start)])
            if (e != except && m_border[size_t(e)].alive && m_border[size_t(e)].end == end) return e;
        return -1;
    }
    // Calls fn(edge) for every live edge that starts at a node near the point.
    template <typename Fn>
    void ForEdgesFromNear(const float* p, Fn fn) const {
        double q[3];
        Point(p, q);
        m_nodeGrid.ForNear(q, [&](int node) {
            if (!Near(m_nodes[size_t(node)], p) || size_t(node) >= m_edgesFrom.size()) return;
            for (int e : m_edgesFrom[size_t(node)])
                if (m_border[size_t(e)].alive) fn(e);
        });
    }
    bool TryAttach(int facet);
    void Attach(int facet, int edge, int cornerA, int cornerB, int cornerT);
    Graphic3dPrimitiveArray* Finish() const;

    CSTLReader& m_reader;
    std::vector<Facet>& m_facets;
    std::vector<CSTLMeshNode> m_nodes;
    std::vector<CSTLMeshTria> m_trias;
    std::vector<CSTLMeshEdge> m_border;
    std::vector<std::vector<int>> m_edgesFrom;  // node -> its edges, in order
    NearGrid m_nodeGrid;
    std::vector<int>& m_order;    // facet -> when it first became a candidate
    std::vector<int> m_byOrder;   // the facets in that order
    std::vector<bool> m_isPending;
    NearGrid m_candidateCorners;  // corners of the candidates, by their order
    std::priority_queue<int, std::vector<int>, std::greater<int>> m_pending;  // candidates to try, first first
};

Graphic3dPrimitiveArray* CSTLReader::PatchBuilder::Grow(int seed) {
    Facet& c = m_facets[size_t(seed)];
    c.used = true;
    for (const auto& p : c.corner) AddNode(p, seed);
    m_trias.push_back({{0, 1, 2}});
    AddEdge(seed, 0, 1);
    AddEdge(seed, 1, 2);
    AddEdge(seed, 2, 0);
    AddCandidate(seed, 0, 1);
    AddCandidate(seed, 1, 2);
    AddCandidate(seed, 2, 0);
    while (!m_pending.empty()) {
        int order = m_pending.top();
        m_pending.pop();
        m_isPending[size_t(order)] = false;
        int facet = m_byOrder[size_t(order)];
        if (!m_facets[size_t(facet)].used) TryAttach(facet);
    }
    return Finish();
}

bool CSTLReader::PatchBuilder::TryAttach(int facet) {
    const Facet& f = m_facets[size_t(facet)];
    // The first border edge (in order) that runs along two corners, as the facet must lie to join.
    int best = -1;
    for (int start : {0, 1, 2}) {
        ForEdgesFromNear(f.corner[start], [&](int e) {
            if (best >= 0 && e >= best) return;
            const CSTLMeshEdge& edge = m_border[size_t(e)];
            const CSTLMeshNode& b = m_nodes[size_t(edge.end)];
            bool fits = (start == 0 && Near(b, f.corner[2])) || (start == 1 && Near(b, f.corner[0])) ||
                        (start == 2 && Near(b, f.corner[1]));
            if (fits && Dot(m_facets[size_t(edge.facet)].normal, f.normal) > kCos35) best = e;
        });
    }
    if (best < 0) return false;
    const CSTLMeshNode& a = m_nodes[size_t(m_border[size_t(best)].start)];
    const CSTLMeshNode& b = m_nodes[size_t(m_border[size_t(best)].end)];
    if (Near(a, f.corner[0]) && Near(b, f.corner[2])) Attach(facet, best, 0, 2, 1);
    else if (Near(a, f.corner[1]) && Near(b, f.corner[0])) Attach(facet, best, 1, 0, 2);
    else Attach(facet, best, 2, 1, 0);
    return true;
}

void CSTLReader::PatchBuilder::Attach(int facet, int k, int ca, int cb, int ct) {
    Facet& f = m_facets[size_t(facet)];
    f.used = true;
    const int a = m_border[size_t(k)].start, b = m_border[size_t(k)].end;
    const float* t = f.corner[ct];
    int u = -1, first = -1;
    ForEdgesFromNear(t, [&](int e) {
        if (e == k || (first >= 0 && e >= first)) return;
        if (Dot(m_facets[size_t(m_border[size_t(e)].facet)].normal, f.normal) > kCos35) first = e;
    });
    if (first >= 0) u = m_border[size_t(first)].start;
    // Every node of the new triangle lists it, so that its smoothed normal counts all its facets.
    m_nodes[size_t(a)].facets.push_back(facet);
    m_nodes[size_t(b)].facets.push_back(facet);
    if (u >= 0) {
        m_nodes[size_t(u)].facets.push_back(facet);
        m_trias.push_back({{b, a, u}});
        int ua = FindEdge(u, a, k), bu = FindEdge(b, u, k);
        m_border[size_t(k)].alive = false;
        if (ua < 0) {
            AddEdge(facet, a, u);
            AddCandidate(facet, ca, ct);
        } else {
            m_border[size_t(ua)].alive = false;
        }
        if (bu < 0) {
            AddEdge(facet, u, b);
            AddCandidate(facet, ct, cb);
        } else {
            m_border[size_t(bu)].alive = false;
        }
    } else {
        u = AddNode(t, facet);
        m_trias.push_back({{b, a, u}});
        AddEdge(facet, a, u);
        AddCandidate(facet, ct, cb);
        AddEdge(facet, u, b);
        AddCandidate(facet, ca, ct);
        m_border[size_t(k)].alive = false;
    }
    Recheck(a);
    Recheck(u);
}

Graphic3dPrimitiveArray* CSTLReader::PatchBuilder::Finish() const {
    auto* patch = new Graphic3dPrimitiveArray;
    patch->m_indexCount = int(m_trias.size() * 3);
    patch->m_indices.reserve(m_trias.size() * 3);
    for (const CSTLMeshTria& t : m_trias) patch->m_indices.insert(patch->m_indices.end(), t.node, t.node + 3);
    patch->m_vertexCount = int(m_nodes.size());
    for (const CSTLMeshNode& n : m_nodes) {
        patch->m_vertices.insert(patch->m_vertices.end(), {float(n.x), float(n.y), float(n.z)});
        double s[3] = {0, 0, 0};
        for (int fi : n.facets) {
            for (int k = 0; k < 3; ++k) s[k] += m_facets[size_t(fi)].normal[k];
        }
        double count = double(n.facets.size());
        for (double& v : s) v /= count;
        double length = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
        if (length >= 1e-7) {
            for (double& v : s) v /= length;
        }
        patch->m_normals.insert(patch->m_normals.end(), {float(s[0]), float(s[1]), float(s[2])});
    }
    return patch;
}

int CSTLReader::ReadSTLFile(const char* path, std::vector<Graphic3dPrimitiveArray*>& patches) {
    if (!ReadFacets(path, true)) return 0;
    ComputeBox();
    WeldVertices();
    BuildEdgeTable();
    std::vector<Graphic3dPrimitiveArray*> made;
    std::vector<int> order(m_facets.size(), -1);
    for (size_t c = 0; c < m_facets.size(); ++c) {
        if (m_facets[c].used) continue;
        PatchBuilder builder(*this, order);
        made.push_back(builder.Grow(int(c)));
    }
    patches.insert(patches.end(), made.begin(), made.end());
    Clear();
    return 1;
}
