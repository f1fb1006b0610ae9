// Indicator lamps: the lens in its chrome ring on a dark body, dark when off and glowing when lit.
#include "tools/pictures/components/ComponentTable.h"

namespace components {

void AddLights(std::vector<DeviceTable>& tables) {
    const Colour chrome{0.78f, 0.79f, 0.81f}, chromeEdge{0.45f, 0.46f, 0.48f}, gap{0.08f, 0.08f, 0.09f};
    const Colour white{0.95f, 0.95f, 0.95f};
    const States off = State(1), lit = State(2);

    DeviceTable d;
    d.folder = "Light/B22";
    d.title = "the B22 indicator lamp (24 V or 220 V)";
    d.states = {"off", "lit"};
    d.outline[0] = -16; d.outline[1] = -21; d.outline[2] = 16; d.outline[3] = 21;
    d.housing = {0.25f, 0.26f, 0.28f};
    d.marking = white;
    d.markingSize = 3.0;
    d.terminals = {
        {"X1", "X1", -10, -14, "P I - 24/220", 6, 0, Side::Right},
        {"X2", "X2", 10, -14, "P I - 24/220", 6, 0, Side::Left},
    };
    const Colour dark{0.40f, 0.06f, 0.06f}, shine{0.58f, 0.22f, 0.22f};
    const Colour bright{1.0f, 0.22f, 0.14f}, hot{1.0f, 0.78f, 0.62f};
    d.front = {
        Text(0, 18.3, "B22", 3.0, white),
        Blended(Disc(0, 4, 14.5, {1.0f, 0.30f, 0.18f, 0.35f}, lit)),
        Disc(0, 4, 11.5, chrome), Ring(0, 4, 11.5, chromeEdge), Disc(0, 4, 10.2, gap),
        Disc(0, 4, 9.4, dark, off), Disc(-3.2, 7.2, 2.4, shine, off),
        Disc(0, 4, 9.4, bright, lit), Disc(0, 4, 5.2, hot, lit),
    };
    tables.push_back(d);
}

}  // namespace components
