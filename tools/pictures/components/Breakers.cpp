// Miniature circuit breakers: a white housing of 18 mm modules, clamps top and bottom, the toggle
// down (off, green window) or up (on, red window).
#include "tools/pictures/components/ComponentTable.h"

namespace components {

void AddBreakers(std::vector<DeviceTable>& tables) {
    const Colour face{0.86f, 0.86f, 0.84f}, edge{0.55f, 0.55f, 0.53f}, slot{0.10f, 0.10f, 0.11f};
    const Colour lever{0.33f, 0.35f, 0.42f}, ridge{0.58f, 0.60f, 0.66f}, ink{0.12f, 0.12f, 0.12f};
    const Colour green{0.10f, 0.62f, 0.22f}, red{0.86f, 0.10f, 0.10f};
    const States off = State(1), on = State(2);

    DeviceTable d;
    d.folder = "Breaker/DZ47_63_C10";
    d.title = "the two-pole DZ47-63 C10 circuit breaker: inputs 1 and 3, outputs 2 and 4";
    d.states = {"off", "on"};
    d.outline[0] = -18; d.outline[1] = -48; d.outline[2] = 18; d.outline[3] = 48;
    d.housing = {0.94f, 0.94f, 0.92f};
    const std::string def = "P B - 220/380";
    d.terminals = {
        {"1", "1", -9, 40, def, 8, 6}, {"3", "3", 9, 40, def, 8, 6},
        {"2", "2", -9, -40, def, 8, 6}, {"4", "4", 9, -40, def, 8, 6},
    };
    d.front = {
        // The two modules and the raised front with its rating.
        Line(0, -47, 0, -29, edge), Line(0, 29, 0, 47, edge),
        Rect(-17, -28, 17, 28, edge), Rect(-16.4, -27.4, 16.4, 27.4, face),
        Text(0, 23, "DZ47-63", 3.4, ink), Text(0, -23, "C10", 4.6, ink), Text(0, -18, "400V~", 2.4, ink),
        Text(-12.5, 9, "ON", 2.6, ink), Text(-12.5, -9, "OFF", 2.6, ink),
        Line(-12.5, 5.5, -12.5, -5.5, ink),
        // The toggle in its slot, the handle bar across both poles.
        Rect(-8, -14, 8, 14, slot),
        Rect(-7, -12.5, 7, -1, lever, off), Line(-6, -11, 6, -11, ridge, 2, off), Line(-6, -8, 6, -8, ridge, 1, off),
        Rect(-7, 1, 7, 12.5, lever, on), Line(-6, 11, 6, 11, ridge, 2, on), Line(-6, 8, 6, 8, ridge, 1, on),
        // The contact position window.
        Rect(9.5, -3.5, 15, 3.5, slot), Rect(10.2, -2.8, 14.3, 2.8, green, off), Rect(10.2, -2.8, 14.3, 2.8, red, on),
    };
    tables.push_back(d);
}

}  // namespace components
