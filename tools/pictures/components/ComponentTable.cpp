/*
 * Builds the shapes and shared motor parts that the device families put in their tables, and
 * gathers the tables of all families into one list. Each shape function packs its arguments into
 * the value array of a Shape through one helper, then sets the few extra fields its kind needs.
 * Nothing is drawn here: the functions return shapes or append them to a front, where the order of
 * appending is the order of painting. No state is kept between calls.
 */
#include "tools/pictures/components/ComponentTable.h"

#include <cmath>

namespace components {

namespace {

// Copies the values in the order given, so each caller must list them in the order Shape documents
// for its ink. The array holds 8 and the loop does not check; Quad fills it completely. Slots not
// given stay 0.
Shape Make(Ink ink, std::initializer_list<double> v, Colour c, States s) {
    Shape shape;
    shape.ink = ink;
    int i = 0;
    for (double x : v) shape.v[i++] = x;
    shape.colour = c;
    shape.states = s;
    return shape;
}

}  // namespace

Shape Rect(double x0, double y0, double x1, double y1, Colour c, States s) {
    return Make(Ink::Rect, {x0, y0, x1, y1}, c, s);
}

Shape Disc(double cx, double cy, double r, Colour c, States s) { return Make(Ink::Disc, {cx, cy, r}, c, s); }

Shape Ring(double cx, double cy, double r, Colour c, States s) { return Make(Ink::Ring, {cx, cy, r}, c, s); }

Shape Line(double x0, double y0, double x1, double y1, Colour c, int width, States s) {
    Shape shape = Make(Ink::Line, {x0, y0, x1, y1}, c, s);
    shape.width = width;
    return shape;
}

Shape Dashed(double x0, double y0, double x1, double y1, Colour c, States s) {
    Shape shape = Make(Ink::Line, {x0, y0, x1, y1}, c, s);
    shape.dashed = true;
    return shape;
}

Shape Quad(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3, Colour c,
           States s) {
    return Make(Ink::Quad, {x0, y0, x1, y1, x2, y2, x3, y3}, c, s);
}

Shape Arc(double cx, double cy, double r, double start, double end, Colour c, States s) {
    return Make(Ink::Arc, {cx, cy, r, start, end}, c, s);
}

// The angle is the last argument but goes into v[3], right after the size.
Shape Text(double x, double y, const std::string& text, double size, Colour c, States s, Align align, double angle) {
    Shape shape = Make(Ink::Text, {x, y, size, angle}, c, s);
    shape.text = text;
    shape.align = align;
    return shape;
}

Shape Blended(Shape s) {
    s.blended = true;
    return s;
}

// Each blade is a quad from the centre over a point at 0.35 r to two tips on the circle of radius
// r. Blades stand 120 degrees apart, so angles that differ by 120 look the same.
void Blades(std::vector<Shape>& front, double cx, double cy, double r, double angle, Colour c, States s) {
    const double pi = 3.14159265358979;
    for (int k = 0; k < 3; ++k) {
        // The angle is turned from degrees into radians here; the offsets 0.45 and 0.3 are already
        // radians, about 26 and 17 degrees.
        const double a = (angle + 120.0 * k) * pi / 180, b = a + 0.45;
        front.push_back(Quad(cx, cy, cx + r * 0.35 * std::cos(a - 0.3), cy + r * 0.35 * std::sin(a - 0.3),
                             cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b), c, s));
    }
}

void MotorRotor(std::vector<Shape>& front) {
    const Colour ink{0.12f, 0.12f, 0.12f}, steel{0.62f, 0.64f, 0.66f}, dark{0.20f, 0.21f, 0.23f}, green{0.16f, 0.72f, 0.26f};
    front.push_back(Disc(0, -12, 18, steel));
    front.push_back(Ring(0, -12, 18, ink));
    for (int n = 1; n <= 7; ++n) {
        // Frame 1 stands at 90 degrees. Frames 2 to 4 give 60, 30 and 0, clockwise with y up;
        // frames 5 to 7 give 120, 150 and 180, the other way.
        const double angle = n == 1 ? 90 : n <= 4 ? 90 - 30.0 * (n - 1) : 90 + 30.0 * (n - 4);
        Blades(front, 0, -12, 15, angle, ink, State(n));
    }
    // The hub is painted after the blades to cover the centre where they meet.
    front.push_back(Disc(0, -12, 4, dark));
    front.push_back(Text(-32, -12, ">", 4, green, State(2) | State(3) | State(4)));
    front.push_back(Text(32, -12, "<", 4, green, State(5) | State(6) | State(7)));
}

void MotorTerminalBox(DeviceTable& d, bool star, double terminalY) {
    const Colour white{0.95f, 0.95f, 0.95f}, dark{0.20f, 0.21f, 0.23f}, copper{0.78f, 0.50f, 0.20f};
    const double ends[3] = {-18, -4, 10};
    const char* names[3][2] = {{"U", "U1"}, {"V", "V1"}, {"W", "W1"}};
    for (int i = 0; i < 3; ++i) d.terminals.push_back({names[i][0], names[i][1], ends[i], terminalY, "P I - 380/220", 6, 0, Side::Below});
    d.terminals.push_back({"PE", "PE", 28, terminalY, "G B - 0", 6, 0, Side::Below});
    // The winding ends W2 U2 V2 below U1 V1 W1, linked across (star) or each to the next phase's
    // start (delta).
    const double y = terminalY - 11;
    // The box goes in before the studs and links, which it would otherwise cover.
    d.front.push_back(Rect(-26, terminalY - 16, 36, terminalY + 7, dark));
    for (double x : ends) d.front.push_back(Disc(x, y, 1.6, copper));
    if (star) {
        d.front.push_back(Line(ends[0], y, ends[2], y, copper, 2));
    } else {
        // Each link runs straight up from its stud to just below the terminal with the same x, so
        // W2 meets U1, U2 meets V1 and V2 meets W1.
        for (double x : ends) d.front.push_back(Line(x, y, x, terminalY - 3, copper, 2));
    }
    d.front.push_back(Text(30, y, star ? "Y" : "D", 3.0, white));
}

// Counts bytes, each 0.6 of the size wide: 7 characters at size 2.6 take 10.92 units. Empty text
// gives 0.
double TextWidth(const std::string& text, double size) { return 0.6 * size * double(text.size()); }

// The order of the calls is the order of the result, and a family appears only if it is called
// here.
std::vector<DeviceTable> DeviceTables() {
    std::vector<DeviceTable> tables;
    AddBreakers(tables);
    AddButtons(tables);
    AddContactors(tables);
    AddJunctions(tables);
    AddLights(tables);
    AddLoads(tables);
    AddMeters(tables);
    AddPassives(tables);
    AddRelays(tables);
    AddSupplies(tables);
    AddSwitches(tables);
    AddSystems(tables);
    AddTransformers(tables);
    AddAxisDevices(tables);
    AddConverters(tables);
    AddPanels(tables);
    AddCabinetConverters(tables);
    AddCables(tables);
    AddDriveDevices(tables);
    AddIOBoards(tables);
    return tables;
}

}  // namespace components
