#pragma once
// The PMC screen of the SYSTEM key: the PMC control-system menu and its pages (STATUS, PMCPRM,
// title data, edit functions, message data) laid over one area; the menu's logic decides which
// shows and who gets the keys. The ladder and I/O pages plug in from outside.
#include "controllers/fanuc0i/pmcscreens/PlcMenu.h"

#include <QWidget>

class CSkinListCtrl;
class CFanuc0iPagePLCEdit;
class CFanuc0iPagePLCMessage;
class CFanuc0iPagePLCPrm;
class CFanuc0iPagePLCStatus;
class CFanuc0iPagePLCTitle;

class CFanuc0iPagePLCCtrlSys : public QWidget {
public:
    // The table is the hosting unit's signal table; it must outlive the page.
    CFanuc0iPagePLCCtrlSys(fanuc0i::IPmcCrt& crt, fanuc0i::CPlcSignalTable& table, QWidget* parent);
    ~CFanuc0iPagePLCCtrlSys() override;

    fanuc0i::PlcMenu& Menu() { return m_menu; }
    CSkinListCtrl& MenuList() { return *m_menuList; }
    CFanuc0iPagePLCStatus& StatusPage() { return *m_status; }
    CFanuc0iPagePLCPrm& PrmPage() { return *m_prm; }
    CFanuc0iPagePLCTitle& TitlePage() { return *m_title; }
    CFanuc0iPagePLCEdit& EditPage() { return *m_edit; }
    CFanuc0iPagePLCMessage& MessagePage() { return *m_message; }
    // The ladder list page of PMCLAD and the edit row's LADDER (its widget is laid out over this
    // page and shown by the menu), the I/O module and I/O program pages.
    void SetLadderPage(fanuc0i::IPlcSubPage* page) { m_menu.SetLadderPage(page); }
    void SetIoModulePage(fanuc0i::IPlcSubPage* page) { m_menu.SetIoModulePage(page); }
    void SetIoProgramPage(fanuc0i::IPlcSubPage* page) { m_menu.SetIoProgramPage(page); }
    void SetPageFont(const QFont& font);

    void ResetCursor() { m_menu.ResetCursor(); }
    // Every list rebuilt over the page, the pages hidden until the next refresh.
    void Layout();
    void Refresh();
    void UpdateHeader() { m_menu.UpdateHeader(); }
    void OnSoftKey(int n);
    void OnSoftKeyNext();
    void OnSoftKeyReturn();
    void OnKey(int key);
    bool OnGroupReturn();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The menu's view applied to the windows.
    void ShowView();

    fanuc0i::PlcMenu m_menu;
    CSkinListCtrl* m_menuList;
    std::vector<fanuc0i::PmcRow> m_rows = fanuc0i::PmcMenuRows();
    CFanuc0iPagePLCStatus* m_status;
    CFanuc0iPagePLCPrm* m_prm;
    CFanuc0iPagePLCMessage* m_message;
    CFanuc0iPagePLCEdit* m_edit;
    CFanuc0iPagePLCTitle* m_title;
};
