#pragma once
// The manual pulse generator of the operator panels, without its picture: a dial of 50 divisions
// turned by dragging the mouse round its centre or by holding a button on it (one pulse every
// 200 ms). Each turn that counts hands a jog step to the machine: the selected axis and the pulses
// times the increment in micrometres.
#include <functional>

class CHandWheelPulses {
public:
    static constexpr int kRepeatMs = 200;
    static constexpr double kRepeatDegrees = 3.6;

    // Whose rule lets a pulse through: the FANUC panels' (hand-wheel mode 9 on a panel type that
    // has a wheel) or the 802D's (JOG).
    enum Rule : int { kRuleFanuc = 0, kRule802D = 1 };
    // What lets a pulse through, read by the owner when it happens.
    struct Conditions {
        int rule = kRuleFanuc;
        int panelType = 0;   // the operator panel the lab placed
        int mode = 0;        // the operating mode; 9 the hand wheel
        int emergencyStop = 0;
        int running = 0;
        int powerOn = 1;
        int staticDisplay = 0;
        int axis = 0;            // the selected hand-wheel axis (the jog's word parameter)
        double increment = 0.01; // mm a pulse
    };
    // A jog step: axis and signed micrometres.
    using StepSink = std::function<void(int axis, long micrometres)>;

    explicit CHandWheelPulses(StepSink sink) : m_sink(std::move(sink)) {}

    void SetCentreAndSize(int x, int y, int size) { m_cx = x, m_cy = y, m_size = size; }
    // False when the press only shows the "No Details" box (static display).
    bool LeftDown(int x, int y, const Conditions& c);
    void LeftUp();
    void RightDown(int x, int y);
    void RightUp() { m_timer = false; }
    void FocusLost() { LeftUp(); }
    void MouseMove(int x, int y, const Conditions& c);
    // A repeat tick with the buttons held: +1 left, -1 right, 0 none.
    void TimerTick(int direction, const Conditions& c);
    // Detents of the dial turned at once (a mouse wheel's steps): one division and one pulse
    // each, plus clockwise; the static display turns nothing.
    void TurnDetents(int detents, const Conditions& c);

    // Pulses of a turn d (radians) still to count: a tenth of a division counts as a whole pulse.
    static int PulsesOf(double d);
    static bool ConditionsHold(const Conditions& c);
    // Whether the panel's wheel carries the maker's "QRFNC" lettering.
    static bool ShowsMakerText(int panelType) { return panelType == 6 || panelType == 45; }

    bool TimerRunning() const { return m_timer; }
    bool Dragging() const { return m_dragging; }
    // The dial angle in radians (unbounded).
    double Angle() const { return m_theta; }
    int CentreX() const { return m_cx; }
    int CentreY() const { return m_cy; }
    int Size() const { return m_size; }

private:
    float PointerAngle(int x, int y) const;
    bool Inside(int x, int y) const;
    void Send(int pulses, const Conditions& c);

    StepSink m_sink;
    int m_x = 0, m_y = 0;
    double m_reference = 0.0, m_theta = 0.0, m_lastAngle = 0.0;
    bool m_dragging = false, m_timer = false;
    int m_cx = 25, m_cy = 25, m_size = 50;
};
