#pragma once
// The spindle set-up screen of the parameter set-up menu: the items of core/Fanuc0iSpindleSetup
// in the main list with their help lines, the spindle motor table while a motor is chosen, and
// the head/body view; keys from the menu.
#include "controllers/fanuc0i/Fanuc0iDgnosHost.h"
#include "controllers/fanuc0i/core/Fanuc0iSpindleSetup.h"

#include <QWidget>

#include <memory>

class CSkinListCtrl;
class CColorStaticST;

class CFanuc0iPageDGNOSMainAxiSet : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kSection = "CFanuc0iPageDGNOSMainAxiSet";
    // `params` null: the controller state's parameters.
    CFanuc0iPageDGNOSMainAxiSet(const Fanuc0iDgnosHost& host, fanuc0i::ISetupParams* params, QWidget* parent);
    ~CFanuc0iPageDGNOSMainAxiSet() override;

    fanuc0i::CSpindleSetup& Setup() { return *m_setup; }
    CSkinListCtrl& MainList() { return *m_main; }
    CSkinListCtrl& MotorTable() { return *m_table; }
    CSkinListCtrl& TipList() { return *m_tips; }
    CSkinListCtrl& BodyList() { return *m_bodyList; }
    void SetPageFont(const QFont& font);
    // The data file again.
    void LoadItems();
    void Show();
    void UpdateTitle();
    void SetSoftKeys();
    void FillMotorTable();
    void Layout();

    void OnCursorUp();
    void OnCursorDown();
    void OnPageUp();
    void OnPageDown();
    void OnInput();
    // True: back to the menu.
    bool OnSoftKey1();
    void OnSoftKey2();
    void OnSoftKey4();
    void OnSoftKey5();
    void OnSoftKeyNext();
    // True: the menu leaves the page.
    bool OnSoftKeyReturn();
    bool SecondSoftKeySet() const { return m_setup->SecondSoftKeySet(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::string TakeKeyIn();
    void MarkRows();
    const Fanuc0iDgnosHost& m_host;
    std::unique_ptr<fanuc0i::ISetupParams> m_stateParams;
    std::unique_ptr<fanuc0i::CSpindleSetup> m_setup;
    CSkinListCtrl *m_main, *m_tips, *m_table, *m_headList, *m_bodyList;
    CColorStaticST* m_bottom;
};
