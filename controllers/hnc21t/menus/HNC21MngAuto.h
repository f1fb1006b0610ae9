#pragma once
// The HNC-21T AUTO menu: chooses the program the next cycle start runs (from the program file
// page or the program being edited; the serial line is only announced), restarts it, and offers
// the display-switch submenus. Program shift and breakpoint are confirmed and have no effect.
#include "controllers/hnc21t/menus/HncDisplayMenus.h"

class CHNC21MngAuto {
public:
    // 0 top level; 1-4 display switch, mode, value, coordinate system; 10 program source;
    // 11 choosing on the program file page; 12 program shift; 14 restart question;
    // 15 breakpoint name.
    enum State : int { kTop = 0, kSwitch = 1, kMode = 2, kValue = 3, kSystem = 4, kSource = 10, kFilePage = 11,
                       kShift = 12, kRestart = 14, kBreakpoint = 15,
                       // The edited program's unsaved edits saved or given up before it runs.
                       kEditedQuestion = 16 };

    explicit CHNC21MngAuto(hnc21t::IHncMenuScreen& screen) : m_screen(screen) {}
    virtual ~CHNC21MngAuto() = default;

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
    // 1 once a program was chosen here.
    int ProgramChosen() const { return m_programFlag; }

private:
    void OnFKey(int n);
    void OnTopKey(int n);
    void OnSourceRow(int row);
    int SubmenuRowCount() const;
    // Title back to the menu's, the input line hidden.
    void CloseInput();
    void ChooseEditedProgram();

    hnc21t::IHncMenuScreen& m_screen;
    int m_programFlag = 0;
    int m_state = kTop;
};
