/*
 * Reads the spindle page's definition, shows its items, motor list and head and body rows, and
 * stores what is typed or picked. LoadItems must run first: it fills the motor list that name
 * lookups and the list cursor use, then the item values from the parameters. Three flags decide
 * what keys act on: the second soft-key set, the motor list and the head/body view. ApplySelection
 * turns a row and a text into a parameter write or a body value, and a motor change goes through
 * SetMotor, which keeps items, list cursor and parameter 4133 together.
 */
#include "controllers/fanuc0i/core/Fanuc0iSpindleSetup.h"

#include "common/IniFile.h"
#include "platform/Codepage.h"
#include "platform/DiagnosticLog.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace fanuc0i {

// Outlives a reload of the page: LoadItems fills the body rows from it. Row 0 shows no value, so
// entries 1-5 are the ones in use.
std::array<int, 6> g_spindleBodyValues{};

namespace {

// The format must hold exactly one %d; a result longer than 47 characters is cut.
std::string Numbered(const char* format, int n) {
    char key[48];
    std::snprintf(key, sizeof key, format, n);
    return key;
}

// A count of the file brought into [low, high]; a value outside is told.
int Bounded(CIniFile& file, const char* key, int low, int high) {
    const int value = kt::AtoI(file.GetValue("GENERAL", key));
    if (value >= low && value <= high) return value;
    kt::WriteDiagnostic(file.GetPath() + ": GENERAL " + key + "=" + kt::FormatInt(value) + " is out of range " + kt::FormatInt(low) +
                        "-" + kt::FormatInt(high) + "; " + kt::FormatInt(std::clamp(value, low, high)) + " is used.");
    return std::clamp(value, low, high);
}

// The leading decimal number of a text, or none.
bool LeadingInt(const std::string& text, int& out) {
    // Sets out only on success, so a caller's fallback stays otherwise. " -12abc" is accepted for
    // its leading number; "abc" and a lone "+" are not.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    out = kt::AtoI(text);
    return true;
}

}  // namespace

std::array<std::string, 4> SplitTip(const std::string& text) {
    std::array<std::string, 4> lines;
    size_t start = 0, found = 0;
    for (size_t at = text.find('&'); at != std::string::npos; at = text.find('&', start)) {
        if (found < 3) lines[found] = text.substr(start, at - start);
        ++found;
        start = at + 1;
    }
    if (found <= 3) lines[found] = text.substr(start);
    return lines;
}

bool ReadSpindleData(CIniFile& file, SpindleData& out) {
    if (file.GetValue("GENERAL", "NUM").empty()) return false;
    // Collected in a local object, so out is untouched when the definition has no NUM.
    SpindleData data;
    data.items = Bounded(file, "NUM", 0, SpindleData::kMaxItems);
    data.heads = Bounded(file, "HEADNUM", 0, SpindleData::kMaxRows);
    // Body rows beyond the value table are not listed.
    data.bodies = std::min(Bounded(file, "BODYNUM", 0, SpindleData::kMaxRows), int(g_spindleBodyValues.size()));
    const int motors = Bounded(file, "MOTORNUM", 0, SpindleData::kMaxRows);
    for (int k = 1; k <= motors; ++k) {
        // Motor sections count from 1, starting with MOTORITEM1.
        const std::string section = Numbered("MOTORITEM%d", k);
        data.motors.push_back({kt::AtoI(file.GetValue(section, "INDEX")), file.GetValue(section, "ElectricNAME"), file.GetValue(section, "amplifiersNAME")});
    }
    out = std::move(data);
    return true;
}

const SpindleMotor* CSpindleSetup::Motor(int k) const {
    // k counts from 1. Null for 0 or past the end lets the table ask for rows that have no motor.
    return k >= 1 && k <= int(m_data.motors.size()) ? &m_data.motors[size_t(k - 1)] : nullptr;
}

std::string CSpindleSetup::FindMotorName(int code) const {
    for (const SpindleMotor& motor : m_data.motors)
        if (motor.code == code) return motor.name;
    // An empty name also tells ApplySelection that the code is unknown.
    return {};
}

void CSpindleSetup::LocateMotor(int code) {
    // Row 0 on page 0 means no motor is selected, and it stays so when the code is not in the
    // list.
    m_tablePage = 0;
    m_tableRow = 0;
    // Rounds up, so a partly filled last page counts; an empty list gives 0 pages.
    m_tablePageCount = (int(m_data.motors.size()) + kTableRows - 1) / kTableRows;
    for (size_t k = 0; k < m_data.motors.size(); ++k) {
        if (m_data.motors[k].code != code) continue;
        // Rows count from 1 on each page: the motor at k = 0 is page 0, row 1, and the one at k =
        // kTableRows is page 1, row 1. With duplicate codes the first is taken.
        m_tablePage = int(k) / kTableRows;
        m_tableRow = int(k) % kTableRows + 1;
        return;
    }
}

bool CSpindleSetup::LoadItems(CIniFile& file) {
    SpindleData data;
    if (!ReadSpindleData(file, data)) return false;
    // Replaced only after a successful read, so a bad definition leaves the page as it was.
    // LocateMotor and the body loop below work from the new data.
    m_data = std::move(data);
    m_items.clear();
    // Items 4-6 are bit 0 of these parameters. ApplySelection has the same order for writing, and
    // the two must stay equal.
    static constexpr int kBits[3] = {4002, 4010, 4000};
    for (int i = 0; i < m_data.items; ++i) {
        _PARA_STATUS_ item;
        item.index = i;
        item.name = m_lookup(Numbered("ITEMNAME%d", i + 1));
        item.tip = SplitTip(m_lookup(Numbered("ITEMTIP%d", i + 1)));
        std::string shown;
        // Items 0 and 1 both come from 4133: the motor's code, and the row that shows its name.
        if (i <= 1) shown = m_params.DisplayText(4133, -1);
        else if (i == 2) shown = m_params.DisplayText(3741, -1);
        else if (i == 3) shown = m_params.DisplayText(3751, -1);
        else if (i <= 6) {
            shown = m_params.DisplayText(kBits[i - 4], -1);
            // Bit 0 is the last character, so "00000101" shows "1". An empty text is kept apart
            // because size() - 1 would wrap round.
            shown = shown.empty() ? std::string() : shown.substr(shown.size() - 1);
        }
        if (i <= 6) {
            item.valueText[0] = shown;
            item.value = kt::AtoI(shown);
        }
        if (i == 0) LocateMotor(item.value);
        m_items.push_back(std::move(item));
    }
    m_head.clear();
    for (int i = 0; i < m_data.heads; ++i) {
        DGNOSMENU row;
        row.name1 = m_lookup(Numbered("HEADNAME%d", i + 1));
        row.info1 = i == 0 ? "1" : i == 1 ? "S1" : "";
        row.index = i;
        m_head.push_back(std::move(row));
    }
    m_body.clear();
    for (int i = 0; i < m_data.bodies; ++i) {
        DGNOSMENU row;
        row.name1 = m_lookup(Numbered("BODYNAME%d", i + 1));
        if (i > 0) row.info1 = kt::FormatInt(g_spindleBodyValues[size_t(i)]);
        row.index = i;
        m_body.push_back(std::move(row));
    }
    return true;
}

std::array<std::array<std::string, 3>, 8> CSpindleSetup::MainRows() const {
    std::array<std::array<std::string, 3>, 8> rows;
    rows[0] = {m_lookup("SPINDLE") + "    :", "S1", m_selectingMotor ? "" : "    PAGE 1/1"};
    for (int r = 1; r <= kShownItems; ++r) {
        // An item the file does not have shows an empty row.
        if (r - 1 >= int(m_items.size())) continue;
        const _PARA_STATUS_& item = m_items[size_t(r - 1)];
        // Row 2 is item 1, whose value is also the motor code, so it is shown as the name found
        // for it.
        rows[size_t(r)] = {item.name, " ", r == 2 ? FindMotorName(item.value) : kt::FormatInt(item.value)};
    }
    return rows;
}

std::array<std::string, 4> CSpindleSetup::TipLines() const {
    std::array<std::string, 4> lines;
    if (m_selectedItem < 0 || m_selectedItem >= int(m_items.size())) return lines;
    // Works on a copy; the item keeps its "temp" markers.
    lines = m_items[size_t(m_selectedItem)].tip;
    for (std::string& line : lines)
        if (line == "temp") line = " ";
    return lines;
}

std::array<std::array<std::string, 3>, 8> CSpindleSetup::TableRows() const {
    std::array<std::array<std::string, 3>, 8> rows;
    const int pages = (int(m_data.motors.size()) - 1) / kTableRows + 1;
    char page[32];
    std::snprintf(page, sizeof page, "PAGE:%d/%d", m_tablePage + 1, std::max(1, pages));
    rows[0] = {" ", "", page};
    rows[1] = {m_lookup("LISTCODE"), m_lookup("LISTMOTORNAME"), m_lookup("LISTAMP")};
    for (int r = 2; r <= 7; ++r) {
        // Screen row 2 is the first motor row: on page 0 it asks for motor 1, on page 1 for motor
        // kTableRows + 1.
        const SpindleMotor* motor = Motor(m_tablePage * kTableRows + r - 1);
        rows[size_t(r)] = motor ? std::array<std::string, 3>{kt::FormatInt(motor->code), motor->name, motor->amplifier}
                                : std::array<std::string, 3>{"0", "", ""};
    }
    return rows;
}

std::array<std::string, 5> CSpindleSetup::SoftKeys() const {
    // Tested in the order SoftKey1 and SoftKey2 use, so the captions match what the keys do.
    if (m_secondSet) return {"ITEMMODEL", "ITEMSWITCH", "", "", ""};
    if (m_selectingMotor) return {"ITEMSELECT", "ITEMBACK", "", "", "ITEMINPUT"};
    if (m_codeRowSelected) return {"ITEMSET", "ITEMCODE", "", "", "ITEMINPUT"};
    return {"ITEMSET", "", "", "", "ITEMINPUT"};
}

void CSpindleSetup::SetMotor(int code, const std::string& name) {
    // Both the code item and the name item carry the code, because MainRows looks the name up from
    // the value of item 1.
    for (int i : {0, 1})
        if (_PARA_STATUS_* item = Item(i)) item->value = code, item->valueText[0] = name;
    LocateMotor(code);
    m_params.SetInt(4133, code);
}

void CSpindleSetup::ApplySelection(int row, const std::string& text, int fallback) {
    int value = fallback;
    // A typed text without a number is refused: storing the fallback would clear the value.
    if (!LeadingInt(text, value) && !text.empty() && !m_selectingMotor) return;
    // In the motor list the typed text is ignored and the motor under the list cursor counts. A
    // row without a motor stores code 0 with no name.
    if (m_selectingMotor) {
        if (row != 1) return;
        const SpindleMotor* motor = Motor(m_tablePage * kTableRows + m_tableRow);
        SetMotor(motor ? motor->code : 0, motor ? motor->name : std::string());
        return;
    }
    if (m_headBodyView) {
        // Rows 1-5 fit the six-entry value table. The row shows the text as typed until LoadItems
        // builds it again from the stored number.
        if (row < 1 || row > 5) return;
        g_spindleBodyValues[size_t(row)] = value;
        if (row < int(m_body.size())) m_body[size_t(row)].info1 = text;
        return;
    }
    if (row == 1) {
        const std::string name = FindMotorName(value);
        // A code that is not in the motor list is refused, and the old motor stays.
        if (!name.empty()) SetMotor(value, name);
        return;
    }
    if (row >= 5) {
        // These rows are single bits: row 5 is 4002, row 6 is 4010, row 7 is 4000. Any other
        // number leaves bit and item unchanged.
        if (value != 0 && value != 1) return;
        static constexpr int kBits[3] = {4002, 4010, 4000};
        if (row <= 7) m_params.SetBit(kBits[row - 5], 0, value);
        if (_PARA_STATUS_* item = Item(row - 1)) item->value = value;
        return;
    }
    if (row >= 2) {
        if (_PARA_STATUS_* item = Item(row - 1)) item->value = value;
        // Main rows count from 1, so row 3 is item 2, which LoadItems reads from 3741, and row 4
        // is item 3, read from 3751.
        if (row == 3) m_params.SetInt(3741, value);
        if (row == 4) m_params.SetInt(3751, value);
    }
}

void CSpindleSetup::CursorUp() {
    if (m_headBodyView) {
        if (m_bodyRow > 1) --m_bodyRow;
    } else if (m_selectingMotor) {
        // Above the first row the cursor goes to the last row of the previous page; on page 0 it
        // stays at row 1.
        if (--m_tableRow < 1) {
            if (m_tablePage == 0) {
                m_tableRow = 1;
            } else {
                --m_tablePage;
                m_tableRow = kTableRows;
            }
        }
    } else {
        m_selectedItem = std::max(0, m_selectedItem - 1);
        // The motor name row is never selected.
        if (m_selectedItem == 1) m_selectedItem = 0;
        // This flag adds the ITEMCODE key, which opens the motor list from the code row.
        m_codeRowSelected = m_selectedItem == 0;
    }
}

void CSpindleSetup::CursorDown() {
    if (m_headBodyView) {
        if (m_bodyRow < 4) ++m_bodyRow;
    } else if (m_selectingMotor) {
        if (++m_tableRow > kTableRows) {
            if (m_tablePage + 1 < m_tablePageCount) {
                ++m_tablePage;
                m_tableRow = 1;
            } else {
                // On the last page the cursor stops at the last row and does not wrap.
                m_tablePage = std::max(0, m_tablePageCount - 1);
                m_tableRow = kTableRows;
            }
        }
    } else {
        if (++m_selectedItem >= int(m_items.size())) m_selectedItem = 6;
        // Steps over the motor name: from item 0 down goes to 2.
        if (m_selectedItem == 1) m_selectedItem = 2;
        m_codeRowSelected = m_selectedItem == 0;
    }
}

void CSpindleSetup::PageUp() {
    // The row is kept, so only the page part of the selected motor changes.
    if (!m_headBodyView && m_selectingMotor && m_tablePage > 0) --m_tablePage;
}

void CSpindleSetup::PageDown() {
    if (!m_headBodyView && m_selectingMotor && m_tablePage < m_tablePageCount - 1) ++m_tablePage;
}

void CSpindleSetup::Input(const std::string& typed) {
    const std::string text = kt::Cp936Trim(typed);
    if (m_headBodyView) {
        if (m_bodyRow >= 0 && m_bodyRow < int(m_body.size())) m_body[size_t(m_bodyRow)].info1 = text;
        return;
    }
    // Items count from 0 and main rows from 1: item 2 is row 3.
    if (!text.empty()) ApplySelection(m_selectedItem + 1, text, 0);
}

bool CSpindleSetup::SoftKey1() {
    if (m_secondSet) {
        m_codeRowSelected = true;
        m_selectedItem = 0;
        return true;
    }
    if (m_selectingMotor) {
        // Must run while m_selectingMotor is still set. Without it the empty text would count as
        // code 0 typed on the code row.
        ApplySelection(1, "", 0);
        m_selectingMotor = false;
        m_codeRowSelected = true;
        return false;
    }
    m_params.CacheSpindle();
    return false;
}

void CSpindleSetup::SoftKey2() {
    if (m_secondSet) {
        m_headBodyView = !m_headBodyView;
    } else if (m_selectingMotor) {
        // Leaves the list without storing, so the motor in use stays.
        m_selectingMotor = false;
        m_selectedItem = 0;
    } else if (m_selectedItem == 0) {
        // The list opens only from the motor code item; on other items the key does nothing.
        m_selectingMotor = true;
    }
}

void CSpindleSetup::SoftKey5(const std::string& typed) {
    const std::string text = kt::Cp936Trim(typed);
    if (text.empty()) return;
    // The body cursor already counts as ApplySelection's rows do, so only the item needs the + 1.
    ApplySelection(m_headBodyView ? m_bodyRow : m_selectedItem + 1, text, 0);
}

bool CSpindleSetup::SoftKeyReturn() {
    // An open motor list is closed first and the rest of the page state stays; only a further
    // press resets the view and the cursor.
    if (m_selectingMotor) {
        m_selectingMotor = false;
        m_codeRowSelected = true;
    } else {
        m_secondSet = false;
        m_headBodyView = false;
        m_bodyRow = 1;
        m_codeRowSelected = false;
        m_selectedItem = 0;
        m_tablePage = 0;
        m_tablePageCount = 0;
        m_tableRow = 0;
    }
    return !m_secondSet;
}

}  // namespace fanuc0i
