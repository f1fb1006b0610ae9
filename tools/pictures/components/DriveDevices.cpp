// The spindle motors of the controller cabinets and the devices that only carry terminals.
//
// Spindle motors: U V W marked U1 V1 W1, then PE, which must be earthed; the terminal box linked
// in delta ("_S") or star ("_Y", and the 1TL0001 of the SINUMERIK cabinet). Frames 1 still, 2-4
// forward, 5-7 reverse.
//
// The ERN1381 encoder takes its supply and gives its tracks over one connector, "Signal". The WZM
// stepper drivers (supply L N, motor A B C, pulse and direction inputs), the J10BYG stepper motor
// (A B C), the GYG152 and IDS6-50 motors (U V W PE) and the LDB4 turrets (motor U V W, the 24 V
// position sensors T1-T4) have one frame. The tool magazine has its air inlet PIPE1: frame 1 idle,
// 2 with air applied.
#include "tools/pictures/components/ComponentTable.h"

#include <cmath>
#include <string>

namespace components {

namespace {

// Builds the picture tables of the drive motors, an encoder, stepper drivers, tool turrets and a
// tool magazine, and appends them to the caller's list. AddDriveDevices starts it all: it runs the
// rows of a motor table through SpindleMotor and calls the other builders with literal names.
// Those others start from Plain, which fills a one-frame box, then replace its front drawing and
// add their terminals. The builders share no state but the colour constants, and each returns its
// own table.
const Colour kInk{0.10f, 0.10f, 0.10f}, kWhite{0.95f, 0.95f, 0.95f}, kSteel{0.62f, 0.64f, 0.66f};
const Colour kDark{0.20f, 0.21f, 0.23f}, kGreen{0.16f, 0.72f, 0.26f};
const Colour kBlue{0.25f, 0.55f, 0.90f};

// One row of the table in AddDriveDevices, filled by position, so a field inserted in the middle
// shifts the values of every row.
struct MotorRow {
    const char* type;
    const char* plate;  // the rating plate's line
    const char* title;
    // Picks the links and the title's wording. The folder suffix and the plate text are typed
    // separately in the row, so all three must be changed together.
    bool star;
    Colour housing;
};

// The terminal box and the rotor come from helpers shared with the other motor pictures; only the
// plate line is drawn here. The seven state names stand in frame order, one still, three forward
// and three reverse.
DeviceTable SpindleMotor(const MotorRow& r) {
    DeviceTable d;
    d.folder = std::string("Motor/") + r.type;
    d.title = std::string(r.title) + ", box linked in " + (r.star ? "star" : "delta");
    d.states = {"still", "forward 1", "forward 2", "forward 3", "reverse 1", "reverse 2", "reverse 3"};
    d.outline[0] = -44; d.outline[1] = -38; d.outline[2] = 44; d.outline[3] = 38;
    d.housing = r.housing;
    d.marking = kWhite;
    MotorTerminalBox(d, r.star, 30);
    d.front.push_back(Text(0, -34, r.plate, 2.4, kWhite));
    MotorRotor(d.front);
    return d;
}

// A plain box of one frame with its model written on it.
DeviceTable Plain(const std::string& folder, const std::string& title, const std::string& model, double w, double h,
                  Colour housing, Colour ink = kWhite) {
    DeviceTable d;
    d.folder = folder;
    d.title = title;
    d.states = {"idle"};
    // The sizes w and h are half extents around the origin: 40 and 46 give a box 80 wide and 92
    // high.
    d.outline[0] = -w; d.outline[1] = -h; d.outline[2] = w; d.outline[3] = h;
    d.housing = housing;
    d.marking = ink;
    d.markingSize = 2.6;
    // A default drawing only. A builder that assigns d.front discards it, so such a builder must
    // assign first and push its extra shapes afterwards.
    d.front = {Text(0, 0, model, 3.4, ink)};
    return d;
}

// The whole encoder has one terminal, a wide connector rather than single screws.
DeviceTable Encoder() {
    DeviceTable d = Plain("Sensor/ERN1381", "the ERN1381 rotary encoder (supply and tracks on one connector)", "ERN1381",
                          26, 26, {0.55f, 0.57f, 0.60f}, kInk);
    d.front = {Disc(0, 2, 18, kSteel), Ring(0, 2, 18, kInk), Disc(0, 2, 5, kDark), Ring(0, 2, 11, kInk),
               Text(0, -21, "ERN1381 2048", 2.4, kInk)};
    // The dark plug runs from 10 to 26 and from 12 to 24, so its centre is (18, 18), the position
    // of the Signal terminal below. Move the two together.
    d.front.push_back(Rect(10, 12, 26, 24, kDark));
    d.terminals.push_back({"Signal", "", 18, 18, "CB M1/O Signal 0", 12, 8, Side::None, "Signal"});
    return d;
}

// Supply and motor screws share the upper edge and the six control inputs take the lower one. The
// type names the folder, while the model is the text drawn on the case.
DeviceTable StepperDriver(const char* type, const char* model, const char* title) {
    DeviceTable d = Plain(std::string("Drive/") + type, title, model, 40, 46, {0.22f, 0.23f, 0.25f});
    d.front = {Rect(-34, 4, 34, 20, {0.30f, 0.31f, 0.34f}), Text(0, 12, model, 3.2, kWhite),
               Disc(-24, -4, 1.8, kGreen), Text(-20, -4, "POWER", 2.0, kWhite, kEveryState, Align::Left)};
    const char* power[][3] = {{"L", "L", "P I - 220"}, {"N", "N", "P I - 0"}, {"PE", "PE", "G I - 0"}};
    // Supply screws land at x -30, -18 and -6. The motor row starts at 8 with the same pitch of
    // 12, which leaves a gap of 14 between PE and A.
    for (int i = 0; i < 3; ++i) d.terminals.push_back({power[i][0], power[i][1], -30 + 12.0 * i, 38, power[i][2], 6, 0, Side::Below});
    const char* motor[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) d.terminals.push_back({motor[i], motor[i], 8 + 12.0 * i, 38, "P O - 0", 6, 0, Side::Below});
    const char* control[] = {"CP+", "CP-", "DIR+", "DIR-", "FREE+", "FREE-"};
    for (int i = 0; i < 6; ++i) d.terminals.push_back({control[i], control[i], -30 + 12.0 * i, -38, "B B - 0", 6, 0, Side::Above});
    return d;
}

// The phases are inputs here and outputs on StepperDriver, under the same names A, B and C.
DeviceTable StepperMotor() {
    DeviceTable d = Plain("Motor/J10BYG3501", "the 110BYG350 three-phase hybrid stepper motor", "J10BYG3501", 36, 32,
                          {0.28f, 0.30f, 0.33f});
    d.front = {Rect(-30, -26, 30, 12, {0.36f, 0.38f, 0.41f}), Disc(0, -7, 12, kSteel), Disc(0, -7, 4, kDark),
               Text(0, -28, "110BYG350 3-PHASE", 2.2, kWhite)};
    const char* phases[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) d.terminals.push_back({phases[i], phases[i], -12 + 12.0 * i, 24, "P I - 0", 6, 0, Side::Below});
    return d;
}

// A motor with a single frame: the shaft end is drawn as plain discs and no rotor frames are
// added, unlike SpindleMotor.
DeviceTable PlainMotor(const char* type, const char* model, const char* title) {
    DeviceTable d = Plain(std::string("Motor/") + type, title, model, 40, 34, {0.30f, 0.42f, 0.56f});
    d.front = {Disc(0, -10, 16, kSteel), Ring(0, -10, 16, kInk), Disc(0, -10, 4, kDark), Text(0, -31, model, 2.6, kWhite)};
    const char* phases[][3] = {{"U", "U", "P I - 380/220"}, {"V", "V", "P I - 380/220"}, {"W", "W", "P I - 380/220"},
                               {"PE", "PE", "G B - 0"}};
    for (int i = 0; i < 4; ++i) d.terminals.push_back({phases[i][0], phases[i][1], -18 + 14.0 * i, 26, phases[i][2], 6, 0, Side::Below});
    return d;
}

// Motor screws and sensor outputs share the upper edge, and the sensors' 24 V supply and its
// return sit on the lower one.
DeviceTable Turret(const char* type, const char* model) {
    DeviceTable d = Plain(std::string("Machine/") + type, std::string("the ") + model + " four-station electric tool post",
                          model, 44, 40, {0.55f, 0.57f, 0.52f}, kInk);
    d.front = {Rect(-30, -22, 30, 22, kSteel), Rect(-18, -10, 18, 10, {0.45f, 0.47f, 0.50f}),
               Text(0, 0, model, 3.0, kInk)};
    // Station numbers 1 to 4 fall at x -24, -8, 8 and 24. At y -17 they lie on the steel border,
    // below the inner block that ends at -10.
    for (int i = 0; i < 4; ++i) d.front.push_back(Text(-24 + 16.0 * i, -17, std::to_string(i + 1), 2.6, kInk));
    const char* motor[][3] = {{"U", "U", "P I - 380"}, {"V", "V", "P I - 380"}, {"W", "W", "P I - 380"}, {"PE", "PE", "G I - 0"}};
    for (int i = 0; i < 4; ++i) d.terminals.push_back({motor[i][0], motor[i][1], -36 + 12.0 * i, 32, motor[i][2], 6, 0, Side::Below});
    const char* sensors[] = {"T1", "T2", "T3", "T4"};
    // The narrower pitch of 8 puts T1 to T4 at x 12 to 36, right of PE at 0 and inside the half
    // width of 44.
    for (int i = 0; i < 4; ++i) d.terminals.push_back({sensors[i], sensors[i], 12 + 8.0 * i, 32, "PD O - 24", 5, 0, Side::Below});
    d.terminals.push_back({"24V", "+24V", -30, -32, "PD I - 24", 6, 0, Side::Above});
    d.terminals.push_back({"COM", "COM", -18, -32, "PD I - 0", 6, 0, Side::Above});
    return d;
}

// The one device built on Plain that has a second frame, so the state list is replaced as well as
// the front.
DeviceTable Magazine() {
    DeviceTable d = Plain("Machine/Magazine_Mill", "the milling machine's tool magazine with its air inlet PIPE1", "",
                          46, 40, {0.70f, 0.72f, 0.74f}, kInk);
    // State numbers count from one: State(2) below means the second name here, and shapes given no
    // state belong to both frames.
    d.states = {"idle", "air applied"};
    d.front = {Disc(0, 0, 30, {0.52f, 0.54f, 0.57f}), Ring(0, 0, 30, kInk), Disc(0, 0, 8, kDark)};
    for (int i = 0; i < 8; ++i) {
        // Eight pockets 45 degrees apart on a circle of radius 22: i = 0 gives (22, 0) and i = 2
        // gives (0, 22). With a radius of 4 they reach 26, inside the disc of 30.
        const double a = 3.14159265358979 / 4 * i;
        d.front.push_back(Disc(22 * std::cos(a), 22 * std::sin(a), 4, kSteel));
        d.front.push_back(Ring(22 * std::cos(a), 22 * std::sin(a), 4, kInk));
    }
    d.front.push_back(Text(0, -35, "MAGAZINE", 2.8, kInk));
    // Air applied: the inlet and the carousel ringed in blue, and the word beside the inlet.
    d.front.push_back(Rect(30, 22, 44, 32, kBlue, State(2)));
    // Three rings one unit apart make a band just outside the carousel's edge at 30, within the
    // half height of 40.
    for (double r : {31.0, 32.0, 33.0}) d.front.push_back(Ring(0, 0, r, kBlue, State(2)));
    d.front.push_back(Text(-42, 34, "AIR", 3.0, kBlue, State(2), Align::Left));
    d.terminals.push_back({"PIPE1", "P", 37, 27, "S I AIR 6", 6, 0, Side::Below});
    return d;
}

}  // namespace

// Appends to the list and leaves the entries already there untouched.
void AddDriveDevices(std::vector<DeviceTable>& tables) {
    // The colour called grey is the same blue that PlainMotor uses for its housing.
    const Colour grey{0.30f, 0.42f, 0.56f}, siemens{0.18f, 0.28f, 0.40f}, green{0.25f, 0.40f, 0.32f};
    const MotorRow motors[] = {
        {"YVP112M_2_S", "YVP112M-2 4kW 380V D", "the YVP112M-2 variable-frequency spindle motor (4 kW, 2 poles)", false, grey},
        {"YVP112M_2_Y", "YVP112M-2 4kW 380V Y", "the YVP112M-2 variable-frequency spindle motor (4 kW, 2 poles)", true, grey},
        {"1TL0001_0DB32_1FA4_Z_W08_P75", "1TL0001-0DB32-1FA4 0.75kW", "the SIEMENS 1TL0001 spindle motor (0.75 kW)", true,
         siemens},
        {"Y90S_6_S", "Y90S-6 0.75kW 380V D", "the Y90S-6 spindle motor (0.75 kW, 6 poles)", false, grey},
        {"Y90S_6_Y", "Y90S-6 0.75kW 380V Y", "the Y90S-6 spindle motor (0.75 kW, 6 poles)", true, grey},
        {"YVP132S1_2_S", "YVP132S1-2 5.5kW D", "the YVP132S1-2 (IDS1-100) spindle motor (5.5 kW, 2 poles)", false, green},
        {"YVP132S1_2_Y", "YVP132S1-2 5.5kW Y", "the YVP132S1-2 (IDS1-100) spindle motor (5.5 kW, 2 poles)", true, green},
        {"GM7103_4SB61_S", "GM7103-4SB61 3.7kW D", "the GM7103-4SB61 lathe spindle motor (3.7 kW)", false, green},
        {"GM7103_4SB61_Y", "GM7103-4SB61 3.7kW Y", "the GM7103-4SB61 lathe spindle motor (3.7 kW)", true, green},
    };
    // Tables are appended in row order, so the delta and star pictures of one motor stand side by
    // side.
    for (const MotorRow& r : motors) tables.push_back(SpindleMotor(r));
    tables.push_back(Encoder());
    tables.push_back(StepperDriver("WZM_3F075M", "WZM-3F075M", "the WZM-3F075M three-phase stepper driver"));
    tables.push_back(StepperDriver("WZM_3H110MS", "WZM-3H110MS", "the WZM-3H110MS three-phase hybrid stepper driver"));
    tables.push_back(StepperMotor());
    tables.push_back(PlainMotor("GYG152_T2E", "GYG152-T2E", "the GYG152-T2E spindle motor"));
    tables.push_back(PlainMotor("IDS6_50", "IDS6-50", "the IDS6-50 spindle motor"));
    tables.push_back(Turret("LDB4_0630", "LDB4-0630"));
    tables.push_back(Turret("LDB4_6140", "LDB4-6140"));
    tables.push_back(Magazine());
}

}  // namespace components
