#pragma once
// PMCPRM's five lists (timers, counters, keep relays, data tables, settings); only the current
// table's list shows.
#include <QWidget>

#include <array>

class CCNCListCtrl;

namespace fanuc0i {
class PlcPrmScreen;
}

class CFanuc0iPagePLCPrm : public QWidget {
public:
    CFanuc0iPagePLCPrm(fanuc0i::PlcPrmScreen& screen, QWidget* parent);
    // 0 timers, 1 counters, 2 keep relays, 3 data tables, 4 settings.
    CCNCListCtrl& List(int n) { return *m_lists[size_t(n)]; }
    void SetPageFont(const QFont& font);
    // The current table's list filled and shown, the others hidden.
    void Show();

private:
    fanuc0i::PlcPrmScreen& m_screen;
    std::array<CCNCListCtrl*, 5> m_lists{};
};
