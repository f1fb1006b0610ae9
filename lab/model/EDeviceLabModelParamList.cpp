// The parameter list of the fault exercises: one row per device of the lab and library parameter
// fault of its device type, with whether the device's value is wrong and what the fault is worth.
#include "lab/model/EDeviceLabModel.h"

#include <strings.h>

namespace {

bool SameNoCase(const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

int CEDeviceLabModel::FindParamItem(int eid, int paramId) const {
    for (size_t i = 0; i < m_paramItems.size(); ++i)
        if (m_paramItems[i].elementId == eid && m_paramItems[i].paramId == paramId) return static_cast<int>(i);
    return -1;
}

int CEDeviceLabModel::GetElementParamValue(int eid, int paramId) const {
    for (const tag_ParamStruct& p : m_faultParamList)
        if (p.elementId == eid && p.paramId == paramId) return p.points;
    return 0;
}

// Like the marks on devices and wires, a change of the lab that is not saved yet.
void CEDeviceLabModel::SetParamFault(int eid, int paramId, int points) {
    SetNeedsRedraw(1);
    for (tag_ParamStruct& p : m_faultParamList)
        if (p.elementId == eid && p.paramId == paramId) {
            p.points = points;
            return;
        }
    m_faultParamList.push_back({eid, paramId, 0, points, 0});
}

void CEDeviceLabModel::ClearParamFault(int eid, int paramId) {
    SetNeedsRedraw(1);
    std::erase_if(m_faultParamList, [&](const tag_ParamStruct& p) { return p.elementId == eid && p.paramId == paramId; });
}

// The exercise's fault on this parameter, set by the teacher or read with the lab.
static const tag_ParamStruct* ExerciseFault(const std::vector<tag_ParamStruct>& list, int eid, int paramId) {
    for (const tag_ParamStruct& p : list)
        if (p.elementId == eid && p.paramId == paramId) return &p;
    return nullptr;
}

int CEDeviceLabModel::CountUnscoredParamFaults() const {
    int n = 0;
    for (const tag_PARAMLISTITEM& row : m_paramItems)
        if (HasElement(row.elementId) && row.faulty && row.points < 1) ++n;
    return n;
}

void CEDeviceLabModel::RebuildParamList(int rebuildAll) {
    std::vector<int> runs;
    if (!ListParamDeviceRuns(runs)) return;
    if (rebuildAll) m_paramItems.clear();
    const auto& params = m_faultLibrary.GetFaultParams();
    for (int start : runs) {
        const std::string type = params[static_cast<size_t>(start)]->GetSystemName();
        for (const auto& e : m_elements) {
            if (!SameNoCase(e->GetTypeName(), type)) continue;
            const int eid = e->GetEID();
            for (const auto& p : params) {
                if (!SameNoCase(p->GetSystemName(), type)) continue;
                const int i = FindParamItem(eid, p->GetId());
                if (!rebuildAll && i >= 0) {
                    tag_PARAMLISTITEM& row = m_paramItems[static_cast<size_t>(i)];
                    row.deviceName = e->GetName();
                    row.deviceTip = e->GetTipText();
                    row.paramText = p->GetName();
                    row.paramDesc = p->GetDesc();
                    if (IsParamStandard(row.elementId, row.paramId, row.paramText)) {
                        // A set fault stays one at its standard value, not planted yet or put right
                        // by the student: its file entry and its score depend on the row.
                        const tag_ParamStruct* fault = ExerciseFault(m_faultParamList, eid, p->GetId());
                        row.points = fault ? fault->points : 0;
                        row.faulty = fault ? 1 : 0;
                    } else {
                        row.faulty = 1;
                    }
                    continue;
                }
                tag_PARAMLISTITEM row;
                row.elementId = eid;
                row.deviceName = e->GetName();
                row.deviceTip = e->GetTipText();
                row.paramText = p->GetName();
                row.paramDesc = p->GetDesc();
                row.paramId = p->GetId();
                if (IsParamStandard(eid, p->GetId(), p->GetName())) {
                    const tag_ParamStruct* fault = rebuildAll ? ExerciseFault(m_faultParamList, eid, p->GetId()) : nullptr;
                    row.faulty = fault ? 1 : 0;
                    row.points = fault ? fault->points : 0;
                } else {
                    row.faulty = 1;
                    row.points = rebuildAll ? GetElementParamValue(eid, p->GetId()) : 0;
                }
                m_paramItems.push_back(std::move(row));
            }
        }
    }
}
