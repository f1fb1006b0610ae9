#pragma once
// What the 802D PROGRAM MANAGER area does without its windows: the view (program list, cycles
// directory, new, delete, copy and rename forms), the program list's cursor and rows over the
// controller state's program store, the fixed cycles directory, and the program operations with
// their messages. The area's window draws from it and sends it the keys.
#include "controllers/sinumerik802d/controls/InputField802D.h"

#include <array>
#include <string>

class CStateParams;

namespace sinumerik802d {

// What the operations ask of the screen around the area.
class PrgManagerHost {
public:
    virtual ~PrgManagerHost() = default;
    // The program now selected, to show on the screen (its SetProgramName).
    virtual void ProgramNamed(const std::string& name) {}
    // The PROGRAM area active, its editor back at the start of the program just loaded.
    virtual void OpenInProgramArea() {}
    virtual void MessageBox(const std::string& text) {}
    // The main program, whose file was file, is gone: the application's NC file is neither loaded
    // nor unsaved any more, and names that program no more.
    virtual void ClearNcFileFlags(const std::string& file) {}
    // The machining program changed (a sub-program it calls was deleted).
    virtual void SetProgramModified() {}
};

struct ListRow {
    std::string name, type, length;
};

// The program list: 16 rows from the first shown entry, the cursor on one of them.
class PrgList802D {
public:
    static constexpr int kRows = 16;

    void SetState(CStateParams* state) { m_state = state; }
    int Count() const;
    int SelectedIndex() const { return m_first + m_cursor; }
    // The rows from the store; the length column is the file's size in bytes.
    void FillRows();
    void LineUp();
    void LineDown();
    void PageUp();
    void PageDown();
    // Back to the first row at the top.
    void Home() { m_cursor = m_first = 0; }
    // The cursor row's name and type cells, and the full name they make.
    const ListRow& CursorRow() const { return m_rows[size_t(m_cursor)]; }
    bool CursorOnProgram() const { return !CursorRow().name.empty() && !CursorRow().type.empty(); }
    std::string SelectedFullName() const { return CursorRow().name + "." + CursorRow().type; }
    // Whether the cursor colour shows: on a list with programs.
    bool CursorShown() const { return Count() > 0; }

    const std::array<ListRow, kRows>& Rows() const { return m_rows; }
    int CursorRowIndex() const { return m_cursor; }
    int FirstShown() const { return m_first; }

private:
    CStateParams* m_state = nullptr;
    int m_cursor = 0;
    int m_first = 0;
    std::array<ListRow, kRows> m_rows;
};

// The fixed cycles directory.
class CycList802D {
public:
    static constexpr int kEntries = 27;
    static constexpr int kRows = 16;
    struct Entry {
        const char* name;
        const char* type;
        const char* length;
    };
    static const std::array<Entry, kEntries> kList;

    int Selected() const { return m_first + m_cursor; }
    void LineUp();
    void LineDown();
    void PageUp();
    void PageDown();
    // Line i's entry, or null past the last.
    const Entry* Line(int i) const;
    int CursorRowIndex() const { return m_cursor; }
    int FirstShown() const { return m_first; }

private:
    int m_cursor = 0;
    int m_first = 0;
};

// The copy-or-rename form's texts.
struct CopyRenameForm {
    int mode = 0;  // 0 copy, 1 rename
    std::string title, asLine, prompt;
    sinumerik::InputField802D* field = nullptr;
};

class PrgManager802D {
public:
    enum View : int { kList = 0, kCycles = 1, kNew = 2, kDelete = 3, kCopy = 4, kRename = 5 };

    // The two input fields are the windows' own (plain ones without windows).
    PrgManager802D(PrgManagerHost& host, sinumerik::InputField802D* newField = nullptr,
                   sinumerik::InputField802D* nameField = nullptr);
    void SetState(CStateParams* state);

    int ViewState() const { return m_view; }
    void SetViewState(int view) { m_view = view; }
    void Reset();
    void LoadTexts();

    // Soft keys 1..8 (vertical, horizontal) and the keys of the key pad, routed by the view.
    void VerticalKey(int n);
    void HorizontalKey(int n);
    void KeyUp();
    void KeyDown();
    void KeyLeft();
    void KeyRight();
    void KeyPageUp();
    void KeyPageDown();
    void KeyDelete();
    void KeyBackspace();
    void KeyChar(int ch);

    // The list's operations.
    void ExecuteSelected();
    void OpenSelected();
    void BeginCopy();
    void BeginRename();
    void BeginDelete();
    void DeleteSelected();
    void DeleteAll();
    // The forms' operations.
    void ConfirmNew();
    void BreakNew();
    void Confirm();
    void SelectFirst();
    void SelectSecond();

    PrgList802D& List() { return m_list; }
    CycList802D& Cycles() { return m_cycles; }
    sinumerik::InputField802D& NewField() { return *m_newField; }
    const std::string& NewTitle() const { return m_newTitle; }
    const std::string& NewLabel() const { return m_newLabel; }
    CopyRenameForm& CopyForm() { return m_copy; }
    int DeleteChoice() const { return m_deleteChoice; }
    const std::string& DeleteItem1() const { return m_deleteItem1; }
    const std::string& DeleteItem2() const { return m_deleteItem2; }
    const std::string& DeleteTitle() const { return m_deleteTitle; }
    std::string ListHeader(int column) const;
    std::string CycleHeader(int column) const;
    std::string ListMemoryLine() const;
    std::string CycleMemoryLine() const;

    // Vertical and horizontal labels of the view (8 each) and the highlighted horizontal key.
    struct Labels {
        std::array<std::string, 8> vertical, horizontal;
        bool horizontalUnchanged = false;
        int highlight = 1;
    };
    Labels SoftKeyLabels() const;

private:
    void Report(const std::string& error);
    // The cursor row's program selected and loaded; a failed load is reported.
    bool LoadSelected(ListRow& row);
    void SetupCopyForm(int mode, const std::string& name);
    void UpdateAsLine();
    void ClearNew();

    PrgManagerHost& m_host;
    CStateParams* m_state = nullptr;
    int m_view = kList;
    PrgList802D m_list;
    CycList802D m_cycles;
    sinumerik::InputField802D m_ownNewField, m_ownNameField;
    sinumerik::InputField802D* m_newField;
    std::string m_newTitle, m_newLabel;
    CopyRenameForm m_copy;
    int m_deleteChoice = 0;
    std::string m_deleteTitle, m_deleteItem1 = "  XF.MPF", m_deleteItem2;
};

}  // namespace sinumerik802d
