#pragma once
// The machining document: the program, workpiece and fixture of the machining simulation and the
// drawing lists of its machine. The first one is the program's machining document for the whole
// run (GetMachiningDocument). What the simulation adds (the translated tool path, the 3-D machine)
// fills the operations below; until then they keep the loaded files and report honestly.
#include "app/documents/Document.h"
#include "machining/worktable/Worktable.h"
#include "state/MachiningLink.h"

#include <atomic>
#include <string>

// Set by the exit preparation to stop the spindle animation, whose loop ends when it sees it.
extern std::atomic<int> g_SpindleAnimationStop;

class CLumoMillingDoc : public CDocument, public IMillingDocument {
public:
    CLumoMillingDoc();
    ~CLumoMillingDoc() override;

    bool OnOpenDocument(const std::string& path) override;

    // The drawing lists of the two tool magazines and of the machine model.
    void BuildDisplayLists();
    int DisplayListBuilds() const { return m_displayListBuilds; }
    // Takes the whole text of the program buffer as the program to run.
    void CompileProgram();
    const std::string& CompiledProgram() const { return m_program; }
    int CompileCount() const { return m_compileCount; }
    // The workpiece file (.wp): false, with the document unchanged, when the file cannot be read
    // or is empty.
    bool LoadWorkpiece(const std::string& path);
    // The fixture file (.fx) into the worktable, which clears the fixture's to-save flag: false,
    // with the worktable unchanged and the key of the reason (section "FILE") in `errorKey`, when
    // it cannot be read.
    bool LoadFixture(const std::string& path, const char** errorKey = nullptr);
    CWorktable& GetWorktable() { return m_worktable; }
    const std::string& WorkpiecePath() const { return m_workpiecePath; }
    const std::string& FixturePath() const { return m_fixturePath; }

    // IMillingDocument: the machine stands at its zero.
    double GetWorkX() const override { return 0.0; }
    double GetWorkY() const override { return 0.0; }
    double GetWorkZ() const override { return 0.0; }
    double GetMirrorX() const override { return 0.0; }
    double GetMirrorZ() const override { return 0.0; }
    bool LocateBlock(int, int*) override { return false; }
    void LoadRunProgram(int index) override;

private:
    static bool ReadWhole(const std::string& path, std::string& bytes);

    int m_displayListBuilds = 0;
    int m_compileCount = 0;
    std::string m_program;
    std::string m_workpiecePath, m_workpiece;
    std::string m_fixturePath;
    CWorktable m_worktable;
};

// The program's machining document (the first one opened), or null before File New made it.
CLumoMillingDoc* GetMachiningDocument();
