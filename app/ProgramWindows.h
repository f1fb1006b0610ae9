#pragma once
// The windows the program installs at its start for the lab and the main window: the controller
// windows (the SINUMERIK 802S/802C panel made in the document area, the controller list's opener)
// and the pop-up panels of the lab's drives and converters, opened over the lab view.
void InstallControllerWindows();
void InstallDevicePanels();
