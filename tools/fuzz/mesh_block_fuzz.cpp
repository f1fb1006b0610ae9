// LINK: server_grading
// A mesh block of any bytes: read; when it reads, written and read again (the same meshes, faces
// and colours), measured, and asked for proximity; the holder reads it too.
#include "server/grading/WorkpieceMesh.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
std::FILE* Bytes(const uint8_t* data, size_t size) {
    std::FILE* f = std::tmpfile();
    if (f && size) std::fwrite(data, 1, size, f);
    if (f) std::rewind(f);
    return f;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = Bytes(data, size);
    if (!f) return 0;
    WorkpieceMesh mesh;
    const bool read = ReadMeshBlock(f, mesh);
    std::rewind(f);
    if (ReadMeshBlock(f) != read) std::abort();
    ReleaseMeshes();
    std::fclose(f);
    if (!read) return 0;
    std::FILE* out = std::tmpfile();
    if (!out) return 0;
    if (!WriteMeshBlock(out, mesh)) std::abort();
    std::rewind(out);
    WorkpieceMesh again;
    if (!ReadMeshBlock(out, again)) std::abort();
    std::fclose(out);
    if (again.faces.size() != mesh.faces.size() || again.MeshCount() != mesh.MeshCount()) std::abort();
    for (size_t k = 0; k < mesh.faces.size(); ++k)
        if (again.faces[k].indices != mesh.faces[k].indices || again.faces[k].colour != mesh.faces[k].colour) std::abort();
    (void)MeshSurfaceArea(mesh);
    (void)MeshVolume(mesh);
    // The tree and the scan agree on any mesh of sane size (far out, squared distances overflow).
    bool sane = !mesh.vertices.empty();
    for (const MeshVertex& v : mesh.vertices)
        sane = sane && std::fabs(v.x) < 1e6 && std::fabs(v.y) < 1e6 && std::fabs(v.z) < 1e6;
    if (sane) {
        const MeshVertex& p = mesh.vertices.front();
        if (MeshIsNear(mesh, {p.x + 0.25, p.y, p.z}, 0.5) != MeshIsNearByScan(mesh, {p.x + 0.25, p.y, p.z}, 0.5))
            std::abort();
    }
    return 0;
}
