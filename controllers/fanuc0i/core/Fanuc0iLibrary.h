#pragma once
// The FANUC 0i T program library: up to 144 programs, each the file "FANUC/O%04d.cnc" of the
// program folder, kept in the controller state's FANUC slots (number, path, size in word1, update
// time in text2, comment) and sorted by number. The current program is the state's selected
// program. Key-in parsing, open, create, O-number search, delete, the entry update after an edit,
// and the pages of the directory. Headless: the library page shows it.
#include <string>
#include <vector>

class CStateParams;

class IFanuc0iLibraryHost {
public:
    virtual ~IFanuc0iLibraryHost() = default;
    virtual std::string KeyInText() const = 0;
    // The alarm number for the alarm page, and the page shown.
    virtual void RaiseAlarm(int number) = 0;
    // kind 0 message, 1 warning, 2 error; box: also in a message box.
    virtual void Report(int kind, const std::string& text, bool box) = 0;
    // The current program changed: reload the program buffer from its file and recompile.
    virtual void ProgramChanged() = 0;
};

class CFanuc0iLibrary {
public:
    static constexpr int kSlots = 144;
    static constexpr int kMemory = 524320;
    static constexpr int kGridRows = 7, kGridColumns = 6, kListRows = 6;

    CFanuc0iLibrary(CStateParams& state, IFanuc0iLibraryHost& host) : m_state(state), m_host(host) {}

    // Fills the slots from "prglib.lib" of the program folder: number lines and name lines; the
    // file of an entry is always its number's own file in "FANUC", size and time from the disk.
    // Numbers outside 1-9999 and repeated numbers are skipped. False, with the slots left as they
    // were, when the file is missing.
    static bool Load(CStateParams& state);
    static std::string ProgramFile(int number);

    int Count() const;
    int Number(int index) const;
    int Size(int index) const;
    std::string UpdateTime(int index) const;
    std::string Comment(int index) const;
    int MemoryUsed() const;
    std::string Path(int index) const;
    // Size and time of an entry from its file again.
    void RefreshEntry(int index);
    int CurrentIndex() const;
    int CurrentNumber() const;

    // "O" plus digits (1-9999), with an optional ";". 0 when too short (no alarm), -1 when bad.
    static int ParseOpenKeyIn(const std::string& keyIn, bool& eob);
    bool IsProgramNumberKeyIn() const;

    int OpenOrCreateProgram(bool openAllowed, bool createAllowed);
    int SearchProgram();
    int DeleteProgram();
    // Size, time and comment of the current entry from its file and the program text, re-sorted.
    void UpdateCurrentEntry(const std::string& programText);
    // An empty library lists the programs its folder holds (O0001.cnc ... O9999.cnc, in number
    // order, each with the comment its text heads): a fresh installation's shipped programs. The
    // count listed.
    int ListProgramFolder();

    // The entry holding a number, -1 for none.
    int FindNumber(int number) const { return FindIn(m_state, number); }
    // A new program with the number (1-9999, not in the library yet) and the text: its file is
    // written first, then the entry appended at the end and the library saved. The index, or -1
    // with a report (PRGLIBFULL for a full library, PRGMEMFULL for too little free memory,
    // SAVEPRGFAIL for a file that cannot be written) and nothing appended.
    int AddProgram(int number, const std::string& text);
    // The entry becomes the current program (its file written from the skeleton when missing).
    void SelectIndex(int index) {
        if (index >= 0 && index < Count()) Select(index);
    }
    // An outside program file read in as a new program: the keyed-in "O" number, else `number`,
    // else (below 1) the lowest number not in use. 1 when read in and current.
    int ReadInProgram(const std::string& sourcePath, int number);
    // The read-in rules on a source text: lines trimmed and upper-cased (longer lines in pieces of
    // 2559 characters), a leading "%" dropped and a line then empty left out, the program's own
    // O number (where it heads a line) renumbered to "O%04d" of `number`.
    static std::string ReadInText(const std::string& source, int number);

    // Directory pages.
    int GridPageCount() const;
    int ListPageCount() const;
    // "O%04d" of the entry in a grid page's row and column, or 6 blanks.
    std::string GridCell(int page, int row, int column) const;

private:
    static int FindIn(const CStateParams& state, int number);
    static void StatEntry(CStateParams& state, int index);
    void Select(int index);
    void MoveToSortedPlace(int index);
    // Size and time of an entry from its file, its comment from the program text.
    void TakeEntryText(int index, const std::string& programText);
    void Save() const;
    std::string Text(const char* key) const;
    std::string Text(const char* key, int number) const;

    CStateParams& m_state;
    IFanuc0iLibraryHost& m_host;
};
