#pragma once
// The soft-key menu of the 802D POSITION area in AUTOMATIC, without its windows: the menu state,
// the sixteen labels and highlights of each state, the function views, the program-control flags,
// the block search with its search over the program, and which of the position page's windows the
// state shows.
#include "controllers/sinumerik802d/core/PositionWindows802D.h"

#include <string>

class CStateParams;

class C802DManagerAUTO {
public:
    enum State : int { kMain = 0, kProgramControl = 1, kBlockSearch = 2, kProgramModify = 4, kCoordinates = 5, kSearch = 6 };

    C802DManagerAUTO(I802DPositionWindows& windows, CStateParams& state) : m_windows(windows), m_state(state) {}
    virtual ~C802DManagerAUTO() = default;

    void UpdateLabels();
    // Outside AUTOMATIC the AUTO windows are hidden.
    void ShowWindows();
    void VerticalKey(int n);
    void HorizontalKey(int n);
    void KeyPageUp();
    void KeyPageDown();
    void KeyUp();
    void KeyDown();
    void KeyLeft();
    void KeyRight();
    void KeySelect();
    void KeyInput() {}
    void KeyBackspace();
    void KeyDelete();
    void KeyChar(int ch);
    void Reset() { m_menuState = kMain; }

    int m_menuState = kMain;

private:
    std::string Label(const char* key) const;
    void ToggleOption(int option);

    I802DPositionWindows& m_windows;
    CStateParams& m_state;
};
