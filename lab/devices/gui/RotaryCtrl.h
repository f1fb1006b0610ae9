#pragma once
// A knob picture with an indicator dot that the mouse drags round between two end stops, 190°
// (the start) and -107°. The angle is kept for the drawing only: nothing is sent to the owner.
#include <QPixmap>
#include <QPoint>
#include <QWidget>

// One mouse move of a drag: the knob's and the last accepted pointer angle (radians) after the
// pointer reached `pointer`.
struct RotaryStep {
    double knob;
    double pointer;
    bool redraw;
};

class CEDeviceRotaryCtrl : public QWidget {
public:
    static constexpr double kStartAngle = 3.3161255787892263;  // 190°
    static constexpr double kEndAngle = -1.8675022996339325;   // -107°
    static constexpr int kCursorId = 3010;
    static constexpr int kDotSize = 8;

    explicit CEDeviceRotaryCtrl(QWidget* parent = nullptr);

    // At a stop the knob is held there and the pointer angle is not taken, so the knob follows
    // again only once the pointer is back where the stop was reached.
    static RotaryStep TurnStep(double knob, double lastPointer, double pointer);
    // Rotates about the centre, counterclockwise on the screen; count <= 0 rotates one point.
    static void RotatePoints(QPoint* points, int count, int cx, int cy, double angle);
    // The screen angle of a point seen from the centre, 0 to the right, counterclockwise.
    static double PointAngle(QPoint p, int cx, int cy);

    // The control takes the picture's size and shows.
    const QPixmap& SetBitmap(const QPixmap& bitmap);
    void SetGeometry(int cx, int cy, int radius);
    double KnobAngle() const { return m_knob; }
    bool Dragging() const { return m_dragging; }
    // Where the dot's box is centred for the current angle.
    QPoint DotCentre() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap m_bitmap;
    int m_cx = 0;
    int m_cy = 0;
    bool m_dragging = false;
    QPoint m_press;
    double m_knob = kStartAngle;
    double m_pointer = kStartAngle;
    double m_radius = 3.0;
};
