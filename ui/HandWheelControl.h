#pragma once
// What the hand-unit panel needs of the machining view's hand-wheel control: its knob picture
// and where the wheel sits in its client area.
#include <QPixmap>
#include <QWidget>

class CHandWheelControl : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Keeps the wheel picture; returns it.
    virtual QPixmap SetKnobBitmap(const QPixmap& knob) = 0;
    // Centre and radius in client coordinates (default radius 50); nothing is redrawn.
    virtual void SetGeometry(int centreX, int centreY, int radius) = 0;
};
