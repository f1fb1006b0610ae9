#pragma once
// One operating area of the 802D screen as the screen routes to it: every key and soft key, the
// refresh, the return to its first page state, the language texts and the selected program. Each
// operation does nothing here; the areas' own pages override what they answer. The position page
// also shows the run state and marks the program line.
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class CSIEMENS802DCRTDlg;

class C802DAreaPage : public QWidget {
public:
    enum Area : int { kPosition = 0, kProgramManager = 1, kOffsetParam = 2, kProgram = 3, kAreaCount = 4 };

    explicit C802DAreaPage(QWidget* parent = nullptr) : QWidget(parent) {}

    virtual void KeyUp() {}
    virtual void KeyDown() {}
    virtual void KeyLeft() {}
    virtual void KeyRight() {}
    virtual void KeyPageUp() {}
    virtual void KeyPageDown() {}
    virtual void KeySelect() {}
    virtual void KeyInput() {}
    virtual void KeyDelete() {}
    virtual void KeyBackspace() {}
    virtual void KeyChar(int ch) {}
    virtual void VerticalSoftKey(int n) {}
    virtual void HorizontalSoftKey(int n) {}
    // Refreshes its windows, labels and highlights; the position page also writes the title.
    virtual void RefreshPage() {}
    virtual void ResetPage() {}
    virtual void LayoutPage() {}
    virtual void LoadTexts() {}
    virtual void SetProgramName(const std::string& name) {}
    // Position page only.
    virtual void SetRunStateText(const std::string& text) {}
    virtual void RepaintStatusIndicators() {}
    virtual void MarkProgramLine(int line) {}
    virtual void SetBlockLine(int line) {}
    virtual void ResetProgramCursor() {}
    virtual void OnReferenceMark(int axis) {}
    virtual void ClearReferenceMarks() {}
    virtual void RepaintPositionDisplay() {}
    // The tool-measuring page shows the tool and edge in the spindle.
    virtual void ShowMeasuringTool(int tool, int edge) {}
    // The MDA editor's text for NC START in MDA (empty without an MDA page), and its cursor and
    // view back at the start with the text kept.
    virtual std::string MdaText() const { return {}; }
    virtual void ResetMdaCursor() {}

    // How the areas' pages are made (the pages' own code installs it); none: plain empty pages.
    using Factory = std::function<std::unique_ptr<C802DAreaPage>(int area, CSIEMENS802DCRTDlg& screen)>;
    static void SetFactory(Factory factory);
    static std::unique_ptr<C802DAreaPage> Make(int area, CSIEMENS802DCRTDlg& screen);
};
