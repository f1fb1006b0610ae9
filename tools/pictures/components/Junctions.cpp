// Terminal blocks: narrow blocks with a clamp at each end and the marker strip between. UK 35 N is
// one feed-through block; L1 and S1 are strips whose positions join their two clamps, named
// "<position>.1" (top) and "<position>.2" (bottom), the position number on the marker strip.
#include "tools/pictures/components/ComponentTable.h"

#include <string>

namespace components {

namespace {

const Colour kEdge{0.55f, 0.54f, 0.50f}, kStrip{0.97f, 0.97f, 0.95f}, kInk{0.12f, 0.12f, 0.12f};
const Colour kHole{0.10f, 0.10f, 0.10f};

DeviceTable UK35N() {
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
        Rect(-3.5, 28, 3.5, 29.4, kHole), Rect(-3.5, -29.4, 3.5, -28, kHole),
        Line(-6, -27, -6, 27, kEdge), Line(6, -27, 6, 27, kEdge),
        Rect(-5, -11, 5, 11, kEdge), Rect(-4.5, -10.5, 4.5, 10.5, kStrip),
        Text(0, 0, "UK 35 N", 2.6, kInk, kEveryState, Align::Centre, 90),
    };
    return d;
}

DeviceTable Strip(const char* folder, const char* title, int positions, Colour housing) {
    constexpr double pitch = 8;
    DeviceTable d;
    d.folder = folder;
    d.title = title;
    d.states = {"idle"};
    const double half = pitch * positions / 2;
    d.outline[0] = -half; d.outline[1] = -24; d.outline[2] = half; d.outline[3] = 24;
    d.housing = housing;
    for (int p = 1; p <= positions; ++p) {
        const double x = -half + pitch * (p - 0.5);
        const std::string n = std::to_string(p);
        d.terminals.push_back({n + ".1", "", x, 16, "B B - -", 5, 5});
        d.terminals.push_back({n + ".2", "", x, -16, "B B - -", 5, 5});
        if (p > 1) d.front.push_back(Line(x - pitch / 2, -23, x - pitch / 2, 23, kEdge));
        d.front.push_back(Rect(x - 3, -5, x + 3, 5, kStrip));
        d.front.push_back(Text(x, 0, n, n.size() > 1 ? 2.4 : 3.0, kInk));
    }
    return d;
}

}  // namespace

void AddJunctions(std::vector<DeviceTable>& tables) {
    tables.push_back(UK35N());
    tables.push_back(Strip("Junction/L1", "the L1 terminal strip of ten positions", 10, {0.80f, 0.79f, 0.73f}));
    tables.push_back(Strip("Junction/S1", "the S1 terminal strip of six positions", 6, {0.62f, 0.64f, 0.66f}));
}

}  // namespace components
