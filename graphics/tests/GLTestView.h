/*
 * Gives tests a picture of fixed size drawn without a window. The constructor makes the context
 * current on an offscreen surface and binds a frame buffer object; Ready is true only when all of
 * that worked, so callers check it first. Begin clears the picture, sets state and camera and
 * remembers the rectangle; after the drawing, Grab reads the pixels back and At turns a point of
 * that rectangle into a pixel of the grabbed image.
 */
#pragma once
// An offscreen OpenGL compatibility context with a frame buffer, set up as the lab view sets up
// its context (depth test, flat shading, one directional light, an orthographic camera).
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include <GL/gl.h>

#include <memory>

class CGLTestView {
public:
    CGLTestView(int width, int height) : m_width(width), m_height(height) {
        QSurfaceFormat format;
        format.setRenderableType(QSurfaceFormat::OpenGL);
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setVersion(2, 1);
        format.setDepthBufferSize(24);
        m_surface.setFormat(format);
        m_surface.create();
        m_context.setFormat(format);
        if (!m_context.create() || !m_context.makeCurrent(&m_surface)) return;
        QOpenGLFramebufferObjectFormat fboFormat;
        // Without a depth attachment the depth test that Begin enables would have no effect.
        fboFormat.setAttachment(QOpenGLFramebufferObject::Depth);
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(width, height, fboFormat);
        m_ready = m_fbo->isValid() && m_fbo->bind();
    }
    ~CGLTestView() {
        // Deleting the frame buffer calls into GL, so its context has to be current first.
        if (m_ready) m_context.makeCurrent(&m_surface);
        m_fbo.reset();
        m_context.doneCurrent();
    }

    bool Ready() const { return m_ready; }
    // Needs Ready: m_fbo is null when the context could not be made.
    void MakeCurrent() { m_context.makeCurrent(&m_surface); m_fbo->bind(); }

    // Clears to the background and shows the picture rectangle (x0, y0) - (x1, y1) of the same
    // aspect as the view.
    void Begin(double x0, double y0, double x1, double y1) {
        m_view[0] = x0;
        m_view[1] = y0;
        m_view[2] = x1;
        m_view[3] = y1;
        glViewport(0, 0, m_width, m_height);
        glClearColor(0.6f, 0.7f, 0.8f, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_NORMALIZE);
        glShadeModel(GL_FLAT);
        glListBase(1000);
        glLineStipple(1, 0x0707);
        glEnable(GL_LIGHTING);
        // The fourth component 0 makes position a direction, not a place.
        const GLfloat position[4] = {500, 200, 800, 0}, grey[4] = {0.4f, 0.4f, 0.4f, 1}, black[4] = {0, 0, 0, 1};
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glLightfv(GL_LIGHT0, GL_AMBIENT, grey);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, grey);
        glLightfv(GL_LIGHT0, GL_SPECULAR, black);
        glEnable(GL_LIGHT0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(x0, x1, y0, y1, -100000, 100000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    QImage Grab() {
        glFinish();
        return m_fbo->toImage();
    }

    // The colour at a point of the picture rectangle.
    static QColor At(const QImage& image, const double view[4], double x, double y) {
        const int px = int((x - view[0]) / (view[2] - view[0]) * image.width());
        // Image rows count downwards while y grows upwards, hence the subtraction from the top: in
        // a view from 0 to 100 on 200 rows, y = 75 gives (100 - 75) / 100 * 200 = row 50.
        const int py = int((view[3] - y) / (view[3] - view[1]) * image.height());
        return image.pixelColor(px, py);
    }
    QColor At(const QImage& image, double x, double y) const { return At(image, m_view, x, y); }

private:
    int m_width, m_height;
    double m_view[4] = {0, 0, 1, 1};
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    bool m_ready = false;
};
