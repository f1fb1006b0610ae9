#pragma once
// The first screen of PMCDGN: the PMC title data and the soft keys TITLE, STATUS, ALARM and
// TRACE. Its index tells the menu which diagnosis screen is active; ALARM and TRACE have no screen.
#include "controllers/fanuc0i/pmcscreens/PmcRows.h"

#include <vector>

namespace fanuc0i {

class IPmcCrt;

class PlcTitleScreen {
public:
    enum Index { kTitle = 0, kStatus = 1, kAlarm = 2, kTrace = 3 };
    int Index() const { return m_index; }
    bool ListShown() const { return m_listShown; }
    const std::vector<PmcRow>& Rows() const { return m_rows; }
    void ShowList() { m_listShown = true; }
    void SetSoftKeys(IPmcCrt& crt) const;
    // Captions, then the list and the marked key by the index.
    void Refresh(IPmcCrt& crt);
    void SetHeader(IPmcCrt& crt) const;
    void OnSoftKey(int n);
    void Reset() { m_index = kTitle; }

private:
    int m_index = kTitle;
    bool m_listShown = false;
    std::vector<PmcRow> m_rows = PmcTitleRows();
};

}  // namespace fanuc0i
