#pragma once
// What the lab model asks of the window side: message boxes, redrawing the lab and the library
// bar's device rows. The lab view implements it; without one the model uses the platform's
// message box and draws nothing, which is how the model runs in tests.
#include <string>

// What the wire properties dialog shows of a plain wire and gives back on OK: the number, the
// radius and the colour (red + 256 green + 65536 blue); per end the terminal name, the label
// (tip text) and the name of its element.
struct tag_LineProperties {
    int lineId = -1;
    std::string lineNo;
    std::string socketNames[2];
    std::string socketLabels[2];
    std::string socketElements[2];
    double radius = 0.0;
    unsigned colour = 0;
};

class CLabModelHost {
public:
    virtual ~CLabModelHost() = default;

    // A modal message box (platform button flags); the answer.
    virtual int ShowMessage(const std::string& text, const std::string& caption, unsigned type);
    // Draws the lab now (and the screen of the controller window of the machine kind).
    virtual void Redraw() {}
    // A controller panel's jog through the lab (axis 0-2, signed distance in thousandths of a
    // millimetre): the machine axis steps up to the lab's limit switches. False when no view or no
    // machine took it.
    virtual bool MoveAxis(int axis, long distance) { return false; }
    // The library bar forgets the rows of a wire (RemoveElementItem) or of an element
    // (RemoveElementRows).
    virtual void RemoveElementItem(int id) {}
    virtual void RemoveElementRows(int id) {}
    // The library bar's device list: a row for an element (its id, label and name), the label of
    // the last element row (the element's id may have changed since), a row for a wire (its id,
    // label and the full names of its two ends).
    virtual void AddElementRow(int id, const std::string& label, const std::string& name) {}
    virtual void SetLastElementRow(int id, const std::string& label) {}
    virtual void AddLinkRow(int id, const std::string& label, const std::string& first, const std::string& second) {}
    // Another lab took the place of the one shown: what pointed into the old one goes.
    virtual void LabReplaced() {}
    // The label column of an element's or a wire's row.
    virtual void SetElementRowLabel(int id, const std::string& label) {}
    virtual void SetLinkRowLabel(int id, const std::string& label) {}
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

    // The element number dialog (kind 0 free text, 1 axis letter, 2 axis end) and the wire
    // properties dialog, modal; true on OK with the edited values. Without a window: false.
    virtual bool EditDeviceNumber(int kind, const std::string& deviceText, std::string& number) { return false; }
    virtual bool EditLineProperties(tag_LineProperties& properties) { return false; }

    // The host used when a model has none.
    static CLabModelHost& Default();
};
