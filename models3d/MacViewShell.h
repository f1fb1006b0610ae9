#pragma once
// What the model view's logic needs of the windows around it: the status line, the wait cursor,
// the file and colour dialogs. The program installs its implementation; until then (and in tests
// that install none) the defaults below answer: nothing is shown and every dialog is cancelled.
// GUI thread only. Texts and paths are CP936.
#include <string>

class CMacViewShell {
public:
    virtual ~CMacViewShell() = default;

    // The text of one pane of the main frame's status bar.
    virtual void SetStatusText(const std::string& text, int pane) {}
    virtual std::string GetStatusText(int pane) const { return {}; }
    // Nested: the arrow returns when every wait has ended.
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // Filters in the form "Description|patterns|...||". The chosen path, or empty when cancelled.
    virtual std::string ChooseFileToOpen(const std::string& filter, const std::string& initialFolder) { return {}; }
    // The save dialog starts at initialPath (a file or a folder; empty: where the dialog likes).
    virtual std::string ChooseFileToSave(const std::string& filter, const std::string& defaultExtension,
                                         const std::string& initialPath) {
        return {};
    }
    // The colour dialog preset to rgb (0x00BBGGRR); true and the choice on OK.
    virtual bool ChooseColour(unsigned& rgb) { return false; }

    // The installed shell, or the default one. Never null.
    static CMacViewShell& Get();
    // Not owned; nullptr returns to the defaults.
    static void Install(CMacViewShell* shell);
};

// The wait cursor for the lifetime of the object.
class CMacViewWaitCursor {
public:
    CMacViewWaitCursor() { CMacViewShell::Get().BeginWaitCursor(); }
    ~CMacViewWaitCursor() { CMacViewShell::Get().EndWaitCursor(); }
    CMacViewWaitCursor(const CMacViewWaitCursor&) = delete;
    CMacViewWaitCursor& operator=(const CMacViewWaitCursor&) = delete;
};
