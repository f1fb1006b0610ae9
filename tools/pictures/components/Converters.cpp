// The frequency converters and the motors they drive.
//
// The Mitsubishi FR-D720S-0.4K (1-phase 200-240 V, 0.4 kW, 2.5 A): the supply L1 N and the motor
// outputs U V W (3-phase 220 V) on the lower strip, the control terminals on the upper one. The
// terminals the converter's rules read carry those names and the D700's marking: 24VG is SD, 1 is
// STF, 2 is STR, VIN is the analog input 2 and GND1 its common 5. Frames: off, powered (display
// lit).
//
// The Y80M1-2 motor (0.75 kW, 2 poles, 380 V 1.8 A; 220 V in delta): U V W marked U1 V1 W1, then
// PE, which must be earthed; the links of the terminal box are drawn in delta or star. Frames 1
// still, 2-4 forward, 5-7 reverse.
#include "tools/pictures/components/ComponentTable.h"

#include <cmath>
#include <string>

namespace components {

namespace {

const Colour kInk{0.10f, 0.10f, 0.10f}, kWhite{0.95f, 0.95f, 0.95f}, kSteel{0.62f, 0.64f, 0.66f};
const Colour kDark{0.20f, 0.21f, 0.23f}, kGreen{0.16f, 0.72f, 0.26f}, kRed{0.95f, 0.15f, 0.10f};

DeviceTable D700() {
    DeviceTable d;
    d.folder = "Converter/Mitsubishi_D700";
    d.title = "the Mitsubishi FR-D720S-0.4K frequency converter (1~ 200-240 V, 0.4 kW, 2.5 A)";
    d.states = {"off", "powered"};
    d.outline[0] = -44; d.outline[1] = -72; d.outline[2] = 44; d.outline[3] = 72;
    d.housing = {0.86f, 0.87f, 0.85f};
    d.marking = kInk;
    d.markingSize = 2.2;
    // Supply and motor on the lower strip.
    const char* mains[][3] = {{"L1", "L1", "P I - 220/0"}, {"N", "N", "P I - 220/0"},
                              {"U", "U", "P O - 220"},     {"V", "V", "P O - 220"}, {"W", "W", "P O - 220"}};
    for (int i = 0; i < 5; ++i) d.terminals.push_back({mains[i][0], mains[i][1], -28 + 14.0 * i, -62, mains[i][2], 7, 0, Side::Above});
    // Control terminals: the analog row on top, the run inputs and relay outputs below it.
    const char* analog[][3] = {{"RL", "RL", "B B - 0"}, {"RM", "RM", "B B - 0"}, {"RH", "RH", "B B - 0"},
                               {"PC", "PC", "B B - 0"}, {"10", "10", "B B - 0"}, {"VIN", "2", "PD I - 10/0"},
                               {"GND1", "5", "PD I - 0"}, {"4", "4", "B B - 0"}, {"AM", "AM", "B B - 0"}};
    for (int i = 0; i < 9; ++i)
        d.terminals.push_back({analog[i][0], analog[i][1], -36 + 9.0 * i, 62, analog[i][2], 5, 0, Side::Below});
    const char* run[][3] = {{"24VG", "SD", "B B - 0"}, {"1", "STF", "B B - 0"}, {"2", "STR", "B B - 0"},
                            {"A", "A", "B B - 0"},     {"B", "B", "B B - 0"},   {"C", "C", "B B - 0"},
                            {"RUN", "RUN", "B B - 0"}, {"SE", "SE", "B B - 0"}, {"S1", "S1", "B B - 0"},
                            {"S2", "S2", "B B - 0"},   {"SC", "SC", "B B - 0"}};
    for (int i = 0; i < 11; ++i) d.terminals.push_back({run[i][0], run[i][1], -37.5 + 7.5 * i, 47, run[i][2], 5, 0, Side::Below});
    d.front = {Rect(-42, -52, 42, 38, {0.30f, 0.31f, 0.33f}),
               Text(0, 32, "MITSUBISHI", 3.4, kWhite),
               // The operation panel: display, dial and keys.
               Rect(-34, -4, 34, 26, {0.16f, 0.17f, 0.18f}),
               Rect(-30, 10, 10, 22, kInk),
               Text(-14, 16, "0.00", 5.0, {0.35f, 0.08f, 0.06f}, State(1)),
               Text(-14, 16, "0.00", 5.0, kRed, State(2)),
               Disc(1, 13, 1.2f, {0.35f, 0.08f, 0.06f}, State(1)),
               Disc(1, 13, 1.2f, kGreen, State(2)),
               Text(3, 13, "Hz", 2.0, kWhite, kEveryState, Align::Left),
               Disc(23, 10, 7, kSteel), Ring(23, 10, 7, kInk), Disc(23, 10, 2.5, kDark),
               Rect(-30, 0, -18, 6, kDark), Text(-24, 3, "MODE", 1.8, kWhite),
               Rect(-15, 0, -3, 6, kDark), Text(-9, 3, "SET", 1.8, kWhite),
               Rect(-30, -12, -18, -6, {0.10f, 0.45f, 0.20f}), Text(-24, -9, "RUN", 1.8, kWhite),
               Rect(-15, -12, 3, -6, {0.60f, 0.10f, 0.08f}), Text(-6, -9, "STOP/RESET", 1.6, kWhite),
               Rect(8, -12, 20, -6, kDark), Text(14, -9, "PU/EXT", 1.6, kWhite),
               Text(0, -24, "FR-D720S-0.4K", 3.2, kWhite),
               Text(0, -31, "1~ 200-240V 0.4kW 2.5A", 2.2, kWhite),
               Text(0, -38, "3~ 0-240V", 2.2, kWhite),
               Disc(36, 30, 1.6f, {0.30f, 0.10f, 0.08f}, State(1)),
               Disc(36, 30, 1.6f, kRed, State(2)),
               Text(31, 30, "POWER", 1.6, kWhite, kEveryState, Align::Right)};
    return d;
}

DeviceTable Y80M1_2(bool star) {
    DeviceTable d;
    d.folder = std::string("Motor/Y80M1_2_") + (star ? "Y" : "S");
    d.title = std::string("the Y80M1-2 spindle motor (0.75 kW, 2 poles, 380 V 1.8 A), box linked in ") + (star ? "star" : "delta");
    d.states = {"still", "forward 1", "forward 2", "forward 3", "reverse 1", "reverse 2", "reverse 3"};
    d.outline[0] = -40; d.outline[1] = -36; d.outline[2] = 40; d.outline[3] = 36;
    d.housing = {0.30f, 0.42f, 0.56f};
    d.marking = kWhite;
    MotorTerminalBox(d, star, 28);
    d.front.push_back(Text(0, -33, std::string("Y80M1-2 0.75kW ") + (star ? "380V Y" : "220V D"), 2.6, kWhite));
    MotorRotor(d.front);
    return d;
}

}  // namespace

void AddConverters(std::vector<DeviceTable>& tables) {
    tables.push_back(D700());
    tables.push_back(Y80M1_2(false));
    tables.push_back(Y80M1_2(true));
}

}  // namespace components
