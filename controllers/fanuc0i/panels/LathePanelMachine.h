#pragma once
// What the FANUC lathe operator panels send the machining run and view: jog steps, reference
// returns, the program run, the MDI program and a frame. Tests record them in place of the run.
class QImage;
class QKeyEvent;
class QWidget;

class CLathePanelMachine {
public:
    virtual ~CLathePanelMachine() = default;

    // Message 1026: axis 0 X, 2 Z (plus 10 for rapid and hand-wheel steps), step in 0.001 mm.
    virtual int SendJog(int axis, long step);
    // Message 1033.
    virtual int SendReferenceReturn(int axis);
    // The program run of the current machining document: 1 started.
    virtual int StartRun();
    // The lathe unit's MDI program: 1 started.
    virtual int StartMdi();
    // Message 1029: the machining view draws a frame.
    virtual void RequestFrame();
};

// A picture static shows the image, or nothing for a null one.
void ShowPanelPicture(QWidget* label, const QImage& image);
// Enter and Esc, which never close a panel.
bool IsPanelCloseKey(const QKeyEvent* event);
