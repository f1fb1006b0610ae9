#pragma once
// What the keys of the lab view do, decided without a window: arrows pan the view (when nothing
// is selected) and nudge the selection, Ctrl+F fits the lab, Ctrl+G switches orthogonal wiring,
// Escape (released) clears the wire marks, Delete (released) deletes the selection, Ctrl+Home and
// Ctrl+End change the tip font size.
enum class LabViewKey { Left, Right, Up, Down, F, G, Escape, Delete, Home, End, Other };

struct tag_LabKeyAction {
    enum Kind { None, Arrow, FitLab, ToggleOrthoWiring, ClearWireMarks, DeleteSelection, TipFontSize };
    Kind kind = None;
    double pan[2] = {0.0, 0.0};         // pixels, when nothing is selected
    double nudge[3] = {0.0, 0.0, 0.0};  // world units for the selection
    int tipFontSize = 0;
};

class CLabViewKeys {
public:
    static constexpr int kMinTipFontSize = 2;
    static constexpr int kMaxTipFontSize = 40;
    // An arrow moves by 1, or by 10 with Ctrl.
    static constexpr int kStep = 1;
    static constexpr int kCtrlStep = 10;

    static tag_LabKeyAction KeyDown(LabViewKey key, bool ctrl, int tipFontSize);
    static tag_LabKeyAction KeyUp(LabViewKey key);
};
