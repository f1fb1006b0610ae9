/*
 * Keeps the eight rows of the list together with a cursor, and writes an entered value into them.
 * The constructor lays out names and starting values; ReloadTexts later looks up names alone and
 * leaves the info texts. Input takes the name at the cursor row and hands it to SetItemValue,
 * which finds the rows by that name and picks the column from the cursor.
 */
#include "controllers/fanuc0i/core/Fanuc0iAxisAdjust.h"

#include "platform/Codepage.h"

#include <cstdio>

namespace fanuc0i {

CAxisAdjust::CAxisAdjust(const Lookup& lookup) {
    auto t = [&](const char* key) { return lookup ? lookup(key) : std::string(); };
    struct Row {
        std::string name1, info1, name2, info2;
    };
    const Row rows[kItems] = {
        {t("NAME01"), "", t("NAME02"), ""},   {t("NAME11"), "", "1", ""},         {t("NAME21"), "", "S1", ""},
        {"", t("INFO31"), "", t("INFO32")},   {t("NAME41"), "10", t("NAME42"), ""}, {t("NAME51"), "10", t("NAME21"), "10"},
        {t("NAME61"), "30", "", ""},          {t("NAME71"), "14170", "", ""},
    };
    for (int i = 0; i < kItems; ++i) {
        DGNOSMENU item;
        item.name1 = rows[i].name1;
        item.info1 = rows[i].info1;
        item.name2 = rows[i].name2;
        item.info2 = rows[i].info2;
        item.index = i;
        m_items.push_back(std::move(item));
    }
}

const std::string& CAxisAdjust::Cell(const DGNOSMENU& item, int column) {
    switch (column) {
    case 0: return item.name1;
    case 1: return item.info1;
    case 2: return item.name2;
    default: return item.info2;
    }
}

void CAxisAdjust::SetItemValue(const std::string& name, const std::string& value) {
    for (DGNOSMENU& item : m_items) {
        // Rows are matched by name, but the column comes from the cursor alone: with the cursor at
        // row 1, column 2, a matching row takes the value in name2, whatever its own number.
        if (kt::Cp936CompareNoCase(item.name1, name) != 0) continue;
        if (m_cursorColumn == 1) item.info1 = value;
        else if (m_cursorRow < 3) item.name2 = value;
        else item.info2 = value;
    }
}

bool CAxisAdjust::CursorNamed() const {
    // SetCursor stores a row unchecked, so the range is tested here before the row is used as an
    // index; Input relies on it too.
    return m_cursorRow >= 0 && m_cursorRow < kItems && !kt::Cp936Trim(m_items[size_t(m_cursorRow)].name1).empty();
}

void CAxisAdjust::Input(const std::string& value) {
    if (!CursorNamed() || value.empty()) return;
    SetItemValue(kt::Cp936Trim(m_items[size_t(m_cursorRow)].name1), value);
}

void CAxisAdjust::ReloadTexts(const Lookup& lookup) {
    char key[24];
    for (int e = 0; e < kItems; ++e) {
        DGNOSMENU& item = m_items[size_t(e)];
        std::snprintf(key, sizeof key, "NAME%d1", e);
        item.name1 = lookup ? lookup(key) : std::string();
        std::snprintf(key, sizeof key, "NAME%d2", e);
        item.name2 = lookup ? lookup(key) : std::string();
    }
    // The loop has just overwritten these two fixed texts, so they are put back.
    m_items[1].name2 = "1";
    m_items[2].name2 = "S1";
}

}  // namespace fanuc0i
