#pragma once
// The machine parameters of the simulation: a tree of six groups on the left (operation, G-code
// program, environment, speed, output messages, colours); a click on an entry shows its page on
// the right. The mode flags decide which operation and colour pages it holds. The values live in
// m_values: the caller fills them before the dialog opens and reads them after OK.
#include "sharedlib/dialogs/LumoDialog.h"
#include "sharedlib/dialogs/ParamTreeValues.h"

#include <array>
#include <vector>

class CMillingMacColor;
class COutputParSetDlg;
class CParamEnvir;
class CParamGCodeProgram;
class CParamLatheOper;
class CParamMillOper;
class CParamSpeedCtrl;
class CTabPageKTL;
class CTurningMacColor;
class CViewColorSetting;
class QPushButton;
class QTreeWidget;

class LUMO_API CParamSettingTreeDlg : public CLumoDialog {
public:
    static constexpr int IDD = 145;
    static constexpr int kGroups = 6;

    explicit CParamSettingTreeDlg(QWidget* parent = nullptr);
    ~CParamSettingTreeDlg() override;

    // Shows the e-th page of group g and hides every other page; g of -1 changes nothing.
    void ShowPage(int group, int entry);
    // A click at a point of the tree's viewport: an entry below a root shows its page, a root
    // changes nothing, a point on no entry hides every page.
    void OnTreeClick(QPoint point);
    // The Default button: the defaults of the view colours, the environment, speed and
    // operation pages and the output page.
    void OnDefault();
    // The page shown now, or null.
    QWidget* CurrentPage() const;

    QTreeWidget* Tree() const { return m_tree; }  // 1089
    QPushButton* DefaultButton() const { return m_default; }
    // The pages of the mode (null for the others).
    CParamMillOper* MillOperPage() const { return m_millOper; }
    CParamLatheOper* LatheOperPage() const { return m_latheOper; }
    CParamGCodeProgram* GCodePage() const { return m_gcode; }
    CParamEnvir* EnvirPage() const { return m_envir; }
    CParamSpeedCtrl* SpeedPage() const { return m_speed; }
    COutputParSetDlg* OutputPage() const { return m_output; }
    CMillingMacColor* MillColorPage() const { return m_millColor; }
    CTurningMacColor* TurnColorPage() const { return m_turnColor; }
    CViewColorSetting* ViewColorPage() const { return m_viewColor; }

    void accept() override;

    lumo::CParamTreeValues m_values;

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreatePages();
    void DestroyPages();
    void BuildTree();
    void ShowViewColors();
    bool IsLathe() const { return m_lathe; }

    QTreeWidget* m_tree;
    QPushButton* m_default;
    bool m_lathe = false;
    bool m_siemens = false;
    CParamMillOper* m_millOper = nullptr;
    CParamLatheOper* m_latheOper = nullptr;
    CParamGCodeProgram* m_gcode = nullptr;
    CParamEnvir* m_envir = nullptr;
    CParamSpeedCtrl* m_speed = nullptr;
    COutputParSetDlg* m_output = nullptr;
    CMillingMacColor* m_millColor = nullptr;
    CTurningMacColor* m_turnColor = nullptr;
    CViewColorSetting* m_viewColor = nullptr;
    std::array<std::vector<QWidget*>, kGroups> m_groups;
};
