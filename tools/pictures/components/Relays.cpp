// Relays: plug-in control relays on their sockets (the clear cover with coil and contacts behind
// it, the screw terminals of the socket in two rows), the JS7 time relays with their delay dial
// and the flag that shows the contacts changed over (frame 2), the JR36-20 thermal overload relay
// with its current dial and reset button, and the DeXi input module.
//
// Names are those the relays' rules read (coils "L1"/"L2", "P1"/"P2", "A1"/"A2"; commons "1",
// "C1", "COM1"; contacts "NO1", "NC1"; the thermal relay's poles by their first digit and its
// 95-96 and 97-98 by the last character of four-character names); markings are the socket's and
// the device's own. Coils of the control relays take 24 V DC, the time relays' 380 V or 220 V.
#include "tools/pictures/components/ComponentTable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace components {

namespace {

const Colour kInk{0.12f, 0.12f, 0.12f}, kWhite{0.95f, 0.95f, 0.95f};
const std::string kDcCoil = "PD I - 24/0", kContact = "P B - 220/24/0", kAux = "P B - 380/220/110/24/0";

struct Pin {
    const char* name;
    const char* marking;
    bool coil;
};

struct SocketRelayRow {
    const char* folder;
    const char* title;
    const char* model;
    const char* rating;
    std::vector<Pin> top, bottom;
};

const std::vector<Pin> kOctalTop = {{"1", "1", false}, {"L1", "2", true}, {"NO1", "3", false}, {"NC1", "4", false}};
const std::vector<Pin> kOctalBottom = {{"2", "8", false}, {"L2", "7", true}, {"NO2", "6", false}, {"NC2", "5", false}};
// The square two-pole relays: commons 9 and 12, NC 1 and 4, NO 5 and 8, coil 13 and 14.
const std::vector<Pin> kSquareTop = {{"C1", "9", false}, {"C2", "12", false}, {"P1", "13", true}, {"P2", "14", true}};
const std::vector<Pin> kSquareBottom = {{"NC1", "1", false}, {"NO1", "5", false}, {"NC2", "4", false}, {"NO2", "8", false}};

const SocketRelayRow kSocketRelays[] = {
    {"Relay/H_163P_F", "the H-163P-F two-pole relay on its octal socket", "H-163P-F", "DC24V", kOctalTop, kOctalBottom},
    {"Relay/IDEC_RU2S_D24", "the IDEC RU2S-D24 two-pole relay on its socket", "RU2S-D24", "DC24V", kSquareTop, kSquareBottom},
    {"Relay/HH52P_FL", "the HH52P two-pole relay on its socket", "HH52P", "DC24V", kSquareTop, kSquareBottom},
    {"Relay/HH62P_FL", "the HH62P relay on its socket, two of its poles wired", "HH62P", "DC24V", kSquareTop, kSquareBottom},
    {"Relay/JZX54P_FL", "the JZX54P four-pole relay on its socket", "JZX54P", "DC24V",
     {{"COM1", "9", false}, {"COM2", "10", false}, {"COM3", "11", false}, {"COM4", "12", false}, {"A1", "13", true},
      {"A2", "14", true}},
     {{"NC1", "1", false}, {"NC2", "2", false}, {"NC3", "3", false}, {"NC4", "4", false}, {"NO1", "5", false},
      {"NO2", "6", false}, {"NO3", "7", false}, {"NO4", "8", false}}},
};

constexpr double kPitch = 9;

DeviceTable SocketRelay(const SocketRelayRow& r) {
    const size_t most = std::max(r.top.size(), r.bottom.size());
    const double half = kPitch * double(most) / 2 + 3;
    DeviceTable d;
    d.folder = r.folder;
    d.title = r.title;
    d.states = {"idle"};
    d.outline[0] = -half; d.outline[1] = -34; d.outline[2] = half; d.outline[3] = 34;
    d.housing = {0.18f, 0.19f, 0.20f};
    d.marking = kWhite;
    d.markingSize = 2.8;
    auto row = [&](const std::vector<Pin>& pins, double y, Side side) {
        const double x0 = -kPitch * double(pins.size() - 1) / 2;
        for (size_t i = 0; i < pins.size(); ++i)
            d.terminals.push_back(
                {pins[i].name, pins[i].marking, x0 + kPitch * double(i), y, pins[i].coil ? kDcCoil : kContact, 6, 0, side});
    };
    row(r.top, 27, Side::Below);
    row(r.bottom, -27, Side::Above);
    // The relay's clear cover between the two rows, coil and contact springs behind it.
    const Colour cover{0.82f, 0.86f, 0.90f}, coil{0.72f, 0.42f, 0.16f}, spring{0.70f, 0.70f, 0.72f};
    const double w = half - 4;
    d.front = {
        Rect(-w, -17, w, 17, {0.40f, 0.44f, 0.48f}), Rect(-w + 0.8, -16.2, w - 0.8, 16.2, cover),
        Rect(-w + 3, -12, -w + 11, 6, coil), Line(-w + 3, -3, -w + 11, -3, {0.45f, 0.25f, 0.08f}),
        Text(3, 11, r.model, std::min(3.2, (2 * w - 16) / (0.6 * double(std::string(r.model).size()))), kInk),
        Text(3, 5.5, r.rating, 2.4, kInk),
    };
    for (int k = 0; k < 3; ++k) d.front.push_back(Line(-w + 14, -8.0 + 3 * k, w - 3, -6.0 + 3 * k, spring, 2));
    return d;
}

// The JS7-A pneumatic time relays: coil A1 and A2 on top, the delayed NC 55-56 and NO 67-68 below,
// the delay dial in the middle; the flag at the side turns red once the delay has run.
DeviceTable TimeRelay(const char* folder, const char* model) {
    DeviceTable d;
    d.folder = folder;
    d.title = std::string("the ") + model + " on-delay time relay (delayed NC 55-56 and NO 67-68)";
    d.states = {"released", "timed out"};
    d.outline[0] = -24; d.outline[1] = -40; d.outline[2] = 24; d.outline[3] = 40;
    d.housing = {0.84f, 0.84f, 0.80f};
    d.markingSize = 3.0;
    const std::string coil = "P I - 380/220";
    d.terminals = {
        {"A1", "A1", -12, 32, coil, 7, 0, Side::Below}, {"A2", "A2", 12, 32, coil, 7, 0, Side::Below},
        {"NC1", "55", -15, -32, kAux, 7, 0, Side::Above}, {"NC2", "56", -5, -32, kAux, 7, 0, Side::Above},
        {"NO1", "67", 5, -32, kAux, 7, 0, Side::Above}, {"NO2", "68", 15, -32, kAux, 7, 0, Side::Above},
    };
    const Colour edge{0.50f, 0.50f, 0.47f}, bellows{0.22f, 0.22f, 0.24f}, dial{0.96f, 0.96f, 0.94f};
    const Colour grey{0.55f, 0.56f, 0.58f}, red{0.86f, 0.10f, 0.10f};
    d.front = {
        Rect(-22, 18, 22, 21, edge), Rect(-22, -21, 22, -18, edge),
        Text(0, 14, model, 3.4, kInk), Text(0, -14, "~380V 0.4-60s", 2.4, kInk),
        // The air chamber with its dial and the adjusting screw.
        Disc(0, 0, 10, bellows), Disc(0, 0, 8, dial), Ring(0, 0, 8, edge),
        Line(0, 0, 4.5, 4.5, kInk, 2), Disc(0, 0, 1.4, kInk),
        Text(-5.2, -3.6, "0", 1.8, kInk), Text(5.2, -3.6, "60", 1.8, kInk),
        // The flag: grey while the delay runs or the coil is off, red once the contacts changed.
        Rect(14, -4, 20, 4, edge), Rect(14.6, -3.4, 19.4, 3.4, grey, State(1)), Rect(14.6, -3.4, 19.4, 3.4, red, State(2)),
    };
    return d;
}

DeviceTable ThermalRelay() {
    DeviceTable d;
    d.folder = "Relay/JR36_20";
    d.title = "the JR36-20 thermal overload relay (NC 95-96, NO 97-98)";
    d.states = {"idle"};
    d.outline[0] = -34; d.outline[1] = -36; d.outline[2] = 34; d.outline[3] = 36;
    d.housing = {0.22f, 0.23f, 0.25f};
    d.marking = kWhite;
    d.markingSize = 3.0;
    const std::string pole = "P B - 380/220/0";
    d.terminals = {
        {"1L1", "1/L1", -18, 27, pole, 8}, {"2L2", "3/L2", 0, 27, pole, 8}, {"3L3", "5/L3", 18, 27, pole, 8},
        {"1T1", "2/T1", -18, -27, pole, 8}, {"2T2", "4/T2", 0, -27, pole, 8}, {"3T3", "6/T3", 18, -27, pole, 8},
        {"NC51", "95", 27, 8, kAux, 6, 0, Side::Left}, {"NC61", "96", 27, -2, kAux, 6, 0, Side::Left},
        {"NO72", "97", -27, 8, kAux, 6, 0, Side::Right}, {"NO82", "98", -27, -2, kAux, 6, 0, Side::Right},
    };
    const Colour plate{0.95f, 0.95f, 0.93f}, dial{0.86f, 0.86f, 0.84f}, blue{0.16f, 0.36f, 0.80f};
    d.front = {
        Rect(-20, -17, 20, 17, {0.36f, 0.37f, 0.40f}),
        Rect(-18, 4, 6, 15, plate), Text(-6, 11.5, "JR36-20", 3.0, kInk), Text(-6, 6.8, "6.8-11A", 2.2, kInk),
        // The current setting dial and the blue reset button.
        Disc(-6, -7, 6.5, dial), Line(-6, -7, -2, -3, kInk, 2), Text(-6, -15, "A", 2.2, kWhite),
        Disc(12, -7, 4, blue), Text(12, -7, "R", 2.8, kWhite), Text(12, 10, "TEST", 2.0, kWhite),
    };
    return d;
}

DeviceTable DeXi() {
    DeviceTable d;
    d.folder = "Relay/DeXi_1";
    d.title = "the DeXi-1 input module (24 V supply P24, M and inputs X3 to X101)";
    d.states = {"idle"};
    d.outline[0] = -42; d.outline[1] = -16; d.outline[2] = 42; d.outline[3] = 16;
    d.housing = {0.30f, 0.52f, 0.34f};
    d.marking = kWhite;
    d.markingSize = 2.6;
    const char* inputs[] = {"P24", "M", "X3", "X4", "X5", "X10", "X100", "X101"};
    for (int i = 0; i < 8; ++i) d.terminals.push_back({inputs[i], inputs[i], -35.0 + 10 * i, -8, kDcCoil, 6, 0, Side::Above});
    d.front = {Rect(-30, 5, 30, 13, {0.92f, 0.92f, 0.90f}), Text(0, 9, "DeXi-1  DC24V", 3.0, kInk)};
    return d;
}

}  // namespace

void AddRelays(std::vector<DeviceTable>& tables) {
    for (const SocketRelayRow& r : kSocketRelays) tables.push_back(SocketRelay(r));
    tables.push_back(TimeRelay("Relay/JS7_1A", "JS7-1A"));
    tables.push_back(TimeRelay("Relay/JS7_2A", "JS7-2A"));
    tables.push_back(ThermalRelay());
    tables.push_back(DeXi());
}

}  // namespace components
