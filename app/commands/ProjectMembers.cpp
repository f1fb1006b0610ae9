#include "app/commands/ProjectMembers.h"

#include "app/commands/ProjectFile.h"
#include "app/startup/ShellGlobals.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "machining/document/MachiningDocument.h"
#include "models3d/SelTool.h"
#include "nc/LumoCFLBuffer.h"
#include "state/OutputMessages.h"
#include "state/ProgramLink.h"
#include "state/ProgramNames.h"
#include "state/StateParams.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

namespace {

std::string FileText(const char* key) { return g_LangMain.GetValueNoMark("FILE", key); }

void Report(const ProjectMemberIo& io, const std::string& text) {
    AddOutputMessage(text, 1);
    if (io.report) io.report(text);
}

void ReportWriteFailure(const ProjectMemberIo& io, const std::string& path) {
    Report(io, FileText("SAVEFILEFAIL") + "\n" + path);
}

// A writer that takes a path, run on a file beside the target and renamed over it.
template <typename Writer>
bool WriteBeside(const std::string& path, Writer write) {
    if (path.empty() || !kt::MayReplaceFile(path)) return false;
    const std::string temporary = path + ".new";
    if (!write(temporary)) {
        std::remove(temporary.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) std::remove(temporary.c_str());
    return !ec;
}

// The program buffer's text.
std::string ProgramBufferText() { return g_ProgramBuffer.GetText().substr(0, size_t(g_ProgramBuffer.GetLength())); }

// The text with every lone line feed written as CR LF.
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
        out.push_back(text[i]);
    }
    return out;
}

// A program saved to another file goes on in that file: the controller that edits it writes its
// next change there (the milling unit the work file, the lathe its directory entry), and the
// project names it.
void FollowSavedProgram(MachiningFileState& files, const std::string& from, const std::string& to) {
    if (TrimText(g_WorkFilePath) == from) g_WorkFilePath = to;
    if (CStateParams* state = g_pStateParams) {
        const int selected = state->m_selectedProgram;
        if (selected >= 0 && selected < CStateParams::kPrograms && TrimText(state->m_programPaths[size_t(selected)]) == from)
            state->m_programPaths[size_t(selected)] = to;
    }
    // A loaded program that waits to be saved itself keeps its path: it is not to go over this one.
    if (files.ncPath == from && !files.ncToSave) {
        files.ncPath = to;
        files.projectToSave = 1;
    }
}

// Beside the program's own file: "O0002.cnc" gives "O0002-kept.cnc".
std::string KeptCopyPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    const size_t at = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : path.size();
    return path.substr(0, at) + "-kept" + path.substr(at);
}

// Each program an editor could not write, to a path the user chooses. Its own file is offered
// first (it may take it now), unless a later edit reached that file: then the file may hold newer
// work, and a copy beside it is offered. False as soon as one is not written; those left stay.
template <typename Choose>
bool SaveUnwrittenPrograms(MachiningFileState& files, Choose choose, const ProjectMemberIo& io) {
    auto& pending = files.unwrittenPrograms;
    while (!pending.empty()) {
        const MachiningFileState::UnwrittenProgram program = pending.front();
        const std::string path = choose(program.fileWrittenSince ? KeptCopyPath(program.path) : program.path);
        if (path.empty()) return false;
        if (!kt::WriteWholeFile(path, program.text)) {
            ReportWriteFailure(io, path);
            return false;
        }
        pending.erase(pending.begin());
        // Where the file took later work, its controller goes on in it, not in the older copy.
        if (path != program.path && !program.fileWrittenSince) FollowSavedProgram(files, program.path, path);
    }
    return true;
}

// A project opens its program only from the controller's program list, so a program written under
// a newly chosen path that the list does not name goes on in the selected entry, or with none
// selected in an entry of its own. A controller with a list of its own keeps its programs, and the
// shared list is not changed for it. False when no list takes the program: a project naming it
// would not open. A file outside the program folder is listed as a copy taken in: the program goes
// on in that copy (path becomes it), so that the project names the program the list opens.
bool GiveSelectedEntryTheNewPath(std::string& path) {
    const int own = AcceptedByOwnProgramList(GetCurrentMachineKind(), path);
    if (own >= 0) return own > 0;
    CStateParams* state = g_pStateParams;
    if (!state) return true;
    if (!state->SetSelectedProgramPath(path) && !state->AddProgramFile(path)) return false;
    path = state->ListedProgramFile(path);
    return true;
}

// A ".cnc" file, the letters in either case.
bool HasCncExtension(const std::string& path) {
    if (path.size() < 4 || path[path.size() - 4] != '.') return false;
    std::string extension = path.substr(path.size() - 3);
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension == "cnc";
}

}  // namespace

bool ProjectMemberFilter(int code, const std::string& programPath, std::string& filter, std::string& extension) {
    switch (code) {
    case PM_TOOL: filter = FileText("TOOLFILE") + " (*.ct)|*.ct||", extension = "ct"; return true;
    case PM_WORKPIECE: filter = FileText("WPFILE") + " (*.wp)|*.wp||", extension = "wp"; return true;
    case PM_FIXTURE: filter = FileText("FIXFILE") + " (*.fx)|*.fx||", extension = "fx"; return true;
    case PM_PROGRAM: {
        const bool main = g_pStateParams && g_pStateParams->m_selectedProgram >= 0;
        extension = HasCncExtension(programPath) ? "cnc" : main ? "MPF" : "SPF";
        filter = FileText("NCFILE") + " (*." + extension + ")|*." + extension + "|All File (*.*)|*.*||";
        return true;
    }
    case PM_PROJECT: filter = FileText("PRJFILE") + " (*.pj)|*.pj|All File (*.*)|*.*||", extension = "pj"; return true;
    default: return false;
    }
}

bool SaveProjectMember(MachiningFileState& files, CMachiningDocument& document, int code, bool saveAs,
                       const ProjectMemberIo& io) {
    std::string filter, extension;
    if (!ProjectMemberFilter(code, {}, filter, extension)) return false;
    // The dialog starts at the member's own path, with the filter of that file.
    auto choose = [&](const std::string& initial) {
        ProjectMemberFilter(code, initial, filter, extension);
        return io.choose ? io.choose(filter, extension, initial) : std::string();
    };
    // The path to write: the known one, or the one chosen when it must be asked for.
    auto target = [&](bool ask, const std::string& known, bool& asked) {
        asked = ask;
        return ask ? choose(known) : known;
    };
    bool asked = false;
    switch (code) {
    case PM_TOOL: {
        const std::string path = target(saveAs || !files.toolLoaded || files.toolPath.empty(), files.toolPath, asked);
        if (path.empty()) return false;
        SelTool* slots = GetCurrentSelTool();
        const std::string bytes = slots ? slots->ToolFileBytes() : SelTool().ToolFileBytes();
        if (!kt::WriteWholeFile(path, bytes)) {
            ReportWriteFailure(io, path);
            return false;
        }
        files.toolPath = path;
        files.toolLoaded = 1;
        files.projectToSave = 1;
        files.toolToSave = 0;
        return true;
    }
    case PM_WORKPIECE:
    case PM_FIXTURE: {
        const bool workpiece = code == PM_WORKPIECE;
        std::string& known = workpiece ? files.workpiecePath : files.fixturePath;
        int& loaded = workpiece ? files.workpieceLoaded : files.fixtureLoaded;
        int& toSave = workpiece ? files.workpieceToSave : files.fixtureToSave;
        const std::string path = target(saveAs || !loaded || known.empty(), known, asked);
        if (path.empty()) return false;
        const bool written = WriteBeside(path, [&](const std::string& to) {
            return workpiece ? document.m_workpiece.SaveWp(to) == 1 : document.m_machine.m_worktable.SaveFixture(to) == 1;
        });
        if (!written) {
            ReportWriteFailure(io, path);
            return false;
        }
        known = path;
        loaded = 1;
        files.projectToSave = 1;
        toSave = 0;
        return true;
    }
    case PM_PROGRAM: {
        const bool unwritten = !files.unwrittenPrograms.empty();
        if (!SaveUnwrittenPrograms(files, choose, io)) return false;
        // The editors' programs were all the NC file had to save.
        if (unwritten && !files.ncToSave) return true;
        std::string path = target(saveAs || !files.ncLoaded || files.ncPath.empty(), files.ncPath, asked);
        if (path.empty()) return false;
        // An unchanged program under its known path is not written again; a new path always is.
        if (!saveAs && !asked && !files.ncToSave) return false;
        const std::string text = saveAs ? ProgramBufferText() : WithCrLf(ProgramBufferText());
        if (!kt::WriteWholeFile(path, text)) {
            ReportWriteFailure(io, path);
            return false;
        }
        const bool listed = g_pStateParams && g_pStateParams->FindProgram(path);
        // The file is written all the same; the student learns now, not when the project fails to open.
        if (!listed && (asked || saveAs) && !GiveSelectedEntryTheNewPath(path)) Report(io, FileText("NCNOTLISTED"));
        if (io.programSaved) io.programSaved();
        if (asked || saveAs) files.projectToSave = 1;
        files.ncPath = path;
        files.ncLoaded = 1;
        files.ncToSave = 0;
        return true;
    }
    case PM_PROJECT: {
        const std::string path =
            target(saveAs || !files.projectLoaded || files.projectPath.empty(), files.projectPath, asked);
        if (path.empty()) return false;
        if (!saveAs && !asked && !files.projectToSave) return false;
        if (!WriteProjectFile(path, files.ncPath, files.workpiecePath, files.toolPath)) {
            Report(io, FileText("SAVEPRJFAIL"));
            return false;
        }
        files.projectPath = path;
        files.projectLoaded = 1;
        files.projectToSave = 0;
        return true;
    }
    default: return false;
    }
}

void NoteEditorProgramWrite(MachiningFileState& files, const std::string& path, bool written,
                            const std::function<std::string()>& text) {
    // A later edit that reaches the file does not make the earlier text safe: the editor may
    // have read the file again meanwhile. The text waits until it is saved or dropped, and is not
    // to go over the file's newer work unasked.
    for (MachiningFileState::UnwrittenProgram& program : files.unwrittenPrograms)
        if (program.path == path) {
            if (written) {
                program.fileWrittenSince = true;
            } else if (text) {
                program.text = text();
            }
            return;
        }
    if (!written && text) files.unwrittenPrograms.push_back({path, text()});
}

bool KeptUnwrittenText(const MachiningFileState& files, const std::string& path, std::string& text) {
    const std::string wanted = TrimText(path);
    for (const MachiningFileState::UnwrittenProgram& program : files.unwrittenPrograms)
        if (TrimText(program.path) == wanted) {
            // A later edit reached the file: the file is the newer text.
            if (program.fileWrittenSince) return false;
            text = program.text;
            return true;
        }
    return false;
}

void ForgetDeletedNcFile(MachiningFileState& files, const std::string& file) {
    if (!file.empty() && TrimText(files.ncPath) == TrimText(file)) files.ncPath.clear();
    files.ncLoaded = 0;
    files.ncToSave = 0;
}
