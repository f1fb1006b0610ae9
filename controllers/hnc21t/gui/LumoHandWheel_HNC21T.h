#pragma once
// The HNC-21T drawn hand wheel: a background picture with 50 white tick marks that turn as the
// operator drags the mouse round the wheel's centre. Each counted turn is a jog step of the
// HNC-21T state's hand-wheel axis for the machining view's run.
#include "controllers/hnc21t/core/HandWheelDrag_HNC21T.h"
#include "ui/HandWheelControl.h"

#include <QPixmap>

#include <functional>

class CLumoHandWheel_HNC21T : public CHandWheelControl {
    Q_OBJECT
public:
    using Conditions = CHandWheelDrag_HNC21T::Conditions;

    explicit CLumoHandWheel_HNC21T(QWidget* parent = nullptr);
    ~CLumoHandWheel_HNC21T() override;

    // Keeps the background picture and returns it.
    QPixmap SetBitmap(const QPixmap& background);
    QPixmap SetKnobBitmap(const QPixmap& knob) override { return SetBitmap(knob); }
    void SetGeometry(int centreX, int centreY, int radius) override { m_drag.SetGeometry(centreX, centreY, radius); }

    // What lets the wheel act, read when it happens (default: the HNC-21T state and the shared
    // mode and details switch).
    void SetConditionsSource(std::function<Conditions()> source) { m_conditions = std::move(source); }
    // Where the steps go (default: the machining view's run).
    void SetStepSink(CHandWheelDrag_HNC21T::StepSink sink) { m_sink = std::move(sink); }
    static Conditions SharedConditions();

    const CHandWheelDrag_HNC21T& Drag() const { return m_drag; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Conditions Current() const;
    void Step(int axis, long amount);

    CHandWheelDrag_HNC21T m_drag;
    std::function<Conditions()> m_conditions;
    CHandWheelDrag_HNC21T::StepSink m_sink;
    QPixmap m_background;
};
