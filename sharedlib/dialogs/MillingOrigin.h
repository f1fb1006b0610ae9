#pragma once
// Where the machining origin of a work-offset register lies on the clamped milling workpiece.
// A register holds the machine coordinates of the origin (mm); the dialog shows the origin
// relative to the workpiece's reference corner in the workpiece's own turned frame, with Z = 0 on
// its top face, in the display unit.
#include "sharedlib/core/LumoExport.h"

#include <array>

namespace lumo {

using Vec3 = std::array<double, 3>;

struct MillingPlacement {
    double machineX = 0, machineY = 0, machineZ = 0;  // machine X, Y extents and Z reference (mm)
    Vec3 place{};                                      // reference point of the workpiece on the table (mm)
    double angle = 0;                                  // turn of the workpiece about the vertical axis (degrees)
};

// The reference point from the clamp values: type 1 process plate, 2 flat vice, 3 (FANUC only) a
// vice with one height; any other type stands directly on the table.
LUMO_API MillingPlacement PlacementFromClamp(double machineX, double machineY, double machineZ, const double clampXY[2],
                                             double angle, int clampType, double viceBase, double viceSeat,
                                             double viceOffset, double plateThickness, bool fanuc);

// Register (mm) to the origin shown (display unit, rounded to 4 decimals); height is the
// workpiece height as shown.
LUMO_API Vec3 RegisterToOrigin(const MillingPlacement& p, const Vec3& reg, double shownHeight);
// The inverse: the origin as shown back to the register (mm).
LUMO_API Vec3 OriginToRegister(const MillingPlacement& p, const Vec3& shownOrigin, double shownHeight);

}  // namespace lumo
