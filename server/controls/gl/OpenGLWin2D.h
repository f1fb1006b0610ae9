#pragma once
// The 3-D view of one uploaded workpiece: a milled block (height grid or mesh) or a turned part
// revolved through three quarters, over a colour-gradient background, with an orthographic
// camera the user pans (left button), rotates (middle) and zooms (right button, wheel).
#include "server/controls/WorkpieceViewCamera.h"

#include <QOpenGLWidget>

class CWPBaseInfor;

class COpenGLWin2D : public QOpenGLWidget {
public:
    explicit COpenGLWin2D(QWidget* parent = nullptr);
    ~COpenGLWin2D() override;

    // The workpiece is not owned and must outlive the view or the next LoadWorkpiece. Its display
    // list is built in the current context (again in a new one); the view is fitted to it, or,
    // before the view has its size, as soon as it has.
    void LoadWorkpiece(const CWPBaseInfor* workpiece);
    void FitWorkpiece();
    void ZoomToBox(double x0, double y0, double z0, double x1, double y1, double z1);
    void ResetView();
    // Animates both matrices to their targets; the frames it drew.
    int AnimateTo(const ViewMatrix& projection, const ViewMatrix& model);
    void Pan(int dx, int dy);
    void Zoom(int amount);
    void RotateView(double degrees, double x, double y, double z);

    const ViewBox& Box() const { return m_box; }
    const ViewMatrix& ModelMatrix() const { return m_model; }
    void SetModelMatrix(const ViewMatrix& m) { m_model = m; }
    int FramesDrawn() const { return m_frames; }
    static constexpr float kBackground[3] = {23 / 255.0f, 67 / 255.0f, 90 / 255.0f};

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void BuildList();
    void SetupState();
    void SetupLights();
    // The axis names at the ends of the shafts, in Arial of 24 pixels whatever the zoom.
    void DrawAxisLetters();
    void DrawBackground();
    void DrawAxes(bool lathe);
    void DrawMilledWorkpiece();
    void DrawGrid();
    void DrawTurnedWorkpiece(double a0, double a1);
    void ApplyProjection() const;
    // The box's corners in window pixels (y up); false when the view cannot project.
    bool Project(double x, double y, double z, double& wx, double& wy) const;

    const CWPBaseInfor* m_workpiece = nullptr;
    unsigned m_list = 0;
    bool m_listDirty = false;
    ViewBox m_box;
    int m_viewport[4] = {0, 0, 10, 10};
    bool m_sized = false;       // the viewport has the widget's size
    bool m_fitPending = false;  // fitted before that: fitted again once it has
    ViewMatrix m_projection = IdentityViewMatrix();
    ViewMatrix m_model = IdentityViewMatrix();
    int m_mode = -1;
    QPoint m_last;
    int m_frames = 0;
};
