#pragma once
// The part-program editor of the 802D PROGRAM area: a title line with the program's name over the
// 802S program window on the shared program buffer. Every change of the text writes the whole
// buffer to the program's file at once, so the file always holds what the editor shows; it writes
// only while the buffer holds the text of that file, and tells a failed write once. The text
// window shows as many lines as it has room for; the line cell shows the cursor's line.
#include <QFont>
#include <QWidget>

#include <functional>
#include <string>

namespace sinumerik {
class CycleEditor802D;
}

class C802DProgram;
class CColorStaticST;
class CSIEMENS802SPrgRichEdit;

class C802DPrgEditorDlg : public QWidget {
public:
    explicit C802DPrgEditorDlg(C802DProgram* owner, QWidget* parent = nullptr);

    void Layout();
    void SetProgramTitle(const std::string& name);
    void LoadTexts();

    void PageUp();
    void PageDown();
    void LineUp();
    void LineDown();
    void CursorLeft();
    void CursorRight();
    // Marking on at the cursor, or off; no text changes.
    void ToggleMark();
    // While marking: the marked text to the clipboard text, marking off; without a mark nothing.
    void CopyBlock();
    void PasteBlock();
    void DeleteBlock();
    void NewLine();
    // Delete and Backspace both delete before the cursor.
    void Backspace();
    void DeleteChar();
    void InsertChar(int ch);
    // No mark, cursor and first line on line 0, and the file written.
    void ResetEditor();
    // Writes the file; the block numbers stay as they are.
    void Renumber();
    // A confirmed cycle form's call at the cursor (none for the forms without a call), then the
    // program marked changed and written.
    void InsertCycleCall(const sinumerik::CycleEditor802D& form);
    // The search of the PROGRAM area (its level 9).
    void OpenSearch();

    // The program file the buffer holds, taken when the buffer's text is that file's (the
    // program just opened); empty while it is another text.
    void AdoptProgramFile();
    const std::string& EditedPath() const { return m_editedPath; }
    CSIEMENS802SPrgRichEdit* TextWindow() const { return m_text; }
    std::string TitleText() const;
    std::string MarkCellText() const;
    std::string LineCellText() const;

    // The application's NC file counts as saved after each write (the program installs it).
    static void SetNcFileSavedSink(std::function<void()> sink);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void AfterEdit();
    // The line cell: the cursor's line, counted from 1.
    void ShowCursorLine();
    void Write();

    std::string m_programName;
    C802DProgram* m_owner;
    QFont m_font;
    CSIEMENS802SPrgRichEdit* m_text = nullptr;
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_line = nullptr;
    CColorStaticST* m_mark = nullptr;
    std::string m_editedPath;
    bool m_saveFailed = false;
};
