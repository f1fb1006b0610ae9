/*
 * Holds the fourteen menu items and the cursor, and turns a selection into a state. The items are
 * created once and ReloadTexts only rewrites their texts, so their indexes stay fixed. PageItems
 * cuts out the rows of the current page, and Fill, SelectedText and Select all work from that cut.
 * Fill has to follow a page change, since it sets the last row that CursorDown stops at.
 */
#include "controllers/fanuc0i/core/Fanuc0iDgnosMenu.h"

namespace fanuc0i {

CDgnosMenu::CDgnosMenu(Lookup lookup) : m_lookup(std::move(lookup)) {
    m_items.resize(kItems);
    for (int i = 0; i < kItems; ++i) m_items[size_t(i)].index = i;
    ReloadTexts();
}

void CDgnosMenu::SetTexts(PMC& item) const {
    auto text = [this](const char* key) { return m_lookup ? m_lookup(key) : std::string(); };
    // Items are reused when the language changes, and a case below sets only some of the fields,
    // so all four start empty.
    item.name1.clear();
    item.info1.clear();
    item.name2.clear();
    item.info2.clear();
    switch (item.index) {
    case 0:
    case 10:
        item.name1 = text("NAMEMENU");
        item.name2 = item.index == 0 ? "PAGE:1/2" : "PAGE:2/2";
        break;
    case 1: item.info1 = "1." + text("LINESTART"); break;
    case 2: item.name2 = text("INFOSET"); break;
    case 3: item.name2 = "FSSB(" + text("INFOAMP") + ")"; break;
    case 4: item.name2 = "FSSB(" + text("INFOAXIS") + ")"; break;
    case 5: item.name2 = text("INFOSERVO"); break;
    case 6: item.name2 = text("INFOSERVOP"); break;
    case 7: item.name2 = text("INFOPREC"); break;
    case 8: item.name2 = text("INFOSPDL"); break;
    case 9: item.name2 = text("INFOAUX"); break;
    case 11: item.info1 = "2." + text("LINEADJUST"); break;
    case 12: item.name2 = text("INFOSERVOAD"); break;
    case 13: item.name2 = text("INFOSPDLAD"); break;
    default: break;
    }
}

void CDgnosMenu::ReloadTexts() {
    for (PMC& item : m_items) SetTexts(item);
}

std::vector<const PMC*> CDgnosMenu::PageItems() const {
    std::vector<const PMC*> rows;
    for (int i = 0; i < kRowsPerPage; ++i) {
        const int index = i + m_page * kRowsPerPage;
        // The second page starts at index 10 and ends here at 14, which leaves it four rows and a
        // last row of 3.
        if (index >= int(m_items.size())) break;
        rows.push_back(&m_items[size_t(index)]);
    }
    return rows;
}

void CDgnosMenu::Fill() {
    const int rows = int(PageItems().size());
    if (rows > 0) m_lastRow = rows - 1;
}

void CDgnosMenu::Reset() {
    m_state = kReset;
    m_operation = false;
    // The page is kept, so the cursor goes to row 2 of whichever page is shown.
    m_cursorRow = kFirstRow;
    Fill();
}

void CDgnosMenu::CursorUp() {
    if (m_cursorRow > kFirstRow) {
        --m_cursorRow;
        Fill();
    }
    m_operation = false;
}

void CDgnosMenu::CursorDown() {
    if (m_cursorRow < m_lastRow) {
        ++m_cursorRow;
        Fill();
    }
    m_operation = false;
}

void CDgnosMenu::PageUp() {
    m_cursorRow = 9;
    m_page = m_page == 1 ? 0 : 1;
    Fill();
}

void CDgnosMenu::PageDown() {
    m_cursorRow = kFirstRow;
    m_page = m_page == 0 ? 1 : 0;
    Fill();
}

std::string CDgnosMenu::SelectedText() const {
    const std::vector<const PMC*> rows = PageItems();
    // PageUp can leave the cursor on row 9 of the four-row page, so the row is checked against the
    // page.
    return m_cursorRow >= 0 && m_cursorRow < int(rows.size()) ? rows[size_t(m_cursorRow)]->name2 : std::string();
}

void CDgnosMenu::Select(const std::string& text) {
    for (const PMC* item : PageItems()) {
        if (item->name2 != text) continue;
        // The first match ends the search even if it opens nothing. The text of item 5 sets state
        // 5 (kServo); an empty text meets heading item 1 or 11 and changes nothing.
        if (item->index == kAxis || item->index == kServo || item->index == kMotor) m_state = item->index;
        return;
    }
}

}  // namespace fanuc0i
