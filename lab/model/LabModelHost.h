#pragma once
// What the lab model asks of the window side: message boxes, redrawing the lab and the library
// bar's device rows. The lab view implements it; without one the model uses the platform's
// message box and draws nothing, which is how the model runs in tests.
#include <string>

class CLabModelHost {
public:
    virtual ~CLabModelHost() = default;

    // A modal message box (platform button flags); the answer.
    virtual int ShowMessage(const std::string& text, const std::string& caption, unsigned type);
    // Draws the lab now (and the screen of the controller window of the machine kind).
    virtual void Redraw() {}
    // The library bar forgets the row of an element or wire.
    virtual void RemoveElementItem(int id) {}
    // The library bar's device list: a row for an element (its id, label and name), the label of
    // the last element row (the element's id may have changed since), a row for a wire (its id,
    // label and the full names of its two ends).
    virtual void AddElementRow(int id, const std::string& label, const std::string& name) {}
    virtual void SetLastElementRow(int id, const std::string& label) {}
    virtual void AddLinkRow(int id, const std::string& label, const std::string& first, const std::string& second) {}
    // A text in a pane of the main frame's status bar.
    virtual void SetStatusText(const std::string& text, int pane) {}
    // The wait cursor while a lab file loads (true), the arrow again (false).
    virtual void SetWaitCursor(bool wait) {}
    // The view's device timers (RunLabViewCommand): element id, mode (0 redraw once, 1 the
    // device's timer step once, 2 periodically), period in ms (a negative one cancels the
    // element's timer). 1 when a timer was started; 0 without a view.
    virtual int ScheduleDeviceTimer(int eid, int mode, int periodMs) { return 0; }
    // A single-shot timer after which the view evaluates the model (Update (1)) and redraws, so
    // that the window stays responsive meanwhile. False without a view: the model evaluates at
    // once.
    virtual bool ScheduleLabUpdate(int delayMs) { return false; }

    // The forms of the fault uploads, modal; false when the user cancels (the default: there is
    // no window to ask in). The template's description is edited in place; the student's five
    // texts are name, unit, student number, test number and sex.
    virtual bool AskFaultTemplateDescription(std::string& description) { return false; }
    virtual bool AskFaultFileFields(std::string fields[5]) { return false; }

    // The host used when a model has none.
    static CLabModelHost& Default();
};
