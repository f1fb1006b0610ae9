#pragma once
// A widget that shows one Open CASCADE view of a viewer: the view draws into the frame buffer of a
// toolkit GL widget (an Aspect_NeutralWindow over the widget's own context), so the side pane,
// tips and docked bars over it compose as any other widget does. Drawing happens only while the
// widget paints: a redraw the library asks for elsewhere (a context's display with update, a
// highlight) becomes a repaint request.
//
// The view exists from construction; its window (and with it everything that needs the window's
// size: panning, picking, window fits) comes with the first paint or Picture(). Until then
// HasWindow() is false. A widget first made while its top-level window is hidden gets a context
// of its own that the screen cannot show: the program shows its windows before their views paint,
// tests only read Picture().
//
// Mouse events reach the handlers below with the button and key flags of the system's messages;
// an exception of the library inside a handler is logged and goes no further.
#include <Standard_Handle.hxx>

#include <QOpenGLWidget>
#include <QPoint>
#include <QRect>

#include <functional>

class AIS_InteractiveContext;
class AIS_InteractiveObject;
class AIS_RubberBand;
class V3d_View;
class V3d_Viewer;

class COccViewHost : public QOpenGLWidget {
    Q_OBJECT
public:
    // Flags of a mouse message.
    enum : unsigned { MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8, MK_MBUTTON = 0x10 };

    // A null viewer leaves the widget without a view: it paints nothing and every handler is idle.
    explicit COccViewHost(const opencascade::handle<V3d_Viewer>& viewer, QWidget* parent = nullptr);
    ~COccViewHost() override;
    COccViewHost(const COccViewHost&) = delete;
    COccViewHost& operator=(const COccViewHost&) = delete;

    const opencascade::handle<V3d_View>& View() const { return m_view; }
    bool HasWindow() const;
    // The view as it paints now, at the widget's size (its window is made first when needed).
    QImage Picture();
    // A repaint, later on the GUI thread.
    void RequestRedraw();
    // Runs f, logging what the library raises instead of passing it on; false when it raised.
    static bool Guarded(const char* what, const std::function<void()>& f);

    // A repaint of the widget draws the view and then calls this (the overlay of a subclass).
    void SetAfterDraw(std::function<void()> afterDraw) { m_afterDraw = std::move(afterDraw); }

    // The wheel's zoom factor per notch.
    static constexpr double kWheelFactor = 1.2;

    // Zooms by the vertical motion from lastY to y (up zooms in by 1 + |dy| / 100).
    void ZoomByMotion(int y, int lastY);
    // Zooms by factor about the point dx pixels left and dy pixels below the window's centre
    // (dx = centre x - x, dy = y - centre y): that point stays where it is.
    void ZoomAbout(int dx, int dy, double factor);
    // A wheel turn: kWheelFactor away from the user (delta > 0), its inverse towards, about the
    // pointer's place on the screen.
    void WheelZoom(int delta, QPoint screen);

    // The drags both views share: the middle button (or left and right together) rotates, with
    // Ctrl it pans from last (which follows the pointer); the right button with Ctrl rotates
    // without a redraw. False when the flags are none of those.
    bool PanOrRotate(unsigned flags, QPoint point, QPoint& last);

    // The zoom band over the view (client pixels), shown in the context on top of everything in
    // a style: 0 solid black 2 pixels, 1 dotted black, 2 dashed red, 3 dashed black.
    void ShowRubberBand(const opencascade::handle<AIS_InteractiveContext>& context, const QRect& rect, int style);
    void HideRubberBand(const opencascade::handle<AIS_InteractiveContext>& context);
    bool IsRubberBand(const opencascade::handle<AIS_InteractiveObject>& object) const;

protected:
    // The view got its window (once, with the first paint).
    virtual void OnViewWindow() {}
    // The widget's size changed (also to zero).
    virtual void OnViewSize(int cx, int cy) {}
    virtual void OnLButtonDown(unsigned flags, QPoint point) {}
    virtual void OnLButtonUp(unsigned flags, QPoint point) {}
    virtual void OnMButtonDown(unsigned flags, QPoint point) {}
    virtual void OnMButtonUp(unsigned flags, QPoint point) {}
    virtual void OnRButtonDown(unsigned flags, QPoint point) {}
    virtual void OnRButtonUp(unsigned flags, QPoint point) {}
    virtual void OnMouseMove(unsigned flags, QPoint point) {}
    // delta > 0: the wheel turned away from the user; screen: the pointer on the screen.
    virtual void OnMouseWheel(unsigned flags, int delta, QPoint screen) {}

    void initializeGL() override;
    void paintGL() override;
    void resizeGL(int w, int h) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static unsigned Flags(Qt::MouseButtons buttons, Qt::KeyboardModifiers keys);
    bool AttachWindow();
    // OnViewSize with the widget's size when it changed since the last call (a hidden widget gets
    // no resize events).
    void TellSize();

    // The view knows its viewer only by address: the host keeps it alive.
    opencascade::handle<V3d_Viewer> m_viewer;
    opencascade::handle<V3d_View> m_view;
    std::function<void()> m_afterDraw;
    opencascade::handle<AIS_RubberBand> m_band;
    int m_bandStyle = -1;
    bool m_windowAnnounced = false;
    QSize m_toldSize{-1, -1};
};
