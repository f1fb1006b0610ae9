// The score of a fault exercise: one line per faulted device, wire, parameter and device link
// with the points it is worth and those the student's repair earned, penalties for sound parts
// the student replaced, and the check that every planted fault carries points.
#include "lab/model/EDeviceLabModel.h"

#include "lab/model/LabModelHost.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"

#include <climits>
#include <cmath>

namespace {

// "有%d元器件已设故障，但未设置分值。\n" and "有%d条连线已设故障，但未设置分值" (CP936).
constexpr const char* kUnscoredDevices =
    "\xd3\xd0" "%d" "\xd4\xaa\xc6\xf7\xbc\xfe\xd2\xd1\xc9\xe8\xb9\xca\xd5\xcf\xa3\xac\xb5\xab\xce\xb4\xc9\xe8\xd6\xc3\xb7\xd6\xd6\xb5\xa1\xa3\n";
constexpr const char* kUnscoredWires =
    "\xd3\xd0" "%d" "\xcc\xf5\xc1\xac\xcf\xdf\xd2\xd1\xc9\xe8\xb9\xca\xd5\xcf\xa3\xac\xb5\xab\xce\xb4\xc9\xe8\xd6\xc3\xb7\xd6\xd6\xb5";

// A penalty weight as whole points, truncated toward zero (2.7 gives 2).
int WholePoints(double weight) {
    if (!std::isfinite(weight)) return 0;
    const double t = std::trunc(weight);
    return t >= INT_MAX ? INT_MAX : t <= -INT_MAX ? -INT_MAX : static_cast<int>(t);
}

int Clamp(long long v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

std::string SocketName(const CEDeviceLinkSocket* s) { return s ? s->GetName() : std::string(); }

// A plain wire by its two terminals; a cable, which has plugs rather than ends, by its name and the
// terminals of its first plug on each side.
std::string LineLabel(const CEDevicePLine& line) {
    if (!line.IsCable()) return SocketName(line.GetEndA()) + "::" + SocketName(line.GetEndB());
    const auto first = [](const std::vector<CCableSocket>& ends) {
        return ends.empty() ? std::string() : SocketName(ends.front().m_socket);
    };
    return line.GetCableName() + "::" + first(line.GetLeftEnds()) + "::" + first(line.GetRightEnds());
}

}  // namespace

void CEDeviceLabModel::MarkFoundDeviceLinks() {
    if (m_faultLinks.empty()) return;
    // The device checks its terminal pairs over the partners its terminals are wired to now; the
    // link-fault number the teacher set is kept.
    RebuildLineLinks();
    DistributeLineLinks();
    for (tag_DeviceLinkStruct& link : m_faultLinks) {
        link.found = 0;
        CLibElem* e = FindElement(link.elementId);
        if (!e) continue;
        const int a = e->GetDevLinkA(), b = e->GetDevLinkB();
        e->SetDevLinks(a, -1);
        e->CheckTerminalPairs();
        link.found = e->HasDevLink(1) ? 0 : 1;
        e->SetDevLinks(a, b);
    }
}

void CEDeviceLabModel::ComputeScores() {
    MarkFoundDeviceLinks();
    m_scores.clear();
    long long total = 0, got = 0;
    auto add = [&](int kind, int possible, int reached, std::string label) {
        m_scores.push_back({kind, possible, reached, std::move(label)});
        total += possible;
        got += reached;
    };
    for (const auto& e : m_elements) {
        const std::string label = e->GetName() + "::" + e->GetTipText();
        if (e->HasFault()) {
            const int points = e->GetFaultScore();
            add(0, points, e->IsDamaged() ? 0 : points, label);
        } else if (e->IsChanged()) {
            add(0, 0, -WholePoints(m_devScore), label + "OverReset");
        }
    }
    for (const auto& line : m_lines) {
        if (line->GetLineState()) {
            const int points = line->GetDrawFlag();
            const bool repaired = line->IsIntact() || IsFaultLineRepaired(line->GetLineId());
            add(1, points, repaired ? points : 0, LineLabel(*line));
        } else if (line->IsReplaced()) {
            add(1, 0, -WholePoints(m_lineScore), LineLabel(*line));
        }
    }
    for (const tag_ParamStruct& p : m_faultParamList) {
        std::string label;
        if (const CLibElem* e = FindElement(p.elementId))
            label = e->GetName() + "(" + e->GetTipText() + ")::" + GetFaultParamText(p.paramId);
        add(2, p.points, p.repaired ? p.points : 0, label);
    }
    for (const tag_DeviceLinkStruct& link : m_faultLinks) add(3, link.points, link.found ? link.points : 0, link.name + "::" + link.tip);
    m_totalPoints = Clamp(total);
    m_gotPoints = Clamp(got);
}

int CEDeviceLabModel::CheckFaultScores() {
    int devices = 0, wires = 0;
    for (const auto& e : m_elements)
        if (e->HasFault() && e->GetFaultScore() == 0) ++devices;
    for (const auto& line : m_lines)
        if (line->GetLineState() && line->GetDrawFlag() == 0) ++wires;
    std::string message;
    if (devices > 0) message = kt::FormatText(kUnscoredDevices, {devices});
    if (wires > 0) message += kt::FormatText(kUnscoredWires, {wires});
    if (message.empty()) return 1;
    Host().ShowMessage(message, "", kt::MB_OK);
    return 0;
}
