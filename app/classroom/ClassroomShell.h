#pragma once
// What the classroom client needs of the windows around it (the main frame, the exam-paper
// dialog, the exercise window, the wiring lab, the output window, the input-macro recorder). The
// client calls these on the GUI thread only. A window that does not exist yet answers with the
// defaults, which do nothing.
#include <cstdint>
#include <string>
#include <vector>

// The header of a packed fault file as the wiring lab's model holds it.
struct FaultFileHeader {
    struct Fault {
        int32_t a = 0, b = 0, c = 0;
        std::string text;
    };
    std::string title, exerciseName, candidateName, candidateNumber, testNumber, gender, candidateUnit;
    int32_t value1 = 0, value2 = 0;
    std::vector<Fault> faults;
};

class IClassroomShell {
public:
    virtual ~IClassroomShell() = default;

    // Main frame.
    virtual void PostCloseRequest() {}
    virtual void SetStatusText(const std::string& text, int colourMode) {}
    // The student's work: whether there is any that is not saved, and saving it (with where it
    // went, for the user). An exam is running while the paper's exam is on.
    virtual bool HasUnsavedWork() { return false; }
    virtual bool SaveWork(std::string& savedTo) { return true; }
    virtual bool IsExamRunning() { return false; }

    // Exam-paper dialog: empties the paper, reads the question list from the file and starts the
    // paper timer; false when the file cannot be read (the paper stays as it was).
    virtual bool LoadPaperQuestionList(const std::string& path) { return false; }
    virtual void SetPaperDuration(const std::string& minutes) {}
    virtual void SetPaperExamTime(const std::string& time) {}
    virtual void SetPaperWaitingTexts(const std::string& first, const std::string& second) {}
    virtual void StartExam() {}
    virtual void StopExam() {}
    // The seconds left to the exam's end (message 153) and the server's answer to a hand-in (154).
    virtual void SetExamTimeLeft(const std::string& seconds) {}
    virtual void HandInAnswered(const std::string& reply) {}

    // Exercise window: loads the file a second later; or takes a text as its exercise and shows.
    virtual void LoadExercise(const std::string& path, int flag) {}
    virtual void ShowExerciseText(const std::string& text) {}
    // The answered-paper viewer program.
    virtual void StartPaperViewer(const std::string& path) {}

    // Wiring lab: the model's fields and the opening of an unpacked lab file.
    virtual bool HasLabView() { return false; }
    virtual void SetLabExerciseName(const std::string& name) {}
    virtual void SetLabTemplateTitle(const std::string& title) {}
    virtual void SetLabFaultFileHeader(const FaultFileHeader& header) {}
    virtual FaultFileHeader GetLabFaultFileHeader() { return {}; }
    virtual std::string GetLabTemplateTitle() { return {}; }
    // The lab's own file description: the text a template the teacher uploads carries.
    virtual std::string GetLabFileDescription() { return {}; }
    virtual void LoadLabModelFile(const std::string& path) {}
    virtual void OpenLabFile(const std::string& path) {}

    // Output window: its date text ("" without a window); the begin and end of a test run.
    virtual bool HasOutputWindow() { return false; }
    virtual std::string OutputDateText() { return {}; }
    // Advances the current test-run index; with shownToo also the shown one when it equals it.
    virtual void AdvanceOutputTestRun(bool shownToo) {}
    virtual void RedrawOutput() {}

    // Input-macro recorder. StopMacroActivity answers whether a record or playback hook was on.
    virtual bool StopMacroActivity() { return false; }
    virtual void StopRecorderChildren() {}
    virtual void StopRecorder() {}
    virtual void SetMacroMode(int mode) {}
    virtual void StartRemotePlayback(const std::string& address) {}
};
