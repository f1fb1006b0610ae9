#pragma once
// What the 802D position page hands the keys and soft keys of the POSITION area to: the manager
// of the operating mode (JOG, AUTO, MDA), which keeps the menu state of its mode, writes the soft
// keys and shows the lower pages that state needs. This one does nothing of its own: with it the
// area shows the position display alone.
class C802DAreaManager {
public:
    virtual ~C802DAreaManager() = default;
    virtual void VerticalKey(int n) {}
    virtual void HorizontalKey(int n) {}
    virtual void KeyUp() {}
    virtual void KeyDown() {}
    virtual void KeyLeft() {}
    virtual void KeyRight() {}
    virtual void KeyPageUp() {}
    virtual void KeyPageDown() {}
    virtual void KeySelect() {}
    virtual void KeyInput() {}
    virtual void KeyBackspace() {}
    virtual void KeyDelete() {}
    virtual void KeyChar(int ch) {}
    // The lower pages of the menu state shown, the others hidden.
    virtual void UpdateWindows() {}
    virtual void SetSoftKeys() {}
    virtual void ResetMenuState() {}
};
