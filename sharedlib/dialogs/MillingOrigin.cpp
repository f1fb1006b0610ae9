/*
 * Converts between register values and the origin shown to the user for a clamped workpiece.
 * PlacementFromClamp fixes the offsets and the angle, which the two conversions then apply in
 * opposite order, so they undo each other apart from rounding. Registers and placement are in
 * millimetres, shown values in the library's unit.
 */
#include "sharedlib/dialogs/MillingOrigin.h"

#include "sharedlib/core/LumoSetup.h"

#include <cmath>

namespace lumo {

namespace {

constexpr double kPi = 3.141592653589793;

double Radians(double degrees) { return degrees * kPi / 180.0; }

}  // namespace

MillingPlacement PlacementFromClamp(double machineX, double machineY, double machineZ, const double clampXY[2],
                                    double angle, int clampType, double viceBase, double viceSeat, double viceOffset,
                                    double plateThickness, bool fanuc) {
    MillingPlacement p;
    p.machineX = machineX;
    p.machineY = machineY;
    p.machineZ = machineZ;
    p.angle = angle;
    p.place = {clampXY[0], clampXY[1], 0.0};
    if (clampType == 1) {
        p.place[2] = plateThickness;
    } else if (clampType == 2) {
        // The vice offset follows the turned Y axis: at 90 degrees an offset of 10 moves X by -10
        // and leaves Y alone.
        const double a = Radians(angle);
        p.place[0] = clampXY[0] - std::sin(a) * viceOffset;
        p.place[1] = clampXY[1] + std::cos(a) * viceOffset;
        p.place[2] = viceBase + viceSeat;
    } else if (clampType == 3 && fanuc) {
        p.place[2] = viceBase;
    }
    return p;
}

Vec3 RegisterToOrigin(const MillingPlacement& p, const Vec3& reg, double shownHeight) {
    const double f = GetUnitToMmFactor();
    const double x = p.machineX / 2 + reg[0] - p.place[0];
    const double y = p.machineY / 2 + reg[1] - p.place[1];
    const double z = (p.machineZ + reg[2]) - f * shownHeight - p.place[2];
    // Turns back by the angle: at 90 degrees, x 100 and y 0 become 0 and -100.
    const double a = -Radians(p.angle);
    Vec3 origin{std::cos(a) * x - std::sin(a) * y, x * std::sin(a) + std::cos(a) * y, z};
    for (double& v : origin) ConvertMmToUnit(v);
    return origin;
}

Vec3 OriginToRegister(const MillingPlacement& p, const Vec3& shownOrigin, double shownHeight) {
    const double f = GetUnitToMmFactor();
    const double x = shownOrigin[0] * f, y = shownOrigin[1] * f, z = shownOrigin[2] * f;
    const double a = Radians(p.angle);
    Vec3 reg{std::cos(a) * x - std::sin(a) * y, x * std::sin(a) + std::cos(a) * y, z};
    reg[0] -= p.machineX / 2;
    reg[1] -= p.machineY / 2;
    reg[2] = reg[2] - (p.machineZ - f * shownHeight);
    // Added after the rotation because the placement is measured along the machine's axes, not the
    // part's.
    for (int i = 0; i < 3; ++i) reg[i] += p.place[i];
    return reg;
}

}  // namespace lumo
