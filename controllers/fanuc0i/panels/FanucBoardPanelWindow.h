#pragma once
// The lab-wired operator panel as the window of a Solvane or Rovak board: the board reads its
// switch positions and drives its emergency stop, axis and mode through it.
#include "lab/devices/systems/FanucTerminalBoards.h"

#include <memory>

class CFanuc0iCtrlBQCNC;
class CLibElem;
class QWidget;

// skin 1 for the Rovak board; axisKeys 1 or 0 when the board does not set them itself (-1).
std::unique_ptr<IFanucBoardWindow> MakeFanucBoardPanelWindow(CLibElem& board, QWidget* parent, int skin, int axisKeys);
// The panel behind such a window, or null.
CFanuc0iCtrlBQCNC* FanucBoardPanelOf(IFanucPanelWindow* window);
