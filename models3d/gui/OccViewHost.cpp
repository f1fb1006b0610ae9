/*
 * Puts a V3d view inside the paint cycle of a QOpenGLWidget. The constructor makes the view,
 * initializeGL gives it a window over the widget's current context, and paintGL wraps the buffer
 * bound at that moment, fits the window to its size and draws. Zooms, pans and band changes made
 * outside a paint end in RequestRedraw and so come back through paintGL. Mouse and wheel events
 * become button and key flags for the virtual handlers. Painting, the handlers and the overlay run
 * inside Guarded, which turns a raised failure into a log line.
 */
#include "models3d/gui/OccViewHost.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_RubberBand.hxx>
#include <Aspect_NeutralWindow.hxx>
#include <Graphic3d_ZLayerId.hxx>
#include <OpenGl_Context.hxx>
#include <OpenGl_FrameBuffer.hxx>
#include <OpenGl_View.hxx>
#include <OpenGl_Window.hxx>
#include <Standard_Failure.hxx>
#include <V3d_View.hxx>
#include <V3d_Viewer.hxx>

#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>
#include <exception>

namespace {

// The widget's frame buffer as the library's default one. The widget's buffer holds display
// values: the library then writes its colours as such.
class CWidgetFrameBuffer : public OpenGl_FrameBuffer {
public:
    void BindBuffer(const opencascade::handle<OpenGl_Context>& gl) override {
        OpenGl_FrameBuffer::BindBuffer(gl);
        // Set after the base class has bound the buffer, so this is the state in force when
        // drawing starts: an off-screen buffer that is not sRGB-ready, hence no conversion on
        // writing.
        gl->SetFrameBufferSRGB(true, false);
    }
    void BindDrawBuffer(const opencascade::handle<OpenGl_Context>& gl) override {
        OpenGl_FrameBuffer::BindDrawBuffer(gl);
        gl->SetFrameBufferSRGB(true, false);
    }
};

}  // namespace

// The view of a host: redraws asked outside the widget's paint become repaint requests.
class COccHostedView : public V3d_View {
public:
    COccHostedView(const opencascade::handle<V3d_Viewer>& viewer, COccViewHost* host) : V3d_View(viewer), m_host(host) {}

    // The zoom, pan and rotation methods below may end here at a time when the widget's buffer is
    // not bound, so real drawing is left to DrawNow.
    void Redraw() const override {
        if (m_painting) V3d_View::Redraw();
        else if (m_host) m_host->RequestRedraw();
    }
    void RedrawImmediate() const override {
        if (m_painting) V3d_View::RedrawImmediate();
        else if (m_host) m_host->RequestRedraw();
    }
    // While m_painting is set, a redraw the library makes from within this one draws at once
    // instead of asking for yet another repaint. InvalidateImmediate has the immediate layer drawn
    // again too.
    void DrawNow() {
        m_painting = true;
        InvalidateImmediate();
        V3d_View::Redraw();
        m_painting = false;
    }
    // The view is reference counted and may outlive the host; after this a redraw asked of it
    // outside a paint does nothing.
    void Detach() { m_host = nullptr; }

private:
    COccViewHost* m_host;
    bool m_painting = false;
};

// Mouse tracking brings move events with no button held. If the library raises while making the
// view, m_view stays null and the host behaves as it does without a viewer.
COccViewHost::COccViewHost(const opencascade::handle<V3d_Viewer>& viewer, QWidget* parent) : QOpenGLWidget(parent), m_viewer(viewer) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    if (!viewer.IsNull()) Guarded("view", [&] { m_view = new COccHostedView(viewer, this); });
}

COccViewHost::~COccViewHost() {
    if (m_view.IsNull()) return;
    // Comes before the removal, so that nothing done there can ask a widget under destruction for
    // a repaint.
    static_cast<COccHostedView*>(m_view.get())->Detach();
    // A view that never got a window holds no GL resources, and the driver cannot remove it while
    // another view has a context (it reaches for the missing window): it stays with its viewer.
    if (!HasWindow()) {
        m_view.Nullify();
        return;
    }
    // The view's GL resources go while the widget's context is still there.
    makeCurrent();
    Guarded("view removal", [&] { m_view->Remove(); });
    doneCurrent();
    m_view.Nullify();
}

bool COccViewHost::HasWindow() const { return !m_view.IsNull() && !m_view->Window().IsNull(); }

// grabFramebuffer runs initializeGL when it is still due and then paintGL, so the picture is drawn
// by the same path as the screen.
QImage COccViewHost::Picture() { return grabFramebuffer(); }

// Qt merges update() calls made before the next paint event, so a series of requests costs one
// drawing.
void COccViewHost::RequestRedraw() { update(); }

// True means only that nothing was raised: f may have returned early, as AttachWindow does when
// the context cannot be used.
bool COccViewHost::Guarded(const char* what, const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const Standard_Failure& failure) {
        std::fprintf(stderr, "%s: %s\n", what, failure.GetMessageString());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", what, failure.what());
    }
    return false;
}

// Needs the widget's context to be current, as it is in initializeGL: Init takes over the current
// context and makes none.
bool COccViewHost::AttachWindow() {
    if (m_view.IsNull()) return false;
    return Guarded("view window", [&] {
        opencascade::handle<OpenGl_Context> gl = new OpenGl_Context();
        if (!gl->Init(Standard_False)) {
            std::fprintf(stderr, "view window: the GL context cannot be used\n");
            return;
        }
        opencascade::handle<Aspect_NeutralWindow> window = opencascade::handle<Aspect_NeutralWindow>::DownCast(m_view->Window());
        // Qt calls initializeGL again when the widget gets a new context, for instance under
        // another top-level window; the view's window is then kept and given the new handle and
        // size.
        if (window.IsNull()) {
            window = new Aspect_NeutralWindow();
            window->SetVirtual(Standard_True);
        }
        // The library asks the drawable for its visual: the top-level window has the GL one the
        // widget's context was made for.
        window->SetNativeHandle(Aspect_Drawable(this->window()->winId()));
        // Qt counts in logical pixels, the library in device pixels: 800 x 600 at a ratio of 1.5
        // makes a window of 1200 x 900.
        const qreal ratio = devicePixelRatioF();
        window->SetSize(int(width() * ratio), int(height() * ratio));
        // With a rendering context passed in, the driver draws in the widget's context instead of
        // making its own.
        m_view->SetWindow(window, gl->RenderingContext());
    });
}

void COccViewHost::initializeGL() { AttachWindow(); }

// Both resizeEvent and paintGL call this, and the remembered size drops the repeat. It starts at
// -1 x -1, so the first call reports even a size of 0 x 0.
void COccViewHost::TellSize() {
    if (size() == m_toldSize) return;
    // Stored before the handler runs, so a handler that raises or leads back here is not told the
    // same size twice.
    m_toldSize = size();
    Guarded("view size", [&] { OnViewSize(width(), height()); });
}

void COccViewHost::paintGL() {
    TellSize();
    if (!HasWindow()) return;
    Guarded("view paint", [&] {
        const opencascade::handle<OpenGl_View> glView = opencascade::handle<OpenGl_View>::DownCast(m_view->View());
        if (glView.IsNull() || glView->GlWindow().IsNull()) return;
        const opencascade::handle<OpenGl_Context>& gl = glView->GlWindow()->GetGlContext();
        opencascade::handle<OpenGl_FrameBuffer> target = gl->DefaultFrameBuffer();
        if (target.IsNull()) {
            target = new CWidgetFrameBuffer();
            gl->SetDefaultFrameBuffer(target);
        }
        // Done at each paint, because Qt binds its buffer before paintGL and may have made a new
        // one since, for example after a resize.
        if (!target->InitWrapper(gl)) {
            std::fprintf(stderr, "view paint: the widget's frame buffer cannot be used\n");
            return;
        }
        opencascade::handle<Aspect_NeutralWindow> window = opencascade::handle<Aspect_NeutralWindow>::DownCast(m_view->Window());
        Standard_Integer w = 0, h = 0;
        window->Size(w, h);
        const Graphic3d_Vec2i size = target->GetVPSize();
        // The buffer's own size decides. A width of 1001 at a ratio of 1.5 is cut to 1501 by
        // int(); if the buffer is 1502 wide, the window is corrected here before drawing.
        if (size.x() != w || size.y() != h) {
            window->SetSize(size.x(), size.y());
            m_view->MustBeResized();
            m_view->Invalidate();
        }
        static_cast<COccHostedView*>(m_view.get())->DrawNow();
    });
    if (!m_windowAnnounced) {
        // Set ahead of the call, so OnViewWindow runs once even if it raises.
        m_windowAnnounced = true;
        Guarded("view window", [&] { OnViewWindow(); });
    }
    if (m_afterDraw) Guarded("view overlay", m_afterDraw);
}

void COccViewHost::resizeGL(int w, int h) {
    if (!HasWindow()) return;
    Guarded("view size", [&] {
        opencascade::handle<Aspect_NeutralWindow> window = opencascade::handle<Aspect_NeutralWindow>::DownCast(m_view->Window());
        const qreal ratio = devicePixelRatioF();
        if (!window.IsNull()) window->SetSize(int(w * ratio), int(h * ratio));
        m_view->MustBeResized();
    });
}

void COccViewHost::resizeEvent(QResizeEvent* event) {
    // The base class goes first: it calls resizeGL, so the view already has its new size when
    // OnViewSize runs.
    QOpenGLWidget::resizeEvent(event);
    TellSize();
}

// From lastY 120 to y 100 the factor is 1.2, and the same way back gives 1 / 1.2, which restores
// the scale. Standard_True starts from the present scale, so successive motions multiply.
void COccViewHost::ZoomByMotion(int y, int lastY) {
    const int dy = lastY - y;
    if (m_view.IsNull() || dy == 0) return;
    const double factor = 1.0 + std::abs(dy) / 100.0;
    m_view->SetZoom(dy > 0 ? factor : 1.0 / factor, Standard_True);
}

// With factor 1.2, a point 50 pixels left of the centre lands 60 left of it; the pan of (1.2 - 1)
// * 50 = 10 to the right puts it back.
void COccViewHost::ZoomAbout(int dx, int dy, double factor) {
    if (m_view.IsNull()) return;
    // Immediate update is off during the two steps, so the picture between zoom and pan is not
    // shown; the earlier setting returns before the one redraw.
    const Standard_Boolean immediate = m_view->SetImmediateUpdate(Standard_False);
    m_view->SetZoom(factor, Standard_True);
    // Zooming about the centre moved the point away from it by the factor: it is panned back.
    if (HasWindow()) m_view->Pan(int(std::lround((factor - 1.0) * dx)), int(std::lround((factor - 1.0) * dy)), 1.0, Standard_True);
    m_view->SetImmediateUpdate(immediate);
    m_view->Redraw();
}

void COccViewHost::WheelZoom(int delta, QPoint screen) {
    const QRect r(mapToGlobal(QPoint(0, 0)), size());
    // Half-sums of the edges, the right and bottom edges lying just outside the rectangle.
    const int cx = (r.left() + r.left() + r.width()) / 2, cy = (r.top() + r.top() + r.height()) / 2;
    // Only the sign of delta counts: 120 and 240 both zoom by one notch. With the centre at x 500
    // and the pointer at 450, dx is 50.
    ZoomAbout(cx - screen.x(), screen.y() - cy, delta > 0 ? kWheelFactor : 1.0 / kWheelFactor);
}

bool COccViewHost::PanOrRotate(unsigned flags, QPoint point, QPoint& last) {
    const bool left = flags & MK_LBUTTON, right = flags & MK_RBUTTON, middle = flags & MK_MBUTTON, control = flags & MK_CONTROL;
    const bool ready = HasWindow();
    if (middle || (left && right)) {
        if (control) {
            // The library counts a pan upwards, so y is reversed: from (10, 50) to (15, 40) the
            // pan is 5 right and 10 up.
            if (ready) m_view->Pan(point.x() - last.x(), last.y() - point.y(), 1.0, Standard_True);
            last = point;
        } else if (ready) {
            // Rotation goes on from the point given to StartRotation, which is not called here:
            // the caller has to do that when the drag begins.
            m_view->Rotation(point.x(), point.y());
            m_view->Redraw();
        }
        return true;
    }
    if (right && !left && control) {
        if (ready) m_view->Rotation(point.x(), point.y());
        return true;
    }
    return false;
}

void COccViewHost::ShowRubberBand(const opencascade::handle<AIS_InteractiveContext>& context, const QRect& rect, int style) {
    if (m_band.IsNull()) m_band = new AIS_RubberBand();
    if (style != m_bandStyle) {
        struct Pen {
            Quantity_NameOfColor colour;
            Aspect_TypeOfLine line;
            double width;
        };
        static constexpr Pen kPens[] = {{Quantity_NOC_BLACK, Aspect_TOL_SOLID, 2.0},
                                        {Quantity_NOC_BLACK, Aspect_TOL_DOT, 1.0},
                                        {Quantity_NOC_RED, Aspect_TOL_DASH, 1.0},
                                        {Quantity_NOC_BLACK, Aspect_TOL_DASH, 1.0}};
        // A style outside 0 to 3, such as 7, takes the first pen.
        const Pen& pen = kPens[style >= 0 && style <= 3 ? style : 0];
        m_band->SetLineColor(pen.colour);
        m_band->SetLineType(pen.line);
        m_band->SetLineWidth(pen.width);
        m_bandStyle = style;
    }
    // The band's corners count from the bottom of the window.
    const int h = height();
    // In a window 600 high, a rectangle from top 100 to bottom 199 becomes 401 to 500.
    m_band->SetRectangle(rect.left(), h - rect.bottom(), rect.right(), h - rect.top());
    if (context.IsNull()) return;
    if (context->IsDisplayed(m_band)) {
        context->Redisplay(m_band, Standard_False);
    } else {
        // Selection mode -1 keeps the band from being picked by the mouse. The layer is set after
        // Display, once the context knows the band.
        context->Display(m_band, 0, -1, Standard_False);
        context->SetZLayer(m_band, Graphic3d_ZLayerId_TopOSD);
    }
    RequestRedraw();
}

void COccViewHost::HideRubberBand(const opencascade::handle<AIS_InteractiveContext>& context) {
    if (m_band.IsNull() || context.IsNull() || !context->IsDisplayed(m_band)) return;
    // The band object stays in m_band with its pen, ready for the next ShowRubberBand.
    context->Remove(m_band, Standard_False);
    RequestRedraw();
}

bool COccViewHost::IsRubberBand(const opencascade::handle<AIS_InteractiveObject>& object) const {
    // Without the null test, a null object would equal a band not made yet.
    return !m_band.IsNull() && object == m_band;
}

// The bits combine: the left button with Ctrl gives 0x1 | 0x8 = 0x9.
unsigned COccViewHost::Flags(Qt::MouseButtons buttons, Qt::KeyboardModifiers keys) {
    unsigned flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (keys & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (keys & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

void COccViewHost::mousePressEvent(QMouseEvent* event) {
    const unsigned flags = Flags(event->buttons(), event->modifiers());
    const QPoint p = event->position().toPoint();
    Guarded("mouse", [&] {
        switch (event->button()) {
        case Qt::LeftButton: OnLButtonDown(flags, p); break;
        case Qt::MiddleButton: OnMButtonDown(flags, p); break;
        case Qt::RightButton: OnRButtonDown(flags, p); break;
        default: break;
        }
    });
}

void COccViewHost::mouseReleaseEvent(QMouseEvent* event) {
    // On a release, buttons() no longer holds the button let go, so the flags show only those
    // still down.
    const unsigned flags = Flags(event->buttons(), event->modifiers());
    const QPoint p = event->position().toPoint();
    Guarded("mouse", [&] {
        switch (event->button()) {
        case Qt::LeftButton: OnLButtonUp(flags, p); break;
        case Qt::MiddleButton: OnMButtonUp(flags, p); break;
        case Qt::RightButton: OnRButtonUp(flags, p); break;
        default: break;
        }
    });
}

void COccViewHost::mouseMoveEvent(QMouseEvent* event) {
    const unsigned flags = Flags(event->buttons(), event->modifiers());
    const QPoint p = event->position().toPoint();
    Guarded("mouse", [&] { OnMouseMove(flags, p); });
}

void COccViewHost::wheelEvent(QWheelEvent* event) {
    const unsigned flags = Flags(event->buttons(), event->modifiers());
    const int delta = event->angleDelta().y();
    const QPoint screen = event->globalPosition().toPoint();
    // A purely sideways turn has a delta of 0 and calls no handler, yet it is accepted below and
    // so does not go on to the parent widget.
    if (delta != 0) Guarded("mouse", [&] { OnMouseWheel(flags, delta, screen); });
    event->accept();
}
