// The lab view's commands that delete the selected element or wire, move a wire's end to another
// terminal and open their property dialogs, and the dialogs the lab model asks for.
#include "lab/view/gui/EDeviceView.h"

#include "common/GlobalIni.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDevicePropDialogs.h"
#include "lab/view/gui/LibDlgBar.h"
#include "platform/MessageBox.h"

#include <utility>

namespace {

// OnEditCommand switches on these five ids, and it returns false for any other id. ShowContextMenu
// greys entry 9204 by its bare number, so a change of kDeleteElement has to be made there too.
constexpr int kDeleteWire = 9203;
constexpr int kDeleteElement = 9204;
constexpr int kReselectWireEnd = 32950;
constexpr int kWireProperties = 30187;
constexpr int kElementProperties = 30188;

// Gives null without an active frame, so callers test the pointer before each use.
CLibDlgBar* Bar() {
    CEDeviceFrame* frame = CEDeviceFrame::GetActive();
    return frame ? frame->GetLibraryBar() : nullptr;
}

}  // namespace

// True means that the id was one of these commands, even when it was refused or had nothing to act
// on. False leaves the id to the caller.
bool CEDeviceView::OnEditCommand(int id) {
    int kind = -1, selected = -1;
    m_model.GetSelection(kind, selected);
    switch (id) {
    case kDeleteWire:
    case kDeleteElement:
        // The power is tested before the selection, so the refusal shows with nothing selected.
        if (m_model.GetMainSwitchState()) {
            ShowLabWarning(id == kDeleteWire ? "DELLINKTURNOFF" : "DELDEVTURNOFF");
            return true;
        }
        // Selection kind 1 is an element and 2 a wire. Command 9203 with an element selected ends
        // here: taken, but without effect.
        if (kind != (id == kDeleteWire ? 2 : 1)) return true;
    {
        MakeGLCurrent();
        // Both counts are compared with those after the deletion, so a reset is asked for only
        // when something really went.
        const size_t lines = m_model.GetLines().size(), elements = m_model.GetElements().size();
        id == kDeleteWire ? m_model.DeleteLink(selected) : m_model.DeleteDevice(selected);
        // A wire walk cancelled half way has still deleted the wires confirmed before.
        if (m_model.GetLines().size() != lines || m_model.GetElements().size() != elements) m_model.RequestReset();
        HideAllTips();
        break;
    }
    // This only arms the move. ReleaseWireMode passes the next left click to
    // ReleaseReselectedWireEnd while the id is 0 or more; a right click sets it back to -1. A
    // cable's wire is not armed.
    case kReselectWireEnd:
        if (m_model.GetMainSwitchState()) {
            ShowLabWarning("DELLINKTURNOFF");
            return true;
        }
        // The wire stays on its terminal until the student has clicked the new one.
        m_reselectLineId = kind == 2 && !m_model.IsWireCable(selected) ? selected : -1;
        break;
    case kWireProperties:
        if (kind == 2) m_model.ShowLineProperties(selected);
        break;
    case kElementProperties:
        if (kind == 1) m_model.EditDeviceProperties(selected);
        break;
    default: return false;
    }
    Redraw();
    return true;
}

// Going through OnEditCommand keeps the power check for this path too. With nothing selected it
// ends silently, even with the power on.
void CEDeviceView::DeleteSelection() {
    int kind = -1, selected = -1;
    m_model.GetSelection(kind, selected);
    if (kind == 1 || kind == 2) OnEditCommand(kind == 1 ? kDeleteElement : kDeleteWire);
}

// The id is cleared before any test, so a click that misses or is refused also ends the move, and
// the command has to be chosen again.
void CEDeviceView::ReleaseReselectedWireEnd(QPoint client) {
    const int line = std::exchange(m_reselectLineId, -1);
    int kind = 0, socketId = -1;
    if (!PickNearest(client.x(), client.y(), 4, kind, socketId) || kind != 4) return;
    const CEDeviceLinkSocket* socket = m_model.FindSocket(socketId);
    if (!socket) return;
    // The power is tested again because the main switch may have been turned on between the
    // command and this click.
    if (m_model.GetMainSwitchState()) return ShowLabWarning("ADDLINKTURNOFF");
    if (socket->IsConnector()) return ShowLabWarning("LINKCABLEERROR");
    if (!m_model.ReselectWireEnd(line, socketId)) return;
    m_model.SelectItem(4, socketId);
    HideAllTips();
    m_model.Update(1);
}

// The number goes in as the dialog's start value and is overwritten only on acceptance; after a
// cancel the caller's text is unchanged.
bool CEDeviceView::EditDeviceNumber(int kind, const std::string& deviceText, std::string& number) {
    CEDeviceDevicePropDlg dialog(this);
    dialog.SetData(kind, deviceText, number);
    if (dialog.exec() != QDialog::Accepted) return false;
    number = dialog.GetNumber();
    return true;
}

bool CEDeviceView::EditLineProperties(tag_LineProperties& properties) {
    CEDeviceLinePropDlg dialog(this);
    dialog.SetData(properties);
    if (dialog.exec() != QDialog::Accepted) return false;
    properties = dialog.GetData();
    return true;
}

// Tips count from 1 here but from 0 in m_tips: tip 4 is m_tips[3].
void CEDeviceView::HideAllTips() {
    for (int tip = 1; tip <= kTipCount; ++tip) HideTip(tip);
}

// Without a library bar the label is simply dropped.
void CEDeviceView::SetElementRowLabel(int id, const std::string& label) {
    if (CLibDlgBar* bar = Bar()) bar->SetElementRowLabel(id, label);
}

void CEDeviceView::SetLinkRowLabel(int id, const std::string& label) {
    if (CLibDlgBar* bar = Bar()) bar->SetLinkRowLabel(id, label);
}
