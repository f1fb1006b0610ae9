// The multimeter's probe tips as they stand on a terminal: the metal point at the origin, where
// the terminal is, and the handle leaning away to one of four corners. Display states 2n - 1
// are the red probe and 2n the black one in corner n (left top, left bottom, right bottom, right
// top), the way the probe-position menu numbers them.
#include "tools/pictures/components/ComponentTable.h"

#include <cmath>

namespace components {

namespace {

const Colour kPoint{0.82f, 0.82f, 0.84f}, kPointEdge{0.40f, 0.40f, 0.42f}, kGrip{0.10f, 0.10f, 0.10f};

// A bar of the given half width from distance a to distance b along the unit direction (dx, dy).
Shape Bar(double dx, double dy, double a, double b, double half, Colour c, States s) {
    const double nx = -dy * half, ny = dx * half;
    return Quad(dx * a + nx, dy * a + ny, dx * a - nx, dy * a - ny, dx * b - nx, dy * b - ny, dx * b + nx, dy * b + ny,
                c, s);
}

}  // namespace

void AddMeters(std::vector<DeviceTable>& tables) {
    DeviceTable d;
    d.folder = "Meter/MULTIMETER_PROBE";
    d.title = "the multimeter's red and black probe tips in their four leaning corners";
    const char* corners[4] = {"left top", "left bottom", "right bottom", "right top"};
    const double directions[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
    const Colour body[2] = {{0.86f, 0.10f, 0.08f}, {0.14f, 0.14f, 0.15f}};
    for (int corner = 0; corner < 4; ++corner)
        for (int probe = 0; probe < 2; ++probe)
            d.states.push_back(std::string(probe ? "black" : "red") + " probe to the " + corners[corner]);
    // The housing is only the point's collar: the handle lies outside it.
    d.outline[0] = -1.5; d.outline[1] = -1.5; d.outline[2] = 1.5; d.outline[3] = 1.5;
    d.housing = kPoint;
    for (int corner = 0; corner < 4; ++corner) {
        const double dx = directions[corner][0] / std::sqrt(2.0), dy = directions[corner][1] / std::sqrt(2.0);
        for (int probe = 0; probe < 2; ++probe) {
            const States s = State(2 * corner + probe + 1);
            d.front.push_back(Bar(dx, dy, 0, 12, 0.8, kPointEdge, s));
            d.front.push_back(Bar(dx, dy, 0.5, 12, 0.5, kPoint, s));
            d.front.push_back(Bar(dx, dy, 12, 15, 3.2, body[probe], s));
            d.front.push_back(Bar(dx, dy, 15, 38, 2.4, body[probe], s));
            d.front.push_back(Bar(dx, dy, 38, 44, 1.6, kGrip, s));
        }
    }
    tables.push_back(d);
}

}  // namespace components
