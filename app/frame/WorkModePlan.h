#pragma once
// What a work mode does to the frame's sixteen tool bars (numbered as ToolBarTable, the macro bar
// 15): which bars it shows, hides or leaves alone, whether the shown ones are disabled, and the
// order in which bars are docked each to the right of the previous one.
#include <array>
#include <utility>
#include <vector>

enum WorkMode : int {
    WORKMODE_NONE = 0,
    WORKMODE_MODELVIEW = 1,
    WORKMODE_WIRING = 2,
    WORKMODE_FAULT = 3,
    WORKMODE_ASSEMBLY = 5,
};

struct WorkModeInput {
    int mode = 0;
    int lock = 0;          // non-zero: the shown bars are disabled (not in the customer edition)
    int family = 6;        // the lab's controller kind
    bool webExam = false;  // hides the FANUC 0i T device bar in the wiring lab
    bool customerEdition = false;
};

enum class BarChange { Keep, Show, Hide };

struct WorkModePlan {
    bool enableAll = false;  // every bar is enabled first
    bool disableShown = false;
    std::array<BarChange, 16> bars{};
    // DockBarBeside(first, second): first lands directly to the right of second, in this order.
    std::vector<std::pair<int, int>> docking;
};

// The device bar of a controller family; -1 for family 3, negative values and values above 8.
int DeviceBarOfFamily(int family);

WorkModePlan PlanWorkMode(const WorkModeInput& input);
