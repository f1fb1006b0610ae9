// The query and frame buffer entry points of OpenGL 1.5 and 3.0 come from the library itself.
#define GL_GLEXT_PROTOTYPES
#include "lab/view/gl/LabScene.h"

#include "lab/model/EDeviceLabModel.h"
#include "lab/view/LabCamera.h"
#include "lab/view/gl/GLLabRenderer.h"

#include <QOpenGLFramebufferObject>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <vector>

namespace {

// An array and not a pointer, as DrawWatermark takes the text's length from its sizeof.
constexpr char kWatermark[] = "KTCNC Exp";
// The watermark's box shows -40 .. 40.
constexpr const int* kMarkViewport = CLabScene::kWatermarkViewport;
constexpr double kMarkBox = 40.0;
// The mark's text starts at (-30, -40) and fills the box to its right edge.
constexpr double kMarkX = -30.0, kMarkY = -40.0;
// One unit of a character list becomes 12 box units; the 80 unit box fills 65 pixels, so that is
// 12 * 65 / 80 = 9.75 pixels.
constexpr double kMarkEm = 12.0;

// Multiplies onto the current matrix and loads no identity itself: ApplyCamera and Pick load it
// first, and Pick puts its pick matrix in between. The extra projection acts on eye coordinates
// before glOrtho does.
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
    // At equal depth the later drawing wins. CPictureImages::Draw declines to draw from its images
    // under any other depth function.
    glDepthFunc(GL_LEQUAL);
    // Bits are used from the lowest up: three pixels on, five off, twice in the 16. The pattern is
    // only set here; stippling stays off until a drawing enables it.
    glLineStipple(1, 0x0707);
    GLubyte checker[128];
    // Four rows of 0x0F, then four of 0xF0: checks of 4 by 4 pixels, repeating every 8.
    for (int row = 0; row < 32; ++row)
        for (int b = 0; b < 4; ++b) checker[row * 4 + b] = (row / 4) % 2 == 0 ? 0x0F : 0xF0;
    glPolygonStipple(checker);
    glEnable(GL_LIGHTING);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    // The last component 0 makes this a direction. GL turns it by the model-view matrix current at
    // this call and keeps it in eye coordinates, so cameras loaded later do not move the light.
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

// Red is the lowest byte and the top byte is ignored: 0x00FF8000 gives 0, 128 / 255 = 0.502 and 1.
void CLabScene::FromColorRef(unsigned colour, float rgb[3]) {
    rgb[0] = (colour & 0xFF) / 255.0f;
    rgb[1] = ((colour >> 8) & 0xFF) / 255.0f;
    rgb[2] = ((colour >> 16) & 0xFF) / 255.0f;
}

void CLabScene::DrawBackground(const tag_LabBackground& background) {
    // Brings back the enables, shade model and polygon mode. The matrices and matrix mode are not
    // among these groups and are put back by hand; the current colour and normal stay changed.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-40.0, 40.0, -40.0, 40.0, -40.0, 40.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // With the test off no depth is written either, so the cleared depth stays and the lab draws
    // over the gradient.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Under the context's flat shading the quad would take its last corner's colour, the top one,
    // throughout.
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
    // Text at z = 0 gets depth 40 / 4040, about 0.01. With the depth test on it therefore stays in
    // front of whatever the lab draws deeper at the same pixels.
    glOrtho(-kMarkBox, kMarkBox, -kMarkBox, kMarkBox, -40.0, 4000.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glNormal3d(0.0, 0.0, 1.0);
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, white);
    // Translation before scaling keeps the start in box units: a point at 1 in a list lands at -30
    // + 12 = -18.
    glTranslated(kMarkX, kMarkY, 0.0);
    glScaled(kMarkEm, kMarkEm, 1.0);
    glListBase(base);
    // Each byte is added to the list base, so 'K' (75) calls list base + 75. The 1 taken off
    // leaves out the terminating zero.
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

void CLabScene::BeginFrame(const CLabCamera& camera, const tag_LabBackground& background, const float clear[3],
                           CGLLabRenderer& renderer) {
    // The background fills whatever viewport is set, so this one is needed before ApplyCamera sets
    // it again after the watermark.
    glViewport(camera.viewport[0], camera.viewport[1], camera.viewport[2], camera.viewport[3]);
    glClearColor(clear[0], clear[1], clear[2], 0.5f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawBackground(background);
    DrawWatermark();
    ApplyCamera(camera);
    renderer.BeginFrame();
    renderer.ForgetLineState();
}

void CLabScene::RenderFrame(CEDeviceLabModel& model, const CLabCamera& camera, const tag_LabBackground& background,
                            const float clear[3], CGLLabRenderer& renderer, CLabFrameCache* cache) {
    if (cache) {
        cache->Render(model, camera, background, clear, renderer);
        return;
    }
    BeginFrame(camera, background, clear, renderer);
    model.Render(renderer);
    renderer.Flush();
    glFlush();
}

// Draws the items into a small off-screen buffer, reads back colours as ids along with their
// depths, and has ResolveLabPick match them to the names of the pass. With `all`, a second pass
// counts samples without regard to depth.
tag_LabPickResult CLabScene::Pick(CEDeviceLabModel& model, const CLabCamera& camera, double x, double y, int mask,
                                  bool all, CGLLabRenderer& renderer) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    QOpenGLFramebufferObject* target = renderer.PickTarget(kPickSize);
    // Returns before any attribute or matrix is pushed, so there is nothing to pop.
    if (!target || !target->bind()) return {};
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(0, 0, kPickSize, kPickSize);
    // Lighting, blending or dithering would change the colours, which must come back bit for bit
    // as ids.
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_DITHER);
    glDisable(GL_LINE_STIPPLE);
    glShadeModel(GL_FLAT);
    // Textures the pictures switch on must not colour the ids.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_PRIMARY_COLOR);
    GLint viewport[4] = {camera.viewport[0], camera.viewport[1], camera.viewport[2], camera.viewport[3]};
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Window y counts from the bottom: y = 100 in a viewport 600 high gives 500. The pick matrix
    // must come before the camera's projection, as it enlarges what that yields.
    gluPickMatrix(x, viewport[3] - y, kPickSize, kPickSize, viewport);
    Ortho(camera);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixd(camera.modelView.data());

    // The items in front: the first drawn keeps a pixel of equal depth.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Only what may reach into the pick box is drawn.
    double area[4] = {1e300, 1e300, -1e300, -1e300};
    for (const double dx : {-1.0, 1.0})
        for (const double dy : {-1.0, 1.0}) {
            // The box's corners half way into the depth range: for x = 100, y = 50 and height 600,
            // x is 99 or 101 and y 549 or 551.
            const double window[3] = {x + dx * kPickSize / 2.0, viewport[3] - y + dy * kPickSize / 2.0, 0.5};
            double world[3];
            if (!camera.Unproject(window, world)) continue;
            area[0] = std::min(area[0], world[0]), area[1] = std::min(area[1], world[1]);
            area[2] = std::max(area[2], world[0]), area[3] = std::max(area[3], world[1]);
        }
    // If no corner could be unprojected the area is still inverted (1e300 > -1e300), and null is
    // passed in its place.
    const double* near = area[0] <= area[2] ? area : nullptr;
    renderer.BeginPickPass(CGLLabRenderer::PickPass::Colour);
    model.DrawForPick(renderer, mask, near);
    const std::vector<std::pair<int, int>> names = renderer.EndPickPass();
    GLubyte colours[kPickSize * kPickSize * 4];
    GLfloat depths[kPickSize * kPickSize];
    glReadPixels(0, 0, kPickSize, kPickSize, GL_RGBA, GL_UNSIGNED_BYTE, colours);
    glReadPixels(0, 0, kPickSize, kPickSize, GL_DEPTH_COMPONENT, GL_FLOAT, depths);
    std::vector<tag_LabPickPixel> pixels;
    // Red is the low byte: 5, 1, 0 reads as 5 + 256 = 261. Pixels nothing was drawn on read 0 from
    // the clear. Indices 0 and 1 are the lower row, 2 and 3 the upper.
    for (int i = 0; i < kPickSize * kPickSize; ++i)
        pixels.push_back({colours[i * 4] | unsigned(colours[i * 4 + 1]) << 8 | unsigned(colours[i * 4 + 2]) << 16, depths[i]});

    // Every item in the box, hidden or not.
    std::vector<unsigned> samples;
    if (all) {
        // Hidden items must pass too, so depth is neither compared nor written; colours are masked
        // because only the sample counts matter here.
        glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_FALSE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        renderer.BeginPickPass(CGLLabRenderer::PickPass::Queries);
        model.DrawForPick(renderer, mask, near);
        renderer.EndPickPass();
        samples = renderer.PickSamples();
    }

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    renderer.ForgetLineState();
    target->release();
    // Qt's release binds the context's default frame buffer, which need not be the one bound when
    // the pick began.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // The box is centred on the corner between four pixels: the pointer's own pixel is the one
    // right of the centre in the lower row the pixels are read from.
    return ResolveLabPick(names, pixels, samples, kPickPointerPixel);
}
