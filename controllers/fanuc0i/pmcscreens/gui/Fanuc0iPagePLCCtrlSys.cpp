#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCCtrlSys.h"

#include "controllers/fanuc0i/pmcscreens/PmcCrt.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCEdit.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCMessage.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCPrm.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCStatus.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCTitle.h"
#include "controllers/fanuc0i/pmcscreens/gui/PmcLists.h"
#include "ui/SkinListCtrl.h"

#include <QResizeEvent>

CFanuc0iPagePLCCtrlSys::CFanuc0iPagePLCCtrlSys(fanuc0i::IPmcCrt& crt, fanuc0i::CPlcSignalTable& table, QWidget* parent)
    : QWidget(parent),
      m_menu(crt, table),
      m_menuList(new CSkinListCtrl(this)),
      m_status(new CFanuc0iPagePLCStatus(m_menu.Status(), this)),
      m_prm(new CFanuc0iPagePLCPrm(m_menu.Prm(), this)),
      m_message(new CFanuc0iPagePLCMessage(this)),
      m_edit(new CFanuc0iPagePLCEdit(this)),
      m_title(new CFanuc0iPagePLCTitle(m_menu.Title(), this)) {
    fanuc0i::PaintPmcBackground(*this);
    m_menuList->SetColors(kt::RGB(0, 0, 0), kt::RGB(192, 195, 203), kt::RGB(192, 195, 203), kt::RGB(0, 0, 0));
    m_menuList->SetRowHeight(15);
    int column = 0;
    for (const auto& [title, width] : {std::pair{"NAME", 80}, {":", 10}, {"INFO.", 220}}) m_menuList->InsertColumn(column++, title, LVCFMT_LEFT, width);
    m_menuList->SetColumnCount(3);
    // The menu's columns have no heading on the screen.
    m_menuList->SetHeaderHeight(0);
    m_menuList->SetCursorCell(-1, 0);
    m_menuList->hide();
    for (QWidget* page : std::initializer_list<QWidget*>{m_status, m_prm, m_message, m_edit, m_title}) page->hide();
}

CFanuc0iPagePLCCtrlSys::~CFanuc0iPagePLCCtrlSys() { m_menu.Status().SetChanged(nullptr); }

void CFanuc0iPagePLCCtrlSys::SetPageFont(const QFont& font) {
    m_menuList->setFont(font);
    m_status->SetPageFont(font);
    m_prm->SetPageFont(font);
    m_message->SetPageFont(font);
    m_edit->SetPageFont(font);
    m_title->SetPageFont(font);
}

void CFanuc0iPagePLCCtrlSys::Layout() {
    fanuc0i::FillListRows(*m_menuList, m_rows, fanuc0i::kPmcMenuRows);
    m_menuList->setGeometry(rect());
    m_menuList->show();
    for (QWidget* page : std::initializer_list<QWidget*>{m_status, m_prm, m_message, m_edit, m_title}) {
        page->setGeometry(rect());
        page->hide();
    }
    m_title->ShowList();
    m_status->Show();
    m_prm->Show();
    m_message->Layout();
    m_edit->FillList();
    for (fanuc0i::IPlcSubPage* page : {m_menu.LadderPage(), m_menu.IoModulePage(), m_menu.IoProgramPage()})
        if (page) page->Layout();
}

void CFanuc0iPagePLCCtrlSys::resizeEvent(QResizeEvent*) { Layout(); }

void CFanuc0iPagePLCCtrlSys::ShowView() {
    if (m_menu.GetLevel() == fanuc0i::PlcMenu::kIdle) return;
    const fanuc0i::PlcMenu::View& view = m_menu.Shown();
    m_menuList->setVisible(view.menuList);
    m_edit->setVisible(view.edit);
    m_title->setVisible(view.title);
    m_status->setVisible(view.status);
    m_prm->setVisible(view.prm);
    m_message->setVisible(view.message);
    if (view.title && m_menu.GetLevel() == fanuc0i::PlcMenu::kDiagnosis) m_title->Show();
    if (view.prm) m_prm->Show();
    if (view.status) m_status->Show();
}

void CFanuc0iPagePLCCtrlSys::Refresh() {
    m_menu.Refresh();
    ShowView();
}

void CFanuc0iPagePLCCtrlSys::OnSoftKey(int n) { m_menu.OnSoftKey(n); }

void CFanuc0iPagePLCCtrlSys::OnSoftKeyNext() { m_menu.OnSoftKeyNext(); }

void CFanuc0iPagePLCCtrlSys::OnSoftKeyReturn() {
    m_menu.OnSoftKeyReturn();
    ShowView();
}

void CFanuc0iPagePLCCtrlSys::OnKey(int key) { m_menu.OnKey(key); }

bool CFanuc0iPagePLCCtrlSys::OnGroupReturn() {
    const bool leaves = m_menu.OnGroupReturn();
    ShowView();
    return leaves;
}
