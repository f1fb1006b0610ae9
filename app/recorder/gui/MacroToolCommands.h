#pragma once
// The macro tool bar's start (30180) and stop (30181) commands by the mode box's task: screen
// sharing in the classroom, recording a macro into a temporary file that is then saved where the
// user says, and replaying a macro file.
#include "common/WinMacroRecorder.h"

#include <functional>
#include <string>

class CMacroToolCommands {
public:
    static constexpr int kStart = 30180, kStop = 30181;

    explicit CMacroToolCommands(CWinMacroRecorder& recorder) : m_recorder(recorder) {}

    // True when the command is one of the bar's.
    bool OnCommand(int id, int macroMode);
    // 30180 while nothing runs, 30181 while something does or a recording the Pause key ended
    // waits to be saved.
    bool IsEnabled(int id) const;

    // Hooks: the classroom run mode, the file dialogs (the chosen path, empty for Cancel) and
    // the journal after a hook came or went.
    std::function<bool()> isClassroom;
    std::function<std::string(bool open)> askMacroPath;
    std::function<void()> journalChanged;

private:
    void OnStart(int macroMode);
    void OnStop(int macroMode);
    void SaveRecording();
    std::string AskPath(bool open);

    CWinMacroRecorder& m_recorder;
    // The temporary file of a recording started here and not yet saved or discarded.
    std::string m_unsaved;
};
