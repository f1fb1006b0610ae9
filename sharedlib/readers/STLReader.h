#pragma once
// Reads triangle meshes from STL files (text form, and binary form when the file's length matches
// its facet count) and turns them into smooth-shaded patches: neighbouring facets whose normals
// bend by no more than 35 degrees share one patch, and inside a patch vertices are shared and carry
// the mean normal of their facets. Also reads and writes the 3DM text model.
//
// Vertices are welded on a grid of the bounding box (tolerance 1e-5 of its largest extent) with an
// open-addressing hash table of the vertices' first corners. A failed read returns 0 with
// GetErrorText() saying why and leaves the caller's array as it was.
//
// By phase: STLReaderParse.cpp reads the facets and their box, STLReaderWeld.cpp welds the corners
// and finds the facets across every edge, STLReaderPatches.cpp grows the patches,
// STLReader3DM.cpp reads and writes the 3DM model.
#include "sharedlib/readers/Graphic3dPrimitiveArray.h"
#include "sharedlib/core/LumoExport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class LUMO_API CSTLReader {
public:
    // Made without values (a read fills every one, and setting them first would cost as much as
    // the read): Zero() gives a facet of zeros.
    struct alignas(64) Facet {
        Facet() {}
        static Facet Zero() {
            Facet f;
            std::memset(static_cast<void*>(&f), 0, sizeof f);
            return f;
        }
        float normal[3];
        float corner[3][3];
        int id[3];    // welded vertex ids, 1-based
        bool used;
    };
    struct Vertex {
        Vertex() {}  // without values, as Facet
        Vertex(float x, float y, float z) : x(x), y(y), z(z) {}
        float x, y, z;
    };

    CSTLReader();
    virtual ~CSTLReader();
    CSTLReader(const CSTLReader&) = delete;
    CSTLReader& operator=(const CSTLReader&) = delete;

    // 1 when at least one facet was read; the patches are appended to the array (new objects that
    // the array's holder deletes, e.g. with ClearG3DPrimitiveArray).
    int ReadSTLFile(const char* path, std::vector<Graphic3dPrimitiveArray*>& patches);
    // 1 when at least one facet was read; the reader then holds the facets with their welded
    // vertex ids and the table of distinct vertices.
    int ReadSTLFileMesh(const char* path);
    void ClearG3DPrimitiveArray(std::vector<Graphic3dPrimitiveArray*>& patches);

    // 1 after writing; 0 when the file cannot be written.
    int Write3DMFile(const char* path, const CG3DModel& model);
    // 1 after reading; the model's previous patches are deleted and replaced. 0 when the file
    // cannot be opened or is damaged (then the model is unchanged).
    int Read3DMFile(const char* path, CG3DModel& model);

    int GetFacetCount() const { return int(m_facets.size()); }
    const std::vector<Facet>& GetFacets() const { return m_facets; }
    int GetVertexCount() const { return int(m_vertices.size()); }
    const std::vector<Vertex>& GetVertices() const { return m_vertices; }
    const std::string& GetErrorText() const { return m_error; }

    // Smallest odd number >= x (x made odd) without an odd divisor below itself.
    static std::uint32_t NextPrime(std::uint32_t x);

private:
    friend struct STLReaderTestAccess;  // tests reach the weld's cell flags and keys
    class PatchBuilder;

    bool Fail(const char* key, const char* fallback);
    bool ReadFacets(const char* path, bool sizeRequired);
    bool ReadBinary(std::FILE* file, std::uint32_t count);
    bool ReadText(std::FILE* file, std::uint64_t fileSize);
    void ComputeBox();
    // Gives every corner its vertex id and fills the vertex table. cellShared, when given, gets a
    // byte per vertex (by id - 1): 1 when another vertex has the same cell key, else 0.
    void WeldVertices(std::vector<std::uint8_t>* cellShared = nullptr);
    void WeldCorners(std::vector<std::uint8_t>* cellShared);
    // The welding grid's cell of a coordinate on an axis cut into levels cells; outside values
    // take the edge cells.
    std::uint32_t CellOf(double v, int axis, double levels) const {
        const double q = std::trunc(levels * (v - m_min[axis]) / m_extent[axis]);
        return std::uint32_t(std::clamp(q, 0.0, levels - 1));
    }
    // CellOf with a product for the division where the product is far enough from a cell border
    // (it differs from the quotient by under 4e-16 of it) to give the same cell.
    std::uint32_t QuickCellOf(double v, int axis, double levels) const {
        const double r = levels * (v - m_min[axis]) * m_perExtent[axis];
        if (r >= 0 && r < levels) {
            const std::int32_t cell = std::int32_t(r);
            const double margin = r * 1e-15;
            if (r - cell > margin && cell + 1 - r > margin) return std::uint32_t(cell);
        }
        return CellOf(v, axis, levels);
    }
    // The cell key of a point: 1024 x 1024 x 4096 cells, the most along the largest extent.
    std::uint32_t KeyOf(const float* v) const {
        return (QuickCellOf(v[m_smallest], m_smallest, 1024) * 1024u + QuickCellOf(v[m_middle], m_middle, 1024)) * 4096u +
               QuickCellOf(v[m_largest], m_largest, 4096);
    }
    // For every facet edge (corner e to e + 1), the other facet on it.
    void BuildEdgeTable();
    void Clear();

    std::vector<Facet> m_facets;
    double m_min[3] = {}, m_max[3] = {}, m_extent[3] = {}, m_perExtent[3] = {};
    int m_largest = 0, m_middle = 1, m_smallest = 2;
    double m_tolerance = 0;
    std::vector<Vertex> m_vertices;
    std::unique_ptr<int[]> m_across;  // facet * 3 + edge -> the facet across it, -1 = none
    std::string m_error;
};
