/*
 * Stands in for the edit page and the program list by keeping names in a vector and writing most
 * requests to a log as short phrases. A test may set the public fields before pressing keys, then
 * reads the same fields or asks Did what was requested. Typing and deleting set modified, and only
 * saving or discarding clears it, which lets tests drive the menu's question about unsaved edits.
 * Program indexes are positions in names, so they shift when an entry is deleted.
 */
#pragma once
// The edit page, program list and file page paging for the program edit menu's tests: a list of
// names in memory (a name "BAD" or an empty one is refused) and a log of what the menu asked.
#include "controllers/hnc21t/menus/HncEditScreen.h"

#include <string>
#include <vector>

class RecordingEditScreen : public hnc21t::IHncEditScreen {
public:
    void EditInsertChar(char c) override { Log(std::string("char ") + c), modified = 1; }
    void EditInsertNewLine() override { Log("newline"), modified = 1; }
    void EditDeleteChar() override { Log("del"), modified = 1; }
    void EditBackspace() override { Log("bs"), modified = 1; }
    void EditDeleteLine() override { Log("delete line"), modified = 1; }
    void EditCursorLeft() override { Log("left"); }
    void EditCursorRight() override { Log("right"); }
    void EditCursorUp(bool page) override { Log(page ? "page up" : "up"); }
    void EditCursorDown(bool page) override { Log(page ? "page down" : "down"); }
    void EditUpdateCursorInfo() override { ++cursorInfos; }
    void EditReset() override { Log("reset"); }
    // The comma logs first and then returns blockOk; with its default of 0 the menu reports that
    // no block is defined.
    int EditCutBlock() override { return Log("cut"), blockOk; }
    int EditCopyBlock() override { return Log("copy"), blockOk; }
    int EditPasteBlock() override { return Log("paste"), blockOk; }
    void EditBlockHead() override { Log("head"); }
    void EditBlockTail() override { Log("tail"); }
    int EditIsModified() const override { return modified; }
    // Always succeeds, and hands the edited name back through the reference for the menu's
    // message.
    int EditSave(std::string& name) override {
        Log("save");
        modified = 0;
        name = edited;
        return 1;
    }
    int EditOpenRunning() override { return Log("open running"), running; }
    void EditDiscard() override { Log("discard"), modified = 0; }
    std::string ChangedProgramQuestion() const override { return "save?"; }
    // Logged before the range check, so an empty list still leaves "open 0" in the log while
    // edited keeps its old value.
    int OpenProgramForEdit(int index) override {
        Log("open " + std::to_string(index));
        if (index < 0 || index >= int(names.size())) return 0;
        edited = names[size_t(index)];
        return 1;
    }
    // A new name goes to the end: with the two default entries its index is 2. On refusal index is
    // left untouched and msg holds the reason. Duplicates are accepted.
    int CreateProgram(const std::string& name, int& index, std::string& msg) override {
        Log("create " + name);
        if (!Acceptable(name, msg)) return 0;
        names.push_back(name);
        index = int(names.size()) - 1;
        return 1;
    }
    // The index must be a valid position, since names is accessed directly.
    int RenameProgram(int index, const std::string& name, std::string& msg) override {
        Log("rename " + std::to_string(index) + " " + name);
        if (!Acceptable(name, msg)) return 0;
        names[size_t(index)] = name;
        return 1;
    }
    // Leaves two log entries, the copy and the create it goes through. The source is only logged,
    // as no program text is kept.
    int CopyProgram(int source, const std::string& name, int& index, std::string& msg) override {
        Log("copy " + std::to_string(source) + " " + name);
        return CreateProgram(name, index, msg);
    }
    int DeleteProgram(int index, std::string& msg) override {
        Log("delete " + std::to_string(index));
        if (index < 0 || index >= int(names.size())) return msg = "no such program", 0;
        // Later entries move down by one: after deleting 0, P1.cnc is at 0.
        names.erase(names.begin() + index);
        return 1;
    }
    int SaveProgramAs(const std::string& name, int& index, std::string& msg) override {
        Log("save as " + name);
        return CreateProgram(name, index, msg);
    }
    std::string ProgramName(int index) const override {
        return index >= 0 && index < int(names.size()) ? names[size_t(index)] : std::string();
    }
    int ProgramCount() const override { return int(names.size()); }
    std::string EditProgramName() const override { return edited; }
    int EditedRunProgramIndex() const override { return runIndex; }
    void FilePreviousPage() override { Log("previous page"); }
    void FileNextPage() override { Log("next page"); }
    void FileMoveUpOneRow() override { Log("row up"); }
    void UpdateFilePageCount() override { ++pageCounts; }
    void RefillFilePage() override { ++refills; }
    void ShowError(const std::string& text) override { errors.push_back(text); }

    // Compares whole entries, so "save" is not found in "save as BAD". Order and repeats are not
    // seen; tests that need them compare log itself.
    bool Did(const std::string& entry) const {
        for (const std::string& e : log)
            if (e == entry) return true;
        return false;
    }

    std::vector<std::string> names{"P0.cnc", "P1.cnc"};
    std::string edited;
    // The refresh calls are counted here instead of logged, so tests can compare the log exactly.
    int modified = 0, blockOk = 0, running = 0, runIndex = -1, cursorInfos = 0, pageCounts = 0, refills = 0;
    std::vector<std::string> log, errors;

private:
    void Log(const std::string& entry) { log.push_back(entry); }
    // Writes msg only on refusal, so an accepted name leaves the caller's text as it was.
    static bool Acceptable(const std::string& name, std::string& msg) {
        if (!name.empty() && name != "BAD") return true;
        msg = "refused";
        return false;
    }
};
