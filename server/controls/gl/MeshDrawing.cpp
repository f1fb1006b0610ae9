/*
 * Turns the current mesh into immediate-mode triangles, so it needs a current context and a mesh
 * set beforehand; without a mesh it draws nothing. It first works out which run of tessellated
 * triangles belongs to each face, then goes through the meshes, drawing three-cornered faces from
 * their own indices and the others from those runs. Each face sends its colour and normal before
 * its corners.
 */
#include "server/controls/gl/MeshDrawing.h"

#include "server/grading/WorkpieceMesh.h"

#include <GL/gl.h>

#include <vector>

void DrawCurrentMesh(const float defaultColour[4], const float specular[4], float shininess, const float (*table)[8]) {
    const WorkpieceMesh* mesh = CurrentMesh();
    if (!mesh) return;
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, shininess);
    const MeshTriangles& t = mesh->Triangles();
    // The triangles of one face follow one another, in face order.
    std::vector<size_t> firstTriangle(mesh->faces.size() + 1, t.corners.size());
    // Going backwards leaves the smallest index of each face in place; the extra last entry stays
    // at the triangle count as the end.
    for (size_t k = t.face.size(); k-- > 0;) firstTriangle[size_t(t.face[k])] = k;
    // A face without triangles takes the next face's start, giving an empty range: owners 0, 0, 2
    // of three faces give starts 0, 2, 2, 3.
    for (size_t f = mesh->faces.size(); f-- > 0;)
        if (firstTriangle[f] > firstTriangle[f + 1]) firstTriangle[f] = firstTriangle[f + 1];
    auto colour = [&](const MeshFace& face) {
        const float* c = MeshFaceColour(face.colour, defaultColour, table);
        glMaterialfv(GL_FRONT, GL_AMBIENT, c);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, c);
    };
    auto corner = [&](int32_t index) {
        const MeshVertex& v = t.points[size_t(index)];
        glVertex3d(v.x, v.y, v.z);
    };
    for (size_t m = 0; m < mesh->MeshCount(); ++m) {
        const auto [first, last] = mesh->MeshFaces(m);
        glPolygonMode(GL_FRONT, GL_FILL);
        glBegin(GL_TRIANGLES);
        for (size_t f = first; f < last; ++f) {
            const MeshFace& face = mesh->faces[f];
            if (face.indices.size() != 3) continue;
            colour(face);
            const MeshVertex& n = t.normals[f];
            glNormal3d(n.x, n.y, n.z);
            for (int32_t index : face.indices) corner(index);
        }
        glEnd();
        // The larger faces, from the triangles the tessellator cut them into once.
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glBegin(GL_TRIANGLES);
        for (size_t f = first; f < last; ++f) {
            const MeshFace& face = mesh->faces[f];
            if (face.indices.size() == 3) continue;
            colour(face);
            const MeshVertex& n = t.normals[f];
            glNormal3d(n.x, n.y, n.z);
            for (size_t k = firstTriangle[f]; k < firstTriangle[f + 1]; ++k)
                for (int32_t index : t.corners[k]) corner(index);
        }
        glEnd();
    }
}
