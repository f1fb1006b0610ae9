#include "server/grading/WorkpieceMesh.h"

#include "sharedlib/readers/RecordReader.h"

#include <algorithm>
#include <cmath>

namespace {

struct Vec {
    double x, y, z;
};
Vec Of(const MeshVertex& v) { return {v.x, v.y, v.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Calls f(a, b, c) for the fan of triangles of every face.
template <class F>
void ForEachTriangle(const WorkpieceMesh& mesh, F f) {
    for (const MeshFace& face : mesh.faces) {
        const auto& at = face.indices;
        for (size_t k = 1; k + 1 < at.size(); ++k)
            f(Of(mesh.vertices[size_t(at[0])]), Of(mesh.vertices[size_t(at[k])]), Of(mesh.vertices[size_t(at[k + 1])]));
    }
}

double PointTriangleSquareDistance(Vec p, Vec a, Vec b, Vec c) {
    // Closest point on a triangle by its Voronoi regions.
    const Vec ab = b - a, ac = c - a, ap = p - a;
    const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    auto sq = [&](Vec q) { return Dot(p - q, p - q); };
    if (d1 <= 0 && d2 <= 0) return sq(a);
    const Vec bp = p - b;
    const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return sq(b);
    const double vc = d1 * d4 - d3 * d2;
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
    return sq(a + ab * (vb / denom) + ac * (vc / denom));
}


}  // namespace

bool ReadMeshBlock(std::FILE* file, WorkpieceMesh& mesh) {
    lumo::CRecordReader in(file);
    int32_t magic = 0, vertexCount = 0, faceCount = 0;
    if (!in.ReadInt(magic) || magic != kMeshBlockMagic) return false;
    if (!in.ReadInt(vertexCount) || vertexCount < 0 || vertexCount > in.Remaining() / 24) return false;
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
    }
    for (MeshFace& face : read.faces)
        if (!in.ReadInt(face.colour)) return false;
    const long at = std::ftell(file);
    int32_t marker = 0;
    if (in.Remaining() >= 4 + 8 * long(faceCount) && in.ReadInt(marker) && marker == kMeshValuesMarker) {
        for (MeshFace& face : read.faces) in.ReadDouble(face.value);
        read.hasValues = true;
    } else if (at >= 0) {
        std::fseek(file, at, SEEK_SET);
    }
    mesh = std::move(read);
    return true;
}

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
    out.Int(kMeshValuesMarker);
    for (const MeshFace& face : mesh.faces) out.Double(face.value);
    return out.Ok();
}

double MeshSurfaceArea(const WorkpieceMesh& mesh) {
    double area = 0;
    // The vector area of each planar face, so that concave faces count right.
    for (const MeshFace& face : mesh.faces) {
        Vec sum {0, 0, 0};
        const Vec a = Of(mesh.vertices[size_t(face.indices[0])]);
        for (size_t k = 1; k + 1 < face.indices.size(); ++k)
            sum = sum + Cross(Of(mesh.vertices[size_t(face.indices[k])]) - a, Of(mesh.vertices[size_t(face.indices[k + 1])]) - a);
        area += std::sqrt(Dot(sum, sum)) / 2;
    }
    return area;
}

double MeshVolume(const WorkpieceMesh& mesh) {
    double volume = 0;
    ForEachTriangle(mesh, [&](Vec a, Vec b, Vec c) { volume += Dot(a, Cross(b, c)) / 6; });
    return volume;
}

bool MeshIsNear(const WorkpieceMesh& mesh, const MeshVertex& point, double distance) {
    if (!(distance >= 0)) return false;
    const Vec p = Of(point);
    const double limit = distance * distance;
    bool near = false;
    ForEachTriangle(mesh, [&](Vec a, Vec b, Vec c) {
        if (near) return;
        // The box test first: most triangles lie far away.
        if (p.x + distance < std::min({a.x, b.x, c.x}) || p.x - distance > std::max({a.x, b.x, c.x}) ||
            p.y + distance < std::min({a.y, b.y, c.y}) || p.y - distance > std::max({a.y, b.y, c.y}) ||
            p.z + distance < std::min({a.z, b.z, c.z}) || p.z - distance > std::max({a.z, b.z, c.z}))
            return;
        near = PointTriangleSquareDistance(p, a, b, c) <= limit;
    });
    return near;
}
