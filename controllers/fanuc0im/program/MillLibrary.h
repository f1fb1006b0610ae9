#pragma once
// The milling unit's program directory: up to 144 O programs in the controller state's FANUC
// slots (shared with the lathe's library), each the file "FANUC0iM/NC/O%04d.cnc" of the program
// folder. Nothing scans the folder at start: entries exist for the programs created or read in
// during the run. O-number search, open or create, delete and the read-in of an outside file, on
// the key-in text. Headless: the directory page shows it, the unit carries out what it asks.
#include <functional>
#include <string>

class CStateParams;

namespace fanuc0im {

class IMillLibraryHost {
public:
    virtual ~IMillLibraryHost() = default;
    virtual std::string KeyInText() const = 0;
    virtual bool ProgramProtected() const = 0;
    // A cycle runs: nothing is deleted.
    virtual bool Running() const = 0;
    // The alarm number handed to the alarm page, and the page shown.
    virtual void RaiseAlarm(int number) = 0;
    // kind 0 message, 1 warning, 2 error; box: also in a message box.
    virtual void Report(int kind, const std::string& text, bool box) = 0;
    // The current program changed (the work file path names it, empty for none): the program
    // buffers, the text cursor and the simulation follow.
    virtual void ProgramSelected() = 0;
    // The directory changed: its list again.
    virtual void ListChanged() = 0;
};

class CMillLibrary {
public:
    static constexpr int kSlots = 144;
    static constexpr int kMemory = 524320;

    // The controller state is asked for on every use; without one the directory is empty.
    CMillLibrary(std::function<CStateParams*()> state, IMillLibraryHost& host) : m_stateOf(std::move(state)), m_host(host) {}

    static std::string ProgramFile(int number);
    // "O" and digits, a trailing ";" taken off first; no range check.
    static bool IsProgramNumberInput(const std::string& keyIn);

    int Count() const;
    int Number(int index) const;
    std::string Comment(int index) const;
    int Size(int index) const;
    std::string Date(int index) const;
    int MemoryUsed() const;
    int CurrentIndex() const;
    int CurrentNumber() const;
    // The entry holding a number, -1 none.
    int Find(int number) const;

    // The keyed-in O number selected (071 when not listed); with no number the next entry after
    // the current one, wrapping to the first. 1 when a program was selected.
    int SearchProgram();
    // The keyed-in O number opened (when listed and openExisting, else 073) or created (when
    // missing and createMissing, else NOOFILE): a new entry takes the number's file when it is on
    // disk, else writes "O%04d", "N010" (keyed in with ";") or an empty line, then "%". 074 for a
    // bad number, 070 with the directory full.
    int OpenOrCreateProgram(int openExisting, int createMissing);
    // The keyed-in O number's entry and file removed (later entries move up); 071 for a number
    // not listed; nothing while a cycle runs.
    int DeleteProgram();
    // An outside file stored under the keyed-in O number, else `programNumber`, else (below 1)
    // the lowest free number: copied by the read-in rules, always ending with "%". The file is
    // written before the entry is added; a failure adds nothing and says so.
    int ImportProgram(const std::string& sourcePath, int programNumber);
    // The current program selected again, found by its number: its file the work file, its text
    // the editor's. False, nothing done, when the list holds no current program.
    bool SelectCurrent();
    // An empty directory lists the programs its folder holds (O0001.cnc ... O9999.cnc, in number
    // order): a fresh installation's shipped demonstration. The count listed.
    int ListProgramFolder();
    // The read-in rules on a source text, ending with the end mark.
    static std::string ImportText(const std::string& source, int number);

private:
    CStateParams* StateOf() const { return m_stateOf ? m_stateOf() : nullptr; }
    void Select(int index);
    // Program protect (FILEPROTECT) or a full directory (070, NOPRGSPACE) refuses a new program.
    bool NoRoom();
    // A new last entry (the caller checked the room): its index.
    int Append(CStateParams& state, int number);
    std::string Text(const char* key) const;
    std::string Text(const char* key, int number) const;

    std::function<CStateParams*()> m_stateOf;
    IMillLibraryHost& m_host;
};

}  // namespace fanuc0im
