#pragma once
// A screen page of the FANUC 0i T CRT unit as the unit's keys reach it. Which key reaches which
// page is the unit's road of a key (CFanuc0iCrtKeys); a page only does what the key means on it.
// Every operation does nothing unless the page has a use for it.
#include <string>

class IFanuc0iPage {
public:
    virtual ~IFanuc0iPage() = default;

    // Redraws what the page shows from the controller state.
    virtual void Refresh() {}
    // Writes the screen title (and for the SYSTEM group its status cells).
    virtual void UpdateTitle() {}
    // Fills the five soft-key captions; the caption shown pressed (1-5), 0 for none.
    virtual int UpdateSoftKeys() { return 0; }

    // ---- keys --------------------------------------------------------------------------------
    virtual void TypeChar(char c) {}
    virtual void Cancel() {}
    virtual void Input() {}
    virtual void Alter() {}
    virtual void Delete() {}
    virtual void PageUp() {}
    virtual void PageDown() {}
    virtual void CursorLeft() {}
    virtual void CursorRight() {}
    virtual void CursorUp() {}
    virtual void CursorDown() {}
    virtual void SoftKey(int n) {}  // 1..5
    virtual void ReturnKey() {}
    virtual void NextMenuKey() {}

    // ---- the key-in line ---------------------------------------------------------------------
    virtual std::string KeyInText() const { return {}; }
    virtual void ClearKeyIn() {}

    // ---- POS ---------------------------------------------------------------------------------
    // The axis of the relative-coordinate preset ("X" or "U"; "Z" or "W").
    virtual void SelectFirstAxis(const char* axis) {}
    virtual void SelectSecondAxis(const char* axis) {}
    virtual void NextDisplay() {}
    virtual void PreviousDisplay() {}
    virtual void ResetSelection() {}

    // ---- PROG --------------------------------------------------------------------------------
    // Back to the first screen, sub-states cleared.
    virtual void ResetScreen() {}
    // INSERT in an MDI mode: the MDI program takes the key-in line.
    virtual void InsertMdi() {}
    // INSERT in EDIT mode with a checked word: the edited program takes it.
    virtual void InsertEdit(const std::string& text) {}
    // The MDI program as typed (the turret takes its T word).
    virtual std::string MdiProgramText() const { return {}; }
    // The EDIT screen waits for a program to be read in (the info bar flashes "HEAD SKP").
    virtual bool IsReadPending() const { return false; }

    // ---- SYSTEM ------------------------------------------------------------------------------
    // The SYS key: the group's next top-level screen, cursors reset.
    virtual void SysKey() {}
};
