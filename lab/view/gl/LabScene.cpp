#include "lab/view/gl/LabScene.h"

#include "lab/model/EDeviceLabModel.h"
#include "lab/view/LabCamera.h"
#include "lab/view/gl/GLLabRenderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>

namespace {

constexpr char kWatermark[] = "KTCNC Exp";
// The watermark's box: a 65-pixel viewport 5 pixels from the corner showing -40 .. 40.
constexpr int kMarkViewport[4] = {5, 5, 65, 65};
constexpr double kMarkBox = 40.0;
// The mark's text starts at (-30, -40) and fills the box to its right edge.
constexpr double kMarkX = -30.0, kMarkY = -40.0;
constexpr double kMarkEm = 12.0;

void Ortho(const CLabCamera& camera) {
    glOrtho(camera.left, camera.right, camera.bottom, camera.top, CLabCamera::kNear, CLabCamera::kFar);
    glMultMatrixd(camera.extraProjection.data());
}

}  // namespace

void CLabScene::SetUpContext() {
    glListBase(CGLLabRenderer::kViewListBase);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glDisable(GL_LINE_STIPPLE);
    glShadeModel(GL_FLAT);
    glDepthFunc(GL_LEQUAL);
    glLineStipple(1, 0x0707);
    GLubyte checker[128];
    for (int row = 0; row < 32; ++row)
        for (int b = 0; b < 4; ++b) checker[row * 4 + b] = (row / 4) % 2 == 0 ? 0x0F : 0xF0;
    glPolygonStipple(checker);
    glEnable(GL_LIGHTING);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    const GLfloat position[4] = {500.0f, 200.0f, 800.0f, 0.0f};
    const GLfloat grey[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, grey);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, grey);
    glLightfv(GL_LIGHT0, GL_SPECULAR, black);
    glEnable(GL_LIGHT0);
    CGLLabRenderer::CharListBase();
}

void CLabScene::FromColorRef(unsigned colour, float rgb[3]) {
    rgb[0] = (colour & 0xFF) / 255.0f;
    rgb[1] = ((colour >> 8) & 0xFF) / 255.0f;
    rgb[2] = ((colour >> 16) & 0xFF) / 255.0f;
}

void CLabScene::DrawBackground(const tag_LabBackground& background) {
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-40.0, 40.0, -40.0, 40.0, -40.0, 40.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_SMOOTH);
    glNormal3d(0.0, 0.0, 1.0);
    glBegin(GL_QUADS);
    glColor3fv(background.bottom);
    glVertex3d(-40.0, -40.0, 0.0);
    glVertex3d(40.0, -40.0, 0.0);
    glColor3fv(background.top);
    glVertex3d(40.0, 40.0, 0.0);
    glVertex3d(-40.0, 40.0, 0.0);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

void CLabScene::DrawWatermark() {
    const unsigned base = CGLLabRenderer::CharListBase();
    if (base == 0) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(kMarkViewport[0], kMarkViewport[1], kMarkViewport[2], kMarkViewport[3]);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-kMarkBox, kMarkBox, -kMarkBox, kMarkBox, -40.0, 4000.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glNormal3d(0.0, 0.0, 1.0);
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, white);
    glTranslated(kMarkX, kMarkY, 0.0);
    glScaled(kMarkEm, kMarkEm, 1.0);
    glListBase(base);
    glCallLists(static_cast<GLsizei>(sizeof kWatermark - 1), GL_UNSIGNED_BYTE, kWatermark);
    glListBase(CGLLabRenderer::kViewListBase);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void CLabScene::ApplyCamera(const CLabCamera& camera) {
    glViewport(camera.viewport[0], camera.viewport[1], camera.viewport[2], camera.viewport[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    Ortho(camera);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(camera.modelView.data());
}

void CLabScene::RenderFrame(CEDeviceLabModel& model, const CLabCamera& camera, const tag_LabBackground& background,
                            const float clear[3], CGLLabRenderer& renderer) {
    glViewport(camera.viewport[0], camera.viewport[1], camera.viewport[2], camera.viewport[3]);
    glClearColor(clear[0], clear[1], clear[2], 0.5f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawBackground(background);
    DrawWatermark();
    ApplyCamera(camera);
    model.Render(renderer);
    glFlush();
}

tag_LabPickResult CLabScene::Pick(CEDeviceLabModel& model, const CLabCamera& camera, double x, double y, int mask,
                                  CGLLabRenderer& renderer) {
    GLuint buffer[kSelectBufferSize] = {};
    glSelectBuffer(kSelectBufferSize, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    glPushName(0);
    GLint viewport[4] = {camera.viewport[0], camera.viewport[1], camera.viewport[2], camera.viewport[3]};
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(x, viewport[3] - y, kPickSize, kPickSize, viewport);
    Ortho(camera);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixd(camera.modelView.data());
    renderer.SetPicking(true);
    model.DrawForPick(renderer, mask);
    renderer.SetPicking(false);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const GLint hits = glRenderMode(GL_RENDER);
    static_assert(sizeof(GLuint) == sizeof(std::uint32_t));
    return DecodeLabPickHits(reinterpret_cast<const std::uint32_t*>(buffer), kSelectBufferSize, hits);
}
