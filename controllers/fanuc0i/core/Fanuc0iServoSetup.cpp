/*
 * Checks typed servo values and stores them, and moves the cursor and soft-key state over two
 * screens. Input from either screen ends in WriteServoValue, which returns 0 for a refusal; after
 * a stored value the guidance rows are read again. Items 0, 2 and 4 and the whole parameter screen
 * go to numbered parameters, the other typed items to per-axis tables that CServoSetup objects
 * share. The guidance cursor and its values need ReadPageDefinition first, because until then
 * there are no items. The cell under the parameter cursor decides by its current text whether it
 * is edited bit by bit.
 */
#include "controllers/fanuc0i/core/Fanuc0iServoSetup.h"

#include "common/IniFile.h"
#include "platform/Codepage.h"
#include "platform/DiagnosticLog.h"
#include "platform/Numbers.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cstdio>

namespace fanuc0i {

// All five tables are indexed by axis, 0 X, 1 Y, 2 Z, and start at zero, so before any input the
// direction row shows CW.
std::array<int, 3> g_servoAxisFlag{};
std::array<std::array<int, 2>, 3> g_servoGearRatio{};
std::array<int, 3> g_servoItem6Value{};
std::array<int, 3> g_servoDirection{};
std::array<int, 3> g_servoItem8Value{};

namespace {

// Also the test for a bit parameter, made on its present text and not on its number: "00001010"
// passes, "1010" and an empty text do not.
bool IsBits(const std::string& text) {
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; });
}

// A whole, signed decimal number and nothing else: these values are kept as integers.
bool IsWhole(const std::string& text) {
    // The parsed length must be the whole text: "12a" stops after 2 of 3 characters and is
    // refused. The empty text is excluded first, since a length of 0 would match its size.
    long long value = 0;
    return !text.empty() && kt::ParseIntPrefix(text, value) == text.size();
}

// The guidance items the cursor stops on: the motor name (3) and item 9 take no value.
constexpr int kGuidanceStops[] = {0, 1, 2, 4, 5, 6, 7, 8};

}  // namespace

// Each case checks the complete text before it stores, so a refusal leaves the old value. The axis
// is checked before it becomes an array index.
int WriteServoValue(ISetupParams& params, int screen, int axis, int item, const std::string& typed) {
    const std::string text = kt::Cp936Trim(typed);
    if (text.empty() || axis < 0 || axis > 2) return 0;
    const size_t a = size_t(axis);
    if (screen == 1) {
        // Items of this screen count from 1: item 1 is parameter 2000 and item 10 is 1821.
        if (item < 1 || item > CServoSetup::kParameters) return 0;
        const int number = CServoSetup::kParamNumbers[item - 1];
        // A bit parameter takes eight bits, any other a whole number: a stray character would
        // be kept in the device data.
        if (!(IsBits(params.DisplayText(number, axis)) ? IsBits(text) : IsWhole(text))) return 0;
        return params.SetText(number, axis, text);
    }
    // Any screen number but 1 lands here and is taken as the guidance screen.
    switch (item) {
    case 0: {
        if (text.size() > 2 || text.find_first_not_of("01") != std::string::npos) return 0;
        // A single digit is the lower of the two bits, so "1" becomes "01".
        const std::string bits = text.size() == 1 ? "0" + text : text;
        std::string current = params.DisplayText(1006, axis);
        // Keeps the first six characters of 1006 and replaces the last two: "00100000" with "1"
        // typed becomes "001000" + "01" = "00100001". The resize makes the result eight characters
        // long even when the present text is shorter.
        current.resize(6, '0');
        return params.SetText(1006, axis, current + bits);
    }
    case 1:
        if (text != "0" && text != "1") return 0;
        g_servoAxisFlag[a] = text == "1" ? 1 : 0;
        return 1;
    case 2: return IsWhole(text) ? params.SetText(2020, axis, text) : 0;
    case 4: return IsWhole(text) ? params.SetText(1883, axis, text) : 0;
    case 5: {
        // Splits at the first slash and both halves must be whole numbers: "1/100" gives {1, 100},
        // while "5/" fails on its empty half and "1/2/3" on "2/3".
        const size_t slash = text.find('/');
        if (slash == std::string::npos || !IsWhole(text.substr(0, slash)) || !IsWhole(text.substr(slash + 1))) return 0;
        g_servoGearRatio[a] = {kt::AtoI(text.substr(0, slash)), kt::AtoI(text.substr(slash + 1))};
        return 1;
    }
    case 6:
        if (!IsWhole(text)) return 0;
        g_servoItem6Value[a] = kt::AtoI(text);
        return 1;
    case 7:
        if (kt::Cp936CompareNoCase(text, "CW") == 0) g_servoDirection[a] = 0;
        else if (kt::Cp936CompareNoCase(text, "CCW") == 0) g_servoDirection[a] = 1;
        else return 0;
        return 1;
    case 8:
        if (!IsWhole(text)) return 0;
        g_servoItem8Value[a] = kt::AtoI(text);
        return 1;
    // Item 3 ends here: its motor name is derived from parameter 2020 and has no value of its own.
    default: return 0;
    }
}

// A missing or empty NUM gives -1, which the caller can tell from a definition that lists 0 items.
int ReadServoItemCount(CIniFile& file) {
    const std::string text = file.GetValue("GENERAL", "NUM");
    if (text.empty()) return -1;
    const int n = kt::AtoI(text);
    if (n >= 0 && n <= CServoSetup::kMaxItems) return n;
    // The count later sizes a vector, so it is limited here: 80 gives 64 and -3 gives 0.
    const int used = std::clamp(n, 0, CServoSetup::kMaxItems);
    kt::WriteDiagnostic(file.GetPath() + ": GENERAL NUM=" + kt::FormatInt(n) + " is out of range 0-" + kt::FormatInt(CServoSetup::kMaxItems) +
                        "; " + kt::FormatInt(used) + " is used.");
    return used;
}

// Makes eleven records, the axis heading at 0 and the parameters at 1-10. The indexes are set
// before the refresh, which chooses each record's content by them. The params object is held by
// reference and must outlive this one.
CServoSetup::CServoSetup(ISetupParams& params, Lookup pmc, Lookup texts) : m_params(params), m_pmc(std::move(pmc)), m_texts(std::move(texts)) {
    m_records.resize(kParameters + 1);
    for (int i = 0; i <= kParameters; ++i) m_records[size_t(i)].index = i;
    RefreshParameterValues();
}

bool CServoSetup::ReadPageDefinition(CIniFile& file) {
    // The count is read only while there are no items, so a later call with another definition
    // keeps the number and renews just the texts. A failed read returns before anything is
    // changed.
    if (m_items.empty()) {
        const int n = ReadServoItemCount(file);
        if (n < 0) return false;
        m_items.resize(size_t(n));
    }
    char key[24];
    for (size_t i = 0; i < m_items.size(); ++i) {
        _PARA_STATUS_& item = m_items[i];
        item.index = int(i);
        // Keys count from 1: item 0 takes NAME1 and TIP1.
        std::snprintf(key, sizeof key, "NAME%d", int(i) + 1);
        item.name = m_texts(key);
        std::snprintf(key, sizeof key, "TIP%d", int(i) + 1);
        item.tip = SplitTip(m_texts(key));
    }
    return true;
}

void CServoSetup::RefreshParameterValues() {
    // The two null entries, at 2 and 5, get fixed names below instead of a looked-up text.
    static const char* const kKeys[kParameters] = {"BITINIT", "MOTORCODE", nullptr, "CMR", "FLEXIBLEGEAR", nullptr, "DIRECTION", "BACKPULSE", "POSPULSE", "COUNTERCAP"};
    for (PMC& record : m_records) {
        if (record.index == 0) {
            const std::string axis = m_pmc("AXIS");
            // In a record info1, name2 and info2 are the X, Y and Z columns; name1 is the row's
            // name. Cell relies on this layout.
            record.info1 = "X " + axis, record.name2 = "Y " + axis, record.info2 = "Z " + axis;
            continue;
        }
        const int i = record.index - 1;
        record.name1 = kKeys[i] ? m_pmc(kKeys[i]) : i == 2 ? "AMR" : "(N/M)    M";
        const int number = kParamNumbers[i];
        record.info1 = m_params.DisplayText(number, 0);
        record.name2 = m_params.DisplayText(number, 1);
        record.info2 = m_params.DisplayText(number, 2);
    }
}

void CServoSetup::RefreshGuidanceValues() {
    char text[48];
    // Only positions 0-8 have a value; later items keep their value texts untouched.
    for (size_t p = 0; p < m_items.size() && p <= 8; ++p) {
        for (int axis = 0; axis < 3; ++axis) {
            const size_t a = size_t(axis);
            std::string& value = m_items[p].valueText[a];
            switch (p) {
            case 0: {
                const std::string bits = m_params.DisplayText(1006, axis);
                // Takes the last two characters as a decimal number, which drops a leading zero:
                // "00100001" shows "1" and "00100010" shows "10".
                value = kt::FormatInt(kt::AtoI(bits.size() >= 2 ? bits.substr(bits.size() - 2) : bits));
                break;
            }
            case 1: value = g_servoAxisFlag[a] ? "1" : "0"; break;
            case 2: value = m_params.DisplayText(2020, axis); break;
            // Follows parameter 2020, so storing item 2 changes this row at the next refresh.
            case 3: value = CStateParams::GetServoMotorName(kt::AtoI(m_params.DisplayText(2020, axis))); break;
            // Typing on this row writes 1883, so the row shows 1883.
            case 4: value = m_params.DisplayText(1883, axis); break;
            case 5:
                std::snprintf(text, sizeof text, "%4d/%4d", g_servoGearRatio[a][0], g_servoGearRatio[a][1]);
                value = text;
                break;
            case 6: value = kt::FormatInt(g_servoItem6Value[a]); break;
            case 7: value = g_servoDirection[a] ? "CCW" : "CW"; break;
            default: value = kt::FormatInt(g_servoItem8Value[a]); break;
            }
        }
    }
}

// Row 0 is the heading and 1-10 the parameters; the clamp keeps a stray row inside the records.
// List 1 has the Z column only, so the column counts for list 0 alone.
std::string& CServoSetup::Cell(int list, int row) {
    PMC& record = m_records[size_t(std::clamp(row, 0, kParameters))];
    if (list == 1) return record.info2;
    return m_parameterColumn == 0 ? record.info1 : record.name2;
}

// The cursor row counts from 0, and the + 1 steps over the heading. The cast only lets const
// callers use Cell, which changes nothing itself.
const std::string& CServoSetup::CursorCell() const { return const_cast<CServoSetup*>(this)->Cell(m_parameterList, m_parameterRow + 1); }

bool CServoSetup::BitEdit() const { return m_parameterScreen && IsBits(CursorCell()); }

// States 0 and 2 are the first key sets of the guidance and the parameter screen, 1 and 3 the
// second sets reached from them by SoftKeyNext.
std::array<std::string, 5> CServoSetup::SoftKeys() const {
    switch (m_softKeyState) {
    case 1:
    case 3: return {"@ITEMMODEL", "@ITEMSWITCH", "", "", ""};
    case 2: return {"", "ON:1", "OFF:0", "", "@ITEMINPUT"};
    default: return {"@ITEMSET", "", "", "@ITEMAXISSWITCH", "@ITEMINPUT"};
    }
}

void CServoSetup::ResetGuidanceCursor() {
    m_guidanceItem = 1;
    m_parameterScreen = false;
    m_softKeyState = 0;
}

void CServoSetup::CursorDown() {
    // A new cell starts with the whole cell selected, not with a character of the previous one.
    m_bitIndex = 1;
    if (m_parameterScreen) {
        if (++m_parameterRow <= 9) return;
        m_parameterRow = 0;
        // Going down runs through X, Y and Z, ten rows each, and then back to X.
        if (m_parameterList == 1) m_parameterList = 0, m_parameterColumn = 0;
        else if (m_parameterColumn == 0) m_parameterColumn = 1;
        else m_parameterList = 1;
        return;
    }
    // The next item that takes a value, from the last back to the first.
    const int item = GuidanceItem();
    // The first usable stop is kept for the wrap: from item 2 the next is 4, and from item 8, with
    // nine items, it is 0.
    int next = -1, first = -1;
    for (int stop : kGuidanceStops) {
        if (stop >= int(m_items.size())) break;
        if (first < 0) first = stop;
        if (stop > item && next < 0) next = stop;
    }
    if (first < 0) return;
    next = next < 0 ? first : next;
    // Five items a page: item 7 is page 1, row 2.
    m_guidancePage = next / 5, m_guidanceRow = next % 5;
}

void CServoSetup::CursorUp() {
    m_bitIndex = 1;
    if (m_parameterScreen) {
        if (--m_parameterRow >= 0) return;
        m_parameterRow = 9;
        // The reverse of CursorDown: above the first X row comes the last Z row, and above the
        // first Z row the last Y row.
        if (m_parameterList == 1) m_parameterList = 0, m_parameterColumn = 1;
        else if (m_parameterColumn == 1) m_parameterColumn = 0;
        else m_parameterList = 1;
        return;
    }
    const int item = GuidanceItem();
    int previous = -1, last = -1;
    for (int stop : kGuidanceStops) {
        if (stop >= int(m_items.size())) break;
        last = stop;
        if (stop < item) previous = stop;
    }
    if (last < 0) return;
    // With nothing before the cursor it goes to the last usable stop; from item 4 it goes to 2,
    // passing the motor name.
    previous = previous < 0 ? last : previous;
    m_guidancePage = previous / 5, m_guidanceRow = previous % 5;
}

void CServoSetup::CursorLeft() {
    if (m_parameterScreen) CursorUp();
}

void CServoSetup::CursorRight() {
    if (!m_parameterScreen) return;
    // On a bit parameter the bit cursor walks the cell and its eight characters, then the row.
    if (BitEdit() && m_bitIndex < 9) {
        ++m_bitIndex;
        return;
    }
    // Past the eighth character the cursor goes to the next row, and CursorDown sets the bit index
    // back to 1.
    CursorDown();
}

void CServoSetup::PageUp() {
    m_bitIndex = 1;
    PageDown();
}

void CServoSetup::PageDown() {
    if (m_parameterScreen) {
        m_parameterRow = 8;
        if (m_parameterList == 0) {
            m_parameterList = 1;
        } else {
            m_parameterList = 0;
            m_parameterColumn = 1;
        }
    } else if (m_guidancePage == 1) {
        m_guidancePage = 0, m_guidanceRow = 4;
    } else {
        m_guidancePage = 1, m_guidanceRow = 1;
        m_guidanceItem = int(m_items.size()) - 1;
    }
}

bool CServoSetup::WritesParameter() const {
    if (m_parameterScreen) return true;
    const int item = GuidanceItem();
    if (item < 0 || item >= int(m_items.size())) return false;
    const int index = m_items[size_t(item)].index;
    // These are the guidance items that WriteServoValue stores with SetText. The two must agree,
    // or PARAMETER WRITE would guard the wrong rows.
    return index == 0 || index == 2 || index == 4;
}

void CServoSetup::InputParameter(const std::string& text) {
    std::string& cell = Cell(m_parameterList, m_parameterRow + 1);
    std::string value = cell;
    if (!IsBits(cell)) value = text;
    else if (m_bitIndex <= 1) value = text.size() == 8 ? text : cell;
    else if (text.size() == 1) value[size_t(m_bitIndex - 2)] = text[0];
    // Also ends an input of the wrong length on a bit cell, where value still equals the cell.
    // Otherwise bit index 4 with "1" changes character 2: "00000000" becomes "00100000". A
    // character other than 0 or 1 is refused by WriteServoValue.
    if (value == cell) return;
    const int axis = m_parameterList == 1 ? 2 : m_parameterColumn;
    // The cell shows only what was stored.
    if (!WriteServoValue(m_params, 1, axis, m_parameterRow + 1, value)) return;
    cell = value;
    // Parameter 2020 appears on both screens, so the guidance rows must follow a change made here.
    RefreshGuidanceValues();
}

bool CServoSetup::Input(const std::string& typed) {
    const std::string text = kt::Cp936Trim(typed);
    if (text.empty()) return true;
    // Only this check gives false; a text refused for its form still returns true.
    if (WritesParameter() && !MayWrite()) return false;
    if (m_parameterScreen) {
        InputParameter(text);
        return true;
    }
    const int item = GuidanceItem();
    if (item < 0 || item >= int(m_items.size())) return true;
    // The guidance rows show what was stored, the motor name with its code.
    if (WriteServoValue(m_params, 0, m_axis, m_items[size_t(item)].index, text)) RefreshGuidanceValues();
    return true;
}

void CServoSetup::SetBit(const char* bit) {
    // At bit index 1 a single character changes nothing, because the whole cell takes eight.
    if (BitEdit() && MayWrite()) InputParameter(bit);
}

bool CServoSetup::SoftKey1() {
    if (m_softKeyState != 1 && m_softKeyState != 3) return false;
    ResetGuidanceCursor();
    return true;
}

void CServoSetup::SoftKey2() {
    if (m_softKeyState == 2) {
        SetBit("1");
        return;
    }
    if (m_softKeyState != 1 && m_softKeyState != 3) return;
    const int from = m_softKeyState;
    m_parameterScreen = !m_parameterScreen;
    m_parameterList = 0;
    m_parameterRow = 0;
    m_bitIndex = 1;
    // The key set follows the screen: from state 1 the parameter screen opens with 2, and from
    // state 3 the guidance screen returns with 0.
    if (from == 1 && m_parameterScreen) m_softKeyState = 2;
    if (from == 3 && !m_parameterScreen) m_softKeyState = 0;
}

void CServoSetup::SoftKey3() {
    if (m_softKeyState == 2) SetBit("0");
}

void CServoSetup::SoftKey4() {
    if (m_parameterScreen) return;
    // X, Y, Z and round. Input stores for this axis, so the next typed value goes to the new one.
    m_axis = (m_axis + 1) % 3;
    m_guidanceRow = 0, m_guidancePage = 0, m_guidanceItem = 0;
}

void CServoSetup::SoftKeyNext() {
    // Swaps the two key sets of a screen: 0 with 1, 2 with 3.
    static constexpr int kNext[4] = {1, 0, 3, 2};
    m_softKeyState = kNext[std::clamp(m_softKeyState, 0, 3)];
}

void CServoSetup::SoftKeyReturn() {
    m_parameterScreen = false;
    if (m_softKeyState == 0) ResetGuidanceCursor();
    else if (m_softKeyState != 2) m_softKeyState = 0;
}

}  // namespace fanuc0i
