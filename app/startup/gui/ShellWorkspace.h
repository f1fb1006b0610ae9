#pragma once
// The workspaces as the main frame reaches them in the running program: the application's own
// commands, the welcome page, the machining frame, the recorders and the update manager.
#include "app/frame/FrameWorkspace.h"

class CLumoApp;

class CShellWorkspace : public IFrameWorkspace {
public:
    explicit CShellWorkspace(CLumoApp& app) : m_app(app) {}

    bool OnCommand(int id) override;
    // The web exam's lab (item 16): the lab frame starts it as for the welcome item.
    void OpenLabKind(int kind) override;
    // The machining view over the whole screen, or back in its frame.
    void SetFullScreen(int on) override;
    // The machining view's front (0), side (1) or top (2) view.
    void SetViewDirection(int which) override;
    void ExitToWelcome() override;
    void LayoutWelcomeItems(int value) override;
    void HideOtherFrames() override;
    void ShowLabFrameMaximized() override;
    void StartUpdateManager() override;
    // The input-macro recorder of the globals records, plays back or shares the screen.
    bool IsMacroRecorderBusy() const override;
    // The main frame's screen recorder records.
    bool IsScreenRecording() const override;
    // The lab view's model holds changes not saved yet; saving goes through the lab view.
    bool IsLabChanged() const override;
    bool SaveLab(int argument) override;

private:
    CLumoApp& m_app;
};
