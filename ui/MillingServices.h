#pragma once
// What the dialogs of this folder need of the machining simulation, which lives in a later
// folder: its current files, its open and save operations, its machine type and the readers of
// workpiece and fixture headers. The simulation installs its implementation; until then the
// default answers "nothing loaded" and does nothing.
#include <string>

class CMillingServices {
public:
    // File kinds of the machining simulation.
    enum Kind { TOOL = 0, WORKPIECE = 1, FIXTURE = 2, NCPROGRAM = 3, PROJECT = 4, KINDS = 5 };

    struct CurrentFile {
        std::string name;  // CP936
        bool loaded = false;
        bool changed = false;
    };

    struct WorkpieceInfo {
        int kind = 0;
        double length = 0, width = 0, height = 0;
        std::string material;  // CP936
    };

    virtual ~CMillingServices() = default;

    virtual CurrentFile GetCurrentFile(int kind) const { return {}; }
    // The view saves or opens the current file of the kind and reports its own failures.
    virtual void OnSaveFile(int kind) {}
    // Save as: always asks for the path.
    virtual void OnSaveFileAs(int kind) { OnSaveFile(kind); }
    virtual void OnOpenFile(int kind) {}
    // The machining document's machine type (0 or 1).
    virtual int GetMillingMachineType() const { return 0; }
    // False when the file cannot be read.
    virtual bool ReadWorkpieceFileInfo(const std::string& path, WorkpieceInfo& info) { return false; }
    virtual bool ReadFixtureFileInfo(const std::string& path, std::string& description) { return false; }
    // The installation's data folder ("common"); empty when unknown.
    virtual std::string GetDataFolder() const { return {}; }

    // The installed services (never null: the default object when none is installed).
    static CMillingServices& Get();
    // Installs services (nullptr: back to the default) and returns the previous ones.
    static CMillingServices* Install(CMillingServices* services);
};
