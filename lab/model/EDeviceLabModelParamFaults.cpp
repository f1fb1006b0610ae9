// Parameter faults: planting the fault values into the SINUMERIK 802C machine data and the
// inverters, and deciding whether a student has put them back to their standard values.
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/model/LabParamDevice.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Each row pairs a datum number, bracketed index included, with the text that plants its fault.
// The value stays text so that leading zeros, as in "00001111", reach WriteMachineData unchanged.
struct DatumFault {
    const char* number;
    const char* value;
};

// One table serves axes 0 to 2; the section chosen from the axis index tells them apart. A number
// without a row is neither planted nor reported standard by IsMachineDatumStandard, because both
// paths go through FaultValue.
constexpr DatumFault kAxisFaults[] = {
    {"30130[0]", "0"}, {"30200", "0"}, {"30240[0]", "1"}, {"31020", "2000"},
    {"32100", "0"},    {"32260", "100"}, {"34000", "0"},  {"34200[0]", "0"},
};

// Rows for data without an axis. The key is the whole text with its index: 14512[4] is known while
// 14512[5], which has no row, is not.
constexpr DatumFault kGeneralFaults[] = {
    {"14510[17]", "0"},         {"14510[26]", "20"},        {"14510[27]", "21"},        {"14510[28]", "26"},
    {"14510[29]", "25"},        {"14510[30]", "27"},        {"14510[31]", "28"},        {"14512[0]", "11110000"},
    {"14512[1]", "00001111"},   {"14512[2]", "11000000"},   {"14512[3]", "00000001"},   {"14512[4]", "00000000"},
    {"14512[6]", "00001111"},   {"14512[11]", "00000000"},  {"14512[12]", "00000011"},  {"14512[16]", "00000110"},
};

// Negative, so it cannot collide with the axis indexes 0 to 3. An empty axis text is a valid case
// that selects COMMDATA, which is why it differs from kUnknownAxis.
constexpr int kNoAxis = -1;
// An axis text the controller does not have: no section, nothing planted or standard.
constexpr int kUnknownAxis = -2;

bool SameNoCase(const std::string& a, const char* b) { return ::strcasecmp(a.c_str(), b) == 0; }

// The runtime class must match exactly, case included, unlike the datum numbers and system names,
// which are compared ignoring case.
bool IsClass(const CLibElem& e, const char* name) { return std::strcmp(e.GetRuntimeClass(), name) == 0; }
bool IsController(const CLibElem& e) { return IsClass(e, "CEDeviceSystemSIEMENS802C"); }

// The inverters whose parameters the faults spoil; the 7200CX plants nothing and checks right.
ILabParamDevice* ParamInverter(CLibElem& e) {
    // The result is null for a class not listed and also for a listed one that does not implement
    // ILabParamDevice, so callers test it before use.
    for (const char* name : {"CEDeviceConverter7200MA", "CEDeviceConverterOmron3G3JZA2007", "CEDeviceConverter7200CX"})
        if (IsClass(e, name)) return dynamic_cast<ILabParamDevice*>(&e);
    return nullptr;
}

int AxisIndex(const CFaultParam& p) {
    // The empty text is settled before the axes are tried, so general data never reaches IsAxis.
    if (p.GetAxis().empty()) return kNoAxis;
    for (int i = 0; i < 4; ++i)
        if (p.IsAxis(i)) return i;
    return kUnknownAxis;
}

// Null means there is no such section. CompareDatum checks for it, and ApplyParamFaults gets here
// only with an axis for which FaultValue found a row.
const char* SectionOfAxis(int axis) {
    switch (axis) {
    case 0: return "AXISXDATA";
    case 1: return "AXISYDATA";
    case 2: return "AXISZDATA";
    case 3: return "AXISSPDATA";
    case kNoAxis: return "COMMDATA";
    default: return nullptr;
    }
}

// The fault value of a datum the faults know on the axis; null for every other one.
const char* FaultValue(int axis, const std::string& number) {
    // Axis 3 takes neither branch: it has a section but no fault table. Its data can still be read
    // and compared through CompareDatum, yet they are never planted.
    if (axis >= 0 && axis <= 2) {
        for (const DatumFault& f : kAxisFaults)
            if (SameNoCase(number, f.number)) return f.value;
    } else if (axis == kNoAxis) {
        for (const DatumFault& f : kGeneralFaults)
            if (SameNoCase(number, f.number)) return f.value;
    }
    return nullptr;
}

// An inverter's standard value: a decimal text, anything else counts as 0.
int StandardInteger(const std::string& text) {
    // from_chars skips neither blanks nor a plus sign, so both are stepped over first. A blank or
    // empty text gives 0.
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return 0;
    int value = 0;
    const char* first = text.data() + b;
    if (*first == '+') ++first;
    // Parsing stops at the first character that is not a digit, so "12.5" gives 12. A number too
    // large for int sets the error code and gives 0.
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec != std::errc() || end == first) return 0;
    return value;
}

// Pads to at least eight digits: 6 yields "110" and becomes "00000110", and 0 becomes eight zeros.
// A value above 255 keeps all its digits and comes out longer; a negative one shows its unsigned
// bit pattern.
std::string Binary8(int value) {
    std::string bits;
    for (unsigned v = static_cast<unsigned>(value); v; v >>= 1) bits.insert(bits.begin(), v & 1 ? '1' : '0');
    if (bits.size() < 8) bits.insert(0, 8 - bits.size(), '0');
    return bits;
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The parameter text split as the library splits it.
CFaultParam SplitParamText(const std::string& text) {
    // The id and the two empty texts are fillers; callers read only the axis and the number that
    // Set takes from the text.
    CFaultParam p;
    p.Set(0, text, {}, {});
    return p;
}

}  // namespace

// The current text of a controller datum against its standard: 1 when they are equal ignoring
// case. Without the panel, or when it lacks the datum, nothing is standard.
static bool CompareDatum(CEDeviceLabModel& model, int axis, const std::string& number, std::string& current,
                         std::string& standard) {
    current.clear();
    const char* section = SectionOfAxis(axis);
    // Looked up before the early returns, so GetParamValueText can show the standard even when the
    // current value cannot be read and stays empty.
    standard = section ? model.GetParamStandardValue("SIEMENS802C", section, number) : std::string();
    CLabControllerWindow* panel = CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S);
    if (!section || !panel) return false;
    int value = 0, isInteger = 0;
    if (!panel->ReadMachineData(section, number, value, isInteger)) return false;
    // The shape of the standard picks the notation. For a datum not flagged as integer with an
    // eight-character standard, 15 is compared as "00001111"; otherwise it is compared as "15".
    // The comparison is textual, so a standard spelled "15.0" would not equal 15.
    current = !isInteger && standard.size() == 8 ? Binary8(value) : std::to_string(value);
    return ::strcasecmp(current.c_str(), standard.c_str()) == 0;
}

// Entries are matched to a device by element id and to library parameters by parameter id.
// Planting changes the device or panel only; the entry's points and repaired flag stay as they
// are.
void CEDeviceLabModel::ApplyParamFaults() {
    const auto& params = m_faultLibrary.GetFaultParams();
    for (const auto& e : m_elements) {
        const bool controller = IsController(*e);
        ILabParamDevice* inverter = controller ? nullptr : ParamInverter(*e);
        if (!controller && !inverter) continue;
        for (const tag_ParamStruct& entry : m_faultParamList) {
            if (entry.elementId != e->GetEID()) continue;
            for (const auto& p : params) {
                if (p->GetId() != entry.paramId) continue;
                if (inverter) {
                    inverter->ApplyParamFault(p->GetNumber(), p->GetAxis());
                    continue;
                }
                const int axis = AxisIndex(*p);
                // Null for an unknown axis as well, so the check below also guarantees that
                // SectionOfAxis returns a section for the write.
                const char* value = FaultValue(axis, p->GetNumber());
                if (!value) continue;
                if (CLabControllerWindow* panel = CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S))
                    panel->WriteMachineData(SectionOfAxis(axis), p->GetNumber(), value);
            }
        }
    }
}

// FaultValue serves only as a membership test here: a datum without a fault row is never standard,
// whatever it holds. The element is not consulted, since the value comes from the panel.
bool CEDeviceLabModel::IsMachineDatumStandard(const CLibElem&, int axis, const std::string& number) {
    if (!FaultValue(axis, number)) return false;
    std::string current, standard;
    return CompareDatum(*this, axis, number, current, standard);
}

// The parameter id is ignored and the text alone selects the value. An unknown element, or one
// that is neither controller nor parameter inverter, counts as not standard.
int CEDeviceLabModel::IsParamStandard(int eid, int, const std::string& paramText) {
    CLibElem* e = FindElement(eid);
    if (!e) return 0;
    if (IsController(*e)) {
        const CFaultParam p = SplitParamText(paramText);
        return IsMachineDatumStandard(*e, AxisIndex(p), p.GetNumber()) ? 1 : 0;
    }
    // The Omron is examined like the 7200MA, against the 7200MA's standards.
    if (ILabParamDevice* inverter = ParamInverter(*e))
        return inverter->CheckParam(paramText, StandardInteger(GetParamStandardValue("7200MA", paramText, ""))) ? 1 : 0;
    return 0;
}

// Each run start is an index into the library parameters, and the system name found there selects
// the device class. Entries of elements that match no run keep their previous flag.
void CEDeviceLabModel::UpdateParamRepairFlags() {
    std::vector<int> runs;
    if (!ListParamDeviceRuns(runs)) return;
    const auto& params = m_faultLibrary.GetFaultParams();
    auto firstParam = [&](int id) -> const CFaultParam* {
        for (const auto& p : params)
            if (p->GetId() == id) return p.get();
        return nullptr;
    };
    for (int start : runs) {
        const std::string type = params[static_cast<size_t>(start)]->GetSystemName();
        for (const auto& e : m_elements) {
            const bool controller = SameNoCase(type, "SIEMENS802C") && IsController(*e);
            ILabParamDevice* inverter = nullptr;
            if ((SameNoCase(type, "7200MA") && IsClass(*e, "CEDeviceConverter7200MA")) ||
                (SameNoCase(type, "Omron3G3JZA2007") && IsClass(*e, "CEDeviceConverterOmron3G3JZA2007")) ||
                (SameNoCase(type, "7200CX") && IsClass(*e, "CEDeviceConverter7200CX")))
                inverter = ParamInverter(*e);
            if (!controller && !inverter) continue;
            for (tag_ParamStruct& entry : m_faultParamList) {
                if (entry.elementId != e->GetEID()) continue;
                // Cleared before the lookup, so an entry whose parameter id is not in the library
                // ends up as not repaired.
                entry.repaired = 0;
                const CFaultParam* p = firstParam(entry.paramId);
                if (!p) continue;
                if (controller) {
                    entry.repaired = IsMachineDatumStandard(*e, AxisIndex(*p), p->GetNumber()) ? 1 : 0;
                } else {
                    // Inverters are asked with the whole parameter name, while the controller
                    // branch needs it split into axis and number.
                    const int standard = StandardInteger(GetParamStandardValue("7200MA", p->GetName(), ""));
                    entry.repaired = inverter->CheckParam(p->GetName(), standard) ? 1 : 0;
                }
            }
        }
    }
}

void CEDeviceLabModel::GetParamValueText(int eid, const std::string& paramText, std::string& current, int& equal,
                                         std::string& standard) {
    // Equality is the starting assumption: an unknown element or a device without parameters
    // returns 1 with both texts empty.
    equal = 1;
    current.clear();
    standard.clear();
    CLibElem* e = FindElement(eid);
    if (!e) return;
    if (IsController(*e)) {
        const CFaultParam p = SplitParamText(paramText);
        // No fault table is consulted here, so a datum that IsParamStandard rejects for lack of a
        // row can still be reported equal.
        if (!CompareDatum(*this, AxisIndex(p), p.GetNumber(), current, standard)) equal = 0;
        return;
    }
    ILabParamDevice* inverter = ParamInverter(*e);
    if (!inverter) return;
    int raw = 0, decimals = 0;
    inverter->GetParamValue(paramText, raw, decimals);
    standard = GetParamStandardValue("7200MA", paramText, "");
    const int s = StandardInteger(standard);
    // The comparison uses the unscaled integer; the scaling below affects only the displayed
    // texts.
    if (!inverter->CheckParam(paramText, s)) equal = 0;
    // The device stores scaled integers: raw 150 reads 15.0 with one decimal and 1.50 with two,
    // padded to six characters. With no decimals the standard keeps its original text.
    switch (decimals) {
    case 0: current = std::to_string(raw); break;
    case 1:
        current = Format("%6.1f", raw / 10.0);
        standard = Format("%6.1f", s / 10.0);
        break;
    case 2:
        current = Format("%6.2f", raw / 100.0);
        standard = Format("%6.2f", s / 100.0);
        break;
    // Any other count of decimals leaves the current text empty and the standard unformatted.
    default: break;
    }
}
