#pragma once
// The closed mesh of a milled workpiece as uploaded files carry it: vertices and faces (index
// loops with a colour index and a value each), its file block, and the measures the comparison
// and the dimension check take of it.
#include <cstdint>
#include <cstdio>
#include <vector>

struct MeshVertex {
    double x = 0, y = 0, z = 0;
};

struct MeshFace {
    std::vector<int32_t> indices;  // into the vertex list, in the order of the face's edge loop
    int32_t colour = -1;
    double value = 0;
};

struct WorkpieceMesh {
    std::vector<MeshVertex> vertices;
    std::vector<MeshFace> faces;
    bool hasValues = false;  // the block carried the face values after its marker
};

constexpr int32_t kMeshBlockMagic = 1115;
constexpr int32_t kMeshValuesMarker = 211;

// Reads one block at the file's position. False, and the mesh untouched, when the magic is wrong
// or any count (vertices, faces, a face's vertices, an index) does not fit what the file holds.
// The marker and the face values after the colours are optional.
bool ReadMeshBlock(std::FILE* file, WorkpieceMesh& mesh);
// Writes the block; false when a write failed.
bool WriteMeshBlock(std::FILE* file, const WorkpieceMesh& mesh);

// The area of all faces.
double MeshSurfaceArea(const WorkpieceMesh& mesh);
// The enclosed volume, positive for faces wound counter-clockwise seen from outside.
double MeshVolume(const WorkpieceMesh& mesh);
// True when some face of the mesh lies within distance of the point.
bool MeshIsNear(const WorkpieceMesh& mesh, const MeshVertex& point, double distance);
