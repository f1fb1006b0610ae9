#pragma once
// Lengths and the simulated machine's axis positions as the controller screens show them:
// millimetres "%9.3f", inches "%9.4f" of the value x 0.0393700787, a value nearer to zero than
// the last decimal shown written as zero. Locale-independent.
#include <array>
#include <functional>
#include <string>

// What the position texts are computed from (lengths in mm).
struct AxisPositionInputs {
    struct Xyz {
        double x = 0.0, y = 0.0, z = 0.0;
    };
    static constexpr int kTools = 100;  // tools 0 ... 99 have offsets

    int unitMode = 0;     // 0 millimetres, else inches
    int machineKind = 0;  // the global machine kind
    Xyz P;  // current position
    Xyz O;  // work origin
    Xyz S;  // current point
    Xyz R;  // end point of the block
    Xyz Q;  // machine position
    Xyz M;  // machine zero (machining document)
    Xyz W;  // SINUMERIK work position (machining document)
    Xyz L;  // relative-coordinate origin of the FANUC lathe page (X as a radius)
    int tool = 0;  // current tool number
    // Per tool: geometry and wear of the first offset (lathe X or mill length) and of the second
    // (lathe Z).
    std::array<double, kTools> firstGeometry{}, firstWear{}, secondGeometry{}, secondWear{};

    // First or second offset of a tool, geometry + wear; 0 for a tool without offsets.
    double TX(int t) const;
    double TZ(int t) const;
};

// The unit mode of the controller state (millimetres without one).
void FormatLength(double length, std::string& out);
// With an explicit unit mode.
std::string FormatLengthIn(double length, int unitMode);

// The four position sets of the FANUC position page, X, Y and Z texts each.
void FormatAxisPositions1(std::string& x, std::string& y, std::string& z);  // absolute
void FormatAxisPositions2(std::string& x, std::string& y, std::string& z);  // relative
void FormatAxisPositions3(std::string& x, std::string& y, std::string& z);  // distance to go
void FormatAxisPositions4(std::string& x, std::string& y, std::string& z);  // machine

// The values behind them. Tools above 99 have no offsets: no tool length or offset is taken off.
// For the lathe kinds (4, 5, 8): relative = P - L, absolute = P - O less the tool's offsets,
// machine = Q - M, distance to go = R - S, X doubled (a diameter) in all four.
enum class PositionSet { Absolute = 1, Relative = 2, DistanceToGo = 3, Machine = 4 };
AxisPositionInputs::Xyz ComputeAxisPositions(const AxisPositionInputs& in, PositionSet set);

// Where the inputs come from. The default reads the controller state and the machining document:
// P and Q the machine position, O the machine position less the absolute position, S the relative
// position, R = S (nothing to go until a controller tells the block end), the tool offsets from
// the FANUC offset tables, M and W from the machining document (0 without one). A controller that
// knows better installs its own; an empty function returns to the default.
using AxisPositionProvider = std::function<void(AxisPositionInputs&)>;
void SetAxisPositionProvider(AxisPositionProvider provider);
AxisPositionInputs GetAxisPositionInputs();
// What the default provider gives, for a provider that changes only some of it.
void FillDefaultAxisPositionInputs(AxisPositionInputs& in);
