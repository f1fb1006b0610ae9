#pragma once
// The milling twin of the FANUC operator panel base, written for the 0i-M unit alone: the key
// operations check that the CNC is on and the emergency stop released in place of the interlock
// hooks, cycle start in MEM and MDI wants X, Y and Z referenced, HND jogs like JOG, the spindle
// keys only show the run state, and a three-position selector, the index getters and picture
// helpers for drawn captions come with it. It shares the base's code where the two agree. No
// panel is built on it yet.
#include "controllers/fanuc0i/panels/FanucBasePanel.h"

#include <QImage>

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

    int m_jogInRef = 0;
    int m_xReference = 0;
    std::vector<std::vector<QPixmap>> m_rows;
};
