#pragma once
// What the windows of the SINUMERIK screen (machine-data list, start-up switch, input box) ask of
// the panel that owns them: its soft-key captions, the two marks beside the soft-key bar, its
// input box, NC power and a repaint of one of its screen windows by template number.
#include <string>

class C802SEnterPSWD;

class ISinumerikDialogHost {
public:
    virtual ~ISinumerikDialogHost() = default;

    virtual void SetSoftKeyText(int key, const std::string& text) = 0;  // 1..5, top to bottom
    virtual void ShowRecallMark(int show) = 0;                           // left of the soft-key bar
    virtual void ShowContinueMark(int show) = 0;                         // right of it
    virtual C802SEnterPSWD& InputBox() = 0;
    virtual void ShowInputBox(int show) = 0;
    virtual void PowerOffNc() = 0;
    // NC power on after the delay, then the commissioning check; the GUI keeps running meanwhile.
    virtual void PowerOnNcAfter(int delayMs) = 0;
    virtual void Changed(int templateId) = 0;
    // PLC output n (10, 11: the spindle directions).
    virtual void SetPlcOutput(int n, int on) {}
};
