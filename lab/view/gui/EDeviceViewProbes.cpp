// The lab view's side of the multimeter probes: taking one from the meter, letting it follow the
// pointer, putting it on a terminal and dropping it back.
#include "lab/multimeter/gui/EDeviceMultiMeter.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/gui/EDeviceView.h"
#include "common/GlobalIni.h"
#include "platform/MessageBox.h"
#include "ui/ToolTip2.h"

void CEDeviceView::SetProbeMode(int n) {
    if (m_probeMode) {
        // The probe in the hand goes back into the meter.
        if (CEDeviceMultiMeter* meter = CEDeviceMultiMeter::Instance()) meter->SetProbeInHolder(m_probeMode, 1);
        m_model.DropProbe(m_probeMode);
    }
    m_probeMode = n == 1 || n == 2 ? n : 0;
    if (m_probeMode) {
        MakeGLCurrent();
        if (!m_model.HoldProbe(m_probeMode)) {
            // Without the probe pictures there is nothing to hold: the probe stays in the meter.
            if (CEDeviceMultiMeter* meter = CEDeviceMultiMeter::Instance()) meter->SetProbeInHolder(m_probeMode, 1);
            m_probeMode = 0;
        }
        setFocus();
    }
    if (!m_probeMode) unsetCursor();
    Redraw();
}

void CEDeviceView::MoveHeldProbe(QPoint client) {
    double point[3];
    ClientToWorld(client, point);
    m_model.MoveHeldProbe(point);
}

void CEDeviceView::HoverWithProbe(QPoint client) {
    MoveHeldProbe(client);
    int kind = 0, id = -1;
    double at[3];
    if (PickNearest(client.x(), client.y(), 4, kind, id) && kind == 4 && m_model.GetSocketPosition(id, at)) {
        m_model.SelectItem(4, id);
        if (const CEDeviceLinkSocket* socket = m_model.FindSocket(id); socket && !socket->GetName().empty()) {
            m_tips[0]->SetTipText(socket->FormatFullName(false));
            m_tips[0]->ShowTip(QPoint(client.x(), client.y() - 10));
        }
    } else {
        m_model.ClearSocketHighlights();
        HideTip(1);
        if (PickNearest(client.x(), client.y(), 1, kind, id) && kind == 1) {
            m_timers.KillHoverTimer();
            if (!m_model.IsSelected(1, id)) {
                m_model.TakeModifiedFlags();
                m_model.SelectItem(1, id);
                HideTip(2);
                HideTip(3);
            }
        } else {
            m_model.DeselectElements();
            HideTip(4);
        }
    }
    // The probe itself is the pointer.
    setCursor(Qt::BlankCursor);
    Redraw();
}

bool CEDeviceView::RefuseProbeOnConnector(QPoint client) {
    int kind = 0, id = -1;
    if (!PickNearest(client.x(), client.y(), 4, kind, id) || kind != 4) return false;
    const CEDeviceLinkSocket* socket = m_model.FindSocket(id);
    if (!socket || !socket->IsConnector()) return false;
    ShowMessage(g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "UNMEASURE"),
                g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "MIXLINKTIP"), kt::MB_OK);
    setFocus();
    return true;
}

void CEDeviceView::PutHeldProbeDown(QPoint client) {
    int kind = 0, id = -1;
    if (!PickNearest(client.x(), client.y(), 4, kind, id) || kind != 4) return;
    const int probe = m_probeMode;
    MakeGLCurrent();
    if (!m_model.PutProbeOnSocket(probe, id)) return;
    m_model.ClearSocketHighlights();
    HideTip(1);
    // On a terminal the probe is out of the meter's holder; only the mode ends.
    m_probeMode = 0;
    unsetCursor();
    if (CEDeviceMultiMeter* meter = CEDeviceMultiMeter::Instance()) meter->SetProbeInHolder(probe, 0);
    if (!m_model.GetMultimeterReading())
        ShowMessage(g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "MIXLINK"),
                    g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "MIXLINKTIP"), kt::MB_OK);
}

void CEDeviceView::LiftProbe(int eid) {
    m_model.TakeModifiedFlags();
    const int probe = m_model.DetachProbeFromElement(eid);
    if (!probe) return;
    SetProbeMode(probe);
    m_model.GetMultimeterReading();
}
