#pragma once
// The PMC signal STATUS screen over a unit's signal table: eight bytes a page bit by bit, paging
// over the ranges with wrap, an address search and, in force mode, a cursor over the bytes and
// bits that sets or clears the bit under it.
#include "controllers/fanuc0i/pmc/PlcSignalTable.h"
#include "controllers/fanuc0i/pmcscreens/PmcRows.h"

#include <functional>
#include <string>

namespace fanuc0i {

class IPmcCrt;

class PlcStatusScreen {
public:
    static constexpr int kRowsPerPage = 8;
    static constexpr int kListRows = 2 * kRowsPerPage + 2;
    static constexpr int kColumns = 10;

    // Takes over the table's cell hook, so a bit written anywhere shows at once when it is shown.
    explicit PlcStatusScreen(CPlcSignalTable& table);
    ~PlcStatusScreen();
    PlcStatusScreen(const PlcStatusScreen&) = delete;
    PlcStatusScreen& operator=(const PlcStatusScreen&) = delete;

    const PmcCells& Cells() const { return m_cells; }
    // Called after the cells, hot cell or marks changed.
    void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }

    int Record() const { return m_record; }
    int Page() const { return m_page; }
    int Force() const { return m_force; }
    int HotRow() const { return m_hotRow; }
    int Position() const { return m_position; }
    int LastRow() const { return m_lastRow; }
    int CursorLimit() const { return m_cursorLimit; }
    int HotCellRow() const { return m_hotCellRow; }
    int HotCellColumn() const { return m_hotCellColumn; }
    int MarkFirst() const { return m_markFirst; }
    int MarkLast() const { return m_markLast; }

    void ShowPage();
    void RefreshSignalCell(char letter, int byte, int bit);
    void OnPageUp();
    void OnPageDown();
    void OnCursorUp();
    void OnCursorDown();
    void OnCursorLeft();
    void OnCursorRight();
    // The bit under the cursor (a single bit column marked) set or cleared.
    void OnForceOn() { Force(1); }
    void OnForceOff() { Force(0); }
    void ToggleForce();
    // "X8.3", "X8" or "X": the page holding that byte; empty or unknown changes nothing.
    void OnSearch(const std::string& text);
    // The continuation key: force mode on, as FORCE turns it on; nothing while it is on.
    void OnContinue();
    // The menu's return key while force mode is on.
    void ClearForce() { m_force = 0; }
    // Soft keys 1-5 and the continuation key, pad keys by fanuc0i::Key.
    void OnSoftKey(int n, IPmcCrt& crt);
    void OnKey(int key);
    void SetSoftKeys(IPmcCrt& crt) const;
    void SetTitle(IPmcCrt& crt) const;

private:
    const CPlcSignalTable::Range* Current() const;
    int PageCount(const CPlcSignalTable::Range& range) const;
    void Force(int value);
    void SetHotCell(int row, int column);
    void Mark(int first, int last);
    void MarkWholeByte() { Mark(1, 8); }
    void Changed() const;

    CPlcSignalTable& m_table;
    PmcCells m_cells{kListRows, kColumns};
    std::function<void()> m_changed;
    int m_record = -1;
    int m_page = 0;
    int m_force = 0;
    int m_hotRow = 0;
    int m_position = 1;
    int m_lastRow = 16;
    int m_cursorLimit = 8;
    int m_hotCellRow = -1, m_hotCellColumn = 1;
    int m_markFirst = -1, m_markLast = -1;
};

}  // namespace fanuc0i
