/*
 * Maps the type name of a lab element to the window its debug command opens and to the product
 * name shown for it. One constant table, kRows, serves both the lookup and the list of names, so a
 * new type needs only a new row. Types that share a controller window share one of the entry
 * constants above the table.
 */
#include "lab/view/LabDebugTargets.h"

#include <strings.h>

namespace {

struct Row {
    const char* typeName;
    tag_LabDebugEntry entry;
};

constexpr tag_LabDebugEntry kSiemens{LabDebugTarget::Siemens802, "SINUMERIK 802S/802C"};
constexpr tag_LabDebugEntry kFanucT{LabDebugTarget::Fanuc0iTHorizontal, "FANUC 0i Mate TC"};
constexpr tag_LabDebugEntry kFanucM{LabDebugTarget::Fanuc0iM, "FANUC 0i Mate MC"};
constexpr tag_LabDebugEntry kFanucTD{LabDebugTarget::Fanuc0iTD, "FANUC 0i Mate TD"};

// Names are compared whole, so the order does not matter while they stay distinct without regard
// to case: "FANUC0iMateTC_VT3" is not caught by the row "FANUC0IMATETC_V".
const Row kRows[] = {
    {"SIEMENS802S", kSiemens},
    {"SIEMENS802C", kSiemens},
    {"FANUC0IMATETC_V", {LabDebugTarget::Fanuc0iTVertical, "FANUC 0i Mate TC"}},
    {"FANUC0IMATEMC_H", kFanucM},
    {"FANUC0IMATEMD_H", kFanucM},
    {"FANUC0IMATETD_H", kFanucTD},
    {"FANUC0IMATETD2_H", kFanucTD},
    {"FANUC0IMATETC_H", kFanucT},
    {"HNC21T", {LabDebugTarget::Hnc21T, "HNC-21T"}},
    {"FANUC0iMateT_Marvo", {LabDebugTarget::DevicePanel, "FANUC 0i Mate T"}},
    {"FANUC0iMateMC_Solvane_WEX", {LabDebugTarget::DevicePanel, "FANUC 0i Mate MC"}},
    {"FANUC0iMateMC_Solvane_Rovak", {LabDebugTarget::DevicePanel, "FANUC 0i Mate MD"}},
    {"FANUC0iMateTC_VT3", {LabDebugTarget::DevicePanel, "FANUC 0i Mate TC"}},
    {"FANUC0iMateTC_Solvane_HDN", {LabDebugTarget::DevicePanel, "FANUC 0i Mate TC"}},
    {"FANUC0iDT_QRF_P01_C243T", {LabDebugTarget::DevicePanel, "FANUC 0i Mate TD"}},
    {"FANUC0iDM_QRF_P01_C243M", {LabDebugTarget::DevicePanel, "FANUC 0i Mate MD"}},
    {"TSDA15B_TSB301C27H", {LabDebugTarget::DevicePanel, "TSDA15B"}},
    {"TSDA30B_TSB102B27H", {LabDebugTarget::DevicePanel, "TSDA30B"}},
    {"TSDA32B_TSB102A27T", {LabDebugTarget::DevicePanel, "TSDA32B"}},
    {"TSDA32B_TSB102B27T", {LabDebugTarget::DevicePanel, "TSDA32B"}},
    {"7200CX", {LabDebugTarget::DevicePanel, "7200CX"}},
    {"7200MA", {LabDebugTarget::DevicePanel, "7200MA"}},
    {"Omron3G3JZA2007", {LabDebugTarget::DevicePanel, "Omron 3G3JZ"}},
    {"Mitsubishi_D700", {LabDebugTarget::DevicePanel, "Mitsubishi D700"}},
};

}  // namespace

// The entry is returned by value, and its product points to a string literal, so it stays valid
// for the whole run. An empty or unknown name falls through to None.
tag_LabDebugEntry FindLabDebugTarget(const std::string& typeName) {
    for (const Row& row : kRows)
        if (strcasecmp(typeName.c_str(), row.typeName) == 0) return row.entry;
    return {LabDebugTarget::None, ""};
}

// The spelling is that of the table, which may differ in case from a name the lookup accepts.
std::vector<std::string> LabDebugTargetTypeNames() {
    std::vector<std::string> names;
    for (const Row& row : kRows) names.push_back(row.typeName);
    return names;
}

bool IsLabDebugTargetNotInstalled(const std::string&) {
    // Every controller and operator panel of the list has its window.
    return false;
}
