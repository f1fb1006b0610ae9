#pragma once
// Questions about the run mode and the user that many subsystems ask. Plain reads of the
// controller state; with no controller state every query answers as for a stand-alone student.
#include <atomic>
#include <string>

// 1 unless the run mode is the networked classroom (1).
int IsStandAloneMode();
// 1 for a web exam or while the main frame shows its exam screen (screen mode 3).
int IsExamScreen();
// 0 student, 1 teacher, or the value a launch file gave.
int GetUserType();
// The lab-variant value is never set: variant 0 always.
int IsLabVariant0();
int IsLabVariant1();
int IsLabVariant2();
// "KTCNC Lab": the product identification of login and logout texts, the log name and uploads.
std::string GetClientProductName();

// The main frame's screen mode, set by the main frame (0 before it exists).
constexpr int kExamScreenMode = 3;
int GetMainFrameScreenMode();
void SetMainFrameScreenMode(int mode);

// The panels' cycle-running flag (non-zero while a cycle runs), written by the run thread.
extern std::atomic<int> g_PanelCycleRunning;
// Clears the machining document's run flag and the panels' cycle-running flag when a run ends.
void ClearRunBusyFlags();

// The SINUMERIK 802S/802C panel window as the shell sees it; registered while it exists.
class ISiemensCrtWindow {
public:
    virtual ~ISiemensCrtWindow() = default;
    // Returns what the window reports: non-zero when the window was disabled before.
    virtual int EnableInput(int enable) = 0;
    virtual void Hide() = 0;
    // The placements of the window switch at the screen point (x, y): 0 the large panel
    // (820 x 605), 1 the narrow one (536 x 605), 2 the reduced display. Returns the panel's
    // client width.
    virtual int Place(int placement, int x, int y) { return 0; }
    // A project has made the program of this name the main program: the SINUMERIK screens name
    // it, not the program chosen before.
    virtual void ShowProgramName(const std::string& name) {}
    // A program file was checked and loaded: the panel's program cursor goes back to the start.
    virtual void ResetProgramCursor() {}
};
void SetSiemensCrtWindow(ISiemensCrtWindow* window);
// The window's answer; 0 when there is no window.
int EnableSiemensCrt(int enable);
// 0 when there is no window, else 1.
int HideSiemensCrt();
// Places the window (ISiemensCrtWindow::Place); 0 when there is no window.
int PlaceSiemensCrt(int placement, int x, int y);
// Passes the name on (ISiemensCrtWindow::ShowProgramName); nothing when there is no window.
void ShowSiemensProgramName(const std::string& name);
// ISiemensCrtWindow::ResetProgramCursor; nothing when there is no window.
void ResetSiemensProgramCursor();
