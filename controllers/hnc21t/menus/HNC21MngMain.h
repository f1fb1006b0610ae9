#pragma once
// The HNC-21T main menu: the basic and the extended label rows, the AUTO, program edit, MDI, PLC
// and parameter menus it hands over to, the relative-value submenu with its X and Z inputs and
// the display-switch submenus. Its state and extended flag survive another menu's turn.
#include "controllers/hnc21t/menus/HncDisplayMenus.h"

class CHNC21MngMain {
public:
    // 0 top level; 1 relative-value submenu; 2, 3 an X or Z value being typed; 6 display switch;
    // 7 display mode; 8 display value; 9 coordinate system.
    enum State : int { kTop = 0, kRelative = 1, kRelativeX = 2, kRelativeZ = 3, kSwitch = 6, kMode = 7, kValue = 8, kSystem = 9 };

    explicit CHNC21MngMain(hnc21t::IHncMenuScreen& screen) : m_screen(screen) {}
    virtual ~CHNC21MngMain() = default;

    void ShowMenu();
    void ShowPages();
    void OnF1() { OnFKey(0); }
    void OnF2() { OnFKey(1); }
    void OnF3() { OnFKey(2); }
    void OnF4() { OnFKey(3); }
    void OnF5() { OnFKey(4); }
    void OnF6() { OnFKey(5); }
    void OnF7() { OnFKey(6); }
    void OnF8() { OnFKey(7); }
    void OnF9() { OnFKey(8); }
    void OnF10() { OnFKey(9); }
    void OnEsc();
    void OnEnter();
    void OnUp();
    void OnDown();
    void OnLeft();
    void OnRight();
    void OnPageUp() {}
    void OnPageDown() {}
    void OnBackspace();
    void OnDelete();
    void OnChar(char c);
    void SetState(int state) { m_state = state; }
    int State() const { return m_state; }
    int Extended() const { return m_extended; }

private:
    void OnFKey(int n);
    void OnTopKey(int n);
    // The submenu open in this state, or none (-1 rows).
    int SubmenuRowCount() const;
    void OnRelativeRow(int row);
    bool IsInputState() const { return m_state == kRelativeX || m_state == kRelativeZ; }

    hnc21t::IHncMenuScreen& m_screen;
    int m_extended = 0;
    int m_state = kTop;
};
