/*
 * Turns two meshes into Open CASCADE solids and measures what either has that the other lacks.
 * MeshSolid feeds the faces of a body to a SolidBuilder, which shares corners and edges between
 * them and closes them into a solid, by sewing if need be. CompareMeshSolids then intersects both
 * solids once and hands that result to Difference twice, with object and tool swapped. One
 * Deadline spans all three boolean steps; it ends them when the time is up or when the flag set
 * through MeshComparisonStop on the calling thread is raised.
 */
#include "server/grading/MeshSolids.h"

#include <BOPAlgo_PaveFiller.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <initializer_list>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The flag of the MeshComparisonStop living on this thread.
thread_local const std::atomic<bool>* t_stop = nullptr;

// Ends an operation once its time is up, or once the flag of its thread's stop is set (it is
// asked from Open CASCADE's own threads too).
class Deadline : public Message_ProgressIndicator {
public:
    // The clock starts at construction. The flag's pointer is copied here, on the thread that
    // starts the comparison, because t_stop is thread-local and would be null on a worker thread
    // that calls UserBreak.
    explicit Deadline(double seconds)
        : m_end(Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))),
          m_stop(t_stop) {}
    Standard_Boolean UserBreak() override { return Stopped() || Clock::now() > m_end; }
    void Show(const Message_ProgressScope&, const Standard_Boolean) override {}
    bool Expired() const { return Clock::now() > m_end; }
    bool Stopped() const { return m_stop && m_stop->load(); }

private:
    // A steady clock, so a change of the system time neither shortens nor lengthens the allowance.
    Clock::time_point m_end;
    const std::atomic<bool>* m_stop;
};

// The faces of one body in Open CASCADE's terms, corners shared by position.
class SolidBuilder {
public:
    explicit SolidBuilder(double tolerance) : m_tolerance(tolerance) {}

    // A loop of mesh vertices: one flat face.
    void AddLoop(const std::vector<MeshVertex>& loop, const MeshVertex& normal) {
        std::vector<int> corners;
        // Neighbouring vertices at the same position collapse into one corner, and the loop's end
        // is trimmed against its start; otherwise Edge would be asked for an edge from a corner to
        // itself.
        for (const MeshVertex& v : loop) {
            const int c = Corner(v);
            if (corners.empty() || corners.back() != c) corners.push_back(c);
        }
        while (corners.size() > 1 && corners.front() == corners.back()) corners.pop_back();
        // Such a loop has no area. It is dropped without marking the body broken, as it bounds
        // nothing.
        if (corners.size() < 3) return;
        BRep_Builder builder;
        TopoDS_Wire wire;
        builder.MakeWire(wire);
        for (size_t k = 0; k < corners.size(); ++k) {
            const TopoDS_Edge edge = Edge(corners[k], corners[(k + 1) % corners.size()]);
            // Edge has already set m_broken, so Solid will take the sewing path, where the gap
            // left by this face shows as free edges.
            if (edge.IsNull()) return;
            builder.Add(wire, edge);
        }
        wire.Closed(Standard_True);
        const gp_Pnt origin = m_points[size_t(corners[0])];
        // The plane passes through the first corner, and the last argument makes the wire enclose
        // the finite side of it.
        BRepBuilderAPI_MakeFace face(gp_Pln(origin, gp_Dir(normal.x, normal.y, normal.z)), wire, Standard_True);
        if (!face.IsDone()) {
            m_broken = true;
            return;
        }
        m_faces.push_back(face.Face());
    }

    // The closed solid of the faces; null when they do not close.
    TopoDS_Shape Solid() {
        if (m_faces.empty()) return {};
        bool shared = !m_broken;
        // In a closed surface an edge belongs to exactly two faces: a cube's 6 faces use 24 sides,
        // 12 edges twice. One use means a gap or a side split differently by its neighbour; more
        // than two means that parts touch along an edge. Either case is left to sewing.
        for (const auto& [key, uses] : m_uses) shared = shared && uses == 2;
        TopoDS_Shell shell;
        BRep_Builder builder;
        if (shared) {
            builder.MakeShell(shell);
            for (const TopoDS_Face& face : m_faces) builder.Add(shell, face);
            shell.Closed(Standard_True);
        } else {
            // Corners that do not meet one to one (an edge along two shorter ones): sewn.
            BRepBuilderAPI_Sewing sewing(m_tolerance);
            for (const TopoDS_Face& face : m_faces) sewing.Add(face);
            sewing.Perform();
            // A free edge after sewing means that the surface is still open, so it encloses no
            // volume.
            if (sewing.NbFreeEdges() > 0) return {};
            const TopoDS_Shape sewn = sewing.SewedShape();
            TopExp_Explorer shells(sewn, TopAbs_SHELL);
            if (!shells.More()) return {};
            shell = TopoDS::Shell(shells.Current());
            shells.Next();
            // Only a single shell is accepted; with several it would be unclear which one is the
            // body.
            if (shells.More()) return {};
        }
        TopoDS_Solid solid;
        builder.MakeSolid(solid);
        builder.Add(solid, shell);
        // Turns the shell so that the material lies inside, whichever way the mesh's faces pointed
        // as a whole, and fails when the shell is not closed.
        if (!BRepLib::OrientClosedSolid(solid)) return {};
        return solid;
    }

private:
    int Corner(const MeshVertex& v) {
        // Positions are compared exactly, without the tolerance. Corners that differ in the last
        // digit stay separate, their edges are then used once, and sewing has to join them.
        const auto key = std::make_tuple(v.x, v.y, v.z);
        const auto [it, fresh] = m_corners.emplace(key, int(m_points.size()));
        if (fresh) {
            m_points.emplace_back(v.x, v.y, v.z);
            m_vertices.push_back(BRepBuilderAPI_MakeVertex(m_points.back()).Vertex());
        }
        return it->second;
    }
    // The edge between two corners in the loop's direction; one edge for both faces along it.
    TopoDS_Edge Edge(int from, int to) {
        // The smaller index goes into the upper half, so both directions give one key: 7 to 3 and
        // 3 to 7 both become 3 above, 7 below.
        const uint64_t key = uint64_t(uint32_t(std::min(from, to))) << 32 | uint32_t(std::max(from, to));
        ++m_uses[key];
        auto it = m_edges.find(key);
        if (it == m_edges.end()) {
            BRepBuilderAPI_MakeEdge edge(m_vertices[size_t(std::min(from, to))], m_vertices[size_t(std::max(from, to))]);
            if (!edge.IsDone()) {
                m_broken = true;
                return {};
            }
            it = m_edges.emplace(key, edge.Edge()).first;
        }
        // The stored edge runs from the lower to the higher index; a loop going the other way gets
        // it reversed but still the same underlying edge, which is what joins the two faces.
        return from < to ? it->second : TopoDS::Edge(it->second.Reversed());
    }

    double m_tolerance;
    std::map<std::tuple<double, double, double>, int> m_corners;
    std::vector<gp_Pnt> m_points;
    std::vector<TopoDS_Vertex> m_vertices;
    std::unordered_map<uint64_t, TopoDS_Edge> m_edges;
    // How many loop sides fell on an edge, by the same key as m_edges; Solid reads it to decide
    // whether sewing is needed.
    std::unordered_map<uint64_t, int> m_uses;
    std::vector<TopoDS_Face> m_faces;
    // Set when an edge or a face could not be built; it rules out the direct shell in Solid.
    bool m_broken = false;
};

// The diagonal of the box around the vertices. Without vertices hi stays below lo on the three
// axes and the result is 0.
double Diagonal(const WorkpieceMesh& mesh) {
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (const MeshVertex& v : mesh.vertices) {
        const double p[3] = {v.x, v.y, v.z};
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
    }
    double d = 0;
    for (int k = 0; k < 3; ++k) d += hi[k] > lo[k] ? (hi[k] - lo[k]) * (hi[k] - lo[k]) : 0;
    return std::sqrt(d);
}

// Each body's solid in one compound; null when one of them does not close.
TopoDS_Shape MeshSolid(const WorkpieceMesh& mesh, double tolerance) {
    const MeshTriangles& t = mesh.Triangles();
    // The triangles of each face, for the faces that are not flat.
    std::vector<std::vector<size_t>> trianglesOf(mesh.faces.size());
    // Grouped once up front, so a face that is not flat need not search the whole triangle list.
    for (size_t k = 0; k < t.corners.size(); ++k) trianglesOf[size_t(t.face[k])].push_back(k);
    TopoDS_Compound compound;
    BRep_Builder builder;
    builder.MakeCompound(compound);
    for (size_t m = 0; m < mesh.MeshCount(); ++m) {
        SolidBuilder body(tolerance);
        const auto [first, last] = mesh.MeshFaces(m);
        for (size_t f = first; f < last; ++f) {
            const MeshFace& face = mesh.faces[f];
            const MeshVertex& n = t.normals[f];
            if (n.x == 0 && n.y == 0 && n.z == 0) continue;  // no extent: nothing to bound
            std::vector<MeshVertex> loop;
            bool flat = true;
            // Flatness is the distance of the vertices from the plane through this first one,
            // measured along the face's normal.
            const MeshVertex& o = mesh.vertices[size_t(face.indices[0])];
            for (int32_t index : face.indices) {
                const MeshVertex& v = mesh.vertices[size_t(index)];
                flat = flat && std::fabs((v.x - o.x) * n.x + (v.y - o.y) * n.y + (v.z - o.z) * n.z) <= tolerance;
                loop.push_back(v);
            }
            if (flat) {
                body.AddLoop(loop, n);
                continue;
            }
            // A bent face has no single plane, so its triangles go in one by one, each with a
            // normal of its own from the cross product of two sides.
            for (size_t k : trianglesOf[f]) {
                const auto& c = t.corners[k];
                const MeshVertex a = t.points[size_t(c[0])], b = t.points[size_t(c[1])], d = t.points[size_t(c[2])];
                const double nx = (b.y - a.y) * (d.z - a.z) - (b.z - a.z) * (d.y - a.y);
                const double ny = (b.z - a.z) * (d.x - a.x) - (b.x - a.x) * (d.z - a.z);
                const double nz = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
                const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
                // A triangle without area would divide by zero below; the negated test also skips
                // a NaN length.
                if (!(length > 0)) continue;
                body.AddLoop({a, b, d}, {nx / length, ny / length, nz / length});
            }
        }
        const TopoDS_Shape solid = body.Solid();
        // One open body voids the whole mesh, since a volume without it would be wrong.
        if (solid.IsNull()) return {};
        builder.Add(compound, solid);
    }
    return compound;
}

double Volume(const TopoDS_Shape& shape) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    // The density is 1, so the mass is the volume; it comes out negative for a solid turned inside
    // out, hence the absolute value.
    return std::fabs(props.Mass());
}

double Area(const TopoDS_Shape& shape) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(shape, props);
    return props.Mass();
}

TopTools_ListOfShape ListOf(std::initializer_list<TopoDS_Shape> shapes) {
    TopTools_ListOfShape list;
    for (const TopoDS_Shape& shape : shapes) list.Append(shape);
    return list;
}

// object minus tool on the intersections already found: its volume, and the area of its faces
// that the standard's surface gives.
MeshComparison Difference(const BOPAlgo_PaveFiller& intersections, const TopoDS_Shape& object,
                          const TopoDS_Shape& tool, const TopoDS_Shape& standard, const Handle(Deadline)& deadline,
                          double& volume, double& area) {
    // Given the finished intersections, the cut only has to assemble its result, so object and
    // tool must be the shapes that were intersected.
    BRepAlgoAPI_Cut cut(intersections);
    cut.SetArguments(ListOf({object}));
    cut.SetTools(ListOf({tool}));
    cut.SetRunParallel(Standard_True);
    cut.Build(Message_ProgressIndicator::Start(deadline));
    // Both questions come before the error check, because an operation broken off would otherwise
    // be reported as Failed. The flag goes first, so a cancelled run counts as Stopped even when
    // its time has run out too.
    if (deadline->Stopped()) return MeshComparison::Stopped;
    if (deadline->Expired()) return MeshComparison::TooSlow;
    if (!cut.IsDone() || cut.HasErrors()) return MeshComparison::Failed;
    const TopoDS_Shape result = cut.Shape();
    volume = Volume(result);
    // These maps ignore orientation. That matters for the tool's faces, which bound the result
    // reversed.
    TopTools_IndexedMapOfShape resultFaces, counted;
    TopExp::MapShapes(result, TopAbs_FACE, resultFaces);
    area = 0;
    for (TopExp_Explorer face(standard, TopAbs_FACE); face.More(); face.Next()) {
        // A face of the standard can vanish, be split into pieces or pass through unchanged. Only
        // in the last case is Modified's list empty, and the face then stands for itself.
        if (cut.IsDeleted(face.Current())) continue;
        TopTools_ListOfShape images = cut.Modified(face.Current());
        if (images.IsEmpty()) images.Append(face.Current());
        for (const TopoDS_Shape& image : images) {
            // Pieces that do not bound the difference are left out, and a piece reached from two
            // faces of the standard is counted once.
            if (!resultFaces.Contains(image) || counted.Contains(image)) continue;
            counted.Add(image);
            area += Area(image);
        }
    }
    return MeshComparison::Done;
}

}  // namespace

// The earlier flag is kept and put back by the destructor, so these objects can nest if they are
// destroyed in reverse order on the same thread. The flag must outlive the object and the
// comparisons started under it.
MeshComparisonStop::MeshComparisonStop(const std::atomic<bool>& flag) : m_previous(t_stop) { t_stop = &flag; }

MeshComparisonStop::~MeshComparisonStop() { t_stop = m_previous; }

MeshComparison CompareMeshSolids(const WorkpieceMesh& standard, const WorkpieceMesh& workpiece, MeshDifferences& out,
                                 double seconds) {
    out = {};
    try {
        // Corners closer than a millionth of the part's size are one corner.
        const double tolerance = std::max(1e-7, 1e-6 * std::max(Diagonal(standard), Diagonal(workpiece)));
        // A part with a diagonal of 200 gets a tolerance of 0.0002; 1e-7 is the floor for tiny
        // ones.
        const TopoDS_Shape s = MeshSolid(standard, tolerance);
        if (s.IsNull()) return MeshComparison::StandardNotSolid;
        const TopoDS_Shape w = MeshSolid(workpiece, tolerance);
        if (w.IsNull()) return MeshComparison::WorkpieceNotSolid;
        // The allowance begins only now, so the time spent building the two solids is not counted.
        Handle(Deadline) deadline = new Deadline(seconds);
        // The two solids' intersections once, for both differences.
        BOPAlgo_PaveFiller intersections;
        intersections.SetArguments(ListOf({s, w}));
        intersections.SetFuzzyValue(tolerance);
        intersections.SetRunParallel(Standard_True);
        intersections.Perform(Message_ProgressIndicator::Start(deadline));
        if (deadline->Stopped()) return MeshComparison::Stopped;
        if (deadline->Expired()) return MeshComparison::TooSlow;
        if (intersections.HasErrors()) return MeshComparison::Failed;
        // For a cube of side 10 whose workpiece lacks the top 2, the over-cut volume is 200 and
        // its area 180: the top's 100 and four side strips of 20. The slab's underside comes from
        // the workpiece and does not count.
        MeshComparison result = Difference(intersections, s, w, s, deadline, out.overVolume, out.overArea);
        if (result == MeshComparison::Done)
            result = Difference(intersections, w, s, s, deadline, out.underVolume, out.underArea);
        // A second difference that fails also discards the first, so the caller never gets half a
        // result.
        if (result != MeshComparison::Done) out = {};
        return result;
    } catch (const Standard_Failure&) {
        out = {};
        return MeshComparison::Failed;
    }
}
