#pragma once
// The soft-key menu of the 802D POSITION area in AUTOMATIC, without its windows: the menu state,
// the sixteen labels and highlights of each state, the function views, the program-control flags,
// the block search with its search over the program, and which of the position page's windows the
// state shows. Everything it shows or moves goes through the page's windows.
#include <string>

class CStateParams;

class I802DPositionWindows {
public:
    enum Window : int { kPositionDisplay, kBlockDisplay, kBlockSearch, kSearch };
    enum View : int { kGFunctions, kAuxFunctions, kAxisFeeds, kCoordinates };
    enum ViewKey : int { kPageUp, kPageDown, kLineUp, kLineDown, kLeft, kRight };
    enum SearchKey : int { kFocusText, kFocusChoice, kCaretLeft, kCaretRight, kNextChoice, kBackspace, kDelete, kChar };

    virtual ~I802DPositionWindows() = default;
    virtual std::string Text(const char* section, const char* key) const { return key; }
    // The screen's soft-key row: label n (1..8) of the vertical or horizontal row, the one
    // highlighted horizontal label (0: none), a vertical highlight (n 0 with clearOthers: all off).
    virtual void SetLabel(bool vertical, int n, const std::string& text) {}
    virtual void HighlightHorizontal(int n) {}
    virtual void HighlightVertical(int n, int on, int clearOthers) {}
    virtual void Show(Window window, bool show) {}
    // The position display's flags and coordinate system, its axes and values shown again, its
    // G-function list paged (-1 up, +1 down).
    virtual int ViewValue(View view) const { return 0; }
    virtual void SetViewValue(View view, int value) {}
    virtual void RefreshAxes() {}
    virtual void FunctionListPage(int direction) {}
    virtual void UpdateStatusIndicators() {}
    virtual void RefreshRunTime() {}
    // The block-search view: its cursor keys, the search requested at its cursor, its cursor back
    // on the requested line.
    virtual void BlockSearchKey(ViewKey key) {}
    virtual void StartBlockSearch() {}
    virtual void RestoreBlockSearchCursor() {}
    // The search dialog over it: its keys; cancel (text emptied, search by text again); confirm
    // (false: nothing was searched and the dialog stays).
    virtual void SearchDialogKey(SearchKey key, int ch) {}
    virtual void CancelSearch() {}
    virtual bool ConfirmSearch() { return true; }
};

class C802DManagerAUTO {
public:
    enum State : int { kMain = 0, kProgramControl = 1, kBlockSearch = 2, kProgramModify = 4, kCoordinates = 5, kSearch = 6 };

    C802DManagerAUTO(I802DPositionWindows& windows, CStateParams& state) : m_windows(windows), m_state(state) {}
    virtual ~C802DManagerAUTO() = default;

    void UpdateLabels();
    // inAuto: the operating mode is AUTOMATIC; outside it the AUTO windows are hidden.
    void ShowWindows(bool inAuto);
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

// The labels of the main menus of AUTO, JOG and MDA shared by the three: vertical 1, 2 and 4
// highlighted while the G functions, auxiliary functions or axis feeds are shown.
void Highlight802DViews(I802DPositionWindows& windows);
// The main menus' view keys: 1 the G functions, 2 the auxiliary functions (each hiding the other),
// 4 the axis feeds.
void Toggle802DView(I802DPositionWindows& windows, int key);
