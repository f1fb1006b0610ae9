#pragma once
// The parameter set-up menu of the FANUC 0i SYSTEM group without its window: fourteen items on
// two menu pages of ten rows, the cursor on the item column from row 2, the page keys toggling the
// pages, the operation flag and SELECT opening the axis, servo or spindle set-up page by the
// state it sets.
#include "controllers/fanuc0i/core/Fanuc0iDiagnosis.h"

#include <functional>
#include <string>
#include <vector>

namespace fanuc0i {

class CDgnosMenu {
public:
    // 0 reset, 1 the menu list, else the item index of the set-up page open.
    enum State { kReset = 0, kList = 1, kAxis = 2, kServo = 5, kMotor = 8 };
    static constexpr int kItems = 14, kRowsPerPage = 10, kFirstRow = 2, kCursorColumn = 2;
    // A text of the menu's language section by key.
    using Lookup = std::function<std::string(const char*)>;

    explicit CDgnosMenu(Lookup lookup);

    const std::vector<PMC>& Items() const { return m_items; }
    // The items of the menu page shown, in row order.
    std::vector<const PMC*> PageItems() const;
    // The menu texts again (another language).
    void ReloadTexts();

    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    bool Operation() const { return m_operation; }
    void SetOperation(bool on) { m_operation = on; }
    int Page() const { return m_page; }
    int CursorRow() const { return m_cursorRow; }
    int LastRow() const { return m_lastRow; }
    // The rows of the page, as the list is filled (the last row follows the page).
    void Fill();

    void Reset();
    // State 1: the cursor between row 2 and the last row; both turn the operation flag off.
    void CursorUp();
    void CursorDown();
    // State 1: the other menu page, the cursor on row 9 (PAGE UP) or row 2 (PAGE DOWN).
    void PageUp();
    void PageDown();
    // The item text under the cursor, empty past the page's rows.
    std::string SelectedText() const;
    // SELECT: the first item of the page whose text equals `text` opens its page, if it has one.
    void Select(const std::string& text);

private:
    void SetTexts(PMC& item) const;
    Lookup m_lookup;
    std::vector<PMC> m_items;
    int m_state = kReset;
    bool m_operation = false;
    int m_page = 0;
    int m_cursorRow = kFirstRow;
    int m_lastRow = 9;
};

}  // namespace fanuc0i
