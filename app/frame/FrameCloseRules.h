#pragma once
// The rules by which the main frame refuses, confirms or carries out a close. Two kinds of
// request exist: the window's close box, which in the ordinary run leaves the workspace for the
// welcome page and in the web exam ends the program; and a request to end the program (the Exit
// command, the welcome page's exit item, the classroom timer, a lost connection), which always
// ends it if the rules allow. Both pass the same checks, and the program ends only after the
// application's exit preparation agreed.
#include <atomic>
#include <string>

// Set while a close is under way; the machining run and animation threads stop when they see it.
// Cleared again whenever the program stays open.
extern std::atomic<int> g_AppClosingFlag;

// What the rules ask of the program around the frame.
class IFrameCloseHost {
public:
    virtual ~IFrameCloseHost() = default;
    virtual bool IsScreenRecording() const = 0;
    virtual bool IsProgramRunning() const = 0;    // a machining program plays back
    virtual bool IsMacroRecorderBusy() const = 0; // the input-macro recorder records or replays
    virtual bool AnyFileToSave() const = 0;       // a to-save flag of the file state is set
    // The save-selection dialog; kt::IDCANCEL when the user cancelled it, or when a file chosen
    // in it was not saved (its name was not given, or it could not be written).
    virtual int RunSaveSelect() = 0;
    virtual bool IsLabChanged() const = 0;
    // Saves the lab: argument 0 in the exam screen, 1 otherwise. False when it was not saved.
    virtual bool SaveLab(int argument) = 0;
    virtual bool IsExamScreen() const = 0;
    virtual bool IsWebExam() const = 0;
    virtual bool IsLabBusy() const = 0;           // the lab view has pending items
    virtual bool IsExamInProgress() const = 0;    // an exam's answers are open
    // Saves an exam's answers; false when they could not be saved.
    virtual bool SaveExamWork() = 0;
    virtual void ExitToWelcome() = 0;             // command 30182: back to the welcome page
    virtual int ConfirmExit() = 0;                // the application's exit preparation
    virtual void PrepareForcedExit() = 0;         // its form that stops what runs and never refuses
    virtual void EndProgram() = 0;                // closes the main window for good
    virtual void SetStatusText(const std::string& text, int mode) = 0;
    // A message box with a text of the main text file; returns the answer.
    virtual int Ask(const std::string& text, unsigned type) = 0;
};

// Forced: the classroom's timer rule or the teacher's end. The work is offered for saving once,
// then the program ends whatever runs; a second forced request while the first one asks does
// nothing.
enum class CloseRequest { CloseBox, EndProgram, Forced };

enum class CloseOutcome {
    Refused,    // something runs, or the exit preparation said no; nothing changed
    Cancelled,  // the user cancelled a question
    Welcome,    // back at the welcome page, the program runs on
    Ended,      // the program ends
    Kept,       // a lost connection during an exam: the work was saved, the program runs on
};

class CFrameCloseRules {
public:
    explicit CFrameCloseRules(IFrameCloseHost& host) : m_host(host) {}

    CloseOutcome OnClose(CloseRequest request);
    // The classroom connection was lost. During an exam the answers are saved and the user is
    // told; otherwise the program ends as a forced end.
    CloseOutcome OnConnectionLost();

private:
    CloseOutcome Finish(CloseOutcome outcome);
    CloseOutcome EndIfAllowed();
    CloseOutcome ForcedEnd();

    IFrameCloseHost& m_host;
};
