#pragma once
// The list of the PMC edit functions, shown while the menu's second row is in force and no PMC
// page is chosen. Every key is ignored.
#include "controllers/fanuc0i/pmcscreens/PmcRows.h"

#include <QWidget>

#include <vector>

class CCNCListCtrl;

class CFanuc0iPagePLCEdit : public QWidget {
public:
    explicit CFanuc0iPagePLCEdit(QWidget* parent);
    CCNCListCtrl& List() { return *m_list; }
    void SetPageFont(const QFont& font);
    // The rows, at most eight, the list over the whole page.
    void FillList();

private:
    CCNCListCtrl* m_list;
    std::vector<fanuc0i::PmcRow> m_rows = fanuc0i::PmcEditRows();
};
