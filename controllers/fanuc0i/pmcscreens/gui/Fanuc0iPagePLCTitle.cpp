#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCTitle.h"

#include "controllers/fanuc0i/pmcscreens/PlcTitleScreen.h"
#include "controllers/fanuc0i/pmcscreens/gui/PmcLists.h"
#include "ui/CNCListCtrl.h"

CFanuc0iPagePLCTitle::CFanuc0iPagePLCTitle(fanuc0i::PlcTitleScreen& screen, QWidget* parent)
    : QWidget(parent), m_screen(screen), m_list(fanuc0i::MakePmcList(this, {{"NAME2", 160}, {":", 10}, {"INFO.2", 220}})) {
    // Its rows of name and text have no heading on the screen.
    m_list->SetHeaderHeight(0);
    fanuc0i::PaintPmcBackground(*this);
}

void CFanuc0iPagePLCTitle::SetPageFont(const QFont& font) { m_list->SetListFont(font); }

void CFanuc0iPagePLCTitle::ShowList() {
    fanuc0i::FillListRows(*m_list, m_screen.Rows(), 10);
    m_list->setGeometry(rect());
    m_list->show();
}

void CFanuc0iPagePLCTitle::Show() { m_list->setVisible(m_screen.ListShown()); }
