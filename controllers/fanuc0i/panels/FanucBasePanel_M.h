#pragma once
// The milling twin of the FANUC operator panel base, written for the 0i-M unit alone: the key
// operations check that the CNC is on and the emergency stop released in place of the interlock
// hooks, cycle start in MEM and MDI wants X, Y and Z referenced, HND jogs like JOG, the spindle
// keys only show the run state, and a three-position selector, the index getters and picture
// helpers for drawn captions come with it; its switch keys may be custom buttons showing their
// state as held down. It shares the base's code where the two agree. No panel is built on it yet.
#include "controllers/fanuc0i/panels/FanucBasePanel.h"

#include <QImage>

class QLabel;
class QPainter;

class CFanucBasePanel_M : public CFanucBasePanel {
    Q_OBJECT
public:
    explicit CFanucBasePanel_M(int templateId = 0, QWidget* parent = nullptr);

    // 1 while the CNC is on, else refused with TURNONSYS.
    int CheckPowerOn();
    // 1 while the emergency stop is released, else refused with ESTOP.
    int CheckNotEmergency();
    // Both checks in the places of the interlock hooks.
    int CanSwitchMode(int) override { return CheckPowerOn(); }
    int CanSwitchMode2(int) override { return CheckNotEmergency(); }

    int CycleStart();
    int OnJogKey(int direction, int axis) override;
    kt::LRESULT OnJogButtonMessage(kt::WPARAM id, kt::LPARAM) override;
    // The spindle keys show the run state and change no spindle state.
    int StartSpindle1();
    int StartSpindle2();
    int StopSpindle();
    // Always toggles, on the milling unit only: the new flag.
    int SetEmergencyStop();
    int PowerOn();
    int PowerOff();
    // The reset request of the controller state, after both checks.
    int ResetKey();
    // The three-position selector of JOG, HND and mode 10: the new result, -1 refused.
    int SelectHandleRange();
    int StepHandleRange();
    int ToggleFeedSubstitution();
    // Single block, optional stop and machine lock after both checks: the new value, 0 refused.
    int ToggleSingleBlock();
    int ToggleOptionalStop();
    int ToggleMachineLock();

    // ---- custom-button forms: the key shows the new state held down -----------------------------
    using CFanucBasePanel::ToggleCoolantButton;
    using CFanucBasePanel::ToggleSingleBlockButton;
    using CFanucBasePanel::ToggleOptionalStopButton;
    using CFanucBasePanel::ToggleBlockSkipButton;
    using CFanucBasePanel::ToggleDryRunButton;
    using CFanucBasePanel::ToggleMachineLockButton;
    using CFanucBasePanel::ToggleRapidButton;
    using CFanucBasePanel::ToggleProgramProtectButton;
    using CFanucBasePanel::SelectRapidOverrideButtons;
    // Both checks, then the toggle: the new value, 0 refused.
    int ToggleCoolantButton(CCustomButtonST* button);
    // Switched on during a cycle it ends the cycle.
    int ToggleSingleBlockButton(CCustomButtonST* button);
    int ToggleOptionalStopButton(CCustomButtonST* button);
    int ToggleBlockSkipButton(CCustomButtonST* button);
    int ToggleDryRunButton(CCustomButtonST* button);
    int ToggleMachineLockButton(CCustomButtonST* button);
    int ToggleOutputSwitchButton(CCustomButtonST* button);
    // In JOG, HND and mode 10, no checks: the new value, 0 refused.
    int ToggleRapidButton(CCustomButtonST* button);
    // The picture of the new state on both faces: no checks for the key, the milling unit's
    // emergency stop.
    int ToggleProgramProtectButton(CCustomButtonST* button, int onId, int offId);
    int ToggleEmergencyStopButton(CCustomButtonST* button, int releasedId, int pressedId);
    // Both checks; the rapid switch on: the step at or above the value held down, the others up.
    void SelectRapidOverrideButtons(const std::array<CCustomButtonST*, 4>& buttons, double value);
    // Both checks; RJOG only: the hand-wheel step at or above the value held down, the others up.
    void SelectHandWheelStepButtons(const std::array<CCustomButtonST*, 4>& buttons, double value);

    // Arrays 1-5; with a picture static given, element `index` shown on it.
    void LoadResourceBitmaps(int array, int firstId, int count, QLabel* shown = nullptr, int index = 0);
    // Centred on the control's own size, not the knob picture's; the control keeps its size.
    void SetupHandWheelCentred(CLumoHandWheel* wheel, int resourceId, int a, int b, int c);
    // One cursor list only.
    int SetCursorIdList2(const std::vector<int>&) = delete;
    // 0.01, 0.25, 0.5, 1.0 -> 0 .. 3 and 0.001, 0.01, 0.1, 1.0 -> 0 .. 3: the first step the value
    // does not exceed; above 1.0 -1.
    static int RapidOverrideIndex();
    static int HandWheelStepIndex();
    void SetXReferenceFlag(int on) { m_xReference = on; }
    int JogInRefFlag() const { return m_jogInRef; }
    bool MoveBeside(int left, int top, int right, int bottom) override;

    // ---- picture helpers ----------------------------------------------------------------------
    // The label rectangle of a control: above it by 13 + dy, or below by its height + dy, 18
    // wider on each side and 3 longer at the bottom.
    QRect LabelRect(const QWidget* control, int dy, bool above) const;
    void DrawLabel(QPainter& p, const QString& text, const QWidget* control, const QFont& font, const QColor& colour,
                   int dy, bool above) const;
    void DrawTick(QPainter& p, const QWidget* control, const QColor& colour, int dy, int length) const;
    void DrawLink(QPainter& p, const QWidget* control1, const QWidget* control2, const QColor& colour, int dy, int extra,
                  const QString& text) const;
    // Centred in the area from x, magenta (255, 0, 255) left out.
    static void DrawTransparentBitmap(QPainter& p, int x, int y, int areaWidth, const QImage& bitmap, int width, int height);
    // rows x perRow consecutive bitmap resources from firstId, row by row.
    void LoadBitmapRows(int rows, int perRow, int firstId);
    const std::vector<std::vector<QPixmap>>& BitmapRows() const { return m_rows; }

private:
    bool HandleRangeAllowed();
    int ToggleShown(int (CFanucBasePanel::*toggle)(), CCustomButtonST* button, bool checks);

    int m_jogInRef = 0;
    int m_xReference = 0;
    std::vector<std::vector<QPixmap>> m_rows;
};
