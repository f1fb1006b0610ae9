// LINK: LumoDll
// The STL reader (text and binary form, welding and patches) and the 3DM model reader.
#include "FuzzFile.h"
#include "sharedlib/readers/STLReader.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzWriteFile("model", data, size);
    CSTLReader reader;
    std::vector<Graphic3dPrimitiveArray*> patches;
    if (reader.ReadSTLFile(path.c_str(), patches)) {
        // Patch indices count from 0 within their own patch, so the vertex count itself is already
        // out of range.
        for (const Graphic3dPrimitiveArray* p : patches)
            for (int i : p->m_indices)
                if (i < 0 || i >= p->m_vertexCount) __builtin_trap();
    }
    // Stands outside the condition, so patches added before a failed read are cleared as well.
    reader.ClearG3DPrimitiveArray(patches);
    if (reader.ReadSTLFileMesh(path.c_str())) {
        // The mesh numbers its vertices from 1: here 0 is out of range and the vertex count is a
        // valid id.
        for (const auto& f : reader.GetFacets())
            for (int id : f.id)
                if (id < 1 || id > reader.GetVertexCount()) __builtin_trap();
    }
    CG3DModel model;
    if (reader.Read3DMFile(path.c_str(), model)) {
        for (const Graphic3dPrimitiveArray* p : model.m_patches) {
            // Three coordinates belong to each vertex, so 4 vertices need 12 entries.
            if (p->m_vertices.size() != size_t(3 * p->m_vertexCount)) __builtin_trap();
            for (int i : p->m_indices)
                if (i < 0 || i >= p->m_vertexCount) __builtin_trap();
        }
    }
    reader.ClearG3DPrimitiveArray(model.m_patches);
    return 0;
}
