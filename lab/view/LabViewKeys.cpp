/*
 * Maps key presses and releases to an action record that the caller carries out. Nothing is stored
 * here, so the current tip font size is passed in and the new one handed back.
 */
#include "lab/view/LabViewKeys.h"

tag_LabKeyAction CLabViewKeys::KeyDown(LabViewKey key, bool ctrl, int tipFontSize) {
    tag_LabKeyAction action;
    const double step = ctrl ? kCtrlStep : kStep;
    // Fills both the pan and the nudge, since the selection is not known here; the caller uses the
    // one that applies.
    auto arrow = [&](double x, double y) {
        action.kind = tag_LabKeyAction::Arrow;
        action.pan[0] = action.nudge[0] = x;
        action.pan[1] = action.nudge[1] = y;
    };
    switch (key) {
    case LabViewKey::Left: arrow(-step, 0.0); break;
    case LabViewKey::Right: arrow(step, 0.0); break;
    case LabViewKey::Up: arrow(0.0, step); break;
    case LabViewKey::Down: arrow(0.0, -step); break;
    case LabViewKey::F:
        if (ctrl) action.kind = tag_LabKeyAction::FitLab;
        break;
    case LabViewKey::G:
        if (ctrl) action.kind = tag_LabKeyAction::ToggleOrthoWiring;
        break;
    case LabViewKey::Home:
    case LabViewKey::End:
        if (!ctrl) break;
        action.kind = tag_LabKeyAction::TipFontSize;
        // A size a lab file set beyond the keys' range is only moved toward it.
        action.tipFontSize = tipFontSize;
        if (key == LabViewKey::Home && tipFontSize < kMaxTipFontSize) action.tipFontSize = tipFontSize + 1;
        if (key == LabViewKey::End && tipFontSize > kMinTipFontSize) action.tipFontSize = tipFontSize - 1;
        break;
    default: break;
    }
    return action;
}

tag_LabKeyAction CLabViewKeys::KeyUp(LabViewKey key) {
    tag_LabKeyAction action;
    if (key == LabViewKey::Escape) action.kind = tag_LabKeyAction::ClearWireMarks;
    if (key == LabViewKey::Delete) action.kind = tag_LabKeyAction::DeleteSelection;
    return action;
}
