// The FANUC 0i Mate machine operator panels, drawn from the front: the emergency-stop button, the
// mode switch, the axis selector and the key field, with the terminal strip along the bottom edge
// that the student wires to the controller's I/O side.
#include "tools/pictures/components/ComponentTable.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace components {

namespace {

// Builds the tables of the operator panels and appends them to the caller's list. PanelHousing
// comes first, because it assigns the front list that AddControls and AddKeys then extend;
// AddStrip spreads the terminals evenly and gives them the shared contact definition. The controls
// stand at fixed coordinates, so a housing must be large enough for them, and only the strip
// follows the limits it is given. Every panel has one idle frame, so no shape here is tied to a
// state. StdBoard has no controls and fills its table alone.
const Colour kInk{0.10f, 0.10f, 0.10f}, kWhite{0.95f, 0.95f, 0.95f}, kKey{0.82f, 0.83f, 0.85f};
const Colour kRed{0.85f, 0.12f, 0.10f}, kYellow{0.95f, 0.78f, 0.10f}, kGreen{0.16f, 0.62f, 0.28f};
const Colour kKnob{0.16f, 0.17f, 0.19f};
const char* const kContactPin = "PD B - 24/0";

// A rotary switch: its knob with the pointer and the positions printed round it.
void AddRotary(std::vector<Shape>& front, double x, double y, const char* title, const std::vector<const char*>& marks) {
    front.push_back(Disc(x, y, 11, kKnob));
    front.push_back(Ring(x, y, 11, kInk));
    // The pointer is fixed straight up and picks no mark. With three marks it meets the middle
    // one; with an even number it points between two.
    front.push_back(Line(x, y, x, y + 9, kWhite, 2));
    front.push_back(Text(x, y - 17, title, 2.6, kWhite));
    const double pi = 3.14159265358979;
    for (size_t i = 0; i < marks.size(); ++i) {
        // Spreads the marks over the top of the knob from 150 degrees on the left to 30 on the
        // right. Six marks stand 24 degrees apart, at 150, 126, 102, 78, 54 and 30; two stand at
        // the ends. A single mark divides by 1 instead of 0 and lands at 150.
        const double a = (150.0 - 120.0 * double(i) / double(marks.size() > 1 ? marks.size() - 1 : 1)) * pi / 180;
        // The marks lie on an ellipse, 16 wide and 14 high, which gives the horizontal text more
        // room beside the knob of radius 11.
        front.push_back(Text(x + 16 * std::cos(a), y + 14 * std::sin(a), marks[i], 2.0, kWhite));
    }
}

// The mushroom button in its yellow collar.
void AddEmergencyStop(std::vector<Shape>& front, double x, double y) {
    // The largest disc goes first, so a ring 4 units wide stays visible round the red button.
    front.push_back(Disc(x, y, 13, kYellow));
    front.push_back(Disc(x, y, 9, kRed));
    front.push_back(Ring(x, y, 9, kInk));
    // Uses the same offset of 17 as the title of a rotary switch, so the captions of controls at
    // equal height line up.
    front.push_back(Text(x, y - 17, "EMERGENCY STOP", 2.0, kWhite));
}

// A field of square keys, `columns` wide, each with its caption.
void AddKeys(std::vector<Shape>& front, double x0, double y0, int columns, const std::vector<const char*>& captions,
             const std::vector<int>& lit = {}) {
    for (size_t i = 0; i < captions.size(); ++i) {
        // Fills row by row from the top left. With six columns, index 12 is row 2, column 0, which
        // from (-40, 52) gives (-40, 22). The steps of 17 and 15 leave 3 units between keys of 14
        // by 12, and columns must not be zero.
        const double x = x0 + 17.0 * double(i % size_t(columns)), y = y0 - 15.0 * double(i / size_t(columns));
        front.push_back(Rect(x - 7, y - 6, x + 7, y + 6, kKey));
        front.push_back(Text(x, y, captions[i], 1.9, kInk));
        // The lamps are chosen by index, not by caption, so inserting a key shifts them to other
        // keys. An index beyond the captions matches nothing, and an empty list lights none.
        for (int n : lit)
            if (n == int(i)) front.push_back(Rect(x - 5, y + 3.5, x - 2, y + 5, kGreen));
    }
}

// The common controls of every panel: E-stop, mode switch, feed override, axis selector, and the
// power-on and power-off keys.
void AddControls(std::vector<Shape>& front, const char* axisTitle, const std::vector<const char*>& axes) {
    // These positions do not depend on the panel's size. The controls reach from x -131 at the
    // collar to 126 at the OFF key, which a half width of 150 still holds.
    AddEmergencyStop(front, -118, 40);
    AddRotary(front, -80, 40, "MODE", {"EDIT", "AUTO", "MDI", "JOG", "HND", "REF"});
    AddRotary(front, -80, 2, axisTitle, axes);
    AddRotary(front, -118, 2, "FEED %", {"0", "50", "100", "150"});
    front.push_back(Rect(78, 38, 98, 58, kGreen));
    front.push_back(Text(88, 48, "ON", 2.6, kWhite));
    front.push_back(Rect(106, 38, 126, 58, kRed));
    front.push_back(Text(116, 48, "OFF", 2.6, kWhite));
}

// Here w and h are half sizes. The name plate and the dark strip along the bottom are measured
// from the edges and follow them; for h = 80 the strip covers y -77 to -56, so terminals at -66
// fall near its middle.
DeviceTable PanelHousing(const std::string& type, const std::string& title, double w, double h, const std::string& model) {
    DeviceTable d;
    d.folder = "Panel/" + type;
    d.title = title;
    d.states = {"idle"};
    d.outline[0] = -w; d.outline[1] = -h; d.outline[2] = w; d.outline[3] = h;
    d.housing = {0.30f, 0.32f, 0.36f};
    d.marking = kWhite;
    d.markingSize = 2.2;
    d.front = {Rect(-w + 3, h - 12, w - 3, h - 3, {0.20f, 0.21f, 0.24f}),
               Text(-w + 8, h - 7.5, "FANUC", 3.6, kYellow, kEveryState, Align::Left),
               Text(w - 8, h - 7.5, model, 2.8, kWhite, kEveryState, Align::Right),
               Rect(-w + 3, -h + 3, w - 3, -h + 24, {0.18f, 0.18f, 0.19f})};
    return d;
}

// A terminal strip: the names in a row along the bottom edge, markings above.
void AddStrip(DeviceTable& d, const std::vector<std::string>& names, double y, double left, double right) {
    // The first name stands at left and the last at right, so n names need n - 1 gaps: 24 names
    // from -140 to 140 are about 12.2 apart. The test keeps a single name from dividing by zero
    // and an empty list from wrapping the unsigned size; one name simply stands at left.
    const double pitch = names.size() > 1 ? (right - left) / double(names.size() - 1) : 0;
    for (size_t i = 0; i < names.size(); ++i)
        d.terminals.push_back({names[i], names[i], left + pitch * double(i), y, kContactPin, 4.5, 0, Side::Above});
}

DeviceTable Rovak() {
    const double w = 150, h = 80;
    DeviceTable d = PanelHousing("FANUC0iMateMC_Solvane_Rovak", "the FANUC 0i Mate-MC machine operator panel (Rovak)", w, h,
                                 "0i Mate-MC  OPERATOR PANEL");
    AddControls(d.front, "AXIS", {"X", "Y", "Z", "4"});
    const std::vector<const char*> keys = {"START", "STOP", "SBK", "DRN", "BDT", "M01", "X", "Y", "Z", "+", "RAPID", "-",
                                           "SP CW", "STOP", "SP CCW", "COOL", "LUB", "RESET"};
    // Index 0 is START and index 12 is SP CW, the two keys with a lit lamp.
    AddKeys(d.front, -40, 52, 6, keys, {0, 12});
    // The terminals appear from left to right in exactly this order, which is not numeric.
    AddStrip(d, {"24V", "258", "240", "232", "231", "237", "239", "235", "236", "238", "234", "233", "256", "257", "274",
                 "275", "276", "198", "199", "NO1", "NO2", "C1", "NC1", "NC2"},
             -66, -140, 140);
    return d;
}

DeviceTable Qrf(const char* type, const char* model, bool turning) {
    const double w = 150, h = 80;
    // The brackets round the choice of T or M are needed, since + binds tighter than the
    // conditional operator.
    DeviceTable d = PanelHousing(type, std::string("the FANUC ") + model + " machine operator panel QRF-P01-C243" + (turning ? "T" : "M"),
                                 w, h, std::string(model) + "  QRF-P01");
    // Both branches name the vector type because a bare braced list cannot be an operand of the
    // conditional operator.
    AddControls(d.front, turning ? "AXIS X/Z" : "AXIS", turning ? std::vector<const char*>{"X", "Z"} : std::vector<const char*>{"X", "Y", "Z"});
    AddKeys(d.front, -40, 52, 6, {"START", "STOP", "SBK", "DRN", "BDT", "M01", "JOG+", "RAPID", "JOG-", "SP CW", "SP STOP",
                                  "SP CCW", "COOL", "LUB", "RESET", "ZRN X", "ZRN Y", "ZRN Z"});
    d.front.push_back(Rect(60, -12, 140, 14, kKnob));
    // The connector has an empty marking and no marking side; its caption is the separate text
    // above the dark block.
    d.terminals.push_back({"CB1", "", 100, 0, "CB M1/B CB1 0", 60, 10, Side::None, "CB1"});
    d.front.push_back(Text(100, 18, "CB1", 2.6, kWhite));
    std::vector<std::string> strip = {"XT1.11", "XT1.12", "XT1.21", "XT1.22", "XT2.11", "XT2.12", "XT2.21", "XT2.22"};
    // The two extra names go in before the XT4 group and the strip keeps its ends, so the spacing
    // shrinks from about 25.5 units for 12 names to 21.5 for 14.
    if (turning) {
        strip.push_back("XT3.52");
        strip.push_back("XT3.62");
    }
    for (const char* t : {"XT4.11", "XT4.12", "XT4.21", "XT4.22"}) strip.push_back(t);
    AddStrip(d, strip, -66, -140, 140);
    return d;
}

DeviceTable Vt3() {
    const double w = 150, h = 80;
    DeviceTable d = PanelHousing("FANUC0iMateTC_VT3", "the FANUC 0i Mate-TC machine operator panel VT3", w, h, "0i Mate-TC  VT3");
    AddControls(d.front, "AXIS X/Z", {"X", "Z"});
    AddKeys(d.front, -40, 52, 6, {"START", "STOP", "SBK", "DRN", "BDT", "M01", "X+", "Z+", "RAPID", "X-", "Z-", "TOOL",
                                  "SP CW", "SP STOP", "SP CCW", "COOL", "PRG", "RESET"});
    d.front.push_back(Rect(60, -12, 140, 14, kKnob));
    // The two connectors are centred at 80 and 120, the middles of the left and right halves of
    // the block from 60 to 140.
    d.terminals.push_back({"CB104", "", 80, 0, "CB M1/I CB104 0", 30, 10, Side::None, "CB104"});
    d.terminals.push_back({"CB107", "", 120, 0, "CB M1/I CB107 0", 30, 10, Side::None, "CB107"});
    d.front.push_back(Text(80, 18, "CB104", 2.4, kWhite));
    d.front.push_back(Text(120, 18, "CB107", 2.4, kWhite));
    AddStrip(d, {"EMGNC01", "EMGNC02", "EMGNC11", "EMGNC12", "PONNO1", "PONNO2", "POFFNC1", "POFFNC2", "CYSTOPNO1",
                 "CYSTOPNO2", "CYSTARTNO1", "CYSTARTNO2", "PRGNO1", "PRGNO2"},
             -66, -138, 138);
    return d;
}

// The Solvane training cabinets' panels: the keys on the front, and the terminal board along the
// bottom with the common 24 V input, the key outputs and the free contact pairs.
DeviceTable Solvane(const char* type, const char* title, const char* model, bool milling) {
    const double w = 150, h = 80;
    DeviceTable d = PanelHousing(type, title, w, h, model);
    AddControls(d.front, milling ? "AXIS" : "AXIS X/Z", milling ? std::vector<const char*>{"X", "Y", "Z"} : std::vector<const char*>{"X", "Z"});
    AddKeys(d.front, -40, 52, 6, {"START", "HOLD", "SBK", "DRN", "BDT", "M01", "JOG+", "RAPID", "JOG-", "SP CW", "SP STOP",
                                  "SP CCW", "COOL", "LUB", "RESET", "KEY", "X1", "X10"},
            {0});
    d.front.push_back(Rect(54, -16, 66, -4, kKnob));
    d.front.push_back(Text(60, -22, "KEY LOCK", 2.0, kWhite));
    std::vector<std::string> strip = {"24V", "258", "240"};
    // Stops at 239 because 240 already stands third in the strip; going further would create a
    // second terminal of that name.
    for (int n = 231; n <= 239; ++n) strip.push_back(std::to_string(n));
    for (const char* t : {"256", "257", "274", "275", "276"}) strip.push_back(t);
    // Milling panels have 25 terminals and turning panels 23, over the same width.
    if (milling) {
        strip.push_back("198");
        strip.push_back("199");
    }
    for (const char* t : {"SA1", "SA2", "NO1", "NO2", "NC1", "NC2"}) strip.push_back(t);
    AddStrip(d, strip, -66, -140, 140);
    // The common 24 V feeds the key contacts.
    d.terminals.front().definition = "PD I - 24/0";
    return d;
}

// The Marvo lathe panel: its switches come out on numbered pairs B<n>.1 / B<n>.2 in two rows, the
// emergency stop on 1 and 2.
DeviceTable Marvo() {
    const double w = 170, h = 90;
    DeviceTable d = PanelHousing("FANUC0iMateT_Marvo", "the FANUC 0i Mate-T machine operator panel (Marvo)", w, h, "0i Mate-T  MARVO");
    AddControls(d.front, "AXIS X/Z", {"X", "Z"});
    AddKeys(d.front, -40, 62, 6, {"START", "HOLD", "SBK", "DRN", "BDT", "M01", "X+", "Z+", "RAPID", "X-", "Z-", "TOOL",
                                  "SP CW", "SP STOP", "SP CCW", "COOL", "LUB", "RESET"});
    // A second dark band from y -66 to -44 joins the one from PanelHousing, which ends at -66, so
    // that both terminal rows have a ground.
    d.front.push_back(Rect(-w + 3, -h + 24, w - 3, -h + 46, {0.18f, 0.18f, 0.19f}));
    std::vector<std::string> top = {"1", "2"}, bottom;
    // Pairs 1 to 10 join the emergency stop in the upper row, 22 names in all, and pairs 11 to 20
    // make a lower row of 20. Both rows span -160 to 160, so their terminals do not stand exactly
    // above one another.
    for (int n = 1; n <= 20; ++n) {
        (n <= 10 ? top : bottom).push_back("B" + std::to_string(n) + ".1");
        (n <= 10 ? top : bottom).push_back("B" + std::to_string(n) + ".2");
    }
    AddStrip(d, top, -53, -160, 160);
    AddStrip(d, bottom, -80, -160, 160);
    return d;
}

// A plain terminal board without keys, for a lathe whose panel is wired straight to the I/O side.
DeviceTable StdBoard() {
    DeviceTable d;
    d.folder = "Panel/FANUC0iMateT_Std";
    d.title = "the FANUC 0i Mate-T operator-panel terminal board";
    d.states = {"idle"};
    d.outline[0] = -90; d.outline[1] = -28; d.outline[2] = 90; d.outline[3] = 28;
    d.housing = {0.16f, 0.42f, 0.24f};
    d.marking = kWhite;
    d.markingSize = 2.6;
    d.front = {Text(-82, 20, "FANUC 0i Mate-T", 3.0, kYellow, kEveryState, Align::Left),
               Text(82, 20, "PANEL TERMINALS", 2.4, kWhite, kEveryState, Align::Right),
               Rect(-86, -24, 86, -4, {0.10f, 0.10f, 0.11f})};
    const char* names[] = {"P24", "M", "X3", "X4", "X5", "X10", "X100", "X101"};
    // Eight names at steps of 22 run from -77 to 77. The loop follows the array's length, but a
    // ninth would land at 99, outside the edge at 90.
    for (size_t i = 0; i < std::size(names); ++i)
        d.terminals.push_back({names[i], names[i], -77.0 + 22.0 * double(i), -14, "PD I - 24/0", 5.5, 0, Side::Above});
    return d;
}

}  // namespace

// Appends without clearing. The flags passed here must agree with the folder and title beside
// them, since nothing derives one from the other.
void AddPanels(std::vector<DeviceTable>& tables) {
    tables.push_back(Rovak());
    tables.push_back(Qrf("FANUC0iDM_QRF_P01_C243M", "0i-MD", false));
    tables.push_back(Qrf("FANUC0iDT_QRF_P01_C243T", "0i-TD", true));
    tables.push_back(Vt3());
    tables.push_back(Solvane("FANUC0iMateMC_Solvane_WEX", "the FANUC 0i Mate-MC machine operator panel (Solvane WEX)",
                             "0i Mate-MC  SOLVANE WEX", true));
    tables.push_back(Solvane("FANUC0iMateTC_Solvane_HDN", "the FANUC 0i Mate-TC machine operator panel (Solvane HDN)",
                             "0i Mate-TC  SOLVANE HDN", false));
    tables.push_back(Marvo());
    tables.push_back(StdBoard());
}

}  // namespace components
