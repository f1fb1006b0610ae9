#pragma once
// What the file dialogs read of the machining simulation: the magazine kind that sets how many
// places a tool file's preview lists, the blank of a workpiece file and the clamp type of a
// fixture file.
#include "ui/MillingServices.h"

#include <functional>
#include <string>

class CMachiningServices : public CMillingServices {
public:
    int GetMillingMachineType() const override;
    bool ReadWorkpieceFileInfo(const std::string& path, WorkpieceInfo& info) override;
    bool ReadFixtureFileInfo(const std::string& path, std::string& description) override;
    // The shell's file state: the member's path, whether it belongs to the project, whether it
    // changed since it was written.
    CurrentFile GetCurrentFile(int kind) const override;
    // Saves the member of the current machining document (asking for a path only when none is
    // known); a failure is shown.
    void OnSaveFile(int kind) override;
    // The same, always asking for the path.
    void OnSaveFileAs(int kind) override;
    // The save dialog the members' saving asks (the program's chooser); unset: the shell's.
    using SaveChooserFn =
        std::function<std::string(const std::string& filter, const std::string& extension, const std::string& initialPath)>;
    static void SetSaveChooser(SaveChooserFn chooser);

    // Installs one set of services for the whole run (once).
    static void InstallOnce();
};
