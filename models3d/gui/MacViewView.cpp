/*
 * Turns mouse events and command ids into operations on a 3D view, and passes picking and part
 * removal to the document. Two fields steer the left button: m_toolMode is the tool that stays
 * chosen, m_currentAction the drag under way, loaded from the tool at each press and cleared at
 * release. Moves measure against m_press and m_last, so a press must come before its moves and
 * release. A second pair governs rotation: m_fastMode keeps the user's choice, while m_fastDrawing
 * holds what applies now. Camera steps of the mouse handlers first check that the view has its
 * window.
 */
#include "models3d/gui/MacViewView.h"

#include "common/GlobalIni.h"
#include "models3d/MacViewDoc.h"
#include "models3d/MacViewShell.h"
#include "platform/CmdUI.h"
#include "platform/MessageBox.h"
#include "platform/gui/Resources.h"
#include "ui/ToolTip2.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <Quantity_Color.hxx>
#include <Standard_Failure.hxx>
#include <V3d_View.hxx>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

Quantity_Color Rgb(int r, int g, int b) { return Quantity_Color(r / 255.0, g / 255.0, b / 255.0, Quantity_TOC_sRGB); }

// The extension of the file name after its last dot, as it stands.
std::string Extension(const std::string& path) {
    // A dot in a folder name does not count: in "/a.b/pic" the last dot is at 2, before the last
    // slash at 4, so the result is empty.
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot + 1);
}

}  // namespace

// The document may be null, which gives the base a null viewer; later code therefore checks both
// the document and the view before using them. The fit hook captures this view, so it must be
// removed before the view goes.
CMacViewView::CMacViewView(CMacViewDoc* document, QWidget* parent)
    : COccViewHost(document ? document->GetViewer() : opencascade::handle<V3d_Viewer>(), parent),
      m_document(document),
      m_toolTip(new CToolTip2) {
    m_toolTip->Create(this);
    m_rotateCursor = kt::LoadCursorResource(kRotateCursor);
    m_zoomCursor = kt::LoadCursorResource(kZoomCursor);
    m_panCursor = kt::LoadCursorResource(kPanCursor);
    m_crossCursor = QCursor(Qt::CrossCursor);
    // This flat colour is the starting background; the first resize to a real size adds the
    // gradient.
    if (!View().IsNull()) View()->SetBackgroundColor(Rgb(102, 102, 255));
    if (m_document) m_document->SetFitAllHook([this](bool) { FitAllView(); });
}

// The document is used here, so it has to outlive the view. Clearing the hook stops the document
// from calling into a destroyed object, and a band still on show is taken out of the document's
// context.
CMacViewView::~CMacViewView() {
    if (!m_document) return;
    m_document->SetFitAllHook({});
    HideRubberBand(m_document->GetInteractiveContext());
}

// ---- commands ----

bool CMacViewView::OnCommand(int id) {
    const opencascade::handle<V3d_View>& view = View();
    auto proj = [&](V3d_TypeOfOrientation orientation) {
        if (!view.IsNull()) view->SetProj(orientation);
    };
    switch (id) {
    case ID_FIT_ALL:
    case ID_TOOL_FIT_ALL: FitAllView(); return true;
    case ID_ZOOM_WINDOW: m_currentAction = ActionZoomBox; return true;
    case ID_ZOOM_DYNAMIC: ToggleAction(ActionZoom); return true;
    case ID_PAN: ToggleAction(ActionPan); return true;
    case ID_PLACE:
        if (!view.IsNull()) m_savedScale = view->Scale();
        m_currentAction = ActionPlace;
        return true;
    case ID_VIEW_XPOS: proj(V3d_Xpos); return true;
    case ID_VIEW_YPOS: proj(V3d_Ypos); return true;
    case ID_VIEW_XNEG: proj(V3d_Xneg); return true;
    case ID_VIEW_YNEG: proj(V3d_Yneg); return true;
    case ID_VIEW_ZNEG: proj(V3d_Zneg); return true;
    case ID_VIEW_ZPOS: proj(V3d_Zpos); return true;
    case ID_VIEW_AXO: proj(V3d_XposYnegZpos); return true;
    case ID_ROTATE: ToggleAction(ActionRotate); return true;
    case ID_RESET:
        if (!view.IsNull()) view->Reset(Standard_True);
        return true;
    case ID_FAST_ON:
        // Both flags change together: the choice itself and the state in force. A rotation may
        // later raise m_fastDrawing alone.
        m_fastDrawing = true;
        m_fastMode = 1;
        return true;
    case ID_FAST_OFF: {
        CMacViewWaitCursor wait;
        m_fastDrawing = false;
        m_fastMode = 0;
        return true;
    }
    case ID_DUMP_VIEW: OnDumpView(); return true;
    case ID_BACKGROUND_COLOR: OnBackgroundColor(); return true;
    case ID_TOOL_ZOOM_BOX: SetTool(ActionZoomBox); return true;
    case ID_TOOL_ZOOM: SetTool(ActionZoom); return true;
    case ID_TOOL_PAN: SetTool(ActionPan); return true;
    case ID_TOOL_ROTATE: SetTool(ActionRotate); return true;
    case ID_DISASSEMBLE_PICKED: OnDisassemblePicked(); return true;
    default: return false;
    }
}

bool CMacViewView::OnUpdateCommand(CCmdUI& ui) {
    // For the plain actions, the running one is checked and disabled, so it cannot be chosen again
    // while it runs.
    auto action = [&](ViewAction a) {
        const bool on = m_currentAction == a;
        ui.SetCheck(on ? 1 : 0);
        ui.Enable(!on);
    };
    // Tool buttons stay enabled so that a second press can release them. Their check follows
    // m_toolMode, which outlives a drag, so the button stays down between drags.
    auto tool = [&](ViewAction a) {
        ui.Enable(true);
        ui.SetCheck(m_toolMode == a ? 1 : 0);
    };
    switch (ui.GetID()) {
    case ID_ZOOM_WINDOW: action(ActionZoomBox); return true;
    case ID_ZOOM_DYNAMIC: action(ActionZoom); return true;
    case ID_PAN: action(ActionPan); return true;
    case ID_PLACE: action(ActionPlace); return true;
    case ID_ROTATE: action(ActionRotate); return true;
    case ID_FAST_ON:
        ui.SetCheck(m_fastMode == 1 ? 1 : 0);
        ui.Enable(m_fastMode == 0);
        return true;
    case ID_FAST_OFF:
        ui.SetCheck(m_fastMode == 0 ? 1 : 0);
        ui.Enable(m_fastMode == 1);
        return true;
    case ID_TOOL_ZOOM_BOX: tool(ActionZoomBox); return true;
    case ID_TOOL_ZOOM: tool(ActionZoom); return true;
    case ID_TOOL_PAN: tool(ActionPan); return true;
    case ID_TOOL_ROTATE: tool(ActionRotate); return true;
    default: return false;
    }
}

void CMacViewView::SetTool(ViewAction action) {
    // Compared with the current action, which a finished drag has cleared: pressing a checked
    // tool right after a drag sets it again.
    const ViewAction next = m_currentAction == action ? ActionNone : action;
    // With pan chosen, both fields are ActionPan. Pressing pan again at once gives ActionNone and
    // releases the tool; after a finished drag the current action is ActionNone, so the same press
    // gives ActionPan and the tool stays.
    m_currentAction = next;
    m_toolMode = next;
}

// Leaves m_toolMode alone, so the tool buttons keep their check marks.
void CMacViewView::ToggleAction(ViewAction action) { m_currentAction = m_currentAction == action ? ActionNone : action; }

void CMacViewView::FitAllView() {
    const opencascade::handle<V3d_View>& view = View();
    if (view.IsNull()) return;
    view->FitAll(0.01, Standard_True);
    view->ZFitAll(1.0);
}

void CMacViewView::RedrawView() {
    if (!View().IsNull()) View()->Redraw();
}

// ---- mouse ----

void CMacViewView::IncompatibleMode() { throw Standard_Failure(" incompatible Current Mode "); }

// Actions without a cursor of their own leave the present one in place. The release handler
// restores the default.
void CMacViewView::ShowActionCursor(ViewAction action) {
    switch (action) {
    case ActionZoom: setCursor(m_zoomCursor); break;
    case ActionZoomBox: setCursor(m_crossCursor); break;
    case ActionPan: setCursor(m_panCursor); break;
    case ActionRotate: setCursor(m_rotateCursor); break;
    default: break;
    }
}

void CMacViewView::StartRotation(int x, int y) {
    // A rotation always draws fast; the user's choice comes back when it ends.
    if (m_fastMode == 0) m_fastDrawing = true;
    // Fixes the anchor that later Rotation calls measure from. The threshold 0.0 switches off
    // rolling about the screen's Z axis.
    if (HasWindow()) View()->StartRotation(x, y, 0.0);
}

// Copies the user's choice back into the drawing state. It may also run when no rotation was
// started, for example after a plain right click, and then just sets the flag from m_fastMode
// again.
void CMacViewView::RestoreFastMode() {
    if (m_fastMode == 1) {
        m_fastDrawing = true;
    } else {
        CMacViewWaitCursor wait;
        m_fastDrawing = false;
    }
}

void CMacViewView::OnLButtonDown(unsigned flags, QPoint point) {
    // The previous release cleared the current action, so it is loaded again from the chosen tool.
    m_currentAction = m_toolMode;
    // Both points start at the press, so the first move yields just the distance travelled since
    // then and a zoom band grows from this corner.
    m_press = m_last = point;
    if (flags & MK_CONTROL) {
        // Ctrl replaces the tool for this one drag; m_toolMode is untouched and applies again at
        // the next press.
        m_currentAction = ActionZoom;
        return;
    }
    switch (m_currentAction) {
    case ActionNone:
        // With no tool active the press goes to hooks that do nothing in this class; a derived
        // view can override them. The -1 is the state they receive on a press.
        if (flags & MK_SHIFT) OnShiftDragHook(point.x(), point.y(), -1);
        else OnDragHook(point.x(), point.y(), -1);
        break;
    case ActionZoom:
    case ActionZoomBox:
    case ActionPan: ShowActionCursor(m_currentAction); break;
    case ActionPlace: break;
    case ActionRotate:
        ShowActionCursor(m_currentAction);
        StartRotation(point.x(), point.y());
        break;
    default: IncompatibleMode();
    }
}

void CMacViewView::OnMouseMove(unsigned flags, QPoint point) {
    const opencascade::handle<V3d_View>& view = View();
    const bool left = flags & MK_LBUTTON, right = flags & MK_RBUTTON, middle = flags & MK_MBUTTON;
    const bool ready = HasWindow();
    // With the right button held as well, the left tool is skipped and the move is offered to
    // PanOrRotate instead.
    if (left && !right) {
        switch (m_currentAction) {
        case ActionNone:
        case ActionPlace: break;
        case ActionZoom:
            // Zooming uses the vertical distance since the previous move, so m_last has to advance
            // afterwards or the same distance would count again.
            ZoomByMotion(point.y(), m_last.y());
            m_last = point;
            break;
        case ActionZoomBox:
            m_last = point;
            DrawRubberBand(1, 3);
            break;
        case ActionPan:
            // Window y grows downwards and the view's y upwards, hence the swapped operands: a
            // move from (100, 100) to (110, 95) pans by 10 and 5, right and up. Each call starts a
            // new pan from the present position, so the distance must be that of one step.
            if (ready) view->Pan(point.x() - m_last.x(), m_last.y() - point.y(), 1.0, Standard_True);
            m_last = point;
            break;
        case ActionRotate:
            if (ready) {
                // Rotation measures from the anchor set at the press, not from the previous move,
                // which is why m_last is not updated here.
                view->Rotation(point.x(), point.y());
                view->Redraw();
            }
            break;
        default: IncompatibleMode();
        }
    } else if (PanOrRotate(flags, point, m_last)) {
    } else if (right || middle) {
        // The right button without Ctrl drags nothing.
    } else {
        // Reached with no button held. Middle and right presses do not set m_last, so following
        // the pointer here gives PanOrRotate a starting point close to where such a drag begins.
        m_last = point;
        if (flags & MK_SHIFT) ShiftHoverAt(point.x(), point.y());
        else HoverAt(point.x(), point.y());
    }
}

void CMacViewView::OnLButtonUp(unsigned flags, QPoint point) {
    const opencascade::handle<V3d_View>& view = View();
    switch (m_currentAction) {
    case ActionNone: break;
    case ActionZoom:
    case ActionPan: m_currentAction = ActionNone; break;
    case ActionZoomBox:
        m_last = point;
        // Erases the band before the view is refitted, so that it does not stay over the new
        // picture.
        DrawRubberBand(0, 0);
        // The drag must exceed one pixel in at least one direction. A press at (50, 50) released
        // at (51, 51) counts as a click and leaves the view as it is.
        if ((std::abs(m_press.x() - m_last.x()) > 1 || std::abs(m_press.y() - m_last.y()) > 1) && HasWindow())
            view->WindowFitAll(m_press.x(), m_press.y(), m_last.x(), m_last.y());
        m_currentAction = ActionNone;
        break;
    case ActionPlace:
        if (HasWindow()) view->Place(point.x(), point.y(), m_savedScale);
        m_currentAction = ActionNone;
        break;
    case ActionRotate:
        m_currentAction = ActionNone;
        // Ends the fast drawing that StartRotation may have switched on for this drag.
        RestoreFastMode();
        break;
    default: IncompatibleMode();
    }
    // Runs for each action handled above, since the press may have set a tool cursor.
    unsetCursor();
}

void CMacViewView::OnMButtonDown(unsigned flags, QPoint point) {
    // With Ctrl held the middle button is kept for panning, so no rotation anchor is set.
    if (!(flags & MK_CONTROL)) StartRotation(point.x(), point.y());
}

// The user's choice of drawing comes back after a middle-button rotation as after the others.
void CMacViewView::OnMButtonUp(unsigned flags, QPoint point) { RestoreFastMode(); }

void CMacViewView::OnRButtonDown(unsigned flags, QPoint point) {
    // Ctrl makes the right button rotate; without it the press goes to the popup hook, which is
    // empty in this class.
    if (flags & MK_CONTROL) StartRotation(point.x(), point.y());
    else OnPopupHook(point.x(), point.y());
}

void CMacViewView::OnRButtonUp(unsigned flags, QPoint point) { RestoreFastMode(); }

void CMacViewView::OnMouseWheel(unsigned flags, int delta, QPoint screen) { WheelZoom(delta, screen); }

void CMacViewView::OnViewSize(int cx, int cy) {
    const opencascade::handle<V3d_View>& view = View();
    if (view.IsNull()) return;
    // The gradient is made once, at the first size with both sides above zero; a view created with
    // no area gets it at a later resize.
    if (cx > 0 && cy > 0 && !m_backgroundMade) {
        view->SetBgGradientColors(Rgb(32, 64, 128), Rgb(180, 250, 255), Aspect_GFM_VER, Standard_False);
        m_backgroundMade = true;
    }
    if (HasWindow()) view->MustBeResized();
}

void CMacViewView::DrawRubberBand(int draw, int style) {
    const opencascade::handle<AIS_InteractiveContext> context = m_document ? m_document->GetInteractiveContext() : nullptr;
    // The old band goes first, whatever the draw argument says, so two bands are never shown at
    // once.
    if (m_bandDrawn) {
        HideRubberBand(context);
        m_bandDrawn = false;
    }
    // Sorts the corners, because the drag may run in any direction: a press at (200, 80) and a
    // last point at (120, 150) give the corners (120, 80) and (200, 150).
    m_bandRect = QRect(QPoint(std::min(m_press.x(), m_last.x()), std::min(m_press.y(), m_last.y())),
                       QPoint(std::max(m_press.x(), m_last.x()), std::max(m_press.y(), m_last.y())));
    if (!draw) return;
    ShowRubberBand(context, m_bandRect, style);
    m_bandDrawn = true;
}

// ---- picking ----

void CMacViewView::SelectAt(int x, int y) {
    if (m_document) m_document->Select(x, y, View());
}

void CMacViewView::ShiftSelectAt(int x, int y) {
    if (m_document) m_document->ShiftSelect(x, y, View());
}

void CMacViewView::HoverAt(int x, int y) {
    if (!m_document || !HasWindow()) return;
    // Must come before the detection is read below, because MoveTo refreshes what lies under the
    // pointer.
    m_document->MoveTo(x, y, View());
    const opencascade::handle<AIS_InteractiveContext>& context = m_document->GetInteractiveContext();
    // A detected object that is not an AIS_Shape fails the cast and is treated like empty space:
    // the tip is hidden.
    const opencascade::handle<AIS_Shape> shape =
        context.IsNull() || !context->HasDetected() ? nullptr : opencascade::handle<AIS_Shape>::DownCast(context->DetectedInteractive());
    if (shape.IsNull()) {
        m_toolTip->HideTip();
        return;
    }
    m_toolTip->SetTipText(m_document->GetShapeTip(shape));
    // The tip is placed 10 pixels above the pointer: hovering at (200, 100) puts it at (200, 90).
    m_toolTip->ShowTip(QPoint(x, y - 10));
}

void CMacViewView::leaveEvent(QEvent* event) {
    // No more moves come once the pointer is outside: the tip of the part it left goes now.
    m_toolTip->HideTip();
    COccViewHost::leaveEvent(event);
}

void CMacViewView::ShiftHoverAt(int x, int y) {
    // With Shift the detection is updated but the tip is neither shown, moved nor hidden.
    if (m_document && HasWindow()) m_document->MoveTo(x, y, View());
}

// ---- commands with dialogs ----

void CMacViewView::OnDumpView() {
    // XWD pictures cannot be written here: the filter offers BMP and GIF.
    const std::string path =
        CMacViewShell::Get().ChooseFileToSave("BMP Files (*.BMP)|*.bmp |GIF Files (*.GIF)|*.gif ||", "*.BMP", {});
    // An empty path ends the command without a message.
    if (path.empty() || View().IsNull()) return;
    CMacViewWaitCursor wait;
    const std::string extension = Extension(path);
    // The comparison is case-sensitive, and a name with another ending keeps the format of the
    // last picture. With format 0, "pic.BMP" is written as "pic.BMP.tmp.bmp" and then renamed to
    // "pic.BMP".
    if (extension == "bmp") m_dumpFormat = 0;
    else if (extension == "gif") m_dumpFormat = 2;
    // The writer goes by the name's extension: other names are written under a name of the format
    // and moved.
    const bool named = extension == "bmp" || extension == "gif";
    const std::string written = named ? path : path + (m_dumpFormat == 2 ? ".tmp.gif" : ".tmp.bmp");
    bool ok = false;
    // Without a window nothing is written and ok stays false, so the user gets the failure message
    // below. The dump runs with the widget's OpenGL context made current.
    if (HasWindow()) {
        makeCurrent();
        Guarded("picture", [&] { ok = View()->Dump(written.c_str()); });
        doneCurrent();
    }
    if (ok && !named) {
        std::error_code error;
        // The error-code overloads report a failed move without throwing. The temporary picture is
        // then removed and the command counts as failed.
        std::filesystem::rename(written, path, error);
        if (error) {
            std::filesystem::remove(written, error);
            ok = false;
        }
    }
    if (!ok) kt::MessageBox(g_LangMain.GetValueNoMark("ASSMODELLOAD", "DUMPFAILED"), {}, kt::MB_OK | kt::MB_ICONWARNING);
}

void CMacViewView::OnBackgroundColor() {
    const opencascade::handle<V3d_View>& view = View();
    if (view.IsNull()) return;
    double r = 0, g = 0, b = 0;
    view->BackgroundColor(Quantity_TOC_sRGB, r, g, b);
    auto byte = [](double c) { return unsigned(c * 255) & 0xFF; };
    // Packs red into the lowest byte, then green, then blue: (102, 102, 255) becomes 0xFF6666. The
    // same variable takes the present colour into the chooser and is unpacked in the same order
    // afterwards.
    unsigned rgb = byte(r) | byte(g) << 8 | byte(b) << 16;
    if (CMacViewShell::Get().ChooseColour(rgb))
        view->SetBackgroundColor(Rgb(int(rgb & 0xFF), int(rgb >> 8 & 0xFF), int(rgb >> 16 & 0xFF)));
    view->Redraw();
}

void CMacViewView::OnDisassemblePicked() {
    if (!m_document || m_document->GetInteractiveContext().IsNull()) return;
    const opencascade::handle<AIS_InteractiveContext>& context = m_document->GetInteractiveContext();
    // Takes the part from the context's present detection, as left by the last MoveTo, rather than
    // picking anew.
    const opencascade::handle<AIS_InteractiveObject> detected = context->HasDetected() ? context->DetectedInteractive() : nullptr;
    if (detected.IsNull()) {
        m_toolTip->HideTip();
        kt::MessageBox("Null selected", {}, kt::MB_OK);
        return;
    }
    // Something other than a shape is ignored without a message; the removal below is meant for
    // parts.
    if (opencascade::handle<AIS_Shape>::DownCast(detected).IsNull()) return;
    // The document removes the part after a Yes; any other answer changes nothing.
    if (kt::MessageBox(g_LangMain.GetValueNoMark("ASSMODELLOAD", "LABELDISASSEMBLYCONFIRM"), {}, kt::MB_YESNO | kt::MB_ICONQUESTION) ==
        kt::IDYES)
        m_document->RemovePickedPart(detected);
}
