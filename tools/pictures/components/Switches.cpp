// Main switches and the key switch. The main switches are the lab's source: the mains come in
// from above (drawn, not wired) and leave on the phases "U", "V", "W" (marked L1 to L3: motors
// read their direction from these names), the neutral "N" and earth "PE". HR_31 is a fuse switch
// disconnector with its lever on the side, XSTE a rotary isolator; off the lever is down or the
// knob across, on it is up or the knob upright. The key switch turns its key from 0 to I.
#include "tools/pictures/components/ComponentTable.h"

#include <cmath>

namespace components {

namespace {

const Colour kInk{0.12f, 0.12f, 0.12f}, kWhite{0.95f, 0.95f, 0.95f}, kSlot{0.10f, 0.10f, 0.11f};
const Colour kGreen{0.10f, 0.62f, 0.22f}, kRed{0.86f, 0.10f, 0.10f};
const States kOff = State(1), kOn = State(2);

// The housing of a main switch: its front panel, the incoming cable above it with the supply it
// brings, and the outputs along the bottom edge.
DeviceTable MainSwitchBody(const char* folder, const char* title, double right, Colour housing, Colour face, Colour edge) {
    DeviceTable d;
    d.folder = folder;
    d.title = title;
    d.states = {"off", "on"};
    d.outline[0] = -42; d.outline[1] = -66; d.outline[2] = right; d.outline[3] = 66;
    d.housing = housing;
    d.markingSize = 3.4;
    const double y = -56;
    d.terminals = {
        {"U", "L1", -32, y, "P O - 380", 9, 7}, {"V", "L2", -16, y, "P O - 380", 9, 7},
        {"W", "L3", 0, y, "P O - 380", 9, 7},   {"N", "N", 16, y, "P O - 0", 9, 7},
        {"PE", "PE", 32, y, "G O - 0", 9, 7},
    };
    d.front = {Rect(-40, -44, 40, 52, edge), Rect(-39.4, -43.4, 39.4, 51.4, face), Rect(-10, 58, 10, 65, {0.20f, 0.20f, 0.22f}),
               Text(0, 54, "3N~ 380V 50Hz", 3.0, kInk)};
    return d;
}

// A bar from (x0, y0) to (x1, y1) of the given half width, as a solid.
Shape Bar(double x0, double y0, double x1, double y1, double half, Colour c, States s) {
    const double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    const double nx = -dy / len * half, ny = dx / len * half;
    return Quad(x0 + nx, y0 + ny, x0 - nx, y0 - ny, x1 - nx, y1 - ny, x1 + nx, y1 + ny, c, s);
}

DeviceTable HR31() {
    const Colour face{0.62f, 0.64f, 0.66f}, edge{0.38f, 0.39f, 0.41f}, fuse{0.92f, 0.91f, 0.86f};
    const Colour lever{0.14f, 0.14f, 0.15f}, grip{0.80f, 0.12f, 0.10f};
    DeviceTable d = MainSwitchBody("Switch/HR_31", "the HR31 fuse switch disconnector, the lab's main switch", 58,
                                   {0.70f, 0.72f, 0.74f}, face, edge);
    // Three fuse carriers with their windows, and the nameplate.
    for (int i = 0; i < 3; ++i) {
        const double x = -24 + 24.0 * i;
        d.front.push_back(Rect(x - 8, -18, x + 8, 40, edge));
        d.front.push_back(Rect(x - 7.4, -17.4, x + 7.4, 39.4, fuse));
        d.front.push_back(Rect(x - 3.5, 4, x + 3.5, 22, kSlot));
    }
    for (int i = 0; i < 3; ++i) d.front.push_back(Text(-24 + 24.0 * i, -12, std::string("L") + char('1' + i), 3.2, kInk));
    d.front.push_back(Rect(-34, -40, 34, -24, {0.95f, 0.95f, 0.93f}));
    d.front.push_back(Text(0, -29, "HR31-100/31", 3.6, kInk));
    d.front.push_back(Text(0, -36, "380V 100A", 2.8, kInk));
    // The position flag and the lever on the side, down (off) or up (on).
    d.front.push_back(Rect(43, 38, 55, 48, kSlot));
    d.front.push_back(Rect(43.7, 38.7, 54.3, 47.3, kGreen, kOff));
    d.front.push_back(Rect(43.7, 38.7, 54.3, 47.3, kRed, kOn));
    d.front.push_back(Text(49, 43, "O", 3.6, kWhite, kOff));
    d.front.push_back(Text(49, 43, "I", 3.6, kWhite, kOn));
    d.front.push_back(Disc(49, 0, 6, edge));
    d.front.push_back(Disc(49, 0, 4, lever));
    d.front.push_back(Bar(49, 0, 53, -30, 2.5, lever, kOff));
    d.front.push_back(Bar(53, -30, 55, -36, 3.5, grip, kOff));
    d.front.push_back(Bar(49, 0, 53, 30, 2.5, lever, kOn));
    d.front.push_back(Bar(53, 30, 55, 36, 3.5, grip, kOn));
    return d;
}

DeviceTable XSTE() {
    const Colour face{0.86f, 0.86f, 0.84f}, edge{0.50f, 0.50f, 0.48f};
    const Colour plate{0.98f, 0.82f, 0.10f}, knob{0.84f, 0.10f, 0.08f}, knobDark{0.55f, 0.05f, 0.04f};
    DeviceTable d = MainSwitchBody("Switch/XSTE", "the XSTE rotary switch disconnector, the lab's main switch", 42,
                                   {0.80f, 0.80f, 0.78f}, face, edge);
    d.front.push_back(Rect(-26, -22, 26, 30, edge));
    d.front.push_back(Rect(-25.4, -21.4, 25.4, 29.4, plate));
    d.front.push_back(Text(-17, 22, "0", 4.0, kInk));
    d.front.push_back(Text(17, 22, "I", 4.0, kInk));
    d.front.push_back(Text(-17, -15, "OFF", 2.8, kInk));
    d.front.push_back(Text(17, -15, "ON", 2.8, kInk));
    d.front.push_back(Text(0, -36, "XSTE 380V", 3.4, kInk));
    d.front.push_back(Disc(0, 4, 13, knobDark));
    d.front.push_back(Disc(0, 4, 11.5, knob));
    // The knob's grip across (off) or upright (on).
    d.front.push_back(Bar(-17, 4, 17, 4, 4.5, knobDark, kOff));
    d.front.push_back(Bar(0, -13, 0, 21, 4.5, knobDark, kOn));
    return d;
}

DeviceTable Key() {
    const Colour chrome{0.78f, 0.79f, 0.81f}, chromeEdge{0.45f, 0.46f, 0.48f}, gap{0.08f, 0.08f, 0.09f};
    const Colour brass{0.80f, 0.66f, 0.28f}, key{0.62f, 0.63f, 0.66f};
    DeviceTable d;
    d.folder = "Button/SwitchKey";
    d.title = "the key switch: contact 1-2 closed with the key turned to I";
    d.states = {"off", "on"};
    d.outline[0] = -18; d.outline[1] = -22; d.outline[2] = 18; d.outline[3] = 22;
    d.housing = {0.27f, 0.28f, 0.30f};
    d.marking = kWhite;
    d.terminals = {
        {"1", "1", -12, -15, "P B - 220/24/0", 6, 0, Side::Above},
        {"2", "2", 12, -15, "P B - 220/24/0", 6, 0, Side::Above},
    };
    d.front = {
        Text(-8, 15.5, "0", 3.0, kWhite), Text(8, 15.5, "I", 3.0, kWhite),
        Disc(0, 3, 9.5, chrome), Ring(0, 3, 9.5, chromeEdge), Disc(0, 3, 7.5, gap), Disc(0, 3, 6, brass),
        // The key upright at 0 (off) and turned to I (on).
        Bar(0, -5, 0, 11, 1.6, key, kOff), Bar(-3, -3, 3, 9, 1.6, key, kOn),
        Bar(0, 1, 0, 5, 0.6, gap, kOff), Bar(-1, 1.2, 1, 4.8, 0.6, gap, kOn),
    };
    return d;
}

}  // namespace

void AddSwitches(std::vector<DeviceTable>& tables) {
    tables.push_back(HR31());
    tables.push_back(XSTE());
    tables.push_back(Key());
}

}  // namespace components
