#pragma once
// What the HNC-21T monitor page shows without its window: the value texts of one refresh and
// which controls each display mode shows.
#include "controllers/hnc21t/panels/HncScreenLogic.h"

#include <array>
#include <optional>
#include <string>

namespace hnc21t {

struct MonitorInputs {
    PositionInputs position;
    int kind = 0;    // the window's display value kind, 0 .. 5
    int system = 0;  // the window's coordinate system, 0 .. 2
    double feedPerMinute = 0.0;
    double spindleSpeed = 0.0;  // S of the block in force
};

// X (a diameter) and Z, each "%9.3f".
using XzTexts = std::array<std::string, 2>;

struct MonitorTexts {
    XzTexts machine;    // actual position, machine system
    XzTexts remaining;  // remaining feed
    XzTexts command;    // command position in the window's system, with the tool offset
    XzTexts actual;     // actual position in the window's system
    // The large X and Z: the value of kinds 0 to 2; kinds 3 to 5 keep what the page shows.
    std::optional<XzTexts> large;
    std::string f, s;
};
MonitorTexts MonitorValues(const MonitorInputs& in);

// Mode 0 text, 1 large characters, 2 ZX graphics (blank), 3 combined values.
bool MonitorModeShows(int mode, int controlId);
bool MonitorModeIsDark(int mode);

}  // namespace hnc21t
