#pragma once
// The main frame's screen-recorder commands: 30153 start, 30154 stop, 30156 fixed area, 30157
// dragged area, 30158 full screen, 30159 the settings dialog (modal); 30155 is the tool bar's
// drop-down of the area commands.
class CVscapWnd;
class QWidget;

class CScreenRecorderCommands {
public:
    static constexpr int kStart = 30153, kStop = 30154, kAreaDropDown = 30155, kFixedArea = 30156,
                         kDraggedArea = 30157, kFullScreen = 30158, kSettings = 30159;

    // True when the command is one of the recorder's.
    static bool OnCommand(CVscapWnd& recorder, int id, QWidget* dialogParent = nullptr);
    // Start and the area drop-down while not recording, stop while recording; the others always.
    static bool IsEnabled(const CVscapWnd& recorder, int id);
};
