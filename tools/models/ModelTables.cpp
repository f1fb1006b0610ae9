// The eight models of the model tool bar, with the sizes of the real parts (millimetres), and the
// order in which a fitter assembles them.
#include "ModelTable.h"

#include <cmath>
#include <cstdio>

namespace {

// Colour and material pairs of the tables: red, green, blue, MAT.
#define STEEL 190, 192, 198, 8
// Each of these names expands to four initialisers that fill r, g, b and material of a
// ModelPartRow in that order, so it can stand only at that place in a row.
#define CHROME 210, 214, 220, 14
#define CAST 72, 86, 98, -1
#define PAINT 40, 96, 150, 6
#define GREEN 58, 120, 80, 6
// The material need not differ with the colour: GREEN and GUARD use the same one as PAINT.
#define BLACK 36, 36, 40, 11
#define ALU 196, 200, 206, 15
#define BRASS 200, 160, 60, 0
#define BEARING 150, 156, 164, 7
#define RUBBER 220, 120, 30, 10
#define GUARD 230, 200, 40, 6

// Writes a number for a recipe or a placement with at most three decimals and no needless zeros:
// 12.5 becomes "12.500" and then "12.5", 100 becomes "100.000", "100." and then "100".
std::string Num(double v) {
    char text[32];
    // Values that would round to zero are set to zero first, because a tiny negative one, as a
    // cosine near 90 degrees gives, would print as "-0.000" and end up as "-0".
    std::snprintf(text, sizeof text, "%.3f", std::fabs(v) < 5e-4 ? 0.0 : v);
    std::string s = text;
    // The decimal point is still there at this step and stops the erasing, so the zeros of 100
    // itself are kept.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// A screw modelled along +Z with the underside of its head at z = length (the top of a set screw).
struct Fastener {
    // The length is kept beside the recipe because AddConnectors needs it to find the screw's
    // origin, its tip, from the point where the head sits.
    std::string file, recipe;
    double length;
};

// Socket head cap screw ISO 4762 M d x length: head diameter, head height, socket size.
Fastener CapScrew(int d, int length) {
    struct Size { int d; double head, height, socket; };
    static const Size sizes[] = {{5, 8.5, 5, 4}, {6, 10, 6, 5}, {8, 13, 8, 6}, {10, 16, 10, 8}, {12, 18, 12, 10}};
    // The first row is the fallback: a d that is not listed gets the M5 head on a shank of its own
    // diameter. Add a row before using a new size.
    const Size* s = &sizes[0];
    for (const Size& size : sizes)
        if (size.d == d) s = &size;
    const double l = length;
    // CapScrew(6, 25) gives "cyl 6 26 0 0 0 Z; cyl 10 6 0 0 25 Z; -cyl 5 4.6 0 0 27.4 Z". The
    // shank runs 1 mm into the head so that the two join as one solid, and the socket takes the
    // upper 60 % of the head and runs 1 mm past its top at 31, so no thin face is left.
    return {"capscrew_m" + std::to_string(d) + "x" + std::to_string(length) + ".stp",
            "cyl " + Num(d) + " " + Num(l + 1) + " 0 0 0 Z; cyl " + Num(s->head) + " " + Num(s->height) + " 0 0 " + Num(l) +
                " Z; -cyl " + Num(s->socket) + " " + Num(s->height * 0.6 + 1) + " 0 0 " + Num(l + s->height * 0.4) + " Z",
            l};
}

// Hexagon socket set screw with flat point ISO 4026 M d x length.
Fastener SetScrew(int d, int length) {
    // SetScrew(5, 8) is a plain cylinder from 0 to 8 with a 2.5 mm socket cut from 5.5 to 8.5,
    // half a millimetre past the top. There is no head, so the length marks the upper end face.
    return {"setscrew_m" + std::to_string(d) + "x" + std::to_string(length) + ".stp",
            "cyl " + Num(d) + " " + Num(length) + " 0 0 0 Z; -cyl " + Num(d * 0.5) + " 3 0 0 " + Num(length - 2.5) + " Z",
            double(length)};
}

struct Point {
    double x, y, z;
};

// n points on a circle of diameter pcd about the axis through the centre, where the "holes"
// primitive puts its holes.
std::vector<Point> OnCircle(int n, double pcd, Point c, char axis) {
    // This repeats the arithmetic of the "holes" branch of Primitive, so that screws land in the
    // holes without their coordinates being typed twice. Change both together, or the screws will
    // sit beside their holes.
    std::vector<Point> out;
    for (int i = 0; i < n; ++i) {
        // The angle starts half a step in: four points on a 90 mm circle begin at 45 degrees,
        // where u and v are both 31.82.
        const double a = 2 * M_PI * (i + 0.5) / n, u = std::cos(a) * pcd / 2, v = std::sin(a) * pcd / 2;
        // About X, the angle is counted from +Z towards -Y, because that is how Frame lays its
        // local axes; hence the minus sign. OnCircle(4, 90, {12, 0, 0}, 'X') starts at (12,
        // -31.82, 31.82).
        if (axis == 'X') out.push_back({c.x, c.y - v, c.z + u});
        else if (axis == 'Y') out.push_back({c.x + v, c.y, c.z + u});
        else out.push_back({c.x + u, c.y + v, c.z});
    }
    return out;
}

// The direction the head points to, away from the part the screw goes into.
enum class Head { XPos, XNeg, YPos, YNeg, ZPos, ZNeg };

// Connectors name1, name2, ... with the underside of the head at each point (in the frame of the
// reference part, or the model's when there is none).
void AddConnectors(std::vector<ModelPartRow>& parts, const std::string& name, const Fastener& f, const std::vector<Point>& at,
                   Head head, const std::string& reference) {
    // A turn holds the rotation that takes the screw's +Z to the head direction, and that
    // direction as a unit vector. The text of a rotation ends in "|", so the TRANS entry can
    // follow it directly.
    struct Turn { const char* rot; double dx, dy, dz; };
    // The rows stand in the order of the enumerators of Head, whose value is the index below. A
    // new direction needs its row at the same position. ZPos needs no rotation, so its text is
    // empty.
    static const Turn turns[] = {{"ROT 0 0 0 0 1 0 90|", 1, 0, 0},  {"ROT 0 0 0 0 1 0 -90|", -1, 0, 0},
                                 {"ROT 0 0 0 1 0 0 -90|", 0, 1, 0}, {"ROT 0 0 0 1 0 0 90|", 0, -1, 0},
                                 {"", 0, 0, 1},                     {"ROT 0 0 0 1 0 0 180|", 0, 0, -1}};
    const Turn& t = turns[int(head)];
    for (size_t i = 0; i < at.size(); ++i) {
        const Point& p = at[i];
        // The rotation leaves the screw's tip at the origin, so the tip has to go one length
        // behind the seat for the underside of the head to land on the point. A 25 mm screw with
        // its head up at (15, -57.5, -17) gets "TRANS 15 -57.5 -42".
        const std::string place = std::string(t.rot) + "TRANS " + Num(p.x - f.length * t.dx) + " " + Num(p.y - f.length * t.dy) + " " +
                                  Num(p.z - f.length * t.dz);
        // Numbers start at 1, as the assembly file counts connectors. The rows of one call share
        // file, recipe and reference and differ only in name and placement.
        parts.push_back({name + std::to_string(i + 1), f.file, f.recipe, BLACK, place, reference});
    }
}

// The screw axis is the model's X axis at y = 0 and z = 0, and most parts are placed along it by
// their x alone. The base plate's top lies at -52 + 20 = -32, just where the feet of both supports
// begin.
ModelTable BallScrew() {
    // The three empty lists at the end are the connections, the assembly and the order, filled
    // further down. A reference can chain: BRG7002A stands at 20 in SUPPORT1, which itself stands
    // at 20, so it begins at x = 40. BRG7002B refers to BRG7002A; it is turned by 180 degrees
    // about its own middle at 4.5 and then moved on by its width of 9, which sets the pair back to
    // back on the same space grid, from 49 to 58.
    ModelTable t{"Milling/SCREW", {
        // SFU2005 ball screw in a BK15 fixed and a BF15 floating support on a base plate; a jaw
        // coupling to a 750 W servo motor on its bracket.
        {"SCREW", "screw.stp", "cyl 12 31 0 0 0 X; cyl 15 46 30 0 0 X; cyl 20 500 75 0 0 X; cyl 15 41 574 0 0 X", CHROME, "TRANS 0 0 0", ""},
        {"NUT", "nut_sfu2005.stp", "tube 36 20 51 0 0 0 X; tube 58 20 10 0 0 0 X; -holes 6 5.5 47 12 -1 0 0 X", STEEL, "TRANS 250 0 0", ""},
        {"NUTHOUSING", "nut_housing.stp",
         "box 50 80 56 0 -40 -28; -cyl 36.5 52 -1 0 0 X; -holes 6 4.2 47 12 -1 0 0 X; -cyl 11 9 10 -30 20 Z; -cyl 11 9 40 -30 20 Z; "
         "-cyl 11 9 10 30 20 Z; -cyl 11 9 40 30 20 Z; -cyl 6.6 60 10 -30 -29 Z; -cyl 6.6 60 40 -30 -29 Z; -cyl 6.6 60 10 30 -29 Z; "
         "-cyl 6.6 60 40 30 -29 Z",
         ALU, "TRANS 261 0 0", ""},
        {"SUPPORT1", "bk15.stp",
         "box 60 100 70 0 -50 -32; box 60 130 15 0 -65 -32; -cyl 32 62 -1 0 0 X; -cyl 6.6 17 15 -57.5 -33 Z; -cyl 6.6 17 45 -57.5 -33 Z; "
         "-cyl 6.6 17 15 57.5 -33 Z; -cyl 6.6 17 45 57.5 -33 Z",
         PAINT, "TRANS 20 0 0", ""},
        {"BRG7002A", "bearing7002.stp", "tube 32 15 9 0 0 0 X; -tube 28 19 3 -1 0 0 X", BEARING, "TRANS 20 0 0", "SUPPORT1"},
        {"BRG7002B", "bearing7002.stp", "", BEARING, "ROT 4.5 0 0 0 0 1 180|TRANS 9 0 0", "BRG7002A"},
        {"LOCKNUT", "locknut_m15.stp", "tube 25 15 8 0 0 0 X; -box 4 3 30 2 -1.5 -15", STEEL, "TRANS -10 0 0", "SUPPORT1"},
        {"SUPPORT2", "bf15.stp",
         "box 20 100 70 0 -50 -32; box 40 130 15 -10 -65 -32; -cyl 32 22 -1 0 0 X; -cyl 6.6 17 0 -57.5 -33 Z; -cyl 6.6 17 20 -57.5 -33 Z; "
         "-cyl 6.6 17 0 57.5 -33 Z; -cyl 6.6 17 20 57.5 -33 Z",
         PAINT, "TRANS 574 0 0", ""},
        {"BRG6002", "bearing6002.stp", "tube 32 15 9 0 0 0 X; -tube 29 18 3 -1 0 0 X; -tube 29 18 3 7 0 0 X", BEARING, "TRANS 5.5 0 0", "SUPPORT2"},
        {"COUPLING", "coupling_jaw.stp",
         "tube 40 12 25 0 0 0 X; tube 40 19 16 24 0 0 X; tube 40 19 26 39 0 0 X; -cyl 5 9 12.5 0 12 Z; -cyl 5 9 52 0 12 Z", ALU,
         "TRANS -54 0 0", ""},
        {"MOTORPLATE", "motor_plate.stp", "box 12 100 100 0 -50 -50; -cyl 70 14 -1 0 0 X; -holes 4 6.6 90 14 -1 0 0 X", ALU, "TRANS -96 0 0", ""},
        {"MOTOR", "servo_750w.stp", "box 10 80 80 0 -40 -40; box 141 76 76 -140 -38 -38; cyl 70 4 9 0 0 X; cyl 19 40 12 0 0 X; -holes 4 6.6 90 12 -1 0 0 X",
         BLACK, "TRANS -106 0 0", ""},
        {"BASEPLATE", "base_plate.stp", "box 724 160 20 0 -80 0", CAST, "TRANS -84 0 -52", ""},
    }, {}, {}, {}};
    const Fastener m6x25 = CapScrew(6, 25);
    // The points repeat the four 6.6 mm holes of each support. The foot is 15 high from -32, so
    // its upper face, where the heads sit, is at -17.
    AddConnectors(t.parts, "SUPPORT1SCREW", m6x25, {{15, -57.5, -17}, {45, -57.5, -17}, {15, 57.5, -17}, {45, 57.5, -17}}, Head::ZPos, "SUPPORT1");
    AddConnectors(t.parts, "SUPPORT2SCREW", m6x25, {{0, -57.5, -17}, {20, -57.5, -17}, {0, 57.5, -17}, {20, 57.5, -17}}, Head::ZPos, "SUPPORT2");
    // The centre is the outer face of the nut's flange. Heads point to -X, so the screws run 20 mm
    // towards +X through the flange into the housing; the first gets "ROT 0 0 0 0 1 0 -90|TRANS 20
    // -11.75 20.352". Count and circle must equal those of the "holes" in NUT and NUTHOUSING.
    AddConnectors(t.parts, "NUTHOUSINGSCREW", CapScrew(5, 20), OnCircle(6, 47, {0, 0, 0}, 'X'), Head::XNeg, "NUT");
    // The upper end at z = 20 is flush with the hub of 40 mm diameter; 8 mm lower, at 12, the
    // threaded hole begins.
    AddConnectors(t.parts, "COUPLINGSETSCREW", SetScrew(5, 8), {{12.5, 0, 20}, {52, 0, 20}}, Head::ZPos, "COUPLING");
    // The heads sit on the far face of the plate, at x = 12. Of the 20 mm, 12 pass through the
    // plate and 8 reach into the motor's flange.
    AddConnectors(t.parts, "MOTORSCREW", CapScrew(6, 20), OnCircle(4, 90, {12, 0, 0}, 'X'), Head::XPos, "MOTORPLATE");
    // No part is called SUPPORTSCREW. For an entry with several elements the number goes inside
    // the name, so SUPPORT_2 with SUPSCREW_4 asks for SUPPORT1SCREW1 to SUPPORT2SCREW4, the names
    // given to AddConnectors above. NUTHOUSING is a single element, so its screws are simply
    // NUTHOUSINGSCREW1 to 6.
    t.connections = {{"SUPSCREW", "SUPPORTSCREW"}, {"NUTSCREW", "NUTHOUSINGSCREW"}, {"SETSCREW", "COUPLINGSETSCREW"}, {"MOTORSCREW", "MOTORSCREW"}};
    // The number after "_" must equal the number of points passed to AddConnectors, or the entry
    // asks for screws that have no row or leaves some out.
    t.assembly = {
        {"BASEPLATE", {{"BASEPLATE", ""}}},
        {"SUPPORTS", {{"SUPPORT_2", "SUPSCREW_4"}}},
        {"BALLSCREW", {{"SCREW", ""}, {"NUT", ""}, {"BRG7002A", ""}, {"BRG7002B", ""}, {"LOCKNUT", ""}, {"BRG6002", ""}}},
        {"NUTHOUSING", {{"NUTHOUSING", "NUTSCREW_6"}}},
        {"MOTORBRACKET", {{"MOTORPLATE", ""}}},
        {"COUPLING", {{"COUPLING", "SETSCREW_2"}}},
        {"MOTOR", {{"MOTOR", "MOTORSCREW_4"}}},
    };
    // These names are the ids of the assembly rows, not of parts: MOTORBRACKET is the row that
    // holds MOTORPLATE. Here the order is a single chain from the base plate to the motor.
    t.order = {{"BASEPLATE", {"SUPPORTS"}},       {"SUPPORTS", {"BALLSCREW"}}, {"BALLSCREW", {"NUTHOUSING"}},
               {"NUTHOUSING", {"MOTORBRACKET"}}, {"MOTORBRACKET", {"COUPLING"}}, {"COUPLING", {"MOTOR"}}};
    return t;
}

// The spindle axis is Z, with the nose at z = 0. The front stack closes without gaps: bearings at
// 40 and 60, spacers at 80, bearings at 100 and 120, each 20 wide, and the nut at 140. At the rear
// two 18 mm bearings from 300 end at 336, where the rear nut begins. A changed width moves
// everything behind it.
ModelTable Spindle() {
    ModelTable t{"Milling/SPINDLE", {
        // BT40 spindle on two 7014C pairs (front) and a 7012C pair (rear), belt pulley at the back.
        {"SPINDLE", "spindle_bt40.stp",
         "cyl 110 30 0 0 0 Z; cyl 70 260 0 0 30 Z; cyl 60 110 0 0 290 Z; cyl 45 60 0 0 400 Z; -cone 44.45 25 69.85 0 0 -1 Z; -cyl 18 500 0 0 10 Z",
         CHROME, "TRANS 0 0 0", ""},
        {"BRG7014C1", "bearing7014c.stp", "tube 110 70 20 0 0 0 Z; -tube 100 80 4 0 0 -2 Z", BEARING, "TRANS 0 0 40", "SPINDLE"},
        {"BRG7014C2", "bearing7014c.stp", "", BEARING, "TRANS 0 0 60", "SPINDLE"},
        {"BRG7014C3", "bearing7014c.stp", "", BEARING, "TRANS 0 0 100", "SPINDLE"},
        {"BRG7014C4", "bearing7014c.stp", "", BEARING, "TRANS 0 0 120", "SPINDLE"},
        {"OUTERSPACER", "spacer_outer.stp", "tube 110 95 20 0 0 0 Z", STEEL, "TRANS 0 0 80", "SPINDLE"},
        {"INNERSPACER", "spacer_inner.stp", "tube 84 70 20 0 0 0 Z", STEEL, "TRANS 0 0 80", "SPINDLE"},
        {"BRG7012C1", "bearing7012c.stp", "tube 95 60 18 0 0 0 Z; -tube 86 68 4 0 0 -2 Z", BEARING, "TRANS 0 0 300", "SPINDLE"},
        {"BRG7012C2", "bearing7012c.stp", "", BEARING, "TRANS 0 0 318", "SPINDLE"},
        {"FRONTNUT", "locknut_m70.stp", "tube 92 70 16 0 0 0 Z; -box 8 100 6 -4 -50 10", STEEL, "TRANS 0 0 140", "SPINDLE"},
        {"REARNUT", "locknut_m60.stp", "tube 80 60 14 0 0 0 Z; -box 8 90 5 -4 -45 9", STEEL, "TRANS 0 0 336", "SPINDLE"},
        {"HOUSING", "spindle_housing.stp",
         "tube 190 110 300 0 0 0 Z; tube 240 110 30 0 0 0 Z; -holes 6 11 215 32 0 0 -1 Z; -cyl 95.5 80 0 0 260 Z; -holes 6 5 150 16 0 0 -1 Z", CAST,
         "TRANS 0 0 30", ""},
        {"DRAWBAR", "drawbar.stp", "cyl 16 560 0 0 0 Z; cyl 24 30 0 0 530 Z; cyl 18 20 0 0 -5 Z", STEEL, "TRANS 0 0 20", "SPINDLE"},
        {"DISCSPRINGS", "disc_springs.stp", "tube 34 16.5 120 0 0 0 Z; -tube 40 30 2 0 0 20 Z; -tube 40 30 2 0 0 50 Z; -tube 40 30 2 0 0 80 Z",
         RUBBER, "TRANS 0 0 300", "SPINDLE"},
        {"PULLEY", "pulley_spindle.stp", "tube 120 45 40 0 0 0 Z; -tube 130 110 3 0 0 8 Z; -tube 130 110 3 0 0 18 Z; -tube 130 110 3 0 0 28 Z", ALU,
         "TRANS 0 0 410", ""},
        // The front cover closes the bearing bore of the housing and holds the outer rings.
        {"FRONTCOVER", "front_cover.stp", "tube 180 112 12 0 0 0 Z; -tube 140 112 3 0 0 -1 Z; -holes 6 6.6 150 14 0 0 -1 Z", CAST, "TRANS 0 0 18", ""},
    }, {}, {}, {}};
    // Seen from the nose, the heads lie on the cover's front face and the screws run towards +Z:
    // 12 mm through the cover and 8 mm into the 5 mm holes of the housing. The first one is placed
    // by "ROT 0 0 0 1 0 0 180|TRANS 64.952 37.5 20".
    AddConnectors(t.parts, "FRONTCOVERSCREW", CapScrew(6, 20), OnCircle(6, 150, {0, 0, 0}, 'Z'), Head::ZNeg, "FRONTCOVER");
    t.connections = {{"COVERSCREW", "FRONTCOVERSCREW"}};
    // "BRG7014C_2" stands for BRG7014C1 and BRG7014C2. Such a count begins at 1, so the second
    // pair has to name BRG7014C3 and BRG7014C4 one by one.
    t.assembly = {
        {"SPINDLE", {{"SPINDLE", ""}}},
        {"FRONTPAIR", {{"BRG7014C_2", ""}}},
        {"SPACERS", {{"OUTERSPACER", ""}, {"INNERSPACER", ""}}},
        {"SECONDPAIR", {{"BRG7014C3", ""}, {"BRG7014C4", ""}}},
        {"FRONTNUT", {{"FRONTNUT", ""}}},
        {"HOUSING", {{"HOUSING", ""}}},
        {"FRONTCOVER", {{"FRONTCOVER", "COVERSCREW_6"}}},
        {"REARBEARINGS", {{"BRG7012C_2", ""}}},
        {"REARNUT", {{"REARNUT", ""}}},
        {"DRAWBAR", {{"DISCSPRINGS", ""}, {"DRAWBAR", ""}}},
        {"PULLEY", {{"PULLEY", ""}}},
    };
    // An assembly part may wait for more than one base: PULLEY is listed under both REARNUT and
    // DRAWBAR, where the bearing branch and the drawbar branch meet again. FRONTCOVER ends its own
    // branch.
    t.order = {{"SPINDLE", {"FRONTPAIR", "DRAWBAR"}}, {"FRONTPAIR", {"SPACERS"}},  {"SPACERS", {"SECONDPAIR"}},
               {"SECONDPAIR", {"FRONTNUT"}},         {"FRONTNUT", {"HOUSING"}},   {"HOUSING", {"FRONTCOVER", "REARBEARINGS"}},
               {"REARBEARINGS", {"REARNUT"}},        {"REARNUT", {"PULLEY"}},     {"DRAWBAR", {"PULLEY"}}};
    return t;
}

// The shaft axis is Z, and z = 0 is the joint between the front flange and the stator. Behind it
// follow the stator down to -190, the rear cover to -210 and the encoder to -260.
ModelTable Servo() {
    // The key is placed in the shaft's frame: it starts at y = 8, the floor of the keyway, and at
    // z = 14, so its 32 mm leave 4 mm free at both ends of the 40 mm slot.
    ModelTable t{"Milling/Servo", {
        // 1.5 kW servo motor, 130 flange, keyed 22 mm shaft.
        {"ENDCOVER1", "flange_130.stp", "box 130 130 14 -65 -65 0; cyl 110 4 0 0 -4 Z; -cyl 52 20 0 0 -5 Z; -holes 4 9 145 20 0 0 -5 Z", ALU,
         "TRANS 0 0 0", ""},
        {"STATOR", "stator.stp", "box 122 122 190 -61 -61 0; -cyl 80 192 0 0 -1 Z", BLACK, "TRANS 0 0 -190", ""},
        {"ROTOR", "rotor.stp", "cyl 78 150 0 0 0 Z; -cyl 24 152 0 0 -1 Z", STEEL, "TRANS 0 0 -160", ""},
        {"SHAFT", "shaft_22.stp", "cyl 22 52 0 0 0 Z; cyl 25 20 0 0 -20 Z; cyl 24 160 0 0 -180 Z; cyl 20 30 0 0 -210 Z; -box 6 6 40 -3 8 10", CHROME,
         "TRANS 0 0 0", ""},
        {"BRG6205", "bearing6205.stp", "tube 52 25 15 0 0 0 Z; -tube 47 30 3 0 0 -1 Z", BEARING, "TRANS 0 0 -16", ""},
        {"BRG6204", "bearing6204.stp", "tube 47 20 14 0 0 0 Z; -tube 42 25 3 0 0 -1 Z", BEARING, "TRANS 0 0 -204", ""},
        {"ENDCOVER2", "end_cap.stp", "box 122 122 20 -61 -61 0; -cyl 47 22 0 0 -1 Z", ALU, "TRANS 0 0 -210", ""},
        {"ENCODER", "encoder.stp", "cyl 90 50 0 0 0 Z; cyl 40 8 0 0 -8 Z; box 30 20 20 40 -10 15", BLACK, "TRANS 0 0 -260", ""},
        {"KEY", "key_6x6.stp", "box 6 6 32 -3 0 0", STEEL, "TRANS 0 8 14", "SHAFT"},
    }, {}, {}, {}};
    const Fastener m6x30 = CapScrew(6, 30);
    // These points are typed out because the flange's own "holes" on the 145 mm circle are others.
    // At 48 mm from the axis the screws meet the stator's wall, between its bore at 40 and its
    // side at 61; they pass 14 mm of flange and go 16 mm deep.
    AddConnectors(t.parts, "ENDCOVER1SCREW", m6x30, {{48, 0, 14}, {0, 48, 14}, {-48, 0, 14}, {0, -48, 14}}, Head::ZPos, "ENDCOVER1");
    // The heads lie on the rear face, so they point to -Z, against those of the front cover. At 55
    // mm from the axis a head of 10 mm diameter stays clear of the encoder, whose radius is 45.
    AddConnectors(t.parts, "ENDCOVER2SCREW", m6x30, OnCircle(4, 110, {0, 0, 0}, 'Z'), Head::ZNeg, "ENDCOVER2");
    // ENDCOVER_2 puts its number inside the name, which gives ENDCOVER1SCREW1 to ENDCOVER2SCREW4;
    // a connector base of "ENDCOVERSCREW" is thus right although no row has that name.
    t.connections = {{"COVERSCREW", "ENDCOVERSCREW"}};
    t.assembly = {
        {"STATOR", {{"STATOR", ""}}},
        {"ROTOR", {{"SHAFT", ""}, {"ROTOR", ""}, {"BRG6205", ""}, {"BRG6204", ""}}},
        {"ENDCOVERS", {{"ENDCOVER_2", "COVERSCREW_4"}}},
        {"ENCODER", {{"ENCODER", ""}}},
        {"KEY", {{"KEY", ""}}},
    };
    // The encoder and the key both wait for the end covers but not for each other, so they can
    // follow in either order.
    t.order = {{"STATOR", {"ROTOR"}}, {"ROTOR", {"ENDCOVERS"}}, {"ENDCOVERS", {"ENCODER", "KEY"}}};
    return t;
}

// Z is the direction of travel and +Y points away from the column, whose face is y = 0. The
// carriages are placed in the frame of their rail, so moving a rail takes its two carriages and
// its screws along, but not the slide plate, which has a placement in the model's frame.
ModelTable ZAxis() {
    ModelTable t{"Milling/ZAXIS", {
        // Z axis: two HGR25 guides on the column face, SFU2510 screw in BK20/BF20, braked servo on top.
        {"COLUMNFACE", "column_face.stp", "box 400 60 900 -200 -60 0; -box 120 40 902 -60 -40 -1", CAST, "TRANS 0 0 0", ""},
        {"RAIL1", "rail_hgr25.stp",
         "box 23 24 800 -11.5 0 0; -cyl 7 26 0 -1 100 Y; -cyl 11 9 0 15.5 100 Y; -cyl 7 26 0 -1 300 Y; -cyl 11 9 0 15.5 300 Y; "
         "-cyl 7 26 0 -1 500 Y; -cyl 11 9 0 15.5 500 Y; -cyl 7 26 0 -1 700 Y; -cyl 11 9 0 15.5 700 Y",
         STEEL, "TRANS -140 0 50", ""},
        {"RAIL2", "rail_hgr25.stp", "", STEEL, "TRANS 140 0 50", ""},
        {"CARRIAGE1", "block_hgh25.stp", "box 48 30 61 -24 -1 0; -box 24 18 63 -12 -2 -1", STEEL, "TRANS 0 10 100", "RAIL1"},
        {"CARRIAGE2", "block_hgh25.stp", "", STEEL, "TRANS 0 10 300", "RAIL1"},
        {"CARRIAGE3", "block_hgh25.stp", "", STEEL, "TRANS 0 10 100", "RAIL2"},
        {"CARRIAGE4", "block_hgh25.stp", "", STEEL, "TRANS 0 10 300", "RAIL2"},
        {"SCREW", "screw_sfu2510.stp", "cyl 15 30 0 0 -20 Z; cyl 20 60 0 0 -5 Z; cyl 25 660 0 0 50 Z; cyl 20 50 0 0 700 Z", CHROME, "TRANS 0 -20 80", ""},
        {"NUT", "nut_sfu2510.stp", "tube 40 25 60 0 0 0 Z; tube 62 25 11 0 0 0 Z", STEEL, "TRANS 0 0 350", "SCREW"},
        {"BK20", "bk20.stp", "box 95 60 50 -47.5 -30 0; -cyl 40 52 0 0 -1 Z", PAINT, "TRANS 0 0 700", "SCREW"},
        {"BF20", "bf20.stp", "box 95 60 25 -47.5 -30 0; -cyl 42 27 0 0 -1 Z", PAINT, "TRANS 0 0 -20", "SCREW"},
        {"MOTOR", "servo_brake.stp", "box 90 90 12 -45 -45 0; box 86 86 190 -43 -43 12; box 86 86 50 -43 -43 202; cyl 19 40 0 0 -40 Z", BLACK,
         "TRANS 0 0 820", "SCREW"},
        {"MOTORMOUNT", "motor_mount.stp", "box 140 80 20 -70 -40 0; -cyl 72 22 0 0 -1 Z", ALU, "TRANS 0 0 770", "SCREW"},
        // The slide plate rides on the four carriages and carries the spindle head.
        {"SLIDEPLATE", "slide_plate.stp", "box 400 20 320 -200 0 0", ALU, "TRANS 0 39 130", ""},
    }, {}, {}, {}};
    const Fastener m6x30 = CapScrew(6, 30);
    // The seat at y = 15.5 is the floor of the rail's 11 mm counterbores. The M6 head is 6 high
    // and ends at 21.5, below the rail's top at 24, so the carriages can pass over it. The z
    // values repeat the holes of the rail's recipe.
    for (const char* rail : {"RAIL1", "RAIL2"})
        AddConnectors(t.parts, std::string(rail) + "SCREW", m6x30, {{0, 15.5, 100}, {0, 15.5, 300}, {0, 15.5, 500}, {0, 15.5, 700}}, Head::YPos, rail);
    // Two screws for each carriage, in the frame of the slide plate. The lower carriage begins at
    // 50 + 100 = 150 and is 61 long, so its middle is at 180.5, and less the plate's own 130 that
    // is 50.5. The upper one stands 200 higher. If a carriage or the plate moves, these numbers
    // must follow.
    std::vector<Point> plate;
    for (double x : {-140.0, 140.0})
        for (double z : {50.5, 250.5})
            for (double dx : {-15.0, 15.0}) plate.push_back({x + dx, 20, z});
    AddConnectors(t.parts, "SLIDEPLATESCREW", m6x30, plate, Head::YPos, "SLIDEPLATE");
    t.connections = {{"RAILSCREW", "RAILSCREW"}, {"PLATESCREW", "SLIDEPLATESCREW"}};
    // The loops above make 2 x 2 x 2 = 8 screws, the number in PLATESCREW_8. CARRIAGE_4 covers the
    // carriages of both rails, since they are numbered through.
    t.assembly = {
        {"COLUMN", {{"COLUMNFACE", ""}}},
        {"GUIDES", {{"RAIL_2", "RAILSCREW_4"}}},
        {"CARRIAGES", {{"CARRIAGE_4", ""}}},
        {"BALLSCREW", {{"BF20", ""}, {"BK20", ""}, {"SCREW", ""}, {"NUT", ""}}},
        {"SLIDEPLATE", {{"SLIDEPLATE", "PLATESCREW_8"}}},
        {"MOTORMOUNT", {{"MOTORMOUNT", ""}}},
        {"MOTOR", {{"MOTOR", ""}}},
    };
    // The slide plate joins two branches and waits both for the carriages and for the ball screw;
    // the motor mount needs only the screw.
    t.order = {{"COLUMN", {"GUIDES", "BALLSCREW"}}, {"GUIDES", {"CARRIAGES"}}, {"CARRIAGES", {"SLIDEPLATE"}},
               {"BALLSCREW", {"SLIDEPLATE", "MOTORMOUNT"}}, {"MOTORMOUNT", {"MOTOR"}}};
    return t;
}

// Z is the spindle axis and z = 0 the underside of the head casting. The motor axis runs parallel
// to it at y = 260.
ModelTable SpindleFrame() {
    // The belt is drawn along X with 260 between the centres of its round ends, the distance of
    // the two axes, and is then turned by 90 degrees about Z to lie along Y. A new motor position
    // needs a new belt recipe too.
    ModelTable t{"Milling/spindleframe", {
        // Spindle head casting with the cartridge, a 5.5 kW motor and a poly-V drive under a guard.
        {"HEAD", "head_casting.stp", "box 360 420 500 -180 -120 0; -cyl 190 502 0 0 -1 Z; -box 200 200 300 -100 150 100; -box 200 40 400 -100 -130 50",
         CAST, "TRANS 0 0 0", ""},
        {"CARTRIDGE", "cartridge.stp", "tube 188 110 420 0 0 0 Z; tube 240 110 25 0 0 0 Z; tube 150 70 61 0 0 -60 Z; -holes 6 11 215 27 0 0 -1 Z",
         STEEL, "TRANS 0 0 -25", ""},
        {"MOTOR", "motor_5k5.stp", "box 220 220 16 -110 -110 0; cyl 210 300 0 0 16 Z; box 120 120 60 40 -60 120; cyl 38 80 0 0 -80 Z; -holes 4 14 240 18 0 0 -1 Z",
         GREEN, "TRANS 0 260 520", ""},
        {"SPINDLEPULLEY", "pulley_a.stp", "tube 160 50 40 0 0 0 Z; -tube 170 150 2 0 0 10 Z; -tube 170 150 2 0 0 20 Z; -tube 170 150 2 0 0 30 Z", ALU,
         "TRANS 0 0 530", ""},
        {"MOTORPULLEY", "pulley_b.stp", "tube 110 38 40 0 0 0 Z; -tube 120 100 2 0 0 10 Z; -tube 120 100 2 0 0 20 Z; -tube 120 100 2 0 0 30 Z", ALU,
         "TRANS 0 260 440", ""},
        {"BELT", "belt_polyv.stp", "box 260 172 40 0 -86 0; cyl 172 40 0 0 0 Z; cyl 172 40 260 0 0 Z; -box 262 148 42 -1 -74 -1; -cyl 148 42 0 0 -1 Z; -cyl 148 42 260 0 -1 Z",
         BLACK, "ROT 0 0 0 0 0 1 90|TRANS 0 0 530", ""},
        {"GUARD", "belt_guard.stp", "box 260 520 80 -130 -110 0; -box 250 510 76 -125 -105 -1", GUARD, "TRANS 0 0 522", ""},
        {"MOTORPLATE", "motor_plate_5k5.stp", "box 260 260 20 -130 -130 0; -cyl 200 22 0 0 -1 Z; -holes 4 14 240 22 0 0 -1 Z", ALU, "TRANS 0 260 500", ""},
    }, {}, {}, {}};
    // The cartridge's flange is 25 thick and hangs below the casting, so the heads point down and
    // the 35 mm screws go 10 mm into the head.
    AddConnectors(t.parts, "CARTRIDGESCREW", CapScrew(10, 35), OnCircle(6, 215, {0, 0, 0}, 'Z'), Head::ZNeg, "CARTRIDGE");
    // The centre is at z = 16, the upper face of the motor's flange. The screws pass these 16 mm
    // and then the 20 mm plate, whose "holes" have the same circle of 240.
    AddConnectors(t.parts, "MOTORSCREW", CapScrew(12, 40), OnCircle(4, 240, {0, 0, 16}, 'Z'), Head::ZPos, "MOTOR");
    t.connections = {{"CARTSCREW", "CARTRIDGESCREW"}, {"MOTORSCREW", "MOTORSCREW"}};
    t.assembly = {
        {"HEAD", {{"HEAD", ""}}},
        {"CARTRIDGE", {{"CARTRIDGE", "CARTSCREW_6"}}},
        {"SPINDLEPULLEY", {{"SPINDLEPULLEY", ""}}},
        {"MOTORPLATE", {{"MOTORPLATE", ""}}},
        {"MOTOR", {{"MOTOR", "MOTORSCREW_4"}}},
        {"MOTORPULLEY", {{"MOTORPULLEY", ""}}},
        {"BELT", {{"BELT", ""}}},
        {"GUARD", {{"GUARD", ""}}},
    };
    // The belt is listed under both pulleys, so it can go on only when the spindle branch and the
    // motor branch are finished. The guard comes last, over the belt.
    t.order = {{"HEAD", {"CARTRIDGE", "MOTORPLATE"}}, {"CARTRIDGE", {"SPINDLEPULLEY"}}, {"MOTORPLATE", {"MOTOR"}},
               {"MOTOR", {"MOTORPULLEY"}},            {"SPINDLEPULLEY", {"BELT"}},      {"MOTORPULLEY", {"BELT"}},
               {"BELT", {"GUARD"}}};
    return t;
}

// z = 0 is the underside of the table; the saddle reaches down to -110 and the knee to -410. The
// parts of the vice, apart from its T-bolts, are placed in the frame of VICEBODY and move with it.
ModelTable TableAndVice() {
    // The T-bolts have rows of their own and do not come from AddConnectors, yet their names
    // follow the same rule, VICEBODY + TBOLT + number. They are placed in the model's frame: at y
    // = -50, the middle of the first slot, with the 8 mm head from 30 to 38 inside the wide part
    // of the slot, from 30 to 40.
    ModelTable t{"Milling/assembly", {
        // Work table 800 x 320 with three 14 mm T-slots on its saddle, the feed units and a 100 mm vice.
        {"TABLE", "table_800x320.stp",
         "box 800 320 60 -400 -160 0; -box 802 14 24 -401 -57 37; -box 802 24 10 -401 -62 30; -box 802 14 24 -401 -7 37; -box 802 24 10 -401 -12 30; "
         "-box 802 14 24 -401 43 37; -box 802 24 10 -401 38 30",
         CAST, "TRANS 0 0 0", ""},
        {"SADDLE", "saddle.stp", "box 420 420 110 -210 -210 0; -box 422 160 40 -211 -80 -1", CAST, "TRANS 0 0 -110", ""},
        {"KNEE", "knee.stp", "box 520 560 300 -260 -280 0; -box 180 562 120 -90 -281 -1", PAINT, "TRANS 0 0 -410", ""},
        {"XSCREW", "x_screw.stp", "cyl 15 40 -470 0 0 X; cyl 20 860 -430 0 0 X; cyl 15 40 430 0 0 X", CHROME, "TRANS 0 0 -30", ""},
        {"YSCREW", "y_screw.stp", "cyl 15 40 0 -330 0 Y; cyl 20 580 0 -290 0 Y; cyl 15 40 0 290 0 Y", CHROME, "TRANS 0 0 -160", ""},
        {"XMOTOR", "x_servo.stp", "box 10 80 80 0 -40 -40; box 140 76 76 10 -38 -38; cyl 19 35 -35 0 0 X", BLACK, "TRANS 480 0 -30", ""},
        {"YMOTOR", "y_servo.stp", "box 80 10 80 -40 0 -40; box 76 140 76 -38 10 -38; cyl 19 35 0 -35 0 Y", BLACK, "TRANS 0 300 -160", ""},
        {"VICEBODY", "vice_body.stp", "box 250 110 70 -125 -55 0; -box 180 50 20 -95 -25 55; -cyl 8.5 30 -110 -30 45 Z; -cyl 8.5 30 -110 30 45 Z",
         PAINT, "TRANS 0 0 60", ""},
        {"VICEJAW", "vice_jaw.stp", "box 30 110 50 0 -55 0; box 20 40 30 30 -20 0", PAINT, "TRANS 40 0 70", "VICEBODY"},
        {"VICESCREW", "vice_screw.stp", "cyl 20 200 0 0 0 X; cyl 30 20 200 0 0 X; cyl 12 140 205 0 0 Y; cyl 12 140 205 -140 0 Y", STEEL,
         "TRANS 20 0 35", "VICEBODY"},
        {"VICEBODYTBOLT1", "t_bolt_m12.stp", "box 22 22 8 -11 -11 0; cyl 12 70 0 0 8 Z", STEEL, "TRANS -80 -50 30", ""},
        {"VICEBODYTBOLT2", "t_bolt_m12.stp", "", STEEL, "TRANS 80 -50 30", ""},
        // The fixed jaw is bolted to the body; both jaws carry hardened plates.
        {"FIXEDJAW", "vice_fixed_jaw.stp", "box 30 110 50 0 0 0; -cyl 9 51 15 25 -0.5 Z; -cyl 9 51 15 85 -0.5 Z", PAINT, "TRANS -125 -55 70", "VICEBODY"},
        {"JAWPLATE1", "jaw_plate.stp", "box 8 100 30 0 0 0; -cyl 6.6 10 -1 25 15 X; -cyl 6.6 10 -1 75 15 X", STEEL, "TRANS -95 -50 85", "VICEBODY"},
        {"JAWPLATE2", "jaw_plate.stp", "", STEEL, "TRANS 32 -50 85", "VICEBODY"},
    }, {}, {}, {}};
    // The reference is the jaw, which itself refers to the body. The screws start on the jaw's top
    // at 50 and, being 60 long, reach 10 mm into the body.
    AddConnectors(t.parts, "FIXEDJAWSCREW", CapScrew(8, 60), {{15, 25, 50}, {15, 85, 50}}, Head::ZPos, "FIXEDJAW");
    const Fastener m6x16 = CapScrew(6, 16);
    // These points are in the frame of the body, not of the plate: the first plate begins at -95
    // and is 8 thick, so its face is at -87, and its holes lie at y = -50 + 25 and -50 + 75 and at
    // z = 85 + 15 = 100. The 16 mm screw goes 8 mm into the jaw.
    AddConnectors(t.parts, "JAWPLATE1SCREW", m6x16, {{-87, -25, 100}, {-87, 25, 100}}, Head::XPos, "VICEBODY");
    // The second plate faces the first, so its free face is its lower x, 32, and the heads point
    // the other way.
    AddConnectors(t.parts, "JAWPLATE2SCREW", m6x16, {{32, -25, 100}, {32, 25, 100}}, Head::XNeg, "VICEBODY");
    // JAWPLATE_2 with PLATESCREW_2 leads to JAWPLATE1SCREW1 to JAWPLATE2SCREW2, which is why the
    // two calls above number the plate inside the name.
    t.connections = {{"TBOLT", "VICEBODYTBOLT"}, {"JAWSCREW", "FIXEDJAWSCREW"}, {"PLATESCREW", "JAWPLATESCREW"}};
    t.assembly = {
        {"KNEE", {{"KNEE", ""}}},
        {"YSCREW", {{"YSCREW", ""}}},
        {"YMOTOR", {{"YMOTOR", ""}}},
        {"SADDLE", {{"SADDLE", ""}}},
        {"XSCREW", {{"XSCREW", ""}}},
        {"XMOTOR", {{"XMOTOR", ""}}},
        {"TABLE", {{"TABLE", ""}}},
        {"VICEBODY", {{"VICEBODY", "TBOLT_2"}}},
        {"FIXEDJAW", {{"FIXEDJAW", "JAWSCREW_2"}}},
        {"VICESCREW", {{"VICESCREW", ""}}},
        {"MOVINGJAW", {{"VICEJAW", ""}}},
        {"JAWPLATES", {{"JAWPLATE_2", "PLATESCREW_2"}}},
    };
    // MOVINGJAW is the assembly row of the part VICEJAW. The jaw plates come last because they are
    // one row for both jaws, and by then the fixed jaw and the moving jaw are in place.
    t.order = {{"KNEE", {"YSCREW"}},     {"YSCREW", {"SADDLE", "YMOTOR"}}, {"SADDLE", {"XSCREW"}},
               {"XSCREW", {"TABLE", "XMOTOR"}}, {"TABLE", {"VICEBODY"}}, {"VICEBODY", {"FIXEDJAW"}},
               {"FIXEDJAW", {"VICESCREW"}}, {"VICESCREW", {"MOVINGJAW"}},  {"MOVINGJAW", {"JAWPLATES"}}};
    return t;
}

// The spindle axis runs along X at z = 470, which is the bed's top at 260 plus the 210 of the bore
// in the headstock.
ModelTable Lathe() {
    // The three jaws share one shape, drawn above the axis. Each is first turned by 0, 120 or 240
    // degrees about X through its own origin and only then moved to the chuck's face at 470 + 95 =
    // 565; moved first, it would swing about the model's X axis and not the chuck's.
    ModelTable t{"Lathe/All", {
        // Lathe: bed, headstock with a 200 mm three-jaw chuck, cross slide with a four-station tool post, tailstock.
        {"BED", "bed.stp", "box 1600 360 260 0 -180 0; -box 1602 160 80 -1 -80 181; box 60 400 420 -40 -200 -420; box 60 400 420 1540 -200 -420", CAST,
         "TRANS 0 0 0", ""},
        {"HEADSTOCK", "headstock.stp",
         "box 420 220 360 0 -110 0; box 420 340 30 0 -170 0; -cyl 90 422 -1 0 210 X; -cyl 13.5 31 40 -140 -0.5 Z; -cyl 13.5 31 380 -140 -0.5 Z; "
         "-cyl 13.5 31 40 140 -0.5 Z; -cyl 13.5 31 380 140 -0.5 Z",
         PAINT, "TRANS 20 0 260", ""},
        {"SPINDLE", "lathe_spindle.stp", "tube 110 52 520 0 0 0 X; tube 170 52 30 420 0 0 X", CHROME, "TRANS 20 0 470", ""},
        {"CHUCK", "chuck_200.stp", "tube 200 55 95 0 0 0 X; -holes 3 11 140 97 -1 0 0 X", STEEL, "TRANS 470 0 470", ""},
        {"JAW1", "chuck_jaw.stp", "box 30 20 40 0 -10 40; box 20 20 20 30 -10 40", STEEL, "TRANS 565 0 470", ""},
        {"JAW2", "chuck_jaw.stp", "", STEEL, "ROT 0 0 0 1 0 0 120|TRANS 565 0 470", ""},
        {"JAW3", "chuck_jaw.stp", "", STEEL, "ROT 0 0 0 1 0 0 240|TRANS 565 0 470", ""},
        {"CARRIAGE", "carriage.stp", "box 300 420 60 -150 -210 0; box 300 60 160 -150 -260 -100", PAINT, "TRANS 900 0 260", ""},
        {"CROSSSLIDE", "cross_slide.stp", "box 220 360 50 -110 -180 0; -box 222 40 20 -111 -20 -1", PAINT, "TRANS 0 0 60", "CARRIAGE"},
        {"TOOLPOST", "toolpost_4.stp", "box 150 150 90 -75 -75 0; cyl 60 30 0 0 90 Z; -box 60 152 25 -30 -76 30; -box 152 60 25 -76 -30 30", STEEL,
         "TRANS 0 -60 50", "CROSSSLIDE"},
        {"TAILSTOCK", "tailstock.stp", "box 260 300 200 0 -150 0; tube 90 60 220 -160 0 150 X", PAINT, "TRANS 1300 0 260", ""},
        {"TAILQUILL", "tail_quill.stp", "cyl 60 200 0 0 0 X; cone 20 60 40 -40 0 0 X", CHROME, "TRANS 1220 0 470", ""},
        {"LEADSCREW", "lead_screw.stp", "cyl 30 1520 0 0 0 X", CHROME, "TRANS 40 -200 150", ""},
    }, {}, {}, {}};
    // The heads sit on the 30 mm foot beside the headstock's box, which ends at y = 110 and -110.
    // Half of the 60 mm goes into the bed.
    AddConnectors(t.parts, "HEADSTOCKBOLT", CapScrew(12, 60), {{40, -140, 30}, {380, -140, 30}, {40, 140, 30}, {380, 140, 30}}, Head::ZPos,
                  "HEADSTOCK");
    // Between the jaws, from the chuck's face into the spindle flange.
    AddConnectors(t.parts, "CHUCKBOLT", CapScrew(10, 110), OnCircle(3, 140, {95, 0, 0}, 'X'), Head::XPos, "CHUCK");
    // A connection type may have the same name as its connector base, as CHUCKBOLT does; the first
    // is what the assembly entries use, the second is the start of the part names.
    t.connections = {{"HSBOLT", "HEADSTOCKBOLT"}, {"CHUCKBOLT", "CHUCKBOLT"}};
    // A row can mix entries with and without connectors: the chuck is held by three bolts, and its
    // jaws come along with none.
    t.assembly = {
        {"BED", {{"BED", ""}}},
        {"HEADSTOCK", {{"HEADSTOCK", "HSBOLT_4"}, {"SPINDLE", ""}}},
        {"CHUCK", {{"CHUCK", "CHUCKBOLT_3"}, {"JAW_3", ""}}},
        {"LEADSCREW", {{"LEADSCREW", ""}}},
        {"SADDLE", {{"CARRIAGE", ""}}},
        {"CROSSSLIDE", {{"CROSSSLIDE", ""}}},
        {"TOOLPOST", {{"TOOLPOST", ""}}},
        {"TAILSTOCK", {{"TAILSTOCK", ""}, {"TAILQUILL", ""}}},
    };
    // Three branches start at the bed. SADDLE here is the row that holds the part CARRIAGE.
    t.order = {{"BED", {"HEADSTOCK", "LEADSCREW", "TAILSTOCK"}}, {"HEADSTOCK", {"CHUCK"}}, {"LEADSCREW", {"SADDLE"}},
               {"SADDLE", {"CROSSSLIDE"}},                     {"CROSSSLIDE", {"TOOLPOST"}}};
    return t;
}

// z = 0 is the floor and 420 the top of the base, on which the column and the saddle are placed.
// The table follows at 620 and the vice at 720, each on top of the part before it.
ModelTable MachiningCentre() {
    // The second door stands 30 mm, one door thickness, in front of the first, so the two can
    // overlap by 20 mm in the middle, from x = -10 to 10.
    ModelTable t{"Milling/VR1-All", {
        // A vertical machining centre: base, column, saddle, table, head, magazine, enclosure and panel.
        {"BASE", "vmc_base.stp", "box 1900 2200 420 -950 -1100 0; -box 1700 2000 300 -850 -1000 -1; box 1300 300 80 -650 -1100 420", CAST, "TRANS 0 0 0", ""},
        {"COLUMN", "vmc_column.stp", "box 900 700 2000 -450 -350 0; -box 700 500 2002 -350 -250 -1; box 100 60 1900 -360 -410 100; box 100 60 1900 260 -410 100",
         CAST, "TRANS 0 -650 420", ""},
        {"SADDLE", "vmc_saddle.stp", "box 800 900 200 -400 -450 0; -box 300 902 80 -150 -451 -1", CAST, "TRANS 0 150 420", ""},
        {"TABLE", "vmc_table.stp",
         "box 1300 500 100 -650 -250 0; -box 1302 18 30 -651 -109 71; -box 1302 18 30 -651 -9 71; -box 1302 18 30 -651 91 71", CAST,
         "TRANS 0 150 620", ""},
        {"XRAIL1", "vmc_rail_x.stp", "box 1500 35 30 -750 -17.5 0", STEEL, "TRANS 0 0 200", "SADDLE"},
        {"XRAIL2", "vmc_rail_x.stp", "", STEEL, "TRANS 0 -300 200", "SADDLE"},
        {"YRAIL1", "vmc_rail_y.stp", "box 35 1600 30 -17.5 -800 0", STEEL, "TRANS -300 100 420", ""},
        {"YRAIL2", "vmc_rail_y.stp", "", STEEL, "TRANS 300 100 420", ""},
        {"HEAD", "vmc_head.stp", "box 500 700 800 -250 -350 0; -cyl 200 802 0 100 -1 Z", CAST, "TRANS 0 -250 1300", ""},
        {"SPINDLE", "vmc_spindle.stp", "tube 190 40 600 0 0 0 Z; cone 120 70 100 0 0 -100 Z", CHROME, "TRANS 0 -150 1100", ""},
        {"MOTOR", "vmc_motor.stp", "cyl 240 420 0 0 0 Z; box 160 160 80 -80 80 200; cyl 300 20 0 0 0 Z; -holes 4 13.5 270 22 0 0 -1 Z", GREEN,
         "TRANS 0 -150 2100", ""},
        {"ZMOTOR", "vmc_zmotor.stp", "box 130 130 300 -65 -65 0", BLACK, "TRANS 0 -650 2420", ""},
        {"MAGAZINE", "vmc_magazine.stp", "cyl 700 120 0 0 0 Y; -cyl 600 40 0 -1 0 Y; -holes 24 70 620 122 0 -1 0 Y", ALU,
         "ROT 0 0 0 0 0 1 90|TRANS 900 -350 1800", ""},
        {"ARM", "vmc_arm.stp", "box 600 60 80 -300 -30 0; cyl 120 100 0 0 -60 Z", STEEL, "TRANS 500 -250 1500", ""},
        {"ENCLOSURE", "vmc_enclosure.stp", "box 2400 2400 2200 -1200 -1200 0; -box 2380 2380 2190 -1190 -1190 -1; -box 1200 20 1100 -600 1180 500", PAINT,
         "TRANS 0 0 420", ""},
        {"DOOR1", "vmc_door.stp", "box 620 30 1150 0 0 0; -box 400 32 600 110 -1 300", ALU, "TRANS -610 1210 480", ""},
        {"DOOR2", "vmc_door.stp", "", ALU, "TRANS -10 1240 480", ""},
        {"PANEL", "vmc_panel.stp", "box 500 120 700 -250 0 0; box 60 60 400 -30 30 -400", BLACK, "TRANS 1400 900 1200", ""},
        {"CHIPTRAY", "vmc_chip_tray.stp", "box 1700 500 200 -850 0 0; -box 1680 480 190 -840 10 11", STEEL, "TRANS 0 1000 0", ""},
        {"VICE", "vice_body.stp", "box 250 110 70 -125 -55 0; box 30 110 50 -125 -55 70; -box 180 50 20 -95 -25 55", PAINT, "TRANS 0 150 720", ""},
    }, {}, {}, {}};
    // The motor's flange is 20 thick and rests on the head at 2100, so the 40 mm screws go 20 mm
    // into the casting. On the 270 mm circle they clear both the 200 mm bore below and the 240 mm
    // motor body above.
    AddConnectors(t.parts, "MOTORSCREW", CapScrew(12, 40), OnCircle(4, 270, {0, 0, 20}, 'Z'), Head::ZPos, "MOTOR");
    t.connections = {{"MOTORSCREW", "MOTORSCREW"}};
    t.assembly = {
        {"BASE", {{"BASE", ""}}},           {"YRAILS", {{"YRAIL_2", ""}}},     {"SADDLE", {{"SADDLE", ""}}},
        {"XRAILS", {{"XRAIL_2", ""}}},      {"TABLE", {{"TABLE", ""}}},        {"VICE", {{"VICE", ""}}},
        {"COLUMN", {{"COLUMN", ""}}},       {"HEAD", {{"HEAD", ""}}},          {"SPINDLE", {{"SPINDLE", ""}}},
        {"MOTOR", {{"MOTOR", "MOTORSCREW_4"}}}, {"ZMOTOR", {{"ZMOTOR", ""}}},  {"MAGAZINE", {{"MAGAZINE", ""}}},
        {"ARM", {{"ARM", ""}}},             {"CHIPTRAY", {{"CHIPTRAY", ""}}},  {"ENCLOSURE", {{"ENCLOSURE", ""}}},
        {"DOORS", {{"DOOR_2", ""}}},        {"PANEL", {{"PANEL", ""}}},
    };
    // Every row but BASE is mounted on exactly one other, so the order is a tree: the branches of
    // rails, column and enclosure can be worked on independently.
    t.order = {{"BASE", {"YRAILS", "COLUMN", "CHIPTRAY", "ENCLOSURE"}}, {"YRAILS", {"SADDLE"}}, {"SADDLE", {"XRAILS"}},
               {"XRAILS", {"TABLE"}}, {"TABLE", {"VICE"}}, {"COLUMN", {"HEAD", "ZMOTOR", "MAGAZINE"}}, {"HEAD", {"SPINDLE", "MOTOR"}},
               {"MAGAZINE", {"ARM"}}, {"ENCLOSURE", {"DOORS", "PANEL"}}};
    return t;
}

}  // namespace

const std::vector<ModelTable>& ModelTables() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference and to the rows in it.
    static const std::vector<ModelTable> tables = {BallScrew(), Spindle(), Servo(), ZAxis(), SpindleFrame(), TableAndVice(), Lathe(), MachiningCentre()};
    return tables;
}
