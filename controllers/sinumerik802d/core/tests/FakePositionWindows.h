/*
 * Stands in for the position page in two ways. Setters overwrite a field with the latest value,
 * which the getters and the test read back, while operations without a value to keep append a line
 * to calls, so a test can check their order as well. A test steers the code it exercises by
 * setting confirms, the result fields or the views beforehand.
 */
#pragma once
// A position page for the 802D menus' tests: texts are their keys, values are plain fields, and
// every operation with an effect elsewhere is written down.
#include "controllers/sinumerik802d/core/PositionWindows802D.h"

#include <array>
#include <string>
#include <vector>

using W = I802DPositionWindows;

// Texts are their keys; every call is written down.
class FakeWindows : public I802DPositionWindows {
public:
    // Labels count from 1 and the arrays from 0; n is not checked, so it must be 1 to 8.
    void SetLabel(bool vertical, int n, const std::string& text) override {
        (vertical ? v : h)[size_t(n - 1)] = text;
    }
    void HighlightHorizontal(int n) override { hOn = n; }
    // Clearing comes first, so (3, 1, 1) leaves only label 3 lit, and n 0 with clearOthers turns
    // all off.
    void HighlightVertical(int n, int on, int clearOthers) override {
        if (clearOthers) vOn.fill(0);
        if (n) vOn[size_t(n - 1)] = on;
    }
    void Show(Window w, bool show) override { shown[size_t(w)] = show ? 1 : 0; }
    int ViewValue(View view) const override { return views[size_t(view)]; }
    void SetViewValue(View view, int value) override { views[size_t(view)] = value; }
    void RefreshAxes() override { Log("axes"); }
    void FunctionListPage(int d) override { Log(d < 0 ? "list up" : "list down"); }
    void UpdateStatusIndicators() override { Log("indicators"); }
    void RefreshRunTime() override { Log("run time"); }
    // Keys are logged as their enum numbers, so kLineUp reads "view 2"; reordering the enum
    // changes the expected texts.
    void BlockSearchKey(ViewKey key) override { Log("view " + std::to_string(int(key))); }
    void StartBlockSearch() override { Log("start search"); }
    void RestoreBlockSearchCursor() override { Log("restore"); }
    // A nonzero ch is appended as a character: kChar with 'A' logs "search 7A".
    void SearchDialogKey(SearchKey key, int ch) override { Log("search " + std::to_string(int(key)) + (ch ? std::string(1, char(ch)) : "")); }
    void CancelSearch() override { Log("cancel"); }
    bool ConfirmSearch() override {
        Log("confirm");
        return confirms;
    }
    void Log(const std::string& s) { calls.push_back(s); }

    // The page is logged as its window number: kFormUp on the JOG settings gives "page 5 key 0".
    void LowerPageKey(Window page, FormKey key, int ch) override {
        Log("page " + std::to_string(int(page)) + " key " + std::to_string(int(key)) + (ch ? std::string(1, char(ch)) : ""));
    }
    void OpenToolMeasure(int tool, int edge) override { Log("open tool " + std::to_string(tool) + " " + std::to_string(edge)); }
    void ToggleToolMeasureMode() override { toolMode = 1 - toolMode; }
    int ToolMeasureMode() const override { return toolMode; }
    // The error text is filled in whatever the result, so a menu that reported it after a success
    // would show up in calls. Failure here is a result below 0.
    int MeasureTool(std::string& error) override {
        Log("measure tool");
        error = "no tool";
        return toolResult;
    }
    int WorkpieceAxis() const override { return workpieceAxis; }
    void SelectWorkpieceAxis(int axis) override { workpieceAxis = axis; }
    // Unlike tool measuring, a result of 0 already means failure.
    int MeasureWorkpiece(std::string& error) override {
        Log("measure workpiece");
        error = "bad offset";
        return workpieceResult;
    }
    void SelectHandWheelAxis(int axis) override { Log("wheel " + std::to_string(axis)); }
    void ToggleHandWheelCoordinates() override { wheelMachine = 1 - wheelMachine; }
    int HandWheelCoordinates() const override { return wheelMachine; }
    void OpenOffsetArea(int pageState) override { Log("offset area " + std::to_string(pageState)); }
    void RefreshArea() override { Log("refresh area"); }
    void RefreshToolLists() override { Log("tool lists"); }
    void ReportError(const std::string& text) override { Log("error " + text); }
    double ToolPosition(int axis) const override { return tool[size_t(axis)]; }
    void SetBaseOffset(int axis, double value) override { base[size_t(axis)] = value; }
    void SetRelativeZero(int axis, double value) override { rel[size_t(axis)] = value; }
    void SetScreenPosition(int axis, double value) override { screen[size_t(axis)] = value; }
    // Hands out a real text editor owned by the fake, so the pointer is valid only as long as the
    // fake lives.
    sinumerik::MdaText* MdaEditor() override { return &mda; }
    void RepaintMda() override { Log("mda repaint"); }

    std::array<std::string, 8> h, v;
    // -1 means never called, distinct from 0, which means no label is highlighted.
    int hOn = -1;
    std::array<int, 8> vOn{};
    // -1 marks a window that Show was never called for. The list needs one entry per window,
    // because a missing one would become 0 and read as hidden.
    std::array<int, W::kWindowCount> shown{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<int, 4> views{};
    std::vector<std::string> calls;
    bool confirms = true;
    int toolMode = 0, toolResult = 1, workpieceAxis = 0, workpieceResult = 1, wheelMachine = 0;
    std::array<double, 3> tool{}, base{}, rel{}, screen{};
    sinumerik::MdaText mda;
};

