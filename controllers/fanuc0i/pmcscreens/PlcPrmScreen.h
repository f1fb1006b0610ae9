#pragma once
// PMCPRM: the PMC timers, counters, keep relays, data-table control and settings, one table at a
// time by soft key. The contents are fixed at creation; nothing edits or saves them.
#include "controllers/fanuc0i/pmcscreens/PmcRows.h"

#include <array>
#include <string>
#include <vector>

namespace fanuc0i {

class IPmcCrt;

class PlcPrmScreen {
public:
    // Tables 0 and 1 are both the timers.
    enum Table { kTimer = 0, kTimer1 = 1, kCounter = 2, kKeepRelay = 3, kData = 4, kSetting = 5 };
    static constexpr int kEntries = 99;
    struct Entry {
        std::array<std::string, 4> texts;
    };
    struct DataEntry {
        std::string name, parameter, type, count;
        int data = 32;
        int group = 0;
    };

    PlcPrmScreen();
    int Table() const { return m_table; }
    // The list of a table: 0 timers, 1 counters, 2 keep relays, 3 data tables, 4 settings.
    static int ListOf(int table) { return table <= kTimer1 ? 0 : table - 1; }
    static int ColumnsOf(int list);
    // Empties and fills the current table's cells.
    const PmcCells& ShowPage();
    const PmcCells& Cells() const { return m_cells; }
    void SetSoftKeys(IPmcCrt& crt) const;
    void SetHeader(IPmcCrt& crt) const;
    // Soft key k: table k; KEEPL and SETTING do nothing in the setting table.
    void SelectTable(int key);
    void ResetTable() { m_table = kTimer; }

private:
    int m_table = kTimer;
    std::vector<Entry> m_timers, m_counters, m_keepRelays, m_settings;
    std::vector<DataEntry> m_data;
    PmcCells m_cells;
};

}  // namespace fanuc0i
