#pragma once
// Mesh workpieces for the tests, made from Open CASCADE solids.
#include "server/grading/WorkpieceMesh.h"

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <map>
#include <tuple>
#include <utility>
#include <vector>

// The closed mesh of a solid: its faces' triangles (curved ones within the deflection), corners
// shared by position, wound counter-clockwise seen from outside.
inline WorkpieceMesh MeshOf(const TopoDS_Shape& shape, double deflection = 0.1) {
    BRepMesh_IncrementalMesh(shape, deflection);
    WorkpieceMesh m;
    std::map<std::tuple<double, double, double>, int32_t> corners;
    for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face& face = TopoDS::Face(it.Current());
        TopLoc_Location location;
        const Handle(Poly_Triangulation) t = BRep_Tool::Triangulation(face, location);
        if (t.IsNull()) continue;
        std::vector<int32_t> index(size_t(t->NbNodes()) + 1);
        for (int k = 1; k <= t->NbNodes(); ++k) {
            const gp_Pnt p = t->Node(k).Transformed(location.Transformation());
            const auto [at, fresh] = corners.emplace(std::make_tuple(p.X(), p.Y(), p.Z()), int32_t(m.vertices.size()));
            if (fresh) m.vertices.push_back({p.X(), p.Y(), p.Z()});
            index[size_t(k)] = at->second;
        }
        for (int k = 1; k <= t->NbTriangles(); ++k) {
            int a, b, c;
            t->Triangle(k).Get(a, b, c);
            if (face.Orientation() == TopAbs_REVERSED) std::swap(b, c);
            m.faces.push_back({{index[size_t(a)], index[size_t(b)], index[size_t(c)]}, -1, 0});
        }
    }
    return m;
}
