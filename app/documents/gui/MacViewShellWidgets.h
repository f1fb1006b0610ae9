#pragma once
// The model view's shell in the program: pane texts of the main frame's status bar, the wait
// cursor, and the standard file and colour dialogs.
#include "models3d/MacViewShell.h"

class CMacViewShellWidgets : public CMacViewShell {
public:
    void SetStatusText(const std::string& text, int pane) override;
    std::string GetStatusText(int pane) const override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    std::string ChooseFileToOpen(const std::string& filter, const std::string& initialFolder) override;
    std::string ChooseFileToSave(const std::string& filter, const std::string& defaultExtension,
                                 const std::string& initialPath) override;
    bool ChooseColour(unsigned& rgb) override;

    // Installs one shell for the whole run (once).
    static void InstallOnce();
};
