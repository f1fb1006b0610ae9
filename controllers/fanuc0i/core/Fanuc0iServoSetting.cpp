/*
 * Holds the rows of a servo parameter table and a list of information items, and moves a cursor
 * through whichever is active. The caller hands RefreshRows and LoadServoTexts the functions that
 * supply parameter values and texts. m_servoScreen decides which of the two the cursor keys and
 * OnInput work on. OnInput changes only the copy held here and describes the change in its applied
 * argument.
 */
#include "controllers/fanuc0i/core/Fanuc0iServoSetting.h"

#include <algorithm>
#include <cstdio>

namespace fanuc0i {

namespace {

constexpr const char* kRowSection = "PMC";
constexpr const char* kItemSection = "CFanuc0iPageDGNOSServoSet";
// The page shows two pages of five items; a definition asking for more gets these.
constexpr int kMaxItems = 2 * CServoSetting::kInfoRows;
constexpr const char* kAxisPrefix[3] = {"X ", "Y ", "Z "};

// The row names: a key of the page texts, or the fixed text where there is no key.
struct RowName {
    // Exactly one of the two pointers is set in each entry. A row's kind is the index into this
    // table and into kParameters, so both must keep the same order.
    const char* key;
    const char* fixed;
};
constexpr RowName kRowNames[CServoSetting::kRows] = {
    {nullptr, ""},       {"BITINIT", nullptr},   {"MOTORCODE", nullptr}, {nullptr, "AMR"},
    {"CMR", nullptr},    {"FLEXIBLEGEAR", nullptr}, {nullptr, "(N/M)    M"}, {"DIRECTION", nullptr},
    {"BACKPULSE", nullptr}, {"POSPULSE", nullptr}, {"COUNTERCAP", nullptr},
};

std::string Trim(const std::string& text) {
    const size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const size_t e = text.find_last_not_of(" \t");
    return text.substr(b, e - b + 1);
}

std::string Numbered(const char* key, int n) {
    char name[24];
    std::snprintf(name, sizeof name, "%s%d", key, n);
    return name;
}

}  // namespace

void CServoSetting::RefreshRows(const ParamText& param, const PageText& text) {
    if (m_rows.empty()) {
        m_rows.resize(kRows);
        for (int kind = 0; kind < kRows; ++kind) m_rows[size_t(kind)].kind = kind;
    }
    // Names and values are overwritten on each call, so a value entered through OnInput lasts only
    // if the parameter source returns it.
    for (Row& row : m_rows) {
        const RowName& name = kRowNames[size_t(row.kind)];
        row.name = name.key ? text(kRowSection, name.key) : name.fixed;
        // Row 0 is the heading and gets the axis titles; the other rows read their parameter once
        // for each axis.
        for (int axis = 0; axis < 3; ++axis)
            row.value[size_t(axis)] =
                row.kind == 0 ? kAxisPrefix[axis] + text(kRowSection, "AXIS") : param(kParameters[size_t(row.kind)], axis);
    }
}

// The count matters only while the list is empty: a negative one gives no items, and with five
// rows a page 12 becomes 10. Later calls renew the texts and keep entered values.
void CServoSetting::LoadServoTexts(int count, const PageText& text) {
    if (m_items.empty()) {
        m_items.resize(size_t(std::clamp(count, 0, kMaxItems)));
        for (size_t i = 0; i < m_items.size(); ++i) m_items[i].index = int(i);
    }
    for (InfoItem& item : m_items) {
        // The text keys count from 1: item 0 reads NAME1 and TIP1.
        item.name = text(kItemSection, Numbered("NAME", item.index + 1));
        SplitHelp(text(kItemSection, Numbered("TIP", item.index + 1)), item.help);
    }
}

void CServoSetting::SplitHelp(const std::string& tip, std::array<std::string, 4>& lines) {
    std::vector<std::string> parts;
    size_t from = 0;
    // Each round cuts off the part before a separator; what follows the last one is added after
    // the loop. "A&B" gives two lines, "A&B&C&D&E" only A, B and C.
    for (size_t at; (at = tip.find('&', from)) != std::string::npos; from = at + 1) parts.push_back(tip.substr(from, at - from));
    parts.push_back(tip.substr(from));
    // More than three separators: only the first three lines.
    const size_t taken = parts.size() > 4 ? 3 : parts.size();
    for (size_t i = 0; i < taken; ++i) lines[i] = parts[i];
}

// ---- the cursors -------------------------------------------------------------------------------

void CServoSetting::ResetMode() {
    m_mode = 0;
    m_servoScreen = false;
    // The counter follows the item under the cursor, so the next DOWN selects the next row.
    int counter = 0;
    // Leaves out the read-only item: with the cursor on item 4 and that item before it, the
    // counter is 3.
    for (int item = 0; item < InfoItemIndex(); ++item)
        if (item != kReadOnlyItem) ++counter;
    m_infoCounter = counter;
}

// With five rows a page, item 7 is page 1, row 2.
void CServoSetting::SetInfoItem(int item, int counter) {
    m_infoPage = item / kInfoRows;
    m_infoRow = item % kInfoRows;
    m_infoCounter = counter;
}

void CServoSetting::OnCursorDown() {
    if (m_servoScreen) {
        if (++m_servoRow < kDataRows) return;
        m_servoRow = 0;
        // Past the last row the order is column 0, column 1, the Z page, then column 0 again.
        // m_servoColumn keeps its value while the Z page shows, so leaving that page has to set
        // it.
        if (m_zPage) {
            m_zPage = false;
            m_servoColumn = 0;
        } else if (m_servoColumn == 0) {
            m_servoColumn = 1;
        } else {
            m_zPage = true;
        }
        return;
    }
    const int count = int(m_items.size());
    for (int item = InfoItemIndex() + 1; item < count; ++item)
        if (item != kReadOnlyItem) return SetInfoItem(item, m_infoCounter + 1);
    if (count > 0) SetInfoItem(0, 0);
}

void CServoSetting::OnCursorUp() {
    if (m_servoScreen) {
        if (--m_servoRow >= 0) return;
        m_servoRow = kDataRows - 1;
        // The reverse order: the Z page leads back to column 1, and column 0 goes round to the Z
        // page.
        if (m_zPage) {
            m_zPage = false;
            m_servoColumn = 1;
        } else if (m_servoColumn == 1) {
            m_servoColumn = 0;
        } else {
            m_zPage = true;
        }
        return;
    }
    const int count = int(m_items.size());
    for (int item = InfoItemIndex() - 1; item >= 0; --item)
        if (item != kReadOnlyItem) return SetInfoItem(item, m_infoCounter - 1);
    // From the first item round to the last one that takes a value.
    int last = count - 1, positions = 0;
    for (int item = 0; item < count; ++item)
        if (item != kReadOnlyItem) ++positions;
    // When the read-only item is the last, the one before it is taken. The counter leaves that
    // item out, so ten items with one read-only give counter 8.
    if (last == kReadOnlyItem) --last;
    if (last >= 0) SetInfoItem(last, positions - 1);
}

// ---- INPUT ---------------------------------------------------------------------------------------

bool CServoSetting::EditCell(std::string& cell, const std::string& text, bool bitEdit, int bitPosition) {
    if (!bitEdit) {
        cell = text;
        return true;
    }
    if (bitPosition <= 1) {
        if (text.size() != 8) return false;
        cell = text;
        return true;
    }
    // Position 2 is the first character: at position 4 a typed "1" turns 00000000 into 00100000.
    // Positions up to 1 replaced the whole cell above.
    const size_t at = size_t(bitPosition - 2);
    if (text.size() != 1 || at >= cell.size()) return false;
    cell[at] = text[0];
    return true;
}

bool CServoSetting::OnInput(const std::string& typed, bool bitEdit, int bitPosition, Applied& applied) {
    const std::string text = Trim(typed);
    if (text.empty()) return false;
    if (m_servoScreen) {
        // Entry 0 holds the axis titles, so cursor row 0 is entry 1.
        const size_t at = size_t(m_servoRow + 1);
        if (at >= m_rows.size()) return false;
        Row& row = m_rows[at];
        const int axis = CursorAxis();
        if (!EditCell(row.value[size_t(axis)], text, bitEdit, bitPosition)) return false;
        // Reports the whole cell even when a single bit was typed; on a refusal applied stays
        // untouched.
        applied = {true, axis, row.kind, row.value[size_t(axis)]};
        return true;
    }
    const size_t at = size_t(InfoItemIndex());
    if (at >= m_items.size()) return false;
    InfoItem& item = m_items[at];
    item.value[size_t(m_infoAxis)] = text;
    applied = {false, m_infoAxis, item.index, text};
    return true;
}

}  // namespace fanuc0i
