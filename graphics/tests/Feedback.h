#pragma once
// What a drawing sends to GL, caught in feedback mode: the primitives after the transformation,
// turned back into model coordinates of a cube view (identity model view, orthographic box of
// half size L on a square viewport).
#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <vector>

namespace kt_test {

struct FeedbackPoint {
    double x, y, z;
};

struct FeedbackPrimitive {
    GLenum kind;  // GL_POLYGON_TOKEN, GL_LINE_TOKEN or GL_POINT_TOKEN
    std::vector<FeedbackPoint> points;
};

class CFeedbackView {
public:
    // The viewport must be `pixels` square; the box reaches from -half to half on every axis.
    CFeedbackView(int pixels, double half) : m_pixels(pixels), m_half(half) {}

    std::vector<FeedbackPrimitive> Capture(const std::function<void()>& draw, bool cullBack = false) const {
        glViewport(0, 0, m_pixels, m_pixels);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-m_half, m_half, -m_half, m_half, -m_half, m_half);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (cullBack) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
        std::vector<GLfloat> buffer(1 << 20);
        glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        const GLint used = glRenderMode(GL_RENDER);
        glDisable(GL_CULL_FACE);
        std::vector<FeedbackPrimitive> out;
        for (GLint i = 0; i < used;) {
            const GLenum token = GLenum(buffer[i++]);
            int count = 0;
            if (token == GL_POLYGON_TOKEN) {
                count = int(buffer[i++]);
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                count = 2;
            } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                       token == GL_COPY_PIXEL_TOKEN) {
                count = 1;
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                ++i;
                continue;
            }
            FeedbackPrimitive p{token == GL_LINE_RESET_TOKEN ? GLenum(GL_LINE_TOKEN) : token, {}};
            for (int k = 0; k < count; ++k, i += 3)
                p.points.push_back({buffer[i] / m_pixels * 2 * m_half - m_half, buffer[i + 1] / m_pixels * 2 * m_half - m_half,
                                    m_half * (1 - 2 * buffer[i + 2])});
            out.push_back(std::move(p));
        }
        return out;
    }

private:
    int m_pixels;
    double m_half;
};

}  // namespace kt_test
