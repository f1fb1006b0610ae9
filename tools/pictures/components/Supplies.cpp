// The 24 V switching supplies, the ground blocks and the hand wheel.
//
// A supply takes L and N (either on the line or the 0 V conductor, so both list 0 among their
// ratings) and PE, and gives +V (24) and -V (0): one terminal each, since outputs wired together
// read as a short. The ground blocks drive earth on every clamp; the hand wheel only offers its
// terminals.
#include "tools/pictures/components/ComponentTable.h"

#include <cmath>
#include <string>

namespace components {

namespace {

const Colour kInk{0.12f, 0.12f, 0.12f}, kWhite{0.95f, 0.95f, 0.95f};

// One row drives all of Supply(): type ends the folder path, while model is used in the title and
// on the face. The sizes are half extents about the origin, with y pointing up, so 56 by 40 gives
// an outline of 112 by 80.
struct SupplyRow {
    const char* type;
    const char* model;
    const char* power;
    double halfWidth, halfHeight;
    bool rail;  // a DIN-rail module: inputs on top, outputs below
    Colour body;
};

// The row order is the order in which AddSupplies() appends the tables. A new row must leave room
// for the fixed offsets in Supply(), which are measured from the bottom left corner for panel
// supplies and partly from the centre for the rail module.
const SupplyRow kSupplies[] = {
    {"S_150_24", "S-150-24", "150W", 56, 40, false, {0.80f, 0.81f, 0.83f}},
    {"SA_150_24", "SA-150-24", "150W", 56, 40, false, {0.72f, 0.74f, 0.78f}},
    {"NES_350_24", "NES-350-24", "350W", 66, 44, false, {0.82f, 0.82f, 0.80f}},
    {"S_145_24", "S-145-24", "145W", 54, 38, false, {0.78f, 0.79f, 0.80f}},
    {"A_70_24", "A-70-24", "70W", 28, 46, true, {0.88f, 0.89f, 0.90f}},
    {"S_201_24", "S-201-24", "200W", 62, 42, false, {0.76f, 0.77f, 0.79f}},
};

// Builds one supply in either of two layouts. Both use the same five terminal names and
// definitions, so only positions and artwork differ; the rail layout returns early and the rest
// serves the panel layout.
DeviceTable Supply(const SupplyRow& row) {
    const Colour strip{0.14f, 0.14f, 0.15f}, vent{0.45f, 0.46f, 0.48f}, led{0.12f, 0.70f, 0.25f};
    const Colour label{0.96f, 0.96f, 0.94f};
    const double w = row.halfWidth, h = row.halfHeight;
    DeviceTable d;
    d.folder = std::string("Power/") + row.type;
    d.title = std::string("the ") + row.model + " 24 V switching power supply";
    d.states = {"idle"};
    d.outline[0] = -w; d.outline[1] = -h; d.outline[2] = w; d.outline[3] = h;
    d.housing = row.body;
    d.marking = kWhite;
    d.markingSize = 3.0;
    const std::string line = "P I - 220/380/0", neutral = "P I - 0/220/380";
    if (row.rail) {
        d.terminals = {
            {"L", "L", -14, h - 8, line, 8, 6}, {"N", "N", 0, h - 8, neutral, 8, 6}, {"PE", "PE", 14, h - 8, "G I - 0", 8, 6},
            {"-V", "-V", -8, -h + 8, "PD O - 0", 8, 6}, {"+V", "+V", 8, -h + 8, "PD O - 24", 8, 6},
        };
        // This assignment replaces the whole list, so it has to come before the push_back calls.
        // Shapes run from back to front: strips and label first, then the text on them.
        d.front = {
            Rect(-w + 1.5, h - 16, w - 1.5, h - 1.5, strip), Rect(-w + 1.5, -h + 1.5, w - 1.5, -h + 16, strip),
            Rect(-w + 4, -14, w - 4, 20, label),
        };
        // The slots fill the gap between the label, which ends at 20, and the input strip, which
        // starts at h - 16. With h = 46 the loop stops below 28 and draws two, at 24 and 27.
        for (double y = 24; y < h - 18; y += 3) d.front.push_back(Line(-w + 5, y, w - 5, y, vent));
        d.front.push_back(Text(0, 14, row.model, 3.6, kInk));
        d.front.push_back(Text(0, 7, "IN 220-380V~", 2.4, kInk));
        d.front.push_back(Text(0, 1, "OUT 24V", 2.6, kInk));
        d.front.push_back(Text(0, -6, row.power, 2.6, kInk));
        d.front.push_back(Text(-14, -20, "DC OK", 2.2, kInk));
        d.front.push_back(Text(14, -20, "V.ADJ", 2.2, kInk));
        d.front.push_back(Disc(-14, -25, 1.8, led));
        d.front.push_back(Disc(14, -25, 2.4, vent));
        d.front.push_back(Line(12.6, -25, 15.4, -25, kInk, 2));
        return d;
    }
    // The terminal strip along the bottom edge, L N PE -V +V from the left.
    const char* names[] = {"L", "N", "PE", "-V", "+V"};
    // Matched to names by index, so the two arrays must keep the same order and length.
    const std::string defs[] = {line, neutral, "G I - 0", "PD O - 0", "PD O - 24"};
    // With w = 56 the five terminals land at x = -44, -32, -20, -8 and 4.
    const double x0 = -w + 12, pitch = 12;
    for (int i = 0; i < 5; ++i)
        d.terminals.push_back({names[i], names[i], x0 + pitch * i, -h + 9, defs[i], 8, 7, Side::Above});
    // Ends the strip 8 past the centre of the last terminal, which is -w + 68 in total: 12 for w =
    // 56. The adjuster, the lamp and their texts are placed from this edge and follow it.
    const double stripRight = x0 + pitch * 4 + 8;
    d.front = {Rect(-w + 2, -h + 1.5, stripRight, -h + 20, strip)};
    // The ventilation slots of the cover and the label.
    for (double x = -w + 8; x < w - 8; x += 6) d.front.push_back(Line(x, -h + 56, x, h - 6, vent, 2));
    // The label stops at -h + 51 and the slots start at -h + 56, so they never meet. The slots end
    // at h - 6, which needs h above 31; the lowest panel row, 38, leaves them 14 long.
    d.front.push_back(Rect(-w + 6, -h + 24, w - 6, -h + 51, label));
    // kEveryState is passed here only to reach the alignment argument behind it.
    d.front.push_back(Text(-w + 9, -h + 44, row.model, 4.4, kInk, kEveryState, Align::Left));
    d.front.push_back(Text(-w + 9, -h + 35, "INPUT 220V~/380V~ 50Hz", 2.4, kInk, kEveryState, Align::Left));
    d.front.push_back(Text(-w + 9, -h + 29, std::string("OUTPUT 24V DC ") + row.power, 2.4, kInk, kEveryState, Align::Left));
    d.front.push_back(Text(stripRight + 8, -h + 15, "V.ADJ", 2.2, kWhite, kEveryState, Align::Left));
    d.front.push_back(Text(stripRight + 8, -h + 6, "DC ON", 2.2, kWhite, kEveryState, Align::Left));
    d.front.push_back(Disc(stripRight + 4, -h + 15, 2.4, vent));
    d.front.push_back(Disc(stripRight + 4, -h + 6, 1.8, led));
    return d;
}

// The earth symbol: a stem and three bars, centred at (x, y).
void AddEarth(std::vector<Shape>& front, double x, double y, double size, Colour c) {
    front.push_back(Line(x, y + size, x, y, c, 2));
    for (int i = 0; i < 3; ++i) {
        // The half widths shrink from 0.6 to 0.4 to 0.2 of size while each bar sits 0.3 of size
        // lower. For size 2.2 at y = 11 they are 1.32, 0.88 and 0.44, at 11, 10.34 and 9.68.
        const double half = size * (0.6 - 0.2 * i);
        front.push_back(Line(x - half, y - size * 0.3 * i, x + half, y - size * 0.3 * i, c, 2));
    }
}

DeviceTable GroundBar() {
    const Colour copper{0.78f, 0.52f, 0.28f}, insulator{0.85f, 0.20f, 0.12f}, edge{0.50f, 0.33f, 0.18f};
    DeviceTable d;
    d.folder = "Power/GROUND";
    d.title = "the ground bar: six earth clamps on a copper bar";
    d.states = {"idle"};
    d.outline[0] = -50; d.outline[1] = -14; d.outline[2] = 50; d.outline[3] = 14;
    d.housing = {0.30f, 0.31f, 0.33f};
    // The edge rectangle is 0.5 larger than the copper on each side and must come first, so that
    // it shows as a border.
    d.front = {Rect(-48, -8, -40, 8, insulator), Rect(40, -8, 48, 8, insulator), Rect(-40, -5, 40, 5, edge),
               Rect(-39.5, -4.5, 39.5, 4.5, copper)};
    // Names run from PE1 at x = -30 to PE6 at x = 30, symmetric about the centre.
    for (int i = 0; i < 6; ++i)
        d.terminals.push_back({"PE" + std::to_string(i + 1), "", -30 + 12.0 * i, 0, "G O - 0", 7, 0, Side::None});
    AddEarth(d.front, -44, 11, 2.2, kWhite);
    return d;
}

DeviceTable GroundBlock() {
    const Colour green{0.12f, 0.58f, 0.22f}, yellow{0.95f, 0.82f, 0.10f}, ink{0.10f, 0.10f, 0.10f};
    DeviceTable d;
    d.folder = "Power/SUK_25JD";
    d.title = "the SUK-25JD earth terminal block";
    d.states = {"idle"};
    d.outline[0] = -8; d.outline[1] = -32; d.outline[2] = 8; d.outline[3] = 32;
    d.housing = green;
    d.terminals = {{"PE1", "", 0, 24, "G O - 0", 6, 6, Side::None}, {"PE2", "", 0, -24, "G O - 0", 6, 6, Side::None}};
    // The yellow stripes of the green-yellow block and its marker.
    for (double y = -16; y <= 12; y += 7) d.front.push_back(Quad(-7.2, y, 7.2, y + 3, 7.2, y + 5.5, -7.2, y + 2.5, yellow));
    // Added after the stripes so that it covers their middle part.
    d.front.push_back(Rect(-5, -8, 5, 8, {0.97f, 0.97f, 0.95f}));
    // Turned by 90 degrees to run along the marker, which is 10 wide and 16 high.
    d.front.push_back(Text(0, 0, "SUK-25JD", 2.4, ink, kEveryState, Align::Centre, 90));
    return d;
}

DeviceTable HandWheel() {
    const Colour rim{0.22f, 0.23f, 0.25f}, dial{0.85f, 0.86f, 0.88f}, knob{0.15f, 0.15f, 0.16f};
    const Colour tick{0.10f, 0.10f, 0.10f}, grip{0.55f, 0.56f, 0.60f};
    DeviceTable d;
    d.folder = "Sensor/ZSSY1468";
    d.title = "the ZSSY1468 hand wheel (manual pulse generator)";
    d.states = {"idle"};
    // Taller below than above, because the wheel is centred at y = 6 and the terminal row needs
    // the space beneath it.
    d.outline[0] = -42; d.outline[1] = -54; d.outline[2] = 42; d.outline[3] = 44;
    d.housing = {0.18f, 0.18f, 0.20f};
    d.marking = kWhite;
    d.markingSize = 3.0;
    d.terminals = {
        {"+5V", "+5V", -27, -46, "PD I - 5", 7, 5}, {"0V", "0V", -9, -46, "PD I - 0", 7, 5},
        {"A", "A", 9, -46, "S I - 5", 7, 5},       {"B", "B", 27, -46, "S I - 5", 7, 5},
    };
    // The wheel: the rim, the dial of 100 divisions (every tenth long and numbered), the knob.
    const double cy = 6;
    d.front = {Disc(0, cy, 36, rim), Disc(0, cy, 32.5, dial)};
    for (int i = 0; i < 100; ++i) {
        // Sine gives x and cosine gives y, so division 0 is at the top and the count runs
        // clockwise: i = 25 is 90 degrees, at the right. Ticks end at 31.5, inside the dial's
        // 32.5, and are 4.5 long for every tenth and 2 for the others.
        const double a = i * 3.6 * M_PI / 180.0, r0 = i % 10 ? 29.5 : 27;
        d.front.push_back(Line(r0 * std::sin(a), cy + r0 * std::cos(a), 31.5 * std::sin(a), cy + 31.5 * std::cos(a), tick));
    }
    for (int i = 0; i < 10; ++i) {
        // Steps of 36 degrees match every tenth tick: i = 3 gives 108 degrees and the number 30,
        // the same angle as tick 30. Radius 23 keeps the numbers between the knob at 17 and the
        // long ticks at 27.
        const double a = i * 36 * M_PI / 180.0;
        d.front.push_back(Text(23 * std::sin(a), cy + 23 * std::cos(a), std::to_string(i * 10), 2.4, tick));
    }
    d.front.push_back(Disc(0, cy, 17, knob));
    d.front.push_back(Ring(0, cy, 17, grip));
    // The finger grip sits about 12 from the wheel's centre, so with its radius of 3.5 it stays
    // within the knob.
    d.front.push_back(Disc(9, cy + 8, 3.5, grip));
    d.front.push_back(Text(0, -34.5, "ZSSY1468", 3.0, kWhite));
    return d;
}

}  // namespace

// Appends to the caller's list and leaves earlier entries in place: the six supplies in row order,
// then the ground bar, the ground block and the hand wheel.
void AddSupplies(std::vector<DeviceTable>& tables) {
    for (const SupplyRow& row : kSupplies) tables.push_back(Supply(row));
    tables.push_back(GroundBar());
    tables.push_back(GroundBlock());
    tables.push_back(HandWheel());
}

}  // namespace components
