/*
 * Stands in for the controller window by storing each call in plain public members that a test can
 * read or preset. Most setters overwrite, so only the last value is seen, while zeroed axes,
 * relative values and program selections are appended in call order. Some members work as inputs
 * instead: power, the number of programs, and whether an edited program exists, has changed or can
 * be written. Press turns a line of key names into handler calls on a manager and has the menu and
 * pages drawn again after the keys that call for it.
 */
#pragma once
// A controller window for the menu managers' tests: keeps what the managers showed and set, and
// drives a manager with a line of keys as the window does (the menu drawn again after an F-key,
// Esc and Enter).
#include "controllers/hnc21t/menus/HncMenuScreen.h"
#include "controllers/hnc21t/panels/HncScreenLogic.h"
#include "platform/Codepage.h"

#include <array>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class RecordingScreen : public hnc21t::IHncMenuScreen {
public:
    void SetFKeyLabels(const std::array<std::string, 10>& l) override { labels = l; }
    void ShowSubmenu(int key, const std::array<std::string, 20>& rows) override {
        // The highlight goes back to the first row whenever a submenu is shown, so a row set
        // before this call is lost: row 3 set and then ShowSubmenu reads back as 0.
        submenuKey = key, submenu = rows, submenuShown = true, highlight = 0;
    }
    void HideSubmenu() override { submenuShown = false, highlight = 0; }
    int GetSubmenuHighlight() const override { return highlight; }
    void SetSubmenuHighlight(int row) override { highlight = row; }
    // A new title also puts the input line away, so a manager that wants both has to call
    // ShowInput after SetMenuTitle, not before it.
    void SetMenuTitle(const std::string& text) override { title = text, inputShown = false; }
    void SetMessage(const std::string& text) override { message = text; }
    void SetInputText(const std::string& text, int enable) override { input.SetText(text), inputEnabled = enable; }
    std::string GetInputText() const override { return input.Text(); }
    void ShowInput(int show) override { inputShown = show != 0; }
    void InsertChar(char c) override { input.InsertChar(c); }
    void Backspace() override { input.Backspace(); }
    void DeleteChar() override { input.DeleteChar(); }
    void CursorLeft() override { input.CursorLeft(); }
    void CursorRight() override { input.CursorRight(); }
    void SetDisplayValue(int kind) override { displayValue = kind; }
    void SetCoordSystem(int system) override { coordSystem = system; }
    void ZeroRelativeAxis(int axis) override { zeroed.push_back(axis); }
    void SetRelativeValue(double value, int axis) override { relativeValues.emplace_back(value, axis); }
    void SetActiveManager(int selector) override { active = selector; }
    int IsPowered() const override { return powered; }
    void ShowPage(hnc21t::HncPage page, bool show) override { pages[size_t(page)] = show; }
    void ShowMonitorMode(int mode) override { monitorMode = mode; }
    void RefreshMonitor() override { ++monitorRefreshes; }
    void SetMonitorFileName(const std::string& text) override { fileName = text; }
    void ResetBlockLines() override { ++blockResets; }
    void MoveFileSelectionUp() override { fileIndex = fileIndex > 0 ? fileIndex - 1 : 0; }
    // The selection stops at the ends and does not wrap: with two programs, Down from 0 gives 1
    // and another Down keeps 1. With no programs it stays at 0.
    void MoveFileSelectionDown() override { fileIndex = fileIndex + 1 < programs ? fileIndex + 1 : fileIndex; }
    int GetFileSelectedIndex() const override { return fileIndex; }
    int SelectProgram(int index) override {
        // The index is recorded before it is judged, so a refused one, such as 2 with two
        // programs, still appears in the list.
        selected.push_back(index);
        return index >= 0 && index < programs ? 1 : 0;
    }
    int SelectEditedProgram() override {
        ++editedSelections;
        return hasEditedProgram;
    }
    int CompileProgram() override { return ++compiles, 1; }
    int EditedProgramChanged() const override { return editedChanged; }
    int SaveEditedProgram() override {
        ++editedSaves;
        // The attempt is already counted here. A refused write leaves the changed flag set, so the
        // manager still sees unsaved edits afterwards.
        if (!editedWritable) return 0;
        editedChanged = 0;
        return 1;
    }
    void DiscardEditedChanges() override { ++editedDiscards, editedChanged = 0; }
    std::string ChangedProgramQuestion() const override { return "save?"; }

    std::array<std::string, 10> labels{};
    std::array<std::string, 20> submenu{};
    int submenuKey = -1, highlight = 0;
    bool submenuShown = false;
    std::string title, message, fileName;
    hnc21t::InputLine input;
    int inputEnabled = 0;
    bool inputShown = false;
    // The monitor mode starts at -1 so that a test can tell "never set" from mode 0.
    int displayValue = 0, coordSystem = 0, active = 0, powered = 1, monitorMode = -1;
    std::vector<int> zeroed;
    std::vector<std::pair<double, int>> relativeValues;
    std::array<bool, hnc21t::kPageCount> pages{};
    int monitorRefreshes = 0, blockResets = 0, compiles = 0;
    int programs = 2, fileIndex = 0, hasEditedProgram = 0, editedSelections = 0;
    int editedChanged = 0, editedSaves = 0, editedDiscards = 0;
    bool editedWritable = true;
    std::vector<int> selected;
};

// The screen texts are CP936, so an expected text written in UTF-8 must be converted before it is
// compared with a recorded one.
inline std::string Cp(const char* utf8) { return kt::Utf8ToCp936(utf8); }

// Keys separated by blanks: F1 .. F10, Esc, Enter, Up, Down, Left, Right, PgUp, PgDn, Bs, Del,
// and "'text" for the characters of text ('_' types a blank).
template <class Manager>
void Press(Manager& m, const std::string& keys) {
    std::istringstream in(keys);
    for (std::string key; in >> key;) {
        bool redraw = true;
        if (key[0] == '\'') {
            // The stream splits the line at blanks, which is why a blank needs the underscore:
            // 'A_1 arrives as A, blank, 1. An underscore itself cannot be typed this way.
            for (char c : key.substr(1)) m.OnChar(c == '_' ? ' ' : c);
            redraw = false;
        } else if (key == "Esc") {
            m.OnEsc();
        } else if (key == "Enter") {
            m.OnEnter();
        } else if (key == "Up" || key == "Down" || key == "Left" || key == "Right" || key == "Bs" || key == "Del" ||
                   key == "PgUp" || key == "PgDn") {
            if (key == "Up") m.OnUp();
            else if (key == "PgUp") m.OnPageUp();
            else if (key == "PgDn") m.OnPageDown();
            else if (key == "Down") m.OnDown();
            else if (key == "Left") m.OnLeft();
            else if (key == "Right") m.OnRight();
            else if (key == "Bs") m.OnBackspace();
            else m.OnDelete();
            redraw = false;
        } else {
            // A name not matched above must be F1 to F10, since its number becomes the table index
            // directly: F10 gives 10 - 1 = 9.
            void (Manager::*const keysF[10])() = {&Manager::OnF1, &Manager::OnF2, &Manager::OnF3, &Manager::OnF4, &Manager::OnF5,
                                                  &Manager::OnF6, &Manager::OnF7, &Manager::OnF8, &Manager::OnF9, &Manager::OnF10};
            (m.*keysF[std::stoi(key.substr(1)) - 1])();
        }
        if (redraw) {
            m.ShowMenu();
            m.ShowPages();
        }
    }
}
