/*
 * Keeps the process-wide state behind the drawing code: the circle resolution, the log sink and an
 * unowned pointer to the current CLUMOGL. MakeGlobalLumoGL publishes that pointer for GetLumoGL,
 * and the deleter of the shared_ptr it returns withdraws it. Materials pass between 17 floats, a
 * 72-byte record and the GL state. GetPixelSize reads the viewport and matrices as they stand, so
 * the view must be set up before it is called.
 */
#include "graphics/LUMOGL.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

int g_nCircleQuality = 1;
int g_nCircleSegments = 12;
double g_dCircleStep = 0.5235987666666667;

namespace {

CLUMOGL* g_pLumoGL = nullptr;

// A function-local static is built on first use, so a sink can be set even while other globals are
// still being initialised.
std::function<void(const std::string&)>& LogSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

}  // namespace

void UpdateCircleSegments() {
    // The steps of levels 0, 1 and 3 are those of a pi of 3.1415926.
    static const struct {
        int segments;
        double step;
    } kLevels[] = {{12, 0.5235987666666667}, {24, 0.26179938333333336}, {36, 0.17453292519943295},
                   {48, 0.13089969166666668}};
    // Checked before indexing. A level such as 4 leaves both globals alone, so count and step
    // still belong together.
    if (g_nCircleQuality < 0 || g_nCircleQuality >= int(std::size(kLevels))) return;
    g_nCircleSegments = kLevels[g_nCircleQuality].segments;
    g_dCircleStep = kLevels[g_nCircleQuality].step;
}

void GLMaterial::Set(float ar, float ag, float ab, float aa, float dr, float dg, float db, float da, float sr,
                     float sg, float sb, float sa, float er, float eg, float eb, float ea, float shine) {
    // Assigns only the base part, so `flag` keeps its value.
    static_cast<CGLMaterial&>(*this) = CGLMaterial{{ar, ag, ab, aa}, {dr, dg, db, da}, {sr, sg, sb, sa}, {er, eg, eb, ea}, shine};
}

GLMaterial GLMaterial::FromRecord(const unsigned char record[72]) {
    GLMaterial m;
    float v[17];
    // Copies 68 bytes, which leaves the flag at offset 68. memcpy also allows a record that is not
    // aligned for floats.
    std::memcpy(v, record, sizeof v);
    m.Set(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14], v[15], v[16]);
    m.flag = record[68];
    return m;
}

void GLMaterial::ToRecord(unsigned char record[72]) const {
    // Clearing first gives the padding bytes 69 to 71 a fixed value.
    std::memset(record, 0, 72);
    std::memcpy(record, ambient, 16);
    std::memcpy(record + 16, diffuse, 16);
    std::memcpy(record + 32, specular, 16);
    std::memcpy(record + 48, emission, 16);
    std::memcpy(record + 64, &shininess, 4);
    record[68] = flag;
}

double GetPixelSize(int n) {
    if (n <= 0) return 1.0;
    GLint viewport[4];
    GLdouble model[16], projection[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    GLdouble wx, wy, wz;
    if (!gluProject(0, 0, 0, model, projection, viewport, &wx, &wy, &wz)) return 1.0;
    GLPoint3D a, b;
    // A second depth on the same pixel ray, kept below 1: 0.5 gives 0.6, but 0.95 gives 0.85.
    const double nearer = wz + 0.1 < 1.0 ? wz + 0.1 : wz - 0.1;
    if (!gluUnProject(wx + n, wy, wz, model, projection, viewport, &a.x, &a.y, &a.z) ||
        !gluUnProject(wx + n, wy, nearer, model, projection, viewport, &b.x, &b.y, &b.z))
        return 1.0;
    // The ray through that pixel, cut with the plane through the origin across it.
    GLPoint3D d{b.x - a.x, b.y - a.y, b.z - a.z};
    if (!Normalize3D(d)) return 1.0;
    GLPoint3D x;
    IntersectSegmentPlane(a, {a.x + 100 * d.x, a.y + 100 * d.y, a.z + 100 * d.z}, {0, 0, 0}, d, x);
    // The offset spans n pixels, so the result is the length of one: 5 units across 10 pixels give
    // 0.5.
    const double size = std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z) / n;
    return std::isfinite(size) ? size : 1.0;
}

CLUMOGL::CLUMOGL() : m_font(std::make_unique<CGLFont>()) {}

CLUMOGL::~CLUMOGL() = default;

void CLUMOGL::SetLogSink(std::function<void(const std::string&)> sink) { LogSink() = std::move(sink); }

void CLUMOGL::Log(const std::string& text) {
    if (LogSink())
        LogSink()(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

void CLUMOGL::ApplyMaterial(const CGLMaterial& material) {
    glMaterialfv(GL_FRONT, GL_AMBIENT, material.ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, material.diffuse);
    glMaterialfv(GL_FRONT, GL_SHININESS, &material.shininess);
    glMaterialfv(GL_FRONT, GL_SPECULAR, material.specular);
    glMaterialfv(GL_FRONT, GL_EMISSION, material.emission);
}

CLUMOGL* GetLumoGL() { return g_pLumoGL; }

std::shared_ptr<void> MakeGlobalLumoGL() {
    CLUMOGL* gl = new CLUMOGL();
    g_pLumoGL = gl;
    return std::shared_ptr<void>(gl, [](void* p) {
        // Cleared only while it still names this object, so releasing an older instance does not
        // unset a newer one.
        if (g_pLumoGL == p) g_pLumoGL = nullptr;
        delete static_cast<CLUMOGL*>(p);
    });
}
