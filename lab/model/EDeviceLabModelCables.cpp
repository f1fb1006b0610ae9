// Laying a multi-core cable plug by plug: the pending cable follows the pointer, each click puts
// its next plug into a terminal that fits, and the cable joins the lab with its last plug.
#include "lab/model/EDeviceLabModel.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <strings.h>

bool CEDeviceLabModel::GetConnectorInfo(int socketId, std::string& name, int& female) const {
    const CEDeviceLinkSocket* socket = FindSocket(socketId);
    if (!socket) return false;
    name = socket->GetConnectorName();
    female = socket->IsFemale();
    return true;
}

bool CEDeviceLabModel::GetPendingCableEnd(std::string& name, int& typed) const {
    if (!m_drawingLine) return false;
    name = m_drawingLine->GetSelectedEndName();
    typed = m_drawingLine->IsSelectedEndTyped();
    return true;
}

bool CEDeviceLabModel::GetSocketPlugPose(int socketId, int& step, int& angle) const {
    const CEDeviceLinkSocket* socket = FindSocket(socketId);
    if (!socket) return false;
    socket->GetGridCell(angle, step);
    return true;
}

bool CEDeviceLabModel::IsSocketUsedByWire(int socketId) const {
    for (const auto& line : m_lines)
        if (line->IsLinkedToSocket(socketId)) return true;
    if (!m_drawingLine) return false;
    for (const auto* ends : {&m_drawingLine->GetLeftEnds(), &m_drawingLine->GetRightEnds()})
        for (const CCableSocket& end : *ends)
            if (end.m_socket && end.m_socket->GetId() == socketId) return true;
    return false;
}

bool CEDeviceLabModel::AttachCableEnd(int socketId, int step, int angle) {
    CEDeviceLinkSocket* socket = FindSocket(socketId);
    double at[3];
    if (!m_drawingLine || !socket || !GetSocketPosition(socketId, at)) return false;
    m_drawingLine->SetSelectedEndSocket(socket);
    m_drawingLine->SetSelectedEndOffset(at);
    m_drawingLine->StepSelectedEndAction(step, angle);
    m_drawingLine->SelectNextEnd();
    return true;
}

int CEDeviceLabModel::AddPendingCable() {
    if (!m_drawingLine) return -1;
    std::unique_ptr<CEDevicePLine> cable = std::move(m_drawingLine);
    cable->SetLineId(NextLineId());
    AddDrawHeight(20);
    cable->BuildCablePath();
    AddDrawHeight(-20);
    const int lineId = cable->GetLineId();
    CEDevicePLine* added = AddLine(std::move(cable));
    if (added && !m_scratchOwner) AddLinkRowOf(*added);
    SetNeedsRedraw(1);
    return lineId;
}

int CEDeviceLabModel::PlugPendingCable(int socketId) {
    const CEDeviceLinkSocket* socket = FindSocket(socketId);
    if (!m_drawingLine || !socket) return 0;
    if (socket->IsConnector()) {
        // A connector takes one plug; a plain terminal may hold several wires.
        if (IsSocketUsedByWire(socketId)) return 0;
        std::string connector, plug;
        int female = 0, typed = 0;
        if (!GetConnectorInfo(socketId, connector, female) || !GetPendingCableEnd(plug, typed)) return 0;
        // A female connector takes a plug of TYPE 0, a male one any other plug.
        if (strcasecmp(connector.c_str(), plug.c_str()) != 0 || (female != 0) == (typed != 0)) return 0;
    } else if (!m_drawingLine->GetSelectedEndWire()) {
        return 0;  // only a bare wire end goes onto a plain terminal
    }
    int step = 0, angle = 0;
    if (!GetSocketPlugPose(socketId, step, angle) || !AttachCableEnd(socketId, step, angle)) return 0;
    if (!m_drawingLine->AreAllEndsPlugged()) return 1;
    m_drawingLine->MarkAdded();
    AddPendingCable();
    return 2;
}
