#pragma once
// The drag rule of the HNC-21T drawn hand wheel, without its picture: the wheel turns with the
// mouse about its centre, and each mouse move that turns it hands the machine a jog step of the
// state's hand-wheel axis. Clockwise on the screen gives positive steps.
#include <functional>
#include <vector>

class CHandWheelDrag_HNC21T {
public:
    static constexpr int kMajorTicks = 10;
    static constexpr int kMinorTicks = 4;  // after each major tick

    // What lets the wheel act, read by the owner when it happens.
    struct Conditions {
        int emergencyStop = 0;
        int cycleState = 0;  // the system window's cycle-state word
        int ncPower = 1;
        int details = 0;     // the panels' details switch: a press only shows "No Details"
        int mode = 0;        // the operating mode; steps only in modes 0 and 8
        int axis = 0;        // the state's hand-wheel axis
        double incrementFactor = 1.0;
    };
    // A jog step: axis and signed amount in 0.001 mm.
    using StepSink = std::function<void(int axis, long amount)>;

    enum class Press { Ignored, NoDetails, Dragging };

    explicit CHandWheelDrag_HNC21T(StepSink sink) : m_sink(std::move(sink)) {}

    void SetGeometry(int centreX, int centreY, int radius) { m_cx = centreX, m_cy = centreY, m_radius = radius; }
    Press LeftDown(int x, int y, const Conditions& c);
    void LeftUp();
    // True when the wheel was being dragged (it is to be redrawn).
    bool MouseMove(int x, int y, const Conditions& c);

    // Steps of a turn (radians): a tenth of a tick (pi / 25) or more counts as a whole step.
    static int StepsOf(double turn);

    // One tick mark from its inner to its outer end, in client coordinates.
    struct Tick {
        int x0, y0, x1, y1;
    };
    // The 50 ticks at the wheel's rotation, a major tick followed by its four minor ones.
    std::vector<Tick> Ticks() const;

    double Rotation() const { return m_rotation; }
    bool Dragging() const { return m_dragging; }

private:
    double MouseAngle(int x, int y) const;

    StepSink m_sink;
    int m_lastX = 0, m_lastY = 0;
    double m_displayed = 0.0;  // the rotation at the last step sent
    double m_rotation = 0.0;
    double m_lastAngle = 0.0;
    bool m_dragging = false;
    int m_cx = 0, m_cy = 0, m_radius = 50;
};
