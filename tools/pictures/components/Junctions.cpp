// Terminal blocks: the narrow beige block with a clamp at each end and the marker strip between.
#include "tools/pictures/components/ComponentTable.h"

namespace components {

void AddJunctions(std::vector<DeviceTable>& tables) {
    const Colour edge{0.55f, 0.54f, 0.50f}, strip{0.97f, 0.97f, 0.95f}, ink{0.12f, 0.12f, 0.12f};
    const Colour hole{0.10f, 0.10f, 0.10f};

    DeviceTable d;
    d.folder = "Junction/UK_35N";
    d.title = "the UK 35 N feed-through terminal block: top and bottom of one clamp";
    d.states = {"idle"};
    d.outline[0] = -8; d.outline[1] = -30; d.outline[2] = 8; d.outline[3] = 30;
    d.housing = {0.80f, 0.79f, 0.73f};
    d.markingSize = 3.0;
    d.terminals = {
        {"1", "1", 0, 22, "B B - -", 6, 6},
        {"2", "2", 0, -22, "B B - -", 6, 6},
    };
    d.front = {
        // The wire entries at the ends, the ribs along the sides and the marker strip.
        Rect(-3.5, 28, 3.5, 29.4, hole), Rect(-3.5, -29.4, 3.5, -28, hole),
        Line(-6, -27, -6, 27, edge), Line(6, -27, 6, 27, edge),
        Rect(-5, -11, 5, 11, edge), Rect(-4.5, -10.5, 4.5, 10.5, strip),
        Text(0, 0, "UK 35 N", 2.6, ink, kEveryState, Align::Centre, 90),
    };
    tables.push_back(d);
}

}  // namespace components
