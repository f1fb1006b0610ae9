// The HNC-21T settings file "hnc21mt/HNC21T/config.ini" of the program folder: the operation
// settings every controller has, then the HNC-21T keys with their ranges.
#include "controllers/hnc21t/core/StateParams_HNC21T.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <algorithm>

namespace {

// Turns the settings file into checked values in m_config and back again. ReadConfig hands a
// readable file to ApplyConfig, which brings each number it checks into range, and otherwise
// leaves the work to ApplyConfigMissing. WriteConfig reads the present file, lets PutConfig set
// the keys over it and writes the result. ApplyConfig and PutConfig share the section names here,
// the key tables and ToolKey, so a key changed on one side has to change on the other or its
// setting is lost.
constexpr const char* kGeneral = "GENERAL";
constexpr const char* kOperation = "OPERATION";
constexpr const char* kSection = "SECTIONVIEW";
constexpr const char* kGcode = "GCODE";
constexpr const char* kOutput = "OUTPUT";
constexpr const char* kCam = "CAM";
constexpr const char* kTrace = "TRACECOLOR";
constexpr const char* kMachining = "MACCOLOR";
constexpr const char* kDefaultAccessCode = "961";

// The position in these two tables is also the index into warnDeductions and errorDeductions, so
// reordering the keys would swap the stored deductions.
constexpr const char* kWarnKeys[3] = {"SCALEWARNCOMM", "SCALEWARNPRGM", "SCALEWARNOPER"};
constexpr const char* kErrorKeys[3] = {"SCALEERRORCOMM", "SCALEERRORPRGM", "SCALEERROROPER"};

// Zero is kept, so a switch that is off stays off: for ClockWise, -1 becomes 1 but 0 remains 0.
int NegativeTo(int v, int replacement) { return v < 0 ? replacement : v; }
// Below the least (negative values included): the least; above 150: 200.
int OverrideMax(int v) { return v < 100 ? 100 : v > 150 ? 200 : v; }
// Tested as unsigned, so a negative value is above 50 too.
int OverrideMin(int v, int replacement) { return unsigned(v) > 50u ? replacement : v; }
// Black serves as "no colour given" for the message, warning and error colours, so these three
// cannot be set to black. The monitor colour does not pass through here and may be black.
unsigned BlackTo(unsigned colour, unsigned replacement) { return colour == 0 ? replacement : colour; }

// Tool numbers are padded to two digits and count from 1, so the first key is TOOL01 and belongs
// to array element 0.
std::string ToolKey(int n) { return kt::FormatText("TOOL%02d", {n}); }

}  // namespace

std::string CStateParams_HNC21T::ConfigPath() {
    return kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "hnc21mt", "HNC21T", "config.ini"));
}

// A file that cannot be read takes the same way as one that is absent: both end in
// ApplyConfigMissing.
void CStateParams_HNC21T::ReadConfig() {
    CIniFile ini(ConfigPath());
    if (ini.ReadFile()) ApplyConfig(ini);
    else ApplyConfigMissing();
}

void CStateParams_HNC21T::ApplyConfig(CIniFile& ini) {
    Hnc21tSettings& s = m_config;
    auto get = [&](const char* section, const char* key) { return ini.GetValueI(section, key); };
    ReadOperationSettings(ini);

    s.clockWise = NegativeTo(get(kGeneral, "ClockWise"), 1);
    s.backToolTower = NegativeTo(get(kGeneral, "BackToolTower"), 1);
    // This is a plain clamp, so 0 or a negative value becomes 1 and 9 becomes 5.
    s.toleranceStep = std::clamp(get(kGeneral, "ToleranceStep"), 1, 5);
    s.precisionDisplay = std::clamp(get(kGeneral, "PrecisionDisp"), 1, 3);
    const int step = get(kGeneral, "MachineStep");
    // Unlike the clamps around it, a step below 1 goes to 5 and not to the lower limit: 0 gives 5,
    // 7 stays 7 and 25 gives 20.
    s.machineStep = step < 1 ? 5 : std::min(step, 20);
    s.actSpeed = std::clamp(get(kGeneral, "ACTSpeed"), 0, 10);
    s.fixtureSpeed = std::clamp(get(kGeneral, "FixtureSpeed"), 0, 10);
    // The default goes in first, so whatever GetValueRGBA does not write keeps it.
    s.background = Hnc21tSettings::kBackground;
    ini.GetValueRGBA(kGeneral, "BKGD", s.background.data());

    s.rateStep = std::max(get(kOperation, "RATESTEP"), 2);
    // OverrideMin yields at most 50 here and OverrideMax at least 100, so each minimum stays below
    // its maximum without a check between them. A minimum of 60 becomes 50 for the spindle but 0
    // for rapid and feed; a maximum of 120 stays, while 160 becomes 200.
    s.spindleRateMin = OverrideMin(get(kOperation, "AXISRATEMIN"), 50);
    s.spindleRateMax = OverrideMax(get(kOperation, "AXISRATEMAX"));
    s.rapidRateMin = OverrideMin(get(kOperation, "RPDRATEMIN"), 0);
    s.rapidRateMax = OverrideMax(get(kOperation, "RPDRATEMAX"));
    s.feedRateMin = OverrideMin(get(kOperation, "FEEDRATEMIN"), 0);
    s.feedRateMax = OverrideMax(get(kOperation, "FEEDRATEMAX"));
    s.accessCode = ini.GetValue(kOperation, "ACCESSCODE");
    if (s.accessCode.empty()) s.accessCode = kDefaultAccessCode;

    const double start = ini.GetValueF(kSection, "STARTANGLE"), end = ini.GetValueF(kSection, "ENDANGLE");
    s.startAngle = (start < 0.0 || start > 360.0) ? 70.0 : start;
    s.endAngle = (end < 0.0 || end > 360.0) ? 320.0 : end;
    // The end has to lie beyond the start, otherwise both angles are reset together. A start of
    // 330 with an end of 400 first gives 330 and 320, then 70 and 320. The negated test also
    // catches a NaN, which passes both range checks above because its comparisons are false.
    if (!(s.endAngle > s.startAngle)) s.startAngle = 70.0, s.endAngle = 320.0;

    s.pulseCode = NegativeTo(get(kGcode, "PULSECODE"), 0);

    s.monitorColour = ini.GetValueRGB(kOutput, "COLORMONITOR");
    s.messageColour = BlackTo(ini.GetValueRGB(kOutput, "COLORMASSAGE"), Hnc21tSettings::kMessageColour);
    s.warningColour = BlackTo(ini.GetValueRGB(kOutput, "COLORWARNING"), Hnc21tSettings::kWarningColour);
    s.errorColour = BlackTo(ini.GetValueRGB(kOutput, "COLORERROR"), Hnc21tSettings::kErrorColour);
    s.bufferSize = std::max(get(kOutput, "BUFFERSIZE"), 2000);
    for (size_t i = 0; i < 3; ++i) {
        // Negative values take the default before the cap applies: -1 gives 2, 0 stays 0 and 25
        // gives 20. The error deductions differ only in their default of 3.
        s.warnDeductions[i] = std::min(NegativeTo(get(kOutput, kWarnKeys[i]), 2), 20);
        s.errorDeductions[i] = std::min(NegativeTo(get(kOutput, kErrorKeys[i]), 3), 20);
    }
    const int mark = get(kOutput, "SCALEFULLMARK");
    // Only a negative mark means the default of 100. Zero is clamped like other values: 0 gives 20
    // and 300 gives 200.
    s.fullMark = mark < 0 ? 100 : std::clamp(mark, 20, 200);

    const int width = get(kCam, "WIDTH"), height = get(kCam, "HEIGHT");
    // A size out of range falls back to the default and not to the nearest limit, so a width of
    // 2001 becomes 320.
    s.viewWidth = (width < 2 || width > 2000) ? 320 : width;
    s.viewHeight = (height < 2 || height > 2000) ? 200 : height;
    s.playFile = NegativeTo(get(kCam, "ISPLAYFILE"), 1);
    s.flashRect = NegativeTo(get(kCam, "ISFLASHRECT"), 1);

    m_g00Dashed = NegativeTo(get(kTrace, "ISG00DASHED"), 1);
    for (int n = 1; n <= Hnc21tSettings::kTools; ++n) {
        // Both colours start from the defaults again for each tool, so a tool without a colour of
        // its own does not take over the one before it.
        Hnc21tSettings::Rgba trace = Hnc21tSettings::kTraceColour, cut = Hnc21tSettings::kMachiningColour;
        ini.GetValueRGBA(kTrace, ToolKey(n), trace.data());
        ini.GetValueRGBA(kMachining, ToolKey(n), cut.data());
        s.traceColours[size_t(n - 1)] = trace;
        s.machiningColours[size_t(n - 1)] = cut;
    }
    s.defaultMachiningColour = NegativeTo(get(kMachining, "ISDEFAULTMACCOLOR"), 1);
}

void CStateParams_HNC21T::ApplyConfigMissing() {
    // Keys the table leaves alone without a file (BackToolTower, MachineStep, PULSECODE,
    // ISG00DASHED) keep their values.
    Hnc21tSettings& s = m_config;
    const Hnc21tSettings defaults;
    // These three are saved by hand because the assignment below replaces the whole struct.
    // m_g00Dashed lies outside it and so needs no saving. A new setting that should survive a
    // missing file has to be added here if it is part of Hnc21tSettings.
    const int backToolTower = s.backToolTower, machineStep = s.machineStep, pulseCode = s.pulseCode;
    s = defaults;
    s.backToolTower = backToolTower, s.machineStep = machineStep, s.pulseCode = pulseCode;
    // The values from here on are not part of m_config, so the assignment of the defaults does not
    // reach them and they are set one by one.
    m_singleInstance = 1;
    m_controlTip = 0;
    m_closeDoorRequired = 1;
    g_ControlVariant = 0;
    m_toolChangerType = 0;
}

void CStateParams_HNC21T::WriteConfig() {
    const std::string path = ConfigPath();
    CIniFile ini(path);
    // A file that is there but could not be read keeps its keys only if it is left alone.
    if (!ini.ReadFile() && kt::PathExists(path)) return;
    // The file was read just before, so keys that PutConfig does not set are still in the object
    // when it is written. If no file exists yet, a new one is made from the keys set here.
    PutConfig(ini);
    ini.WriteFile();
}

// Writes the members as they stand, with no range check. Values that came through ApplyConfig read
// back unchanged, for example a maximum of 200, which OverrideMax maps to 200 again.
void CStateParams_HNC21T::PutConfig(CIniFile& ini) const {
    const Hnc21tSettings& s = m_config;
    auto put = [&](const char* section, const char* key, int v) { ini.SetValueI(section, key, v); };
    WriteOperationSettings(ini);
    put(kGeneral, "ClockWise", s.clockWise);
    // The value comes from m_toolWord and not from m_config, and ApplyConfig does not fetch this
    // key itself.
    put(kGeneral, "4POSTOOLTOWER", m_toolWord);
    put(kGeneral, "BackToolTower", s.backToolTower);
    put(kGeneral, "ToleranceStep", s.toleranceStep);
    put(kGeneral, "MachineStep", s.machineStep);
    put(kGeneral, "ACTSpeed", s.actSpeed);
    put(kGeneral, "FixtureSpeed", s.fixtureSpeed);
    put(kGeneral, "PrecisionDisp", s.precisionDisplay);
    ini.SetValueRGBA(kGeneral, "BKGD", s.background.data());
    put(kOperation, "RATESTEP", s.rateStep);
    put(kOperation, "AXISRATEMIN", s.spindleRateMin);
    put(kOperation, "AXISRATEMAX", s.spindleRateMax);
    put(kOperation, "RPDRATEMIN", s.rapidRateMin);
    put(kOperation, "RPDRATEMAX", s.rapidRateMax);
    put(kOperation, "FEEDRATEMIN", s.feedRateMin);
    put(kOperation, "FEEDRATEMAX", s.feedRateMax);
    ini.SetValue(kOperation, "ACCESSCODE", s.accessCode);
    ini.SetValueF(kSection, "STARTANGLE", s.startAngle);
    ini.SetValueF(kSection, "ENDANGLE", s.endAngle);
    put(kGcode, "PULSECODE", s.pulseCode);
    ini.SetValueRGB(kOutput, "COLORMONITOR", s.monitorColour);
    // The key is spelled this way in ApplyConfig too. Both must keep the spelling, or existing
    // files lose their message colour.
    ini.SetValueRGB(kOutput, "COLORMASSAGE", s.messageColour);
    ini.SetValueRGB(kOutput, "COLORWARNING", s.warningColour);
    ini.SetValueRGB(kOutput, "COLORERROR", s.errorColour);
    put(kOutput, "BUFFERSIZE", s.bufferSize);
    for (size_t i = 0; i < 3; ++i) put(kOutput, kWarnKeys[i], s.warnDeductions[i]);
    for (size_t i = 0; i < 3; ++i) put(kOutput, kErrorKeys[i], s.errorDeductions[i]);
    put(kOutput, "SCALEFULLMARK", s.fullMark);
    put(kCam, "WIDTH", s.viewWidth);
    put(kCam, "HEIGHT", s.viewHeight);
    put(kCam, "ISPLAYFILE", s.playFile);
    put(kCam, "ISFLASHRECT", s.flashRect);
    put(kTrace, "ISG00DASHED", m_g00Dashed);
    for (int n = 1; n <= Hnc21tSettings::kTools; ++n) {
        ini.SetValueRGBA(kTrace, ToolKey(n), s.traceColours[size_t(n - 1)].data());
        ini.SetValueRGBA(kMachining, ToolKey(n), s.machiningColours[size_t(n - 1)].data());
    }
    put(kMachining, "ISDEFAULTMACCOLOR", s.defaultMachiningColour);
}
