/*
 * Reads and writes workpiece meshes as binary blocks, groups faces that share edges, cuts them
 * into triangles and measures area, volume and nearness to a point. A block is checked and grouped
 * before its colours and values are read, because those are stored in grouped order. Triangles()
 * builds the triangle set on first use and the measures work from it; MeshIsNear adds a search
 * tree cached beside it. Both caches describe the old shape after an edit until Changed() drops
 * them. Two file-wide slots hold the loaded and the current mesh, which may be the same object.
 */
#include "server/grading/WorkpieceMesh.h"

#include "sharedlib/readers/RecordReader.h"

#include <BRepGProp_MeshProps.hxx>
#include <BVH_Distance.hxx>
#include <BVH_LinearBuilder.hxx>
#include <BVH_Tools.hxx>
#include <BVH_Triangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

struct Vec {
    double x, y, z;
};
Vec Of(const MeshVertex& v) { return {v.x, v.y, v.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

double VoronoiSquareDistance(Vec p, Vec a, Vec b, Vec c);

// Closest point on a triangle; a triangle too small for the regions' divisions counts by its
// corners.
double PointTriangleSquareDistance(Vec p, Vec a, Vec b, Vec c) {
    const double d = VoronoiSquareDistance(p, a, b, c);
    // NaN comes from a 0/0 in the region formulas, for example when a and b coincide and p lies on
    // c's side of them.
    if (!std::isnan(d)) return d;
    auto sq = [&](Vec q) { return Dot(p - q, p - q); };
    return std::min({sq(a), sq(b), sq(c)});
}

// Tests the corner, edge and inner regions in turn and measures to the closest point of the first
// that fits; each test relies on the earlier ones having failed. With a=(0,0,0), b=(4,0,0),
// c=(0,4,0) and p=(1,-2,0): d1=4, d3=-12 and vc=-128, so edge ab is chosen at 4/16 of its length,
// the point (1,0,0), and the result is 4.
double VoronoiSquareDistance(Vec p, Vec a, Vec b, Vec c) {
    // Closest point on a triangle by its Voronoi regions.
    const Vec ab = b - a, ac = c - a, ap = p - a;
    const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    auto sq = [&](Vec q) { return Dot(p - q, p - q); };
    if (d1 <= 0 && d2 <= 0) return sq(a);
    const Vec bp = p - b;
    const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return sq(b);
    const double vc = d1 * d4 - d3 * d2;
    // d1 - d3 is the squared length of ab, so the quotient is the fraction of the way from a to b.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return sq(a + ab * (d1 / (d1 - d3)));
    const Vec cp = p - c;
    const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return sq(c);
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return sq(a + ac * (d2 / (d2 - d6)));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return sq(b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6))));
    const double denom = va + vb + vc;
    if (denom == 0) return std::min({sq(a), sq(b), sq(c)});
    // Inside the triangle vb and vc over their sum are the weights of ab and ac. For the triangle
    // above and p=(1,1,5), va=128 and vb=vc=64, which gives the point (1,1,0) and the result 25.
    return sq(a + ab * (vb / denom) + ac * (vc / denom));
}

// Beyond this the tessellator's own arithmetic overflows.
constexpr double kTessellatorLimit = 1e12;

// Faces sharing an edge belong to one mesh; meshes in the order of their first face, faces in
// their own order within a mesh.
void GroupIntoMeshes(WorkpieceMesh& mesh) {
    // Union-find over the faces, then a stable counting sort by mesh. If faces 0 and 2 of three
    // share an edge, the meshes are {0,2} and {1}, meshStarts becomes {0,2} and the faces end up
    // in the order 0,2,1.
    const size_t n = mesh.faces.size();
    std::vector<size_t> parent(n);
    for (size_t f = 0; f < n; ++f) parent[f] = f;
    // Finds the representative of a face's mesh, shortening the path as it climbs so that later
    // lookups are quick.
    auto root = [&](size_t f) {
        while (parent[f] != f) f = parent[f] = parent[parent[f]];
        return f;
    };
    std::unordered_map<uint64_t, size_t> edges;
    edges.reserve(n * 3);
    for (size_t f = 0; f < n; ++f) {
        const auto& at = mesh.faces[f].indices;
        for (size_t k = 0; k < at.size(); ++k) {
            const uint32_t a = uint32_t(at[k]), b = uint32_t(at[(k + 1) % at.size()]);
            // The smaller index goes in the high half, so neighbours that run along an edge in
            // opposite directions, 3-7 and 7-3, get the same key.
            const uint64_t key = uint64_t(std::min(a, b)) << 32 | std::max(a, b);
            // The map keeps the first face seen on an edge; each later face on it is joined to
            // that one, so edges shared by more than two faces work too.
            const auto [it, fresh] = edges.emplace(key, f);
            if (!fresh) {
                const size_t r1 = root(it->second), r2 = root(f);
                // The lower root always wins, which is what makes a root the lowest face of its
                // mesh; the numbering below depends on it.
                if (r1 != r2) parent[std::max(r1, r2)] = std::min(r1, r2);
            }
        }
    }
    // A root is the lowest face of its mesh, so numbering roots as they come gives the order.
    std::vector<size_t> meshOf(n), sizes;
    std::unordered_map<size_t, size_t> number;
    for (size_t f = 0; f < n; ++f) {
        const auto [it, fresh] = number.emplace(root(f), sizes.size());
        if (fresh) sizes.push_back(0);
        meshOf[f] = it->second;
        ++sizes[it->second];
    }
    mesh.meshStarts.assign(sizes.size(), 0);
    for (size_t m = 1; m < sizes.size(); ++m) mesh.meshStarts[m] = mesh.meshStarts[m - 1] + sizes[m - 1];
    // A single mesh, or none, is stored as an empty meshStarts, and the faces are already in
    // order.
    if (sizes.size() <= 1) {
        mesh.meshStarts.clear();
        return;
    }
    std::vector<MeshFace> ordered(n);
    // A copy of the starts serves as one write position per mesh; scanning the faces upwards keeps
    // their own order within each mesh.
    std::vector<size_t> next = mesh.meshStarts;
    for (size_t f = 0; f < n; ++f) ordered[next[meshOf[f]]++] = std::move(mesh.faces[f]);
    mesh.faces = std::move(ordered);
}

// Returns a unit normal pointing to the side from which the loop runs counter-clockwise, or zeros
// when the loop encloses no area; Triangulate tests for those zeros. For the unit square (0,0,0),
// (1,0,0), (1,1,0), (0,1,0) the sums are (0,0,2), twice its area, before scaling to (0,0,1).
MeshVertex FaceNormal(const WorkpieceMesh& mesh, const MeshFace& face) {
    // Newell's rule: right for concave faces too.
    MeshVertex n;
    for (size_t k = 0; k < face.indices.size(); ++k) {
        const MeshVertex& a = mesh.vertices[size_t(face.indices[k])];
        const MeshVertex& b = mesh.vertices[size_t(face.indices[(k + 1) % face.indices.size()])];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length > 0) n = {n.x / length, n.y / length, n.z / length};
    return n;
}

// The tessellator's output for one face: with an edge-flag callback it gives triangles only.
struct Tessellation {
    MeshTriangles* out;
    int32_t face;
    int32_t pending[3];
    int count;
};

using Callback = void (*)();
// The data pointer is no address but a point index plus 1, as Triangulate and TessCombine hand it
// out, so index 0 does not become a null pointer.
void TessVertex(void* data, void* user) {
    auto* t = static_cast<Tessellation*>(user);
    t->pending[t->count++] = int32_t(reinterpret_cast<intptr_t>(data) - 1);
    if (t->count == 3) {
        t->out->corners.push_back({t->pending[0], t->pending[1], t->pending[2]});
        t->out->face.push_back(t->face);
        t->count = 0;
    }
}
// Each primitive starts with an empty group of three.
void TessBegin(GLenum, void* user) { static_cast<Tessellation*>(user)->count = 0; }
// Does nothing when called; being registered is what makes the tessellator emit separate
// triangles, and TessVertex's groups of three rely on that.
void TessEdgeFlag(GLboolean, void*) {}
// Called where the loop crosses itself or points merge. The new point joins the output points, not
// the mesh; the size after the push is its index plus 1, the form TessVertex expects: with 8
// points before, it gets index 8 and the pointer value 9.
void TessCombine(double c[3], void*[4], float[4], void** out, void* user) {
    auto* t = static_cast<Tessellation*>(user);
    t->out->points.push_back({c[0], c[1], c[2]});
    *out = reinterpret_cast<void*>(intptr_t(t->out->points.size()));
}

}  // namespace

// Completes the type the header only declares, which keeps the library's headers out of it. The
// builder aims at leaves of at most 4 triangles and a depth of at most 32.
struct MeshTriangles::Tree : BVH_Triangulation<double, 3> {
    Tree() : BVH_Triangulation<double, 3>(new BVH_LinearBuilder<double, 3>(4, 32)) {}
};

namespace {

// Nearest triangle within a limit: stops at the first one found.
class NearSelector : public BVH_Distance<double, 3, BVH_Vec3d, MeshTriangles::Tree> {
public:
    // The search starts from the caller's limit instead of an infinite distance, so boxes and
    // triangles beyond it are dropped at once. Distances are squared throughout.
    NearSelector(const BVH_Vec3d& point, double squareLimit) {
        myObject = point;
        myDistance = squareLimit;
    }
    Standard_Boolean RejectNode(const BVH_Vec3d& low, const BVH_Vec3d& high, double& metric) const override {
        // The box distance is a lower bound for everything inside, so a box beyond the limit can
        // be skipped whole.
        metric = BVH_Tools<double, 3>::PointBoxSquareDistance(myObject, low, high);
        return !(metric <= myDistance);  // a box of no number is rejected too
    }
    Standard_Boolean Accept(const Standard_Integer index, const double&) override {
        const BVH_Vec4i& e = myBVHSet->Elements[size_t(index)];
        const auto& v = myBVHSet->Vertices;
        const BVH_Vec3d &a = v[size_t(e.x())], &b = v[size_t(e.y())], &c = v[size_t(e.z())];
        double d = BVH_Tools<double, 3>::PointTriangleSquareDistance(myObject, a, b, c);
        // A triangle of no area divides by zero there: the distance to its edges then.
        if (std::isnan(d))
            d = PointTriangleSquareDistance({myObject.x(), myObject.y(), myObject.z()}, {a.x(), a.y(), a.z()},
                                            {b.x(), b.y(), b.z()}, {c.x(), c.y(), c.z()});
        // Written as a negation so that a NaN distance counts as not near.
        if (!(d <= myDistance)) return Standard_False;
        m_found = true;
        myDistance = d;
        return Standard_True;
    }
    // Ends the traversal at the first hit, since the question is whether a triangle is near and
    // not which one is nearest.
    Standard_Boolean Stop() const override { return m_found; }
    bool Found() const { return m_found; }

private:
    bool m_found = false;
};

// Turns each face into triangles that index into points, which begins as a copy of the mesh's
// vertices so that the face indices stay valid. Triangles and small special cases are handled
// directly; other faces go through the tessellator.
std::shared_ptr<const MeshTriangles> Triangulate(const WorkpieceMesh& mesh) {
    auto out = std::make_shared<MeshTriangles>();
    out->points = mesh.vertices;
    out->normals.reserve(mesh.faces.size());
    GLUtesselator* tess = nullptr;
    std::vector<std::array<double, 3>> corners;
    for (size_t f = 0; f < mesh.faces.size(); ++f) {
        const MeshFace& face = mesh.faces[f];
        // Pushed before the checks below, so a face skipped for a non-finite corner still has its
        // entry and the normals stay in step with the faces.
        out->normals.push_back(FaceNormal(mesh, face));
        // A corner of no number gives nothing to draw or measure (the tessellator would crash on it).
        bool finite = true, huge = false;
        for (int32_t index : face.indices) {
            const MeshVertex& v = mesh.vertices[size_t(index)];
            finite = finite && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
            huge = huge || std::fabs(v.x) > kTessellatorLimit || std::fabs(v.y) > kTessellatorLimit ||
                   std::fabs(v.z) > kTessellatorLimit;
        }
        if (!finite) continue;
        const MeshVertex& normal = out->normals.back();
        if (face.indices.size() == 3 || huge || (normal.x == 0 && normal.y == 0 && normal.z == 0)) {
            // A fan where the tessellator cannot work: a flat face of no extent or far out.
            for (size_t k = 1; k + 1 < face.indices.size(); ++k) {
                out->corners.push_back({face.indices[0], face.indices[k], face.indices[k + 1]});
                out->face.push_back(int32_t(f));
            }
            continue;
        }
        // The tessellator is created for the first face that needs it and then reused, so a mesh
        // of plain triangles never makes one.
        if (!tess) {
            tess = gluNewTess();
            if (!tess) break;
            gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&TessBegin));
            gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&TessVertex));
            gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&TessEdgeFlag));
            gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&TessCombine));
        }
        // With the normal given, the triangles come out wound the same way as the face's loop, and
        // the signed volume needs that.
        gluTessNormal(tess, normal.x, normal.y, normal.z);
        // Sized before the first vertex is passed: the tessellator reads these coordinates until
        // the polygon ends, and growing the vector in between would move them.
        corners.resize(face.indices.size());
        Tessellation t {out.get(), int32_t(f), {0, 0, 0}, 0};
        gluTessBeginPolygon(tess, &t);
        gluTessBeginContour(tess);
        for (size_t k = 0; k < face.indices.size(); ++k) {
            const MeshVertex& v = mesh.vertices[size_t(face.indices[k])];
            corners[k] = {v.x, v.y, v.z};
            gluTessVertex(tess, corners[k].data(), reinterpret_cast<void*>(intptr_t(face.indices[k]) + 1));
        }
        gluTessEndContour(tess);
        gluTessEndPolygon(tess);
    }
    if (tess) gluDeleteTess(tess);
    return out;
}

// Builds the search tree once and caches it in the triangle set, which owns it; the pointer is
// valid as long as that set is. Dropping the triangles through Changed() releases the tree with
// them.
const MeshTriangles::Tree* ProximityTree(const MeshTriangles& triangles) {
    if (!triangles.tree) {
        auto tree = std::make_shared<MeshTriangles::Tree>();
        tree->Vertices.reserve(triangles.points.size());
        for (const MeshVertex& v : triangles.points) tree->Vertices.push_back(BVH_Vec3d(v.x, v.y, v.z));
        tree->Elements.reserve(triangles.corners.size());
        for (size_t t = 0; t < triangles.corners.size(); ++t) {
            const auto& c = triangles.corners[t];
            // The fourth number keeps the triangle's own index, because the builder reorders the
            // elements.
            tree->Elements.push_back(BVH_Vec4i(c[0], c[1], c[2], int(t)));
        }
        // The tree is only built when the set is marked dirty; the call to BVH() then builds it
        // now and not during the first search.
        tree->MarkDirty();
        tree->BVH();
        triangles.tree = std::move(tree);
    }
    return triangles.tree.get();
}

Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The triangles of some extent: those of none add nothing and the library cannot orient them.
std::vector<std::array<int32_t, 3>> Measurable(const MeshTriangles& triangles) {
    std::vector<std::array<int32_t, 3>> kept;
    kept.reserve(triangles.corners.size());
    for (const auto& c : triangles.corners) {
        const Vec a = Of(triangles.points[size_t(c[0])]), b = Of(triangles.points[size_t(c[1])]),
                  d = Of(triangles.points[size_t(c[2])]);
        // The cross product's length is twice the area, so zero means coinciding or collinear
        // corners.
        const Vec n = Cross(b - a, d - a);
        if (std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z) && Dot(n, n) > 0) kept.push_back(c);
    }
    return kept;
}

// Area or volume by the library; by the plain sums when it refuses the numbers.
double MeshMass(const MeshTriangles& triangles, bool volume) {
    const std::vector<std::array<int32_t, 3>> kept = Measurable(triangles);
    // With no triangle to measure, both area and volume are 0.
    if (kept.empty()) return 0;
    try {
        Handle(Poly_Triangulation) t =
            new Poly_Triangulation(int(triangles.points.size()), int(kept.size()), Standard_False);
        for (size_t k = 0; k < triangles.points.size(); ++k) {
            const MeshVertex& v = triangles.points[k];
            // The library numbers nodes and triangles from 1, hence the added 1 here and in the
            // triangle indices.
            t->SetNode(int(k) + 1, gp_Pnt(v.x, v.y, v.z));
        }
        for (size_t k = 0; k < kept.size(); ++k)
            t->SetTriangle(int(k) + 1, Poly_Triangle(kept[k][0] + 1, kept[k][1] + 1, kept[k][2] + 1));
        BRepGProp_MeshProps props(volume ? BRepGProp_MeshProps::Vinert : BRepGProp_MeshProps::Sinert);
        // Volumes are taken against the origin, the same reference point as the sums in the
        // handler.
        props.SetLocation(gp_Pnt(0, 0, 0));
        props.Perform(t, TopAbs_FORWARD);
        return props.Mass();
    } catch (const Standard_Failure&) {
        double sum = 0;
        for (const auto& c : kept) {
            const Vec a = Of(triangles.points[size_t(c[0])]), b = Of(triangles.points[size_t(c[1])]),
                      d = Of(triangles.points[size_t(c[2])]);
            const Vec n = Cross(b - a, d - a);
            // Each triangle forms a signed tetrahedron with the origin; over a closed surface the
            // parts outside cancel. The corners (1,0,0), (0,1,0), (0,0,1) add 1/6. For the area,
            // half the cross product's length is added.
            sum += volume ? Dot(a, Cross(b, d)) / 6 : std::sqrt(Dot(n, n)) / 2;
        }
        return sum;
    }
}

// The holder's two slots.
std::unique_ptr<WorkpieceMesh> g_loaded;
// Points at g_loaded's mesh, at one owned by a caller, or at nothing; it never owns.
const WorkpieceMesh* g_current = nullptr;

}  // namespace

// m must be below MeshCount(), as it is not checked against meshStarts. With 5 faces and starts
// {0,2}, mesh 0 is [0,2) and mesh 1, the last, runs to the face count: [2,5).
std::pair<size_t, size_t> WorkpieceMesh::MeshFaces(size_t m) const {
    if (meshStarts.empty()) return {0, faces.size()};
    return {meshStarts[m], m + 1 < meshStarts.size() ? meshStarts[m + 1] : faces.size()};
}

// Copies of a mesh share the cached triangles until Changed() is called on one of them, which
// drops only that copy's share. The reference should not be kept across Changed().
const MeshTriangles& WorkpieceMesh::Triangles() const {
    if (!m_triangles) m_triangles = Triangulate(*this);
    return *m_triangles;
}

bool ReadMeshBlock(std::FILE* file, WorkpieceMesh& mesh) {
    lumo::CRecordReader in(file);
    int32_t magic = 0, vertexCount = 0, faceCount = 0;
    if (!in.ReadInt(magic) || magic != kMeshBlockMagic) return false;
    // A vertex takes 24 bytes, three doubles. Checking the count against the bytes left keeps a
    // damaged count from causing a huge allocation.
    if (!in.ReadInt(vertexCount) || vertexCount < 0 || vertexCount > in.Remaining() / 24) return false;
    // Everything is read into a local mesh and moved out at the end, so an early return leaves the
    // caller's mesh as it was.
    WorkpieceMesh read;
    read.vertices.resize(size_t(vertexCount));
    for (MeshVertex& v : read.vertices)
        if (!in.ReadDouble(v.x) || !in.ReadDouble(v.y) || !in.ReadDouble(v.z)) return false;
    // Each face needs at least its count, three indices and its colour.
    if (!in.ReadInt(faceCount) || faceCount < 0 || faceCount > in.Remaining() / 20) return false;
    read.faces.resize(size_t(faceCount));
    for (MeshFace& face : read.faces) {
        int32_t n = 0;
        if (!in.ReadInt(n) || n < 3 || n > in.Remaining() / 4) return false;
        face.indices.resize(size_t(n));
        for (int32_t& index : face.indices)
            if (!in.ReadInt(index) || index < 0 || index >= vertexCount) return false;
        // A loop that comes back on itself at once builds no face.
        size_t distinct = 0;
        // Counts the steps between differing neighbours, the closing step included. The loop 1,1,2
        // has only two and is refused; 1,2,2,3 has three and is accepted.
        for (size_t k = 0; k < face.indices.size(); ++k)
            if (face.indices[k] != face.indices[(k + 1) % face.indices.size()]) ++distinct;
        if (distinct < 3) return false;
    }
    // Must come before the colours and values are read: they are stored in grouped order and would
    // otherwise land on the wrong faces.
    GroupIntoMeshes(read);
    for (MeshFace& face : read.faces)
        if (!in.ReadInt(face.colour)) return false;
    // Remembered so that, when no marker follows, the file can be put back right after the colours
    // for whatever reads next.
    const long at = std::ftell(file);
    int32_t marker = 0;
    // The length is tested first, so the values are only started when all of them fit: 6 faces
    // need 4 + 48 = 52 bytes.
    if (in.Remaining() >= 4 + 8 * long(faceCount) && in.ReadInt(marker) && marker == kMeshValuesMarker) {
        for (MeshFace& face : read.faces) in.ReadDouble(face.value);
        read.hasValues = true;
    } else if (at >= 0) {
        std::fseek(file, at, SEEK_SET);
    }
    // Replaces the cached triangles along with the data, so none from the target's earlier content
    // remain.
    mesh = std::move(read);
    return true;
}

// Writes the layout ReadMeshBlock expects: magic, vertices, face loops, colours, marker, values.
// Faces go out in their stored order; for a mesh already grouped, grouping again on reading
// changes nothing, so colours and values meet their faces again.
bool WriteMeshBlock(std::FILE* file, const WorkpieceMesh& mesh) {
    lumo::CRecordWriter out(file);
    out.Int(kMeshBlockMagic);
    out.Int(int32_t(mesh.vertices.size()));
    for (const MeshVertex& v : mesh.vertices) {
        out.Double(v.x);
        out.Double(v.y);
        out.Double(v.z);
    }
    out.Int(int32_t(mesh.faces.size()));
    for (const MeshFace& face : mesh.faces) {
        out.Int(int32_t(face.indices.size()));
        for (int32_t index : face.indices) out.Int(index);
    }
    for (const MeshFace& face : mesh.faces) out.Int(face.colour);
    // Written whatever hasValues says, so a block from here is read back with hasValues set.
    out.Int(kMeshValuesMarker);
    for (const MeshFace& face : mesh.faces) out.Double(face.value);
    return out.Ok();
}

bool ReadMeshBlock(std::FILE* file) {
    // Emptying the slots first is what leaves both empty when the read fails, and any pointer from
    // CurrentMesh() to the former loaded mesh ends here.
    ReleaseMeshes();
    auto mesh = std::make_unique<WorkpieceMesh>();
    if (!ReadMeshBlock(file, *mesh)) return false;
    g_loaded = std::move(mesh);
    g_current = g_loaded.get();
    return true;
}

std::unique_ptr<WorkpieceMesh> CloneCurrentMesh() {
    // The copy shares the triangles already built, so call Changed() on it after editing its
    // vertices or faces.
    return g_current ? std::make_unique<WorkpieceMesh>(*g_current) : nullptr;
}

void ReleaseMeshes() {
    // Cleared before the loaded mesh is freed, so the current pointer never refers to a deleted
    // mesh. A borrowed mesh is only forgotten, not deleted.
    g_current = nullptr;
    g_loaded.reset();
}

// Must not be given the loaded mesh itself, since that is freed before the pointer is stored. Null
// leaves the holder empty.
void SetCurrentMesh(const WorkpieceMesh* mesh) {
    ReleaseMeshes();
    g_current = mesh;
}

const WorkpieceMesh* CurrentMesh() { return g_current; }

const float* MeshFaceColour(int32_t colour, const float defaultColour[4], const float (*table)[8]) {
    static const float grey[4] = {0.35f, 0.35f, 0.36f, 0.5f};
    // Tested before masking, because the low byte of -1 is 255 and would end at the default.
    if (colour == -1) return grey;
    // Only the low byte selects: 0x0103 gives entry 3, which is row 2 of the table, while 0x0100
    // gives 0 and so the default. The result points into the table or the caller's array and lives
    // as long as they do.
    const int entry = colour & 0xff;
    if (table && entry >= 1 && entry <= 25) return table[entry - 1] + 4;
    return defaultColour;
}

double MeshSurfaceArea(const WorkpieceMesh& mesh) { return MeshMass(mesh.Triangles(), false); }

// The sign follows the winding, so a mesh whose faces are wound inwards gives a negative volume.
double MeshVolume(const WorkpieceMesh& mesh) { return MeshMass(mesh.Triangles(), true); }

bool MeshIsNear(const WorkpieceMesh& mesh, const MeshVertex& point, double distance) {
    // Refuses a negative or NaN distance; squaring would otherwise turn -2 into a valid limit of
    // 4. Zero is allowed and asks whether the point lies on a face.
    if (!(distance >= 0)) return false;
    const MeshTriangles& t = mesh.Triangles();
    if (t.corners.empty()) return false;
    const MeshTriangles::Tree* tree = ProximityTree(t);
    NearSelector selector(BVH_Vec3d(point.x, point.y, point.z), distance * distance);
    // The selector takes a non-const pointer; the tree is already built by then, so the search
    // only reads it.
    selector.SetBVHSet(const_cast<MeshTriangles::Tree*>(tree));
    selector.ComputeDistance();
    return selector.Found();
}

// Uses neither the tree nor the library's distance function, which makes it an independent check
// on MeshIsNear at the cost of visiting the triangles one by one.
bool MeshIsNearByScan(const WorkpieceMesh& mesh, const MeshVertex& point, double distance) {
    if (!(distance >= 0)) return false;
    const MeshTriangles& t = mesh.Triangles();
    const Vec p = Of(point);
    const double limit = distance * distance;
    for (const auto& c : t.corners)
        if (PointTriangleSquareDistance(p, Of(t.points[size_t(c[0])]), Of(t.points[size_t(c[1])]),
                                        Of(t.points[size_t(c[2])])) <= limit)
            return true;
    return false;
}
