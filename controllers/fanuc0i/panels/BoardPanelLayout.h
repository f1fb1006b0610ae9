#pragma once
// Where the lab-wired operator panel of the Solvane and Rovak boards places its controls, by skin
// (0 the program's pictures, 1 the Rovak folder's), and the legends under its keys. The panel and
// the picture tool that draws its backgrounds read the same table.
namespace boardpanel {

enum Control : int {
    kPlusZ = 16245, kEmergencyStop = 16246, kPlusY = 16251, kBlank = 16252, kMinusY = 16253, kMinusX = 16254,
    kMinusZ = 16255, kPlusX = 16256, kRapid = 16257, kMachineLock = 16258, kSingleBlock = 16259, kOptionalStop = 16260,
    kDryRun = 16261, kFeedHold = 16262, kCycleStart = 16263, kHandWheel = 16264, kMultiplier = 16265, kFeedSwitch = 16266,
    kPowerOn = 16267, kPowerOff = 16268, kF1 = 16269, kProtect = 16273, kLock = 16274, kResetOverride = 16398,
    kModeSwitch = 16405, kAxisSwitch = 1680, kClose = 1682,
    kLabelPlusZ = 1730, kLabelMinusZ = 1731, kLabelPlusX = 1732, kLabelMinusX = 1733, kLabelMinusY = 1696,
    kLabelPlusY = 1697, kLabelY = 1698,
};

struct Place {
    int id, x, y, w, h;
};

// The folder skin's rectangles; the program's skin spreads the key rows apart for the legends.
inline constexpr Place kPlaces[] = {
    {kSingleBlock, 150, 161, 37, 38}, {kOptionalStop, 192, 161, 37, 38}, {kDryRun, 234, 161, 37, 38},
    {kMachineLock, 276, 161, 37, 38}, {kF1, 318, 161, 37, 38},           {kBlank, 391, 161, 37, 38},
    {kPlusZ, 433, 161, 37, 38},       {kMinusY, 475, 161, 37, 38},       {kPlusX, 391, 203, 37, 38},
    {kRapid, 433, 203, 37, 38},       {kMinusX, 475, 203, 37, 38},       {kPlusY, 391, 245, 37, 38},
    {kMinusZ, 433, 245, 37, 38},      {kResetOverride, 475, 245, 37, 38}, {kPowerOn, 22, 247, 42, 43},
    {kPowerOff, 70, 247, 42, 43},     {kCycleStart, 141, 247, 42, 43},   {kFeedHold, 193, 247, 42, 43},
    {kAxisSwitch, 244, 247, 51, 45},  {kProtect, 303, 252, 53, 39},      {kLock, 40, 186, 53, 39},
    {kEmergencyStop, 555, 30, 76, 76}, {kHandWheel, 529, 140, 119, 131}, {kModeSwitch, 29, 20, 150, 105},
    {kMultiplier, 205, 19, 120, 110}, {kFeedSwitch, 348, 12, 119, 131},
};

// The program's skin: key rows at 150, 200 and 250 with a legend line under each key.
inline constexpr int RowY(int skin, int y) {
    if (skin == 1) return y;
    return y == 161 ? 148 : y == 203 ? 200 : y == 245 ? 252 : y;
}

inline constexpr int kWidth[2] = {666, 660};
inline constexpr int kHeight[2] = {310, 306};

struct Legend {
    int id;
    const char* text;
};
// Drawn under the keys of the program's skin; the jog keys' own labels are the panel's.
inline constexpr Legend kLegends[] = {
    {kSingleBlock, "SBK"}, {kOptionalStop, "OSP"}, {kDryRun, "DRY"},   {kMachineLock, "MLK"},
    {kRapid, "RPD"},       {kPowerOn, "ON"},       {kPowerOff, "OFF"}, {kCycleStart, "START"},
    {kFeedHold, "HOLD"},   {kProtect, "PROTECT"},  {kLock, "KEY"},     {kResetOverride, "RESET OV"},
};

inline constexpr Place Find(int id, int skin) {
    for (const Place& p : kPlaces)
        if (p.id == id) return {p.id, p.x, RowY(skin, p.y), p.w, p.h};
    return {0, 0, 0, 0, 0};
}

}  // namespace boardpanel
