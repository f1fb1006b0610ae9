#pragma once
// The hand wheel of the operator panels: the knob picture with a dial of 50 divisions that turns
// with the mouse. Each counted turn is a jog step of the selected axis for the machining view.
#include "machining/run/HandWheelPulses.h"
#include "ui/HandWheelControl.h"

#include <QPixmap>

#include <functional>

class CLumoHandWheel : public CHandWheelControl {
    Q_OBJECT
public:
    using Conditions = CHandWheelPulses::Conditions;

    explicit CLumoHandWheel(QWidget* parent = nullptr);
    ~CLumoHandWheel() override;

    QPixmap SetKnobBitmap(const QPixmap& knob) override;
    // The hand unit's wheel geometry: the third value is the wheel size.
    void SetGeometry(int centreX, int centreY, int size) override { SetCentreAndSize(centreX, centreY, size); }
    void SetCentreAndSize(int centreX, int centreY, int size);

    // What lets a pulse through, read when it happens (default: the shared controller state).
    void SetConditionsSource(std::function<Conditions()> source) { m_conditions = std::move(source); }
    // Where the steps go (default: message 1026 of the machining view's run).
    void SetStepSink(CHandWheelPulses::StepSink sink) { m_sink = std::move(sink); }
    // The shared state as it stands: the operating mode, the emergency stop, the power, the run
    // flag and the static display; panel type, axis and increment from the shared hand-wheel values.
    static Conditions SharedConditions();

    // Whether the mouse wheel turns the dial, one detent per wheel step (off unless asked).
    void SetMouseWheelTurns(bool on) { m_wheelTurns = on; }

    const CHandWheelPulses& Pulses() const { return m_pulses; }
    const QPixmap& Knob() const { return m_knob; }

signals:
    // The static display refused a press (the "No Details" box is the owner's).
    void pressRefused();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    Conditions Current() const;
    void Step(int axis, long micrometres);
    void KillTimer();
    void StartTimerIfRunning();

    CHandWheelPulses m_pulses;
    std::function<Conditions()> m_conditions;
    CHandWheelPulses::StepSink m_sink;
    QPixmap m_knob;
    int m_timerId = 0;
    Qt::MouseButtons m_held;
    bool m_wheelTurns = false;
    int m_wheelRest = 0;  // eighths of a degree not yet a whole wheel step
};
