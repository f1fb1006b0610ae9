// The query and frame buffer entry points of OpenGL 3.0 come from the library itself.
#define GL_GLEXT_PROTOTYPES
#include "lab/model/EDeviceLabModel.h"
#include "lab/picture/EDevice.h"
#include "lab/view/LabCamera.h"
#include "lab/view/gl/GLLabRenderer.h"
#include "lab/view/gl/LabScene.h"

#include <QOpenGLFramebufferObject>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace {

using Item = CLabDrawRecorder::Item;

// Items still drawn over the image, that stayed as they were since the frame before, past which
// a new image takes them in.
constexpr int kSettledItemsForNewImage = 4;

template <class T>
void Append(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// All a kept image depends on besides its items and its camera's window.
std::string RestKey(const CLabCamera& camera, const tag_LabBackground& background, const float clear[3]) {
    std::string key;
    Append(key, camera.viewport);
    Append(key, camera.modelView);
    Append(key, camera.extraProjection);
    Append(key, background.top), Append(key, background.bottom);
    for (int i = 0; i < 3; ++i) Append(key, clear[i]);
    Append(key, CEDevice::ListsGeneration());
    return key;
}

std::array<double, 4> Window(const CLabCamera& camera) { return {camera.left, camera.right, camera.bottom, camera.top}; }

// All a kept image depends on besides its items.
std::string FrameKey(const CLabCamera& camera, const tag_LabBackground& background, const float clear[3]) {
    std::string key = RestKey(camera, background, clear);
    Append(key, Window(camera));
    return key;
}

// The whole pixels (x right, y up) the picture moves by from a camera window to the camera's,
// when that is all that differs; false for any other move.
bool PixelShift(const std::array<double, 4>& from, const CLabCamera& to, int shift[2]) {
    const double size[2] = {to.Width(), to.Height()}, was[2] = {from[1] - from[0], from[3] - from[2]};
    const double moved[2] = {from[0] - to.left, from[2] - to.bottom};
    for (int i = 0; i < 2; ++i) {
        if (!(size[i] > 0.0) || std::fabs(was[i] - size[i]) > 1e-9 * size[i]) return false;
        const double pixels = moved[i] * to.viewport[2 + i] / size[i], whole = std::round(pixels);
        // Off by more than a thousandth of a pixel, edges could fall on other pixels.
        if (std::fabs(pixels - whole) > 1e-3 || std::fabs(whole) >= to.viewport[2 + i]) return false;
        shift[i] = static_cast<int>(whole);
    }
    return shift[0] != 0 || shift[1] != 0;
}

bool Unknown(const std::array<int, 4>& r) { return r[0] == -1 && r[1] == -1 && r[2] == -1 && r[3] == -1; }

// While the image's items are drawn, the stencil marks their pixels: the rest is background.
void MarkItemPixels(bool on) {
    if (!on) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

bool SameDrawing(const Item& a, const Item& b) { return a.depthTest == b.depthTest && a.calls == b.calls; }

// Marks the items the kept ones are: all of them, in their order and drawing the same, or false.
bool KeptItemsStay(const std::vector<Item>& items, const std::vector<Item>& kept, std::vector<char>& isKept) {
    size_t k = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (k == kept.size() || items[i].object != kept[k].object || items[i].pass != kept[k].pass) continue;
        if (!SameDrawing(items[i], kept[k])) return false;
        isKept[i] = 1;
        ++k;
    }
    return k == kept.size();
}

// Marks the items that draw as they did in the frame before.
int MarkSettled(const std::vector<Item>& items, const std::vector<Item>& last, std::vector<char>& settled) {
    std::map<std::pair<const void*, int>, const Item*> before;
    for (const Item& item : last) before.emplace(std::make_pair(item.object, item.pass), &item);
    int count = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto found = before.find({items[i].object, items[i].pass});
        settled[i] = found != before.end() && SameDrawing(items[i], *found->second);
        count += settled[i];
    }
    return count;
}

// The box an item's drawing may reach, in lab coordinates, from its calls: pictures by their
// rectangle, texts by a box of an em and a half to the character, tubes and bands by their radius.
class CReachRenderer : public CLabRenderer {
public:
    using Matrix = std::array<double, 16>;
    CReachRenderer() { m_m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
    // Whether the item stayed within frames of its own; its box, when it drew anything.
    bool Bounded() const { return m_bounded; }
    bool Any() const { return m_min[0] <= m_max[0]; }
    const double* Min() const { return m_min; }
    const double* Max() const { return m_max; }

    void SetMaterial(const float[4]) override {}
    void PushTranslate(double x, double y, double z) override {
        m_stack.push_back(m_m);
        Translate(x, y, z);
    }
    void PopFrame() override {
        if (m_stack.empty()) {
            m_bounded = false;
            return;
        }
        m_m = m_stack.back();
        m_stack.pop_back();
    }
    void RotateZ(double degrees) override { Rotate(degrees, 0, 0, 1); }
    void Rotate(double degrees, double x, double y, double z) override {
        const double length = std::sqrt(x * x + y * y + z * z);
        if (degrees == 0.0 || length == 0.0) return;
        x /= length, y /= length, z /= length;
        const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a), t = 1.0 - c;
        const Matrix r = {x * x * t + c,     y * x * t + z * s, z * x * t - y * s, 0, x * y * t - z * s, y * y * t + c,
                          z * y * t + x * s, 0,                 x * z * t + y * s, y * z * t - x * s, z * z * t + c, 0,
                          0,                 0,                 0,                 1};
        Multiply(r);
    }
    void Translate(double x, double y, double z) override { Multiply({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}); }
    void Scale(double x, double y, double z) override { Multiply({x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1}); }

    void FillPolygon(const std::vector<Point2>& points) override {
        for (const Point2& p : points) Reach(p[0], p[1], 0.0, 0.0);
    }
    void LineLoop(const std::vector<Point2>& points, float) override { FillPolygon(points); }
    void LineStrip(const std::vector<Point3>& points) override {
        for (const Point3& p : points) Reach(p[0], p[1], p[2], 0.0);
    }
    void LineLoop3D(const std::vector<Point3>& points) override { LineStrip(points); }
    void TubeSegment(const Point3& a, const Point3& b, double radius) override {
        Reach(a[0], a[1], a[2], radius);
        Reach(b[0], b[1], b[2], radius);
    }
    void Band(const Point3& a, const Point3& b, double halfWidth) override { TubeSegment(a, b, halfWidth); }
    void BandOutline(const Point3& a, const Point3& b, double halfWidth) override { TubeSegment(a, b, halfWidth); }
    void Disc(const Point3& centre, double radius, int) override { Reach(centre[0], centre[1], centre[2], radius); }
    void DrawPicture(CElemPicture& picture, bool, bool) override {
        double r[4];
        picture.GetBoundingRect(r);
        // The boxes round a picture stand a little outside it.
        constexpr double kBoxes = 1.0;
        Reach(r[0], r[1], 0.0, kBoxes);
        Reach(r[2], r[3], 0.0, kBoxes);
        Reach(r[0], r[3], 0.0, kBoxes);
        Reach(r[2], r[1], 0.0, kBoxes);
    }
    void DrawText(const std::string& text) override {
        const double n = static_cast<double>(text.size());
        for (const double x : {-0.5, n * 1.5 + 0.5})
            for (const double y : {-0.5, 1.5}) Reach(x, y, 0.0, 0.0);
    }

private:
    void Multiply(const Matrix& by) {
        Matrix out{};
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                for (int k = 0; k < 4; ++k) out[c * 4 + r] += m_m[k * 4 + r] * by[c * 4 + k];
        m_m = out;
    }
    // A point of the current frame and a ball of the radius round it.
    void Reach(double x, double y, double z, double radius) {
        const double p[3] = {m_m[0] * x + m_m[4] * y + m_m[8] * z + m_m[12], m_m[1] * x + m_m[5] * y + m_m[9] * z + m_m[13],
                             m_m[2] * x + m_m[6] * y + m_m[10] * z + m_m[14]};
        // The frame's scale, as far as it stretches.
        double stretch = 0.0;
        for (int c = 0; c < 3; ++c)
            stretch = std::max(stretch, std::sqrt(m_m[c * 4] * m_m[c * 4] + m_m[c * 4 + 1] * m_m[c * 4 + 1] +
                                                  m_m[c * 4 + 2] * m_m[c * 4 + 2]));
        for (int i = 0; i < 3; ++i) {
            m_min[i] = std::min(m_min[i], p[i] - radius * stretch);
            m_max[i] = std::max(m_max[i], p[i] + radius * stretch);
        }
    }

    Matrix m_m;
    std::vector<Matrix> m_stack;
    bool m_bounded = true;
    double m_min[3] = {1e300, 1e300, 1e300};
    double m_max[3] = {-1e300, -1e300, -1e300};
};

// The window rectangle (x0, y0, x1, y1, pixels) an item's drawing may cover, grown by a few
// pixels for wide and dashed lines; false when it cannot be told.
bool ItemRectangle(const Item& item, const CLabCamera& camera, int rect[4]) {
    CReachRenderer reach;
    CLabDrawRecorder::Replay(item, reach);
    if (!reach.Bounded()) return false;
    if (!reach.Any()) {
        rect[0] = rect[1] = 0;
        rect[2] = rect[3] = -1;
        return true;
    }
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (int corner = 0; corner < 8; ++corner) {
        const double world[3] = {corner & 1 ? reach.Max()[0] : reach.Min()[0], corner & 2 ? reach.Max()[1] : reach.Min()[1],
                                 corner & 4 ? reach.Max()[2] : reach.Min()[2]};
        double window[3];
        if (!camera.Project(world, window)) return false;
        for (int i = 0; i < 2; ++i) lo[i] = std::min(lo[i], window[i]), hi[i] = std::max(hi[i], window[i]);
    }
    constexpr int kLineMargin = 4;
    rect[0] = int(std::floor(lo[0])) - kLineMargin;
    rect[1] = int(std::floor(lo[1])) - kLineMargin;
    rect[2] = int(std::ceil(hi[0])) + kLineMargin;
    rect[3] = int(std::ceil(hi[1])) + kLineMargin;
    return true;
}

bool Empty(const int r[4]) { return r[2] < r[0] || r[3] < r[1]; }

void Unite(int into[4], const int r[4]) {
    if (Empty(r)) return;
    if (Empty(into)) {
        std::copy(r, r + 4, into);
        return;
    }
    into[0] = std::min(into[0], r[0]), into[1] = std::min(into[1], r[1]);
    into[2] = std::max(into[2], r[2]), into[3] = std::max(into[3], r[3]);
}

bool Meet(const int a[4], const int b[4]) {
    return !Empty(a) && !Empty(b) && a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3];
}

// Items drawn over the image come after those in it. Items the lab draws before all it keeps in
// the image, drawn over it, would cover what lies on them at their depth (the cabinet plate and
// its floor under the devices): the kept items they reach are drawn over the image too, after
// them. (Later items over the image keep ties only with items of their own height.)
void KeepDrawingOrder(const std::vector<Item>& items, std::vector<char>& kept, const CLabCamera& camera) {
    std::vector<std::array<int, 4>> under;
    bool reachesAll = false;
    size_t i = 0;
    for (; i < items.size() && !kept[i]; ++i) {
        std::array<int, 4> rect{};
        if (ItemRectangle(items[i], camera, rect.data())) under.push_back(rect);
        else reachesAll = true;
    }
    if (under.empty() && !reachesAll) return;
    for (; i < items.size(); ++i) {
        if (!kept[i]) continue;
        std::array<int, 4> rect{};
        if (reachesAll || !ItemRectangle(items[i], camera, rect.data()) ||
            std::any_of(under.begin(), under.end(), [&](const auto& r) { return Meet(r.data(), rect.data()); }))
            kept[i] = 0;
    }
}

// Draws the items through the renderer in their order, the depth test as each began with.
bool DrawItems(const std::vector<Item>& items, const std::vector<char>* only, bool wanted, CLabRenderer& renderer,
               bool depthTest, int* drawn = nullptr) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (only && bool((*only)[i]) != wanted) continue;
        if (items[i].depthTest != depthTest) renderer.SetDepthTest(items[i].depthTest);
        depthTest = CLabDrawRecorder::Replay(items[i], renderer);
        if (drawn) ++*drawn;
    }
    return depthTest;
}

}  // namespace

CLabFrameCache::CLabFrameCache() = default;
CLabFrameCache::~CLabFrameCache() = default;

void CLabFrameCache::SetEnabled(bool on) { m_enabled = on; }

bool CLabFrameCache::MakeImage(const std::vector<Item>& items, const std::vector<char>& kept, const CLabCamera& camera,
                               const tag_LabBackground& background, const float clear[3], CGLLabRenderer& renderer,
                               bool depthAtEnd) {
    const int width = camera.viewport[0] + camera.viewport[2], height = camera.viewport[1] + camera.viewport[3];
    if (!m_image || m_image->width() != width || m_image->height() != height) {
        m_image.reset();
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(m_attachment == 0 ? QOpenGLFramebufferObject::CombinedDepthStencil
                                               : QOpenGLFramebufferObject::Depth);
        format.setInternalTextureFormat(GL_RGBA8);
        auto image = std::make_unique<QOpenGLFramebufferObject>(width, height, format);
        if (!image->isValid()) return false;
        m_image = std::move(image);
    }
    if (!m_image->bind()) return false;
    CLabScene::BeginFrame(camera, background, clear, renderer);
    MarkItemPixels(true);
    const bool depthTest = DrawItems(items, &kept, true, renderer, true);
    if (depthTest != depthAtEnd) renderer.SetDepthTest(depthAtEnd);
    renderer.Flush();
    MarkItemPixels(false);
    return true;
}

void CLabFrameCache::KeepItems(const std::vector<Item>& items, const std::vector<char>& kept, const CLabCamera& camera) {
    std::map<std::pair<const void*, int>, size_t> before;
    for (size_t k = 0; k < m_kept.size(); ++k) before.emplace(std::make_pair(m_kept[k].object, m_kept[k].pass), k);
    std::vector<Item> now;
    std::vector<std::array<int, 4>> rects;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!kept[i]) continue;
        std::array<int, 4> rect{-1, -1, -1, -1};
        const auto found = before.find({items[i].object, items[i].pass});
        if (found != before.end() && SameDrawing(m_kept[found->second], items[i]))
            rect = m_keptRects[found->second];
        else if (!ItemRectangle(items[i], camera, rect.data()))
            rect = {-1, -1, -1, -1};
        now.push_back(items[i]);
        rects.push_back(rect);
    }
    m_kept = std::move(now);
    m_keptRects = std::move(rects);
}

bool CLabFrameCache::MendImage(const std::vector<Item>& items, const std::vector<char>& kept, const CLabCamera& camera,
                               const tag_LabBackground& background, const float clear[3], CGLLabRenderer& renderer,
                               bool depthAtEnd, const std::vector<std::array<int, 4>>& alsoDirty) {
    // What differs between the image and the items to keep: those that leave it and those that
    // join it.
    std::map<std::pair<const void*, int>, size_t> before;
    for (size_t k = 0; k < m_kept.size(); ++k) before.emplace(std::make_pair(m_kept[k].object, m_kept[k].pass), k);
    std::vector<char> stays(m_kept.size(), 0);
    std::vector<std::array<int, 4>> rects(items.size(), {-1, -1, -1, -1});
    std::vector<std::array<int, 4>> dirty;
    const int* v = camera.viewport;
    // Each changed place is drawn again on its own: places far apart do not make one large one.
    // Places given by the caller stand apart: an edge and a corner of the view united would cover
    // all of it, and a place drawn twice comes out the same.
    auto addDirty = [&](std::array<int, 4> r, bool merge = true) {
        r[0] = std::max(r[0], v[0]), r[1] = std::max(r[1], v[1]);
        r[2] = std::min(r[2], v[0] + v[2] - 1), r[3] = std::min(r[3], v[1] + v[3] - 1);
        if (Empty(r.data())) return;
        for (bool merged = merge; merged;) {
            merged = false;
            for (size_t d = 0; d < dirty.size(); ++d)
                if (Meet(dirty[d].data(), r.data())) {
                    Unite(r.data(), dirty[d].data());
                    dirty.erase(dirty.begin() + static_cast<long>(d));
                    merged = true;
                    break;
                }
        }
        dirty.push_back(r);
    };
    for (size_t i = 0; i < items.size(); ++i) {
        if (!kept[i]) continue;
        const auto found = before.find({items[i].object, items[i].pass});
        if (found != before.end() && SameDrawing(m_kept[found->second], items[i])) {
            stays[found->second] = 1;
            rects[i] = m_keptRects[found->second];
            continue;
        }
        if (!ItemRectangle(items[i], camera, rects[i].data())) return false;
        addDirty(rects[i]);
    }
    for (size_t k = 0; k < m_kept.size(); ++k) {
        if (stays[k]) continue;
        if (Unknown(m_keptRects[k])) return false;
        addDirty(m_keptRects[k]);
    }
    for (const auto& r : alsoDirty) addDirty(r, false);
    if (dirty.empty()) return true;
    // Past half the view, or many places, drawing it all costs about the same.
    constexpr size_t kMostPlaces = 16;
    double area = 0.0;
    for (const auto& r : dirty) area += double(r[2] - r[0] + 1) * (r[3] - r[1] + 1);
    if (area > 0.5 * v[2] * v[3] || dirty.size() > kMostPlaces) return false;
    for (size_t i = 0; i < items.size(); ++i)
        if (kept[i] && Unknown(rects[i])) return false;
    if (!m_image->bind()) return false;
    glEnable(GL_SCISSOR_TEST);
    std::vector<char> redraw(items.size(), 0);
    for (const auto& r : dirty) {
        glScissor(r[0], r[1], r[2] - r[0] + 1, r[3] - r[1] + 1);
        CLabScene::BeginFrame(camera, background, clear, renderer);
        for (size_t i = 0; i < items.size(); ++i) redraw[i] = kept[i] && Meet(rects[i].data(), r.data());
        MarkItemPixels(true);
        const bool depthTest = DrawItems(items, &redraw, true, renderer, true);
        if (depthTest != depthAtEnd) renderer.SetDepthTest(depthAtEnd);
        renderer.Flush();
        MarkItemPixels(false);
    }
    glDisable(GL_SCISSOR_TEST);
    return true;
}

bool CLabFrameCache::ShiftImage(int dx, int dy, const CLabCamera& camera, const tag_LabBackground& background,
                                std::vector<std::array<int, 4>>& dirty) {
    // Without a stencil the image cannot tell its background from its items.
    if (m_image->attachment() != QOpenGLFramebufferObject::CombinedDepthStencil) return false;
    if (!m_spare || m_spare->size() != m_image->size()) {
        m_spare.reset();
        auto spare = std::make_unique<QOpenGLFramebufferObject>(m_image->size(), m_image->format());
        if (!spare->isValid()) return false;
        m_spare = std::move(spare);
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    const int width = m_image->width(), height = m_image->height();
    const int x0 = std::max(0, -dx), x1 = width - std::max(0, dx), y0 = std::max(0, -dy), y1 = height - std::max(0, dy);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_image->handle());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_spare->handle());
    glBlitFramebuffer(x0, y0, x1, y1, x0 + dx, y0 + dy, x1 + dx, y1 + dy,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, m_spare->handle());
    if (glGetError() != GL_NO_ERROR) return false;
    std::swap(m_image, m_spare);
    // The background stays with the window: drawn again wherever no item is.
    const int* v = camera.viewport;
    glViewport(v[0], v[1], v[2], v[3]);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    CLabScene::DrawBackground(background);
    glDisable(GL_STENCIL_TEST);
    for (auto& r : m_keptRects)
        if (!Unknown(r) && !Empty(r.data())) r = {r[0] + dx, r[1] + dy, r[2] + dx, r[3] + dy};
    // The edges that came into view hold what lay outside it.
    if (dx > 0) dirty.push_back({v[0], v[1], v[0] + dx - 1, v[1] + v[3] - 1});
    if (dx < 0) dirty.push_back({v[0] + v[2] + dx, v[1], v[0] + v[2] - 1, v[1] + v[3] - 1});
    if (dy > 0) dirty.push_back({v[0], v[1], v[0] + v[2] - 1, v[1] + dy - 1});
    if (dy < 0) dirty.push_back({v[0], v[1] + v[3] + dy, v[0] + v[2] - 1, v[1] + v[3] - 1});
    const int* m = CLabScene::kWatermarkViewport;
    const std::array<int, 4> mark = {m[0], m[1], m[0] + m[2] - 1, m[1] + m[3] - 1};
    dirty.push_back(mark);
    dirty.push_back({mark[0] + dx, mark[1] + dy, mark[2] + dx, mark[3] + dy});
    return true;
}

bool CLabFrameCache::CopyImage(unsigned target, const CLabCamera& camera) {
    while (glGetError() != GL_NO_ERROR) {
    }
    const int x = camera.viewport[0], y = camera.viewport[1];
    const int x1 = x + camera.viewport[2], y1 = y + camera.viewport[3];
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_image->handle());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(x, y, x1, y1, x, y, x1, y1, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    return glGetError() == GL_NO_ERROR;
}

void CLabFrameCache::Render(CEDeviceLabModel& model, const CLabCamera& camera, const tag_LabBackground& background,
                            const float clear[3], CGLLabRenderer& renderer) {
    if (!m_enabled) {
        // Straight from the lab, as without a cache.
        m_made = Made::Whole;
        m_itemsDrawn = 0;
        CLabScene::BeginFrame(camera, background, clear, renderer);
        model.Render(renderer);
        renderer.Flush();
        glFlush();
        return;
    }
    CLabDrawRecorder recorder;
    model.Render(recorder);
    const bool depthAtEnd = recorder.DepthTestAtEnd();
    std::vector<Item> items = recorder.TakeItems();
    const std::string rest = RestKey(camera, background, clear);
    const std::string key = FrameKey(camera, background, clear);
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    std::vector<char> kept(items.size(), 0), settled(items.size(), 0);
    bool fromImage = m_image && !m_imageKey.empty() && key == m_imageKey && KeptItemsStay(items, m_kept, kept);
    if (fromImage) KeepDrawingOrder(items, kept, camera);
    m_made = Made::KeptImage;
    if (fromImage) {
        // Items that settled over the image go into a new one.
        int settledOver = 0;
        if (key == m_lastKey) {
            MarkSettled(items, m_last, settled);
            for (size_t i = 0; i < items.size(); ++i) settledOver += !kept[i] && settled[i];
        }
        if (settledOver >= kSettledItemsForNewImage) fromImage = false;
    }
    // A camera that stays for a second frame is likely to stay, and one that moved by whole pixels
    // to go on so: the items that stayed with it make the image. One moved so since the image was
    // made shifts it.
    int shift[2], lastShift[2];
    const bool shifted = m_image && !m_imageKey.empty() && rest == m_imageRest && PixelShift(m_imageWindow, camera, shift);
    const bool panning = rest == m_lastRest && PixelShift(m_lastWindow, camera, lastShift);
    if (!fromImage && m_attachment < 2 && (key == m_lastKey || panning || shifted)) {
        MarkSettled(items, m_last, settled);
        KeepDrawingOrder(items, settled, camera);
        const bool mend = m_image && key == m_imageKey;
        m_imageKey.clear();
        std::vector<std::array<int, 4>> opened;
        if (shifted && ShiftImage(shift[0], shift[1], camera, background, opened) &&
            MendImage(items, settled, camera, background, clear, renderer, depthAtEnd, opened)) {
            m_made = Made::ShiftedImage;
        } else if (mend && MendImage(items, settled, camera, background, clear, renderer, depthAtEnd)) {
            m_made = Made::MendedImage;
        } else if (MakeImage(items, settled, camera, background, clear, renderer, depthAtEnd)) {
            m_made = Made::NewImage;
            // Rectangles of another camera say nothing about this one.
            m_kept.clear();
            m_keptRects.clear();
        }
        if (m_made != Made::KeptImage) {
            KeepItems(items, settled, camera);
            m_imageKey = key;
            m_imageRest = rest;
            m_imageWindow = Window(camera);
            kept = settled;
            fromImage = true;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
    if (fromImage && !CopyImage(static_cast<unsigned>(target), camera)) {
        // The view's depth buffer takes no copy of this one: the next kind, or none.
        ++m_attachment;
        m_image.reset();
        m_imageKey.clear();
        fromImage = false;
    }
    m_itemsDrawn = 0;
    if (fromImage) {
        CLabScene::ApplyCamera(camera);
        renderer.BeginFrame();
        renderer.ForgetLineState();
        // The items over the image begin as a frame begins.
        renderer.SetDepthTest(true);
        const bool depthTest = DrawItems(items, &kept, false, renderer, true, &m_itemsDrawn);
        if (depthTest != depthAtEnd) renderer.SetDepthTest(depthAtEnd);
    } else {
        m_made = Made::Whole;
        CLabScene::BeginFrame(camera, background, clear, renderer);
        DrawItems(items, nullptr, false, renderer, true, &m_itemsDrawn);
    }
    renderer.Flush();
    glFlush();
    m_lastKey = key;
    m_lastRest = rest;
    m_lastWindow = Window(camera);
    m_last = std::move(items);
}
