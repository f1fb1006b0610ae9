// The controller units, drawn from their connector side.
//
// The SINUMERIK 802C/802S unit: X1 takes the 24 V supply on P24 and M; X3 to X5 lead to the axis
// drives, X7 carries the axis command outputs and the analog spindle output 4.56 against 4.14;
// X10 is the hand wheel, X100/X101 the digital inputs and outputs, X200 the PLC bus. X2, X6 and
// X20 have no wiring in the lab and are drawn as plugs.
//
// The FANUC 0i Mate and HNC-21T units, the TS40 relay board and the HB217121 terminal board
// follow, each with the connector markings of the real device.
#include "tools/pictures/components/ComponentTable.h"

#include <cmath>
#include <string>
#include <vector>

namespace components {

namespace {

const Colour kInk{0.10f, 0.10f, 0.10f}, kWhite{0.95f, 0.95f, 0.95f};
const Colour kPlug{0.18f, 0.19f, 0.21f}, kPanel{0.28f, 0.30f, 0.33f}, kGreen{0.16f, 0.62f, 0.28f};

// A plug of the connector row: its body and its marking above.
void AddPlug(std::vector<Shape>& front, double x, double y, double halfWidth, const char* name) {
    front.push_back(Rect(x - halfWidth, y - 6, x + halfWidth, y + 6, kPlug));
    front.push_back(Text(x, y + 10, name, 3.0, kWhite));
}

// A connector wired in the lab as one clamp: its marking above, the clamp of the given width.
void AddConnector(DeviceTable& d, double x, double y, double width, const std::string& name) {
    d.front.push_back(Text(x, y + 12, name, 3.0, kWhite));
    d.terminals.push_back({name, "", x, y, "S B " + name + " 0", width, 10, Side::None});
}

DeviceTable Siemens802(const char* type, const char* model) {
    DeviceTable d;
    d.folder = std::string("System/") + type;
    d.title = std::string("the SINUMERIK ") + model + " controller unit, connector side";
    d.states = {"idle"};
    const double w = 150, h = 60;
    d.outline[0] = -w; d.outline[1] = -h; d.outline[2] = w; d.outline[3] = h;
    d.housing = {0.20f, 0.22f, 0.25f};
    d.marking = kWhite;
    d.markingSize = 2.8;
    d.front = {Rect(-w + 4, h - 22, w - 4, h - 4, kPanel), Text(-w + 10, h - 13, std::string("SINUMERIK ") + model, 5.0, kWhite,
                                                              kEveryState, Align::Left),
               Text(w - 10, h - 13, "SIEMENS", 4.2, {0.20f, 0.75f, 0.80f}, kEveryState, Align::Right),
               Disc(w - 70, h - 13, 2.0, kGreen), Text(w - 64, h - 13, "POK", 2.4, kWhite, kEveryState, Align::Left)};
    // Upper row: X1 (P24, M), X2, X3 to X5, X6, X7 with its five pins.
    const double top = 14;
    d.front.push_back(Rect(-w + 6, top - 8, -w + 34, top + 8, kPlug));
    d.front.push_back(Text(-w + 20, top + 12, "X1", 3.0, kWhite));
    d.terminals.push_back({"P24", "P24", -w + 13, top, "PD I - 24", 7, 0, Side::Below});
    d.terminals.push_back({"M", "M", -w + 27, top, "PD I - 0", 7, 0, Side::Below});
    AddPlug(d.front, -92, top, 10, "X2");
    const char* drives[] = {"X3", "X4", "X5"};
    for (int i = 0; i < 3; ++i) AddConnector(d, -62 + 26.0 * i, top, 16, drives[i]);
    AddPlug(d.front, 20, top, 10, "X6");
    d.front.push_back(Rect(40, top - 8, w - 6, top + 8, kPlug));
    d.front.push_back(Text(92, top + 12, "X7", 3.0, kWhite));
    const char* x7[][2] = {{"X7.XOUT", "XOUT"}, {"X7.YOUT", "YOUT"}, {"X7.ZOUT", "ZOUT"}, {"X7.4.56", "4.56"},
                           {"X7.4.14", "4.14"}};
    const char* x7defs[] = {"S O XOUT 0", "S O YOUT 0", "S O ZOUT 0", "PD O - 0/10/-10", "PD O - 0"};
    for (int i = 0; i < 5; ++i)
        d.terminals.push_back({x7[i][0], x7[i][1], 50 + 20.0 * i, top, x7defs[i], 7, 0, Side::Below});
    // Lower row: X10, X20, X100, X101, X200.
    const double low = -36;
    AddConnector(d, -w + 22, low, 20, "X10");
    AddPlug(d.front, -82, low, 14, "X20");
    AddConnector(d, -30, low, 30, "X100");
    AddConnector(d, 20, low, 30, "X101");
    // X200 drives the PLC bus that the relay board listens to.
    AddConnector(d, 70, low, 30, "X200");
    d.terminals.back().definition = "S O X200 0";
    return d;
}

// A multi-pin connector of the lab: its plug body, the marking above and the clamp the cables
// plug into ("CB <pins>/<direction>" definitions).
void AddPlugConnector(DeviceTable& d, double x, double y, double width, const std::string& name,
                      const std::string& definition, const std::string& marking = {}) {
    d.front.push_back(Rect(x - width / 2 - 2, y - 7, x + width / 2 + 2, y + 7, kPlug));
    d.front.push_back(Text(x, y + 12, marking.empty() ? name : marking, 3.0, kWhite));
    d.terminals.push_back({name, "", x, y, definition, width, 10, Side::None, marking.empty() ? name : marking});
}

// A device of one display state with its housing of half width w and half height h.
DeviceTable Housing(const std::string& folder, const std::string& title, double w, double h, Colour housing,
                    double markingSize = 2.8) {
    DeviceTable d;
    d.folder = folder;
    d.title = title;
    d.states = {"idle"};
    d.outline[0] = -w; d.outline[1] = -h; d.outline[2] = w; d.outline[3] = h;
    d.housing = housing;
    d.marking = kWhite;
    d.markingSize = markingSize;
    return d;
}

const char* const kSupplyPins = "CB M2/I";
const char* const kDrivenPins = "CB M1/O";

// The FANUC 0i Mate unit: the supply connector CP1 (POWER) with its two cores, the analog spindle
// output JA40 (cores 4 and 5) and the connectors the cabinet cables plug into.
DeviceTable Fanuc0iMate(const char* type, const char* model, const char* ja7) {
    const double w = 150, h = 60;
    DeviceTable d = Housing(std::string("System/") + type, std::string("the FANUC ") + model + " controller unit, connector side",
                            w, h, {0.86f, 0.85f, 0.80f});
    const Colour yellow{0.95f, 0.78f, 0.10f};
    d.front = {Rect(-w + 4, h - 22, w - 4, h - 4, {0.30f, 0.30f, 0.28f}),
               Text(-w + 10, h - 13, "FANUC", 5.6, yellow, kEveryState, Align::Left),
               Text(w - 10, h - 13, std::string("Series ") + model, 4.2, kWhite, kEveryState, Align::Right),
               Rect(-w + 4, -h + 4, w - 4, 22, {0.24f, 0.25f, 0.27f})};
    // Upper row: CP1 (POWER), JA2, CK1, JA40; lower row: the servo, I/O-link and spindle connectors.
    const double top = 8;
    AddPlugConnector(d, -118, top, 18, "POWER", std::string(kSupplyPins) + " POWER 0", "CP1");
    AddPlugConnector(d, -70, top, 30, "JA2", std::string(kDrivenPins) + " JA2 0");
    AddPlugConnector(d, -20, top, 22, "CK1", std::string(kDrivenPins) + " CK1 0");
    AddPlugConnector(d, 30, top, 22, "JA40", "CB M2/O/A/0 JA40 0");
    const double low = -34;
    const char* lower[] = {"JD36A", "JD36B", "JD1A", ja7, "COP10A"};
    for (int i = 0; i < 5; ++i)
        AddPlugConnector(d, -110 + 52.0 * i, low, 26, lower[i], std::string(kDrivenPins) + " " + lower[i] + " 0");
    return d;
}

// The HNC-21T unit: XS1 takes the 24 V supply; XS30/XS31 the X and Z drives, XS20-XS22 the I/O
// boards, the other XS connectors the hand wheel, spindle and serial lines.
DeviceTable Hnc21T() {
    const double w = 170, h = 60;
    DeviceTable d = Housing("System/HNC21T", "the HNC-21T lathe controller unit, connector side", w, h, {0.22f, 0.24f, 0.30f});
    d.front = {Rect(-w + 4, h - 22, w - 4, h - 4, kPanel),
               Text(-w + 10, h - 13, "HNC-21T", 5.6, {0.90f, 0.30f, 0.25f}, kEveryState, Align::Left),
               Text(w - 10, h - 13, "CNC", 4.2, kWhite, kEveryState, Align::Right)};
    const char* top[] = {"XS1", "XS3", "XS8", "XS9", "XS10", "XS11", "XS12", "XS20"};
    const char* low[] = {"XS21", "XS22", "XS30", "XS31", "XS32", "XS33", "XS34", "XS35"};
    for (int i = 0; i < 8; ++i) {
        const std::string a = top[i], b = low[i];
        AddPlugConnector(d, -147 + 42.0 * i, 10, 24, a, std::string(i == 0 ? kSupplyPins : kDrivenPins) + " " + a + " 0");
        AddPlugConnector(d, -147 + 42.0 * i, -34, 24, b, std::string(kDrivenPins) + " " + b + " 0");
    }
    return d;
}

// The TS40 relay board: the 24 V supply, the signal cable terminals towards X100/X101/X200 of the
// SINUMERIK unit, ten changeover relays Q0-Q9 and the nine limit and reference inputs.
DeviceTable RelayTs40() {
    const double w = 160, h = 56;
    DeviceTable d = Housing("Relay/OSTRA_TS40_MFD", "the TS40 relay board of the SINUMERIK 802C", w, h, {0.14f, 0.36f, 0.22f}, 2.4);
    d.front = {Text(-w + 8, h - 8, "TS40-MFD", 4.0, kWhite, kEveryState, Align::Left)};
    const std::string contact = "P B - 220/24/0";
    for (int k = 0; k < 10; ++k) {
        const double x = -130 + 26.0 * k;
        const std::string q = "Q" + std::to_string(k);
        d.front.push_back(Rect(x - 10, -6, x + 10, 14, {0.12f, 0.12f, 0.14f}));
        d.front.push_back(Text(x, 4, q, 3.0, kWhite));
        d.terminals.push_back({q + ".NO", "NO", x - 7, 32, contact, 5, 0, Side::Below});
        d.terminals.push_back({q + ".C", "C", x, 32, contact, 5, 0, Side::Below});
        d.terminals.push_back({q + ".NC", "NC", x + 7, 32, contact, 5, 0, Side::Below});
    }
    d.terminals.push_back({"24V", "24V", -140, -40, "PD I - 24", 6, 0, Side::Above});
    d.terminals.push_back({"0V", "0V", -126, -40, "PD I - 0", 6, 0, Side::Above});
    // The signal cable: SIGNALIN1/2 answer X100/X101, SIGNALOUT1 listens to X200.
    d.terminals.push_back({"SIGNALIN1", "IN1", -100, -40, "S O X100 0", 6, 0, Side::Above});
    d.terminals.push_back({"SIGNALIN2", "IN2", -86, -40, "S O X101 0", 6, 0, Side::Above});
    d.terminals.push_back({"SIGNALOUT1", "OUT1", -72, -40, "S I X200 0", 6, 0, Side::Above});
    const char* inputs[] = {"I0.0", "I0.1", "I0.2", "I0.3", "I0.4", "I0.5", "I1.2", "I1.3", "I1.4"};
    for (int i = 0; i < 9; ++i)
        d.terminals.push_back({inputs[i], inputs[i], -40 + 20.0 * i, -40, "PD I - 24/0", 6, 0, Side::Above});
    return d;
}

// The HB217121 terminal board: the 50-core SSet socket towards a CE56/CE57 connector and its pin
// rows A01-A25 and B01-B25; A01/B01 and A14/B14 carry the 24 V supply.
DeviceTable BridgeHb217121() {
    const double w = 150, h = 40;
    DeviceTable d = Housing("IO/Solvane_HB217121", "the HB217121 terminal board for a 50-core I/O connector", w, h,
                            {0.20f, 0.45f, 0.30f}, 2.2);
    d.front = {Text(-w + 8, h - 7, "HB217121", 3.6, kWhite, kEveryState, Align::Left)};
    AddPlugConnector(d, 0, 4, 60, "SSet", "CB F50/B SSet 0");
    for (int i = 1; i <= 25; ++i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i), a = "A" + n, b = "B" + n;
        const double x = -138 + 11.5 * (i - 1);
        const bool supply = i == 1 || i == 14;
        d.terminals.push_back({a, a, x, -22, supply ? "PD B - 24/0" : "S B - 0", 5, 0, Side::Above});
        d.terminals.push_back({b, b, x, -32, supply ? "PD B - 24/0" : "S B - 0", 5, 0, Side::Below});
    }
    return d;
}

// The FANUC connection units: connectors in two rows, each with its plug and marking.
struct UnitConnector {
    const char* name;
    const char* definition;
};

DeviceTable FanucConnectionUnit(const char* folder, const char* title, const char* model,
                                const std::vector<UnitConnector>& upper, const std::vector<UnitConnector>& lower) {
    const double w = 130, h = 50;
    DeviceTable d = Housing(folder, title, w, h, {0.86f, 0.85f, 0.80f});
    d.front = {Rect(-w + 4, h - 18, w - 4, h - 4, {0.30f, 0.30f, 0.28f}),
               Text(-w + 10, h - 11, "FANUC", 4.6, {0.95f, 0.78f, 0.10f}, kEveryState, Align::Left),
               Text(w - 10, h - 11, model, 3.6, kWhite, kEveryState, Align::Right), Rect(-w + 4, -h + 4, w - 4, 28, {0.24f, 0.25f, 0.27f})};
    auto row = [&](const std::vector<UnitConnector>& list, double y) {
        const double pitch = (2 * w - 30) / double(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            AddPlugConnector(d, -w + 15 + pitch * (double(i) + 0.5), y, 20, list[i].name,
                             std::string(list[i].definition) + " " + list[i].name + " 0");
    };
    row(upper, 8);
    row(lower, -28);
    return d;
}

// A FANUC motor's face: a square flange with the shaft and its key turning through three frames
// each way.
DeviceTable FanucMotorFace(const char* type, const std::string& title, const char* model) {
    const double w = 40, h = 40;
    DeviceTable d = Housing(std::string("Motor/") + type, title, w, h, {0.16f, 0.17f, 0.18f});
    d.states = {"still", "forward 1", "forward 2", "forward 3", "reverse 1", "reverse 2", "reverse 3"};
    const Colour steel{0.72f, 0.74f, 0.76f}, yellow{0.95f, 0.78f, 0.10f};
    d.front = {Rect(-34, -34, 34, 20, {0.22f, 0.23f, 0.25f}), Disc(0, -8, 16, steel), Ring(0, -8, 16, kInk),
               Text(0, -38, model, 2.4, yellow)};
    for (int n = 1; n <= 7; ++n) {
        const double deg = n == 1 ? 90 : n <= 4 ? 90 - 40.0 * (n - 1) : 90 + 40.0 * (n - 4);
        const double a = deg * 3.14159265358979 / 180;
        d.front.push_back(Line(0, -8, 14 * std::cos(a), -8 + 14 * std::sin(a), kInk, 4, State(n)));
    }
    d.front.push_back(Disc(0, -8, 4, kPlug));
    d.front.push_back(Text(-28, -8, ">", 4, kGreen, State(2) | State(3) | State(4)));
    d.front.push_back(Text(28, -8, "<", 4, kGreen, State(5) | State(6) | State(7)));
    return d;
}

// The FANUC AC servo motor: the POWER and pulse coder ("Signal") connectors on top.
DeviceTable FanucServoMotor(const char* type, const char* model) {
    DeviceTable d = FanucMotorFace(type, std::string("the FANUC AC servo motor ") + model, model);
    AddPlugConnector(d, -16, 28, 16, "POWER", "CB F4/I POWER 0");
    AddPlugConnector(d, 16, 28, 14, "Signal", "CB M1/O Signal 0", "ENC");
    return d;
}

// The FANUC BIS3 spindle motor: the phases U, V, W and the fan phases FMU, FMV, FMW on top, the
// encoder connector ENCODE.
DeviceTable FanucSpindleMotor(const char* type, const char* model) {
    DeviceTable d = FanucMotorFace(type, std::string("the FANUC AC spindle motor ") + model, model);
    const char* const phases[] = {"U", "V", "W", "FMU", "FMV", "FMW"};
    for (int i = 0; i < 6; ++i)
        d.terminals.push_back({phases[i], phases[i], -30.0 + 12 * i, 28, "P I - 380/220", 5, 0, Side::Below});
    AddPlugConnector(d, 27, -22, 14, "ENCODE", "CB M1/O ENCODE 0", "ENC");
    return d;
}

// The BiSVSP amplifier, front: the control supply, MCC and emergency-stop connectors, the servo
// link, the motor power outputs and the pulse coder inputs; the mains terminals TB1/TB2 and CX1A
// are marked but not wired in the lab.
DeviceTable FanucBiSvsp(const char* type, const char* title) {
    const double w = 90, h = 110;
    DeviceTable d = Housing(std::string("Drive/") + type, title, w, h, {0.22f, 0.23f, 0.25f});
    d.front = {Rect(-w + 4, h - 18, w - 4, h - 4, {0.30f, 0.30f, 0.28f}),
               Text(-w + 8, h - 11, "FANUC", 4.2, {0.95f, 0.78f, 0.10f}, kEveryState, Align::Left),
               Text(w - 8, h - 11, "BiSVSP", 3.4, kWhite, kEveryState, Align::Right)};
    AddPlug(d.front, -60, 72, 14, "TB1 L1-L3");
    AddPlug(d.front, 0, 72, 10, "CX1A");
    AddPlug(d.front, 55, 72, 14, "TB2");
    const struct {
        const char* name;
        const char* definition;
        double x, y;
    } rows[] = {{"CXA2C", "CB M2/I", -60, 44}, {"CXA2A", "CB M2/O", -20, 44}, {"CX3", "CB M2/I", 20, 44}, {"CX4", "CB M2/O/A/24", 60, 44},
                {"COP10B", "CB M1/B", -40, 14}, {"COP10A", "CB M1/O", 40, 14}, {"X", "CB M4/O/A/300", -50, -20},
                {"Y", "CB M4/O/A/300", 0, -20}, {"Z", "CB M4/O/A/300", 50, -20}, {"JF1", "CB F1/I", -50, -60},
                {"JF2", "CB F1/I", 0, -60}, {"JF3", "CB F1/I", 50, -60}};
    for (const auto& r : rows) AddPlugConnector(d, r.x, r.y, 22, r.name, std::string(r.definition) + " " + r.name + " 0");
    return d;
}

// The BiSV 20 single-axis amplifier, front: the 24 V chain CXA19B/CXA19A, the MCC and
// emergency-stop connectors, the servo link, the motor output and the pulse coder inputs; the
// mains L1-L3 below.
DeviceTable FanucBiSv20() {
    const double w = 60, h = 110;
    DeviceTable d = Housing("Drive/Fanuc_BiSV_20", "the FANUC BiSV 20 single-axis servo amplifier", w, h, {0.22f, 0.23f, 0.25f});
    d.front = {Rect(-w + 4, h - 18, w - 4, h - 4, {0.30f, 0.30f, 0.28f}),
               Text(-w + 8, h - 11, "FANUC", 4.2, {0.95f, 0.78f, 0.10f}, kEveryState, Align::Left),
               Text(w - 8, h - 11, "BiSV 20", 3.4, kWhite, kEveryState, Align::Right)};
    const struct {
        const char* name;
        const char* definition;
        double x, y;
    } rows[] = {{"CXA19B", "CB M2/I", -30, 72},  {"CXA19A", "CB M2/O", 30, 72},      {"CX29", "CB M2/I", -30, 42},
                {"CX30", "CB M2/O/A/24", 30, 42}, {"COP10B", "CB M1/B", -30, 12}, {"COP10A", "CB M1/O", 30, 12},
                {"UVW", "CB M4/O/A/300", 0, -20}, {"JF1", "CB F1/I", -30, -52},   {"JF5", "CB F1/I", 30, -52}};
    for (const auto& r : rows) AddPlugConnector(d, r.x, r.y, 22, r.name, std::string(r.definition) + " " + r.name + " 0");
    for (int i = 0; i < 3; ++i) {
        const std::string name = "L" + std::to_string(i + 1);
        d.terminals.push_back({name, name, -24.0 + 24 * i, -100, "P I - 380/220/0", 6, 0, Side::Above});
    }
    return d;
}

// The amplifier fan A06B-6134-K001: a square frame with its guard and the rotor turning through
// four frames, the supply terminals 1 and 2 below.
DeviceTable FanucAmplifierFan() {
    DeviceTable d = Housing("Motor/ServoFanFanuc_A06B_6134_K001_083A", "the FANUC amplifier fan A06B-6134-K001", 34, 40,
                            {0.16f, 0.17f, 0.18f});
    d.states = {"still", "turning 1", "turning 2", "turning 3"};
    const Colour steel{0.62f, 0.64f, 0.66f};
    d.front = {Disc(0, 6, 26, {0.10f, 0.10f, 0.11f}), Ring(0, 6, 26, steel), Text(0, -27, "A06B-6134-K001", 2.4, kWhite)};
    for (int n = 1; n <= 4; ++n) Blades(d.front, 0, 6, 22, 90 - 30.0 * (n - 1), steel, State(n));
    d.front.push_back(Disc(0, 6, 6, kPlug));
    d.terminals.push_back({"1", "1", -8, -34, "P I - 380/220/0", 6, 0, Side::Above});
    d.terminals.push_back({"2", "2", 8, -34, "P I - 380/220/0", 6, 0, Side::Above});
    return d;
}

const char* const kHandWheel = "CB M4/O/A/5%+5V#0%0V#0%HA1#0%HB1";

}  // namespace

void AddSystems(std::vector<DeviceTable>& tables) {
    tables.push_back(Siemens802("SIEMENS802C", "802C"));
    tables.push_back(Siemens802("SIEMENS802S", "802S"));
    tables.push_back(Fanuc0iMate("FANUC0IMATETC_V", "0i Mate-TC", "JA7A"));
    tables.push_back(Fanuc0iMate("FANUC0IMATEMC_H", "0i Mate-MC", "JA7A"));
    tables.push_back(Fanuc0iMate("FANUC0IMATETC_H", "0i Mate-TC", "JA7A"));
    tables.push_back(Fanuc0iMate("FANUC0IMATEMD_H", "0i Mate-MD", "JA41"));
    tables.push_back(Fanuc0iMate("FANUC0IMATETD_H", "0i Mate-TD", "JA7A"));
    tables.push_back(Fanuc0iMate("FANUC0IMATETD2_H", "0i Mate-TD", "JA7A"));
    tables.push_back(Hnc21T());
    tables.push_back(RelayTs40());
    tables.push_back(BridgeHb217121());
    tables.push_back(FanucConnectionUnit("IO/Fanuc_SDU1", "the FANUC SDU1 interconnection unit", "SDU1",
                                         {{"CP11A", kSupplyPins}, {"CP11B", "CB M2/O"}, {"JA4A", kDrivenPins},
                                          {"COP10A", kDrivenPins}, {"COP10B", "CB M1/B"}},
                                         {{"JF101", kDrivenPins}, {"JF102", kDrivenPins}, {"JF103", kDrivenPins},
                                          {"JF104", kDrivenPins}}));
    tables.push_back(FanucConnectionUnit("IO/FANUC_MES_1A", "the FANUC MES1A I/O board", "MES-1A",
                                         {{"POWER", kSupplyPins}, {"JD1B", "CB F1/B"}, {"JD1A", kDrivenPins}, {"JA3", kHandWheel}},
                                         {{"CE56", "CB F50/B"}, {"CE57", "CB F50/B"}}));
    tables.push_back(FanucConnectionUnit("IO/FANUC_IO", "the FANUC I/O unit for the machine panel", "I/O UNIT",
                                         {{"POWER1", kSupplyPins}, {"POWER2", "CB M2/O"}, {"JD1B", "CB F1/B"},
                                          {"JD1A", kDrivenPins}, {"JA3", kHandWheel}},
                                         {{"CB104", "CB F1/O"}, {"CB105", "CB F1/O"}, {"CB106", "CB F1/O"},
                                          {"CB107", "CB F1/O"}}));
    tables.push_back(FanucBiSvsp("Fanuc_BiSVSP_20_7p5", "the FANUC BiSVSP 20/20/7.5 three-axis servo amplifier"));
    tables.push_back(FanucServoMotor("FanucBIS8_3000", "BiS 8/3000"));
    tables.push_back(FanucServoMotor("FanucBIS4_4000", "BiS 4/4000"));
    tables.push_back(FanucServoMotor("FanucAIF4_5000", "AiF 4/5000"));
    tables.push_back(FanucServoMotor("FanucBISC4_4000_B_B107", "BiSc 4/4000 B107"));
    tables.push_back(FanucServoMotor("FanucBISC4_4000_B_B407", "BiSc 4/4000 B407"));
    tables.push_back(FanucBiSvsp("Fanuc_BiSVSP_20", "the FANUC BiSVSP 20/20 three-axis servo amplifier"));
    tables.push_back(FanucAmplifierFan());
    tables.push_back(FanucBiSv20());
    tables.push_back(FanucSpindleMotor("FanucBIS3_10000", "BiS 3/10000"));
    tables.push_back(FanucSpindleMotor("FanucBIS3_12000", "BiS 3/12000"));
    tables.push_back(FanucConnectionUnit("IO/FANUC_ME_1", "the FANUC I/O-link unit ME1", "ME1",
                                         {{"POWER", kSupplyPins}, {"JD1B", "CB F1/B"}, {"JD1A", kDrivenPins}, {"JA3", kHandWheel}},
                                         {{"CE56", "CB F50/B"}, {"CE57", "CB F50/B"}}));
    // The ME1's supply connector is marked CP1.
    for (Shape& s : tables.back().front)
        if (s.ink == Ink::Text && s.text == "POWER") s.text = "CP1";
    tables.back().terminals.front().label = "CP1";
}

}  // namespace components
