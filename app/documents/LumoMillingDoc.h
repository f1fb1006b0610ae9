#pragma once
// The machining document of the framework: the content of CMachiningDocument (machine, workpiece,
// fixture, tool library, translator) with the files it was loaded from, and the window side of its
// hooks (frames, message boxes, the queued report of a refused move). The first one is the
// program's machining document for the whole run (GetMachiningDocument).
#include "app/documents/Document.h"
#include "machining/document/MachiningDocument.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Set by the exit preparation to stop the spindle animation, whose loop ends when it sees it.
extern std::atomic<int> g_SpindleAnimationStop;

// Stops the run (the FANUC panels' reset and feed hold).
void ClearRunFlag();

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
