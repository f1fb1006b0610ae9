#pragma once
// The 802D tool and workpiece measurements without their pages: the reference offsets, the tool's
// length or radius from the machine position and the typed reference, the workpiece zero offset of
// one axis, and where each is stored in the controller state.
#include <array>
#include <string>

class CStateParams;

namespace sinumerik802d {

// Component `axis` of reference k: 0 none (ABS), 1 the basic offset (BAS), 2..5 G54..G57, 6 G58,
// 7 G59; 0 for anything else.
double ReferenceOffset(const CStateParams& state, int k, int axis);

// Stored-in index k: 0 the basic offset, 1..4 G54..G57 (32-bit floats), 5 G58, 6 G59 (doubles).
// Sets the zero-offset change flag; a value beyond single precision leaves the float frames as
// they are.
void StoreZeroOffset(CStateParams& state, int k, int axis, double value);

struct ToolMeasurement {
    int tool = 1, edge = 1;
    int mode = 0;  // 0 length, 1 diameter
    double value1 = 0, value2 = 0;
    int reference1 = 0, reference2 = 0;
    std::array<double, 3> machine{};
};

// 1 and the shown value (the length, or the diameter 2r) with the length 1 geometry or the radius
// geometry of T, D stored and the tool-offset flag set; -1 and the error text, nothing stored,
// for a tool not in the table, an edge outside 1 .. the tool's edges, or values that give no
// finite length or diameter.
int MeasureTool(CStateParams& state, const ToolMeasurement& m, double& shown, std::string& error);

// The zero offset of axis 0 X, 1 Y (direction 0 plus: machine - v, 1 minus: machine + v) or 2 Z
// (machine - v); false for another axis.
bool WorkpieceOffset(int axis, int direction, double v, const std::array<double, 3>& machine, double& offset);

}  // namespace sinumerik802d
