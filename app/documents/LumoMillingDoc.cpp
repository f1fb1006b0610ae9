#include "app/documents/LumoMillingDoc.h"

#include "app/startup/ShellGlobals.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

namespace {
CLumoMillingDoc* g_machiningDocument = nullptr;
}

std::atomic<int> g_SpindleAnimationStop{0};

CLumoMillingDoc* GetMachiningDocument() { return g_machiningDocument; }

CLumoMillingDoc::CLumoMillingDoc() {
    // The clamping fixture holds this blank and its board follows a loaded one.
    m_machine.m_worktable.SetWorkpieceSource(&m_workpiece);
    m_workpiece.SetClampBoard(&m_machine.m_worktable);
    m_toolLibrary.Load(ToolLibraryPath());
    if (!g_machiningDocument) {
        g_machiningDocument = this;
        SetMillingDocument(this);
    }
}

CLumoMillingDoc::~CLumoMillingDoc() {
    if (g_machiningDocument == this) {
        g_machiningDocument = nullptr;
        SetMillingDocument(nullptr);
    }
}

bool CLumoMillingDoc::OnOpenDocument(const std::string& path) {
    // The work file starts empty; the document opens on it even when it cannot be read yet.
    return CDocument::OnOpenDocument(path);
}

void CLumoMillingDoc::BuildDisplayLists() { ++m_displayListBuilds; }

void CLumoMillingDoc::CompileProgram() {
    IProgramBuffer* buffer = GetProgramBuffer();
    m_program = buffer ? buffer->GetText() : std::string();
    ++m_compileCount;
}

bool CLumoMillingDoc::LoadWorkpiece(const std::string& path) {
    const std::string previous = g_WorkpieceFilePath;
    g_WorkpieceFilePath = path;
    if (!m_workpiece.LoadWp()) {
        g_WorkpieceFilePath = previous;
        return false;
    }
    m_workpiecePath = path;
    return true;
}

bool CLumoMillingDoc::LoadFixture(const std::string& path, const char** errorKey) {
    if (!m_machine.m_worktable.LoadFixture(path, errorKey)) return false;
    m_fixturePath = path;
    if (MachiningFileState* files = GetMachiningFileState()) files->fixtureToSave = 0;
    return true;
}

void CLumoMillingDoc::LoadRunProgram(int index) {
    if (!g_pStateParams) return;
    const std::string file = g_pStateParams->ProgramFilePath(index);
    if (!file.empty()) g_WorkFilePath = file;
}
