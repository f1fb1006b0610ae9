#pragma once
// The POS page of the FANUC 0i T unit: the lathe's X and Z in four coordinate sets (relative,
// absolute, machine, distance to go), actual feed, spindle speed, tool, parts, run and cycle time.
// Three displays (ABS, REL, ALL) stepped by PAGE UP/DOWN, POS and the soft keys; in REL and ALL an
// axis key starts the origin/preset operation that zeroes (ORIGIN) or presets (PRESET) the
// relative coordinates. Layouts 5-8 give the framed look, the others the plain one.
#include "controllers/fanuc0i/Fanuc0iScreenPage.h"

#include <map>
#include <string>

class CColorStaticST;

class CFanuc0iPagePos : public CFanuc0iScreenPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8102;
    enum Display : int { kAbs = 0, kRel = 1, kAll = 2 };
    static constexpr int kNoAxis = 255;
    static constexpr int kKeyInLineHeight = 22;
    // Control ids of the cells.
    enum CellId : int {
        kTitleRel = 9235, kTitleAbs = 9236, kTitleMac = 9237, kTitleDis = 9238,
        kLetterRelX = 9239, kLetterRelZ = 9241, kLetterAbsX = 9242, kLetterAbsZ = 9244,
        kLetterMacX = 9245, kLetterMacZ = 9247, kLetterDisX = 9248, kLetterDisZ = 9250,
        kRelX = 9220, kRelZ = 9222, kAbsX = 9223, kAbsZ = 9225, kMacX = 9226, kMacZ = 9228, kDisX = 9229, kDisZ = 9231,
        kBigLetterX = 9251, kBigLetterZ = 9253, kBigX = 9232, kBigZ = 9234,
        kPartsCaption = 9254, kPartsValue = 9255, kCycleCaption = 9258, kCycleValue = 9259,
        kRunCaption = 9256, kRunValue = 9257, kFeedCaption = 9260, kFeedPlain = 9261,
        kSpindleCaption = 9262, kSpindleValue = 9263, kToolCaption = 9264, kToolValue = 9265,
        kRunHours = 8094, kRunH = 8095, kRunMinutes = 8096, kRunM = 8098,
        kCycleHours = 8088, kCycleH = 8089, kCycleMinutes = 8090, kCycleM = 8092, kCycleSeconds = 8091, kCycleS = 8093,
        kFeedFramed = 8097, kFeedUnit = 8099,
    };

    CFanuc0iPagePos(IFanuc0iScreen& screen, QWidget* parent);

    int Display() const { return m_display; }
    bool InOperation() const { return m_operation != 0; }
    bool EnteredFromAll() const { return m_fromAll != 0; }
    int SelectedAxis() const { return m_axis; }
    bool IsFramedLook() const;
    // The cell of a control id (nullptr for none).
    CColorStaticST* Cell(int id) const;

    // Stops the operation and the blinking.
    void CancelOperation();
    // CancelOperation, display ABS, no axis, key-in line cleared.
    void Reset();
    // Power-on: display ABS, its cells shown.
    void ResetDisplayMode();
    // The look of the unit's variant: colours, fonts, places.
    void ApplyLayout();

    void LayoutPage(int x, int y, int width, int height) override;
    void Refresh() override;
    void UpdateTitle() override;
    int UpdateSoftKeys() override;
    void SoftKey(int n) override;
    void ReturnKey() override;
    void NextDisplay() override;
    void PreviousDisplay() override;
    // The axis keys: 'X' or 'U' selects X, 'Z' or 'W' selects Z.
    void SelectFirstAxis(const char* axis) override;
    void SelectSecondAxis(const char* axis) override;
    // POS from another page.
    void ResetSelection() override { CancelOperation(); }
    // A digit, sign or point of the preset value: only after the axis letter, while a preset
    // from REL waits.
    void TypeChar(char c) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void InitCells();
    void PlaceCells(bool framed);
    void StyleCells(bool framed);
    void SelectAxis(int axis, char c);
    void Origin();
    void Preset();
    void SwitchDisplay(int display);
    void ShowBigCells(bool show);
    void UpdatePositions();
    void UpdateCounters(bool framed);
    void UpdateInfoCells(bool framed);
    // The big cell that blinks for an axis in the current look (framed: letter, plain: value).
    CColorStaticST* BigBlinkCell(int axis) const;
    void SetText(int id, const std::string& text);
    void Show(int id, bool show);
    void StopBlink(int id);
    void StartBlink(int id);
    void Repaint();

    std::map<int, CColorStaticST*> m_cells;
    int m_display = kAbs;
    int m_operation = 0;
    int m_fromAll = 0;
    int m_axis = kNoAxis;
    int m_operationDone = 0;
    bool m_framed = false;
};
