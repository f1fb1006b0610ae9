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
        for (const Graphic3dPrimitiveArray* p : patches)
            for (int i : p->m_indices)
                if (i < 0 || i >= p->m_vertexCount) __builtin_trap();
    }
    {
        // The patches made on workers are those made on one thread.
        CSTLReader::SetThreadCount(3);
        CSTLReader other;
        std::vector<Graphic3dPrimitiveArray*> made;
        other.ReadSTLFile(path.c_str(), made);
        CSTLReader::SetThreadCount(0);
        if (made.size() != patches.size() || other.GetErrorText() != reader.GetErrorText()) __builtin_trap();
        for (size_t k = 0; k < made.size(); ++k) {
            const Graphic3dPrimitiveArray &a = *patches[k], &b = *made[k];
            if (a.m_indices != b.m_indices || a.m_vertexCount != b.m_vertexCount ||
                std::memcmp(a.m_vertices.data(), b.m_vertices.data(), a.m_vertices.size() * sizeof(float)) ||
                std::memcmp(a.m_normals.data(), b.m_normals.data(), a.m_normals.size() * sizeof(float)))
                __builtin_trap();
        }
        other.ClearG3DPrimitiveArray(made);
    }
    reader.ClearG3DPrimitiveArray(patches);
    if (reader.ReadSTLFileMesh(path.c_str())) {
        for (const auto& f : reader.GetFacets())
            for (int id : f.id)
                if (id < 1 || id > reader.GetVertexCount()) __builtin_trap();
    }
    // The threaded read and weld give what one thread gives.
    CSTLReader::SetThreadCount(3);
    CSTLReader threaded;
    const int got = threaded.ReadSTLFileMesh(path.c_str());
    CSTLReader::SetThreadCount(0);
    if (got != (reader.GetFacetCount() > 0 ? 1 : 0) || threaded.GetErrorText() != reader.GetErrorText() ||
        threaded.GetFacetCount() != reader.GetFacetCount() || threaded.GetVertexCount() != reader.GetVertexCount())
        __builtin_trap();
    for (int i = 0; i < reader.GetFacetCount(); ++i) {
        const auto &a = reader.GetFacets()[size_t(i)], &b = threaded.GetFacets()[size_t(i)];
        if (std::memcmp(a.corner, b.corner, sizeof a.corner) || std::memcmp(a.id, b.id, sizeof a.id)) __builtin_trap();
    }
    for (int i = 0; i < reader.GetVertexCount(); ++i)
        if (std::memcmp(&reader.GetVertices()[size_t(i)], &threaded.GetVertices()[size_t(i)], sizeof(CSTLReader::Vertex)))
            __builtin_trap();
    CG3DModel model;
    if (reader.Read3DMFile(path.c_str(), model)) {
        for (const Graphic3dPrimitiveArray* p : model.m_patches) {
            if (p->m_vertices.size() != size_t(3 * p->m_vertexCount)) __builtin_trap();
            for (int i : p->m_indices)
                if (i < 0 || i >= p->m_vertexCount) __builtin_trap();
        }
    }
    reader.ClearG3DPrimitiveArray(model.m_patches);
    return 0;
}
