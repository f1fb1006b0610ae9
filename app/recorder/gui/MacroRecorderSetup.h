#pragma once
// The program's input-macro recorder with what it needs on this desktop: the X11 journal, its
// driver in the event loop and VNC screen sharing. InstallMacroRecorderFactory makes the shell's
// globals build it in place of a recorder without journal; the main frame and the classroom
// client reach the shell side through SetMacroRecorderShell.
#include <string>

class IMacroRecorderShell;

void InstallMacroRecorderFactory();
// The status line, the classroom messages and the main window for the recorder (null: none).
void SetMacroRecorderShell(IMacroRecorderShell* shell);
// The teacher's machine, the only one that may control a student's shared screen (the classroom
// client sets it once it knows the server); false when it is no address or there is no recorder.
bool SetScreenSharingTeacher(const std::string& address);
