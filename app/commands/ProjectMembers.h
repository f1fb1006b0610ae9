#pragma once
// Saving the members of a machining project one at a time: the tool file, the workpiece, the
// fixture, the part program and the project file, each under its known path (save) or a newly
// chosen one (save as). Paths and the member and modified flags are the shell's file state.
// Every member is written beside its file and renamed over it: a failed save leaves the file,
// the paths and the flags as they were and says so.
#include <functional>
#include <string>

class CMachiningDocument;
struct MachiningFileState;

struct ProjectMemberIo {
    // The save dialog: the filter ("text|patterns||"), the default extension and the initial
    // path; the chosen path, or empty when cancelled.
    std::function<std::string(const std::string& filter, const std::string& extension, const std::string& initial)>
        choose;
    // A failure: the text has been added to the output list; it is to be shown in a box.
    std::function<void(const std::string& text)> report;
    // The program was written under a path (the SINUMERIK panel is told).
    std::function<void()> programSaved;
};

// The file-type codes of the save-select list.
enum ProjectMemberCode { PM_TOOL = 0, PM_WORKPIECE = 1, PM_FIXTURE = 2, PM_PROGRAM = 3, PM_PROJECT = 4 };

// The filter and default extension of a code; false for another code. A program's by its file: a
// ".cnc" file (the FANUC's and the HNC-21T's) its own, another by whether a main program is selected.
bool ProjectMemberFilter(int code, const std::string& programPath, std::string& filter, std::string& extension);

// One member: true when it was written. A cancelled dialog, an unchanged program and another
// code write nothing and change nothing.
bool SaveProjectMember(MachiningFileState& files, CMachiningDocument& document, int code, bool saveAs,
                       const ProjectMemberIo& io);

// A controller's editor wrote its program to path (written) or could not. A program it could not
// write is kept with its text among the NC files to save, so that the save selection offers it
// whatever replaces it in the editor.
void NoteEditorProgramWrite(MachiningFileState& files, const std::string& path, bool written,
                            const std::function<std::string()>& text);
// The kept text of a program whose file could not take it and took no later edit either: what
// an editor that loads that file is to show. False when there is none.
bool KeptUnwrittenText(const MachiningFileState& files, const std::string& path, std::string& text);
// A controller's directory deleted its selected program, whose file was file: the NC file is that
// program no more, neither loaded nor to save, and its path goes when it named that file. A text
// an editor could not write stays to save.
void ForgetDeletedNcFile(MachiningFileState& files, const std::string& file);
