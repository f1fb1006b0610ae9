#pragma once
// The soft-key menus of the 802D POSITION area in JOG and MDA, without their windows. JOG: the
// reference sub-mode's coordinate menu, base set, workpiece and tool measuring, the JOG settings,
// the coordinate system and the hand-wheel axis. MDA: base set, the coordinate system, emptying
// the MDA program and the MDA editor's cursor and editing keys.
#include "controllers/sinumerik802d/core/PositionWindows802D.h"

class CStateParams;

class C802DManagerJOG {
public:
    enum State : int {
        kMain = 0, kBaseSet = 1, kMeasureWorkpiece = 2, kMeasureTool = 3, kManualToolMeasure = 4, kSettings = 6,
        kCoordinates = 7, kHandWheel = 8
    };

    C802DManagerJOG(I802DPositionWindows& windows, CStateParams& state) : m_windows(windows), m_state(state) {}
    virtual ~C802DManagerJOG() = default;

    void UpdateLabels();
    void ShowWindows();
    void VerticalKey(int n);
    void HorizontalKey(int n);
    void KeyPageUp();
    void KeyPageDown();
    void KeyUp() { FormKey(I802DPositionWindows::kFormUp, 0); }
    void KeyDown() { FormKey(I802DPositionWindows::kFormDown, 0); }
    void KeyLeft() { FormKey(I802DPositionWindows::kFormLeft, 0); }
    void KeyRight() { FormKey(I802DPositionWindows::kFormRight, 0); }
    void KeySelect() { FormKey(I802DPositionWindows::kFormSelect, 0); }
    void KeyInput() {}
    void KeyBackspace() { FormKey(I802DPositionWindows::kFormBackspace, 0); }
    void KeyDelete() { FormKey(I802DPositionWindows::kFormDelete, 0); }
    void KeyChar(int ch) { FormKey(I802DPositionWindows::kFormChar, ch); }
    void Reset() { m_refMenuState = m_menuState = kMain; }

    int m_refMenuState = 0;  // while the JOG sub-mode is Ref
    int m_menuState = kMain;

private:
    static bool InRef();
    void RefLabels();
    void RefKey(int n);
    void FormKey(I802DPositionWindows::FormKey key, int ch);
    void DeleteBaseOffset();

    I802DPositionWindows& m_windows;
    CStateParams& m_state;
};

class C802DManagerMDA {
public:
    enum State : int { kMain = 0, kBaseSet = 1, kCoordinates = 4 };

    C802DManagerMDA(I802DPositionWindows& windows, CStateParams& state) : m_windows(windows), m_state(state) {}
    virtual ~C802DManagerMDA() = default;

    void UpdateLabels();
    void ShowWindows();
    void VerticalKey(int n);
    void HorizontalKey(int n);
    void KeyPageUp();
    void KeyPageDown();
    void KeyUp();
    void KeyDown();
    void KeyLeft();
    void KeyRight();
    void KeySelect() {}
    void KeyInput();
    void KeyBackspace();
    void KeyDelete();
    void KeyChar(int ch);
    void Reset() { m_menuState = kMain; }

    int m_menuState = kMain;

private:
    // The cursor's line kept in view after it moved from line `from`.
    void FollowCursor(sinumerik::MdaText& e, int from);

    I802DPositionWindows& m_windows;
    CStateParams& m_state;
};
