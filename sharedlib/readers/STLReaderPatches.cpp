// Growing smooth-shaded patches over the welded mesh of CSTLReader.
#include "sharedlib/readers/STLReader.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr double kCos35 = 0.819152;
constexpr double kNear = 0.0001;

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
// A directed edge on the border of the growing patch, with the facet that owns it.
struct CSTLMeshEdge {
    int facet, start, end;
};

}  // namespace

class CSTLReader::PatchBuilder {
public:
    explicit PatchBuilder(CSTLReader& reader) : m_reader(reader), m_facets(reader.m_facets) {}

    Graphic3dPrimitiveArray* Grow(int seed);

private:
    bool Near(const CSTLMeshNode& n, const float* p) const {
        return std::fabs(n.x - p[0]) <= kNear && std::fabs(n.y - p[1]) <= kNear && std::fabs(n.z - p[2]) <= kNear;
    }
    void AddCandidate(int facet, int cornerA, int cornerB) {
        const Facet& f = m_facets[size_t(facet)];
        int other = m_reader.OtherFacet(facet, f.id[cornerA], f.id[cornerB]);
        if (other >= 0) m_candidates.push_back(other);
    }
    void RemoveCandidate(int facet) {
        for (size_t i = 0; i < m_candidates.size(); ++i) {
            if (m_candidates[i] == facet) {
                m_candidates.erase(m_candidates.begin() + std::ptrdiff_t(i));
                return;
            }
        }
    }
    int FindEdge(int start, int end, size_t except) const {
        for (size_t i = 0; i < m_border.size(); ++i) {
            if (i != except && m_border[i].start == start && m_border[i].end == end) return int(i);
        }
        return -1;
    }
    bool TryAttach(int facet);
    void Attach(int facet, size_t edge, int cornerA, int cornerB, int cornerT);
    Graphic3dPrimitiveArray* Finish() const;

    CSTLReader& m_reader;
    std::vector<Facet>& m_facets;
    std::vector<CSTLMeshNode> m_nodes;
    std::vector<CSTLMeshTria> m_trias;
    std::vector<CSTLMeshEdge> m_border;
    std::vector<int> m_candidates;
};

Graphic3dPrimitiveArray* CSTLReader::PatchBuilder::Grow(int seed) {
    Facet& c = m_facets[size_t(seed)];
    c.used = true;
    for (const auto& p : c.corner) m_nodes.push_back({p[0], p[1], p[2], {seed}});
    m_trias.push_back({{0, 1, 2}});
    m_border = {{seed, 0, 1}, {seed, 1, 2}, {seed, 2, 0}};
    AddCandidate(seed, 0, 1);
    AddCandidate(seed, 1, 2);
    AddCandidate(seed, 2, 0);
    for (;;) {
        bool attached = false;
        for (size_t i = 0; i < m_candidates.size() && !attached;) {
            int f = m_candidates[i];
            if (m_facets[size_t(f)].used) {  // it could never attach again
                m_candidates.erase(m_candidates.begin() + std::ptrdiff_t(i));
                continue;
            }
            attached = TryAttach(f);
            ++i;
        }
        if (!attached) break;
    }
    return Finish();
}

bool CSTLReader::PatchBuilder::TryAttach(int facet) {
    const Facet& f = m_facets[size_t(facet)];
    for (size_t e = 0; e < m_border.size(); ++e) {
        const CSTLMeshEdge& edge = m_border[e];
        const CSTLMeshNode& a = m_nodes[size_t(edge.start)];
        const CSTLMeshNode& b = m_nodes[size_t(edge.end)];
        int ca, cb, ct;
        if (Near(a, f.corner[0]) && Near(b, f.corner[2])) ca = 0, cb = 2, ct = 1;
        else if (Near(a, f.corner[1]) && Near(b, f.corner[0])) ca = 1, cb = 0, ct = 2;
        else if (Near(a, f.corner[2]) && Near(b, f.corner[1])) ca = 2, cb = 1, ct = 0;
        else continue;
        if (Dot(m_facets[size_t(edge.facet)].normal, f.normal) <= kCos35) continue;
        Attach(facet, e, ca, cb, ct);
        return true;
    }
    return false;
}

void CSTLReader::PatchBuilder::Attach(int facet, size_t k, int ca, int cb, int ct) {
    Facet& f = m_facets[size_t(facet)];
    f.used = true;
    const int a = m_border[k].start, b = m_border[k].end;
    const float* t = f.corner[ct];
    int u = -1;
    for (size_t j = 0; j < m_border.size(); ++j) {
        if (j == k) continue;
        const CSTLMeshEdge& e = m_border[j];
        if (Near(m_nodes[size_t(e.start)], t) && Dot(m_facets[size_t(e.facet)].normal, f.normal) > kCos35) {
            u = e.start;
            break;
        }
    }
    // Every node of the new triangle lists it, so that its smoothed normal counts all its facets.
    m_nodes[size_t(a)].facets.push_back(facet);
    m_nodes[size_t(b)].facets.push_back(facet);
    if (u >= 0) {
        m_nodes[size_t(u)].facets.push_back(facet);
        m_trias.push_back({{b, a, u}});
        int ua = FindEdge(u, a, k), bu = FindEdge(b, u, k);
        std::vector<size_t> gone = {k};
        if (ua < 0) {
            m_border.push_back({facet, a, u});
            RemoveCandidate(facet);
            AddCandidate(facet, ca, ct);
        } else {
            gone.push_back(size_t(ua));
        }
        if (bu < 0) {
            m_border.push_back({facet, u, b});
            RemoveCandidate(facet);
            AddCandidate(facet, ct, cb);
        } else if (size_t(bu) != size_t(ua)) {
            gone.push_back(size_t(bu));
        }
        std::sort(gone.begin(), gone.end(), std::greater<size_t>());
        for (size_t g : gone) m_border.erase(m_border.begin() + std::ptrdiff_t(g));
    } else {
        m_nodes.push_back({t[0], t[1], t[2], {facet}});
        u = int(m_nodes.size()) - 1;
        m_trias.push_back({{b, a, u}});
        RemoveCandidate(facet);
        m_border.push_back({facet, a, u});
        AddCandidate(facet, ct, cb);
        m_border.push_back({facet, u, b});
        AddCandidate(facet, ca, ct);
        m_border.erase(m_border.begin() + std::ptrdiff_t(k));
    }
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
    for (size_t c = 0; c < m_facets.size(); ++c) {
        if (m_facets[c].used) continue;
        PatchBuilder builder(*this);
        made.push_back(builder.Grow(int(c)));
    }
    patches.insert(patches.end(), made.begin(), made.end());
    Clear();
    return 1;
}
