#pragma once
// One 2-D camera of the lab view: an orthographic window onto the lab plane (world units), the
// viewport it is shown in (pixels, y up from the bottom) and two matrices, the model-view matrix
// and an extra projection applied after the orthographic one (both identity unless set). The
// arithmetic of sizing, panning, zooming and fitting works on these numbers alone.
#include <array>

class CLabCamera {
public:
    using Matrix = std::array<double, 16>;  // column-major, as OpenGL takes it
    static constexpr double kNear = -100000.0;
    static constexpr double kFar = 100000.0;
    // Zooming in stops once the window is narrower or lower than this (world units).
    static constexpr double kMinExtent = 50.0;

    double left = -1250.0, right = 1250.0, bottom = -1250.0, top = 1250.0;
    int viewport[4] = {0, 0, 100, 100};  // x, y, width, height
    Matrix modelView = Identity();
    Matrix extraProjection = Identity();

    static Matrix Identity();
    double Width() const { return right - left; }
    double Height() const { return top - bottom; }

    // A new client size: the viewport becomes (0, 0, cx, cy); the active camera also keeps its
    // height and widens or narrows its window about the centre to the client's aspect. Nothing for
    // a size that is not positive.
    void Resize(int cx, int cy, bool active);
    // Moves the picture by pixels: positive dx to the right, positive dy up.
    void PanByPixels(double dx, double dy);
    // The factor a zoom count gives in a viewport of the height: a positive count zooms in.
    static double ZoomFactor(int count, int viewportHeight);
    // Zooms about the anchor (fractions of the viewport from the left and from the bottom).
    void ZoomAtPoint(int count, double fx, double fy);
    void ZoomAtCentre(int count);
    // The rectangle (client pixels, y down) fills the client area, with a margin.
    void ZoomToRectangle(int x1, int y1, int x2, int y2, int clientWidth, int clientHeight);
    // Centres a box given in window coordinates (x right, y up) in the viewport; with `zoom` the
    // box also fills the client area with a margin. `coveredRight` pixels at the right edge are
    // hidden by a window over the view: the box goes into the part left of them.
    void FitWindowBox(double minX, double maxX, double minY, double maxY, int clientWidth, int clientHeight, bool zoom,
                      int coveredRight = 0);

    // The combined projection (orthographic window, extra projection, model-view).
    Matrix Combined() const;
    // World to window coordinates (x, y in pixels, y up; z 0..1); false when degenerate.
    bool Project(const double world[3], double window[3]) const;
    bool Unproject(const double window[3], double world[3]) const;

private:
    void ScaleAboutCentre(double f);
};

// The wheel's zoom count: a quarter of the delta, truncated toward zero (one notch of 120 is 30).
int WheelZoomCount(int delta);
