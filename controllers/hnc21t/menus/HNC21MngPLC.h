#pragma once
// The HNC-21T PLC menu: password prompts for loading, editing and backing up the PLC (nothing is
// read or written), the I/O page with the X and Y images as lamps, and the register views.
#include "controllers/hnc21t/menus/HncMenuScreen.h"
#include "controllers/hnc21t/menus/HncParamScreen.h"

class CHNC21MngPLC {
public:
    // 1-7 register views of X, Y, F, G, R, P, B.
    enum State : int { kIdle = 0, kViewX = 1, kViewY = 2, kViewB = 7, kLoadPassword = 9, kEditPassword = 10, kStatus = 11,
                       kRegisterMenu = 12, kBackupPassword = 13, kLoadPath = 16, kLoadConfirm = 17 };

    CHNC21MngPLC(hnc21t::IHncMenuScreen& screen, hnc21t::IHncParamScreen& params) : m_screen(screen), m_params(params) {}
    virtual ~CHNC21MngPLC() = default;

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
    void OnUp() {}
    void OnDown() {}
    void OnLeft();
    void OnRight();
    void OnPageUp();
    void OnPageDown();
    void SetState(int state) { m_state = state; }
    int State() const { return m_state; }

private:
    static bool IsView(int state) { return state >= kViewX && state <= kViewB; }
    bool IsInput() const;
    void OnFKey(int n);
    void AskPassword(int state, bool hideSubmenu);
    void BackToIdle();
    // `state` again after `ms`, when the menu has not moved on meanwhile.
    void IdleAfter(int ms, int state);

    hnc21t::IHncMenuScreen& m_screen;
    hnc21t::IHncParamScreen& m_params;
    int m_state = kIdle;
    // Number bases of X, Y, R (binary) and F, G, P (hexadecimal): they pick the views' labels.
    int m_baseXYR[3] = {1, 1, 1};
    int m_baseFGP[3] = {3, 3, 3};
};
