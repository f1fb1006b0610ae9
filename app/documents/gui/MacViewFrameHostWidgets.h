#pragma once
// The model-view frame's main window in the program: the main frame's bars, panes, side pane,
// menu captions and title, and the documentation folder of the current language.
#include "models3d/gui/MacViewFrameHost.h"

class CMacViewFrameHostWidgets : public CMacViewFrameHost {
public:
    void ArrangeBars(int kind, int lock) override;
    void SetPaneString(const std::string& text, int index) override;
    void ShowInfoPage(const std::string& path) override;
    void SwapInfoPage(const std::string& path) override;
    QSize ClientSize() const override;
    bool HasSidePane() const override;
    void PlaceSidePane(const QRect& rect, bool shown, bool pinned, bool pinLocked) override;
    void TranslateMainMenu(int kind) override;
    void SetMainTitleToProduct() override;
    void SetCommandState(int id, bool enabled, int check) override;
    std::string DocFolder() const override;

    // Installs one host for the whole run (once).
    static void InstallOnce();
};
