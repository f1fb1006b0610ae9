#include "app/documents/LumoMillingDoc.h"

#include "app/startup/ShellGlobals.h"
#include "common/AppGlobals.h"
#include "machining/run/ProgramRun.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <mutex>
#include <thread>

namespace {
CLumoMillingDoc* g_machiningDocument = nullptr;
}

std::atomic<int> g_SpindleAnimationStop{0};

CLumoMillingDoc* GetMachiningDocument() { return g_machiningDocument; }

CLumoMillingDoc::CLumoMillingDoc() {
    FollowControllerSettings();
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

int CLumoMillingDoc::CompileProgram() {
    IProgramBuffer* buffer = GetProgramBuffer();
    m_program = buffer ? buffer->GetText() : std::string();
    ++m_compileCount;
    return CMachiningDocument::CompileProgram();
}

void CLumoMillingDoc::RequestFrame() {
    if (m_onFrame) m_onFrame();
}

void CLumoMillingDoc::Warn(const std::string& text) {
    CMachiningDocument::Warn(text);
    if (m_onWarningBox) m_onWarningBox(text);
}

void CLumoMillingDoc::PostReport(const MoveRefusal& refusal) {
    // The checks run on the run thread: the output list, the status bar and the speaker are
    // the GUI thread's.
    auto report = [this, refusal] {
        CMachiningDocument::PostReport(refusal);
        if (m_onStatusText) m_onStatusText(refusal.text);
    };
    if (m_postToGui) m_postToGui(report);
    else report();
}

void CLumoMillingDoc::ResetCoolantSpray() {
    if (m_onResetCoolantSpray) m_onResetCoolantSpray();
}

void ClearRunFlag() { g_RunFlag = 0; }

void CLumoMillingDoc::ReportRunMessage(const std::string& text, bool statusPane, bool box) {
    if (statusPane && m_onStatusText) m_onStatusText(text);
    if (box && m_onWarningBox) m_onWarningBox(text);
}

void CLumoMillingDoc::RestartChips() {
    if (m_onRestartChips) m_onRestartChips();
}

void CLumoMillingDoc::IndexMagazineOneStep() {
    if (CProgramRun* run = GetProgramRun()) run->IndexMagazineOneStep();
}

std::unique_lock<std::mutex> CLumoMillingDoc::BetweenCuts() {
    // A run cuts the blank under the scene lock, a point at a time.
    if (CProgramRun* run = GetProgramRun()) return std::unique_lock<std::mutex>(run->SceneLock());
    return {};
}

void CLumoMillingDoc::TakeMachineSettings(const MachiningSettings& values) {
    const std::unique_lock<std::mutex> scene = BetweenCuts();
    ApplyMachineSettings(values);
}

bool CLumoMillingDoc::LoadWorkpiece(const std::string& path) {
    const std::string previous = g_WorkpieceFilePath;
    g_WorkpieceFilePath = path;
    bool loaded;
    {
        const std::unique_lock<std::mutex> scene = BetweenCuts();
        loaded = m_workpiece.LoadWp() != 0;
    }
    if (!loaded) {
        g_WorkpieceFilePath = previous;
        return false;
    }
    m_workpiecePath = path;
    FollowWorkpieceGrid();
    if (m_onWorkpieceReplaced) m_onWorkpieceReplaced();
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
    // A run's point of another program comes on the run thread: the file path is the GUI's.
    if (std::this_thread::get_id() != m_guiThread && m_onGuiThread) {
        m_onGuiThread([this, index] { LoadRunProgram(index); });
        return;
    }
    // The FANUC mill's runs count programs in its own directory, and its editor writes what it
    // shows to the work file: pointed at the program list's entry, the next edit would go over
    // another program's file.
    const int kind = GetCurrentMachineKind();
    if (kind == MACHINE_FANUC_MC || kind == MACHINE_FANUC_MD) return;
    const std::string file = g_pStateParams->ProgramFilePath(index);
    if (!file.empty()) g_WorkFilePath = file;
}
