#include "app/documents/LumoMillingDoc.h"

#include "app/startup/ShellGlobals.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <fstream>
#include <iterator>

namespace {
CLumoMillingDoc* g_machiningDocument = nullptr;
// Files above this are not workpiece files.
constexpr std::streamoff kMaxModelFile = 64 << 20;
}

std::atomic<int> g_SpindleAnimationStop{0};

CLumoMillingDoc* GetMachiningDocument() { return g_machiningDocument; }

CLumoMillingDoc::CLumoMillingDoc() {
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

bool CLumoMillingDoc::ReadWhole(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0 || size > kMaxModelFile) return false;
    in.seekg(0);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return !bytes.empty();
}

bool CLumoMillingDoc::LoadWorkpiece(const std::string& path) {
    std::string bytes;
    if (!ReadWhole(path, bytes)) return false;
    m_workpiece = std::move(bytes);
    m_workpiecePath = path;
    return true;
}

bool CLumoMillingDoc::LoadFixture(const std::string& path, const char** errorKey) {
    if (!m_worktable.LoadFixture(path, errorKey)) return false;
    m_fixturePath = path;
    if (MachiningFileState* files = GetMachiningFileState()) files->fixtureToSave = 0;
    return true;
}

void CLumoMillingDoc::LoadRunProgram(int index) {
    if (!g_pStateParams) return;
    const std::string file = g_pStateParams->ProgramFilePath(index);
    if (!file.empty()) g_WorkFilePath = file;
}
