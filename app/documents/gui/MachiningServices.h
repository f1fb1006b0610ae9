#pragma once
// What the file dialogs read of the machining simulation: the magazine kind that sets how many
// places a tool file's preview lists, and the clamp type of a fixture file.
#include "ui/MillingServices.h"

class CMachiningServices : public CMillingServices {
public:
    int GetMillingMachineType() const override;
    bool ReadFixtureFileInfo(const std::string& path, std::string& description) override;

    // Installs one set of services for the whole run (once).
    static void InstallOnce();
};
