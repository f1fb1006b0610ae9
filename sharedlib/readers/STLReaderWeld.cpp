// Welding the corners of the facets into vertices, and the table of the facets across their edges.
#include "sharedlib/readers/STLReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Open addressing with linear probing over a power-of-two table that holds, for each vertex, the
// number of its first corner (facet * 3 + corner, plus 1): the coordinates are read back from the
// facets, so the table costs 4 bytes a slot. Corners with the same cell key meet their candidates
// in the order the vertices were made, so a corner takes the earliest vertex of its cell within
// the tolerance.
class VertexTable {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    // The bits a corner number leaves free in a slot carry a fingerprint of the key, so that most
    // slots of other cells are passed without reading their corner.
    VertexTable(size_t corners, size_t vertices, bool markShared) : m_markShared(markShared) {
        while (m_cornerBits < 32 && (std::uint64_t(1) << m_cornerBits) <= corners) ++m_cornerBits;
        m_cornerMask = m_cornerBits >= 32 ? 0xFFFFFFFFu : (std::uint32_t(1) << m_cornerBits) - 1;
        int bits = 10;
        while ((size_t(1) << bits) < vertices && bits < 31) ++bits;
        Reset(bits);
    }

    std::uint32_t Print(std::uint32_t key) const {
        return m_cornerBits >= 32 ? 0u : ((key * 0x85EBCA6Bu) >> m_cornerBits) << m_cornerBits;
    }
    size_t Home(std::uint32_t key) const { return size_t((key * 2654435769u) >> (32 - m_bits)); }
    const std::uint32_t* Slot(std::uint32_t key) const { return &m_slots[Home(key)]; }

    // The first corner of the vertex that point v of this key welds to, or kNone; then slot is
    // the free slot for a new vertex and shared says whether a vertex of the same key was passed.
    template <class CornerOf, class KeyOf>
    std::uint32_t Find(const float* v, std::uint32_t key, double tolerance, const CornerOf& cornerOf,
                       const KeyOf& keyOf, size_t& slot, bool& shared) {
        const std::uint32_t mark = Print(key);
        slot = Home(key);
        shared = false;
        for (std::uint32_t e; (e = m_slots[slot]) != 0; slot = (slot + 1) & m_mask) {
            if ((e & ~m_cornerMask) != mark) continue;
            const std::uint32_t first = (e & m_cornerMask) - 1;
            const float* w = cornerOf(first);
            // The same point is in the same cell; a nearby one only when its key says so.
            const bool same = tolerance > 0 && w[0] == v[0] && w[1] == v[1] && w[2] == v[2];
            if (same || (std::fabs(double(w[0]) - v[0]) < tolerance && std::fabs(double(w[1]) - v[1]) < tolerance &&
                         std::fabs(double(w[2]) - v[2]) < tolerance && keyOf(w) == key))
                return first;
            if (m_markShared && keyOf(w) == key) {
                m_shared[slot] = 1;
                shared = true;
            }
        }
        return kNone;
    }

    // Enters a new vertex; true when the table wants to grow.
    bool Add(size_t slot, std::uint32_t corner, std::uint32_t key, bool shared) {
        m_slots[slot] = (corner + 1) | Print(key);
        if (m_markShared) m_shared[slot] = shared;
        return ++m_count > m_slots.size() / 10 * 7 && m_bits < 31;
    }

    // Grows to hold as many vertices as the corners so far let expect (at least twice the size),
    // so that a mesh of few shared corners is not entered again at every doubling; made(visit)
    // calls visit(corner, key) for the first corner of every vertex so far, in the order they were
    // made. Vertices marked shared are added to sharedCorners.
    template <class Made>
    void Grow(std::uint64_t expected, std::vector<std::uint32_t>& sharedCorners, const Made& made) {
        TakeShared(sharedCorners);
        int bits = m_bits + 1;
        while (bits < 31 && expected > (std::uint64_t(1) << bits) / 10 * 7) ++bits;
        Reset(bits);
        // Each slot fetched a few vertices before it is written.
        struct Queued {
            std::uint32_t corner, key;
        } queue[kAhead];
        std::uint32_t queued = 0, n = 0;
        auto place = [&](const Queued& q) {
            size_t at = Home(q.key);
            while (m_slots[at] != 0) at = (at + 1) & m_mask;
            m_slots[at] = (q.corner + 1) | Print(q.key);
        };
        made([&](std::uint32_t corner, std::uint32_t key) {
            __builtin_prefetch(&m_slots[Home(key)]);
            if (queued == kAhead) place(queue[n % kAhead]);
            else ++queued;
            queue[n++ % kAhead] = {corner, key};
        });
        for (std::uint32_t i = 0; i < queued; ++i) place(queue[(n - queued + i) % kAhead]);
    }

    std::uint32_t Count() const { return m_count; }

    // Adds the first corners of the vertices marked shared.
    void TakeShared(std::vector<std::uint32_t>& sharedCorners) const {
        if (!m_markShared) return;
        for (size_t s = 0; s < m_slots.size(); ++s)
            if (m_shared[s]) sharedCorners.push_back((m_slots[s] & m_cornerMask) - 1);
    }

    static constexpr std::uint32_t kAhead = 8;

private:
    void Reset(int bits) {
        m_bits = bits;
        m_slots = {};
        m_slots.assign(size_t(1) << bits, 0);
        m_mask = m_slots.size() - 1;
        if (m_markShared) {
            m_shared = {};
            m_shared.assign(m_slots.size(), 0);
        }
    }

    int m_cornerBits = 1, m_bits = 10;
    std::uint32_t m_cornerMask = 1;
    size_t m_mask = 0;
    std::uint32_t m_count = 0;
    bool m_markShared;
    std::vector<std::uint32_t> m_slots;
    std::vector<std::uint8_t> m_shared;
};

}  // namespace

void CSTLReader::WeldVertices(std::vector<std::uint8_t>* cellShared) {
    m_vertices = {};
    if (cellShared) cellShared->clear();
    const size_t corners = m_facets.size() * 3;
    if (corners == 0 || corners >= 0xFFFFFFFFu) return;
    if (!(m_tolerance > 0)) {
        // A box without extent: all corners are one point, all in one cell, and none is within a
        // tolerance of 0 of another, so each is a vertex of its own. Made here at once: the table
        // would compare every corner with all before it.
        m_vertices.resize(corners);
        for (std::uint32_t c = 0; c < corners; ++c) {
            const float* v = m_facets[c / 3].corner[c % 3];
            m_facets[c / 3].id[c % 3] = int(c + 1);
            m_vertices[c] = {v[0], v[1], v[2]};
        }
        if (cellShared) cellShared->assign(corners, corners > 1 ? 1 : 0);
        return;
    }
    WeldCorners(cellShared);
}


void CSTLReader::WeldCorners(std::vector<std::uint8_t>* cellShared) {
    const std::uint32_t corners = std::uint32_t(m_facets.size() * 3);
    auto cornerOf = [&](std::uint32_t c) -> const float* { return m_facets[c / 3].corner[c % 3]; };
    auto idOf = [&](std::uint32_t c) -> int& { return m_facets[c / 3].id[c % 3]; };
    auto keyOf = [&](const float* v) { return KeyOf(v); };
    VertexTable table(corners, m_facets.size(), cellShared != nullptr);
    std::vector<std::uint32_t> sharedCorners;

    // Keys are made a few corners ahead and their slots fetched early: the table is larger than the
    // caches, and waiting for each slot would cost most of the time.
    constexpr std::uint32_t kAhead = VertexTable::kAhead;
    std::uint32_t ahead[16];
    auto prepare = [&](std::uint32_t c) {
        if (c >= corners) return;
        ahead[c & 15] = KeyOf(cornerOf(c));
        __builtin_prefetch(table.Slot(ahead[c & 15]));
    };
    for (std::uint32_t c = 0; c < kAhead; ++c) prepare(c);
    for (std::uint32_t c = 0; c < corners; ++c) {
        prepare(c + kAhead);
        const float* v = cornerOf(c);
        const std::uint32_t key = ahead[c & 15];
        size_t slot;
        bool shared;
        const std::uint32_t first = table.Find(v, key, m_tolerance, cornerOf, keyOf, slot, shared);
        if (first != VertexTable::kNone) {
            idOf(c) = idOf(first);
            continue;
        }
        idOf(c) = int(table.Count() + 1);
        if (table.Add(slot, c, key, shared)) {
            const std::uint64_t expected =
                std::min<std::uint64_t>(corners, std::uint64_t(table.Count()) * corners / (std::uint64_t(c) + 1));
            table.Grow(expected, sharedCorners, [&](const auto& visit) {
                int made = 0;
                for (std::uint32_t d = 0; d <= c; ++d) {
                    if (idOf(d) <= made) continue;
                    made = idOf(d);
                    visit(d, KeyOf(cornerOf(d)));
                }
            });
        }
    }
    const std::uint32_t count = table.Count();
    table.TakeShared(sharedCorners);
    table = VertexTable(0, 0, false);
    m_vertices.reserve(count);
    for (std::uint32_t c = 0; c < corners; ++c) {
        if (size_t(idOf(c)) > m_vertices.size()) {
            const float* v = cornerOf(c);
            m_vertices.push_back({v[0], v[1], v[2]});
        }
    }
    if (cellShared) {
        cellShared->assign(count, 0);
        for (std::uint32_t c : sharedCorners) (*cellShared)[size_t(idOf(c) - 1)] = 1;
    }
}

int CSTLReader::ReadSTLFileMesh(const char* path) {
    if (!ReadFacets(path, false)) return 0;
    ComputeBox();
    WeldVertices();
    return 1;
}

// The facets on an edge are the facets that use both its vertices (a facet uses each pair of its
// corners as an edge; an edge from a vertex to itself, a facet that uses the vertex twice); for a
// facet the other is the first of them, or for the first one the last other one, so only the
// smallest and the largest count. Each facet edge is listed once, at the larger of its two vertex
// ids (the lists need no order), and every list is settled alone: its edges to the same smaller
// vertex are the facets on one edge.
void CSTLReader::BuildEdgeTable() {
    const size_t n = m_facets.size(), nv = m_vertices.size();
    auto larger = [&](std::uint32_t fe) {
        const int* id = m_facets[fe / 3].id;
        const std::uint32_t e = fe % 3;
        return std::max(id[e], id[(e + 1) % 3]);
    };
    auto smaller = [&](std::uint32_t fe) {
        const int* id = m_facets[fe / 3].id;
        const std::uint32_t e = fe % 3;
        return std::min(id[e], id[(e + 1) % 3]);
    };
    // By vertex id (1-based): its list starts at start[id].
    std::vector<int> start(nv + 2, 0);
    for (std::uint32_t fe = 0; fe < n * 3; ++fe) ++start[size_t(larger(fe)) + 1];
    for (size_t v = 1; v < start.size(); ++v) start[v] += start[v - 1];
    // Facet edges (facet * 3 + edge) by the larger vertex; every place is written below.
    std::unique_ptr<std::uint32_t[]> edges(new std::uint32_t[n * 3]);
    {
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (std::uint32_t fe = 0; fe < n * 3; ++fe) edges[size_t(fill[size_t(larger(fe))]++)] = fe;
    }
    m_across.reset(new int[n * 3]);
    auto settle = [&](std::uint32_t fe, int first, int last) {
        const int fi = int(fe / 3);
        m_across[fe] = first != fi ? first : last != fi ? last : -1;
    };
    constexpr size_t kShort = 16;  // longer lists are sorted, shorter ones compared pairwise
    std::vector<std::uint64_t> sorted;
    for (size_t v = 1; v <= nv; ++v) {
        const std::uint32_t* list = edges.get() + start[v];
        const size_t k = size_t(start[v + 1] - start[v]);
        if (k <= kShort) {
            int other[kShort];
            for (size_t i = 0; i < k; ++i) other[i] = smaller(list[i]);
            for (size_t i = 0; i < k; ++i) {
                int first = int(list[i] / 3), last = first;
                for (size_t j = 0; j < k; ++j) {
                    if (other[j] != other[i]) continue;
                    first = std::min(first, int(list[j] / 3));
                    last = std::max(last, int(list[j] / 3));
                }
                settle(list[i], first, last);
            }
            continue;
        }
        // By the smaller vertex, then the facet edge: each edge's facets in order.
        sorted.resize(k);
        for (size_t i = 0; i < k; ++i) sorted[i] = std::uint64_t(std::uint32_t(smaller(list[i]))) << 32 | list[i];
        std::sort(sorted.begin(), sorted.end());
        for (size_t g = 0, end; g < k; g = end) {
            for (end = g + 1; end < k && sorted[end] >> 32 == sorted[g] >> 32;) ++end;
            const int first = int(std::uint32_t(sorted[g]) / 3), last = int(std::uint32_t(sorted[end - 1]) / 3);
            for (size_t i = g; i < end; ++i) settle(std::uint32_t(sorted[i]), first, last);
        }
    }
}
