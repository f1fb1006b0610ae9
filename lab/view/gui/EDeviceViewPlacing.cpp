// The lab view's edit modes and the placing of devices taken from the library bar.
#include "common/GlobalIni.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceView.h"
#include "lab/view/gui/LibDlgBar.h"
#include "platform/MessageBox.h"

#include <QDragEnterEvent>
#include <QMimeData>

#include <strings.h>

// Choosing the mode that is already on turns it off: m_editMode goes back to 0, otherwise it
// becomes id. An id that is none of the three modes still resets the pending wire and
// m_reselectLineId, then returns without a redraw.
void CEDeviceView::OnEditModeCommand(int id) {
    m_timers.KillHoverTimer();
    // A mode change leaves no half-laid wire and no wire's end waiting for its terminal.
    m_model.DiscardPendingWire();
    m_reselectLineId = -1;
    CEDeviceFrame* frame = CEDeviceFrame::GetActive();
    if (id == CLibDlgBar::kPlaceMode) {
        if (m_editMode == id) {
            m_editMode = 0;
            if (frame) frame->ShowLibraryBar(m_editMode, 0);
            m_model.DestroyGhost();
        } else {
            m_editMode = id;
            if (frame) frame->ShowLibraryBar(id, 1);
            m_viewTool = 0;
            m_model.DestroyPendingCable();
            m_model.DestroyGhost();
        }
    } else if (id == CLibDlgBar::kWireMode || id == CLibDlgBar::kSelectMode) {
        if (m_editMode == id) {
            m_editMode = 0;
            if (id == CLibDlgBar::kWireMode && frame) frame->ShowLibraryBar(m_editMode, 0);
        } else {
            m_model.TakeModifiedFlags();
            // A probe in the hand goes back into the meter before the mode changes.
            SetProbeMode(0);
            if (id == CLibDlgBar::kSelectMode) m_model.ClearSocketHighlights();
            m_editMode = id;
            m_viewTool = 0;
            m_model.DestroyGhost();
            if (frame) {
                frame->ClearLibrarySelection();
                if (id == CLibDlgBar::kWireMode) frame->ShowLibraryBar(id, 1);
            }
        }
        m_model.DestroyPendingCable();
        // Told after the toggle, the bar gets (id, 1) when the select mode starts and (0, 0) when
        // it ends.
        if (id == CLibDlgBar::kSelectMode && frame) frame->ShowLibraryBar(m_editMode, m_editMode ? 1 : 0);
    } else {
        return;
    }
    Redraw();
    setFocus();
}

void CEDeviceView::OnLibraryBarClosed() {
    // Wire and select modes outlive the bar; only placing ends with it.
    if (m_editMode == CLibDlgBar::kPlaceMode) m_editMode = 0;
    if (m_model.HasNoGhost()) return;
    m_model.DestroyGhost();
    Redraw();
}

void CEDeviceView::DropPendingPlacement() {
    if (m_model.HasNoGhost()) return;
    m_model.DestroyGhost();
    Redraw();
}

void CEDeviceView::ClientToWorld(QPoint client, double world[3]) const {
    // Qt counts y from the top, the unprojection from the bottom, and both are scaled: at height
    // 600 and ratio 2, client (100, 150) becomes (200, 900).
    const double r = PixelRatio();
    world[0] = world[1] = world[2] = 0.0;
    UnprojectPoint(client.x() * r, (height() - client.y()) * r, 0.5, world);
}

// Gives true when a ghost exists afterwards. The early false leaves an existing ghost as it is.
bool CEDeviceView::TrackPlacingPreview(QPoint client) {
    CEDeviceFrame* frame = CEDeviceFrame::GetActive();
    std::string type;
    if (m_editMode != CLibDlgBar::kPlaceMode || !frame || !frame->TakePickedDeviceType(type) || type.empty()) return false;
    double point[3];
    ClientToWorld(client, point);
    MakeGLCurrent();
    // Type names match without regard to case. A ghost of the same type only moves; for another
    // type AddEDevice is asked for a new one.
    if (!m_model.HasNoGhost() && strcasecmp(m_model.GetGhostType().c_str(), type.c_str()) == 0) {
        setFocus();
        m_model.MoveGhost(point);
    } else if (m_placingAllowed) {
        // A refusal is kept in the flag, so further pointer moves do not ask again and PlaceDevice
        // gives false too.
        m_placingAllowed = m_model.AddEDevice(point, type, 1);
    }
    Redraw();
    return !m_model.HasNoGhost();
}

bool CEDeviceView::PlaceDevice(QPoint client) {
    CEDeviceFrame* frame = CEDeviceFrame::GetActive();
    std::string type;
    if (m_editMode != CLibDlgBar::kPlaceMode || !frame || !frame->TakePickedDeviceType(type) || type.empty()) return false;
    // Tested after the type, so the message appears only when there is a device to place.
    if (m_model.GetMainSwitchState()) {
        ShowMessage(g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "ADDDVICETURNOFF"), "", kt::MB_OK);
        return false;
    }
    if (!m_placingAllowed) return false;
    double point[3];
    ClientToWorld(client, point);
    MakeGLCurrent();
    // The last argument 0 asks for the device itself, where the preview passes 1.
    return m_model.AddEDevice(point, type, 0) != 0;
}

// ---- a device dragged from the library bar -------------------------------------------------------

void CEDeviceView::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasFormat(CLibDlgBar::kDeviceMimeType) || m_editMode != CLibDlgBar::kPlaceMode) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    TrackPlacingPreview(event->position().toPoint());
}

void CEDeviceView::dragMoveEvent(QDragMoveEvent* event) {
    if (!event->mimeData()->hasFormat(CLibDlgBar::kDeviceMimeType)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The edit mode is not tested here because TrackPlacingPreview does it.
    TrackPlacingPreview(event->position().toPoint());
}

void CEDeviceView::dragLeaveEvent(QDragLeaveEvent* event) {
    event->accept();
    DropPendingPlacement();
}

void CEDeviceView::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasFormat(CLibDlgBar::kDeviceMimeType)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The result is not used: the drop is already accepted, and the ghost goes whether or not a
    // device was placed.
    PlaceDevice(event->position().toPoint());
    // The drag ends here: no preview is left behind the placed device.
    m_model.DestroyGhost();
    Redraw();
    setFocus();
}
