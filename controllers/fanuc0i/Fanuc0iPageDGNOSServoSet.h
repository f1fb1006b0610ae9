#pragma once
// The servo set-up screen of the parameter set-up menu: the guidance list of
// core/Fanuc0iServoSetup with its help lines, one axis at a time, and the servo parameters of X
// and Y or of Z; keys from the menu.
#include "controllers/fanuc0i/Fanuc0iDgnosHost.h"
#include "controllers/fanuc0i/core/Fanuc0iServoSetup.h"

#include <QWidget>

#include <memory>

class CSkinListCtrl;

class CFanuc0iPageDGNOSServoSet : public QWidget {
    Q_OBJECT
public:
    // `params` null: the controller state's parameters.
    CFanuc0iPageDGNOSServoSet(const Fanuc0iDgnosHost& host, fanuc0i::ISetupParams* params, QWidget* parent);
    ~CFanuc0iPageDGNOSServoSet() override;

    fanuc0i::CServoSetup& Setup() { return *m_setup; }
    CSkinListCtrl& ParameterList() { return *m_xy; }
    CSkinListCtrl& ZList() { return *m_z; }
    CSkinListCtrl& GuidanceList() { return *m_guide; }
    void SetPageFont(const QFont& font);
    void ReadPageDefinition();
    void Show();
    void UpdateTitle();
    void SetSoftKeys();
    void RefillLists();
    void Layout();

    void OnCursorUp() { Key(&fanuc0i::CServoSetup::CursorUp); }
    void OnCursorDown() { Key(&fanuc0i::CServoSetup::CursorDown); }
    void OnCursorLeft() { Key(&fanuc0i::CServoSetup::CursorLeft); }
    void OnCursorRight() { Key(&fanuc0i::CServoSetup::CursorRight); }
    void OnPageUp() { Key(&fanuc0i::CServoSetup::PageUp); }
    void OnPageDown() { Key(&fanuc0i::CServoSetup::PageDown); }
    void OnInput();
    // True: back to the menu.
    bool OnSoftKey1() { return m_setup->SoftKey1(); }
    void OnSoftKey(int n);  // 2-4
    void OnSoftKeyNext() { m_setup->SoftKeyNext(); }
    void OnSoftKeyReturn() { m_setup->SoftKeyReturn(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Key(void (fanuc0i::CServoSetup::*move)());
    void ShowLists();
    const Fanuc0iDgnosHost& m_host;
    std::unique_ptr<fanuc0i::ISetupParams> m_stateParams;
    std::unique_ptr<fanuc0i::CServoSetup> m_setup;
    CSkinListCtrl *m_xy, *m_z, *m_guide, *m_help;
};
