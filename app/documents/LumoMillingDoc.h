#pragma once
// The machining document of the framework: the content of CMachiningDocument (machine, workpiece,
// fixture, tool library, translator) with the files it was loaded from, and the window side of its
// hooks (frames, message boxes, the queued report of a refused move). The first one is the
// program's machining document for the whole run (GetMachiningDocument).
#include "machining/document/MachiningDocument.h"
#include "platform/Document.h"

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Set by the exit preparation to stop the spindle animation, whose loop ends when it sees it.
extern std::atomic<int> g_SpindleAnimationStop;

// Stops the run (the FANUC panels' reset and feed hold).
void ClearRunFlag();

// The values of the workpiece-setting dialog, as it opens and as its OK gives them back: the blank
// (shape 0 box, 1 cylinder; the length is also the diameter), its material, the register chosen
// (0 = G53 or G500, then G54 ...), the registers by the dialog's slots (0 .. 5 G54 .. G59, 6 the
// SIEMENS fixed point; offsets from the machine origin, mm) and the two requests; then the frame
// the dialog shows the origin in: the machine X, Y extents and Z reference it takes, and the clamp
// values and placement.
struct MillingSettingValues {
    int shape = 0;
    double length = 0, width = 0, height = 0;
    int material = 0;
    int registerIndex = 0;
    std::array<std::array<double, 3>, 7> registers{};
    int activate = 0, replace = 1;
    double machine[3]{};
    double clampXY[2]{};
    double angle = 0;
    int clampType = 0;
    double viceBase = 0, viceSeat = 0, viceOffset = 0, plateThickness = 0;
};

class CLumoMillingDoc : public CDocument, public CMachiningDocument {
public:
    CLumoMillingDoc();
    ~CLumoMillingDoc() override;

    bool OnOpenDocument(const std::string& path) override;

    // The drawing lists of the two tool magazines and of the machine model.
    void BuildDisplayLists();
    int DisplayListBuilds() const { return m_displayListBuilds; }
    // Takes the whole text of the program buffer and translates it for the machine kind.
    int CompileProgram();
    const std::string& CompiledProgram() const { return m_program; }
    int CompileCount() const { return m_compileCount; }
    // The workpiece file (.wp), which becomes the current workpiece file: false, with the
    // document and the current file unchanged, when it cannot be read or is no whole workpiece
    // file.
    bool LoadWorkpiece(const std::string& path);
    // The machine-parameter dialog's values, taken between two cut points of a run as a
    // workpiece file is: a new grid quality builds the blank anew.
    void TakeMachineSettings(const MachiningSettings& values);
    CMillingWorkpiece& GetWorkpiece() { return m_workpiece; }
    // The workpiece-setting dialog of a mill, the FANUC mill's (G53, G54 .. G59) or the SIEMENS
    // mills' (G500, G54 .. G57, the fixed point): its values from the blank, the controller's
    // registers and the placement, in a frame where the origin shown is the register's place from
    // the blank's front left corner along the blank's own turned axes, Z 0 on its top face.
    MillingSettingValues WorkpieceSetting(bool fanuc) const;
    // Its OK: the blank replaced when asked (between two cut points, the clamping board following),
    // the registers written to the controller and kept, the chosen one made active when asked. A
    // register the dialog changed is taken from the blank there is after it.
    void TakeWorkpieceSetting(const MillingSettingValues& opened, const MillingSettingValues& chosen, bool fanuc);
    // The fixture file (.fx) into the worktable, which clears the fixture's to-save flag: false,
    // with the worktable unchanged and the key of the reason (section "FILE") in `errorKey`, when
    // it cannot be read.
    bool LoadFixture(const std::string& path, const char** errorKey = nullptr);
    CWorktable& GetWorktable() { return m_machine.m_worktable; }
    CLathe& GetMachine() { return m_machine; }
    // The tool library (tool.lib of the program folder, read when the document is made), shared
    // with the tool library dialog; the spindle and the pockets name its cutters.
    CMillingToolLibrary& GetToolLibrary() { return m_toolLibrary; }
    const std::string& WorkpiecePath() const { return m_workpiecePath; }
    const std::string& FixturePath() const { return m_fixturePath; }

    void LoadRunProgram(int index) override;
    // The panels' magazine key: one pocket, drawn in two half steps.
    void IndexMagazineOneStep() override;

    // The window side: the view that draws frames, the message boxes and the report of a refused
    // move, which reaches the GUI thread by a queued call (set by the view; unset does nothing).
    std::function<void()> m_onFrame;
    std::function<void(const std::string&)> m_onWarningBox;
    std::function<void(std::function<void()>)> m_postToGui;
    std::function<void(const std::string&)> m_onStatusText;
    std::function<void()> m_onResetCoolantSpray;
    std::function<void()> m_onRestartChips;
    // Runs a call later on the GUI thread (set by the view).
    std::function<void(std::function<void()>)> m_onGuiThread;
    // A workpiece file replaced the blank: the view draws all of it afresh (set by the view).
    std::function<void()> m_onWorkpieceReplaced;

    void ReportRunMessage(const std::string& text, bool statusPane, bool box) override;
    void RestartChips() override;

protected:
    void RequestFrame() override;
    void Warn(const std::string& text) override;
    void PostReport(const MoveRefusal& refusal) override;
    void ResetCoolantSpray() override;

private:
    // Held while the blank is replaced: a run's cut of a point is not under way meanwhile.
    std::unique_lock<std::mutex> BetweenCuts();

    int m_displayListBuilds = 0;
    int m_compileCount = 0;
    std::string m_program;
    std::string m_workpiecePath;
    std::string m_fixturePath;
    std::thread::id m_guiThread = std::this_thread::get_id();
};

// The program's machining document (the first one opened), or null before File New made it.
CLumoMillingDoc* GetMachiningDocument();
