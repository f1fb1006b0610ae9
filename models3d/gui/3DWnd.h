#pragma once
// A small 3-D preview of parts and components, with a viewer and context of its own on a white
// background (it lives in dialogs, whose GL contexts share nothing with the main window's, so it
// has a graphic driver of its own too). While it shows nothing, the preview icon
// ("<program folder>/pic/previewicon.bmp", 128 x 128) stands in its lower-left corner. The mouse
// rotates (middle button, or Ctrl + right), pans (Ctrl + middle) and zooms (Ctrl + left drag,
// wheel about the pointer).
#include "models3d/gui/OccViewHost.h"

#include <Standard_Handle.hxx>

#include <string>

class AIS_InteractiveContext;
class AIS_Shape;
class gp_Pnt;

class C3DWnd : public COccViewHost {
    Q_OBJECT
public:
    // Current actions of the mouse.
    enum Action : int { None = 0, DynamicZoom = 1, WindowZoom = 2, DynamicPanning = 3, GlobalPanning = 4, DynamicRotation = 5 };
    static constexpr int kIconSize = 128;
    // Materials above this leave the library's default.
    static constexpr int kLastMaterial = 20;

    explicit C3DWnd(QWidget* parent = nullptr);
    ~C3DWnd() override;

    const opencascade::handle<AIS_InteractiveContext>& Context() const { return m_context; }

    // Shows the part: erases the others first when asked; a part already displayed (same shape,
    // same place) is displayed again and the view fitted; a new one is added shaded in the colour
    // (0x00BBGGRR) and the material (0 .. kLastMaterial) without fitting.
    void ShowShape(const opencascade::handle<AIS_Shape>& shape, unsigned colour, int material, bool eraseOthers);
    // The displayed object of the same shape half transparent (on) or opaque.
    void SetShapeTransparency(const opencascade::handle<AIS_Shape>& shape, bool on);
    void FitView();
    void RemoveAllShapes();
    // The band between the two corners: erased when not draw; style 4 forgets the pen.
    virtual void DrawRectangle(int x1, int y1, int x2, int y2, bool draw, int style);

    // What nothing in the system calls yet: the current action (global panning keeps the scale),
    // the fast drawing switch, seven projections (0 .. 6: axonometric, -X, -Z, +X, +Y, +Z, -Y)
    // and the 3-D point of a window point on the plane through the view's target, facing the eye.
    void SetCurrentAction(int action);
    int CurrentAction() const { return m_currentAction; }
    void SetDegenerateMode(bool on);
    void SetProjection(int preset);
    gp_Pnt ConvertToPlane(int x, int y) const;

    // The handlers (public: the window's logic).
    void OnLButtonDown(unsigned flags, QPoint point) override;
    void OnLButtonUp(unsigned flags, QPoint point) override;
    void OnMButtonDown(unsigned flags, QPoint point) override;
    void OnRButtonDown(unsigned flags, QPoint point) override;
    void OnMouseMove(unsigned flags, QPoint point) override;
    void OnMouseWheel(unsigned flags, int delta, QPoint screen) override;

    // Whether the icon texture loaded (with the first paint).
    bool HasIconTexture() const { return m_iconTexture != 0; }
    int DegenerateFlag() const { return m_degenerate; }

protected:
    void OnViewWindow() override;

private:
    // Draws the icon when nothing is displayed (after the view drew).
    void DrawPreviewIcon();
    bool DisplaysNothing() const;
    opencascade::handle<AIS_InteractiveObject> FindDisplayed(const opencascade::handle<AIS_Shape>& shape) const;
    void StartRotation(QPoint point);

    unsigned m_iconTexture = 0;
    QPoint m_press{0, 0};
    QPoint m_last{600, 600};
    opencascade::handle<AIS_InteractiveContext> m_context;
    int m_degenerate = 1;
    int m_currentAction = None;
    double m_savedScale = 0.0;
    bool m_bandVisible = false;
    bool m_bandPen = false;
    int m_penStyle = 0;
};
