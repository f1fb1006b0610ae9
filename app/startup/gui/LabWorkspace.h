#pragma once
// The wiring lab as the shell reaches it: the welcome page opens the lab frame with its view, the
// lab's device pictures load through the picture class and report to the application log, and
// the lab frame has the main menu translated.
#include "app/welcome/WelcomeWorkspace.h"

class CLabWelcomeWorkspace : public IWelcomeWorkspace {
public:
    bool HasLab() const override;
    // Device timers are running.
    bool IsLabBusy() const override;
    // Shown maximised and brought forward, or hidden.
    void ShowLabFrame(bool show) override;
    // 0 the lab's colours, 1 the fault lab's.
    void SetFaultMode(int mode) override;
};

// Installs the lab's parts of the shell before the start-up opens the lab document.
void InstallLabWorkspace();
