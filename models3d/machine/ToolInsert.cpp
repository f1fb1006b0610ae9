/*
 * Supplies an insert's material and the corner points of its plate shapes. The constructor sets a
 * built-in material and then lets the model settings file replace it. ApplyShapeAngles must run
 * before Outline, which uses the stored angles as they are and leaves them unchanged.
 */
#include "models3d/machine/ToolInsert.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/Paths.h"

#include <cmath>

namespace {

constexpr double kDeg = M_PI / 180.0;

double Cos(double degrees) { return std::cos(degrees * kDeg); }
double Sin(double degrees) { return std::sin(degrees * kDeg); }

}  // namespace

bool ReadModelMaterial(const char* section, const char* key, CGLMaterial& material) {
    CIniFile ini;
    ini.SetPath(kt::JoinPath(GetAppDirectory(), "Model", "Model.ini"));
    if (!ini.ReadFile()) return false;
    // Reads into a copy, so a failed lookup cannot leave the caller's material half filled.
    CGLMaterial read = material;
    if (ini.GetValueMaterial(section, key, read) != 1) return false;
    material = read;
    return true;
}

CToolInsert::CToolInsert() {
    // The built-in material also stands in for a file without the key.
    m_material.Set(0.8f, 0.8f, 0.2f, 0.5f, 0.8f, 0.8f, 0.2f, 0.5f, 0.8f, 0.8f, 0.2f, 0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 80.0f);
    ReadModelMaterial("TOOLINSERT", "MAT_BODY", m_material);
}

// Overwrites the member, so the fixed angle remains in force after a switch to a shape that sets
// none.
void CToolInsert::ApplyShapeAngles() {
    switch (m_nShape) {
    case 0:
    case 2: m_dOrientation = 90.0; break;
    case 5: m_dCornerAngle = 75.0; break;
    case 8: m_dOrientation = 35.0; break;
    default: break;
    }
}

std::vector<std::array<double, 2>> CToolInsert::Outline() const {
    const double r = m_dSize, s = m_dCornerAngle, a = m_dOrientation, rho = m_dNoseRadius;
    switch (m_nShape) {
    case 0:
        // A rhombus with edge r. With r = 4, a = 90 and s = 70 the corners are about (0, 0), (0,
        // 4), (3.76, 5.37) and (3.76, 1.37).
        return {{0.0, 0.0},
                {-r * Cos(a), r * Sin(a)},
                {r * (-Cos(a) - Cos(a + s)), r * (Sin(a) + Sin(a + s))},
                {-r * Cos(a + s), r * Sin(a + s)}};
    case 1: {
        std::vector<std::array<double, 2>> corners;
        for (int k = 0; k < 12; ++k) corners.push_back({r * Cos(30.0 * k), r * Sin(30.0 * k)});
        return corners;
    }
    // An equilateral triangle, as the second edge is turned 60 degrees from the first.
    case 2: return {{0.0, 0.0}, {-r * Cos(a), r * Sin(a)}, {-r * Cos(a + 60.0), r * Sin(a + 60.0)}};
    case 3: {
        const double w = std::sqrt(3.0);
        // Coordinates for r = 1: the long sides are 2 and the short edges at the three tips are 1,
        // so r scales both.
        const double pts[12][2] = {{0, 0},
                                   {-0.5, w / 2},
                                   {-0.5, 2 + w / 2},
                                   {0, 2 + w},
                                   {-0.5, 2 + 1.5 * w},
                                   {0.5, 2 + 1.5 * w},
                                   {0.5 + w, 1 + 1.5 * w},
                                   {1 + w, 1 + w},
                                   {2 + w, 1 + w},
                                   {1.5 + w, 1 + w / 2},
                                   {1.5, w / 2},
                                   {0.5, w / 2}};
        std::vector<std::array<double, 2>> corners;
        for (const auto& p : pts) corners.push_back({p[0] * r, p[1] * r});
        return corners;
    }
    case 6: {
        // Six edges of equal length r, given by sines and cosines of 15 and 45 degrees; r = 4 puts
        // the first corner at about (1.04, 3.86).
        const std::array<double, 2> p1 = {r * Sin(15), r * Cos(15)};
        const std::array<double, 2> p2 = {p1[0] + r * Sin(45), p1[1] + r * Cos(45)};
        const std::array<double, 2> p3 = {p2[0] + r * Sin(45), p2[1] - r * Cos(45)};
        return {{0.0, 0.0}, p1, p2, p3, {2 * r * Cos(15), 0.0}, {r * Cos(15), -r * Sin(15)}};
    }
    case 8: {
        // rho * cot is the distance from a sharp 35 degree corner to where a circle of radius rho
        // touches its sides. The first and last points are those touching points for a circle
        // about the origin; with rho = 0 they coincide and a plain rhombus remains.
        const double cot = 1.0 / std::tan(17.5 * kDeg);
        const double k = rho * cot + r, h = k * Sin(35), c = k * Cos(35);
        return {{-rho, 0.0},
                {-rho, r},
                {r * Sin(35) - rho, r + r * Cos(35)},
                {h - rho, c + r - rho * cot},
                {h - rho, c - rho * cot},
                {rho * Cos(35), -rho * Sin(35)}};
    }
    // An empty result means there is no plate outline, so callers must not index into it.
    default: return {};
    }
}
