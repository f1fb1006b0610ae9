// The axis devices of the controller cabinets: the proximity sensors (a threaded barrel seen from
// the side, sensing face left, LED at the back, its three leads BN +24 V, BU 0 V and BK output on
// the cable; frame 2 detects with the LED lit), the XA-350 relay and input board (ten changeover
// relays Q0-Q9 with their C, NO and NC screws, the nine 24 V inputs, the supply and the
// controller's signal terminals) and the AC servo motors (flange, body and terminal box with U, V,
// W, PG and the encoder socket; frames 2-4 turn the shaft key forward, 5-7 in reverse), the HSV-16
// and the TECO TSDA servo drives.
#include "tools/pictures/components/ComponentTable.h"

#include <cmath>
#include <string>

namespace components {

namespace {

const Colour kInk{0.10f, 0.10f, 0.10f}, kWhite{0.95f, 0.95f, 0.95f}, kSteel{0.66f, 0.68f, 0.70f};
const Colour kDarkSteel{0.42f, 0.44f, 0.47f}, kBrown{0.50f, 0.30f, 0.14f}, kBlueLead{0.18f, 0.36f, 0.80f};
const Colour kBlackLead{0.06f, 0.06f, 0.06f}, kGreen{0.16f, 0.70f, 0.28f}, kLedOff{0.32f, 0.12f, 0.08f};
const double kPi = 3.14159265358979;

struct SensorRow {
    const char* type;
    const char* model;
    const char* title;
    Colour face, barrel, led;
    double radius;  // of the barrel
};

DeviceTable Sensor(const SensorRow& r) {
    DeviceTable d;
    d.folder = std::string("Sensor/") + r.type;
    d.title = r.title;
    d.states = {"idle", "detecting"};
    d.outline[0] = -44; d.outline[1] = -28; d.outline[2] = 44; d.outline[3] = 24;
    d.housing = {0.86f, 0.87f, 0.86f};
    d.marking = kInk;
    d.markingSize = 2.6;
    const double rr = r.radius, y = 8;
    // Sensing face, threaded barrel with its two nuts, the back with the LED, the cable.
    d.front.push_back(Rect(-40, y - rr, -32, y + rr, r.face));
    d.front.push_back(Rect(-32, y - rr, 12, y + rr, r.barrel));
    for (double x = -30; x < 12; x += 2.5) d.front.push_back(Line(x, y - rr, x + 1.2, y + rr, kDarkSteel));
    d.front.push_back(Rect(-24, y - rr - 2.5, -18, y + rr + 2.5, kDarkSteel));
    d.front.push_back(Rect(2, y - rr - 2.5, 8, y + rr + 2.5, kDarkSteel));
    d.front.push_back(Rect(12, y - rr + 1, 24, y + rr - 1, {0.22f, 0.23f, 0.25f}));
    d.front.push_back(Disc(18, y, 2.2, kLedOff, State(1)));
    d.front.push_back(Disc(18, y, 2.2, r.led, State(2)));
    d.front.push_back(Blended(Disc(18, y, 5.0, {r.led.r, r.led.g, r.led.b, 0.35f}, State(2))));
    d.front.push_back(Rect(24, y - 2, 34, y + 2, kBlackLead));
    d.front.push_back(Text(-10, y + rr + 6, r.model, 3.0, kInk));
    d.front.push_back(Text(-36, y + rr + 6, "PNP NO", 2.2, kInk, kEveryState, Align::Left));
    // The three leads fanning out from the cable end to their screws.
    const struct {
        const char* name;
        const char* marking;
        double x;
        Colour colour;
        const char* definition;
        const char* label;
    } leads[] = {{"BN", "BN", 16, kBrown, "PD I - 24", "+24V"},
                 {"BU", "BU", 28, kBlueLead, "PD I - 0", "0V"},
                 {"BK", "BK", 40, kBlackLead, "PD O - 24", "OUT"}};
    for (const auto& l : leads) {
        d.front.push_back(Line(34, y, l.x, -12, l.colour, 2));
        d.front.push_back(Text(l.x, -25.5, l.label, 2.0, kInk));
        d.terminals.push_back({l.name, l.marking, l.x, -17, l.definition, 5, 0, Side::Left});
    }
    return d;
}

DeviceTable RelayBoard() {
    DeviceTable d;
    d.folder = "Relay/XA_350";
    d.title = "the XA-350 relay and input board (relays Q0-Q9, limit inputs, 24 V supply, controller signals)";
    d.states = {"idle"};
    const double w = 112, h = 46;
    d.outline[0] = -w; d.outline[1] = -h; d.outline[2] = w; d.outline[3] = h;
    d.housing = {0.12f, 0.36f, 0.22f};
    d.marking = kWhite;
    d.markingSize = 2.2;
    d.front.push_back(Text(-w + 6, h - 6, "XA-350", 3.6, kWhite, kEveryState, Align::Left));
    d.front.push_back(Text(w - 6, h - 6, "RELAY / INPUT", 2.4, kWhite, kEveryState, Align::Right));
    // Ten relays, each a sealed cube with its coil mark, and its three screws below.
    const char* const contacts[3][2] = {{"C", "C"}, {"NO", "NO"}, {"NC", "NC"}};
    for (int k = 0; k < 10; ++k) {
        const double x = -w + 13 + 20.5 * k;
        const std::string q = "Q" + std::to_string(k);
        d.front.push_back(Rect(x - 8, 12, x + 8, 32, {0.14f, 0.22f, 0.55f}));
        d.front.push_back(Rect(x - 6, 14, x + 6, 30, {0.20f, 0.30f, 0.66f}));
        d.front.push_back(Text(x, 26, q, 2.6, kWhite));
        d.front.push_back(Text(x, 18, "24VDC", 1.6, kWhite));
        for (int c = 0; c < 3; ++c)
            d.terminals.push_back({q + "." + contacts[c][0], contacts[c][1], x - 6 + 6.0 * c, 4, "PD B - 24/0", 4.4, 0,
                                   Side::Below});
    }
    // The inputs, the supply and the controller's signal terminals in the lower row.
    const char* const inputs[] = {"I0.0", "I0.1", "I0.2", "I0.3", "I0.4", "I0.5", "I1.2", "I1.3", "I1.4"};
    for (int i = 0; i < 9; ++i)
        d.terminals.push_back({inputs[i], inputs[i], -w + 12 + 12.0 * i, -30, "PD I - 24", 5, 0, Side::Above});
    d.terminals.push_back({"24V", "24V", 6, -30, "PD I - 24", 5, 0, Side::Above});
    d.terminals.push_back({"0V", "0V", 18, -30, "PD I - 0", 5, 0, Side::Above});
    d.front.push_back(Rect(30, -40, w - 4, -12, {0.18f, 0.19f, 0.21f}));
    d.front.push_back(Text(71, -15.5, "X200 / X100 / X101", 2.0, kWhite));
    d.terminals.push_back({"SIGNALIN1", "SIGNALIN1", 44, -30, "S O X100 0", 6, 0, Side::Below});
    d.terminals.push_back({"SIGNALIN2", "SIGNALIN2", 66, -30, "S O X101 0", 6, 0, Side::Below});
    d.terminals.push_back({"SIGNALOUT1", "SIGNALOUT1", 92, -28, "S I X200 0", 14, 7, Side::Below});
    d.front.push_back(Text(-w + 60, -42, "LIMIT / REF INPUTS  24V", 2.0, kWhite));
    return d;
}

struct MotorRow {
    const char* type;
    const char* model;
    const char* maker;
    const char* rating;
    const char* signal;  // the encoder terminal's name
    const char* signalDefinition;
    Colour body;
};

DeviceTable ServoMotor(const MotorRow& r) {
    DeviceTable d;
    d.folder = std::string("Motor/") + r.type;
    d.title = std::string("the ") + r.maker + " " + r.model + " AC servo motor (" + r.rating + ")";
    d.states = {"still", "forward 1", "forward 2", "forward 3", "reverse 1", "reverse 2", "reverse 3"};
    d.outline[0] = -52; d.outline[1] = -30; d.outline[2] = 52; d.outline[3] = 34;
    d.housing = {0.84f, 0.85f, 0.84f};
    d.marking = kInk;
    d.markingSize = 2.6;
    // Shaft end seen from the front on the left, the body with its fins, the terminal box on top.
    const double cx = -34, cy = -4;
    d.front.push_back(Rect(-48, -24, -20, 16, kDarkSteel));
    d.front.push_back(Disc(cx, cy, 12, kSteel));
    d.front.push_back(Ring(cx, cy, 12, kInk));
    d.front.push_back(Disc(cx, cy, 4.5, {0.80f, 0.80f, 0.78f}));
    for (int n = 1; n <= 7; ++n) {
        // The shaft key: 0 degrees still, forward steps counter-clockwise, reverse clockwise.
        const double deg = n == 1 ? 90 : n <= 4 ? 90 - 40.0 * (n - 1) : 90 + 40.0 * (n - 4);
        const double a = deg * kPi / 180;
        d.front.push_back(Line(cx, cy, cx + 10 * std::cos(a), cy + 10 * std::sin(a), kInk, 4, State(n)));
    }
    d.front.push_back(Rect(-20, -22, 44, 14, r.body));
    for (double x = -14; x < 42; x += 6) d.front.push_back(Line(x, -22, x, 14, {0.05f, 0.05f, 0.06f}));
    d.front.push_back(Rect(-6, -16, 34, -4, {0.90f, 0.90f, 0.88f}));
    d.front.push_back(Text(14, -7.5, r.maker, 2.2, kInk));
    d.front.push_back(Text(14, -12.8, r.model, 2.0, kInk));
    d.front.push_back(Text(14, 9, r.rating, 2.2, kWhite));
    d.front.push_back(Text(-34, -27, "RUN", 2.2, kGreen, State(2) | State(3) | State(4) | State(5) | State(6) | State(7)));
    d.front.push_back(Text(-26, -27, ">", 2.4, kGreen, State(2) | State(3) | State(4)));
    d.front.push_back(Text(-42, -27, "<", 2.4, kGreen, State(5) | State(6) | State(7)));
    // The terminal box.
    d.front.push_back(Rect(-16, 16, 48, 32, {0.22f, 0.23f, 0.25f}));
    d.terminals.push_back({"U", "U", -10, 24, "P I - 220", 5, 0, Side::Below});
    d.terminals.push_back({"V", "V", 0, 24, "P I - 220", 5, 0, Side::Below});
    d.terminals.push_back({"W", "W", 10, 24, "P I - 220", 5, 0, Side::Below});
    d.terminals.push_back({"PG", "PG", 20, 24, "G I - 0", 5, 0, Side::Below});
    d.terminals.push_back({r.signal, "SIGNAL", 36, 24, r.signalDefinition, 12, 7, Side::Below});
    return d;
}

// The HSV-16 drive standing upright: its display and keys at the top, the supply and motor
// terminals down the left, the connectors XS2 and XS3 and the XS4 pin row on the right.
DeviceTable Hsv16() {
    DeviceTable d;
    d.folder = "Drive/HSV_16_020";
    d.title = "the HSV-16 AC servo drive (mains R/S/T, control 220 V, motor U/V/W, encoder XS2, command XS3, I/O XS4)";
    d.states = {"idle"};
    const double w = 46, h = 70;
    d.outline[0] = -w; d.outline[1] = -h; d.outline[2] = w; d.outline[3] = h;
    d.housing = {0.16f, 0.17f, 0.19f};
    d.marking = kWhite;
    d.markingSize = 2.2;
    d.front.push_back(Rect(-w + 4, h - 24, w - 4, h - 4, {0.26f, 0.28f, 0.31f}));
    d.front.push_back(Text(-w + 8, h - 9, "HSV-16", 3.6, kWhite, kEveryState, Align::Left));
    d.front.push_back(Rect(6, h - 20, w - 8, h - 10, {0.05f, 0.12f, 0.05f}));
    d.front.push_back(Text(24, h - 15, "8.8.8.8", 2.6, {0.30f, 0.95f, 0.35f}));
    d.front.push_back(Text(-w + 8, h - 19, "AC SERVO DRIVE", 2.0, kWhite, kEveryState, Align::Left));
    const struct {
        const char* name;
        const char* definition;
    } left[] = {{"AC380R", "P I - 220"}, {"AC380S", "P I - 220"},  {"AC380T", "P I - 220"}, {"PE1", "G I - 0"},
                {"AC220V1", "P I - 220/0"}, {"AC220V2", "P I - 220/0"}, {"U", "P O - 220"}, {"V", "P O - 220"},
                {"W", "P O - 220"},         {"PE2", "G O - 0"}};
    for (int i = 0; i < 10; ++i)
        d.terminals.push_back({left[i].name, left[i].name, -w + 8, h - 32 - 10.0 * i, left[i].definition, 5, 0, Side::Right});
    d.terminals.push_back({"XS2", "XS2", 24, h - 34, "CB O XS2 0", 16, 8, Side::Below});
    d.terminals.push_back({"XS3", "XS3", 24, h - 54, "CB B XS3 0", 16, 8, Side::Below});
    for (int n = 1; n <= 16; ++n) {
        const std::string pin = "XS4." + std::to_string(n);
        const char* definition = n == 1 ? "PD I - 0" : n == 2 ? "PD I - 24" : n == 9 || n == 10 ? "PD B - 24/0" : "PD I - 24/0";
        const double x = n <= 8 ? 10 : 32, y = h - 74 - 7.5 * ((n - 1) % 8);
        d.terminals.push_back({pin, std::to_string(n), x, y, definition, 4.4, 0, Side::Left});
    }
    d.front.push_back(Text(21, h - 68, "XS4", 2.4, kWhite));
    return d;
}

// A TECO TSDA drive: its display and the M, U, D, S keys at the top, the mains and motor terminals
// on the left, CN1 and the encoder connector CN2 on the right. Each type serves one axis of the
// 802C unit: CN1.INX7 takes that axis's command output, CN1.OUT feeds its drive connector.
DeviceTable Tsda(const char* type, const char* model, bool threePhase, const char* command, const char* connector) {
    DeviceTable d;
    d.folder = std::string("Drive/") + type;
    d.title = std::string("the TECO ") + model + " AC servo drive (axis command " + command + ", drive connector " +
              connector + ")";
    d.states = {"idle"};
    const double w = 40, h = 62;
    d.outline[0] = -w; d.outline[1] = -h; d.outline[2] = w; d.outline[3] = h;
    d.housing = {0.84f, 0.85f, 0.86f};
    d.marking = kInk;
    d.markingSize = 2.2;
    d.front.push_back(Rect(-w + 4, h - 30, w - 4, h - 4, {0.20f, 0.22f, 0.26f}));
    d.front.push_back(Text(-w + 8, h - 9, "TECO", 3.4, {0.95f, 0.30f, 0.20f}, kEveryState, Align::Left));
    d.front.push_back(Text(w - 8, h - 9, model, 2.0, kWhite, kEveryState, Align::Right));
    d.front.push_back(Rect(-w + 8, h - 22, w - 8, h - 14, {0.06f, 0.02f, 0.02f}));
    d.front.push_back(Text(0, h - 18, "8.8.8.8.8", 2.6, {1.0f, 0.20f, 0.12f}));
    const char* keys[] = {"M", "U", "D", "S"};
    for (int k = 0; k < 4; ++k) {
        d.front.push_back(Rect(-24 + 13.0 * k, h - 28.5, -16 + 13.0 * k, h - 24, {0.70f, 0.72f, 0.75f}));
        d.front.push_back(Text(-20 + 13.0 * k, h - 26.2, keys[k], 1.8, kInk));
    }
    std::vector<std::pair<const char*, const char*>> left = {{"R", "P I - 220/380/0"}, {"S", "P I - 220/380/0"}};
    if (threePhase) left.push_back({"T", "P I - 220/380/0"});
    for (const auto& t : std::vector<std::pair<const char*, const char*>>{
             {"U", "P O - 220"}, {"V", "P O - 220"}, {"W", "P O - 220"}, {"FG", "PD O - 0"}})
        left.push_back(t);
    for (size_t i = 0; i < left.size(); ++i)
        d.terminals.push_back({left[i].first, left[i].first, -w + 8, h - 40 - 10.0 * double(i), left[i].second, 5, 0, Side::Right});
    d.front.push_back(Rect(10, -h + 6, w - 4, h - 36, {0.74f, 0.75f, 0.77f}));
    d.front.push_back(Text(24, h - 40, "CN1", 2.4, kInk));
    const struct {
        const char* name;
        const char* marking;
        std::string definition;
    } cn1[] = {{"CN1.24V", "24V", "PD I - 24"}, {"CN1.0V", "0V", "PD I - 0"},
               {"CN1.INX7", "INX7", std::string("S I ") + command + " 0"}, {"CN1.OUT", "OUT", std::string("S O ") + connector + " 0"}};
    for (int i = 0; i < 4; ++i) d.terminals.push_back({cn1[i].name, cn1[i].marking, 30, h - 48 - 10.0 * i, cn1[i].definition, 5, 0, Side::Left});
    d.terminals.push_back({"CN2", "CN2", 25, -h + 16, "S I ENCODER 5", 14, 7, Side::Above});
    return d;
}

}  // namespace

void AddAxisDevices(std::vector<DeviceTable>& tables) {
    tables.push_back(Sensor({"LJ20C5_P", "LJ20C5-P", "the LJ20C5-P inductive proximity sensor (PNP, 24 V DC)",
                             {0.92f, 0.50f, 0.10f}, {0.72f, 0.72f, 0.70f}, {1.0f, 0.22f, 0.10f}, 8}));
    tables.push_back(Sensor({"BI10_30M50_P4", "BI10-M30", "the BI10-M30 inductive proximity sensor (PNP, 24 V DC)",
                             {0.20f, 0.22f, 0.26f}, {0.78f, 0.74f, 0.56f}, {1.0f, 0.80f, 0.10f}, 10}));
    tables.push_back(RelayBoard());
    const Colour teco{0.16f, 0.17f, 0.19f}, gk{0.10f, 0.24f, 0.42f};
    tables.push_back(ServoMotor({"GK6040_6", "GK6040-6AC31", "HNC", "AC 220V 1.6Nm", "Signal", "CB O XS2 0", gk}));
    tables.push_back(
        ServoMotor({"TSB13102B_3NHA", "TSB13102B-3NHA", "TECO", "AC 220V 1kW", "SIGNAL", "S O ENCODER 5", teco}));
    tables.push_back(
        ServoMotor({"TSB13102A_3NHA", "TSB13102A-3NHA", "TECO", "AC 220V 1kW", "SIGNAL", "S O ENCODER 5", teco}));
    tables.push_back(
        ServoMotor({"TSC06401C_2NHA", "TSC06401C-2NHA", "TECO", "AC 220V 400W", "SIGNAL", "S O ENCODER 5", teco}));
    tables.push_back(Hsv16());
    tables.push_back(Tsda("TSDA15B_TSB301C27H", "TSDA15B", false, "XOUT", "X3"));
    tables.push_back(Tsda("TSDA30B_TSB102B27H", "TSDA30B", true, "XOUT", "X3"));
    tables.push_back(Tsda("TSDA32B_TSB102A27T", "TSDA32B", true, "YOUT", "X4"));
    tables.push_back(Tsda("TSDA32B_TSB102B27T", "TSDA32B", true, "ZOUT", "X5"));
}

}  // namespace components
