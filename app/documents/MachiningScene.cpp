#include "app/documents/MachiningScene.h"

#include "machining/document/MachiningDocument.h"

#include <algorithm>
#include <cmath>

MachiningSceneParts SceneParts(const CMachiningDocument& doc, const MachiningViewSwitches& show, bool machine) {
    MachiningSceneParts parts;
    parts.machine = machine;
    parts.workpiece = show.workpiece;
    if (doc.LatheGeometryActive()) parts.latheFrame = true, parts.machine = parts.workpiece = parts.centre = false;
    return parts;
}

void LatheScenePoint(const CMachiningDocument& doc, const double p[3], double out[3]) {
    const auto& g = doc.Lathe();
    out[0] = p[2] - g.displayOrigin[1];
    out[1] = p[0] - g.displayOrigin[0];
    out[2] = -p[1];
}

void LathePathMatrix(const CMachiningDocument& doc, double m[16]) {
    const auto& g = doc.Lathe();
    // (a, b, c) = (X, Z, -Y) to (b - origin Z, a - origin X, c).
    const double matrix[16] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, -g.displayOrigin[1], -g.displayOrigin[0], 0, 1};
    for (int k = 0; k < 16; ++k) m[k] = matrix[k];
}

LatheSceneLayout LatheLayout(const CMachiningDocument& doc) {
    LatheSceneLayout l;
    const auto& o = doc.m_vWorkOrigin;
    double axis[3];
    const double onAxis[3] = {o[0], 0.0, o[2]};
    LatheScenePoint(doc, onAxis, axis);
    l.axisY = axis[1];
    l.faceX = axis[0];
    // A bar of 50 mm, 120 mm out of the chuck: room for the shipped programs' cuts.
    l.blankRadius = 25.0;
    l.blankLength = 120.0;
    l.chuckX1 = l.faceX - l.blankLength;
    l.chuckX0 = l.chuckX1 - 80.0;
    l.chuckRadius = 85.0;
    const auto& t = doc.m_translator.m_ptCurrent;
    const double tip[3] = {t[0], t[1], t[2]};
    LatheScenePoint(doc, tip, l.tool);
    return l;
}

void LatheBlankProfile::Reset(double radius, double length) {
    m_radius = radius;
    m_length = length;
    m_radii.assign(size_t(std::max(0.0, length) / kStep) + 1, radius);
}

void LatheBlankProfile::Cut(double x0, const double from[2], const double to[2]) {
    if (m_radii.empty()) return;
    const double dx = to[0] - from[0], dr = to[1] - from[1];
    // One sample a quarter step along the move, so no step of the blank is jumped over.
    const int samples = std::clamp(int(std::fabs(dx) / (kStep / 4)) + 1, 1, 100000);
    size_t through = m_radii.size();
    for (int k = 0; k <= samples; ++k) {
        const double f = double(k) / samples;
        const double x = from[0] + f * dx - x0, r = std::max(0.0, from[1] + f * dr);
        if (x < 0 || x > m_length) continue;
        const size_t step = std::min(m_radii.size() - 1, size_t(std::lround(x / kStep)));
        m_radii[step] = std::min(m_radii[step], r);
        if (r == 0.0) through = std::min(through, step);
    }
    // Cut through to the axis, the bar beyond is parted off: a face turned down to the centre
    // leaves no disc standing before it, however the tool leaves it.
    for (size_t k = through; k < m_radii.size(); ++k) m_radii[k] = 0.0;
}

namespace {

// The positions of the first `points` points, so that an edited path with as many points as
// the old one still tells apart from it.
uint64_t PathHash(const ToolPathPointStore& store, int points) {
    const size_t n = std::min(store.size(), size_t(std::max(0, points)));
    uint64_t h = n;
    for (size_t i = 0; i < n; ++i) h = (h ^ ToolPathPointStore::HashBytes(store.Position(i), 3 * sizeof(double))) * 0x100000001b3ull;
    return h;
}

}  // namespace

void LatheBlankProfile::Follow(const CMachiningDocument& doc, const std::vector<CProgramRun::LatheMove>& moves) {
    const LatheSceneLayout l = LatheLayout(doc);
    // Points being translated again on a worker, or another controller's: the blank stays as it
    // stands (the full bar when none was shown).
    if (!doc.PathShowable()) {
        if (m_radii.empty() || m_radius != l.blankRadius || m_length != l.blankLength) Reset(l.blankRadius, l.blankLength);
        return;
    }
    const ToolPathPointStore& store = doc.m_translator.m_aPoints;
    const int points = doc.m_translator.m_nPointCount;
    bool newPath = points != m_points;
    if (!m_revisionSeen || store.Revision() != m_pathRevision) {
        const uint64_t hash = PathHash(store, points);
        newPath = newPath || hash != m_pathHash;
        m_pathHash = hash;
        m_pathRevision = store.Revision();
        m_revisionSeen = true;
    }
    if (m_radii.empty() || m_radius != l.blankRadius || m_length != l.blankLength || newPath) {
        Reset(l.blankRadius, l.blankLength);
        m_points = points;
    }
    // The tip along the axis and its radius from the axis.
    auto tip = [&](const CMachiningDocument::Vec3& p, double out[2]) {
        const double v[3] = {p[0], p[1], p[2]};
        double scene[3];
        LatheScenePoint(doc, v, scene);
        out[0] = scene[0], out[1] = scene[1] - l.axisY;
    };
    for (const CProgramRun::LatheMove& m : moves) {
        double from[2], to[2];
        tip(m.from, from);
        tip(m.to, to);
        Cut(l.chuckX1, from, to);
    }
}
