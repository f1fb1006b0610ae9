// Push buttons: a 22 mm button in its chrome bezel on the contact block, the cap standing out
// (released) or pushed in (pressed), the contacts' screws at the corners.
#include "tools/pictures/components/ComponentTable.h"

namespace components {

void AddButtons(std::vector<DeviceTable>& tables) {
    const Colour chrome{0.78f, 0.79f, 0.81f}, chromeEdge{0.45f, 0.46f, 0.48f}, gap{0.08f, 0.08f, 0.09f};
    const Colour white{0.95f, 0.95f, 0.95f};
    const States released = State(1), pressed = State(2);

    DeviceTable d;
    d.folder = "Button/LAY_Green";
    d.title = "the green LAY push button (one NO and one NC contact)";
    d.states = {"released", "pressed"};
    d.outline[0] = -18; d.outline[1] = -20; d.outline[2] = 18; d.outline[3] = 20;
    d.housing = {0.27f, 0.28f, 0.30f};
    d.marking = white;
    const std::string def = "P B - 220/24";
    d.terminals = {
        {"13NO", "13", -10, 12, def, 6, 0, Side::Above, "13NO"},
        {"14NO", "14", -10, -12, def, 6, 0, Side::Below, "14NO"},
        {"21NC", "21", 10, 12, def, 6, 0, Side::Above, "21NC"},
        {"22NC", "22", 10, -12, def, 6, 0, Side::Below, "22NC"},
    };
    const Colour cap{0.10f, 0.66f, 0.22f}, capLight{0.42f, 0.86f, 0.50f}, capDown{0.05f, 0.42f, 0.12f};
    d.front = {
        Text(-14.5, 0, "NO", 2.6, white), Text(14.5, 0, "NC", 2.6, white),
        Disc(0, 0, 9, chrome), Ring(0, 0, 9, chromeEdge), Disc(0, 0, 7.6, gap),
        // Released: the whole cap with its shine; pressed: sunk into the bezel, darker.
        Disc(0, 0, 7.1, cap, released), Disc(-1.8, 1.8, 3.2, capLight, released), Ring(0, 0, 7.1, capDown, released),
        Disc(0, 0, 6.2, capDown, pressed), Ring(0, 0, 5.2, cap, pressed), Arc(0, 0, 6.6, 200, 340, chromeEdge, pressed),
    };
    tables.push_back(d);
}

}  // namespace components
