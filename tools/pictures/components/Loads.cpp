// The loads of the lab: three-phase motors (a fan wheel that turns one way in frames 2-4 and the
// other in 5-7), the cabinet fan, the lubrication pumps, tank and plunger, the solenoid valve,
// cylinder and compressor, the arc suppressor and the position switches.
#include "tools/pictures/components/ComponentTable.h"

#include <cmath>

namespace components {

namespace {

// Builds a picture table for each of the lab's loads and switches, from identity and frame names
// to outline, colours, terminals and front shapes, and appends them to the caller's list. Box
// supplies the plain housing, Sensor adds feed terminals to a Box, and the device functions
// complete the result; Motor and Fan fill their tables directly. Frames count from one in the
// order of the names in states, so a shape limited by State(n) belongs to the n-th name and both
// must change together. Coordinates start at the housing's centre with y growing upward, and
// shapes are listed from back to front.
const Colour kInk{0.12f, 0.12f, 0.12f}, kWhite{0.95f, 0.95f, 0.95f}, kSteel{0.62f, 0.64f, 0.66f};
const Colour kDark{0.20f, 0.21f, 0.23f}, kGreen{0.16f, 0.72f, 0.26f}, kRed{0.86f, 0.12f, 0.10f};
const Colour kBlue{0.16f, 0.34f, 0.62f};
// These strings are shared by several devices, so an edit reaches all of their terminals. They may
// be constructed only at program start, so AddLoads must not be called from another file's static
// initialiser.
const std::string kMains = "P I - 380/220/0";
const std::string k24 = "PD I - 24/0";

// The type becomes the last part of the folder, while model and rating appear only in the title
// and on the front. With windingEnds set the motor has six terminals in two rows, without it just
// the upper three.
DeviceTable Motor(const char* type, const char* model, const char* rating, bool windingEnds) {
    DeviceTable d;
    d.folder = std::string("Motor/") + type;
    d.title = std::string("the three-phase motor ") + model + " (" + rating + ")";
    // The position gives the frame number: still is 1, forward is 2 to 4 and reverse is 5 to 7.
    // Moving a name would put it on a different picture.
    d.states = {"still", "forward 1", "forward 2", "forward 3", "reverse 1", "reverse 2", "reverse 3"};
    d.outline[0] = -40; d.outline[1] = -34; d.outline[2] = 40; d.outline[3] = 34;
    d.housing = {0.30f, 0.42f, 0.56f};
    d.marking = kWhite;
    d.terminals = {
        {"U", "U1", -16, 26, "P I - 380", 6, 0, Side::Below},
        {"V", "V1", 0, 26, "P I - 380", 6, 0, Side::Below},
        {"W", "W1", 16, 26, "P I - 380", 6, 0, Side::Below},
    };
    if (windingEnds) {
        // The ends of the windings: driven by the motor itself, they carry its supply on once
        // they are linked in star or delta.
        d.terminals.push_back({"U2", "U2", -16, 14, "R B - 0", 6, 0, Side::Below});
        // Each winding end has the x of its beginning, 12 units lower, so V2 at (0, 14) lies
        // straight below V at (0, 26).
        d.terminals.push_back({"V2", "V2", 0, 14, "R B - 0", 6, 0, Side::Below});
        d.terminals.push_back({"W2", "W2", 16, 14, "R B - 0", 6, 0, Side::Below});
    }
    // The dark plate reaches 7 units beyond the terminal rows: up to 26 + 7 = 33, and down to 26 -
    // 7 = 19 for one row or 14 - 7 = 7 for two. A moved row needs these limits moved too.
    d.front = {Rect(-24, windingEnds ? 7 : 19, 24, 33, kDark), Text(0, -32, std::string(model) + " " + rating, 2.6, kWhite)};
    MotorRotor(d.front);
    return d;
}

DeviceTable Fan() {
    DeviceTable d;
    d.folder = "Motor/MU1125M_41";
    d.title = "the MU1125M-41 cabinet fan (220 V)";
    d.states = {"standing", "turning 1", "turning 2", "turning 3"};
    d.outline[0] = -28; d.outline[1] = -30; d.outline[2] = 28; d.outline[3] = 30;
    d.housing = {0.18f, 0.19f, 0.20f};
    d.marking = kWhite;
    d.terminals = {{"1", "1", -12, -23, kMains, 6, 0, Side::Above}, {"2", "2", 12, -23, kMains, 6, 0, Side::Above}};
    d.front = {Disc(0, 4, 22, kDark), Ring(0, 4, 22, kSteel)};
    // Each pass adds blades for one frame only, turned 30 degrees less than the frame before: 90,
    // 60, 30 and 0 for frames 1 to 4. The bound must equal the number of names in states.
    for (int n = 1; n <= 4; ++n) Blades(d.front, 0, 4, 20, 90 - 30.0 * (n - 1), kSteel, State(n));
    // The hub follows the blades in the list so that it covers the point where they meet, in every
    // frame.
    d.front.push_back(Disc(0, 4, 5, kInk));
    d.front.push_back(Text(0, -12, "MU1125M-41", 2.4, kWhite));
    return d;
}

// Takes half the width and half the height, so a call with 30 and 34 gives a housing 60 by 68
// around the origin. Terminals and front stay empty for the caller to fill, and the marking colour
// and size set here can still be overridden.
DeviceTable Box(const char* folder, const char* title, std::vector<std::string> states, double w, double h, Colour housing) {
    DeviceTable d;
    d.folder = folder;
    d.title = title;
    d.states = std::move(states);
    d.outline[0] = -w; d.outline[1] = -h; d.outline[2] = w; d.outline[3] = h;
    d.housing = housing;
    d.marking = kWhite;
    d.markingSize = 2.8;
    return d;
}

DeviceTable Pump(const char* type, const char* model, bool ap822) {
    // The joined strings are temporaries whose c_str() pointers end with this statement. That is
    // long enough, because Box assigns both to the table before it returns.
    DeviceTable d = Box((std::string("Machine/") + type).c_str(),
                        (std::string("the ") + model + " lubrication pump (motor on 380 V)").c_str(), {"stopped", "running"},
                        30, 34, {0.86f, 0.56f, 0.12f});
    // The flag replaces the whole terminal row: four terminals 14 units apart with a 24 V feed and
    // the OL signal, or just the two mains terminals.
    if (ap822) {
        d.terminals = {{"U", "U", -21, -27, kMains, 6, 0, Side::Above}, {"V", "V", -7, -27, kMains, 6, 0, Side::Above},
                       {"24V", "24V", 7, -27, k24, 6, 0, Side::Above}, {"OL", "OL", 21, -27, "S O OL 24", 6, 0, Side::Above}};
    } else {
        d.terminals = {{"1", "1", -12, -27, kMains, 6, 0, Side::Above}, {"2", "2", 12, -27, kMains, 6, 0, Side::Above}};
    }
    // The steel disc of radius 7 stays in both frames as the lamp's rim. Inside it, red belongs to
    // frame 1 and green to frame 2, and the word RUN appears only with the green.
    d.front = {Rect(-22, 0, 22, 28, {0.95f, 0.80f, 0.30f}), Rect(-6, -16, 6, 0, kDark), Text(0, 22, model, 2.6, kInk),
               Disc(0, 12, 7, kSteel), Disc(0, 12, 4, kRed, State(1)), Disc(0, 12, 4, kGreen, State(2)),
               Text(0, -12, "RUN", 2.2, kGreen, State(2))};
    return d;
}

DeviceTable Tank() {
    DeviceTable d = Box("Machine/10005L", "the 10005L oil tank (outlet to the pump)", {"idle"}, 26, 30, {0.76f, 0.78f, 0.80f});
    d.terminals = {{"OUT", "OIL", 14, -26, "S O OIL 1", 5, 0, Side::Above}};
    // The oil lies 4 units inside the tank's sides and floor and ends at y 2, where the ink line
    // marks its level. A change of level must alter both, and the text at y 10 stands above it.
    d.front = {Rect(-20, -24, 20, 18, {0.55f, 0.57f, 0.60f}), Rect(-16, -20, 16, 2, {0.78f, 0.58f, 0.12f}),
               Line(-16, 2, 16, 2, kInk), Rect(-5, 18, 5, 26, kDark), Text(0, 10, "10005L", 3, kInk)};
    return d;
}

DeviceTable Plunger() {
    DeviceTable d = Box("Machine/SY_45", "the SY-45 plunger magnet (24 V coil 001-002)", {"idle", "pulled in"}, 26, 30,
                        {0.30f, 0.32f, 0.35f});
    d.terminals = {{"001", "001", -18, -23, k24, 6, 0, Side::Above}, {"002", "002", -6, -23, k24, 6, 0, Side::Above},
                   {"24V1", "24V1", 6, -23, k24, 6, 0, Side::Above}, {"24V2", "24V2", 18, -23, k24, 6, 0, Side::Above},
                   {"OUT", "OUT", 0, 23, "S O PLUNGER 24", 6, 0, Side::Below}};
    // The rod starts at y 14 in both frames and ends at 26 when idle or 18 when pulled in, a
    // travel of 8 units. The heavy line comes last so that it covers the joint between rod and
    // body.
    d.front = {Rect(-16, -10, 16, 14, {0.70f, 0.44f, 0.18f}), Text(0, 2, "SY-45", 3, kWhite),
               Rect(-4, 14, 4, 26, kSteel, State(1)), Rect(-4, 14, 4, 18, kSteel, State(2)),
               Line(-16, 14, 16, 14, kInk, 2)};
    return d;
}

DeviceTable Valve() {
    // The names fix the frames: 1 is outlet B and 2 is outlet A, the opposite of the order in
    // which the outlets are listed below.
    DeviceTable d = Box("Machine/4V210_08", "the 4V210-08 5/2 solenoid valve (24 V coil, inlet P, outlets A and B)",
                        {"B selected", "A selected"}, 36, 22, {0.72f, 0.74f, 0.78f});
    d.terminals = {{"24V", "24V", -29, -15, "PD I - 24", 6, 0, Side::Above}, {"0V", "0V", -29, 15, "PD I - 0", 6, 0, Side::Below},
                   {"PIPEIN", "P", 10, -15, "S I AIR 6", 6, 0, Side::Above},
                   {"PIPE1", "A", 0, 15, "S O AIR 6", 6, 0, Side::Below},
                   {"PIPE2", "B", 20, 15, "S O AIR 6", 6, 0, Side::Below}};
    // The white line shows the open path, and its ends use the x of the pipe terminals: from P at
    // 10 to A at 0 in frame 2, or to B at 20 in frame 1. The blue block moves to the same side as
    // the chosen outlet. Moving a pipe terminal therefore means moving the matching line end.
    d.front = {Rect(-22, -8, -8, 8, kDark), Text(-15, 0, "24V", 2.4, kWhite), Rect(-6, -8, 28, 8, kSteel),
               Rect(-4, -6, 10, 6, kBlue, State(2)), Rect(12, -6, 26, 6, kBlue, State(1)),
               Line(10, -6, 0, 6, kWhite, 2, State(2)), Line(10, -6, 20, 6, kWhite, 2, State(1)),
               Text(10, 0, "4V210-08", 2, kInk)};
    return d;
}

DeviceTable Cylinder() {
    DeviceTable d = Box("Machine/CYLINDER_CA50_20", "the CA50-20 cylinder with its three-phase drive", {"idle"}, 44, 20,
                        {0.70f, 0.72f, 0.74f});
    d.terminals = {{"380U", "U", -36, -12, "P I - 380", 6, 0, Side::Above}, {"380V", "V", -24, -12, "P I - 380", 6, 0, Side::Above},
                   {"380W", "W", -12, -12, "P I - 380", 6, 0, Side::Above}, {"PE", "PE", 0, -12, "G I - 0", 6, 0, Side::Above},
                   {"A", "A", 24, -12, "S O AIR 6", 6, 0, Side::Above}, {"B", "B", 36, -12, "S O AIR 6", 6, 0, Side::Above}};
    // The light bar begins at x 30, where the steel barrel ends, and stops at 42, inside the
    // housing's edge at 44.
    d.front = {Rect(-30, 0, 30, 12, kSteel), Rect(30, 4, 42, 8, {0.86f, 0.86f, 0.84f}), Text(0, 6, "CA50-20", 2.6, kInk)};
    return d;
}

DeviceTable Compressor() {
    DeviceTable d = Box("Machine/AirCompressor", "the air compressor (its own supply, air outlet AIR)", {"idle"}, 36, 26,
                        {0.20f, 0.44f, 0.26f});
    d.terminals = {{"380U", "U", -24, -19, "P I - 380", 6, 0, Side::Above}, {"380V", "V", -12, -19, "P I - 380", 6, 0, Side::Above},
                   {"380W", "W", 0, -19, "P I - 380", 6, 0, Side::Above},
                   {"AIR", "AIR", 24, -19, "S O AIR 6", 6, 0, Side::Above}};
    d.front = {Rect(-30, -4, 20, 16, {0.82f, 0.18f, 0.14f}), Disc(26, 6, 8, kSteel), Ring(26, 6, 8, kInk),
               Text(-5, 6, "AIR", 3.2, kWhite)};
    return d;
}

DeviceTable ArcSuppressor() {
    DeviceTable d = Box("Contactor/3TX1_31A03", "the 3TX1-31A03 arc suppressor (across a contactor coil)", {"idle"}, 20, 12,
                        {0.26f, 0.27f, 0.29f});
    d.terminals = {{"1", "1", -12, -5, kMains, 6, 0, Side::Above}, {"2", "2", 0, -5, kMains, 6, 0, Side::Above},
                   {"3", "3", 12, -5, kMains, 6, 0, Side::Above}};
    d.front = {Text(0, 6, "3TX1-31A03", 2.4, kWhite)};
    return d;
}

DeviceTable TravelSwitch() {
    DeviceTable d = Box("Sensor/LX1_11K", "the LX1-11K travel switch (NC contact 1-2, NO contact 3-4)", {"released", "actuated"},
                        20, 32, {0.78f, 0.74f, 0.30f});
    const std::string contact = "P B - 380/220/110/24/0";
    // In each name the digit before the dot is the contact pair and the one after it is the
    // marking, so 2.3 is terminal 3 of the second pair. All four share one definition; which pair
    // is NC or NO shows only in the title and the printed captions.
    d.terminals = {{"1.1", "1", -10, -12, contact, 6, 0, Side::Above}, {"1.2", "2", -10, -24, contact, 6, 0, Side::Above},
                   {"2.3", "3", 10, -12, contact, 6, 0, Side::Above}, {"2.4", "4", 10, -24, contact, 6, 0, Side::Above}};
    // The lever turns about (0, 12), the top of the dark stem. It stands upright to (0, 26) in
    // frame 1 and leans to (12, 22) in frame 2, and the roller sits one unit beyond its tip in
    // each.
    d.front = {Text(0, -3, "LX1-11K", 2.4, kInk), Rect(-3, 0, 3, 12, kDark),
               Line(0, 12, 0, 26, kInk, 4, State(1)), Disc(0, 27, 4, kSteel, State(1)),
               Line(0, 12, 12, 22, kInk, 4, State(2)), Disc(13, 23, 4, kSteel, State(2)),
               Text(-12, 24, "NC", 2.2, kInk), Text(12, 6, "NO", 2.2, kInk)};
    return d;
}

// Leaves the 24V and 0V terminals and the model caption in place, so callers append their signals
// and shapes with push_back. Assigning a new list instead would lose the feed.
DeviceTable Sensor(const char* type, const char* model, const char* title, std::vector<std::string> states) {
    DeviceTable d = Box((std::string("Sensor/") + type).c_str(), title, std::move(states), 26, 24, {0.22f, 0.24f, 0.27f});
    d.terminals = {{"24V", "24V", -18, -17, "PD I - 24", 6, 0, Side::Above}, {"0V", "0V", -6, -17, "PD I - 0", 6, 0, Side::Above}};
    d.front = {Text(0, 18, model, 2.6, kWhite)};
    return d;
}

DeviceTable LimitUnit() {
    // The eight names must keep the order of the rows in lit below: name 2, minus and reference,
    // goes with row {1, 1, 0}.
    DeviceTable d = Sensor("LXZ1", "LXZ1", "the LXZ1 axis limit-switch unit (minus limit, reference, plus limit)",
                           {"none", "minus and reference", "minus and plus", "minus", "reference and plus", "reference",
                            "plus", "all three"});
    d.terminals.push_back({"SIGNAL1", "-L", 6, -17, "S O LIMIT- 24", 6, 0, Side::Above});
    d.terminals.push_back({"SIGNAL2", "REF", 14, -17, "S O REF 24", 6, 0, Side::Above});
    d.terminals.push_back({"SIGNAL3", "+L", 22, -17, "S O LIMIT+ 24", 6, 0, Side::Above});
    // The three signal lamps by frame: minus, reference, plus.
    const int lit[8][3] = {{0, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 0, 0}, {0, 1, 1}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    const char* names[3] = {"-", "0", "+"};
    for (int k = 0; k < 3; ++k) {
        const double x = -12.0 + 12 * k;
        States on = 0, off = 0;
        // Sorts every frame into one of two masks, so each lamp shows exactly one of its discs at
        // any time. The rows count from 0 and the frames from 1, hence n + 1. For the minus lamp,
        // on collects frames 2, 3, 4 and 8, and off collects 1, 5, 6 and 7.
        for (int n = 0; n < 8; ++n) (lit[n][k] ? on : off) |= State(n + 1);
        d.front.push_back(Disc(x, 4, 4.5, {0.30f, 0.10f, 0.08f}, off));
        d.front.push_back(Disc(x, 4, 4.5, {1.0f, 0.36f, 0.14f}, on));
        d.front.push_back(Text(x, 11, names[k], 2.8, kWhite));
    }
    return d;
}

DeviceTable AxisSwitch() {
    DeviceTable d = Sensor("YBLX_JW211Z3", "YBLX-JW211Z3", "the YBLX-JW211Z3 position switch (one axis signal)",
                           {"not actuated", "actuated"});
    d.terminals.push_back({"SIGNAL", "OUT", 14, -17, "S O YBLX 24", 6, 0, Side::Above});
    // The steel plunger keeps its foot at y -4 and drops from 10 to 4 when actuated, while the
    // lamp beside it changes from dark to bright in the same frame.
    d.front.push_back(Rect(-4, -4, 4, 10, kSteel, State(1)));
    d.front.push_back(Rect(-4, -4, 4, 4, kSteel, State(2)));
    d.front.push_back(Disc(14, 4, 3.5, {0.30f, 0.10f, 0.08f}, State(1)));
    d.front.push_back(Disc(14, 4, 3.5, {1.0f, 0.36f, 0.14f}, State(2)));
    return d;
}

DeviceTable Lx31() {
    DeviceTable d = Sensor("LX31", "LX31", "the LX31 position sensor (its signal on while fed)", {"idle"});
    d.terminals.push_back({"SIGNAL", "OUT", 14, -17, "S O LX31 24", 6, 0, Side::Above});
    // With a single frame there is nothing to switch, so the disc carries no State.
    d.front.push_back(Disc(0, 4, 8, kSteel));
    return d;
}

}  // namespace

// Only appends, so tables already in the list stay, and a second call would add every device
// again.
void AddLoads(std::vector<DeviceTable>& tables) {
    tables.push_back(Motor("Y355L2_2", "Y355L2-2", "380V", true));
    tables.push_back(Motor("Y2_712_2", "Y2-712-2", "380V", false));
    tables.push_back(Motor("DB_12A", "DB-12A", "380V", false));
    tables.push_back(Fan());
    tables.push_back(Pump("AP822", "AP822", true));
    tables.push_back(Pump("MLZ_15_1_5", "MLZ-15-1.5", false));
    tables.push_back(Tank());
    tables.push_back(Plunger());
    tables.push_back(Valve());
    tables.push_back(Cylinder());
    tables.push_back(Compressor());
    tables.push_back(ArcSuppressor());
    tables.push_back(TravelSwitch());
    tables.push_back(LimitUnit());
    tables.push_back(AxisSwitch());
    tables.push_back(Lx31());
}

}  // namespace components
