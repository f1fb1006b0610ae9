#pragma once
// The parameter set-up menu of the SYSTEM function key: the menu list of core/Fanuc0iDgnosMenu
// and the set-up pages it opens (axis setting), with the unit's keys routed by the menu's state:
// in the list to the menu, on an open page to that page.
#include "controllers/fanuc0i/Fanuc0iDgnosHost.h"
#include "controllers/fanuc0i/core/Fanuc0iDgnosMenu.h"

#include <QWidget>

class CSkinListCtrl;
class CFanuc0iPageDGNOSAxiSet;
class CFanuc0iPageDGNOSMainAxiSet;
class CFanuc0iPageDGNOSServoSet;
namespace fanuc0i {
class IParamData;
class ISetupParams;
}

class CFanuc0iPageDGNOSMenu : public QWidget {
    Q_OBJECT
public:
    // `data` and `params` null: the set-up pages read the controller state's device data.
    CFanuc0iPageDGNOSMenu(Fanuc0iDgnosHost host, fanuc0i::IParamData* data, fanuc0i::ISetupParams* params, QWidget* parent);

    fanuc0i::CDgnosMenu& Menu() { return m_menu; }
    CSkinListCtrl& List() { return *m_list; }
    CFanuc0iPageDGNOSAxiSet& AxisPage() { return *m_axis; }
    CFanuc0iPageDGNOSMainAxiSet& MotorPage() { return *m_motor; }
    CFanuc0iPageDGNOSServoSet& ServoPage() { return *m_servo; }
    bool Operation() const { return m_menu.Operation(); }

    void SetPageFont(const QFont& font);
    void SetColorScheme(bool light);
    // The device data became ready or was reloaded.
    void LoadItems();
    void FillList();
    void Reset();
    // Every refresh of the group while the menu is its sub-page.
    void Show();
    void SetSoftKeys();
    void UpdateTitle();
    // The captions and title of what is shown, without reloading it (the unit's refreshes between
    // soft keys).
    void RefreshCaptions();
    void ReloadTexts() { m_menu.ReloadTexts(); }

    void OnCursorUp();
    void OnCursorDown();
    void OnPageUp();
    void OnPageDown();
    void OnCursorLeft();
    void OnCursorRight();
    void OnInput();
    void OnCanKey();
    void OnDelete();
    void OnSoftKey(int n);  // 1-5
    void OnSoftKeyNext();
    void OnSoftKeyReturn();
    // The unit's leftmost key while the menu is the group's sub-page.
    void OnGroupReturnKey();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // State 0 becomes 1; true when the key then acts as in state 1.
    bool LeaveReset(bool thenAct);
    // UP, DOWN and the page keys: the menu's move in the list, the open page's own there.
    void Move(void (fanuc0i::CDgnosMenu::*list)(), void (CFanuc0iPageDGNOSAxiSet::*axis)(),
              void (CFanuc0iPageDGNOSMainAxiSet::*motor)(), void (CFanuc0iPageDGNOSServoSet::*servo)());
    void MarkCursor();
    // The list or the one set-up page of the state shown.
    void ShowPages();
    Fanuc0iDgnosHost m_host;
    fanuc0i::CDgnosMenu m_menu;
    CSkinListCtrl* m_list;
    CFanuc0iPageDGNOSAxiSet* m_axis;
    CFanuc0iPageDGNOSMainAxiSet* m_motor;
    CFanuc0iPageDGNOSServoSet* m_servo;
};
