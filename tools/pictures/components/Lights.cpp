// Indicator lamps: the lens in its chrome ring on a dark body, dark when off and glowing when lit,
// terminals X1 and X2 rated as the real lamp. The alarm lamps are towers whose lens flashes through
// three brightnesses (frames 2 to 4) on their terminals 220U and 220W.
#include "tools/pictures/components/ComponentTable.h"

namespace components {

namespace {

// Builds the tables of the indicator lamps, with an off and a lit frame, and of the alarm towers,
// with a dark frame and three flashing ones. AddLights gives each lamp its names, rating, terminal
// definition and lens colour; Lamp derives the dark and glowing shades from that one colour, while
// AlarmLamp has its own fixed glass colours. Shapes tied to a State belong to the frames it names,
// and the rest are common to all frames.
const Colour kChrome{0.78f, 0.79f, 0.81f}, kChromeEdge{0.45f, 0.46f, 0.48f}, kGap{0.08f, 0.08f, 0.09f};
const Colour kWhite{0.95f, 0.95f, 0.95f};

// `lens` the lit colour; the dark lens is a shade of it.
DeviceTable Lamp(const char* type, const char* model, const char* rating, const std::string& definition, Colour lens) {
    // These numbers count from one and must follow the order of the names in d.states below.
    const States off = State(1), lit = State(2);
    DeviceTable d;
    d.folder = std::string("Light/") + type;
    d.title = std::string("the ") + model + " indicator lamp (" + rating + ")";
    d.states = {"off", "lit"};
    d.outline[0] = -16; d.outline[1] = -21; d.outline[2] = 16; d.outline[3] = 21;
    d.housing = {0.25f, 0.26f, 0.28f};
    d.marking = kWhite;
    d.markingSize = 3.0;
    // Both terminals carry the same definition, so neither is fixed as the live side or the
    // return.
    d.terminals = {
        {"X1", "X1", -10, -14, definition, 6, 0, Side::Right},
        {"X2", "X2", 10, -14, definition, 6, 0, Side::Left},
    };
    // For the red lens (1.0, 0.22, 0.14) the dark glass becomes (0.40, 0.088, 0.056).
    const Colour dark{lens.r * 0.40f, lens.g * 0.40f, lens.b * 0.40f}, shine{lens.r * 0.6f, lens.g * 0.6f, lens.b * 0.6f};
    // The hot centre keeps full red and lifts green and blue to at least 0.5, so every lens colour
    // pales towards white: the red lens gives about (1.0, 0.60, 0.56).
    const Colour hot{1.0f, 0.5f + lens.g * 0.45f, 0.5f + lens.b * 0.45f};
    // The discs run from large to small, each covering the middle of the one before. The
    // translucent halo of 14.5 comes first, so it shows only as a rim around the chrome of 11.5.
    d.front = {
        Text(0, 18.3, model, 2.6, kWhite),
        Blended(Disc(0, 4, 14.5, {lens.r, lens.g, lens.b, 0.35f}, lit)),
        Disc(0, 4, 11.5, kChrome), Ring(0, 4, 11.5, kChromeEdge), Disc(0, 4, 10.2, kGap),
        Disc(0, 4, 9.4, dark, off), Disc(-3.2, 7.2, 2.4, shine, off),
        Disc(0, 4, 9.4, lens, lit), Disc(0, 4, 5.2, hot, lit),
        Text(0, -6, rating, 2.2, kWhite),
    };
    return d;
}

DeviceTable AlarmLamp(const char* type, const char* model) {
    DeviceTable d;
    d.folder = std::string("Light/") + type;
    d.title = std::string("the ") + model + " alarm lamp (220 V, or 380 V against 0 V), flashing";
    d.states = {"dark", "flash dim", "flash bright", "flash full"};
    d.outline[0] = -16; d.outline[1] = -34; d.outline[2] = 16; d.outline[3] = 34;
    d.housing = {0.22f, 0.23f, 0.25f};
    d.marking = kWhite;
    d.markingSize = 2.8;
    const std::string mains = "P I - 380/220/0";
    d.terminals = {
        {"220U", "U", -9, -27, mains, 6, 0, Side::Above},
        {"220W", "W", 9, -27, mains, 6, 0, Side::Above},
    };
    // One glass colour per frame, dark to full. A further frame needs an entry here, a name in
    // d.states and a higher loop limit.
    const Colour glass[4] = {{0.35f, 0.10f, 0.06f}, {0.62f, 0.16f, 0.08f}, {0.86f, 0.24f, 0.10f}, {1.0f, 0.42f, 0.18f}};
    d.front = {Rect(-12, -16, 12, -10, kChromeEdge), Text(0, -13, model, 2.4, kWhite)};
    for (int n = 1; n <= 4; ++n) {
        d.front.push_back(Rect(-10, -10, 10, 24, glass[n - 1], State(n)));
        d.front.push_back(Line(-10, 7, 10, 7, kGap, 1, State(n)));
        // The dark frame gets no halo. The others have opacity 0.2, 0.3 and 0.4, and the radius of
        // 16 just reaches the outline's sides.
        if (n > 1) d.front.push_back(Blended(Disc(0, 7, 16, {1.0f, 0.3f, 0.1f, 0.1f * float(n)}, State(n))));
    }
    d.front.push_back(Rect(-11, 24, 11, 28, kChrome));
    return d;
}

}  // namespace

void AddLights(std::vector<DeviceTable>& tables) {
    // Lit colours only, since Lamp works out the unlit shades.
    const Colour red{1.0f, 0.22f, 0.14f}, green{0.20f, 0.92f, 0.30f}, yellow{1.0f, 0.84f, 0.16f}, white{0.96f, 0.96f, 0.90f};
    // The rating is only text for the title and the lens, while the definition goes to the
    // terminals. Nothing compares them, so change both together; the lamps rated DC use PD, the
    // others P.
    tables.push_back(Lamp("B22", "B22", "6V", "P I - 6/0", red));
    tables.push_back(Lamp("JY37_1", "JY37-1", "380/220V", "P I - 380/220/0", red));
    tables.push_back(Lamp("AD38_16A", "AD38-16A", "380V", "P I - 380/220/0", green));
    tables.push_back(Lamp("AD11B_22_41Y", "AD11B-22", "24V DC", "PD I - 24/0", yellow));
    tables.push_back(Lamp("WH00351", "WH00351", "24V AC", "P I - 24/0", white));
    tables.push_back(Lamp("JY20", "JY20", "36V", "P I - 36/0", white));
    tables.push_back(Lamp("ME_2CA", "ME-2CA", "24V DC", "PD I - 24/12/0", green));
    tables.push_back(Lamp("XB6E", "XB6E", "24V DC", "PD I - 24/0", red));
    tables.push_back(AlarmLamp("JSL_3D", "JSL-3D"));
    tables.push_back(AlarmLamp("TL_703L", "TL-703L"));
}

}  // namespace components
