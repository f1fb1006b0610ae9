// The controller configuration "fanuc0im/config.ini" of the program folder: read with its ranges
// and clamps, and written back with every key the state keeps.
#include "state/StateParams.h"

#include "common/AppGlobals.h"
#include "common/IniValues.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <strings.h>

namespace {

// Moves the controller settings between config.ini and the state. ReadControllerConfig sets the
// path in m_configIni, reads the file and then applies either its values, each forced into its
// range, or a fixed set of defaults when the read fails. WriteControllerConfig puts the current
// values into the same m_configIni and saves it, so it depends on the path set by an earlier read.
// Some settings live in m_settings and others directly in members of the state, and both
// directions have to use the same section and key for each.
constexpr const char* kGeneral = "GENERAL";
constexpr const char* kOperation = "OPERATION";
constexpr const char* kOutput = "OUTPUT";
constexpr const char* kCam = "CAM";
constexpr const char* kTrace = "TRACECOLOR";
constexpr const char* kMachining = "MACCOLOR";

// The first three follow the order message, warning, error, which the loops over kColourKeys share
// with kDefaults; reordering one without the other would swap colours.
constexpr const char* kColourKeys[ControllerSettings::kColours] = {"COLORMASSAGE", "COLORWARNING", "COLORERROR",
                                                                  "COLORMONITOR"};
constexpr const char* kDeductionKeys[ControllerSettings::kDeductions] = {
    "SCALEWARNCOMM", "SCALEWARNPRGM", "SCALEWARNOPER", "SCALEERRORCOMM", "SCALEERRORPRGM", "SCALEERROROPER"};

constexpr int kMissingBufferSize = 10000;

// Zero passes through as a real setting, so a switch stored as 0 stays off even where the fallback
// is 1.
int NegativeTo(int v, int fallback) { return v < 0 ? fallback : v; }

std::string ToolKey(int n) { return kt::FormatText("TOOL%02d", {n}); }

// Red, green and blue into 0..1; an alpha outside 0..1 (or not a number) becomes 0.5.
void ClampRgba(std::array<float, 4>& c) {
    // The comparison is negated so that a NaN, which fails every comparison, ends up as 0. A red
    // of 1.7 becomes 1, whereas an alpha of 1.7 becomes 0.5, not 1.
    for (size_t i = 0; i < 3; ++i) c[i] = !(c[i] >= 0.0f) ? 0.0f : std::min(c[i], 1.0f);
    if (!(c[3] >= 0.0f && c[3] <= 1.0f)) c[3] = 0.5f;
}

}  // namespace

void CStateParams::ReadControllerConfig() {
    // A cancelled load leaves both the settings and m_configIni as they were.
    if (m_cancelLoading) return;
    m_configIni.Reset();
    m_configIni.SetPath(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "fanuc0im", "config.ini")));
    if (m_configIni.ReadFile())
        ApplyConfigValues();
    else
        ApplyConfigMissing();
}

void CStateParams::ApplyConfigValues() {
    CIniFile& ini = m_configIni;
    ControllerSettings& s = m_settings;
    auto get = [&](const char* section, const char* key) { return ini.GetValueI(section, key); };

    ReadOperationSettings(ini);
    s.welcomeBranding = strcasecmp(ini.GetValue(kGeneral, "SOFTVERSION").c_str(), "Kestrova") == 0 ? 1 : 0;
    s.lastProgramIndex = NegativeTo(get(kGeneral, "LASTOINDEX"), 0);
    s.toleranceStep = std::clamp(get(kGeneral, "ToleranceStep"), 1, 5);
    s.precisionDisplay = std::clamp(get(kGeneral, "PrecisionDisp"), 1, 3);
    m_diameterOffset = NegativeTo(get(kGeneral, "DiameterOffset"), 1);
    int step = get(kGeneral, "MachineStep");
    // Values below 1 go to the default 5 and not to the nearest bound, while large ones are cut: 0
    // gives 5 and 35 gives 20.
    s.machineStep = step < 1 ? 5 : std::min(step, 20);
    s.toolChangeSpeed = std::clamp(get(kGeneral, "ACTSpeed"), 0, 10);
    s.wheelEnable = NegativeTo(get(kGeneral, "WheelEnable"), 1);
    s.coolantOffInToolChange = NegativeTo(get(kOperation, "CoolantOffInACT"), 1);
    s.spindleOffInToolChange = NegativeTo(get(kOperation, "SpindleOffInACT"), 1);
    m_toolChangerType = get(kOperation, "ACTIndex") == 1 ? 1 : 0;
    // The current tool follows from the changer type, so every successful read sets it anew.
    m_currentTool = m_toolChangerType == 1 ? 13 : 25;
    s.programBracket = NegativeTo(get(kGeneral, "PRGBRACKET"), 0);
    s.axisKeyReversal = NegativeTo(get(kGeneral, "CTRLVTAXISREV"), 0);

    constexpr unsigned kDefaults[3] = {ControllerSettings::kMessageColour, ControllerSettings::kWarningColour,
                                       ControllerSettings::kErrorColour};
    for (size_t i = 0; i < 3; ++i) {
        unsigned colour = ini.GetValueRGB(kOutput, kColourKeys[i]);
        // Zero stands for "not set" here, so black cannot be read back for these three colours.
        // The monitor colour below has no such rule.
        s.colours[i] = colour == 0 ? kDefaults[i] : colour;
    }
    // The machine-parameter dialog sets it too: black, its default, when missing.
    s.colours[ControllerSettings::COLOUR_MONITOR] = ini.GetValueRGB(kOutput, "COLORMONITOR");
    s.bufferSize = ControllerSettings::BufferSizeRule(get(kOutput, "BUFFERSIZE"));
    for (size_t i = 0; i < ControllerSettings::kDeductions; ++i) {
        // The entries before ERROR_COMM are the warning deductions, with fallback 2; from there on
        // come the error deductions, with 3. The order of kDeductionKeys has to match.
        int fallback = i < ControllerSettings::ERROR_COMM ? 2 : 3;
        s.deductions[i] = ControllerSettings::DeductionRule(get(kOutput, kDeductionKeys[i]), fallback);
    }
    s.fullMark = ControllerSettings::FullMarkRule(get(kOutput, "SCALEFULLMARK"));

    int width = get(kCam, "WIDTH"), height = get(kCam, "HEIGHT");
    // A size out of range is replaced and not cut to the bound: a width of 2500 gives 320, not
    // 2000. Width and height are judged separately.
    s.camWidth = (width >= 2 && width <= 2000) ? width : 320;
    s.camHeight = (height >= 2 && height <= 2000) ? height : 200;
    s.camPlayFile = NegativeTo(get(kCam, "ISPLAYFILE"), 1);
    s.camFlashRect = NegativeTo(get(kCam, "ISFLASHRECT"), 1);
    m_g00Dashed = NegativeTo(get(kTrace, "ISG00DASHED"), 1);
    s.toolColoursChosen = get(kTrace, "ISCHOSEN") == 1 ? 1 : 0;

    for (int n = 1; n <= ControllerSettings::kTools; ++n) {
        // Each tool starts from the default colours, so a tool without a readable entry keeps
        // them. Keys count from 1 and the arrays from 0: TOOL01 fills element 0.
        std::array<float, 4> trace = ControllerSettings::kTraceColour, cut = ControllerSettings::kMachiningColour;
        if (ini.GetValueRGBA(kTrace, ToolKey(n), trace.data())) ClampRgba(trace);
        if (ini.GetValueRGBA(kMachining, ToolKey(n), cut.data())) ClampRgba(cut);
        s.traceColours[size_t(n - 1)] = trace;
        s.machiningColours[size_t(n - 1)] = cut;
    }
}

// These are not the fallbacks for a single bad key: spindleOffInToolChange becomes 0 here, but 1
// when its key reads negative in a file that exists. Settings not assigned here, such as
// wheelEnable, keep the value they had.
void CStateParams::ApplyConfigMissing() {
    ControllerSettings& s = m_settings;
    const ControllerSettings defaults;
    s.programBracket = 0;
    m_toolChangerType = 0;
    m_controlTip = 0;
    s.spindleOffInToolChange = 0;
    s.toolChangeSpeed = 0;
    s.colours = defaults.colours;  // monitor colour black
    s.deductions = defaults.deductions;
    m_singleInstance = 1;
    m_closeDoorRequired = 1;
    s.coolantOffInToolChange = 1;
    s.precisionDisplay = 1;
    s.toleranceStep = 1;
    s.machineStep = 5;
    // Set directly, without passing through BufferSizeRule as a value from the file does.
    s.bufferSize = kMissingBufferSize;
    s.fullMark = 100;
    s.camWidth = 320;
    s.camHeight = 200;
    s.camPlayFile = 1;
    s.camFlashRect = 1;
    s.traceColours = defaults.traceColours;
    s.machiningColours = defaults.machiningColours;
    s.toolColoursChosen = 0;
}

bool CStateParams::WriteControllerConfig() {
    CIniFile& ini = m_configIni;
    // A file that is there but could not be read keeps its keys only if it is left alone.
    CIniFile present(ini.GetPath());
    // This second object is a mere probe; the values to save come from m_configIni. A file that
    // does not exist is no obstacle, and the write goes on.
    if (kt::PathExists(kt::ResolvePath(ini.GetPath())) && !present.ReadFile()) return false;
    const ControllerSettings& s = m_settings;
    auto put = [&](const char* section, const char* key, int v) { ini.SetValueI(section, key, v); };
    WriteOperationSettings(ini);
    put(kGeneral, "CTRLVTAXISREV", s.axisKeyReversal);
    put(kGeneral, "LASTOINDEX", s.lastProgramIndex);
    put(kGeneral, "PrecisionDisp", s.precisionDisplay);
    put(kGeneral, "ToleranceStep", s.toleranceStep);
    put(kGeneral, "MachineStep", s.machineStep);
    put(kGeneral, "ACTSpeed", s.toolChangeSpeed);
    put(kGeneral, "WheelEnable", s.wheelEnable);
    put(kOperation, "CoolantOffInACT", s.coolantOffInToolChange);
    put(kOperation, "SpindleOffInACT", s.spindleOffInToolChange);
    put(kOperation, "ACTIndex", m_toolChangerType);
    put(kGeneral, "PRGBRACKET", s.programBracket);
    // Written as it is, because black is a valid monitor colour. The other three go through
    // StoredColour, since a 0 in the file would be read back as the default.
    ini.SetValueRGB(kOutput, "COLORMONITOR", s.colours[ControllerSettings::COLOUR_MONITOR]);
    for (size_t i = 0; i < 3; ++i)
        ini.SetValueRGB(kOutput, kColourKeys[i], ControllerSettings::StoredColour(s.colours[i]));
    put(kOutput, "BUFFERSIZE", s.bufferSize);
    for (size_t i = 0; i < ControllerSettings::kDeductions; ++i) put(kOutput, kDeductionKeys[i], s.deductions[i]);
    put(kOutput, "SCALEFULLMARK", s.fullMark);
    put(kCam, "WIDTH", s.camWidth);
    put(kCam, "HEIGHT", s.camHeight);
    put(kCam, "ISPLAYFILE", s.camPlayFile);
    put(kCam, "ISFLASHRECT", s.camFlashRect);
    put(kTrace, "ISG00DASHED", m_g00Dashed);
    // Only once there is a choice: a file of defaults stays as it came.
    if (s.toolColoursChosen) put(kTrace, "ISCHOSEN", 1);
    for (int n = 1; n <= ControllerSettings::kTools; ++n) {
        // The same shift as in reading: element 0 goes to TOOL01, once in the trace section and
        // once in the machining section.
        ini.SetValueRGBA(kTrace, ToolKey(n), s.traceColours[size_t(n - 1)].data());
        ini.SetValueRGBA(kMachining, ToolKey(n), s.machiningColours[size_t(n - 1)].data());
    }
    // The new values stay in m_configIni even when this fails, so false means that the disk alone
    // is behind.
    return ini.WriteFile();
}
