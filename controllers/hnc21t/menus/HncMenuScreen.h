#pragma once
// What the HNC-21T menu managers reach of their controller window: the soft-key labels, the
// submenu box, the information strip with its input line, the display selectors, the relative
// origin, the pages, the monitor page, the program file page and the program choice. The window
// implements it; the managers own no window. Texts are CP936.
#include <array>
#include <string>

namespace hnc21t {

// The screen's pages, in the window's order.
enum HncPage : int {
    kMonitorPage, kProgramFilePage, kEditPage, kToolLibraryPage, kMachineParamPage, kPlcStatusPage,
    kParamLoadPage, kToolOffsetPage, kToolCompensationPage, kCoordinatePage, kMdiRunPage, kPageCount,
};

// The active-manager selectors.
enum HncManager : int { kMainMenu = 0, kAutoMenu = 1, kEditMenu = 2, kMdiMenu = 4, kPlcMenu = 7, kParamMenu = 8 };

class IHncMenuScreen {
public:
    virtual ~IHncMenuScreen() = default;

    // F1 first.
    virtual void SetFKeyLabels(const std::array<std::string, 10>& labels) = 0;
    // The box over soft key `key` (0 = F1): item text and key text of rows 0 .. 9, row 0
    // highlighted.
    virtual void ShowSubmenu(int key, const std::array<std::string, 20>& rows) = 0;
    virtual void HideSubmenu() = 0;
    virtual int GetSubmenuHighlight() const = 0;
    virtual void SetSubmenuHighlight(int row) = 0;
    virtual void SetMenuTitle(const std::string& text) = 0;
    virtual void SetMessage(const std::string& text) = 0;

    virtual void SetInputText(const std::string& text, int enable) = 0;
    virtual std::string GetInputText() const = 0;
    // The input line shown and the message field hidden, or the reverse.
    virtual void ShowInput(int show) = 0;
    virtual void InsertChar(char c) = 0;
    virtual void Backspace() = 0;
    virtual void DeleteChar() = 0;
    virtual void CursorLeft() = 0;
    virtual void CursorRight() = 0;

    // 0 command position, 1 actual, 2 remaining feed, 3 following error, 4 load current,
    // 5 compensation value.
    virtual void SetDisplayValue(int kind) = 0;
    // 0 machine, 1 work, 2 relative.
    virtual void SetCoordSystem(int system) = 0;
    // Axis 0 (X) or 2 (Z) of the relative origin to the current position: the axis reads 0.
    virtual void ZeroRelativeAxis(int axis) = 0;
    // The relative origin so that axis 0 (X, a diameter) or 2 (Z) reads the value.
    virtual void SetRelativeValue(double value, int axis) = 0;
    virtual void SetActiveManager(int selector) = 0;
    virtual int IsPowered() const = 0;

    virtual void ShowPage(HncPage page, bool show) = 0;
    // The monitor page: mode 0 text, 1 large characters, 3 combined values.
    virtual void ShowMonitorMode(int mode) = 0;
    virtual void RefreshMonitor() = 0;
    virtual void SetMonitorFileName(const std::string& text) = 0;
    // The monitor page's block list back to its first line.
    virtual void ResetBlockLines() = 0;

    virtual void MoveFileSelectionUp() = 0;
    virtual void MoveFileSelectionDown() = 0;
    virtual int GetFileSelectedIndex() const = 0;

    // The program of the list (or the one being edited) made the one the next cycle start runs;
    // 0 when refused.
    virtual int SelectProgram(int index) = 0;
    virtual int SelectEditedProgram() = 0;
    virtual int CompileProgram() = 0;
    // The edit page's unsaved edits: whether there are any, saving them (0 when the file could
    // not be written), giving them up, and the question about them in the screen's language.
    virtual int EditedProgramChanged() const = 0;
    virtual int SaveEditedProgram() = 0;
    virtual void DiscardEditedChanges() = 0;
    virtual std::string ChangedProgramQuestion() const = 0;
};

// Every page but the monitor page and the program file page hidden.
void HideTablePages(IHncMenuScreen& screen);

}  // namespace hnc21t
