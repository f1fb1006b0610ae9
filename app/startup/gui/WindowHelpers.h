#pragma once
// Window helpers of the shell.
class QWidget;

// Shows a hidden window when show is non-zero, hides a visible one when it is 0; returns whether
// the window was visible before (1 or 0). A null window gives 0.
int ShowOrHideWindow(QWidget* window, int show);
