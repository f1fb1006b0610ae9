/*
 * Gives the frame one workspace to ask, either the installed one or an idle default, and answers
 * the login questions from the client document.
 */
#include "app/frame/FrameWorkspace.h"

#include "app/classroom/KTDocument.h"
#include "app/startup/AppQueries.h"
#include "app/frame/ShellServices.h"
#include "app/startup/LanguageTexts.h"

std::atomic<int> g_MachiningFullScreen{0};
std::atomic<int> g_MacroMode{0};

namespace {
IFrameWorkspace g_defaultWorkspace;
IFrameWorkspace* g_workspace = nullptr;
}  // namespace

// The leading :: reaches the global function; without it the method would call itself.
void IFrameWorkspace::SwitchLanguage(int index) { ::SwitchLanguage(index); }

bool IFrameWorkspace::IsExamInProgress() const { return IsExamScreen() != 0; }

int IFrameWorkspace::LoginValidated() const {
    const KTDocument* client = GetClientDocument();
    return client ? client->IsLoginValidated() : 0;
}

int IFrameWorkspace::RoleAccepted() const {
    const KTDocument* client = GetClientDocument();
    // With no document the role counts as accepted, although LoginValidated answers 0.
    return client ? client->IsRoleAccepted() : 1;
}

std::string IFrameWorkspace::ProgramVersionText() const { return GetFileVersionText(); }

IFrameWorkspace& GetFrameWorkspace() { return g_workspace ? *g_workspace : g_defaultWorkspace; }
// Passing null brings the default back.
void SetFrameWorkspace(IFrameWorkspace* workspace) { g_workspace = workspace; }
