// The lab view's mouse gestures: hovering, selecting, moving and turning elements, operating their
// switches and buttons, the view tools and placing devices.
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceView.h"
#include "lab/view/gui/LibDlgBar.h"
#include "common/GlobalIni.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "platform/MessageBox.h"
#include "platform/gui/Resources.h"
#include "ui/ToolTip2.h"

#include <QMouseEvent>

namespace {

constexpr int kZoomWindowTool = 4328;
constexpr int kZoomDragTool = 4329;
constexpr int kPanDragTool = 4330;

}  // namespace

// Every mouse event ends with the cursor of the gesture's state (the window system asks the view
// for it on every move).
struct CEDeviceView::CursorAfterEvent {
    CEDeviceView& view;
    ~CursorAfterEvent() { view.UpdateGestureCursor(); }
};

void CEDeviceView::UpdateGestureCursor() {
    const bool select = m_editMode == CLibDlgBar::kSelectMode;
    if (m_buttonState == 1) {
        if (m_viewTool == kZoomDragTool) setCursor(kt::LoadCursorResource(kZoomCursor));
        else if (m_viewTool == kPanDragTool) setCursor(kt::LoadCursorResource(kPanCursor));
        else if (m_viewTool == kZoomWindowTool) setCursor(Qt::CrossCursor);
        else if (select && m_grabbed) setCursor(Qt::ArrowCursor);
    } else if (m_buttonState == 2) {
        setCursor(kt::LoadCursorResource(kZoomCursor));
    } else if (m_buttonState == 0) {
        if (m_probeMode) setCursor(Qt::BlankCursor);
        else if (select && !m_viewTool && m_timers.GetHoverState() == -1) setCursor(kt::LoadCursorResource(kListArmedCursor));
        else if (select && !m_viewTool) setCursor(Qt::ArrowCursor);
        // A wire's end waits for its new terminal.
        else if (m_reselectLineId >= 0) setCursor(Qt::CrossCursor);
        else unsetCursor();
    }
}

void CEDeviceView::mousePressEvent(QMouseEvent* event) {
    const CursorAfterEvent cursor{*this};
    const QPoint at = event->position().toPoint();
    m_pressPoint = m_lastPoint = at;
    m_dragged = m_grabbed = m_grabbedKnot = false;
    if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        m_timers.KillHoverTimer();
        HideQuickSelect(event->button() == Qt::RightButton);
        m_buttonState = event->button() == Qt::RightButton ? 3 : 2;
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    m_buttonState = 1;
    setFocus();
    if (!m_viewTool && m_probeMode && RefuseProbeOnConnector(at)) {
        EndGesture();
        event->accept();
        return;
    }
    if (m_viewTool || m_editMode != CLibDlgBar::kSelectMode || m_probeMode) return;
    double point[3];
    ClientToWorld(at, point);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && m_model.HitWireKnot(point, 0)) {
        // A bend on a duct belongs to the route.
        if (!m_model.IsOnLayoutDuct(point)) GrabKnot(point);
    } else if (ctrl && m_model.InsertWireKnot(point, -1, 0, 0)) {
        if (!m_model.IsOnLayout(point)) GrabKnot(point);
    }
    int kind = 0, id = -1;
    if (!m_grabbedKnot && PickNearest(at.x(), at.y(), 1, kind, id) && kind == 1 && m_model.IsSelected(1, id))
        m_grabbed = m_model.GetGrabOffset(point, 1, id, m_grabOffset);
    if (m_grabbed) {
        m_timers.KillHoverTimer();
        HideQuickSelect(true);
        setCursor(Qt::ArrowCursor);
    }
    event->accept();
}

void CEDeviceView::GrabKnot(const double point[3]) {
    double knot[3];
    m_grabbed = m_grabbedKnot = true;
    m_grabOffset[0] = m_grabOffset[1] = m_grabOffset[2] = 0.0;
    if (m_model.GetActiveKnot(knot)) {
        m_grabOffset[0] = point[0] - knot[0];
        m_grabOffset[1] = point[1] - knot[1];
    }
}

void CEDeviceView::mouseMoveEvent(QMouseEvent* event) {
    const CursorAfterEvent cursor{*this};
    const QPoint at = event->position().toPoint();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (m_buttonState == 1) {
        if (m_viewTool == kZoomDragTool || m_viewTool == kPanDragTool) {
            if (m_viewTool == kZoomDragTool)
                ZoomAtCentre(m_lastPoint.y() - at.y());
            else
                PanByPixels(at.x() - m_lastPoint.x(), m_lastPoint.y() - at.y());
            KeepTipsInside();
            Redraw();
        }
        if (m_viewTool && at != m_lastPoint) m_dragged = true;
        if (m_viewTool != kZoomWindowTool) m_lastPoint = at;
        if (m_grabbed && at != m_pressPoint) {
            double point[3];
            ClientToWorld(at, point);
            const double target[3] = {point[0] - m_grabOffset[0], point[1] - m_grabOffset[1], 0.0};
            MakeGLCurrent();
            if (m_grabbedKnot ? m_model.MoveSelectedKnot(target, 0) : m_model.DragSelectedElement(target, ctrl, 0))
                Redraw();
        }
        return;
    }
    if (m_buttonState) return;
    // A lab loaded meanwhile took the probe away (the meter shows it in its holder again).
    if (m_probeMode && !m_model.GetProbe(m_probeMode - 1).held) m_probeMode = 0;
    if (m_probeMode)
        HoverWithProbe(at);
    else if (m_editMode == CLibDlgBar::kPlaceMode)
        TrackPlacingPreview(at);
    else if (m_editMode == CLibDlgBar::kWireMode && !m_probeMode && !m_viewTool)
        HoverWireMode(at);
    else if (m_editMode == CLibDlgBar::kSelectMode && !m_probeMode && !m_viewTool)
        HoverSelectMode(at, ctrl);
}

void CEDeviceView::HoverSelectMode(QPoint client, bool ctrl) {
    HideQuickSelect(false);
    const tag_LabPickResult hits = PickAll(client.x(), client.y(), 15);
    const int hitCount = int(hits.all.size());
    if (!hits.found) {
        m_timers.KillHoverTimer();
        // Off every device and wire no tip stays, the terminal's neither.
        if (!ctrl) HideAllTips();
        if (!ctrl && m_model.TakeModifiedFlags()) Redraw();
    } else if (ctrl) {
        // Ctrl keeps the selection while the pointer travels to a bend point.
    } else if (hits.nearest.kind == 4 || hits.nearest.kind == 1 || hits.nearest.kind == 8) {
        m_timers.KillHoverTimer();
        const int kind = hits.nearest.kind, id = hits.nearest.id;
        // Off a terminal its text goes.
        if (kind != 4) HideTip(1);
        if (kind == 4) {
            for (int tip : {2, 3, 4}) HideTip(tip);
            std::string text;
            if (m_model.FormatSocketTooltip(id, text)) {
                m_tips[0]->SetTipText(text);
                m_tips[0]->ShowTip(QPoint(client.x(), client.y() - 10));
            }
        } else if (!m_model.IsSelected(kind, id)) {
            m_model.TakeModifiedFlags();
            m_model.SelectItem(kind, id);
            for (int tip : {2, 3}) HideTip(tip);
            if (kind == 1) {
                const std::string text = m_model.GetElementLabel(id);
                if (!text.empty()) {
                    m_tips[3]->SetTipText(text);
                    m_tips[3]->ShowTip(QPoint(client.x(), client.y() - 10));
                } else {
                    HideTip(4);
                }
            } else {
                HideTip(4);
            }
            Redraw();
        }
    } else if (hits.nearest.kind == 2) {
        // The hover timer runs on while the pointer rests on the same wires.
        const int id = hits.nearest.id;
        if (!(m_model.IsSelected(2, id) && hitCount == m_lastHitCount)) {
            // A selected wire among the wires under the pointer stays selected, so that the
            // pointer resting on overlapping wires does not flip between them.
            int selKind = -1, selId = -1;
            m_model.GetSelection(selKind, selId);
            bool keep = false;
            for (const tag_LabPickHit& hit : hits.all) keep = keep || (selKind == 2 && hit.kind == 2 && hit.id == selId);
            if (!keep) {
                m_model.TakeModifiedFlags();
                m_model.SelectItem(2, id);
            }
            HideTip(4);
            ShowWireEndTips();
            double first[3], second[3];
            std::string firstName, secondName;
            if (m_model.GetWireEnds(first, second, firstName, secondName, -1))
                ListWiresUnderPointer(hits, client);
            else
                m_timers.KillHoverTimer();
            Redraw();
        }
    } else {
        for (int tip = 1; tip <= kTipCount; ++tip) HideTip(tip);
        if (m_model.ClearSocketHighlights()) Redraw();
    }
    m_lastHitCount = hitCount;
}

void CEDeviceView::mouseReleaseEvent(QMouseEvent* event) {
    const CursorAfterEvent cursor{*this};
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        m_timers.KillHoverTimer();
        HideQuickSelect(true);
        m_reselectLineId = -1;
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        m_buttonState = 0;
        if (m_viewTool) {
            // A view tool chosen: the click still opens the element menu over a device.
            ShowElementMenuAt(at);
        } else if (m_probeMode) {
            SetProbeMode(0);
        } else if (m_editMode == CLibDlgBar::kPlaceMode) {
            m_model.DestroyGhost();
            if (CEDeviceFrame* frame = CEDeviceFrame::GetActive()) frame->ClearLibrarySelection();
            ShowElementMenuAt(at);
        } else if (!m_viewTool && m_editMode == CLibDlgBar::kWireMode) {
            ReleaseRightWireMode(at, ctrl);
        } else if (!m_viewTool && m_editMode == CLibDlgBar::kSelectMode) {
            ReleaseRightSelectMode(at, ctrl);
        } else {
            // No tool chosen yet (a lab just opened): the device's menu all the same.
            ShowElementMenuAt(at);
        }
        EndGesture();
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        EndGesture();
        return;
    }
    // A click that neither drew a rectangle nor dragged the view works the device under it, in
    // every tool but wiring: a lab opens with no tool chosen, and its first click on QS must
    // switch it.
    const bool click = at == m_pressPoint && !m_dragged && !m_probeMode;
    if (m_viewTool == kZoomWindowTool) {
        if (!click || !OperateClickedDevice(at)) ZoomToRectangle(m_pressPoint.x(), m_pressPoint.y(), at.x(), at.y());
    } else if (m_viewTool) {
        if (click) OperateClickedDevice(at);
    } else if (m_probeMode) {
        PutHeldProbeDown(at);
    } else if (m_editMode == CLibDlgBar::kPlaceMode) {
        // With a device type chosen the click places it, or says why not.
        CEDeviceFrame* frame = CEDeviceFrame::GetActive();
        std::string type;
        if (frame && frame->TakePickedDeviceType(type) && !type.empty()) PlaceDevice(at);
        else if (click) OperateClickedDevice(at);
    } else if (m_editMode == CLibDlgBar::kWireMode) {
        ReleaseWireMode(at);
    } else if (m_editMode == CLibDlgBar::kSelectMode) {
        ReleaseSelectMode(at, event->modifiers());
    } else if (click) {
        OperateClickedDevice(at);
    }
    EndGesture();
    event->accept();
}

void CEDeviceView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    int kind = 0, id = -1;
    if (event->button() != Qt::LeftButton || m_viewTool || m_editMode != CLibDlgBar::kSelectMode || m_probeMode ||
        !PickNearest(at.x(), at.y(), 1, kind, id) || kind != 1) {
        mousePressEvent(event);
        return;
    }
    CLibElem* element = m_model.FindElement(id);
    const QPoint screen = event->globalPosition().toPoint();
    if (element && !element->ShowKeypadAt(screen.x(), screen.y())) element->ShowPanel();
    event->accept();
}

void CEDeviceView::ReleaseSelectMode(QPoint client, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    double point[3];
    ClientToWorld(client, point);
    if (m_grabbedKnot) {
        const double target[3] = {point[0] - m_grabOffset[0], point[1] - m_grabOffset[1], 0.0};
        m_model.MoveSelectedKnot(target, 1);
        return;
    }
    if (m_grabbed) {
        if (client == m_pressPoint) {
            OperateGrabbedElement(point);
        } else {
            const double target[3] = {point[0] - m_grabOffset[0], point[1] - m_grabOffset[1], 0.0};
            MakeGLCurrent();
            m_model.DragSelectedElement(target, ctrl, ctrl);
        }
        return;
    }
    if (ShowArmedWireList(client)) return;
    m_timers.KillHoverTimer();
    int kind = 0, id = -1;
    if (PickNearest(client.x(), client.y(), 2, kind, id) && kind == 2) {
        m_model.TakeModifiedFlags();
        // A click adds the wire to the marked group, Shift+click takes it out.
        if (modifiers & Qt::ShiftModifier) {
            m_model.MarkWire(2, id, 0);
        } else {
            m_model.SelectItem(2, id);
            m_model.MarkWire(2, id, 1);
        }
    } else if (PickNearest(client.x(), client.y(), 8, kind, id) && kind == 8) {
        LiftProbe(id);
    } else if (PickNearest(client.x(), client.y(), 1, kind, id) && kind == 1) {
        if (m_model.IsSelected(1, id)) {
            m_model.GetGrabOffset(point, 1, id, m_grabOffset);
        } else {
            m_model.TakeModifiedFlags();
            m_model.SelectItem(1, id);
        }
    } else {
        m_model.TakeModifiedFlags();
    }
}

bool CEDeviceView::OperateClickedDevice(QPoint client) {
    int kind = 0, id = -1;
    if (!PickNearest(client.x(), client.y(), 1, kind, id) || kind != 1) return false;
    if (!m_model.IsSelected(1, id)) {
        m_model.TakeModifiedFlags();
        m_model.SelectItem(1, id);
    }
    double point[3];
    ClientToWorld(client, point);
    OperateGrabbedElement(point);
    return true;
}

void CEDeviceView::OperateGrabbedElement(const double point[3]) {
    int eid = -1, period = -1;
    MakeGLCurrent();
    if (!m_model.OperateSelectedElement(point, eid, period, 0)) return;
    // A button that springs back is pressed only when its release timer starts, so a second
    // click while it is held does nothing.
    if (eid >= 0 && period > 0 && !ScheduleDeviceTimer(eid, 1, period)) return;
    if (m_model.OperateSelectedElement(point, eid, period, 1)) Redraw();
}

// ---- wire mode ----------------------------------------------------------------------------------

namespace {

// The cable type chosen in the library bar; empty for a plain wire.
std::string PickedCable() {
    std::string cable;
    CEDeviceFrame* frame = CEDeviceFrame::GetActive();
    if (!frame || !frame->GetPickedCable(cable)) cable.clear();
    return cable;
}

}  // namespace

void CEDeviceView::HoverCable(QPoint client, const std::string& cable) {
    double point[3];
    ClientToWorld(client, point);
    MakeGLCurrent();
    m_model.UpdateCablePreview(cable, point);
    int kind = 0, socketId = -1;
    double at[3];
    if (PickNearest(client.x(), client.y(), 4, kind, socketId) && kind == 4 && m_model.GetSocketPosition(socketId, at)) {
        m_model.SelectItem(4, socketId);
        const CEDeviceLinkSocket* socket = m_model.FindSocket(socketId);
        if (socket && !m_model.IsHoverSocketNoted(0, socketId)) {
            m_model.NoteHoverSocket(0, socketId);
            m_tips[0]->SetTipText(socket->FormatFullName(false));
            m_tips[0]->ShowTip(QPoint(client.x(), client.y() - 10));
        }
        m_model.DeselectElements();
        HideTip(4);
    } else {
        m_model.ClearSocketHighlights();
        HideTip(1);
        HoverElementWhileWiring(client);
    }
    Redraw();
}

void CEDeviceView::ReleaseCable(QPoint client) {
    int kind = 0, socketId = -1;
    if (!PickNearest(client.x(), client.y(), 4, kind, socketId) || kind != 4 || !m_model.FindSocket(socketId)) return;
    if (m_model.GetMainSwitchState()) {
        ShowLabWarning("ADDLINKTURNOFF");
        return;
    }
    MakeGLCurrent();
    // A terminal that does not fit the next plug changes nothing.
    m_model.PlugPendingCable(socketId);
}

void CEDeviceView::HoverWireMode(QPoint client) {
    if (const std::string cable = PickedCable(); !cable.empty()) return HoverCable(client, cable);
    const int wire = m_model.GetPendingWireId();
    int kind = 0, socketId = -1;
    double at[3];
    if (PickNearest(client.x(), client.y(), 4, kind, socketId) && kind == 4 && m_model.GetSocketPosition(socketId, at)) {
        m_model.SelectItem(4, socketId);
        // The moving end snaps onto the terminal, so that a click there finishes the wire.
        m_model.MoveActivePoint(wire, at, 0);
        const int end = wire >= 0 ? 1 : 0;
        const CEDeviceLinkSocket* socket = m_model.FindSocket(socketId);
        if (socket && !m_model.IsHoverSocketNoted(end, socketId)) {
            m_model.NoteHoverSocket(end, socketId);
            m_tips[0]->SetTipText(socket->FormatFullName(true));
            m_tips[0]->ShowTip(QPoint(client.x(), client.y() - 10));
        }
    } else {
        m_model.ClearSocketHighlights();
        HideTip(1);
        ClientToWorld(client, at);
        m_model.MoveActivePoint(wire, at, 1);
        HoverElementWhileWiring(client);
    }
    Redraw();
}

void CEDeviceView::HoverElementWhileWiring(QPoint client) {
    int kind = 0, id = -1;
    if (!PickNearest(client.x(), client.y(), 1, kind, id) || kind != 1) {
        m_model.DeselectElements();
        HideTip(4);
        return;
    }
    if (m_model.IsSelected(1, id)) return;
    m_model.DeselectElements();
    m_model.SelectItem(1, id);
    HideTip(2);
    HideTip(3);
    const CLibElem* element = m_model.FindElement(id);
    if (element && !element->GetName().empty()) {
        m_tips[3]->SetTipText(element->GetName());
        m_tips[3]->ShowTip(QPoint(client.x(), client.y() - 10));
    }
}

void CEDeviceView::ReleaseWireMode(QPoint client) {
    if (m_reselectLineId >= 0) return ReleaseReselectedWireEnd(client);
    if (!PickedCable().empty()) return ReleaseCable(client);
    double point[3];
    ClientToWorld(client, point);
    const int wire = m_model.GetPendingWireId();
    int kind = 0, socketId = -1;
    const bool onSocket = PickNearest(client.x(), client.y(), 4, kind, socketId) && kind == 4;
    const CEDeviceLinkSocket* socket = onSocket ? m_model.FindSocket(socketId) : nullptr;
    if ((socket || wire >= 0) && m_model.GetMainSwitchState()) {
        ShowLabWarning("ADDLINKTURNOFF");
        return;
    }
    double at[3];
    if (wire < 0) {
        if (!socket) {
            m_model.TakeModifiedFlags();
            return;
        }
        if (!m_model.GetSocketPosition(socketId, at)) return;
        if (socket->IsConnector()) {
            ShowLabWarning("LINKCABLEERROR");
            return;
        }
        unsigned colour = 255;
        double radius = 0.75;
        if (CEDeviceFrame* frame = CEDeviceFrame::GetActive()) frame->GetWireStyle(colour, radius);
        const int made = m_model.NewWire(colour, radius);
        // Both ends start on the terminal; the second one then follows the pointer.
        m_model.AddWirePoint(made, at, 0, 0);
        m_model.AddWirePoint(made, at, 0, 0);
        double footprint[4];
        if (m_model.GetElementFootprint(socketId, footprint)) m_model.SelectLayoutRegion(at, footprint);
        return;
    }
    double first[3], last[3];
    if (socket && !m_model.LayoutClaims(point) && m_model.GetSocketPosition(socketId, at) &&
        m_model.GetWireFirstPoint(wire, first) && m_model.GetWireLastPoint(wire, last)) {
        if (socket->IsConnector()) {
            ShowLabWarning("LINKCABLEERROR");
            return;
        }
        const int finished = m_model.FinishWireAt(wire, socketId, point);
        if (finished == 1) m_model.TakeModifiedFlags();
        m_model.SelectItem(4, socketId);
        if (finished) return;
    }
    // A bend: the moving end stays here and a new one follows the pointer (along the ducts on a
    // cabinet layout).
    m_model.AddWireBend(wire, point);
}

void CEDeviceView::ShowLabWarning(const char* key) {
    ShowMessage(g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", key), "", kt::MB_OK);
    setFocus();
}

void CEDeviceView::EndGesture() {
    m_buttonState = 0;
    m_dragged = m_grabbed = m_grabbedKnot = false;
    Redraw();
}

void CEDeviceView::focusOutEvent(QFocusEvent* event) {
    // A gesture cut short leaves no element in a moved but unchecked place: every drag step is
    // checked as it is made, so only the gesture state goes.
    if (m_buttonState) EndGesture();
    kt::MessageWindow<QOpenGLWidget>::focusOutEvent(event);
}
