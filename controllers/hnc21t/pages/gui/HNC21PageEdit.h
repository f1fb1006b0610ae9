#pragma once
// The HNC-21T edit page: the program editor with the file name and the cursor's line and column.
// It takes no keys itself: the program edit menu calls its operations. Every editing operation
// marks the page modified; only a save clears it. Unsaved changes are edits that left the
// program different from its file.
#include "controllers/hnc21t/panels/gui/HncPanels.h"

#include <QWidget>

#include <map>
#include <string>

class CColorStaticST;
class CHNC21PrgRichEdit;

class CHNC21PageEdit : public QWidget {
public:
    static constexpr int kTemplateId = 20807;
    CHNC21PageEdit(QWidget* parent, const hnc21t::HncFonts& fonts);

    void CursorRight();
    void CursorLeft();
    void CursorUp(bool page);
    void CursorDown(bool page);
    void InsertChar(char c);
    void InsertNewLine();
    void DeleteChar();
    void Backspace();
    void DeleteLine();
    int CutBlock();
    int CopyBlock();
    int PasteBlock();
    void DefineBlockHead();
    void DefineBlockTail();
    void UpdateCursorInfo();
    void ResetEditor();
    // The edit program written; the modified flag cleared. 0 when it could not be written.
    int SaveProgram(std::string& name);
    int OpenRunningProgram();
    int IsModified() const { return m_modified; }
    // Edited, and the program differs from its file: what an exit or another program asks about
    // (a copied block or a character typed and taken back leave nothing to save).
    int HasUnsavedChanges() const;
    // The edits given up before another program is loaded.
    void DiscardChanges() { m_modified = 0; }
    void ShowFileName(const std::string& name);
    // The file-name field: the edit program's folder and name.
    void ShowEditProgram();
    CHNC21PrgRichEdit* Editor() const { return m_editor; }
    CColorStaticST* Control(int id) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Modified() {
        m_modified = 1;
        Redraw();
    }
    void Redraw();

    CHNC21PrgRichEdit* m_editor = nullptr;
    std::map<int, CColorStaticST*> m_labels;
    int m_modified = 0;
};
