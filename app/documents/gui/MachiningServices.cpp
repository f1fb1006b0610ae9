/*
 * Answers the file dialogs' questions about machining files and carries out their save requests.
 * The paths and flags come from the shared MachiningFileState, fetched on each call. Both save
 * methods go through SaveMember, which gives SaveProjectMember two callbacks, one to ask for a
 * path and one to report a failure. InstallOnce registers the object and the hand unit services
 * with it.
 */
#include "app/documents/gui/MachiningServices.h"

#include "app/commands/ProjectMembers.h"
#include "app/documents/gui/HandUnitServicesOfApp.h"
#include "app/frame/gui/ChildFrame.h"
#include "app/startup/ShellGlobals.h"
#include "app/startup/gui/LumoApp.h"
#include "machining/document/MachiningDocument.h"
#include "models3d/worktable/Worktable.h"
#include "models3d/MacViewShell.h"
#include "platform/MessageBox.h"
#include "models3d/SelTool.h"
#include "models3d/workpiece/MillingWorkpiece.h"

int CMachiningServices::GetMillingMachineType() const { return g_nMagazineKind; }

bool CMachiningServices::ReadWorkpieceFileInfo(const std::string& path, WorkpieceInfo& info) {
    // Reading goes into a local first, so the caller's info stays unchanged when the file cannot
    // be read.
    WorkpieceInfo read;
    if (!ReadWpMaterialName(path, read.kind, read.length, read.width, read.height, read.material)) return false;
    info = std::move(read);
    return true;
}

bool CMachiningServices::ReadFixtureFileInfo(const std::string& path, std::string& description) {
    // A file of another version is described all the same: the preview shows why it will not load.
    std::string text;
    DescribeFixtureFile(path, text);
    // Success is judged by the text alone: an empty one means failure and leaves description
    // untouched.
    if (text.empty()) return false;
    description = std::move(text);
    return true;
}

CMillingServices::CurrentFile CMachiningServices::GetCurrentFile(int kind) const {
    const MachiningFileState* files = GetMachiningFileState();
    // Without a file state the result is a default CurrentFile, the same as for an unknown kind.
    if (!files) return {};
    switch (kind) {
    case TOOL: return {files->toolPath, files->toolLoaded != 0, files->toolToSave != 0};
    case WORKPIECE: return {files->workpiecePath, files->workpieceLoaded != 0, files->workpieceToSave != 0};
    case FIXTURE: return {files->fixturePath, files->fixtureLoaded != 0, files->fixtureToSave != 0};
    case NCPROGRAM: {
        // The programs an editor could not write are the ones to save, and named so.
        std::string names;
        // Two unwritten programs "a.nc" and "b.nc" give "a.nc, b.nc". The result is then a list of
        // names and not a path that can be opened. Such programs also count as loaded, even when
        // ncLoaded is 0.
        for (const MachiningFileState::UnwrittenProgram& program : files->unwrittenPrograms)
            names += (names.empty() ? "" : ", ") + program.path;
        if (names.empty()) names = files->ncPath;
        return {names, files->ncLoaded != 0 || !files->unwrittenPrograms.empty(), NcFileToSave(*files)};
    }
    case PROJECT: return {files->projectPath, files->projectLoaded != 0, files->projectToSave != 0};
    default: return {};
    }
}

namespace {
CMachiningServices::SaveChooserFn& SaveChooser() {
    // A static inside the function is built at first use, so the chooser can be set whatever the
    // order in which other statics are initialised.
    static CMachiningServices::SaveChooserFn chooser;
    return chooser;
}

void SaveMember(int kind, bool saveAs) {
    MachiningFileState* files = GetMachiningFileState();
    CMachiningDocument* document = CMachiningDocument::Current();
    // Saving needs both the file state and a current document; without either the request is
    // dropped silently.
    if (!files || !document) return;
    ProjectMemberIo io;
    io.choose = [](const std::string& filter, const std::string& extension, const std::string& initial) {
        // The chooser is looked up when a path is asked for, so the one set last is used.
        if (SaveChooser()) return SaveChooser()(filter, extension, initial);
        return CMacViewShell::Get().ChooseFileToSave(filter, extension, initial);
    };
    io.report = [](const std::string& text) { kt::MessageBox(text); };
    // The frame's title names the program: after a save under a new name, the new one.
    if (SaveProjectMember(*files, *document, kind, saveAs, io) && kind == PM_PROGRAM)
        if (CLumoApp* app = GetLumoApp())
            if (CChildFrame* frame = app->MachiningFrame()) frame->ShowProgramCaption(files->ncPath);
}
}  // namespace

void CMachiningServices::SetSaveChooser(SaveChooserFn chooser) {
    // Passing an empty function brings back the shell's own save dialog.
    SaveChooser() = std::move(chooser);
}

void CMachiningServices::OnSaveFile(int kind) { SaveMember(kind, false); }

void CMachiningServices::OnSaveFileAs(int kind) { SaveMember(kind, true); }

void CMachiningServices::InstallOnce() {
    static CMachiningServices services;
    CMillingServices::Install(&services);
    InstallHandUnitServicesOfApp();
}
