#pragma once
// EDIT mode of the FANUC 0i T PROG page: the soft-key menus of program editing as one state
// machine (the program text, the directory, three operation menus, READ of an outside file into
// the library, PUNCH of the current program to a file, COPY and MOVE of the whole program or a
// marked range into a new program, CHANGE of a word), and what the page, cursor and editing keys
// mean in each state. Word editing is the program editor's, directory work the library's.
// Headless: the page shows the views and captions it names.
//
// States: 0 program text, 1-3 operation menus, 4 directory, 5 READ prompt, 6 PUNCH prompt, 7 READ
// running, 8 extended edit, 9 character extension, 10 COPY range, 11 MOVE range, 13 target name,
// 14 CHANGE before, 15 CHANGE execute, 17 CHANGE after.
#include <array>
#include <optional>
#include <string>

class CFanuc0iLibrary;
class CFanuc0iPrgEditor;
class CLumoCFLBuffer;

class IFanuc0iPrgEditHost {
public:
    virtual ~IFanuc0iPrgEditHost() = default;
    virtual std::string KeyInText() const = 0;
    virtual void SetKeyInText(const std::string& text) = 0;
    virtual void ClearKeyIn() = 0;
    virtual void TypeChar(char c) = 0;
    // Prompt 0 "FORMAT ERROR", 5 "EDIT REJECTED", 6 empty.
    virtual void ShowPrompt(int index) = 0;
    virtual void RaiseAlarm(int number) = 0;
    // A level-0 warning in the output list and a message box.
    virtual void Warn(const std::string& text) = 0;
    // A message in the output list and a message box.
    virtual void Inform(const std::string& text) = 0;
    // The open (READ) or save (PUNCH, suffix "rec") dialog for NC programs; false when cancelled.
    virtual bool ChooseFile(bool save, std::string& path) = 0;
    virtual bool ProgramProtected() const = 0;
    // The directory: list mode 2 (comments) or 3 (sizes), its pages, whether it is shown.
    virtual int ListMode() const = 0;
    virtual void SetListMode(int mode) = 0;
    virtual void DirectoryPage(bool up) = 0;
    virtual bool DirectoryShown() const = 0;
    // The alarm cell: "HEAD SKP" while a READ runs.
    virtual void RefreshAlarmCell() = 0;
};

class CFanuc0iPagePrgEdit {
public:
    CFanuc0iPagePrgEdit(IFanuc0iPrgEditHost& host, CFanuc0iPrgEditor& editor, CFanuc0iLibrary* library,
                        CLumoCFLBuffer& buffer)
        : m_host(host), m_editor(editor), m_library(library), m_buffer(buffer) {}
    virtual ~CFanuc0iPagePrgEdit() = default;

    int State() const { return m_state; }
    // The PROG key: back to the program text; marks and texts stay.
    void ResetState() { m_state = 0; }
    bool IsReadPending() const { return m_state == 7; }
    bool ShowsDirectory() const { return m_state == 4; }

    // Captions of soft keys 1-5 (none: left as they are), the key lit (0 none) and the title (none:
    // left as it is), in the page-text file's CP936.
    struct Captions {
        std::array<std::optional<std::string>, 5> labels;
        int lit = 0;
        std::optional<std::string> title;
    };
    Captions GetCaptions() const;

    // Soft key 2 arrives only after the key-in passed the word check.
    void OnSoftKey(int n);
    void OnSoftKeyReturn();
    void OnSoftKeyNext();
    void OnPageUp() { PageKey(true); }
    void OnPageDown() { PageKey(false); }
    void OnCursorLeft() { SideKey(true); }
    void OnCursorRight() { SideKey(false); }
    void OnCursorUp();
    void OnCursorDown();
    void OnInsert();
    void OnAlter();
    void OnDelete();
    void OnInput();
    // A character typed in state 0 or 4 opens operation menu 1.
    void OnTypedChar();
    // After INPUT and the return key: the copy or move that EXEC will do ("\nCopy All PRG=0012").
    std::string GetConfirmText();
    // Every edit of the program text forgets the copy and move marks.
    void ClearMarks();

    const std::string& TargetName() const { return m_target; }
    const std::string& ReadPath() const { return m_readPath; }
    bool HasStartMark() const { return m_start.has_value(); }

    // "O" and digits, an end-of-block dropped.
    static bool IsProgramName(const std::string& text);
    // An "O" name: its number, the name rewritten "O%04d" for 1-9999 and the entry holding it.
    bool FindProgram(std::string& name, int& index, int& number) const;

private:
    struct Mark {
        int line = 0, word = 0;
        std::string text;
    };
    std::optional<Mark> CursorMark(bool start) const;
    // The text of a mark's word at its place now; none when the text moved under it.
    std::optional<int> Offset(const Mark& mark) const;
    // The marked range: from the start word through the end word (or to the end of the program).
    std::optional<std::string> RangeText(int& start, int& end) const;
    bool ProgramNumber(int& number) const;
    bool CopyAll(int number);
    bool CopyPart(int number);
    bool MovePart(int number);
    void ExecCopyOrMove();
    void Read();
    void Punch();
    bool Protected();
    void PageKey(bool up);
    void SideKey(bool left);
    bool OpenByKeyIn();
    bool InStates(std::initializer_list<int> states) const;

    IFanuc0iPrgEditHost& m_host;
    CFanuc0iPrgEditor& m_editor;
    CFanuc0iLibrary* m_library;
    CLumoCFLBuffer& m_buffer;
    std::string m_target;
    std::string m_before, m_after;
    std::optional<Mark> m_start, m_end;
    bool m_toEnd = false;
    // 0 whole program, 1 part, 2 none.
    int m_copyKind = 2;
    int m_previous = 0;
    int m_state = 0;
    std::string m_readPath;
};
