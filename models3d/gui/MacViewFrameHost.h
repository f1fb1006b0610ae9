#pragma once
// What the model-view frame needs of the main window around it: its tool bars, status-bar panes,
// side pane, menu captions and title, and the documentation folder of the current language. The
// program installs its implementation; until then (and in tests that install none) the defaults
// below do nothing. GUI thread only; texts and paths CP936.
#include <QRect>
#include <QSize>

#include <string>

class CMacViewFrameHost {
public:
    virtual ~CMacViewFrameHost() = default;

    // The main frame's bars of a work mode (1 the model view), shown disabled when locked.
    virtual void ArrangeBars(int kind, int lock) {}
    virtual void SetPaneString(const std::string& text, int index) {}
    // A local page in the side pane, when the file exists; an empty path shows the empty page.
    virtual void ShowInfoPage(const std::string& path) {}
    // Another page in the side pane, when the file exists, which stays shown or hidden as it is.
    virtual void SwapInfoPage(const std::string& path) {}
    // The main window's document area.
    virtual QSize ClientSize() const { return {}; }
    virtual bool HasSidePane() const { return false; }
    // The side pane's place and state: shown, pinned and whether the user may toggle the pin.
    virtual void PlaceSidePane(const QRect& rect, bool shown, bool pinned, bool pinLocked) {}
    virtual void TranslateMainMenu(int kind) {}
    // The main window's caption becomes the product's name.
    virtual void SetMainTitleToProduct() {}
    // The enabled and checked state of a tool-bar button of the main frame.
    virtual void SetCommandState(int id, bool enabled, int check) {}
    virtual std::string DocFolder() const { return {}; }

    // The installed host, or the default one. Never null.
    static CMacViewFrameHost& Get();
    // Not owned; nullptr returns to the defaults.
    static void Install(CMacViewFrameHost* host);
};
