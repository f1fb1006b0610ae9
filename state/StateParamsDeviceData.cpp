// The FANUC parameter table: the device data file "Infor/fanuc0idata.dat" (binary INI form) held
// in memory, its information records, bit and integer access, reset and the spindle cache.
#include "state/StateParams.h"

#include "common/AppGlobals.h"
#include "common/IniStore.h"
#include "common/IniValues.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "state/LanguageFiles.h"
#include "state/ProgramNames.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

constexpr const char* kSection = "GENERAL";
constexpr const char* kAxisLetters[3] = {"X", "Y", "Z"};

bool ValidNumber(int number) { return number >= 0 && number <= kMaxParamNumber; }
bool ValidBit(int bit) { return bit >= 0 && bit <= 7; }

std::string NumberKey(int number, const char* suffix) { return kt::FormatText("%04d", {number}) + suffix; }

// Every section and entry of the table in order, to tell whether anything changed.
std::string Snapshot(CIniFile& table) {
    std::string out;
    for (int k = 0; k < table.GetNumKeys(); ++k) {
        const std::string section = table.GetSectionName(k);
        out += section + '\n';
        for (int i = 0, n = table.GetNumValues(section); i < n; ++i) {
            const std::string name = table.GetKeyName(k, i);
            // The zero byte and the line end keep neighbouring texts apart. Without them, name
            // "AB" with value "C" would look the same as "A" with "BC".
            out += name + '\0' + table.GetValue(section, name) + '\n';
        }
    }
    return out;
}

bool IsBitText(const std::string& text) {
    return text.size() == 8 && text.find_first_not_of("01") == std::string::npos;
}

}  // namespace

// Number 1320 with axis 0 and family U gives "1320[X]U"; any axis outside 0 to 2 gives "1320U",
// the form for parameters with a single value.
std::string CStateParams::ParamKey(int number, int axis, char family) const {
    std::string key = kt::FormatText("%04d", {number});
    if (axis >= 0 && axis <= 2) key += std::string("[") + kAxisLetters[axis] + "]";
    return key + family;
}

void CStateParams::InitDeviceData() {
    if (m_deviceDataMarker == kDeviceDataReady) return;
    m_deviceData.SetPath(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "Infor", "fanuc0idata.dat")));
    m_paramInfo.clear();
    if (!m_deviceData.LoadBinaryFile()) {
        kt::MessageBox(kt::Utf8ToCp936("配置文件出错，请核实后重启软件！"));
        // Marked as ready despite the failure, so that the message is not shown again by the next
        // call. No snapshot is taken on this path.
        m_deviceDataMarker = kDeviceDataReady;
        return;
    }
    m_savedDeviceData = Snapshot(m_deviceData);
    m_deviceDataMarker = 0;
    // Every parameter needs its own entries, so NUM can never exceed them: a damaged count ends
    // the loop instead of running for ever.
    int num = std::min(kt::AtoI(m_deviceData.GetValue(kSection, "NUM")), m_deviceData.GetNumValues(kSection));
    for (int i = 0; i < num; ++i) {
        if (m_cancelLoading) {
            // Drops the half-built list, yet the marker is still set below. The table itself stays
            // loaded, so values can be read, but ResetParameterValues has no records to work on.
            m_paramInfo.clear();
            break;
        }
        std::string numberText = m_deviceData.GetValue(kSection, kt::FormatInt(i));
        int number = kt::AtoI(numberText);
        // The empty text is tested by itself because 0 is a valid parameter number.
        if (numberText.empty() || !ValidNumber(number)) continue;
        std::string type = m_deviceData.GetValue(kSection, NumberKey(number, "DTYPE"));
        if (type.empty()) continue;
        tag_paramInfo info;
        info.number = number;
        info.dataType = ParamTypeCode(type);
        std::string layout = m_deviceData.GetValue(kSection, NumberKey(number, "L"));
        // The search starts at the second character, so a leading comma alone does not count. A
        // text like "1,3,0" fills all three fields.
        if (layout.find(',', 1) != std::string::npos && layout.size() > 1)
            kt::ScanFields(layout, "%d,%d,%d", {&info.layout[0], &info.layout[1], &info.layout[2]});
        m_paramInfo.push_back(info);
    }
    m_deviceDataMarker = kDeviceDataReady;
}

bool CStateParams::SaveDeviceData() {
    // Without a snapshot no table was loaded, and saving could replace the file with an empty one;
    // this counts as success.
    if (m_savedDeviceData.empty()) return true;
    std::string image = Snapshot(m_deviceData);
    if (image == m_savedDeviceData) return true;
    if (!m_deviceData.SaveBinary()) return false;
    // Moved on only after a successful save, so a failed one is tried again at the next call.
    m_savedDeviceData = std::move(image);
    return true;
}

int CStateParams::FindParamInfo(int number) const {
    if (!IsDeviceDataReady()) return -1;
    for (size_t i = 0; i < m_paramInfo.size(); ++i)
        if (m_paramInfo[i].number == number) return int(i);
    return -1;
}

int CStateParams::ParamTypeCode(const std::string& text) {
    static const char* const kNames[] = {"INT", "FLOAT", "BIN", "HEX", "STR"};
    // The position in kNames is the type code, so the order must stay: "bin" gives 2, as case is
    // ignored. Unknown text counts as an integer.
    for (int code = 0; code < 5; ++code)
        if (strcasecmp(text.c_str(), kNames[code]) == 0) return code;
    return PARAM_INT;
}

// Returns the type text, and an empty result means that the parameter is unknown. A negative
// axisCount takes the count from the middle field of the layout, so "1,3,0" gives three values.
// For counts other than 1 and 3 the texts are left untouched.
std::string CStateParams::GetParamValues(int number, int axisCount, std::string texts[3]) {
    if (!ValidNumber(number)) return {};
    std::string type = m_deviceData.GetValue(kSection, NumberKey(number, "DTYPE"));
    if (type.empty()) return type;
    if (axisCount < 0) {
        int layout[3] = {0, 0, 0};
        kt::ScanFields(m_deviceData.GetValue(kSection, NumberKey(number, "L")), "%d,%d,%d",
                       {&layout[0], &layout[1], &layout[2]});
        axisCount = layout[1];
    }
    if (axisCount == 3)
        for (int axis = 0; axis < 3; ++axis) texts[axis] = GetParamDisplayText(number, axis);
    else if (axisCount == 1)
        texts[0] = GetParamDisplayText(number, -1);
    return type;
}

std::string CStateParams::GetParamDisplayText(int number, int axis) {
    if (!ValidNumber(number)) return {};
    std::string value = m_deviceData.GetValue(kSection, ParamKey(number, axis, 'U'));
    // An empty current value counts as not set, so storing an empty text brings the default back
    // into view.
    if (value.empty()) value = m_deviceData.GetValue(kSection, ParamKey(number, axis, 'D'));
    return value;
}

int CStateParams::SetParamText(int number, int axis, const std::string& text) {
    if (!ValidNumber(number)) return 0;
    return m_deviceData.SetValue(kSection, ParamKey(number, axis, 'U'), text) ? 1 : 0;
}

namespace {
// The value a bit or integer access works on: the axis of a per-axis parameter, else the first.
int SelectedValue(int axis, int axisCount) { return (axisCount == 3 && axis >= 0 && axis <= 2) ? axis : 0; }
// Must pick the same value that SelectedValue reads. With three axes, axis 1 is element 1 in both;
// with one value, element 0 is read and -1 selects the key without an axis letter.
int WriteAxis(int axis, int axisCount) { return axisCount == 3 ? SelectedValue(axis, axisCount) : -1; }
}  // namespace

int CStateParams::GetParamBit(int number, int bit, int& value, int axis, int axisCount) {
    value = 0;
    if (!ValidBit(bit)) return 0;
    std::string texts[3];
    if (GetParamValues(number, axisCount, texts).empty()) return 0;
    std::string text = TrimText(texts[SelectedValue(axis, axisCount)]);
    // Bit 7 is the leftmost character. In "00001010", bit 3 sits at index 4 and bit 1 at index 6,
    // and both are set.
    size_t at = size_t(7 - bit);
    if (at >= text.size()) return 0;
    char c = text[at];
    value = (c >= '0' && c <= '9') ? c - '0' : 0;
    return 1;
}

void CStateParams::SetParamBit(int number, int bit, int on, int axis, int axisCount) {
    if (!ValidBit(bit)) return;
    std::string texts[3];
    if (GetParamValues(number, axisCount, texts).empty()) return;
    std::string text = TrimText(texts[SelectedValue(axis, axisCount)]);
    // A value that is not a whole byte has no such bit; it stays as it is.
    if (text.size() < 8) return;
    text[size_t(7 - bit)] = on ? '1' : '0';
    // The text read may have come from the default, so changing one bit stores the other seven as
    // current values too.
    SetParamText(number, WriteAxis(axis, axisCount), text);
}

// On failure the values are not touched, so callers preset them. At most three are filled, and
// count should be 1 or 3, the shapes GetParamValues fills.
int CStateParams::GetParamInts(int number, int values[], int count) {
    std::string texts[3];
    if (GetParamValues(number, count, texts).empty()) return 0;
    for (int i = 0; i < std::min(count, 3); ++i) values[i] = kt::AtoI(texts[i]);
    return 1;
}

void CStateParams::SetParamInt(int number, int value, int axis, int axisCount) {
    SetParamText(number, WriteAxis(axis, axisCount), kt::FormatInt(value));
}

void CStateParams::SetParamBits(int number, const std::string& text, int axis) {
    // Needs a real axis and exactly eight characters of 0 and 1; anything else is dropped
    // silently.
    if (axis < 0 || !IsBitText(text)) return;
    SetParamText(number, axis, text);
}

void CStateParams::ResetParameterValues(int useInitial) {
    const char source = useInitial ? 'I' : 'D';
    auto copy = [&](int number, int axis) {
        std::string value = m_deviceData.GetValue(kSection, ParamKey(number, axis, source));
        // Skipping empty sources lets the loop below try all four keys of a parameter without
        // knowing its layout. A parameter with no source value keeps its current one.
        if (!value.empty()) m_deviceData.SetValue(kSection, ParamKey(number, axis, 'U'), value);
    };
    for (const tag_paramInfo& info : m_paramInfo) {
        copy(info.number, -1);
        for (int axis = 0; axis < 3; ++axis) copy(info.number, axis);
    }
}

std::string CStateParams::GetServoMotorName(int motorCode) { return motorCode == 156 ? "BiS4/4000" : ""; }
std::string CStateParams::GetSpindleMotorName(int motorCode) { return motorCode == 332 ? "BiI3/10000" : ""; }

namespace {
constexpr int kSpindleInts[3] = {4133, 3741, 3751};
constexpr int kSpindleBits[3] = {4002, 4010, 4000};
}  // namespace

void CStateParams::CacheSpindleParams() {
    for (size_t i = 0; i < 3; ++i) {
        // Preset to 0 because a failed read leaves v alone; a missing parameter is thus cached as
        // 0.
        int v = 0;
        GetParamInts(kSpindleInts[i], &v, 1);
        m_cachedSpindle[i] = v;
        int b = 0;
        GetParamBit(kSpindleBits[i], 0, b, -1, 1);
        // Elements 0 to 2 hold the integers and 3 to 5 hold bit 0 of the bit parameters.
        // CheckSpindleParams uses the same split.
        m_cachedSpindle[3 + i] = b;
    }
    m_spindleCached = true;
}

int CStateParams::CheckSpindleParams() {
    // Before anything was cached there is nothing to compare with; the zeros of a fresh state would
    // otherwise overwrite the spindle parameters at the first power-on.
    if (!m_spindleCached) return 1;
    int same = 1;
    for (size_t i = 0; i < 3; ++i) {
        int v = 0;
        GetParamInts(kSpindleInts[i], &v, 1);
        if (v != m_cachedSpindle[i]) {
            // The cache wins over the table: with 332 cached and 300 found, 332 is written back
            // and the result is 0. The loop goes on, so one call restores all that differ.
            SetParamInt(kSpindleInts[i], m_cachedSpindle[i], -1, 1);
            same = 0;
        }
        int b = 0;
        GetParamBit(kSpindleBits[i], 0, b, -1, 1);
        if (b != m_cachedSpindle[3 + i]) {
            SetParamBit(kSpindleBits[i], 0, m_cachedSpindle[3 + i], -1, 1);
            same = 0;
        }
    }
    return same;
}

void CStateParams::ApplyLanguageParam(int force) {
    int bit = 0;
    if (!GetParamBit(3190, 6, bit, -1, 1)) bit = 0;
    // Loading is skipped while the bit is unchanged; force is for when the language file must be
    // loaded regardless.
    if (!force && bit == m_cachedLanguageBit) return;
    m_cachedLanguageBit = bit;
    // Bit 0: the screens in the second language of the list (English), bit 1: the program's own.
    LoadCncLanguageFile(bit == 0);
}

bool CStateParams::ExportDeviceData() {
    std::string path = m_deviceData.GetPath();
    m_deviceData.SetPath(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "Infor", "fanuc0idata2.dat")));
    bool ok = m_deviceData.SaveBinary();
    // Put back even after a failed save, or the next SaveDeviceData would write to the export
    // file. The snapshot is not touched, so unsaved changes still count as unsaved.
    m_deviceData.SetPath(path);
    return ok;
}

bool CStateParams::WriteDeviceDataMarker() const {
    const std::string text = "fanuc0iMC";
    std::string data(4, '\0');
    int32_t length = int32_t(text.size());
    // The file holds a four-byte length in the machine's own byte order and then the text without
    // a terminator: 4 + 9 = 13 bytes.
    std::memcpy(data.data(), &length, 4);
    return kt::WriteWholeFile(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "Infor", "fanuc0idata3.dat")),
                              data + text);
}

void CStateParams::SetParamDouble(int number, double value, int axis, int axisCount) {
    // Padded on the left to eight characters, so 1.5 is stored with three blanks before "1.500".
    SetParamText(number, WriteAxis(axis, axisCount), kt::FormatText("%8.3f", {value}));
}

// The axis goes straight into the key, with no mapping as in SetParamDouble: a single-value
// parameter must be read with -1.
double CStateParams::GetParamDouble(int number, int axis) { return kt::AtoF(GetParamDisplayText(number, axis)); }

// Goes past the current value, so the result can differ from what GetParamDisplayText shows.
std::string CStateParams::GetParamDefaultText(int number, int axis, bool initial) {
    if (!ValidNumber(number)) return {};
    return m_deviceData.GetValue(kSection, ParamKey(number, axis, initial ? 'I' : 'D'));
}
