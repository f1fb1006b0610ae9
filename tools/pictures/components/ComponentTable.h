#pragma once
// The tables from which make_components writes the component folders of the lab devices: one
// DeviceTable a device type. The generator draws the housing and every terminal (its screw or
// clamp and the marking beside it) by itself; the front lists everything else, in the order it is
// painted, each shape in the display states it shows in.
//
// Coordinates are picture units (about a millimetre), x to the right and y up, the origin near the
// middle of the device. Colours are red, green, blue and alpha from 0 to 1.
#include <string>
#include <utility>
#include <vector>

namespace components {

struct Colour {
    float r, g, b, a = 1.0f;
};

// The display states a shape shows in: bit n - 1 for state n; kEveryState for all of them.
using States = unsigned;
constexpr States kEveryState = 0;
constexpr States State(int n) { return 1u << (n - 1); }

enum class Side { Auto, Above, Below, Left, Right, None };

struct Terminal {
    Terminal(std::string name, std::string marking, double x, double y, std::string definition, double size = 8,
             double height = 0, Side side = Side::Auto, std::string label = {})
        : name(std::move(name)), marking(std::move(marking)), x(x), y(y), definition(std::move(definition)),
          size(size), height(height), side(side), label(std::move(label)) {}

    std::string name;     // the name the device's rules look for (the terminal list's name)
    std::string marking;  // printed beside the screw; also the terminal list's label unless `label`
    double x, y;
    // The terminal list's definition: type, direction, signal and values ("P I - 220/380").
    std::string definition;
    double size;          // diameter of a round terminal, width of a clamp
    double height;        // > 0: a rectangular clamp of size x height (RECT), else round (ROUND)
    Side side;            // where the marking goes; Auto: towards the middle of the housing
    std::string label;    // the label of the terminal list when it differs from the marking
};

enum class Ink { Rect, Disc, Ring, Line, Quad, Arc, Text };
enum class Align { Left, Centre, Right };

struct Shape {
    Ink ink = Ink::Rect;
    // Rect: x0 y0 x1 y1; Disc, Ring: cx cy r; Line: x0 y0 x1 y1; Quad: four corners x y;
    // Arc: cx cy r start end (degrees, counter-clockwise); Text: x y (see align), size, angle.
    double v[8] = {};
    Colour colour{0, 0, 0};
    States states = kEveryState;
    int width = 1;        // lines: 1, 2 or 4 pixels
    bool dashed = false;  // lines
    bool blended = false; // drawn see-through by its alpha
    std::string text;     // Text: one line, ASCII or CP936
    Align align = Align::Centre;  // Text: the anchor's place in the line; vertically centred
};

struct DeviceTable {
    std::string folder;   // under Component: "<class folder>/<device folder>"
    std::string title;    // what the device is (first comment line of its files)
    std::vector<std::string> states;  // the display states in order, by what they show
    double outline[4] = {};           // housing x0 y0 x1 y1
    Colour housing{0.9f, 0.9f, 0.88f};
    Colour marking{0.1f, 0.1f, 0.1f};  // colour of the terminal markings
    double markingSize = 3.2;
    std::vector<Terminal> terminals;
    std::vector<Shape> front;
    bool housed = true;       // false: no housing drawn (a cable's plugs)
    std::string catalogue;    // a cable's "cable.ini", written beside its pictures when not empty
};

// Shapes, in the order of their arguments above.
Shape Rect(double x0, double y0, double x1, double y1, Colour c, States s = kEveryState);
Shape Disc(double cx, double cy, double r, Colour c, States s = kEveryState);
Shape Ring(double cx, double cy, double r, Colour c, States s = kEveryState);
Shape Line(double x0, double y0, double x1, double y1, Colour c, int width = 1, States s = kEveryState);
Shape Dashed(double x0, double y0, double x1, double y1, Colour c, States s = kEveryState);
Shape Quad(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3, Colour c,
           States s = kEveryState);
Shape Arc(double cx, double cy, double r, double start, double end, Colour c, States s = kEveryState);
Shape Text(double x, double y, const std::string& text, double size, Colour c, States s = kEveryState,
           Align align = Align::Centre, double angle = 0);
// A shape made see-through.
Shape Blended(Shape s);

// Three fan blades at `angle` degrees around (cx, cy).
void Blades(std::vector<Shape>& front, double cx, double cy, double r, double angle, Colour c, States s);
// A three-phase motor's fan wheel at (0, -12): still in frame 1, turning one way in frames 2-4
// and the other in 5-7, with the direction arrows beside it.
void MotorRotor(std::vector<Shape>& front);
// A three-phase motor's terminals U V W (marked U1 V1 W1) and PE along y = terminalY, and its
// terminal box with the winding ends linked in star or delta.
void MotorTerminalBox(DeviceTable& d, bool star, double terminalY);

// The width of a single-byte text of the lab's fixed-pitch font.
double TextWidth(const std::string& text, double size);

// The tables of each family; DeviceTables() lists them all.
void AddBreakers(std::vector<DeviceTable>& tables);
void AddButtons(std::vector<DeviceTable>& tables);
void AddContactors(std::vector<DeviceTable>& tables);
void AddJunctions(std::vector<DeviceTable>& tables);
void AddLights(std::vector<DeviceTable>& tables);
void AddLoads(std::vector<DeviceTable>& tables);
void AddMeters(std::vector<DeviceTable>& tables);
void AddPassives(std::vector<DeviceTable>& tables);
void AddRelays(std::vector<DeviceTable>& tables);
void AddSupplies(std::vector<DeviceTable>& tables);
void AddSwitches(std::vector<DeviceTable>& tables);
void AddSystems(std::vector<DeviceTable>& tables);
void AddTransformers(std::vector<DeviceTable>& tables);
void AddAxisDevices(std::vector<DeviceTable>& tables);
void AddConverters(std::vector<DeviceTable>& tables);
void AddPanels(std::vector<DeviceTable>& tables);
void AddCabinetConverters(std::vector<DeviceTable>& tables);
void AddCables(std::vector<DeviceTable>& tables);
void AddDriveDevices(std::vector<DeviceTable>& tables);
void AddIOBoards(std::vector<DeviceTable>& tables);
std::vector<DeviceTable> DeviceTables();

}  // namespace components
