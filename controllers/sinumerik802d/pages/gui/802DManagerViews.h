/*
 * Links the keys of the position page to the manager of a mode, and the manager's requests back to
 * the windows. C802DModeMenu takes a key from the page and forwards it to its manager; the manager
 * reaches the display through the interface that C802DPositionWindows implements over the page and
 * the screen. One template serves AUTO, JOG and MDA, because it relies only on the method names
 * their managers have in common.
 */
#pragma once
// The POSITION area's menus of the operating modes over the position page's windows: each holds
// its headless manager and lends it the page, the screen's soft-key row and the program views.
#include "controllers/sinumerik802d/core/Manager802DAUTO.h"
#include "controllers/sinumerik802d/core/Manager802DJOG.h"
#include "controllers/sinumerik802d/pages/gui/Area802DManager.h"

// Forward declarations are enough here, as only references to these classes are held.
class C802DMPostion;
class CSIEMENS802DCRTDlg;

// The page's windows as the managers reach them.
class C802DPositionWindows : public I802DPositionWindows {
public:
    // Only binds the two references and calls nothing on them, so it can run while the page is
    // still being built.
    C802DPositionWindows(C802DMPostion& page, CSIEMENS802DCRTDlg& screen) : m_page(page), m_screen(screen) {}

    std::string Text(const char* section, const char* key) const override;
    void SetLabel(bool vertical, int n, const std::string& text) override;
    void HighlightHorizontal(int n) override;
    void HighlightVertical(int n, int on, int clearOthers) override;
    void Show(Window window, bool show) override;
    int ViewValue(View view) const override;
    void SetViewValue(View view, int value) override;
    void RefreshAxes() override;
    void FunctionListPage(int direction) override;
    void UpdateStatusIndicators() override;
    void RefreshRunTime() override;
    void BlockSearchKey(ViewKey key) override;
    void StartBlockSearch() override;
    void RestoreBlockSearchCursor() override;
    void SearchDialogKey(SearchKey key, int ch) override;
    void CancelSearch() override;
    bool ConfirmSearch() override;
    void LowerPageKey(Window page, FormKey key, int ch) override;
    void OpenToolMeasure(int tool, int edge) override;
    void ToggleToolMeasureMode() override;
    int ToolMeasureMode() const override;
    int MeasureTool(std::string& error) override;
    void RefreshToolLists() override;
    int WorkpieceAxis() const override;
    void SelectWorkpieceAxis(int axis) override;
    int MeasureWorkpiece(std::string& error) override;
    void SelectHandWheelAxis(int axis) override;
    void ToggleHandWheelCoordinates() override;
    int HandWheelCoordinates() const override;
    void OpenOffsetArea(int pageState) override;
    void RefreshArea() override;
    void ReportError(const std::string& text) override;
    double ToolPosition(int axis) const override;
    void SetBaseOffset(int axis, double value) override;
    void SetRelativeZero(int axis, double value) override;
    void SetScreenPosition(int axis, double value) override;
    sinumerik::MdaText* MdaEditor() override;
    void RepaintMda() override;

private:
    // Both are borrowed, not owned, and must outlive this object.
    C802DMPostion& m_page;
    CSIEMENS802DCRTDlg& m_screen;
};

// One mode's menu as the position page hands it the keys: its headless manager over the page.
template <class Manager>
class C802DModeMenu : public C802DAreaManager {
public:
    // The state goes straight to the manager; the menu keeps no copy of its own.
    C802DModeMenu(C802DMPostion& page, CSIEMENS802DCRTDlg& screen, CStateParams& state)
        : m_windows(page, screen), m_manager(m_windows, state) {}

    void VerticalKey(int n) override { m_manager.VerticalKey(n); }
    void HorizontalKey(int n) override { m_manager.HorizontalKey(n); }
    void KeyUp() override { m_manager.KeyUp(); }
    void KeyDown() override { m_manager.KeyDown(); }
    void KeyLeft() override { m_manager.KeyLeft(); }
    void KeyRight() override { m_manager.KeyRight(); }
    void KeyPageUp() override { m_manager.KeyPageUp(); }
    void KeyPageDown() override { m_manager.KeyPageDown(); }
    void KeySelect() override { m_manager.KeySelect(); }
    void KeyInput() override { m_manager.KeyInput(); }
    void KeyBackspace() override { m_manager.KeyBackspace(); }
    void KeyDelete() override { m_manager.KeyDelete(); }
    void KeyChar(int ch) override { m_manager.KeyChar(ch); }
    // The names differ from here on: UpdateWindows maps to ShowWindows, SetSoftKeys to
    // UpdateLabels and ResetMenuState to Reset.
    void UpdateWindows() override { m_manager.ShowWindows(); }
    void SetSoftKeys() override { m_manager.UpdateLabels(); }
    void ResetMenuState() override { m_manager.Reset(); }

    // Gives access to the concrete manager for calls beyond the C802DAreaManager interface. The
    // reference is valid only as long as the menu lives.
    Manager& Get() { return m_manager; }

private:
    // Must stay declared before m_manager: members are built in declaration order, and the
    // manager's constructor receives this object. Swapped, it would be handed an object that is
    // not yet constructed.
    C802DPositionWindows m_windows;
    Manager m_manager;
};

using C802DAutoMenu = C802DModeMenu<C802DManagerAUTO>;
using C802DJogMenu = C802DModeMenu<C802DManagerJOG>;
using C802DMdaMenu = C802DModeMenu<C802DManagerMDA>;
