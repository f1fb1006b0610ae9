#include "app/recorder/gui/MacroRecorderSetup.h"

#include "app/recorder/ScreenSharing.h"
#include "app/recorder/gui/JournalDriver.h"
#include "app/startup/ShellGlobals.h"
#include "common/x11/XJournalPlatform.h"

#include <atomic>
#include <memory>

namespace {

std::atomic<IMacroRecorderShell*> g_shell{nullptr};

// Passes everything on to the shell that is set when it is needed.
class ForwardingShell : public IMacroRecorderShell {
public:
    void SetStatusText(const std::string& text, int pane) override {
        if (IMacroRecorderShell* s = g_shell.load()) s->SetStatusText(text, pane);
    }
    void SendInputEvent(const EVENTMSG& event) override {
        if (IMacroRecorderShell* s = g_shell.load()) s->SendInputEvent(event);
    }
    void SendTeachInEnded() override {
        if (IMacroRecorderShell* s = g_shell.load()) s->SendTeachInEnded();
    }
    void SendClassroomText(int type, const std::string& text) override {
        if (IMacroRecorderShell* s = g_shell.load()) s->SendClassroomText(type, text);
    }
    void MinimizeMainWindow() override {
        if (IMacroRecorderShell* s = g_shell.load()) s->MinimizeMainWindow();
    }
    void RestoreMainWindow() override {
        if (IMacroRecorderShell* s = g_shell.load()) s->RestoreMainWindow();
    }
};

struct DesktopRecorder;
std::atomic<DesktopRecorder*> g_desktop{nullptr};

struct DesktopRecorder {
    CXJournalPlatform journal;
    ForwardingShell shell;
    CVncScreenSharing sharing;
    CWinMacroRecorder recorder{&journal, &shell};
    CJournalDriver driver{&journal};
    DesktopRecorder() {
        recorder.SetScreenSharing(&sharing);
        g_desktop = this;
    }
    ~DesktopRecorder() {
        DesktopRecorder* self = this;
        g_desktop.compare_exchange_strong(self, nullptr);
    }
};

}  // namespace

void InstallMacroRecorderFactory() {
    CShellGlobals::SetFactory(ShellGlobal::MacroRecorder, [] {
        auto holder = std::make_shared<DesktopRecorder>();
        return std::shared_ptr<void>(holder, &holder->recorder);
    });
}

void SetMacroRecorderShell(IMacroRecorderShell* shell) { g_shell = shell; }

bool SetScreenSharingTeacher(const std::string& address) {
    DesktopRecorder* desktop = g_desktop.load();
    return desktop && desktop->sharing.SetAllowedHost(address);
}
