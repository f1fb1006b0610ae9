#pragma once
// What the main frame needs of the workspaces around it (machining view, wiring lab, assembly
// lab, recorders, exam client, classroom login). Those subsystems install an implementation; the
// defaults answer as an idle program with nothing open.
#include "common/AppGlobals.h"

#include <atomic>
#include <string>

// The machining view's full-screen flag: toggled or set by the frame, read by the exit preparation.
extern std::atomic<int> g_MachiningFullScreen;

class IFrameWorkspace {
public:
    virtual ~IFrameWorkspace() = default;

    // Machining view: 0 front, 1 side, 2 top view; the full-screen switch.
    virtual void SetViewDirection(int which) {}
    virtual void SetFullScreen(int on) {}
    // The Exit item (command 30182): back to the welcome page, workspaces hidden.
    virtual void ExitToWelcome() {}
    // Commands the frame does not handle itself.
    virtual bool OnCommand(int id) { return false; }

    // Wiring lab.
    virtual bool IsLabBusy() const { return false; }
    // The web exam's lab: opens the lab for a welcome-page kind (16 for the web exam).
    virtual void OpenLabKind(int kind) {}
    // Shows the lab frame maximised with a fresh device-library bar (left hidden).
    virtual void ShowLabFrameMaximized() {}
    // Hides the assembly, model-view and welcome-page frames.
    virtual void HideOtherFrames() {}
    // A new wiring lab (fault mode 0, the lab's new-lab command), redrawn.
    virtual void StartNewWiringLab() {}
    // The welcome view lays out its items (value as the welcome page takes it).
    virtual void LayoutWelcomeItems(int value) {}
    // The web item type of the launch information.
    virtual int WebExamItemType() const { return 0; }
    virtual bool IsLabChanged() const { return false; }
    virtual bool SaveLab(int argument) { return true; }

    // Assembly lab frame, when it exists.
    virtual void ResizeAssemblyLab(int width, int height) {}

    // Recorders.
    virtual bool IsScreenRecording() const { return false; }
    virtual bool IsMacroRecorderBusy() const { return false; }

    // Exam client: whether an exam's answers are open, and saving them.
    virtual bool IsExamInProgress() const;
    virtual bool SaveExamWork() { return true; }

    // Classroom login flags (validated, role accepted): the client document's, as its login
    // exchange set them; with no document the login counts as not validated.
    virtual int LoginValidated() const;
    virtual int RoleAccepted() const;

    // Switches the program's language (the machining view's language commands).
    virtual void SwitchLanguage(int index);
    // Starts the update manager (on a worker thread of idle priority).
    virtual void StartUpdateManager() {}

    // The program's version text ("6.103") for the update notice: its file version by default.
    virtual std::string ProgramVersionText() const;
};

// The installed workspace (never null: a default one when none is installed). Not owned.
IFrameWorkspace& GetFrameWorkspace();
void SetFrameWorkspace(IFrameWorkspace* workspace);

// The input-macro recorder's mode (0 assist, 1 teach-in, 2 record, 3 replay).
extern std::atomic<int> g_MacroMode;
