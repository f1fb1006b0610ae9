#pragma once
// The camera of the workpiece view: an orthographic view box, a rotation and an extra projection
// matrix (column order, as OpenGL takes them), with the view's pan, zoom and the animation from
// one view to another. Headless; the OpenGL window draws with it.
#include <array>
#include <vector>

using ViewMatrix = std::array<double, 16>;

struct ViewBox {
    double left = -5, right = 5, bottom = -5, top = 5;
};

// Rx(c) Ry(b) Rz(a) acting on column vectors, degrees, no translation.
ViewMatrix AnglesToMatrix(double a, double b, double c);
// The whole degrees (0..359) of a rotation matrix, the smallest a, then b, then c of those whose
// matrix matches within 0.01 in every rotation element; false when none does.
bool MatrixToAngles(const ViewMatrix& m, int& a, int& b, int& c);
ViewMatrix IdentityViewMatrix();

// The factor a zoom step of the given amount scales the view box by (below 1 zooms in); 1 for 0.
double ZoomFactor(int amount, int viewportHeight);
void ZoomBox(ViewBox& box, double factor);
// Moves the box so the scene follows the mouse by dx, dy pixels.
void PanBox(ViewBox& box, int dx, int dy, int viewportWidth, int viewportHeight);
// Keeps the box's height and centre and gives it the width of the aspect w / h.
void FitBoxToAspect(ViewBox& box, int w, int h);
// The square of side size mapped onto the disc of the blank: (x, z) moves along its ray from the
// centre to the distance max(|dx|, |dz|).
void MapToDisc(double& x, double& z, double size);

// The frames that carry the view from the current to the target matrices: empty when no
// angle differs by one degree or more; a single frame of the targets when either matrix has no
// whole-degree angles; otherwise at most 10 steps and then the targets exactly.
struct ViewFrame {
    ViewMatrix projection, model;
};
std::vector<ViewFrame> AnimationFrames(const ViewMatrix& projection, const ViewMatrix& model,
                                       const ViewMatrix& targetProjection, const ViewMatrix& targetModel);
