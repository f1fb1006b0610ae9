#pragma once
// What "调试" on a lab element opens, by the element's type name (case ignored): a controller
// window of the lab, or the element's own panel or keypad pop-up.
#include <string>
#include <vector>

enum class LabDebugTarget {
    None,
    Siemens802,         // SINUMERIK 802S/802C panel, made when missing
    Fanuc0iTVertical,   // FANUC 0i T CRT, vertical unit: made when missing, always powered
    Fanuc0iTHorizontal, // FANUC 0i T CRT, horizontal unit: made when missing, stored power
    Fanuc0iM,           // FANUC 0i M CRT, taken again by its unit when missing
    Fanuc0iTD,          // FANUC 0i T CRT of the TD units, taken again by its unit when missing
    Hnc21T,             // HNC-21T screen, made when missing
    DevicePanel,        // the element's own operator panel or keypad pop-up
};

struct tag_LabDebugEntry {
    LabDebugTarget target;
    // The controller's name in the "not installed yet" message.
    const char* product;
};

// The first entry whose type name matches; {None, ""} for any other type.
tag_LabDebugEntry FindLabDebugTarget(const std::string& typeName);

// Every type name of the table, in its order.
std::vector<std::string> LabDebugTargetTypeNames();
// The units whose controller window is not installed in this build (the FANUC and HNC-21T
// controllers and the operator panels those windows own): "调试" on them says so, and their labs'
// exercise bars tell that the exercises need the controller window.
bool IsLabDebugTargetNotInstalled(const std::string& typeName);
