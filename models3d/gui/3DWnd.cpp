/*
 * Shows shapes in a view with its own viewer, graphic driver and interactive context, and draws an
 * icon over the view while no shape is displayed. The constructor sets up viewer, context and
 * after-draw hook in that order; without a driver the context stays null and the shape methods do
 * nothing. Shapes come in through ShowShape and are found again by comparing their topology, not
 * their handles. The mouse handlers share m_press, m_last and m_currentAction: a left press
 * records the start, moves act on the difference from m_last, and the left release ends the
 * action.
 */
#include "models3d/gui/3DWnd.h"

#include "common/AppGlobals.h"
#include "graphics/LUMOGL.h"
#include "models3d/GraphicDriver.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_ListOfInteractive.hxx>
#include <AIS_Shape.hxx>
#include <Graphic3d_GraphicDriver.hxx>
#include <Graphic3d_MaterialAspect.hxx>
#include <Quantity_Color.hxx>
#include <Standard_Failure.hxx>
#include <V3d_View.hxx>
#include <V3d_Viewer.hxx>
#include <gp_Pln.hxx>
#include <ElSLib.hxx>

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <GL/gl.h>

#include <cstdio>
#include <memory>

namespace {

// Returns a null handle when no driver could be made, after telling the user; the constructor then
// finds no view and stops early. The defaults are set before the viewer reaches the base class,
// since a V3d_Viewer applies them to views created afterwards.
opencascade::handle<V3d_Viewer> MakePreviewViewer() {
    const opencascade::handle<Graphic3d_GraphicDriver> driver = MakeOwnGraphicDriver();
    if (driver.IsNull()) {
        kt::MessageBox("Fatal Error During Graphic Initialisation", {}, kt::MB_OK | kt::MB_ICONERROR);
        return {};
    }
    opencascade::handle<V3d_Viewer> viewer;
    COccViewHost::Guarded("preview viewer", [&] {
        viewer = new V3d_Viewer(driver);
        viewer->SetDefaultViewSize(1000.0);
        viewer->SetDefaultViewProj(V3d_XposYnegZpos);
        viewer->SetDefaultVisualization(V3d_ZBUFFER);
        viewer->SetDefaultShadingModel(Graphic3d_TOSM_FRAGMENT);
        viewer->SetComputedMode(Standard_True);
        viewer->SetDefaultComputedMode(Standard_True);
        SetModelLights(viewer);
    });
    return viewer;
}

// IsSame compares the underlying geometry and the location but ignores orientation, so two
// different AIS_Shape objects can match. An object that is not an AIS_Shape casts to null and
// never matches.
bool SameShape(const opencascade::handle<AIS_InteractiveObject>& object, const opencascade::handle<AIS_Shape>& shape) {
    const opencascade::handle<AIS_Shape> shown = opencascade::handle<AIS_Shape>::DownCast(object);
    return !shown.IsNull() && !shape.IsNull() && shown->Shape().IsSame(shape->Shape());
}

}  // namespace

C3DWnd::C3DWnd(QWidget* parent) : COccViewHost(MakePreviewViewer(), parent) {
    if (View().IsNull()) return;
    Guarded("preview context", [&] {
        m_context = new AIS_InteractiveContext(View()->Viewer());
        m_context->SetDeviationCoefficient(0.1);
        View()->SetBackgroundColor(Quantity_Color(1.0, 1.0, 1.0, Quantity_TOC_RGB));
    });
    // Reached only with a view: a window without one keeps the header's initial 1 and gets no
    // after-draw hook, so no icon either.
    m_degenerate = 0;
    SetAfterDraw([this] { DrawPreviewIcon(); });
}

C3DWnd::~C3DWnd() {
    // Deleting a texture needs the context that owns it, and no context need be current during
    // destruction. The zero check skips this for a window that never loaded the icon.
    if (m_iconTexture != 0) {
        makeCurrent();
        glDeleteTextures(1, &m_iconTexture);
        doneCurrent();
    }
}

void C3DWnd::OnViewWindow() {
    // The texture belongs to the widget's context, current while it paints.
    const std::string path = kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "pic", "previewicon.bmp"));
    if (CLUMOGL* gl = GetLumoGL()) {
        m_iconTexture = gl->LoadTexture(path);
    } else {
        CLUMOGL own;
        m_iconTexture = own.LoadTexture(path);
    }
}

bool C3DWnd::DisplaysNothing() const {
    if (m_context.IsNull()) return true;
    AIS_ListOfInteractive shown;
    m_context->DisplayedObjects(shown);
    // The rubber band is an object in the context too; not counting it keeps the icon in place
    // while a band is dragged over an empty view.
    for (const opencascade::handle<AIS_InteractiveObject>& object : shown)
        if (!IsRubberBand(object)) return false;
    return true;
}

void C3DWnd::DrawPreviewIcon() {
    if (m_iconTexture == 0 || !DisplaysNothing()) return;
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) return;
    QOpenGLExtraFunctions* f = context->extraFunctions();
    // GL works in device pixels, the widget in logical ones: a width of 300 at ratio 1.5 gives a
    // viewport of 450. The icon stays 128 device pixels whatever the ratio.
    const qreal ratio = devicePixelRatioF();
    const int w = int(width() * ratio), h = int(height() * ratio);
    // The view left its own program, sampler and buffer: they are put aside for the fixed pipeline.
    GLint program = 0, sampler = 0;
    // glPushAttrib saves neither the program nor the sampler binding, so both are read here and
    // put back by hand at the end.
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    f->glUseProgram(0);
    // The sampler query answers for the active unit, so unit 0 is selected first. A sampler left
    // bound there would override the filter and wrap settings of the icon's own texture.
    f->glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
    f->glBindSampler(0, 0);
    f->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one device pixel, with the origin at the lower left. The visible z range runs
    // from -1e-6 to 1, so the quad at z = 0 lies just inside the far plane.
    glOrtho(0, w, 0, h, -1, 1e-6);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    // With blending off, transparency is all or nothing: texels with alpha of 0.5 or less are
    // dropped and the view shows through.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_iconTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1, 1, 1, 1);
    // With kIconSize 128, half is 64: the quad runs from -64 to 64 and the shift by 64 puts it at
    // 0 to 128, flush with the corner.
    const float half = kIconSize / 2.0f;
    glTranslatef(half, half, 0);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, 0);
    glVertex3f(-half, -half, 0);
    glTexCoord2f(1, 0);
    glVertex3f(half, -half, 0);
    glTexCoord2f(1, 1);
    glVertex3f(half, half, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-half, half, 0);
    glEnd();
    // The attribute stack does not hold the matrices, so each pushed matrix needs its own pop,
    // under the mode it was pushed in.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
    f->glBindSampler(0, GLuint(sampler));
    f->glUseProgram(GLuint(program));
}

// ---- shapes ----

opencascade::handle<AIS_InteractiveObject> C3DWnd::FindDisplayed(const opencascade::handle<AIS_Shape>& shape) const {
    // Gives the first displayed match, or null when there is no context or no match; callers must
    // test the result.
    if (m_context.IsNull()) return {};
    AIS_ListOfInteractive shown;
    m_context->DisplayedObjects(shown);
    for (const opencascade::handle<AIS_InteractiveObject>& object : shown)
        if (SameShape(object, shape)) return object;
    return {};
}

void C3DWnd::ShowShape(const opencascade::handle<AIS_Shape>& shape, unsigned colour, int material, bool eraseOthers) {
    if (m_context.IsNull() || shape.IsNull()) return;
    // The list is taken before anything is erased, so the search below still finds a part that the
    // erase step has just hidden.
    AIS_ListOfInteractive shown;
    m_context->DisplayedObjects(shown);
    if (eraseOthers)
        for (const opencascade::handle<AIS_InteractiveObject>& object : shown) m_context->Erase(object, Standard_False);
    for (const opencascade::handle<AIS_InteractiveObject>& object : shown)
        if (SameShape(object, shape)) {
            // Erase only hides an object and leaves it in the context, so it can be displayed
            // again. It keeps its earlier look: colour and material are not applied on this path.
            m_context->Display(object, Standard_False);
            FitView();
            return;
        }
    // A new presentation is built round the same topology; the caller's AIS_Shape itself is never
    // put into the context.
    opencascade::handle<AIS_Shape> part = new AIS_Shape(shape->Shape());
    m_context->SetDisplayMode(part, 1, Standard_False);
    // Red is the lowest byte: 0x00FF8040 gives red 0x40 (64/255, about 0.25), green 0x80 (about
    // 0.50) and blue 0xFF (1.0).
    m_context->SetColor(part, Quantity_Color((colour & 0xFF) / 255.0, (colour >> 8 & 0xFF) / 255.0, (colour >> 16 & 0xFF) / 255.0, Quantity_TOC_sRGB),
                        Standard_False);
    // The range is checked before the cast to the enumeration; a caller passes -1, for example, to
    // keep the default material.
    if (material >= 0 && material <= kLastMaterial)
        m_context->SetMaterial(part, Graphic3d_MaterialAspect(Graphic3d_NameOfMaterial(material)), Standard_False);
    m_context->Display(part, Standard_False);
    // Nothing is drawn at once; the widget paints the change when it next can.
    RequestRedraw();
}

void C3DWnd::SetShapeTransparency(const opencascade::handle<AIS_Shape>& shape, bool on) {
    const opencascade::handle<AIS_InteractiveObject> object = FindDisplayed(shape);
    // The viewer is not updated here, so the change shows with the next drawing of the view.
    if (!object.IsNull()) m_context->SetTransparency(object, on ? 0.5 : 0.0, Standard_False);
}

void C3DWnd::FitView() {
    if (View().IsNull()) return;
    // The first call fits the shapes into the window with a 1% margin, the second fits the depth
    // range to them.
    View()->FitAll(0.01, Standard_True);
    View()->ZFitAll(1.0);
}

void C3DWnd::RemoveAllShapes() {
    if (m_context.IsNull()) return;
    AIS_ListOfInteractive shown;
    // The loop runs over a copied list, so removing objects from the context does not disturb it.
    // The rubber band is left to DrawRectangle, which tracks it in m_bandVisible.
    m_context->DisplayedObjects(shown);
    for (const opencascade::handle<AIS_InteractiveObject>& object : shown)
        if (!IsRubberBand(object)) m_context->Remove(object, Standard_True);
}

void C3DWnd::DrawRectangle(int x1, int y1, int x2, int y2, bool draw, int style) {
    // The first style from 0 to 3 is latched, and later styles are ignored until style 4 clears
    // it. In a window zoom the moves pass 3 and the release passes 4 with draw false, which hides
    // the band and frees the pen.
    if (style == 4) {
        m_bandPen = false;
    } else if (!m_bandPen && style >= 0 && style <= 3) {
        m_bandPen = true;
        m_penStyle = style;
    }
    if (m_bandVisible && !draw) {
        HideRubberBand(m_context);
        m_bandVisible = false;
    }
    if (!draw) return;
    // The corners may come in any order: (50, 80) and (20, 100) become the rectangle from (20, 80)
    // to (50, 100).
    ShowRubberBand(m_context, QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))),
                   m_bandPen ? m_penStyle : 0);
    m_bandVisible = true;
}

// ---- operations nothing calls yet ----

void C3DWnd::SetCurrentAction(int action) {
    m_currentAction = action;
    // The scale is taken when the action is chosen, because the left release passes it to Place.
    if (action == GlobalPanning && !View().IsNull()) m_savedScale = View()->Scale();
}

void C3DWnd::SetDegenerateMode(bool on) { m_degenerate = on ? 1 : 0; }

void C3DWnd::SetProjection(int preset) {
    static constexpr V3d_TypeOfOrientation kPresets[] = {V3d_XposYnegZpos, V3d_Xneg, V3d_Zneg, V3d_Xpos, V3d_Ypos, V3d_Zpos, V3d_Yneg};
    if (View().IsNull() || preset < 0 || preset > 6) return;
    View()->SetProj(kPresets[preset]);
}

gp_Pnt C3DWnd::ConvertToPlane(int x, int y) const {
    // Without a window the origin is returned, which a caller cannot tell from a real hit there.
    if (!HasWindow()) return gp_Pnt();
    double px = 0, py = 0, pz = 0, vx = 0, vy = 0, vz = 0, ax = 0, ay = 0, az = 0;
    View()->Convert(x, y, px, py, pz);
    View()->Proj(vx, vy, vz);
    View()->At(ax, ay, az);
    const gp_Pln plane(gp_Pnt(ax, ay, az), gp_Dir(vx, vy, vz));
    double u = 0, v = 0;
    // The plane's normal is the viewing direction, so reducing the point to (u, v) drops only its
    // depth; Value then rebuilds the 3-D point on the plane.
    ElSLib::Parameters(plane, gp_Pnt(px, py, pz), u, v);
    return ElSLib::Value(u, v, plane);
}

// ---- mouse ----

void C3DWnd::StartRotation(QPoint point) {
    if (m_degenerate == 0) m_degenerate = 1;
    if (HasWindow()) View()->StartRotation(point.x(), point.y());
}

void C3DWnd::OnLButtonDown(unsigned flags, QPoint point) {
    setFocus();
    // Both points start at the press, so the first move is measured from here and not from an
    // older position.
    m_press = m_last = point;
    // Ctrl replaces whatever action was set, and the zoom lasts until the button is released.
    if (flags & MK_CONTROL) m_currentAction = DynamicZoom;
    else if (m_currentAction == DynamicRotation) StartRotation(point);
}

void C3DWnd::OnLButtonUp(unsigned flags, QPoint point) {
    switch (m_currentAction) {
    case None:
        if (point != m_press) DrawRectangle(m_press.x(), m_press.y(), m_last.x(), m_last.y(), false, 4);
        m_last = point;
        break;
    case WindowZoom:
        // The band is hidden before the view is fitted, with m_last still holding the corner it
        // was last drawn to.
        DrawRectangle(m_press.x(), m_press.y(), m_last.x(), m_last.y(), false, 4);
        m_last = point;
        // A drag of one pixel or less on both axes counts as a click: from (100, 100), a release
        // at (101, 101) does nothing while (102, 100) zooms.
        if ((std::abs(m_press.x() - point.x()) > 1 || std::abs(m_press.y() - point.y()) > 1) && HasWindow())
            View()->WindowFitAll(m_press.x(), m_press.y(), point.x(), point.y());
        break;
    case GlobalPanning:
        if (HasWindow()) View()->Place(point.x(), point.y(), m_savedScale);
        break;
    default: break;
    }
    // An action lasts for one drag and has to be chosen again for the next.
    if (m_currentAction != None) m_currentAction = None;
}

void C3DWnd::OnMButtonDown(unsigned flags, QPoint point) {
    // Left and right held together stand in for a middle button. With Ctrl held no rotation is
    // started, since that combination pans.
    const bool held = (flags & MK_MBUTTON) || ((flags & MK_LBUTTON) && (flags & MK_RBUTTON));
    if (held && !(flags & MK_CONTROL)) StartRotation(point);
}

void C3DWnd::OnRButtonDown(unsigned flags, QPoint point) {
    // Goes to the view directly, so m_degenerate stays as it was, unlike in StartRotation.
    if ((flags & MK_CONTROL) && HasWindow()) View()->StartRotation(point.x(), point.y());
}

void C3DWnd::OnMouseMove(unsigned flags, QPoint point) {
    const bool left = flags & MK_LBUTTON, right = flags & MK_RBUTTON;
    const bool ready = HasWindow();
    if (left && !right) {
        switch (m_currentAction) {
        case DynamicZoom:
            // The zoom needs the previous y, so m_last is moved on only afterwards.
            ZoomByMotion(point.y(), m_last.y());
            m_last = point;
            break;
        case WindowZoom:
            m_last = point;
            DrawRectangle(m_press.x(), m_press.y(), point.x(), point.y(), true, 3);
            break;
        case DynamicPanning:
            // Window y grows downwards and the view's upwards, hence the swapped operands: moving
            // from y 50 to y 40 pans by +10.
            if (ready) View()->Pan(point.x() - m_last.x(), m_last.y() - point.y(), 1.0, Standard_True);
            m_last = point;
            break;
        case DynamicRotation:
            if (ready) {
                // Rotation turns relative to the point given to StartRotation in OnLButtonDown, so
                // m_last plays no part here.
                View()->Rotation(point.x(), point.y());
                View()->Redraw();
            }
            break;
        case None:
        case GlobalPanning: break;
        default: throw Standard_Failure(" incompatible Current Mode ");
        }
    } else if (!PanOrRotate(flags, point, m_last)) {
        // Moves that neither pan nor rotate still update the point, so a later drag does not jump
        // from a stale position.
        m_last = point;
    }
}

void C3DWnd::OnMouseWheel(unsigned flags, int delta, QPoint screen) { WheelZoom(delta, screen); }
