// Model and drawing files of the machining side.
#include "graphics/LUMOGL.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace {

constexpr float kModelColour[4] = {0.0f, 0.3f, 0.5f, 0.5f};

}  // namespace

int CLUMOGL::BuildFacetModelList(unsigned& list, const std::string& path) {
    // glIsList keeps a stale name from being deleted. The caller's name is zeroed before anything
    // can fail, so an early return never leaves it naming the deleted list.
    if (list != 0 && glIsList(list)) glDeleteLists(list, 1);
    list = 0;
    std::vector<_stl_triangle> triangles;
    int error = kReadDone;
    std::string why;
    LoadFacetModel(path, kModelColour, triangles, error, &why);
    if (error != kReadDone) {
        if (error == kReadDamaged) Log(path + ": " + why);
        return 0;
    }
    // Taken only after the file has been read, so a failed read uses up no list name.
    const GLuint made = glGenLists(1);
    if (made == 0) return 0;
    glNewList(made, GL_COMPILE);
    const float* colour = nullptr;
    glBegin(GL_TRIANGLES);
    for (const _stl_triangle& t : triangles) {
        // Null at first, so the first triangle sets the material; after that only a change of
        // colour does. The pointer refers into `triangles`, which must not be altered during the
        // loop.
        if (!colour || !std::equal(colour, colour + 4, t.material)) {
            colour = t.material;
            glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, colour);
        }
        glNormal3dv(t.normal);
        for (const double* v : t.vertices) glVertex3dv(v);
    }
    glEnd();
    glEndList();
    list = made;
    return 1;
}

void CLUMOGL::LoadDrawingFile(const std::string& path, const float material[4], CDrawingRecords& records,
                              int& error) {
    std::string why;
    ::LoadDrawingFile(path, material, records, error, &why, DrawingTextAngle::Zero);
    if (error == kReadNoFile) error = kReadDone;
    if (error == kReadDamaged) Log(path + ": " + why);
}
