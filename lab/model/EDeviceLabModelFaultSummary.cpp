// Starting a fault exercise: the teacher's marks become the fault lists the lab file carries and
// the faults are planted again; for every faulted wire the terminal pairs it joined are recorded,
// so that the student's own wiring between them can stand in for it. Also the link partners the
// devices' self-checks read, and the device-type runs of the library's parameter faults.
#include "lab/model/EDeviceLabModel.h"

#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <algorithm>
#include <strings.h>
#include <unordered_map>

namespace {

bool SameNoCase(const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

int CEDeviceLabModel::FormatFaultSummary() {
    m_faultDevices.clear();
    m_faultLines.clear();
    m_lineRelations.clear();
    m_lineInfos.clear();
    for (const auto& e : m_elements)
        if (e->HasFault()) m_faultDevices.push_back({e->GetEID(), 0, e->GetFaultScore()});
    for (const auto& line : m_lines) {
        if (!line->GetLineState()) continue;
        line->RestoreFault();
        m_faultLines.push_back({line->GetLineId(), 0, line->GetDrawFlag()});
        RecordWireRelations(line->GetLineId());
    }
    ApplyParamFaults();
    // A planted parameter is wrong now: its row is a fault with the points set for it, which the
    // lab file keeps.
    for (const tag_ParamStruct& entry : m_faultParamList) {
        const int i = HasElement(entry.elementId) ? FindParamItem(entry.elementId, entry.paramId) : -1;
        if (i < 0) continue;
        tag_PARAMLISTITEM& row = m_paramItems[static_cast<size_t>(i)];
        if (IsParamStandard(row.elementId, row.paramId, row.paramText)) continue;
        row.faulty = 1;
        row.points = entry.points;
    }
    RequestReset();
    return 1;
}

int CEDeviceLabModel::CollectWireEndNet(CEDevicePLine* line, std::vector<CEDeviceLinkSocket*>& list, int which) {
    if (!line) return 1;
    CEDeviceLinkSocket* end = which == 0 ? line->GetEndA() : line->GetEndB();
    CEDeviceLinkSocket* other = which == 0 ? line->GetEndB() : line->GetEndA();
    if (!end) return 1;
    end->ClearLinkedIds();
    end->AddLinkedId(end->GetId());
    list.push_back(end);
    if (CLibElem* owner = end->GetOwner()) owner->CollectNetSockets(end, other, list);
    return 1;
}

void CEDeviceLabModel::RecordWireRelations(int lineId) {
    CEDevicePLine* line = FindLine(lineId);
    if (!line) return;
    auto side = [&](int which) {
        std::vector<CEDeviceLinkSocket*> net;
        CollectWireEndNet(line, net, which);
        if (!net.empty()) {
            net.front()->ClearLinkedIds();
            if (net.size() >= 2) net.erase(net.begin());
        }
        return net;
    };
    const std::vector<CEDeviceLinkSocket*> ends = side(1);
    const std::vector<CEDeviceLinkSocket*> starts = side(0);
    for (CEDeviceLinkSocket* e : ends) {
        for (CEDeviceLinkSocket* s : starts) {
            if (s == e) continue;
            CEDeviceLinkSocket* first = nullptr;
            CEDeviceLinkSocket* second = nullptr;
            if (e->IsLinkState0()) {
                if (s->IsLinkState0()) continue;
                first = s, second = e;
            } else {
                if (s->IsLinkState1()) continue;
                first = e, second = s;
            }
            const int id = AddLineInfo(first->GetOwnerElem(), second->GetOwnerElem(), first->GetName(), second->GetName());
            const bool known = std::any_of(m_lineRelations.begin(), m_lineRelations.end(), [&](const tag_LineRelationStruct& r) {
                return r.lineId == lineId && r.infoId == id;
            });
            if (!known) m_lineRelations.push_back({lineId, id});
        }
    }
}

void CEDeviceLabModel::DistributeLineLinks() {
    // The first terminal with an id in element order, as FindSocket gives it.
    std::unordered_map<int, CEDeviceLinkSocket*> byId;
    for (const auto& e : m_elements)
        for (CEDeviceLinkSocket* s : e->GetSockets()) byId.emplace(s->GetId(), s);
    const auto socket = [&](int id) -> CEDeviceLinkSocket* {
        if (id < 0) return nullptr;
        const auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    };
    for (const auto& e : m_elements) {
        e->ResetSourcePairs();
        for (CEDeviceLinkSocket* t : e->GetSockets()) {
            if (!t->IsLinkState0() && !t->IsLinkState1()) continue;
            const int id = t->GetId();
            for (const tag_LineLinkedInfoStruct& link : m_lineLinks) {
                if (link.socketId >= 0 && link.socketId == id) {
                    e->SetSourcePair(t, socket(link.partnerId));
                    break;
                }
                if (link.partnerId >= 0 && link.partnerId == id) {
                    e->SetSourcePair(t, socket(link.socketId));
                    break;
                }
            }
        }
    }
}

bool CEDeviceLabModel::ListParamDeviceRuns(std::vector<int>& positions, size_t capacity) const {
    positions.clear();
    std::string last;
    const auto& params = m_faultLibrary.GetFaultParams();
    for (size_t i = 0; i < params.size() && positions.size() < capacity; ++i) {
        const std::string type = params[i]->GetSystemName();
        if (SameNoCase(type, last)) continue;
        last = type;
        positions.push_back(static_cast<int>(i));
    }
    return !positions.empty();
}
