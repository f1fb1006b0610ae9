// The cabinet cables: the controller unit's supply and spindle output, the servo amplifier's
// control supply, MCC contact, emergency stop, servo link, motor power and pulse coder cables, the
// I/O link, the hand wheel, the operator panel's and the 50-core terminal board cables.
//
// Every end has two frames: first as it sits in its terminal, then as it hangs on the pointer.
// Plugs go into connectors whose pin layout steps the frame one back, bare cores name their frame.
#include "tools/pictures/components/CableTable.h"
#include "tools/pictures/components/ComponentTable.h"

#include <algorithm>
#include <sstream>

namespace components {

namespace {

// kHeld is used only in the frames of an end hanging on the pointer, for its outline and a bare
// core's name, so the two frames of an end can be told apart.
const Colour kBody{0.12f, 0.12f, 0.13f}, kStrip{0.30f, 0.31f, 0.33f}, kWhite{0.95f, 0.95f, 0.95f};
const Colour kHeld{0.98f, 0.80f, 0.12f}, kFerrule{0.78f, 0.78f, 0.76f};
// Plug bodies reach this far above and below their terminal; bare cores are ferrules.
constexpr double kPlugHalf = 9, kFerruleHalfWidth = 2.5, kFerruleHalfHeight = 5;
// Written as the third number of each end's OFFSET; the drawing itself does not use it.
constexpr int kEndHeight = 2;

// The initialiser follows the member order of CableEnd: name, wire, typed, width. The two flags
// stand side by side and both are bool, so swapping them would still compile and turn a plug into
// a bare core.
CableEnd Plug(const char* name, bool typed, double width) { return {name, false, typed, width}; }
// A core is as wide as its ferrule, 2 * 2.5 = 5 units, so DrawEnd can take half of the width for
// both kinds of end.
CableEnd Core(const char* name) { return {name, true, false, 2 * kFerruleHalfWidth}; }

// The name alone picks the colour, and the match is exact. A name not listed here, such as HA1 or
// MCCOFF3, gets the near-white of the last line. DrawEnd paints the sleeve with it and WriteEnd
// writes it as COLOR, so picture and ini agree.
Colour CoreColour(const std::string& name) {
    if (name == "24V" || name == "+5V") return {0.85f, 0.15f, 0.12f};
    if (name == "0V") return {0.15f, 0.30f, 0.85f};
    if (name == "ESP") return {0.95f, 0.55f, 0.10f};
    return {0.90f, 0.90f, 0.88f};
}

// Shared by DrawEnd and Component, so that the point where the cable is attached moves along with
// the drawn body when a size changes.
double HalfHeight(const CableEnd& e) { return e.wire ? kFerruleHalfHeight : kPlugHalf; }

// Adds one end in one frame, centred on the origin. Every shape carries the mask of that frame
// alone; a shape left at the default mask 0 would show in all frames and cover the other ends.
// Later shapes paint over earlier ones, so the body comes first and the name last.
void DrawEnd(DeviceTable& d, const CableEnd& e, int frame, bool held) {
    const States s = State(frame);
    const double hw = e.width / 2, hh = HalfHeight(e);
    if (e.wire) {
        d.front.push_back(Rect(-hw, -hh, hw, hh, kFerrule, s));
        // The sleeve runs from y = -8 to -3 and overlaps the lower 2 units of the ferrule, which
        // leaves no gap between them. Its lower edge is where Component attaches the cable.
        d.front.push_back(Rect(-hw, -hh - 3, hw, -hh + 2, CoreColour(e.name), s));
    } else {
        d.front.push_back(Rect(-hw, -hh, hw, hh, kBody, s));
        d.front.push_back(Rect(-hw + 1.5, -3, hw - 1.5, 3, kStrip, s));
        d.front.push_back(Rect(-4, -hh - 4, 4, -hh, kBody, s));  // strain relief
    }
    // Four separate lines, because Rect is used here for filled bodies. They run 1 unit outside
    // the body: for a plug 24 wide from -13 to 13 across and -10 to 10 in height.
    if (held) {
        d.front.push_back(Line(-hw - 1, -hh - 1, hw + 1, -hh - 1, kHeld, 2, s));
        d.front.push_back(Line(hw + 1, -hh - 1, hw + 1, hh + 1, kHeld, 2, s));
        d.front.push_back(Line(hw + 1, hh + 1, -hw - 1, hh + 1, kHeld, 2, s));
        d.front.push_back(Line(-hw - 1, hh + 1, -hw - 1, -hh - 1, kHeld, 2, s));
    }
    // A ferrule 5 units wide has no room for a name, so a core's name stands above it at y = 8.5;
    // a plug carries its name on the strip.
    if (e.wire)
        d.front.push_back(Text(0, hh + 3.5, e.name, 2.6, held ? kHeld : kWhite, s));
    else
        d.front.push_back(Text(0, 0, e.name, 2.6, kWhite, s));
}

// Writes the ini section of one end; index counts from 1 within its side, as in LSOCKET1 or
// RSOCKET2. frame is the end's seated frame, and ACTION names the held one after it. For a plug in
// frames 1 and 2 that gives ACTION=2, and the connector's step back leads to 1.
void WriteEnd(std::ostringstream& ini, const char* side, int index, const CableEnd& e, int frame) {
    // Raised above the drawings of the device it sits on.
    ini << "\n[" << side << index << "]\nNAME=" << e.name << "\nTYPE=" << (e.typed ? 1 : 0) << "\nACTION=" << frame + 1
        << "\nOFFSET=0 0 " << kEndHeight << "\n";
    // No connector steps the frame back for a bare core, so its seated frame is written out: a
    // core in frames 3 and 4 gets ACTION=4 and WIREPLUGACTION=3. The core's line is also half as
    // thick as a plug's.
    if (e.wire) ini << "WIRE=1\nWIREPLUGACTION=" << frame << "\nCOLOR=" << CoreColour(e.name).r << " "
                    << CoreColour(e.name).g << " " << CoreColour(e.name).b << " 1\nRADIUS=0.8\n";
    else ini << "RADIUS=1.6\n";
}

// Builds the pictures and the ini text in one pass over the ends, so both use the same frame
// numbers. The table gets no terminals, and c.family is not used here.
DeviceTable Component(const CableTable& c) {
    DeviceTable d;
    d.folder = "Cable/" + c.type;
    d.title = c.title;
    d.housed = false;
    std::ostringstream ini, attach;
    // The counts come from the same vectors the loop below walks, so they match the number of
    // LSOCKET and RSOCKET sections written.
    ini << "; " << c.title << ".\n[GENERAL]\nLEFTNUM=" << c.left.size() << "\nRIGHTNUM=" << c.right.size()
        << "\nLINERADIUS=1.6\nLINECOLOR=0.18 0.18 0.2 1\n";
    // Frames are numbered through both sides and never start again for the right one.
    // FANUC_CABLE_POWER has POWER in 1 and 2, 0V in 3 and 4, and 24V in 5 and 6. Reordering the
    // ends of a cable therefore renumbers its pictures.
    int frame = 1;
    double extent = 0;
    for (int side = 0; side < 2; ++side) {
        const std::vector<CableEnd>& ends = side == 0 ? c.left : c.right;
        for (size_t i = 0; i < ends.size(); ++i, frame += 2) {
            const CableEnd& e = ends[i];
            // Two names per end, seated before held, keep states in step with frame: the name of
            // frame n is at index n - 1.
            d.states.push_back(e.name + "_in");
            d.states.push_back(e.name + "_held");
            DrawEnd(d, e, frame, false);
            DrawEnd(d, e, frame + 1, true);
            WriteEnd(ini, side == 0 ? "LSOCKET" : "RSOCKET", int(i) + 1, e, frame);
            // The cable leaves the plug at its strain relief, a bare core at its sleeve.
            const double y = -HalfHeight(e) - (e.wire ? 3 : 4);
            // Both frames of an end attach at the same point, y = -13 for a plug and -8 for a
            // core. The lines are collected apart from ini because they belong to one section,
            // while the loop is still writing a section for each end.
            attach << "POS" << frame << "=0 " << y << "\nPOS" << frame + 1 << "=0 " << y << "\n";
            // All frames share one outline, so the widest end decides: a plug 24 wide gives 12 + 2
            // = 14, a core only 4.5.
            extent = std::max(extent, e.width / 2 + 2);
        }
    }
    ini << "\n[ACTIONLINE]\n" << attach.str();
    d.catalogue = ini.str();
    // The height is the same for every cable, from y = -14 to 16. That takes in the strain relief
    // down to -13, the held outline up to 10 and a core's name at 8.5.
    d.outline[0] = -extent; d.outline[1] = -kPlugHalf - 5; d.outline[2] = extent; d.outline[3] = kPlugHalf + 7;
    return d;
}

}  // namespace

// Each row gives type, title, family, left ends and right ends. The order of the ends sets their
// socket index and frames, and the order of the rows is the order in which AddCables appends the
// cables. The type also becomes the folder name under Cable/, so it has to be unique.
std::vector<CableTable> CableTables() {
    const char* fanuc = "FANUC0ICABLE";
    return {
        {"FANUC_CABLE_POWER", "the 24 V supply cable of a FANUC unit's POWER connector", fanuc,
         {Plug("POWER", true, 24)}, {Core("0V"), Core("24V")}},
        {"FANUC_CABLE_POWER1", "the 24 V supply cable of the FANUC I/O unit", fanuc,
         {Plug("POWER1", true, 26)}, {Core("0V"), Core("24V")}},
        {"FANUC_CABLE_JA40", "the analog spindle cable of JA40", fanuc, {Plug("JA40", true, 28)}, {Core("4"), Core("5")}},
        {"FANUC_CABLE_IOLINK", "the I/O link cable from JD1A to JD1B", fanuc,
         {Plug("JD1A", true, 30)}, {Plug("JD1B", false, 26)}},
        {"FANUC_CABLE_FSSB", "the FSSB optical cable from COP10A to COP10B", fanuc,
         {Plug("COP10A", true, 30)}, {Plug("COP10B", true, 28)}},
        {"FANUC_CABLE_CXA2C", "the amplifier's 24 V control supply cable of CXA2C", fanuc,
         {Plug("CXA2C", true, 28)}, {Core("0V"), Core("24V")}},
        {"FANUC_CABLE_CX3", "the amplifier's MCC contact cable of CX3", fanuc,
         {Plug("CX3", true, 28)}, {Core("MCCOFF3"), Core("MCCOFF4")}},
        {"FANUC_CABLE_CX4", "the amplifier's emergency stop cable of CX4", fanuc,
         {Plug("CX4", true, 28)}, {Core("24V"), Core("ESP")}},
        {"FANUC_CABLE_MOTOR_X", "the motor power cable of the X axis", fanuc, {Plug("X", true, 28)}, {Plug("POWER", false, 22)}},
        {"FANUC_CABLE_MOTOR_Y", "the motor power cable of the Y axis", fanuc, {Plug("Y", true, 28)}, {Plug("POWER", false, 22)}},
        {"FANUC_CABLE_MOTOR_Z", "the motor power cable of the Z axis", fanuc, {Plug("Z", true, 28)}, {Plug("POWER", false, 22)}},
        {"FANUC_CABLE_CODER_JF1", "the pulse coder cable of the X axis", fanuc,
         {Plug("JF1", false, 28)}, {Plug("Signal", true, 20)}},
        {"FANUC_CABLE_CODER_JF2", "the pulse coder cable of the Y axis", fanuc,
         {Plug("JF2", false, 28)}, {Plug("Signal", true, 20)}},
        {"FANUC_CABLE_CODER_JF3", "the pulse coder cable of the Z axis", fanuc,
         {Plug("JF3", false, 28)}, {Plug("Signal", true, 20)}},
        {"FANUC_CABLE_JA3", "the hand wheel cable of JA3", fanuc,
         {Plug("JA3", true, 26)}, {Core("+5V"), Core("0V"), Core("HA1"), Core("HB1")}},
        {"FANUC_CABLE_CB104", "the operator panel cable from the I/O unit's CB104", fanuc,
         {Plug("CB104", false, 26)}, {Plug("CB104", true, 36)}},
        {"FANUC_CABLE_SSET_CE56", "the 50-core cable from a terminal board to CE56", fanuc,
         {Plug("SSet", false, 66)}, {Plug("CE56", false, 26)}},
        {"FANUC_CABLE_SSET_CE57", "the 50-core cable from a terminal board to CE57", fanuc,
         {Plug("SSet", false, 66)}, {Plug("CE57", false, 26)}},
        {"FANUC_SVM_CX19A", "the 24 V chain cable from an amplifier's CXA19A to the next one's CXA19B", fanuc,
         {Plug("CXA19B", true, 28)}, {Plug("CXA19A", true, 28)}},
        {"FANUC_SVM_CX19B", "the BiSV amplifier's 24 V control supply cable of CXA19B", fanuc,
         {Plug("CXA19B", true, 28)}, {Core("0V"), Core("24V")}},
        {"FANUC_SVM_CX29", "the BiSV amplifier's MCC contact cable of CX29", fanuc,
         {Plug("CX29", true, 28)}, {Core("MCCOFF3"), Core("MCCOFF4")}},
        {"FANUC_SVM_CX30", "the BiSV amplifier's emergency stop cable of CX30", fanuc,
         {Plug("CX30", true, 28)}, {Core("24V"), Core("ESP")}},
        {"HNC_CABLE_XS1", "the 24 V supply cable of the HNC-21T unit's XS1", "HNC21CABLE",
         {Plug("XS1", true, 30)}, {Core("0V"), Core("24V")}},
        {"FANUC_CABLE_SSET_CB105", "the 50-core cable from a terminal board to the I/O unit's CB105", fanuc,
         {Plug("SSet", false, 66)}, {Plug("CB105", false, 26)}},
        {"FANUC_CABLE_SSET_CB106", "the 50-core cable from a terminal board to the I/O unit's CB106", fanuc,
         {Plug("SSet", false, 66)}, {Plug("CB106", false, 26)}},
        {"FANUC_CABLE_SSET_CB107", "the 50-core cable from a terminal board to the I/O unit's CB107", fanuc,
         {Plug("SSet", false, 66)}, {Plug("CB107", false, 26)}},
        {"HNC_CABLE_XS10", "the input cable from the HNC-21T unit's XS10 to an input board", "HNC21CABLE",
         {Plug("XS10", true, 30)}, {Plug("SSet", false, 40)}},
        {"HNC_CABLE_XS11", "the input cable from the HNC-21T unit's XS11 to an input board", "HNC21CABLE",
         {Plug("XS11", true, 30)}, {Plug("SSet", false, 40)}},
        {"HNC_CABLE_XS20", "the output cable from the HNC-21T unit's XS20 to an output board", "HNC21CABLE",
         {Plug("XS20", true, 30)}, {Plug("SSet", false, 40)}},
        {"HNC_CABLE_XS21", "the output cable from the HNC-21T unit's XS21 to an output board", "HNC21CABLE",
         {Plug("XS21", true, 30)}, {Plug("SSet", false, 40)}},
    };
}

// The temporary vector lives until the loop ends, and Component copies the strings it needs, so no
// table refers back to it.
void AddCables(std::vector<DeviceTable>& tables) {
    for (const CableTable& c : CableTables()) tables.push_back(Component(c));
}

}  // namespace components
