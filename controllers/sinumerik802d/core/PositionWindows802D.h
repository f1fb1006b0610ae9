#pragma once
// What the 802D POSITION area's menus (AUTO, JOG, MDA) act on without knowing the windows: the
// screen's soft-key row, the position page's windows and their operations, and the machining
// values base set changes. Every operation does nothing here; the position page lends the real
// ones.
#include "controllers/sinumerik802d/controls/MdaText.h"

#include <array>
#include <string>

class CStateParams;

class I802DPositionWindows {
public:
    enum Window : int {
        kPositionDisplay, kBlockDisplay, kBlockSearch, kSearch, kMda, kJogSettings, kMeasureTool, kMeasureWorkpiece,
        kHandWheel, kWindowCount
    };
    enum View : int { kGFunctions, kAuxFunctions, kAxisFeeds, kCoordinates };
    enum ViewKey : int { kPageUp, kPageDown, kLineUp, kLineDown, kLeft, kRight };
    enum SearchKey : int { kFocusText, kFocusChoice, kCaretLeft, kCaretRight, kNextChoice, kBackspace, kDelete, kChar };

    virtual ~I802DPositionWindows() = default;
    virtual std::string Text(const char* section, const char* key) const { return key; }
    // The screen's soft-key row: label n (1..8) of the vertical or horizontal row, the one
    // highlighted horizontal label (0: none), a vertical highlight (n 0 with clearOthers: all off).
    virtual void SetLabel(bool vertical, int n, const std::string& text) {}
    virtual void HighlightHorizontal(int n) {}
    virtual void HighlightVertical(int n, int on, int clearOthers) {}
    virtual void Show(Window window, bool show) {}
    // The position display's flags and coordinate system, its axes and values shown again, its
    // G-function list paged (-1 up, +1 down).
    virtual int ViewValue(View view) const { return 0; }
    virtual void SetViewValue(View view, int value) {}
    virtual void RefreshAxes() {}
    virtual void FunctionListPage(int direction) {}
    virtual void UpdateStatusIndicators() {}
    virtual void RefreshRunTime() {}
    // The block-search view: its cursor keys, the search requested at its cursor, its cursor back
    // on the requested line.
    virtual void BlockSearchKey(ViewKey key) {}
    virtual void StartBlockSearch() {}
    virtual void RestoreBlockSearchCursor() {}
    // The search dialog over it: its keys; cancel (text emptied, search by text again); confirm
    // (false: nothing was searched and the dialog stays).
    virtual void SearchDialogKey(SearchKey key, int ch) {}
    virtual void CancelSearch() {}
    virtual bool ConfirmSearch() { return true; }

    // The JOG lower pages' keys (the JOG settings, tool and workpiece measuring pages).
    enum FormKey : int { kFormUp, kFormDown, kFormLeft, kFormRight, kFormSelect, kFormBackspace, kFormDelete, kFormChar };
    virtual void LowerPageKey(Window page, FormKey key, int ch) {}
    // Tool measuring: opened on tool T and edge D, length / diameter mode switched, the mode (0
    // length, 1 diameter), the measurement (below 0: failed, with its text).
    virtual void OpenToolMeasure(int tool, int edge) {}
    virtual void ToggleToolMeasureMode() {}
    virtual int ToolMeasureMode() const { return 0; }
    virtual int MeasureTool(std::string& error) { return 1; }
    // Workpiece measuring: its axis (0 X, 1 Y, 2 Z) and the measurement (0: failed, with its text).
    virtual int WorkpieceAxis() const { return 0; }
    virtual void SelectWorkpieceAxis(int axis) {}
    virtual int MeasureWorkpiece(std::string& error) { return 1; }
    // The hand-wheel selection: the axis marked, machine or workpiece coordinates switched, which
    // one it shows (1 machine).
    virtual void SelectHandWheelAxis(int axis) {}
    virtual void ToggleHandWheelCoordinates() {}
    virtual int HandWheelCoordinates() const { return 0; }
    // The OFFSET/PARAM area on its page state (0 tool list, 6 zero offsets); the screen's area
    // refreshed; the tool pages' lists refreshed; an error to the output list and a message box.
    virtual void OpenOffsetArea(int pageState) {}
    virtual void RefreshArea() {}
    virtual void RefreshToolLists() {}
    virtual void ReportError(const std::string& text) {}

    // Base set: the tool's position in machine coordinates, the base offset and the relative zero
    // point of the machining document, the screen's current position.
    virtual double ToolPosition(int axis) const { return 0.0; }
    virtual void SetBaseOffset(int axis, double value) {}
    virtual void SetRelativeZero(int axis, double value) {}
    virtual void SetScreenPosition(int axis, double value) {}

    // The MDA page's editor (none: the MDA keys do nothing) and its repaint.
    virtual sinumerik::MdaText* MdaEditor() { return nullptr; }
    virtual void RepaintMda() {}
};

// The labels of the main menus of AUTO, JOG and MDA shared by the three: vertical 1, 2 and 4
// highlighted while the G functions, auxiliary functions or axis feeds are shown.
void Highlight802DViews(I802DPositionWindows& windows);
// The main menus' view keys: 1 the G functions, 2 the auxiliary functions (each hiding the other),
// 4 the axis feeds.
void Toggle802DView(I802DPositionWindows& windows, int key);
// Eight labels of a row written at once.
void Set802DLabels(I802DPositionWindows& windows, bool vertical, const std::array<std::string, 8>& labels);
// The base-set rule for an axis (0 X, 1 Y, 2 Z): on REL (JOG only) the relative zero point takes
// the tool's position; otherwise the screen's position becomes the tool's length along the axis
// and the base offset the tool's position less that length. A tool not in the table has length 0.
void Set802DBase(I802DPositionWindows& windows, const CStateParams& state, int axis, bool relAllowed);
