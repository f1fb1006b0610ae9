#pragma once
// The closed mesh of a milled workpiece as uploaded files carry it: vertices and faces (index
// loops with a colour index and a value each) grouped into connected meshes, its file block, the
// server's holder of the loaded and the current mesh, and the measures the comparison and the
// dimension check take of it.
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

struct MeshVertex {
    double x = 0, y = 0, z = 0;
};

struct MeshFace {
    std::vector<int32_t> indices;  // into the vertex list, in the order of the face's edge loop
    int32_t colour = -1;
    double value = 0;
};

// The mesh cut into triangles once (faces of more than three vertices by the GLU tessellator),
// with its proximity tree; built on first use.
struct MeshTriangles;

struct WorkpieceMesh {
    std::vector<MeshVertex> vertices;
    // Mesh by mesh: meshStarts holds the first face of each connected mesh (empty: all faces are
    // one mesh).
    std::vector<MeshFace> faces;
    std::vector<size_t> meshStarts;
    bool hasValues = false;  // the block carried the face values after its marker

    size_t MeshCount() const { return faces.empty() ? 0 : meshStarts.empty() ? 1 : meshStarts.size(); }
    // Faces [first, last) of mesh m.
    std::pair<size_t, size_t> MeshFaces(size_t m) const;
    // Call after changing vertices or faces of a mesh that was measured or drawn.
    void Changed() { m_triangles.reset(); }
    const MeshTriangles& Triangles() const;

private:
    mutable std::shared_ptr<const MeshTriangles> m_triangles;
};

struct MeshTriangles {
    std::vector<MeshVertex> points;            // the mesh's vertices, then those the tessellator added
    std::vector<std::array<int32_t, 3>> corners;  // into points
    std::vector<int32_t> face;                 // the face each triangle came from
    std::vector<MeshVertex> normals;           // per face, by Newell's rule
    struct Tree;
    mutable std::shared_ptr<Tree> tree;  // the proximity tree over the triangles, built on first use
};

constexpr int32_t kMeshBlockMagic = 1115;
constexpr int32_t kMeshValuesMarker = 211;

// Reads one block at the file's position. False, and the mesh untouched, when the magic is wrong
// or any count (vertices, faces, a face's vertices, an index) does not fit what the file holds, or
// a face has fewer than three distinct corners. The faces are grouped into connected meshes in
// the order of each mesh's first face; the colours and values apply in that order. The marker
// and the face values after the colours are optional.
bool ReadMeshBlock(std::FILE* file, WorkpieceMesh& mesh);
// Writes the block; false when a write failed.
bool WriteMeshBlock(std::FILE* file, const WorkpieceMesh& mesh);

// The holder: the loaded mesh (owned) and the current mesh (borrowed unless it is the loaded
// one). GUI thread only.
// Reads a block into the holder; the new mesh becomes loaded and current. On failure both slots
// are empty.
bool ReadMeshBlock(std::FILE* file);
// A copy of the current mesh for the caller; none without a current mesh.
std::unique_ptr<WorkpieceMesh> CloneCurrentMesh();
void ReleaseMeshes();
// ReleaseMeshes, then borrows the mesh (which must outlive its use) as current.
void SetCurrentMesh(const WorkpieceMesh* mesh);
const WorkpieceMesh* CurrentMesh();

// The ambient and diffuse colour of a face: colour index -1 a translucent grey, a low byte of 1
// to 25 that entry of the table (its floats 4 to 7), anything else the default.
const float* MeshFaceColour(int32_t colour, const float defaultColour[4], const float (*table)[8]);

// The area of all faces.
double MeshSurfaceArea(const WorkpieceMesh& mesh);
// The enclosed volume, positive for faces wound counter-clockwise seen from outside.
double MeshVolume(const WorkpieceMesh& mesh);
// True when some face of the mesh lies within distance of the point.
bool MeshIsNear(const WorkpieceMesh& mesh, const MeshVertex& point, double distance);
// The same by looking at every triangle (for comparison).
bool MeshIsNearByScan(const WorkpieceMesh& mesh, const MeshVertex& point, double distance);
