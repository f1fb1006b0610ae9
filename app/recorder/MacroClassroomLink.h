#pragma once
// What the classroom client does with the recorder when the teacher server's messages about
// screen sharing and macros arrive (GUI thread). The recorder's own notices to the server (203,
// 204, 205 and 207, and the input-event relay 200) go out through its shell interface
// (IMacroRecorderShell::SendClassroomText, SendInputEvent), which the classroom client implements.
#include <string>

class CWinMacroRecorder;

class CMacroClassroomLink {
public:
    // 202: stops what runs, as the stop button would for the mode; true when a record or replay
    // hook was active, so the caller shows the teacher's notice.
    static bool StopForNotice(CWinMacroRecorder& recorder);
    // 203: the teacher shares the screen at the address; the students watch without control.
    // Returns the macro mode (teach-in) for the tool bar's mode box.
    static int WatchTeacher(CWinMacroRecorder& recorder, const std::string& address);
    // 205 answered Yes: the teacher watches the student's screen at the address with control.
    // Returns the macro mode (assistance).
    static int AssistStudent(CWinMacroRecorder& recorder, const std::string& address);
    // 204: ends the viewer and the screen server.
    static void StopChildPrograms(CWinMacroRecorder& recorder);
    // 207 and 208: ends the child programs and the recorder.
    static void StopAll(CWinMacroRecorder& recorder);
};
