#pragma once
// The main frame's services that every subsystem calls: the status-line message, the pane
// texts, the menu captions and the frame's lists after a language switch. Each does nothing while
// no main frame exists. GUI thread only.
#include "platform/TextFormat.h"

#include <initializer_list>
#include <string>
#include <string_view>

class QHelpEvent;
class QMenu;
class QToolBar;
class QPixmap;
class QWidget;
class CMainFrame;

// The main frame while it exists, else null.
CMainFrame* GetMainFrame();

// The status-line message (CP936) in colour mode 1 blue, 2 red, other values the default colour.
void SetStatusText(const std::string& text, int mode);
// Text of status-bar pane 0 .. 4 (other indexes do nothing).
void SetMainFramePaneString(const std::string& text, int index);
std::string GetMainFramePaneString(int index);
// Captions of the main window's menu bar: kinds 1 and 2 re-caption the shown menu, every kind
// reloads the logo.
void TranslateMainMenu(int ignored, int kind);
// Captions of a wiring-lab pop-up menu by kind 0 .. 4; other kinds change nothing.
void TranslateLabMenu(int ignored, QMenu* menu, int kind);
// Builds a wiring-lab pop-up menu of a kind (its items by position, separators between), captioned.
QMenu* BuildLabMenu(int kind, QWidget* parent);
// Refills the controller list and the macro-mode list for the current language.
void RefreshFrameCombos();
// Shows the tip of the button under a tool-tip request of a bar (its command's tip in the current
// language, nothing for an empty one); true: the request was answered.
bool ShowToolBarTip(QToolBar* bar, QHelpEvent* help);
// The screen of a web exam: the wiring lab alone, a new lab, the document mode by the user.
void ShowWebExamLayout();
// A picture file at its own size; null when it is missing or unreadable. The F form fills a path
// format ("%s/pic/%s.bmp") from typed arguments.
QPixmap LoadBitmapFile(const std::string& path);
QPixmap LoadBitmapFileF(std::string_view format, std::initializer_list<kt::FormatArg> args);
