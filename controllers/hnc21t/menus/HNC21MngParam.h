#pragma once
// The HNC-21T parameter menu: the fourteen parameter groups on the machine parameter page, the
// larger groups and the backups behind the access password, and the backup and load of the
// parameters (a list entry of the window and a load that reads nothing).
#include "controllers/hnc21t/menus/HncMenuScreen.h"
#include "controllers/hnc21t/menus/HncParamScreen.h"

class CHNC21MngParam {
public:
    // 2, 3, 4, 6 the axis submenu of the axis, servo, axis compensation and quadrant groups;
    // 33-36 such a group shown.
    enum State : int { kIdle = 0, kMachine = 1, kAxisMenu = 2, kServoMenu = 3, kCompMenu = 4, kPmc = 5, kQuadMenu = 6,
                       kGroupMenu = 13, kPassword = 15, kBackupQuestion = 19, kLoadQuestion = 20, kDisplay = 23,
                       kAxisGroup = 33, kQuadGroup = 36, kBackupName = 37, kBackupDone = 38, kLoadList = 39,
                       kLoadFloppy = 40 };

    CHNC21MngParam(hnc21t::IHncMenuScreen& screen, hnc21t::IHncParamScreen& params) : m_screen(screen), m_params(params) {}
    virtual ~CHNC21MngParam() = default;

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
    void OnChar(char c);
    void OnBackspace();
    void OnDelete();
    void OnUp();
    void OnDown();
    void OnLeft();
    void OnRight();
    void OnPageUp();
    void OnPageDown();
    void SetState(int state) { m_state = state; }
    int State() const { return m_state; }
    int PasswordAccepted() const { return m_password; }

private:
    static bool IsAxisMenu(int state) { return state == kAxisMenu || state == kServoMenu || state == kCompMenu || state == kQuadMenu; }
    bool IsInput() const { return m_state == kPassword || m_state == kBackupName; }
    void OnFKey(int n);
    void OpenGroupMenu();
    void OpenAxisMenu(int state);
    void ChooseGroup(int group, int state);
    void Leave();

    hnc21t::IHncMenuScreen& m_screen;
    hnc21t::IHncParamScreen& m_params;
    int m_state = kIdle;
    int m_password = 0;
    int m_visited = 0;
};
