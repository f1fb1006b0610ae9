#pragma once
// The HNC-21T program edit menu: file management (rename, new, copy, delete, save as) on the
// program file page, the choice of the program to edit (from disk or the one being run), the
// editing keys passed to the edit page, the block operations, the save and the display switch.
#include "controllers/hnc21t/menus/HncDisplayMenus.h"
#include "controllers/hnc21t/menus/HncEditScreen.h"

class CHNC21MngPrgEdit {
public:
    enum State : int {
        kIdle = 1, kSwitch = 2, kMode = 3, kValue = 4, kSystem = 5, kFiles = 11, kChoice = 12, kBlock = 16,
        kRenameChoose = 17, kRenameType = 18, kRenameConfirm = 19, kSaveAsType = 20, kNewType = 21, kCopyChoose = 22,
        kDeleteChoose = 23, kDeleteConfirm = 24, kCopyType = 25, kOpenChoose = 26, kFilesDeleteConfirm = 31,
        // The changed program saved or given up before another one is opened.
        kSaveQuestion = 40,
    };

    CHNC21MngPrgEdit(hnc21t::IHncMenuScreen& screen, hnc21t::IHncEditScreen& edit) : m_screen(screen), m_edit(edit) {}
    virtual ~CHNC21MngPrgEdit() = default;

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
    void OnPageUp();
    void OnPageDown();
    void OnBackspace();
    void OnDelete();
    void OnChar(char c);
    void SetState(int state) { m_state = state; }
    int State() const { return m_state; }
    int ProgramOpen() const { return m_programOpen; }

private:
    void OnFKey(int n);
    void OnIdleKey(int n);
    void OnFilesRow(int row);
    void OnBlockRow(int row);
    int SubmenuRowCount() const;
    // The submenu's row of the highlighted key (the block submenu's rows are F6 .. F10).
    int KeyOfRow(int row) const { return m_state == kBlock ? row + 5 : row; }
    bool IsInputState() const;
    bool IsChoosingState() const;
    void HideInput();
    // Enter in a state that works on the file page or the input line.
    void OnEnterAction();
    void DeleteChosen(int back);
    std::string TypedName() const;
    // While the page holds unsaved edits, asks first and carries on with `action` after the
    // answer (Esc gives it up); else does it now.
    void AfterSaveQuestion(int action);
    void DoOpening(int action);
    // F4's save: the edit program written; false, with the failure shown, when it could not be.
    bool Save();
    // The answer Yes to the save question: the save, then the opening waiting for it.
    void SaveThenOpen();

    hnc21t::IHncMenuScreen& m_screen;
    hnc21t::IHncEditScreen& m_edit;
    int m_state = kIdle;
    int m_programOpen = 0;
    int m_programIndex = 0;
    // The state whose opening waits for the answer, and the input line shown before it.
    int m_pending = 0;
    bool m_pendingInput = false;
};
