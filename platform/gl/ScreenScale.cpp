/*
 * Measures the current transformation by carrying each unit axis vector through the modelview and
 * projection matrices and taking its length in viewport pixels.
 */
#include "platform/gl/ScreenScale.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace kt {

double PixelsPerUnit(int axes) {
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    double pixels = 0.0;
    for (int axis = 0; axis < std::min(axes, 3); ++axis) {
        double window[2] = {};
        for (int row = 0; row < 2; ++row) {
            double clip = 0.0;
            // Matrices are stored by column. Clip space spans 2 units, so 0.01 across an 800-pixel
            // viewport gives 4 pixels.
            for (int k = 0; k < 4; ++k) clip += projection[k * 4 + row] * modelView[axis * 4 + k];
            window[row] = clip * viewport[2 + row] / 2.0;
        }
        pixels = std::max(pixels, std::hypot(window[0], window[1]));
    }
    return pixels;
}

}  // namespace kt
