#pragma once
// The camera of the machining view, headless: an orthographic view of the scene (millimetres, Y
// up) looking at a centre from a direction given by a turn about Y and a tilt, with the height of
// the visible scene. Zooming in stops at a visible height of 50 and out at 11 times the height of
// the last fit.
#include <array>

class CMachiningCamera {
public:
    using Vec3 = std::array<double, 3>;
    static constexpr double kMinHeight = 50.0;
    static constexpr double kMaxZoomOut = 11.0;

    void SetFront() { m_yaw = 0.0, m_pitch = 0.0; }
    void SetSide() { m_yaw = 90.0, m_pitch = 0.0; }
    void SetTop() { m_yaw = 0.0, m_pitch = 90.0; }
    // From the front and a little above: through a machine's door opening onto its table.
    void SetWorkingView() { m_yaw = -10.0, m_pitch = 20.0; }
    // Turns by degrees about the vertical and tilts (kept within +-90).
    void Rotate(double yawDegrees, double pitchDegrees);
    // Moves the centre by a drag of (dx, dy) pixels in a viewport of height `pixelsHigh`.
    void Pan(double dx, double dy, int pixelsHigh);
    // Multiplies the visible height by factor (< 1 zooms in) keeping the scene point under pixel
    // (px, py) of a w x h viewport where it was: false when a limit refused it.
    bool ZoomAt(double factor, double px, double py, int w, int h);
    bool Zoom(double factor) { return ZoomAt(factor, 0, 0, 0, 0); }
    // The wheel: 120 per notch, one notch zooms by a tenth.
    static double WheelFactor(int delta);
    // Zooms to the rectangle dragged from (x0, y0) to (x1, y1) in a w x h view (y down): false
    // for a view below 5 pixels or a rectangle below 10; a camera already below the least height
    // is only centred on the rectangle.
    bool WindowZoom(int x0, int y0, int x1, int y1, int w, int h);
    // Shows the box [lo, hi] with the margin (1.2 the machine, 1.1 the path) in a w x h view.
    // The fit to the machine (`zoomBase`) is what zooming out is limited by.
    void Fit(const Vec3& lo, const Vec3& hi, double margin, int w, int h, bool zoomBase = true);
    void SetCentre(const Vec3& c) { m_centre = c; }

    // The view's axes: right, up and towards the viewer.
    void Axes(Vec3& right, Vec3& up, Vec3& back) const;
    const Vec3& Centre() const { return m_centre; }
    double Height() const { return m_height; }
    double Yaw() const { return m_yaw; }
    double Pitch() const { return m_pitch; }
    double FitHeight() const { return m_fitHeight; }

private:
    Vec3 m_centre{0.0, 0.0, 0.0};
    double m_height = 2000.0;
    double m_fitHeight = 2000.0;
    double m_yaw = -30.0, m_pitch = 25.0;
};
