/*
 * Reads a dashed outline from one section of a lab file, keeps its points together with their
 * running bounds, and draws them flat above the floor. ReadData gathers colour and points in
 * locals and hands them to Clear and AddPoint only once the whole section has passed its checks.
 * Bounds grow only in AddPoint and start again only in Clear, so points added any other way would
 * leave them stale.
 */
#include "lab/model/BoundaryLine.h"

#include "common/IniFile.h"
#include "lab/core/LabIniKeys.h"
#include "lab/view/LabRenderer.h"

#include <algorithm>

using kt::lab::AllFinite;
using kt::lab::HasKey;
using kt::lab::NumberedKey;

namespace {

constexpr double kOutlineHeight = 2.0;
constexpr unsigned short kDashPattern = 0x3333;

bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

}  // namespace

CBoundaryLine::~CBoundaryLine() { Clear(); }

bool CBoundaryLine::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    const int count = std::max(0, file.GetValueI(section, "POINTNUM"));
    // Checked before the reserve below, so a damaged count cannot ask for a huge allocation; a
    // negative count has already become 0, an empty outline.
    if (count > kMaxPoints) return Fail(error, section + ": POINTNUM out of range");
    float color[4] = {m_color[0], m_color[1], m_color[2], 1.0f};
    if (HasKey(file, section, "COLOR")) {
        int rgb[3];
        file.GetValue3I(section, "COLOR", rgb);
        // Out-of-range components are clamped, not refused: 300 counts as 255 and gives 1.0, -5
        // gives 0.0.
        for (int i = 0; i < 3; ++i) color[i] = static_cast<float>(std::clamp(rgb[i], 0, 255) / 255.0);
    }
    std::vector<std::pair<double, double>> points;
    points.reserve(static_cast<size_t>(count));
    // Lives outside the loop because a missing PT key leaves the previous pair in it.
    double xy[2] = {0.0, 0.0};
    for (int i = 1; i <= count; ++i) {
        file.GetValue2V(section, NumberedKey("PT", i), xy);
        if (!AllFinite(xy, 2, kMaxCoordinate)) return Fail(error, section + ": damaged " + NumberedKey("PT", i));
        points.emplace_back(xy[0], xy[1]);
    }
    Clear();
    std::copy(color, color + 4, m_color);
    for (const auto& [x, y] : points) AddPoint(x, y);
    return true;
}

void CBoundaryLine::AddPoint(double x, double y) {
    m_points.push_back(std::make_unique<CBoundaryPoint>(x, y));
    m_maxX = std::max(m_maxX, x);
    m_maxY = std::max(m_maxY, y);
    m_minX = std::min(m_minX, x);
    m_minY = std::min(m_minY, y);
}

void CBoundaryLine::Clear() {
    m_points.clear();
    // Without points max lies below min; a first point (10, 20) then becomes both.
    m_maxX = m_maxY = -100000.0;
    m_minX = m_minY = 100000.0;
}

void CBoundaryLine::Draw(CLabRenderer& renderer, bool closed) const {
    renderer.SetMaterial(m_color);
    renderer.SetLineWidth(3.0f);
    renderer.SetNormal(0.0, 0.0, 1.0);
    if (m_points.empty())
        renderer.DisableStipple();
    else
        renderer.EnableStipple(1, kDashPattern);
    std::vector<CLabRenderer::Point3> points;
    points.reserve(m_points.size());
    for (const auto& p : m_points) points.push_back({p->x, p->y, kOutlineHeight});
    if (closed)
        renderer.LineLoop3D(points);
    else
        renderer.LineStrip(points);
    // Stipple and width are renderer state and would carry over into whatever is drawn next.
    renderer.DisableStipple();
    renderer.SetLineWidth(1.0f);
}
