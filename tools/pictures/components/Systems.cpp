// The controller units, drawn from their connector side.
//
// The SINUMERIK 802C/802S unit: X1 takes the 24 V supply on P24 and M; X3 to X5 lead to the axis
// drives, X7 carries the axis command outputs and the analog spindle output 4.56 against 4.14;
// X10 is the hand wheel, X100/X101 the digital inputs and outputs, X200 the PLC bus. X2, X6 and
// X20 have no wiring in the lab and are drawn as plugs.
#include "tools/pictures/components/ComponentTable.h"

#include <string>

namespace components {

namespace {

const Colour kInk{0.10f, 0.10f, 0.10f}, kWhite{0.95f, 0.95f, 0.95f};
const Colour kPlug{0.18f, 0.19f, 0.21f}, kPanel{0.28f, 0.30f, 0.33f}, kGreen{0.16f, 0.62f, 0.28f};

// A plug of the connector row: its body and its marking above.
void AddPlug(std::vector<Shape>& front, double x, double y, double halfWidth, const char* name) {
    front.push_back(Rect(x - halfWidth, y - 6, x + halfWidth, y + 6, kPlug));
    front.push_back(Text(x, y + 10, name, 3.0, kWhite));
}

// A connector wired in the lab as one clamp: its marking above, the clamp of the given width.
void AddConnector(DeviceTable& d, double x, double y, double width, const std::string& name) {
    d.front.push_back(Text(x, y + 12, name, 3.0, kWhite));
    d.terminals.push_back({name, "", x, y, "S B " + name + " 0", width, 10, Side::None});
}

DeviceTable Siemens802(const char* type, const char* model) {
    DeviceTable d;
    d.folder = std::string("System/") + type;
    d.title = std::string("the SINUMERIK ") + model + " controller unit, connector side";
    d.states = {"idle"};
    const double w = 150, h = 60;
    d.outline[0] = -w; d.outline[1] = -h; d.outline[2] = w; d.outline[3] = h;
    d.housing = {0.20f, 0.22f, 0.25f};
    d.marking = kWhite;
    d.markingSize = 2.8;
    d.front = {Rect(-w + 4, h - 22, w - 4, h - 4, kPanel), Text(-w + 10, h - 13, std::string("SINUMERIK ") + model, 5.0, kWhite,
                                                              kEveryState, Align::Left),
               Text(w - 10, h - 13, "SIEMENS", 4.2, {0.20f, 0.75f, 0.80f}, kEveryState, Align::Right),
               Disc(w - 70, h - 13, 2.0, kGreen), Text(w - 64, h - 13, "POK", 2.4, kWhite, kEveryState, Align::Left)};
    // Upper row: X1 (P24, M), X2, X3 to X5, X6, X7 with its five pins.
    const double top = 14;
    d.front.push_back(Rect(-w + 6, top - 8, -w + 34, top + 8, kPlug));
    d.front.push_back(Text(-w + 20, top + 12, "X1", 3.0, kWhite));
    d.terminals.push_back({"P24", "P24", -w + 13, top, "PD I - 24", 7, 0, Side::Below});
    d.terminals.push_back({"M", "M", -w + 27, top, "PD I - 0", 7, 0, Side::Below});
    AddPlug(d.front, -92, top, 10, "X2");
    const char* drives[] = {"X3", "X4", "X5"};
    for (int i = 0; i < 3; ++i) AddConnector(d, -62 + 26.0 * i, top, 16, drives[i]);
    AddPlug(d.front, 20, top, 10, "X6");
    d.front.push_back(Rect(40, top - 8, w - 6, top + 8, kPlug));
    d.front.push_back(Text(92, top + 12, "X7", 3.0, kWhite));
    const char* x7[][2] = {{"X7.XOUT", "XOUT"}, {"X7.YOUT", "YOUT"}, {"X7.ZOUT", "ZOUT"}, {"X7.4.56", "4.56"},
                           {"X7.4.14", "4.14"}};
    const char* x7defs[] = {"S O XOUT 0", "S O YOUT 0", "S O ZOUT 0", "PD O - 0/10/-10", "PD O - 0"};
    for (int i = 0; i < 5; ++i)
        d.terminals.push_back({x7[i][0], x7[i][1], 50 + 20.0 * i, top, x7defs[i], 7, 0, Side::Below});
    // Lower row: X10, X20, X100, X101, X200.
    const double low = -36;
    AddConnector(d, -w + 22, low, 20, "X10");
    AddPlug(d.front, -82, low, 14, "X20");
    const char* io[] = {"X100", "X101", "X200"};
    for (int i = 0; i < 3; ++i) AddConnector(d, -30 + 50.0 * i, low, 30, io[i]);
    // The unit drives its PLC bus: a relay board wired to X200 finds the unit on its net.
    d.terminals.back().definition = "S O X200 0";
    return d;
}

}  // namespace

void AddSystems(std::vector<DeviceTable>& tables) {
    tables.push_back(Siemens802("SIEMENS802C", "802C"));
    tables.push_back(Siemens802("SIEMENS802S", "802S"));
}

}  // namespace components
