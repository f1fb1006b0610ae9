// Fault marks on devices and wires (set by the teacher, replaced and restored by the student),
// their counts and sums, and the lists the repair check builds from the lab.
#include "lab/model/EDeviceLabModel.h"

#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <strings.h>

#include <climits>

namespace {

// Teacher and student actions reach a device or wire by its id, change its marks and flag the lab
// for redrawing; an id that finds nothing leaves the lab unmarked. The counters and sums read the
// marks straight from the devices and wires, so they hold no totals that could go stale. The
// repair check works on lists filled beforehand: fault rows get their flags here, and the recorded
// terminal pairs let another wire count as the repair.
bool SameNoCase(const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

// ---- marks by id -------------------------------------------------------------------------------

void CEDeviceLabModel::SetFault(int id, int kind) {
    // Kind 0 looks the id up among the devices, kind 1 among the lines, and other kinds do
    // nothing. The comma keeps SetNeedsRedraw under the if, so an unknown id does not mark the lab
    // as changed.
    if (kind == 0) {
        if (CLibElem* e = FindElement(id)) e->SetFault(), SetNeedsRedraw(1);
    } else if (kind == 1) {
        if (CEDevicePLine* line = FindLine(id)) line->SetFault(), SetNeedsRedraw(1);
    }
}

// Every mark below is a change of the lab that is not saved yet.
void CEDeviceLabModel::SetElementFaultPoints(int eid, int points) {
    if (CLibElem* e = FindElement(eid)) e->SetFaultScore(points), SetNeedsRedraw(1);
}

void CEDeviceLabModel::SetLineFaultPoints(int lineId, int points) {
    if (CEDevicePLine* line = FindLine(lineId)) line->SetFaultNumber(points), SetNeedsRedraw(1);
}

void CEDeviceLabModel::ReplaceElement(int eid) {
    if (CLibElem* e = FindElement(eid)) {
        // The score stays untouched, so the device keeps its points after the replacement. The
        // changed mark is what UpdateDeviceParamFlags later turns into the flag of the device's
        // fault row.
        e->SetDamaged(0);
        e->MarkChanged();
        SetNeedsRedraw(1);
    }
}

void CEDeviceLabModel::ReplaceLine(int lineId) {
    if (CEDevicePLine* line = FindLine(lineId)) {
        line->SetBrokenFlag(0);
        line->MarkReplaced();
        SetNeedsRedraw(1);
    }
}

void CEDeviceLabModel::RestoreElement(int eid) {
    if (CLibElem* e = FindElement(eid)) {
        // Reverses both steps of ReplaceElement, so the device no longer counts as changed.
        e->RestoreFault();
        e->ClearChanged();
        SetNeedsRedraw(1);
    }
}

void CEDeviceLabModel::RestoreLine(int lineId) {
    if (CEDevicePLine* line = FindLine(lineId)) {
        line->RestoreFault();
        line->ClearReplaced();
        SetNeedsRedraw(1);
    }
}

void CEDeviceLabModel::ClearElementFault(int eid) {
    if (CLibElem* e = FindElement(eid)) {
        // Mark and points go together here, unlike in ReplaceElement, which leaves the points.
        e->ClearFault();
        e->SetFaultScore(0);
        SetNeedsRedraw(1);
    }
}

void CEDeviceLabModel::ClearLineFault(int lineId) {
    if (CEDevicePLine* line = FindLine(lineId)) {
        line->SetFaultNumber(0);
        line->ClearFault();
        SetNeedsRedraw(1);
    }
}

// ---- counts and sums ---------------------------------------------------------------------------

int CEDeviceLabModel::CountUnscoredElementFaults() const {
    int n = 0;
    for (const auto& e : m_elements)
        if (e->HasFault() && e->GetFaultScore() == 0) ++n;
    return n;
}

int CEDeviceLabModel::CountUnscoredWireFaults() const {
    int n = 0;
    for (const auto& line : m_lines)
        if (!line->IsCable() && line->GetLineState() && line->GetDrawFlag() == 0) ++n;
    return n;
}

int CEDeviceLabModel::CountUnscoredCableFaults() const {
    int n = 0;
    // Points of zero or below count as unscored here: a faulted cable carrying -1 is counted.
    for (const auto& line : m_lines)
        if (line->IsCable() && line->GetLineState() && line->GetDrawFlag() <= 0) ++n;
    return n;
}

void CEDeviceLabModel::SumFaultPoints(int type, int& count, int& sum) const {
    // Both results start at zero, so an unknown type reports 0 and 0. Types 0 and 1 count a fault
    // even without points: two faulted devices with 5 and 0 points give count 2 and sum 5. Type 1
    // takes wires and cables together.
    count = sum = 0;
    if (type == 0) {
        for (const auto& e : m_elements)
            if (e->HasFault()) ++count, sum += e->GetFaultScore();
    } else if (type == 1) {
        for (const auto& line : m_lines)
            if (line->GetLineState()) ++count, sum += line->GetDrawFlag();
    } else if (type == 2) {
        // The points of a parameter fault are in values[1]; a row without positive points adds to
        // neither result.
        for (const auto& e : m_elements)
            for (const tag_ParamItem& p : e->GetParamFaults())
                if (p.values[1] > 0) ++count, sum += p.values[1];
    }
}

// ---- repair lists ------------------------------------------------------------------------------

void CEDeviceLabModel::UpdateDeviceParamFlags() {
    for (tag_DeviceStruct& record : m_faultDevices) {
        // A device that has since been deleted is not found, and its row gets 0.
        const CLibElem* e = FindElement(record.id);
        record.flag = e && e->IsChanged() ? 1 : 0;
    }
}

int CEDeviceLabModel::IsFaultLineRepaired(int lineId) const {
    // The faulted wire itself being intact settles it before the recorded pairs are looked at.
    for (const auto& line : m_lines)
        if (line->GetLineId() == lineId && line->IsIntact()) return 1;
    // A wire of the student's own between the two terminals of one of the wire-end pairs stands
    // in for the broken wire.
    for (const tag_LineRelationStruct& relation : m_lineRelations) {
        if (relation.lineId != lineId) continue;
        for (const tag_LineInfoStruct& info : m_lineInfos) {
            if (info.id != relation.infoId) continue;
            // The pairs hold device ids and terminal names, not pointers, so a deleted device only
            // makes its pair drop out; another pair may still prove the repair.
            const CEDeviceLinkSocket* a = FindSocketByName(info.elementId1, info.name1);
            const CEDeviceLinkSocket* b = FindSocketByName(info.elementId2, info.name2);
            if (!a || !b) continue;
            // Looking at the wires of one terminal is enough, since ConnectLine enters a wire at
            // both. For faulted wire 7, an intact plain wire 12 joining a and b gives 1; wire 7
            // itself and cables do not.
            for (const CEDevicePLine* w : a->GetWires())
                if (w->GetLineId() != lineId && !w->IsCable() && w->IsIntact() && w->FindOppositeSocket(a) == b) return 1;
        }
    }
    return 0;
}

void CEDeviceLabModel::MarkRepairedLines() {
    // The flag is worked out afresh on each call, so a repair that was undone falls back to 0.
    for (tag_DeviceStruct& record : m_faultLines) record.flag = IsFaultLineRepaired(record.id);
}

void CEDeviceLabModel::RebuildLineLinks() {
    m_lineLinks.clear();
    for (const auto& e : m_elements)
        for (CEDeviceLinkSocket* s : e->GetSockets()) {
            if (!s->IsLinkState0()) continue;
            const CEDeviceLinkSocket* driver = e->FindLinkedDriver(s);
            // A terminal without a driver still gets a row, with -1 as partner.
            // DistributeLineLinks turns that into a null partner.
            m_lineLinks.push_back({s->GetId(), driver ? driver->GetId() : -1});
        }
}

void CEDeviceLabModel::ClearFaultLists() {
    m_faultDevices.clear();
    m_faultRecords.clear();
    m_lineInfos.clear();
    m_faultLines.clear();
    m_lineRelations.clear();
    m_faultParamList.clear();
}

void CEDeviceLabModel::ClearFaultExercise() {
    ClearFaultLists();
    // The lists above are what a new round refills; this goes further and drops the links,
    // parameter rows, scores and the counts GetFaultHintValues returns.
    m_faultLinks.clear();
    m_lineLinks.clear();
    m_paramItems.clear();
    m_scores.clear();
    m_faultDeviceCount = m_faultLineCount = m_faultParamCount = 0;
}

// ---- lookups -----------------------------------------------------------------------------------

void CEDeviceLabModel::FindLineInfo(int eid1, int eid2, const std::string& name1, const std::string& name2, int& found,
                                    int& id) const {
    // Besides searching, the loop finds the next id to use: ids 0, 1 and 4 give 5, and an empty
    // list gives 0 because the start value is negative.
    int largest = -99999;
    for (const tag_LineInfoStruct& info : m_lineInfos) {
        if (info.id > largest) largest = info.id;
        // The pair is ordered: devices 1 and 2 do not match an entry for 2 and 1.
        // RecordWireRelations therefore puts the two terminals in order by link state before it
        // asks for an entry.
        if (info.elementId1 == eid1 && info.elementId2 == eid2 && SameNoCase(info.name1, name1) &&
            SameNoCase(info.name2, name2)) {
            found = 1;
            id = info.id;
            return;
        }
    }
    found = 0;
    // INT_MAX is held, since adding one would overflow a signed int.
    id = largest < 0 ? 0 : (largest == INT_MAX ? INT_MAX : largest + 1);
}

std::string CEDeviceLabModel::GetFaultParamDeviceType(int index) const {
    const auto& params = m_faultLibrary.GetFaultParams();
    // The index counts in the library's parameter list, as the positions from ListParamDeviceRuns
    // do; outside it the type is empty.
    if (index < 0 || index >= static_cast<int>(params.size())) return {};
    return params[static_cast<size_t>(index)]->GetSystemName();
}

void CEDeviceLabModel::GetFaultHintValues(int& devices, int& wires, int& params) const {
    devices = m_faultDeviceCount;
    wires = m_faultLineCount;
    params = m_faultParamCount;
}
