// Material removal and contact tests. One sweep serves every tool shape: the nodes of the move's
// bounding rectangle are lowered to the tool's lower surface at both ends and along the path.
// Distances stay squared until a shape needs the root, and nodes already below the tool are
// passed over first, so a pass over cut material costs little.
#include "models3d/workpiece/MillingWorkpiece.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCos45 = 0.70710678118654752;
// Below this change a node counts as uncut.
constexpr double kCutEpsilon = 0.000001;
// A corner radius this close to the tool radius is a ball.
constexpr double kBallCorner = 0.1;
// The inserts of a face mill meet the work at 45 degrees over this length.
constexpr double kFaceInsertChamfer = 6.0;

double Square(double v) { return v * v; }

// The lower surface of a tool, relative to its reference height, at the squared horizontal
// distance d2 < r2 from its axis.
struct BallShape {
    double r, r2;
    static constexpr double kStill2 = 0.00001;  // below this squared travel a move stands still
    static constexpr bool kFlatSkip = false;
    static constexpr CMillingWorkpiece::Roughness kRule = CMillingWorkpiece::Roughness::Plain;
    double Drop(double d2) const { return -std::sqrt(std::max(0.0, r2 - d2)); }
};

struct ConeShape {
    double r, r2;
    static constexpr double kStill2 = 0.00001;
    static constexpr bool kFlatSkip = false;
    static constexpr CMillingWorkpiece::Roughness kRule = CMillingWorkpiece::Roughness::Cone;
    double Drop(double d2) const { return std::sqrt(d2) - r; }
};

struct FlatShape {
    double r, r2;
    static constexpr double kStill2 = 0.1;
    static constexpr bool kFlatSkip = true;
    static constexpr CMillingWorkpiece::Roughness kRule = CMillingWorkpiece::Roughness::Flat;
    double Drop(double) const { return 0.0; }
};

// A flat end whose rim rises at 45 degrees from the radius w outwards.
struct ChamferedShape {
    double r, r2, w, w2;
    static constexpr double kStill2 = 0.1;
    static constexpr bool kFlatSkip = false;
    static constexpr CMillingWorkpiece::Roughness kRule = CMillingWorkpiece::Roughness::Plain;
    double Drop(double d2) const { return d2 < w2 ? 0.0 : std::sqrt(d2) - w; }
};

// A flat end of radius r - c with a quarter torus of radius c round it; the reference height is
// the torus centre, so the flat bottom lies at -c.
struct BullShape {
    double r, r2, c, flat2;
    static constexpr double kStill2 = 0.1;
    static constexpr bool kFlatSkip = false;
    static constexpr CMillingWorkpiece::Roughness kRule = CMillingWorkpiece::Roughness::Plain;
    double Drop(double d2) const {
        if (d2 < flat2) return -c;
        return -std::sqrt(std::max(0.0, c * c - Square(std::sqrt(d2) - r + c)));
    }
};

// What a sweep does with a node's new height: cut it, or answer the test.
enum class SweepMode { Cut, Test };

template <SweepMode Mode, class Shape, class Workpiece>
int Sweep(Workpiece& wp, const Shape& shape, const GLPoint3D& p, const GLPoint3D& q, WpNodeRect* changed) {
    constexpr bool kCut = Mode == SweepMode::Cut;
    constexpr int kNothing = kCut ? 1 : 0;
    const double r = shape.r, r2 = shape.r2;
    if (p.y - r > wp.m_height && q.y - r > wp.m_height) return kNothing;
    const double xMin = std::min(p.x, q.x) - r, xMax = std::max(p.x, q.x) + r;
    const double zMin = std::min(p.z, q.z) - r, zMax = std::max(p.z, q.z) + r;
    int i0, i1, j0, j1;
    if (!wp.GetNodeRange(i0, i1, j0, j1, xMin, xMax, zMin, zMax)) return kNothing;

    MillingCutConditions conditions;
    if constexpr (kCut) conditions = CurrentCutConditions();
    const double minY = std::min(p.y, q.y), reach = minY - r;
    const double dx = q.x - p.x, dz = q.z - p.z, travel2 = dx * dx + dz * dz;
    const bool still = travel2 < Shape::kStill2;
    const bool round = wp.m_round != 0;
    bool cutSomething = false, touched = false;
    const int rowLength = wp.m_cellsY + 1;
    double* heights = const_cast<double*>(wp.m_heights.data());

    for (int i = i0; i <= i1; ++i) {
        const double rowX = i * wp.m_cellSizeX;
        for (int j = j0; j <= j1; ++j) {
            double x = rowX, z = j * wp.m_cellSizeY;
            if (round) wp.MapToRound(x, z);
            if (x < xMin || x > xMax || z < zMin || z > zMax) continue;
            const int k = i * rowLength + j;
            const double h0 = heights[k];
            if (reach > h0) continue;
            if (Shape::kFlatSkip && minY > h0) continue;

            // Between the ends first: a node farther than r from the path's line is out of reach.
            double t = 0, k2 = 0;
            if (!still) {
                t = ((x - p.x) * dx + (z - p.z) * dz) / travel2;
                k2 = Square(x - (p.x + t * dx)) + Square(z - (p.z + t * dz));
                if (k2 > r2 && h0 >= 0) continue;
            }
            double h = h0;
            const double toQ2 = Square(x - q.x) + Square(z - q.z);
            if (toQ2 < r2) h = std::min(h, q.y + shape.Drop(toQ2));
            const double toP2 = Square(x - p.x) + Square(z - p.z);
            if (toP2 < r2) h = std::min(h, p.y + shape.Drop(toP2));
            if (!still) {
                if (h < 0) {
                    if constexpr (!kCut) return 2;
                    heights[k] = 0;
                    if (h0 != 0) touched = true;
                    if (h0 > 0) {
                        cutSomething = true;
                        if (changed) changed->Add(i, j);
                    }
                    continue;
                }
                if (k2 <= r2 && t >= 0 && t <= 1) {
                    const double yF = p.y + (q.y - p.y) * t;
                    h = std::min(h, yF + shape.Drop(k2));
                }
            }
            if constexpr (!kCut) {
                if (h < 0) return 2;
                if (h0 - h > 0) return 1;
            } else {
                // Cut through: the node stays at the bottom, with no grade or colour of its own.
                const bool through = h < 0;
                if (through) h = 0;
                if (std::fabs(h0 - h) <= kCutEpsilon) continue;
                heights[k] = h;
                touched = true;
                if (changed) changed->Add(i, j);
                if (through) {
                    if (h0 > 0) cutSomething = true;
                    continue;
                }
                cutSomething = true;
                wp.RoughnessFromCut(Shape::kRule, k, h0 - h, conditions);
                wp.MarkCutColour(k, conditions);
            }
        }
    }
    if constexpr (kCut) {
        if (cutSomething) g_MaterialCutFlag.store(1, std::memory_order_relaxed);
        if (touched) wp.MarkHeightsChanged();
    }
    return kNothing;
}

BallShape Ball(double r) { return {r, r * r}; }
ConeShape Cone(double r) { return {r, r * r}; }
FlatShape Flat(double r) { return {r, r * r}; }
ChamferedShape Chamfered(double r, double c) {
    const double w = r - c * kCos45;
    return {r, r * r, w, w * w};
}
// A corner radius beyond the tool radius is no real corner: it is taken as the radius.
BullShape Bull(double r, double c) {
    c = std::clamp(c, 0.0, r);
    return {r, r * r, c, Square(r - c)};
}

}  // namespace

int CMillingWorkpiece::CutBall(const GLPoint3D& p, const GLPoint3D& q, double r, WpNodeRect* changed) {
    return Sweep<SweepMode::Cut>(*this, Ball(r), p, q, changed);
}

int CMillingWorkpiece::CutCone(const GLPoint3D& p, const GLPoint3D& q, double r, WpNodeRect* changed) {
    return Sweep<SweepMode::Cut>(*this, Cone(r), p, q, changed);
}

int CMillingWorkpiece::CutFlat(const GLPoint3D& p, const GLPoint3D& q, double r, WpNodeRect* changed) {
    return Sweep<SweepMode::Cut>(*this, Flat(r), p, q, changed);
}

int CMillingWorkpiece::CutChamfered(const GLPoint3D& p, const GLPoint3D& q, double r, double c,
                                    WpNodeRect* changed) {
    if (r - c * kCos45 < 0.001) return 1;
    return Sweep<SweepMode::Cut>(*this, Chamfered(r, c), p, q, changed);
}

int CMillingWorkpiece::CutBullNose(const GLPoint3D& p, const GLPoint3D& q, double r, double c,
                                   WpNodeRect* changed) {
    if (std::fabs(c - r) < kBallCorner) return CutBall(p, q, r, changed);
    return Sweep<SweepMode::Cut>(*this, Bull(r, c), p, q, changed);
}

int CMillingWorkpiece::TouchBall(const GLPoint3D& p, const GLPoint3D& q, double r) const {
    return Sweep<SweepMode::Test>(*this, Ball(r), p, q, nullptr);
}

int CMillingWorkpiece::TouchCone(const GLPoint3D& p, const GLPoint3D& q, double r) const {
    return Sweep<SweepMode::Test>(*this, Cone(r), p, q, nullptr);
}

int CMillingWorkpiece::TouchFlat(const GLPoint3D& p, const GLPoint3D& q, double r) const {
    return Sweep<SweepMode::Test>(*this, Flat(r), p, q, nullptr);
}

int CMillingWorkpiece::TouchChamfered(const GLPoint3D& p, const GLPoint3D& q, double r, double c) const {
    if (r - c * kCos45 < 0.001) return 0;
    return Sweep<SweepMode::Test>(*this, Chamfered(r, c), p, q, nullptr);
}

int CMillingWorkpiece::TouchBullNose(const GLPoint3D& p, const GLPoint3D& q, double r, double c) const {
    if (std::fabs(c - r) < kBallCorner) return TouchBall(p, q, r);
    return Sweep<SweepMode::Test>(*this, Bull(r, c), p, q, nullptr);
}

int CMillingWorkpiece::CutMove(const MillingCutterShape& cutter, const GLPoint3D& p, const GLPoint3D& q,
                               WpNodeRect* changed) {
    const double r = cutter.diameter / 2;
    auto raised = [](const GLPoint3D& v, double by) { return GLPoint3D{v.x, v.y + by, v.z}; };
    switch (cutter.type) {
    case MillingCutterShape::BALL: return CutBall(raised(p, r), raised(q, r), r, changed);
    case MillingCutterShape::BULL: {
        const double c = std::clamp(cutter.cornerRadius, 0.0, r);
        if (std::fabs(c - r) < kBallCorner) return CutBall(raised(p, r), raised(q, r), r, changed);
        return CutBullNose(raised(p, c), raised(q, c), r, c, changed);
    }
    case MillingCutterShape::DRILL: return CutCone(raised(p, r), raised(q, r), r, changed);
    case MillingCutterShape::FACE: return CutChamfered(p, q, r, kFaceInsertChamfer, changed);
    default: return CutFlat(p, q, r, changed);
    }
}

int CMillingWorkpiece::EdgeContact(const GLPoint3D& p, const GLPoint3D& q, double r, double& distance,
                                   double& angle) const {
    if (p.y > m_height && q.y > m_height) return 0;
    const double xMin = q.x - r, xMax = q.x + r, zMin = q.z - r, zMax = q.z + r;
    int i0, i1, j0, j1;
    if (!GetNodeRange(i0, i1, j0, j1, xMin, xMax, zMin, zMax)) return 0;
    struct Candidate {
        double d = 100000.0, x = 0.0, z = 0.0;
    } nearest, second;
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) {
            double x = i * m_cellSizeX, z = j * m_cellSizeY;
            MapToRound(x, z);
            if (x < xMin || x > xMax || z < zMin || z > zMax) continue;
            const double h = m_heights[size_t(NodeIndex(i, j))];
            if (!(h >= q.y)) continue;
            const double d = std::sqrt(Square(x - q.x) + Square(z - q.z));
            const double m = d < r - 0.0001 ? std::min(h, q.y) : h;
            if (m < 0) return 2;
            if (!(h - m > 0)) continue;
            if (d < nearest.d) {
                second = nearest;
                nearest = {d, x, z};
            } else if (d < second.d) {
                second = {d, x, z};
            }
        }
    if (nearest.d >= r || second.d >= r) return 0;
    distance = std::min(nearest.d, second.d);
    const double ex = second.x - nearest.x, ez = second.z - nearest.z;
    const double side = (q.z - nearest.z) * ex - (q.x - nearest.x) * ez;
    angle = std::atan2(ez, ex) + (side > 0 ? M_PI / 2 : -M_PI / 2);
    return -1;
}

void CMillingWorkpiece::RoughnessFromCut(Roughness rule, int node, double depth,
                                         const MillingCutConditions& conditions) {
    if (!conditions.toolMounted || !(depth >= 0.0001)) return;
    double grade;
    if (rule == Roughness::Cone) {
        grade = depth < 2 ? 4.0 : 3.0;
    } else {
        const double f = conditions.feed, s = conditions.spindleSpeed;
        if (!(f > 0) || !(s > 0)) return;
        auto limit = [](double v) { return std::clamp(v, 2.0, 8.0); };
        double g = (limit(12.0 / (depth + 1.5)) + limit(200.0 / f) + limit(1500.0 / s)) / 3.0;
        if (rule == Roughness::Flat) g -= 1.0;
        grade = std::clamp(g, 2.8, 7.5);
    }
    m_roughness[size_t(node)] = grade;
}

void CMillingWorkpiece::MarkCutColour(int node, const MillingCutConditions& conditions) {
    const float* from = m_cutColour.data();
    if (conditions.toolMounted && conditions.toolNumber >= 1 && conditions.toolNumber <= 25)
        from = g_ToolColourTable[conditions.toolNumber - 1][1];
    WpColour& colour = m_colours[size_t(node)];
    std::copy(from, from + 3, colour.begin());
}
