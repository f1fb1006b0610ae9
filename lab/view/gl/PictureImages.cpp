// The shader and frame buffer entry points of OpenGL 2.0 and 3.0 come from the library itself.
#define GL_GLEXT_PROTOTYPES
#include "lab/view/gl/PictureImages.h"

#include "lab/picture/EDevice.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>


namespace {

// Lines up to 4 pixels wide and dashes reach this far past the picture's box.
constexpr int kMargin = 4;
// Larger pictures are few on the screen at once: drawn as they are.
constexpr long kMaxImagePixels = 512L * 512L;
constexpr size_t kMaxBytes = 96u << 20;
// Frames an unused image is kept for (a lamp blinking, a highlight moving on and back).
constexpr long kKeepFrames = 8;
// The pipeline places corners to a 256th of a pixel: finer differences draw the same pixels.
constexpr double kSubpixels = 256.0;
// A stand-in is stretched by at most this much either way: further, its pixels grow coarse (in)
// or thin lines break up (out), and an image made at the new scale takes over.
constexpr double kMaxStretch = 1.5;

constexpr char kVertexShader[] = R"(#version 130
void main() { gl_Position = gl_Vertex; }
)";
// Pixels the picture did not touch keep the far depth of the clear.
constexpr char kFragmentShader[] = R"(#version 130
uniform sampler2D colour;
uniform sampler2D depth;
uniform vec2 origin;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy - origin);
    float d = texelFetch(depth, at, 0).r;
    if (d >= 1.0) discard;
    gl_FragColor = texelFetch(colour, at, 0);
    gl_FragDepth = d;
}
)";
// An image made at another scale: each pixel takes the texel its centre falls on.
constexpr char kStandInShader[] = R"(#version 130
uniform sampler2D colour;
uniform sampler2D depth;
uniform vec2 origin;
uniform vec2 scale;
uniform vec2 offset;
uniform vec2 size;
void main() {
    vec2 t = floor((gl_FragCoord.xy - origin) / scale + offset);
    if (t.x < 0.0 || t.y < 0.0 || t.x >= size.x || t.y >= size.y) discard;
    ivec2 at = ivec2(t);
    float d = texelFetch(depth, at, 0).r;
    if (d >= 1.0) discard;
    gl_FragColor = texelFetch(colour, at, 0);
    gl_FragDepth = d;
}
)";

template <class T>
void Append(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

unsigned Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The program of the two shaders, its samplers on units 0 and 1; 0 when it cannot be made.
unsigned Link(const char* fragmentSource) {
    const unsigned vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const unsigned fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    if (vertex != 0 && fragment != 0) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok) {
            glUseProgram(program);
            glUniform1i(glGetUniformLocation(program, "colour"), 0);
            glUniform1i(glGetUniformLocation(program, "depth"), 1);
            glUseProgram(0);
        } else {
            glDeleteProgram(program);
            program = 0;
        }
    }
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    return program;
}

// Draws the image's textures over the window rectangle with the program in use, which is then
// left.
void DrawQuad(unsigned colour, unsigned depth, const int viewport[4], double x0, double y0, double x1, double y1) {
    const auto ndcX = [&](double px) { return (px - viewport[0]) * 2.0 / viewport[2] - 1.0; };
    const auto ndcY = [&](double py) { return (py - viewport[1]) * 2.0 / viewport[3] - 1.0; };
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour);
    glBegin(GL_QUADS);
    glVertex2d(ndcX(x0), ndcY(y0));
    glVertex2d(ndcX(x1), ndcY(y0));
    glVertex2d(ndcX(x1), ndcY(y1));
    glVertex2d(ndcX(x0), ndcY(y1));
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
}

unsigned NewTexture(GLint format, GLenum layout, GLenum type, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, type, nullptr);
    return texture;
}

}  // namespace

CPictureImages::~CPictureImages() {
    // Objects of a context that is gone went with it.
    for (auto& [key, image] : m_images) Forget(image);
    if (m_framebuffer != 0 && glIsFramebuffer(m_framebuffer)) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_program != 0 && glIsProgram(m_program)) glDeleteProgram(m_program);
    if (m_standInProgram != 0 && glIsProgram(m_standInProgram)) glDeleteProgram(m_standInProgram);
}

void CPictureImages::Forget(Image& image) {
    for (const unsigned texture : {image.colour, image.depth})
        if (texture != 0 && glIsTexture(texture)) glDeleteTextures(1, &texture);
    image.colour = image.depth = 0;
    m_bytes -= size_t(image.width) * size_t(image.height) * 8;
}

void CPictureImages::BeginFrame() {
    ++m_frame;
    // While the view zooms every frame, images made would not be drawn again: they are made from
    // the second frame at a scale on.
    double m[16], p[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::array<float, 6> scale{};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 2; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += p[k * 4 + row] * m[col * 4 + k];
            scale[col * 2 + row] = float(sum * viewport[2 + row]);
        }
    m_scaleSettled = scale == m_scale;
    // A pan by part of a pixel may change the scale in its last bits: no zoom. Nor is the first
    // frame one (its pictures are drawn as they are, as by a renderer without stand-ins).
    double largest = 0.0, change = 0.0;
    for (size_t i = 0; i < scale.size(); ++i) {
        largest = std::max(largest, double(std::fabs(scale[i])));
        change = std::max(change, double(std::fabs(scale[i] - m_scale[i])));
    }
    m_scaleChanged = m_frame > 1 && change > 1e-6 * largest;
    m_scale = scale;
    for (auto it = m_images.begin(); it != m_images.end();) {
        if (it->second.lastUsed < m_frame - kKeepFrames || (m_bytes > kMaxBytes && it->second.lastUsed < m_frame - 1)) {
            Forget(it->second);
            it = m_images.erase(it);
        } else {
            ++it;
        }
    }
}

bool CPictureImages::Program() {
    if (m_program != 0 || m_programFailed) return m_program != 0;
    m_program = Link(kFragmentShader);
    m_programFailed = m_program == 0;
    if (m_program != 0) m_originUniform = glGetUniformLocation(m_program, "origin");
    return m_program != 0;
}

bool CPictureImages::StandInProgram() {
    if (m_standInProgram != 0 || m_standInProgramFailed) return m_standInProgram != 0;
    m_standInProgram = Link(kStandInShader);
    m_standInProgramFailed = m_standInProgram == 0;
    const char* names[4] = {"origin", "scale", "offset", "size"};
    for (int i = 0; i < 4 && m_standInProgram != 0; ++i)
        m_standInUniforms[i] = glGetUniformLocation(m_standInProgram, names[i]);
    return m_standInProgram != 0;
}

void CPictureImages::Describe(Image& image, const Placement& at, double partX, double partY) {
    const double* c = at.c;
    const double linear[6] = {c[0] * at.sx, c[4] * at.sx, c[8] * at.sx, c[1] * at.sy, c[5] * at.sy, c[9] * at.sy};
    for (int i = 0; i < 6; ++i) image.linear[i] = float(linear[i]);
    const double depth[4] = {c[2], c[6], c[10], c[14]};
    for (int i = 0; i < 4; ++i) image.depthRow[i] = float(depth[i]);
    image.part[0] = float(partX), image.part[1] = float(partY);
}

bool CPictureImages::DrawStandIn(const std::string& state, const Placement& at, const int viewport[4],
                                 const BeforeDrawing& beforeDrawing) {
    const auto latest = m_latest.find(state);
    if (latest == m_latest.end()) return false;
    const auto found = m_images.find(latest->second);
    if (found == m_images.end() || found->second.colour == 0) {
        m_latest.erase(latest);
        return false;
    }
    Image& image = found->second;
    // Only a scale along the window's axes stretches the image into the picture: the same depths,
    // and each window row a multiple of what it was.
    const double* c = at.c;
    const double depth[4] = {c[2], c[6], c[10], c[14]};
    for (int i = 0; i < 4; ++i)
        if (float(depth[i]) != image.depthRow[i]) return false;
    const double linear[6] = {c[0] * at.sx, c[4] * at.sx, c[8] * at.sx, c[1] * at.sy, c[5] * at.sy, c[9] * at.sy};
    double k[2];
    for (int row = 0; row < 2; ++row) {
        const float* then = image.linear + 3 * row;
        const double* now = linear + 3 * row;
        int largest = 0;
        for (int j = 1; j < 3; ++j)
            if (std::fabs(then[j]) > std::fabs(then[largest])) largest = j;
        if (then[largest] == 0.0f) return false;
        k[row] = now[largest] / then[largest];
        if (!(k[row] >= 1.0 / kMaxStretch && k[row] <= kMaxStretch)) return false;
        for (int j = 0; j < 3; ++j)
            if (std::fabs(now[j] - k[row] * then[j]) > 1e-4 * std::fabs(now[largest])) return false;
    }
    if (!StandInProgram()) return false;
    // The image's corner as far from the picture's origin as at its own scale, times the stretch.
    const double x0 = at.tx + k[0] * (image.x - image.part[0]), x1 = x0 + k[0] * image.width;
    const double y0 = at.ty + k[1] * (image.y - image.part[1]), y1 = y0 + k[1] * image.height;
    if (beforeDrawing)
        beforeDrawing({float(std::floor(x0)), float(std::floor(y0)), float(std::ceil(x1)), float(std::ceil(y1))});
    glUseProgram(m_standInProgram);
    glUniform2f(m_standInUniforms[0], float(at.tx), float(at.ty));
    glUniform2f(m_standInUniforms[1], float(k[0]), float(k[1]));
    glUniform2f(m_standInUniforms[2], image.part[0] - float(image.x), image.part[1] - float(image.y));
    glUniform2f(m_standInUniforms[3], float(image.width), float(image.height));
    DrawQuad(image.colour, image.depth, viewport, x0, y0, x1, y1);
    Restore(image.left);
    image.lastUsed = m_frame;
    ++m_standIns;
    return true;
}

bool CPictureImages::Draw(CEDevice& device, bool highlightBox, bool faultBox, const BeforeDrawing& beforeDrawing,
                          std::array<float, 4>* covers) {
    if (covers) *covers = {0.0f, 0.0f, -1.0f, -1.0f};
    double box[6];
    if (!device.DrawsDepthTestedWithin(highlightBox || faultBox, box) || !Program()) return false;
    // What the image's pixels would be merged with in ways an image cannot give.
    for (const GLenum state : {GL_BLEND, GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_ALPHA_TEST, GL_COLOR_LOGIC_OP})
        if (glIsEnabled(state)) return false;
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    if (!glIsEnabled(GL_DEPTH_TEST) || !depthWrites || depthFunc != GL_LEQUAL) return false;

    double m[16], p[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetIntegerv(GL_VIEWPORT, viewport);
    double c[16];
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += p[k * 4 + row] * m[col * 4 + k];
            c[col * 4 + row] = sum;
        }
    // Only a parallel projection keeps a picture's pixels as they are when it moves by whole pixels.
    if (c[3] != 0.0 || c[7] != 0.0 || c[11] != 0.0 || c[15] != 1.0) return false;
    const double sx = viewport[2] / 2.0, sy = viewport[3] / 2.0;
    const double tx = viewport[0] + (c[12] + 1.0) * sx, ty = viewport[1] + (c[13] + 1.0) * sy;
    double wholeX = std::floor(tx), wholeY = std::floor(ty);
    long partX = std::lround((tx - wholeX) * kSubpixels), partY = std::lround((ty - wholeY) * kSubpixels);
    if (partX == long(kSubpixels)) partX = 0, wholeX += 1.0;
    if (partY == long(kSubpixels)) partY = 0, wholeY += 1.0;

    // The window rectangle of the box, from the whole pixel of the picture's origin.
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (int corner = 0; corner < 8; ++corner) {
        const double q[3] = {box[corner & 1 ? 3 : 0], box[corner & 2 ? 4 : 1], box[corner & 4 ? 5 : 2]};
        const double x = (c[0] * q[0] + c[4] * q[1] + c[8] * q[2]) * sx + tx - wholeX;
        const double y = (c[1] * q[0] + c[5] * q[1] + c[9] * q[2]) * sy + ty - wholeY;
        const double z = c[2] * q[0] + c[6] * q[1] + c[10] * q[2] + c[14];
        // Parts beyond the near or far plane are cut off, and would be wherever the picture stands.
        if (!(z >= -1.0 && z <= 1.0)) return false;
        lo[0] = std::min(lo[0], x), lo[1] = std::min(lo[1], y);
        hi[0] = std::max(hi[0], x), hi[1] = std::max(hi[1], y);
    }
    const int x = int(std::floor(lo[0])) - kMargin, y = int(std::floor(lo[1])) - kMargin;
    const int width = int(std::ceil(hi[0])) + kMargin - x, height = int(std::ceil(hi[1])) + kMargin - y;
    const int x0 = int(wholeX) + x, y0 = int(wholeY) + y;
    if (covers) *covers = {float(x0), float(y0), float(x0 + width), float(y0 + height)};
    const std::string state = StateKey(device, highlightBox, faultBox);
    if (x0 >= viewport[0] + viewport[2] || y0 >= viewport[1] + viewport[3] || x0 + width <= viewport[0] ||
        y0 + height <= viewport[1]) {
        const auto left = m_leftovers.find(state);
        if (left == m_leftovers.end()) return false;
        Restore(left->second);
        ++m_leftOut;
        return true;
    }
    // A picture partly out of view would miss its cut parts when the view moves on.
    const bool fits = long(width) * height <= kMaxImagePixels && x0 >= viewport[0] && y0 >= viewport[1] &&
                      x0 + width <= viewport[0] + viewport[2] && y0 + height <= viewport[1] + viewport[3];
    std::string key;
    auto found = m_images.end();
    if (fits) {
        key = state;
        for (const int i : {0, 4, 8}) Append(key, float(c[i] * sx)), Append(key, float(c[i + 1] * sy));
        for (const int i : {2, 6, 10, 14}) Append(key, float(c[i]));
        Append(key, partX), Append(key, partY), Append(key, x), Append(key, y), Append(key, width), Append(key, height);
        found = m_images.find(key);
    }
    Placement placement;
    std::copy(c, c + 16, placement.c);
    placement.sx = sx, placement.sy = sy, placement.tx = tx, placement.ty = ty;
    if (found == m_images.end() && !m_scaleSettled) {
        // A scale that is likely to change again (the view zooms): an image of a scale near it
        // stands in, or one made now stands in for the frames that follow.
        if (!m_standInsOn || !m_scaleChanged) return false;
        if (DrawStandIn(state, placement, viewport, beforeDrawing)) return true;
    }
    if (!fits) return false;
    Image& image = found != m_images.end() ? found->second : m_images[key];
    if (image.colour == 0) {
        image.x = x, image.y = y, image.width = width, image.height = height;
        if (!Make(device, highlightBox, faultBox, image, viewport, x0, y0)) {
            Forget(image);
            m_images.erase(key);
            return false;
        }
        Describe(image, placement, partX / kSubpixels, partY / kSubpixels);
        if (m_leftovers.size() > 4096) m_leftovers.clear();
        m_leftovers[state] = image.left;
        if (m_latest.size() > 4096) m_latest.clear();
        m_latest[state] = key;
    }
    image.lastUsed = m_frame;

    if (beforeDrawing)
        beforeDrawing({float(x0), float(y0), float(x0 + width), float(y0 + height)});
    glUseProgram(m_program);
    glUniform2f(m_originUniform, float(x0), float(y0));
    DrawQuad(image.colour, image.depth, viewport, x0, y0, x0 + width, y0 + height);

    Restore(image.left);
    return true;
}

std::string CPictureImages::StateKey(CEDevice& device, bool highlightBox, bool faultBox) {
    std::string state;
    Append(state, &device);
    Append(state, device.GetCurrentFrame());
    Append(state, highlightBox), Append(state, faultBox);
    Append(state, CEDevice::ListsGeneration());
    return state;
}

void CPictureImages::Drawn(CEDevice& device, bool highlightBox, bool faultBox) {
    double box[6];
    if (!device.DrawsDepthTestedWithin(highlightBox || faultBox, box)) return;
    std::string state = StateKey(device, highlightBox, faultBox);
    if (m_leftovers.count(state)) return;
    if (m_leftovers.size() > 4096) m_leftovers.clear();
    Capture(m_leftovers[std::move(state)]);
}

void CPictureImages::Capture(Leftover& left) {
    glGetFloatv(GL_CURRENT_NORMAL, left.normal);
    glGetFloatv(GL_CURRENT_COLOR, left.colour);
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, left.front);
    glGetMaterialfv(GL_BACK, GL_DIFFUSE, left.back);
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, left.specular);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &left.shininess);
}

void CPictureImages::Restore(const Leftover& left) {
    glNormal3fv(left.normal);
    glColor4fv(left.colour);
    glDisable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, left.front);
    glMaterialfv(GL_BACK, GL_AMBIENT_AND_DIFFUSE, left.back);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, left.specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, left.shininess);
    glLineWidth(1.0f);
    glDisable(GL_LINE_STIPPLE);
}

bool CPictureImages::Make(CEDevice& device, bool highlightBox, bool faultBox, Image& image, const int viewport[4],
                          int x0, int y0) {
    GLint drawTarget = 0, readTarget = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawTarget);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readTarget);
    if (m_framebuffer == 0) glGenFramebuffers(1, &m_framebuffer);
    image.colour = NewTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, image.width, image.height);
    image.depth = NewTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, image.width, image.height);
    glBindTexture(GL_TEXTURE_2D, 0);
    m_bytes += size_t(image.width) * size_t(image.height) * 8;
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image.colour, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, image.depth, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // The same matrices; the window moved by whole pixels to the image's corner.
        glViewport(viewport[0] - x0, viewport[1] - y0, viewport[2], viewport[3]);
        const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 0.0f}, far = 1.0f;
        glClearBufferfv(GL_COLOR, 0, none);
        glClearBufferfv(GL_DEPTH, 0, &far);
        device.Draw(highlightBox ? 1 : 0, 0, faultBox ? 1 : 0);
        Capture(image.left);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        ++m_made;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawTarget));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readTarget));
    return complete;
}
