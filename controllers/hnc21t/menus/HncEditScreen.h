#pragma once
// What the HNC-21T program edit menu reaches beyond the screen services: the edit page, the
// program list of the HNC-21T state and the program file page's paging. The window implements
// it. Texts are CP936.
#include <string>

namespace hnc21t {

class IHncEditScreen {
public:
    virtual ~IHncEditScreen() = default;

    // The edit page.
    virtual void EditInsertChar(char c) = 0;
    virtual void EditInsertNewLine() = 0;
    virtual void EditDeleteChar() = 0;
    virtual void EditBackspace() = 0;
    virtual void EditDeleteLine() = 0;
    virtual void EditCursorLeft() = 0;
    virtual void EditCursorRight() = 0;
    virtual void EditCursorUp(bool page) = 0;
    virtual void EditCursorDown(bool page) = 0;
    virtual void EditUpdateCursorInfo() = 0;
    virtual void EditReset() = 0;
    virtual int EditCutBlock() = 0;
    virtual int EditCopyBlock() = 0;
    virtual int EditPasteBlock() = 0;
    virtual void EditBlockHead() = 0;
    virtual void EditBlockTail() = 0;
    virtual int EditIsModified() const = 0;
    // Edited and different from its file: what the question before another program is about.
    virtual int EditHasUnsavedChanges() const { return EditIsModified(); }
    virtual int EditSave(std::string& name) = 0;
    virtual int EditOpenRunning() = 0;
    // The edits given up: the page is no longer modified.
    virtual void EditDiscard() = 0;
    // "Save the changed program (Y/N)?Y" in the screen's language.
    virtual std::string ChangedProgramQuestion() const = 0;

    // The program list; failures leave their text in msg.
    virtual int OpenProgramForEdit(int index) = 0;
    virtual int CreateProgram(const std::string& name, int& index, std::string& msg) = 0;
    virtual int RenameProgram(int index, const std::string& name, std::string& msg) = 0;
    virtual int CopyProgram(int source, const std::string& name, int& index, std::string& msg) = 0;
    virtual int DeleteProgram(int index, std::string& msg) = 0;
    virtual int SaveProgramAs(const std::string& name, int& index, std::string& msg) = 0;
    virtual std::string ProgramName(int index) const = 0;
    virtual int ProgramCount() const = 0;
    virtual std::string EditProgramName() const = 0;
    // The list index of the program being edited when it is also the one to run, else -1.
    virtual int EditedRunProgramIndex() const = 0;

    // The program file page.
    virtual void FilePreviousPage() = 0;
    virtual void FileNextPage() = 0;
    virtual void FileMoveUpOneRow() = 0;
    virtual void UpdateFilePageCount() = 0;
    virtual void RefillFilePage() = 0;

    // A message box with an OK button.
    virtual void ShowError(const std::string& text) = 0;
};

}  // namespace hnc21t
