#pragma once
// The least hand wheel the hand-unit panel can show when the machining view gives none: its knob
// picture centred on the wheel's centre, RGB(192, 192, 192) see-through.
#include "ui/HandWheelControl.h"

class CPanelHandWheel : public CHandWheelControl {
    Q_OBJECT
public:
    using CHandWheelControl::CHandWheelControl;

    QPixmap SetKnobBitmap(const QPixmap& knob) override;
    void SetGeometry(int centreX, int centreY, int radius) override;

    QPoint Centre() const { return m_centre; }
    int Radius() const { return m_radius; }
    const QPixmap& Knob() const { return m_knob; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_knob;
    QPixmap m_shown;  // the knob with its key colour see-through
    QPoint m_centre{50, 50};
    int m_radius = 50;
};
