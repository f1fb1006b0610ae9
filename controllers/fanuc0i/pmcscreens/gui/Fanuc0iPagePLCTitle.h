#pragma once
// The PMC title data of PMCDGN; the list hides while STATUS, ALARM or TRACE is chosen.
#include <QWidget>

class CCNCListCtrl;

namespace fanuc0i {
class PlcTitleScreen;
}

class CFanuc0iPagePLCTitle : public QWidget {
public:
    CFanuc0iPagePLCTitle(fanuc0i::PlcTitleScreen& screen, QWidget* parent);
    CCNCListCtrl& List() { return *m_list; }
    void SetPageFont(const QFont& font);
    // The ten rows, the list over the page.
    void ShowList();
    // The list shown or hidden as the screen says.
    void Show();

private:
    fanuc0i::PlcTitleScreen& m_screen;
    CCNCListCtrl* m_list;
};
