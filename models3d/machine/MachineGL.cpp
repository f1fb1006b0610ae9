/*
 * Wraps the few OpenGL calls that the machine models share, so that materials, stipple, normals
 * and list deletion are handled alike.
 */
#include "models3d/machine/MachineGL.h"

#include <GL/gl.h>

#include <cmath>

namespace machine_gl {

CLUMOGL& Gl() {
    // The fallback object is created on first need and then kept for later calls.
    if (CLUMOGL* gl = GetLumoGL()) return *gl;
    static CLUMOGL own;
    return own;
}

void Colour(const float c[4], bool twoSided) {
    glMaterialfv(twoSided ? GL_FRONT_AND_BACK : GL_FRONT, GL_AMBIENT_AND_DIFFUSE, c);
}

void SetCheckerStipple() {
    GLubyte pattern[128];
    // 0xAA and 0x55 are complementary bit patterns, which shifts every other row by one pixel.
    for (int row = 0; row < 32; ++row)
        for (int i = 0; i < 4; ++i) pattern[row * 4 + i] = row % 2 == 0 ? 0xAA : 0x55;
    glPolygonStipple(pattern);
}

void Triangle(const double a[3], const double b[3], const double c[3]) {
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    glNormal3d(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]);
    glVertex3dv(a);
    glVertex3dv(b);
    glVertex3dv(c);
}

void DeleteList(unsigned& list) {
    if (list != 0 && glIsList(list)) glDeleteLists(list, 1);
    list = 0;
}

}  // namespace machine_gl
