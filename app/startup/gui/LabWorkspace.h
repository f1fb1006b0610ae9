#pragma once
// The wiring lab as the shell reaches it: the welcome page opens the lab frame with its view and
// library bar, the lab's device pictures load through the picture class and report to the
// application log, the lab frame reaches the main window (menu texts, side pane, frame strings,
// exercise buttons) and takes the lab's commands while it shows.
#include "app/welcome/WelcomeWorkspace.h"

class CLabWelcomeWorkspace : public IWelcomeWorkspace {
public:
    bool HasLab() const override;
    // Device timers are running.
    bool IsLabBusy() const override;
    bool ConfirmReplaceLab() override;
    // Sets the lab kind and titles (or loads an exercise) for the welcome item.
    void OpenLabKind(int kind) override;
    // Shown maximised and brought forward with a new library bar (none in the customer edition),
    // or hidden.
    void ShowLabFrame(bool show) override;
    // 0 the lab's colours, 1 the fault lab's.
    void SetFaultMode(int mode) override;
    // The lab's new lab (the welcome page asked about a changed lab before).
    void NewLab() override;
};

// Installs the lab's parts of the shell before the start-up opens the lab document.
void InstallLabWorkspace();

// The lab frame's commands (exercises, edit modes) while the lab shows; false for the others.
bool RouteLabCommand(int id);
// The lab's enabling of a command while the lab shows; false when the lab does not decide it.
bool UpdateLabCommand(int id, bool& enabled, bool& checked);
// Leaving the lab: no exercise, no guide page.
void LeaveLabExercise();
