// The terminal boards of the controllers' I/O connectors (FX-50BB-F, Halden, TRAUB-TRZJ1-50 and
// the HNC-21T boards HC5301-8/-9) and the LD4 electric tool post.
//
// The 50-pin boards carry their connector SSet and two rows of screws A01-A25 and B01-B25; A01
// and B01 take 24 V, A14 and B14 its return. The tool post shows its turret head at each of its
// four stations at rest, turning half a station, and locked.
#include "tools/pictures/components/ComponentTable.h"

#include <cmath>
#include <string>

namespace components {

namespace {

const Colour kWhite{0.95f, 0.95f, 0.95f}, kInk{0.10f, 0.10f, 0.10f}, kPlug{0.18f, 0.19f, 0.21f};
const Colour kSteel{0.62f, 0.64f, 0.66f}, kRed{0.86f, 0.12f, 0.10f}, kYellow{0.95f, 0.78f, 0.10f};

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

DeviceTable Board(const std::string& folder, const std::string& title, double w, double h, Colour housing) {
    DeviceTable d;
    d.folder = folder;
    d.title = title;
    d.states = {"idle"};
    d.outline[0] = -w; d.outline[1] = -h; d.outline[2] = w; d.outline[3] = h;
    d.housing = housing;
    d.marking = kWhite;
    d.markingSize = 2.2;
    return d;
}

void AddSSet(DeviceTable& d, double width, const std::string& definition) {
    d.front.push_back(Rect(-width / 2 - 2, -3, width / 2 + 2, 11, kPlug));
    d.front.push_back(Text(0, 16, "SSet", 3.0, kWhite));
    d.terminals.push_back({"SSet", "", 0, 4, definition + " SSet 0", width, 10, Side::None, "SSet"});
}

// A 50-pin board: `pin` gives the definition of A or B pin n.
template <class PinDefinition>
DeviceTable FiftyPinBoard(const std::string& folder, const std::string& title, const char* model, Colour housing,
                          const std::string& sset, PinDefinition pin) {
    const double w = 150, h = 40;
    DeviceTable d = Board(folder, title, w, h, housing);
    d.front = {Text(-w + 8, h - 7, model, 3.6, kWhite, kEveryState, Align::Left)};
    for (int i = 1; i <= 25; ++i) {
        const double x = -138 + 11.5 * (i - 1);
        d.terminals.push_back({"A" + Two(i), "A" + Two(i), x, -22, pin('A', i), 5, 0, Side::Above});
        d.terminals.push_back({"B" + Two(i), "B" + Two(i), x, -32, pin('B', i), 5, 0, Side::Below});
    }
    // Last: every pin's partner is the first terminal, which a pin's value would clear.
    AddSSet(d, 60, sset);
    return d;
}

std::string SupplyOrPlain(char, int n) { return n == 1 || n == 14 ? "PD B - 24/0" : "S B - 0"; }

// FX-50BB-F: the PMC inputs on A02-A12 and B02, B03, the outputs on A15-A23 and B15-B23.
std::string FxPin(char side, int n) {
    if (n == 1 || n == 14) return "PD B - 24/0";
    const bool input = (side == 'A' && n >= 2 && n <= 12) || (side == 'B' && (n == 2 || n == 3));
    if (input) return "PD I - 24/0";
    if (n >= 15 && n <= 23) return "PD O - 0/24";
    return "S B - 0";
}

// HC5301-8 and -9: the supply on the left, the N row above the P row.
DeviceTable HncBoard(const char* type, const char* title, bool outputs) {
    const double w = 160, h = 44;
    DeviceTable d = Board(std::string("IO/") + type, title, w, h, {0.16f, 0.30f, 0.52f});
    d.front = {Text(-w + 8, h - 7, type, 3.6, kWhite, kEveryState, Align::Left),
               Text(w - 8, h - 7, outputs ? "OUTPUT" : "INPUT", 3.0, kYellow, kEveryState, Align::Right)};
    const char* supply[] = {"24V1", "24V2", "GND1", "GND2"};
    for (int i = 0; i < 4; ++i)
        d.terminals.push_back({supply[i], supply[i], -w + 12, 30.0 - 10 * i, i < 2 ? "PD I - 24" : "PD I - 0", 5, 0, Side::Right});
    if (outputs) {
        const char* extra[] = {"ES1", "ES3", "OT1", "OT2"};
        for (int i = 0; i < 4; ++i) d.terminals.push_back({extra[i], extra[i], w - 12, 30.0 - 10 * i, "S B - 0", 5, 0, Side::Left});
    }
    const std::string pin = outputs ? "PD O - 0/24" : "PD I - 24/0";
    for (int k = 0; k < 20; ++k) {
        const double x = -132 + 13.5 * k;
        const std::string n = "N" + std::to_string(k), p = "P" + std::to_string(k);
        d.terminals.push_back({n, n, x, -24, pin, 5, 0, Side::Above});
        d.terminals.push_back({p, p, x, -36, pin, 5, 0, Side::Below});
    }
    AddSSet(d, 50, "CB F50/B");
    return d;
}

// The turret head's square turned by `angle` degrees, with the tool holder in front (up).
void TurretHead(DeviceTable& d, double angle, States s, Colour body) {
    const double r = 20, a = angle * M_PI / 180.0;
    double c[8];
    for (int i = 0; i < 4; ++i) {
        const double t = a + M_PI / 4 + i * M_PI / 2;
        c[2 * i] = r * std::cos(t);
        c[2 * i + 1] = 12 + r * std::sin(t);
    }
    d.front.push_back(Quad(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], body, s));
    for (int i = 0; i < 4; ++i) {
        const double t = a + M_PI / 2 + i * M_PI / 2;
        const double x = 17 * std::cos(t), y = 12 + 17 * std::sin(t);
        d.front.push_back(Disc(x, y, 3.2, kInk, s));
    }
    d.front.push_back(Disc(0, 12, 6, kPlug, s));
}

DeviceTable CarriageLD4() {
    DeviceTable d = Board("Machine/CarriageLD4", "the LD4 four-station electric tool post", 46, 52, {0.30f, 0.33f, 0.36f});
    d.markingSize = 2.6;
    for (int n = 1; n <= 4; ++n) {
        const std::string st = std::to_string(n);
        const std::string next = std::to_string(n % 4 + 1);
        d.states.resize(12);
        d.states[2 * n - 2] = "station " + st + " at rest";
        d.states[2 * n - 1] = "turning from station " + st + " to " + next;
        d.states[8 + n - 1] = "station " + st + " locked";
    }
    d.front.push_back(Rect(-40, 36, 40, 48, kPlug));
    d.front.push_back(Text(0, 42, "LD4", 3.6, kYellow));
    for (int n = 1; n <= 4; ++n) {
        const std::string st = std::to_string(n);
        TurretHead(d, 0, State(2 * n - 1) | State(8 + n), kSteel);
        TurretHead(d, 45, State(2 * n), kSteel);
        d.front.push_back(Text(0, 12, st, 4.0, kWhite, State(2 * n - 1) | State(8 + n)));
        d.front.push_back(Text(0, 12, st + ">" + std::to_string(n % 4 + 1), 3.0, kWhite, State(2 * n)));
        d.front.push_back(Text(32, 26, "LOCK", 2.6, kRed, State(8 + n), Align::Right));
    }
    d.terminals = {{"U", "U", -34, -20, "P I - 380", 6, 0, Side::Above}, {"V", "V", -22, -20, "P I - 380", 6, 0, Side::Above},
                   {"W", "W", -10, -20, "P I - 380", 6, 0, Side::Above}, {"24V", "24V", 6, -20, "PD I - 24", 6, 0, Side::Above},
                   {"0V", "0V", 18, -20, "PD I - 0", 6, 0, Side::Above}};
    for (int n = 1; n <= 4; ++n) {
        const std::string t = "T" + std::to_string(n);
        d.terminals.push_back({t, t, -30.0 + 16 * (n - 1), -42, "PD O CarriageT" + std::to_string(n) + " 24/0", 6, 0, Side::Above});
    }
    return d;
}

}  // namespace

void AddIOBoards(std::vector<DeviceTable>& tables) {
    tables.push_back(FiftyPinBoard("IO/FX_50BB_F", "the FX-50BB-F terminal board for a FANUC I/O connector", "FX-50BB-F",
                                   {0.18f, 0.40f, 0.28f}, "CB F50/O", FxPin));
    tables.push_back(FiftyPinBoard("IO/Halden", "the Halden terminal board for a CE56 or CE57 connector", "Halden",
                                   {0.30f, 0.36f, 0.44f}, "CB F50/B", SupplyOrPlain));
    tables.push_back(FiftyPinBoard("IO/TRAUB_TRZJ1_50", "the TRAUB-TRZJ1-50 terminal board for a CE56 or CE57 connector",
                                   "TRAUB TRZJ1-50", {0.42f, 0.30f, 0.22f}, "CB F50/O", SupplyOrPlain));
    tables.push_back(HncBoard("HC5301_8", "the HC5301-8 input terminal board of the HNC-21T", false));
    tables.push_back(HncBoard("HC5301_9", "the HC5301-9 output terminal board of the HNC-21T", true));
    tables.push_back(CarriageLD4());
}

}  // namespace components
