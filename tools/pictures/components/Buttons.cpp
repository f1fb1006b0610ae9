// Push buttons and the emergency stop: a 22 mm button in its chrome bezel on the contact block,
// the cap standing out (released) or pushed in (pressed), the contacts' screws at the corners.
// The LAY buttons have the NC contact 1-2 (terminals "1.1", "1.2") and the NO contact 3-4 ("2.3",
// "2.4"); the AH165-SF one NO contact 13-14 (its terminals hold "24V"); the emergency stop's red
// mushroom latches down and opens its NC contact 1-2.
#include "tools/pictures/components/ComponentTable.h"

namespace components {

namespace {

const Colour kChrome{0.78f, 0.79f, 0.81f}, kChromeEdge{0.45f, 0.46f, 0.48f}, kGap{0.08f, 0.08f, 0.09f};
const Colour kWhite{0.95f, 0.95f, 0.95f}, kInk{0.12f, 0.12f, 0.12f};
const States kReleased = State(1), kPressed = State(2);
const std::string kContact = "P B - 380/220/110/24/0";

DeviceTable Lay(const char* colour, const char* word, Colour cap, Colour light, Colour down) {
    DeviceTable d;
    d.folder = std::string("Button/LAY_") + colour;
    d.title = std::string("the ") + word + " LAY push button (NC contact 1-2, NO contact 3-4)";
    d.states = {"released", "pressed"};
    d.outline[0] = -18; d.outline[1] = -20; d.outline[2] = 18; d.outline[3] = 20;
    d.housing = {0.27f, 0.28f, 0.30f};
    d.marking = kWhite;
    d.terminals = {
        {"1.1", "1", 10, 12, kContact, 6, 0, Side::Above},
        {"1.2", "2", 10, -12, kContact, 6, 0, Side::Below},
        {"2.3", "3", -10, 12, kContact, 6, 0, Side::Above},
        {"2.4", "4", -10, -12, kContact, 6, 0, Side::Below},
    };
    d.front = {
        Text(-14.5, 0, "NO", 2.6, kWhite), Text(14.5, 0, "NC", 2.6, kWhite),
        Disc(0, 0, 9, kChrome), Ring(0, 0, 9, kChromeEdge), Disc(0, 0, 7.6, kGap),
        // Released: the whole cap with its shine; pressed: sunk into the bezel, darker.
        Disc(0, 0, 7.1, cap, kReleased), Disc(-1.8, 1.8, 3.2, light, kReleased), Ring(0, 0, 7.1, down, kReleased),
        Disc(0, 0, 6.2, down, kPressed), Ring(0, 0, 5.2, cap, kPressed), Arc(0, 0, 6.6, 200, 340, kChromeEdge, kPressed),
    };
    return d;
}

DeviceTable AH165() {
    DeviceTable d;
    d.folder = "Button/AH165_SF";
    d.title = "the AH165-SF flush push button (NO contact 13-14)";
    d.states = {"released", "pressed"};
    d.outline[0] = -16; d.outline[1] = -22; d.outline[2] = 16; d.outline[3] = 22;
    d.housing = {0.20f, 0.21f, 0.22f};
    d.marking = kWhite;
    d.terminals = {
        {"24V1", "13", -9, -15, kContact, 6, 0, Side::Above},
        {"24V2", "14", 9, -15, kContact, 6, 0, Side::Above},
    };
    const Colour face{0.86f, 0.80f, 0.18f}, faceDown{0.58f, 0.53f, 0.10f}, square{0.14f, 0.14f, 0.15f};
    d.front = {
        Text(0, 18, "AH165-SF", 2.6, kWhite),
        Rect(-11, -5, 11, 15, kChromeEdge), Rect(-10.2, -4.2, 10.2, 14.2, square),
        // Flush with the bezel when released, sunk and shaded when pressed.
        Rect(-8.6, -2.6, 8.6, 12.6, face, kReleased), Line(-7.5, 11.5, 7.5, 11.5, kWhite, 2, kReleased),
        Rect(-7.6, -1.6, 7.6, 11.6, faceDown, kPressed), Line(-7.6, -1.6, 7.6, -1.6, kGap, 2, kPressed),
        Text(0, 5, "I", 5, kInk),
    };
    return d;
}

DeviceTable EmergencyStop() {
    DeviceTable d;
    d.folder = "Button/LJ001_1";
    d.title = "the LJ001-1 emergency stop button (NC contact 1-2), latching";
    d.states = {"released", "pressed"};
    d.outline[0] = -20; d.outline[1] = -24; d.outline[2] = 20; d.outline[3] = 24;
    d.housing = {0.27f, 0.28f, 0.30f};
    d.marking = kWhite;
    d.terminals = {
        {"1", "1", -12, -17, kContact, 6, 0, Side::Right},
        {"2", "2", 12, -17, kContact, 6, 0, Side::Left},
    };
    const Colour yellow{0.96f, 0.80f, 0.08f}, red{0.85f, 0.08f, 0.06f}, shine{1.0f, 0.45f, 0.40f}, dark{0.52f, 0.04f, 0.03f};
    d.front = {
        Disc(0, 3, 17, yellow), Ring(0, 3, 17, {0.62f, 0.50f, 0.04f}),
        Text(0, 17, "STOP", 2.8, kInk), Text(0, -11.5, "LJ001-1", 2.4, kInk),
        Disc(0, 3, 8.5, kChrome), Ring(0, 3, 8.5, kChromeEdge),
        // Released: the mushroom stands out with its shine; pressed: latched down on its collar,
        // smaller and in shadow.
        Disc(0, 3, 12.5, red, kReleased), Disc(-3.5, 6.5, 4.2, shine, kReleased), Ring(0, 3, 12.5, dark, kReleased),
        Disc(0, 3, 10, dark, kPressed), Ring(0, 3, 8.2, red, kPressed), Arc(0, 3, 9.2, 200, 340, {0.3f, 0.02f, 0.02f}, kPressed),
    };
    return d;
}

}  // namespace

void AddButtons(std::vector<DeviceTable>& tables) {
    tables.push_back(Lay("Green", "green", {0.10f, 0.66f, 0.22f}, {0.42f, 0.86f, 0.50f}, {0.05f, 0.42f, 0.12f}));
    tables.push_back(Lay("Red", "red", {0.84f, 0.12f, 0.10f}, {0.98f, 0.48f, 0.42f}, {0.52f, 0.05f, 0.04f}));
    tables.push_back(AH165());
    tables.push_back(EmergencyStop());
}

}  // namespace components
