// Contactors: the grey housing with the line terminals on top and the load terminals below, the
// auxiliary block on the front with its contacts at the sides, the nameplate in the middle. A
// contactor has one picture whatever its state.
#include "tools/pictures/components/ComponentTable.h"

namespace components {

void AddContactors(std::vector<DeviceTable>& tables) {
    const Colour band{0.74f, 0.75f, 0.77f}, block{0.86f, 0.87f, 0.88f}, edge{0.50f, 0.51f, 0.53f};
    const Colour plate{0.95f, 0.95f, 0.93f}, ink{0.12f, 0.12f, 0.14f}, window{0.18f, 0.18f, 0.20f};
    const Colour carrier{0.92f, 0.78f, 0.20f};

    DeviceTable d;
    d.folder = "Contactor/CJX2_9_F4";
    d.title = "the CJX2-09 contactor with its F4 auxiliary block";
    d.states = {"idle"};
    d.outline[0] = -37; d.outline[1] = -54; d.outline[2] = 37; d.outline[3] = 54;
    d.housing = {0.80f, 0.81f, 0.83f};
    d.markingSize = 3.0;
    const std::string coil = "P I - 220/380", main = "P B - 380/220", aux = "P B - 220/24";
    d.terminals = {
        {"A1", "A1", -24, 44, coil, 8, 0, Side::Above},
        {"AA4", "A2", 24, 44, coil, 8, 0, Side::Above},
        {"AB4", "A2", 24, -44, coil, 8, 0, Side::Below},
        {"1L1", "1/L1", -16, 36, main, 8}, {"3L2", "3/L2", 0, 36, main, 8}, {"5L3", "5/L3", 16, 36, main, 8},
        {"2T1", "2/T1", -16, -36, main, 8}, {"4T2", "4/T2", 0, -36, main, 8}, {"6T3", "6/T3", 16, -36, main, 8},
        {"13NO", "13", -30, 20, aux, 6, 0, Side::Auto, "13NO"},
        {"14NO", "14", -30, -20, aux, 6, 0, Side::Auto, "14NO"},
        {"53NO", "53", 30, 20, aux, 6, 0, Side::Auto, "53NO"},
        {"54NO", "54", 30, -20, aux, 6, 0, Side::Auto, "54NO"},
        {"61NC", "61", -30, 8, aux, 6, 0, Side::Auto, "61NC"},
        {"62NC", "62", -30, -8, aux, 6, 0, Side::Auto, "62NC"},
    };
    d.front = {
        // Terminal levels above and below, the auxiliary block between them.
        Rect(-36.2, 27, 36.2, 53.2, band), Rect(-36.2, -53.2, 36.2, -27, band),
        Rect(-36.2, -27, 36.2, 27, edge), Rect(-35.6, -26.4, 35.6, 26.4, block),
        Line(-36.2, 27, 36.2, 27, edge), Line(-36.2, -27, 36.2, -27, edge),
        // Nameplate, the contact carrier's window and the coil rating.
        Rect(-19, -24, 19, 24, edge), Rect(-18.4, -23.4, 18.4, 23.4, plate),
        Text(0, 18.5, "CJX2-0910", 4.0, ink), Text(0, 12.5, "AC-3 9A 380V", 2.5, ink),
        Text(0, -13, "F4-11", 3.2, ink), Text(0, -19.5, "coil ~220V", 2.5, ink),
        Rect(-9, -7, 9, 5, window), Rect(-6, -4.5, 6, 2.5, carrier),
        Line(-4, -1, 4, -1, ink, 2),
    };
    tables.push_back(d);
}

}  // namespace components
