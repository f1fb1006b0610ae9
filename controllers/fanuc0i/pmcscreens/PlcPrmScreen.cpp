#include "controllers/fanuc0i/pmcscreens/PlcPrmScreen.h"

#include "controllers/fanuc0i/pmcscreens/PmcCrt.h"

namespace fanuc0i {

PlcPrmScreen::PlcPrmScreen() {
    for (int i = 0; i < kEntries; ++i) {
        m_timers.push_back({{PmcFormat("%02d", i + 1), "0", PmcFormat("T%02d", i), ""}});
        m_counters.push_back({{PmcFormat("%02d", i + 1), "0", PmcFormat("C%02d", i), "0"}});
        m_keepRelays.push_back({{PmcFormat("K%02d", i), "0", PmcFormat("%08d", i), ""}});
        m_data.push_back({PmcFormat("D%04d", i), PmcFormat("%08d", i), "0", "", 32, i + 1});
    }
    static const char* const kSettings[][3] = {
        {"SIGNAL TRACE START", "0", "(0:MANUAL 1::AUTO)"},   {"SIGNAL TRIGGER START", "0", "(0:MANUAL 1::AUTO)"},
        {"EDIT ENABLE", "0", "(0:NO  1:YES)"},               {"WRITE TO F-ROM(EDIT)", "0", "(0:NO  1:YES)"},
        {"RAM WRITE ENABLE", "0", "(0:NO  1:YES)"},          {"DATA TBL CNTL SCREEN", "0", "(0:YES  1:NO)"},
        {"HIDE PMC PARAM", "0", "(0:NO  1:YES)"},            {"PROTRECT PMC PARAM", "0", "(0:NO  1:YES)"},
        {"HIDE PMC PROGRAM", "0", "(0:NO  1:YES)"},          {"", "", ""},
        {"LADDER START", "0", "(0:AUTO  1:MANUAL)"},         {"ALLOW PMC STOP", "0", "(0:NO  1:YES)"},
        {"PROGRAMMER ENABLE", "1", "(0:NO  1:YES)"},
    };
    for (const auto& s : kSettings) m_settings.push_back({{s[0], s[1], *s[0] ? "=" : "", s[2]}});
}

int PlcPrmScreen::ColumnsOf(int list) { return list == 0 ? 7 : 5; }

const PmcCells& PlcPrmScreen::ShowPage() {
    const int list = ListOf(m_table);
    switch (m_table) {
    case kTimer:
    case kTimer1:
        m_cells = PmcCells(11, ColumnsOf(list));
        for (int half = 0; half < 2; ++half) {
            m_cells.Set(0, 3 * half, "NO.");
            m_cells.Set(0, 3 * half + 1, "ADDRESS");
            m_cells.Set(0, 3 * half + 2, "DATA");
        }
        for (int r = 1; r <= 10; ++r) {
            // The second half starts at timer 11: timer 10 is not shown.
            for (const auto& [column, timer] : {std::pair{0, r - 1}, {3, r + 10}}) {
                const Entry& t = m_timers[size_t(timer)];
                m_cells.Set(r, column, t.texts[0]);
                m_cells.Set(r, column + 1, t.texts[2]);
                m_cells.Set(r, column + 2, t.texts[1]);
            }
        }
        break;
    case kCounter: {
        m_cells = PmcCells(10, ColumnsOf(list));
        int c = 0;
        for (const char* heading : {"NO.", "ADDRESS", "PRESET", "CURRENT"}) m_cells.Set(0, c++, heading);
        for (int r = 1; r <= 9; ++r) {
            const Entry& e = m_counters[size_t(r - 1)];
            m_cells.Set(r, 0, e.texts[0]);
            m_cells.Set(r, 1, e.texts[2]);
            m_cells.Set(r, 2, e.texts[1]);
            m_cells.Set(r, 3, e.texts[3]);
        }
        break;
    }
    case kKeepRelay: {
        m_cells = PmcCells(10, ColumnsOf(list));
        int c = 0;
        for (const char* heading : {"ADDRESS", "DATA", "ADDRESS", "DATA"}) m_cells.Set(0, c++, heading);
        // ADDRESS carries the relay's name, DATA its eight bits.
        for (int r = 1; r <= 9; ++r) {
            for (const auto& [column, relay] : {std::pair{0, r - 1}, {2, r + 9}}) {
                const Entry& k = m_keepRelays[size_t(relay)];
                m_cells.Set(r, column, k.texts[0]);
                m_cells.Set(r, column + 1, k.texts[2]);
            }
        }
        break;
    }
    case kData: {
        m_cells = PmcCells(10, ColumnsOf(list));
        // Five columns: the sixth heading and the data value have no column.
        int c = 0;
        for (const char* heading : {"NO.", "ADDRESS", "PARAMETER", "TYPE", "NO.OF"}) m_cells.Set(0, c++, heading);
        for (int r = 1; r <= 9; ++r) {
            const DataEntry& d = m_data[size_t(r - 1)];
            m_cells.Set(r, 0, PmcFormat("%03d", d.group));
            m_cells.Set(r, 1, d.name);
            m_cells.Set(r, 2, d.parameter);
            m_cells.Set(r, 3, d.type);
            m_cells.Set(r, 4, d.count);
        }
        break;
    }
    default:
        m_cells = PmcCells(10, ColumnsOf(list));
        for (int r = 0; r < 10; ++r) {
            const Entry& s = m_settings[size_t(r)];
            m_cells.Set(r, 0, s.texts[0]);
            m_cells.Set(r, 1, s.texts[2]);
            m_cells.Set(r, 2, s.texts[1]);
            m_cells.Set(r, 3, s.texts[3]);
        }
        break;
    }
    return m_cells;
}

void PlcPrmScreen::SetSoftKeys(IPmcCrt& crt) const {
    static const char* const kTables[] = {"TIMER", "COUNTR", "KEEPL", "DATA", "SETTING"};
    static const char* const kDataTable[] = {"G.DATA", "G.CONT", "NO.SRH", "", "INIT"};
    for (int n = 1; n <= 5; ++n) crt.SetCaption(n, m_table == kData ? kDataTable[n - 1] : kTables[n - 1]);
    crt.SetCaption(6, "");
    crt.SetCaption(7, "+");
}

void PlcPrmScreen::SetHeader(IPmcCrt& crt) const {
    static const char* const kTitles[] = {"PMC PRM (TIMER)", "PMC PRM (TIMER)", "PMC PRM (COUNTR)", "PMC PRM (KEEPRL)", "PMC PRM (DATA)",
                                          "PMC PRM (SETTING)"};
    crt.SetTitle(kTitles[m_table]);
    crt.SetProgramNumber("MONIT");
    crt.SetSequenceNumber("RUN");
}

void PlcPrmScreen::SelectTable(int key) {
    if (key < 1 || key > 5) return;
    if ((key == 3 || key == 5) && m_table == kSetting) return;
    m_table = key;
}

}  // namespace fanuc0i
