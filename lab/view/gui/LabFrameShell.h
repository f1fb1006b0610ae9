#pragma once
// What the lab frame asks of the main window around it: the lab menu's texts, the side pane's
// guide pages, the frame strings of the status bar and the states of the exercise buttons on the
// main window's tool bars. The shell installs its implementation at start-up; until then (and in
// tests that install none) the frame's requests change nothing.
#include <string>

class QMenu;
class QWidget;

class CLabFrameShell {
public:
    virtual ~CLabFrameShell() = default;

    // The lab menu (kind 2) in the language of the index.
    virtual void TranslateMainMenu(int languageIndex, int kind) {}
    // Shows an existing page in the side pane, at the anchor when one is given; an empty path
    // leaves the pane without a page and out of sight, a missing file leaves it as it was.
    virtual void ShowInfoPage(const std::string& path, const std::string& anchor) {}
    // One of the main frame's five frame strings (1 the fault tip, 3 the exercise title, 4 the lab
    // title).
    virtual void SetPaneString(const std::string& text, int index) {}
    // The state of a command's tool-bar button.
    virtual void SetCommandState(int id, bool enabled, bool checked) {}
    // The folder name of the current language in the guide-page folders ("Chinese", "English").
    virtual std::string LanguageFolder() const { return {}; }
    // A new pop-up menu of the lab (kind 2 the lab tools) in the current language, owned by the
    // parent; null when the shell has none.
    virtual QMenu* BuildLabMenu(int kind, QWidget* parent) { return nullptr; }
    virtual bool IsExamScreen() const { return false; }
    // How many pixels at the right edge of the widget a window of the main window (the side pane)
    // covers; 0 when none does.
    virtual int CoveredRight(const QWidget& widget) const { return 0; }

    // The installed shell, or one that changes nothing. Never null.
    static CLabFrameShell& Get();
    // Not owned; nullptr returns to the default.
    static void Install(CLabFrameShell* shell);
};
