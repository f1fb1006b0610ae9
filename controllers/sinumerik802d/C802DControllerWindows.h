#pragma once
// Opens and closes the 802D controller as one set: the screen first, then the key pad beside it and
// the machine control panel under it; closing goes the other way round and clears g802DScreen
// last, so that nothing holds the screen after it has gone. Opening places the controller (machine kind 802D, the SINUMERIK controller
// folder "802sem").
#include <QPointer>

#include <functional>
#include <string>

class CSIEMENS802DCRTDlg;
class CSIEMENS802DKeyboardDlg;
class CSIEMENS802DMillPanel;
class QWidget;

class C802DControllerWindows {
public:
    // Makes the set in the document area (or top-level without one), or shows the one there is.
    static void Open(QWidget* documentArea);
    static void Close();
    static bool IsOpen();
    // Hidden, not destroyed, while another controller has the document area.
    static void Hide();
    // The language texts again, after a change of language.
    static void LoadTexts();
    static CSIEMENS802DCRTDlg* Screen();
    static CSIEMENS802DKeyboardDlg* KeyPad();
    static CSIEMENS802DMillPanel* Panel();
    // Told true when the set has been made and false when it has gone (the exit preparation
    // registers its closer so).
    static void SetLifeListener(std::function<void(bool open)> listener);
    // Told the program file the choice loaded as the work file, as a program selection loads it
    // (empty: none is selected, and no program file is loaded).
    static void SetProgramTakenSink(std::function<void(const std::string& file)> sink);
};
