#pragma once
// The milling unit's position page: the absolute, relative or all form of the coordinates, the
// counters and the actual feed, drawn over the state of core/PosPageState.
#include "controllers/fanuc0im/core/PosPageState.h"

#include <QFont>
#include <QTimer>
#include <QWidget>

#include <string>

class CFanuc0iMPagePos : public QWidget {
    Q_OBJECT
public:
    explicit CFanuc0iMPagePos(QWidget* parent);

    // Positions as the machining document reports them.
    void SetMachine(const double xyz[3]);
    void SetAbsolute(const double xyz[3]);
    void SetEndPoint(const double xyz[3]);
    void SetFeed(double feed) { m_feed = feed; }

    fanuc0im::CPosPageState& State() { return m_state; }
    fanuc0im::PosValues& Values() { return m_values; }
    const fanuc0im::PosValues& Values() const { return m_values; }
    const double* EndPoint() const { return m_end; }
    // The title the header shows for the form.
    std::string TitleText() const;
    // Caption n (1-5) over the soft keys.
    std::string CaptionText(int n) const;
    // The text of one coordinate row: form kAbsolute, kRelative, machine (3) or distance (4).
    std::string AxisText(int kind, int axis) const;
    // The absolute and relative coordinates of an axis: both count the tool less the active tool
    // length (H 1 to 98) on Z.
    double AbsoluteValue(int axis) const;
    double RelativeValue(int axis) const;
    // RESET: the move in hand is given up, nothing is left to go.
    void ClearDistanceToGo();
    // The tool in the spindle, 0 when the spindle is empty.
    static int SpindleTool();
    // The parts count and the run time it shows and resets are the controller's.
    void OnSoftKey(int n);
    void SetFonts(const QFont& large, const QFont& small);
    // The screen variant: places (large screens 4 and 5), colours and frames.
    void SetVariant(int variant);
    // The text of one item of the page (core/PosLayout's items), as it shows now.
    std::string ItemText(int item) const;
    // Whether the item shows and whether it blinks now.
    bool ItemShown(int item) const;
    bool ItemBlinking(int item) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SyncCounters();
    // The positions with the active tool length of the controller state.
    fanuc0im::PosValues Current() const;
    void StepBlink();
    int m_variant = 3;
    bool m_blinkOn = false;
    QTimer m_blink;
    fanuc0im::CPosPageState m_state;
    fanuc0im::PosValues m_values;
    double m_machine[3] = {0, 0, 0};
    double m_end[3] = {0, 0, 0};
    double m_feed = 0.0;
    QFont m_large, m_small;
};
