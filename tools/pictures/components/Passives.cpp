// Devices without a switch, kept in the converter class: the three-phase AC reactors of the FANUC
// drives (windings 1-2, 3-4, 5-6: the mains in on 1, 3, 5, out to the drive on 2, 4, 6) and two
// resistors with a terminal at each end.
#include "tools/pictures/components/ComponentTable.h"

#include <string>

namespace components {

namespace {

// Fills picture tables for the reactors and resistors and appends them to the caller's list. Both
// kinds have one idle frame and share one terminal definition, so the devices of a kind differ
// only in folder, texts and, for resistors, body colour.
const Colour kInk{0.12f, 0.12f, 0.12f}, kWhite{0.95f, 0.95f, 0.95f};
const std::string kPower = "P B - 380/220/0";

DeviceTable Reactor(const char* folder, const char* model, const char* rating) {
    DeviceTable d;
    d.folder = folder;
    d.title = std::string("the FANUC AC reactor ") + model + " (windings 1-2, 3-4, 5-6)";
    d.states = {"idle"};
    d.outline[0] = -36; d.outline[1] = -30; d.outline[2] = 36; d.outline[3] = 30;
    d.housing = {0.26f, 0.27f, 0.29f};
    d.marking = kWhite;
    // Each winding's two terminals share an x: 1 and 2 at -20, 3 and 4 at 0, 5 and 6 at 20. The
    // loop below places the copper blocks at the same three values, so both must move together.
    d.terminals = {
        {"1", "1", -20, 22, kPower, 8, 0, Side::Right}, {"3", "3", 0, 22, kPower, 8, 0, Side::Right},
        {"5", "5", 20, 22, kPower, 8, 0, Side::Right},  {"2", "2", -20, -22, kPower, 8, 0, Side::Above},
        {"4", "4", 0, -22, kPower, 8, 0, Side::Above}, {"6", "6", 20, -22, kPower, 8, 0, Side::Above},
    };
    const Colour core{0.46f, 0.47f, 0.50f}, copper{0.78f, 0.46f, 0.20f}, plate{0.95f, 0.87f, 0.20f};
    d.front = {Rect(-32, -12, 32, 12, core)};
    for (int k = 0; k < 3; ++k) {
        const double x = -20.0 + 20 * k;
        d.front.push_back(Rect(x - 7, -9, x + 7, 9, copper));
        // Four turns at y -6, -2, 2 and 6 stay inside the copper, which reaches from -9 to 9.
        for (int t = 0; t < 4; ++t) d.front.push_back(Line(x - 7, -6.0 + 4 * t, x + 7, -6.0 + 4 * t, {0.55f, 0.30f, 0.12f}));
    }
    // The plate starts half a unit above the core, whose top is at 12.
    d.front.push_back(Rect(-22, 12.5, 22, 16.5, plate));
    d.front.push_back(Text(0, 14.5, std::string(model) + " " + rating, 2.4, kInk));
    return d;
}

DeviceTable Resistor(const char* folder, const char* title, const char* text, Colour body) {
    DeviceTable d;
    d.folder = folder;
    d.title = title;
    d.states = {"idle"};
    d.outline[0] = -34; d.outline[1] = -10; d.outline[2] = 34; d.outline[3] = 10;
    d.housing = {0.74f, 0.75f, 0.77f};
    d.terminals = {
        {"1", "1", -27, 0, kPower, 7, 0, Side::Above},
        {"2", "2", 27, 0, kPower, 7, 0, Side::Above},
    };
    // The short leads bridge x 20 to 23 on either side, from the body towards the terminals
    // centred at 27.
    d.front = {Rect(-20, -6, 20, 6, body), Line(-20, 0, -23, 0, kInk, 2), Line(20, 0, 23, 0, kInk, 2),
               Text(0, 0, text, 2.6, kWhite)};
    return d;
}

}  // namespace

void AddPassives(std::vector<DeviceTable>& tables) {
    tables.push_back(Reactor("Converter/A81L_0001_0155", "A81L-0001-0155", "3.7kW"));
    tables.push_back(Reactor("Converter/A81L_0001_0184", "A81L-0001-0184", "7.5kW"));
    // What each title says about values crossing the resistor is text only; the terminals of both
    // are identical.
    tables.push_back(Resistor("Converter/R1J", "the resistor R1J (a value crossing it arrives at 220/380)", "R1J",
                              {0.44f, 0.18f, 0.12f}));
    tables.push_back(Resistor("Converter/C703090009_7_5", "the discharge resistor C703090009-7-5 (nothing crosses it)",
                              "C703090009-7-5", {0.20f, 0.22f, 0.26f}));
}

}  // namespace components
