#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCPrm.h"

#include "controllers/fanuc0i/pmcscreens/PlcPrmScreen.h"
#include "controllers/fanuc0i/pmcscreens/gui/PmcLists.h"
#include "ui/CNCListCtrl.h"

#include <algorithm>

namespace {
constexpr int kHeaderHeight = 18;
}  // namespace

CFanuc0iPagePLCPrm::CFanuc0iPagePLCPrm(fanuc0i::PlcPrmScreen& screen, QWidget* parent) : QWidget(parent), m_screen(screen) {
    fanuc0i::PaintPmcBackground(*this);
    // The keep relays' DATA column is wide enough for the relay's eight bits.
    static const std::vector<std::pair<const char*, int>> kColumns[] = {
        {{"", 30}, {"", 70}, {"", 70}, {"", 30}, {"", 70}, {"", 70}, {"", 5}},
        {{"", 80}, {"", 50}, {"", 120}, {"", 120}, {"", 5}},
        {{"", 60}, {"", 85}, {"", 60}, {"", 85}, {"", 5}},
        {{"", 80}, {"", 100}, {"", 100}, {"", 100}, {"", 5}},
        {{"", 160}, {"", 10}, {"", 10}, {"", 120}, {"", 5}},
    };
    for (size_t n = 0; n < m_lists.size(); ++n) m_lists[n] = fanuc0i::MakePmcList(this, kColumns[n]);
}

void CFanuc0iPagePLCPrm::SetPageFont(const QFont& font) {
    for (CCNCListCtrl* list : m_lists) list->SetListFont(font);
}

void CFanuc0iPagePLCPrm::Show() {
    const int current = fanuc0i::PlcPrmScreen::ListOf(m_screen.Table());
    for (int n = 0; n < int(m_lists.size()); ++n) {
        CCNCListCtrl& list = *m_lists[size_t(n)];
        if (n != current) {
            list.hide();
            continue;
        }
        fanuc0i::FillListCells(list, m_screen.Cells());
        // The headings are the list's first row; on a screen too low for all rows (the lathe's
        // timer table) the empty header gives way, so the last row is not cut off.
        list.SetHeaderHeight(std::clamp(height() - list.GetItemCount() * list.RowHeight(), 0, kHeaderHeight));
        list.setGeometry(rect());
        list.show();
    }
}
