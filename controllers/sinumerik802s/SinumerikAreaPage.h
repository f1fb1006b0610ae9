#pragma once
// One of the five screen areas of the SINUMERIK panel window (machine, parameter, program,
// services, diagnosis) as the window drives it. A page binds or creates its fields as children
// of the window and shows anything only while the controller is powered, the page is active, the
// window's current area is the page's area and the window's screen is shown. Every operation
// defaults to doing nothing, so an area whose page is not built yet stays a quiet blue screen.
#include <functional>
#include <memory>
#include <string>

class CSIEMENS802SCRTDlg;

class CSinumerikAreaPage {
public:
    enum Area : int { kMenu = 0, kMachine = 1, kParameter = 2, kProgram = 3, kServices = 4, kDiagnosis = 5 };

    virtual ~CSinumerikAreaPage() = default;

    virtual void CreateControls() {}
    virtual void LayoutControls() {}
    // The window's own initialisation of the page (machine and program pages).
    virtual void Initialize() {}
    virtual void SetActive(int active) {}
    virtual void Refresh() {}
    // The page's fixed texts read again after a language switch.
    virtual void RefreshTexts() {}
    // Writes the window's five soft-key captions.
    virtual void UpdateSoftKeys() {}
    // Back to the page's first sub-screen (area change).
    virtual void Reset() {}
    virtual void OnSoftKey(int key) {}  // 1..5
    virtual void CursorUp() {}
    virtual void CursorDown() {}
    virtual void CursorLeft() {}
    virtual void CursorRight() {}
    virtual void Delete() {}
    virtual void TypeChar(char c) {}
    virtual void Select() {}
    virtual void Input() {}
    virtual void Extend() {}
    virtual void Recall() {}
    // The vertical-menu key (6849); only the program page has one.
    virtual void VerticalMenu() {}
    // Diagnosis page: power-off, commissioning hint after F4/F5 and the tip line.
    virtual void PowerOff() {}
    virtual void UpdateCommissioningHint() {}
    // Machine page: an axis shows its referenced mark (1) or not (0).
    virtual void ShowReferenceMark(int axis, int referenced) {}
    // Machine page: the spindle position field, the MDA input line and the shown spindle speeds
    // (which 0 actual, 1 programmed; false while they are not shown).
    virtual void ShowSpindleAngle(double degrees) {}
    virtual std::string GetMdaText() const { return {}; }
    virtual void ClearMdaInput() {}
    // A program made the main program or the run reset: the program page's editor back to its
    // first line, the machine page's input line emptied.
    virtual void ResetProgramCursor() {}
    // The name of the program made the main program from outside the panel (a project).
    virtual void ShowProgramName(const std::string& name) {}
    virtual bool GetSpindleSpeedText(int which, std::string& text) const { return false; }

    // Makes the page of an area for the window; the built pages register one. Null without a
    // factory or when it makes none for the area (the window then shows the area blank).
    using Factory = std::function<std::unique_ptr<CSinumerikAreaPage>(int area, CSIEMENS802SCRTDlg& window)>;
    static void SetFactory(Factory factory);
    static std::unique_ptr<CSinumerikAreaPage> Create(int area, CSIEMENS802SCRTDlg& window);
};
