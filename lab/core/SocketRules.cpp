// Power rules of the wiring lab: the rule, the rule set of a device type and its check.
#include "lab/core/LibElem.h"
#include "lab/core/SockRuleItem.h"
#include "lab/view/EDeviceLinkSocket.h"

#include "common/GlobalIni.h"

#include <strings.h>

#include <algorithm>

namespace {

bool SameText(const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) == 0; }

std::string LabFaultText(const char* key) { return g_LangMain.GetValueNoMark("FAULTINFO", key); }

std::string SupplyingType(const CEDeviceLinkSocket* terminal) {
    const CLibElem* owner = terminal ? terminal->GetOwner() : nullptr;
    return owner ? CSocketRule::TypeOfUniqueName(owner->GetUniqueName()) : std::string();
}

}  // namespace

// The last underscore splits the name, so a type may itself hold underscores: "KA_1_12" gives
// "KA_1".
std::string CSocketRule::TypeOfUniqueName(const std::string& uniqueName) {
    size_t underscore = uniqueName.rfind('_');
    return underscore == std::string::npos ? std::string() : uniqueName.substr(0, underscore);
}

// The kind picks which of port, supplying type, supplying terminal name and link state are
// compared; a null terminal or an unset kind never matches.
int CSocketRule::Matches(const CEDeviceLinkSocket* powered, const CEDeviceLinkSocket* supplying) const {
    if (!powered || !supplying) return 0;
    std::string type = SupplyingType(supplying);
    switch (m_kind) {
    case kPortSocket:
        return SameText(powered->GetName(), m_port) && SameText(type, m_device) && SameText(supplying->GetName(), m_socket);
    case kPort:
        return SameText(powered->GetName(), m_port);
    case kInput:
        return SameText(type, m_device) && (powered->IsLinkState0() || supplying->IsLinkState1());
    case kInputSocket:
        return SameText(supplying->GetName(), m_socket) && SameText(type, m_device) && powered->IsLinkState0();
    default:
        return 0;
    }
}

// Looks at the powered side alone: input kinds test link state 0, port kinds test the name, and a
// terminal outside the rule gets an empty text.
std::string CSocketRule::GetRequiredDevice(const CEDeviceLinkSocket* terminal) const {
    if (!terminal) return {};
    switch (m_kind) {
    case kInput:
    case kInputSocket:
        return terminal->IsLinkState0() ? m_device : std::string();
    case kPortSocket:
    case kPort:
        return SameText(terminal->GetName(), m_port) ? m_device : std::string();
    default:
        return {};
    }
}

// The flag is set here alone, so it stays in step with the name. The empty test comes first
// because back() needs at least one character.
void CSockRuleItem::SetName(const std::string& name) {
    m_name = name;
    m_wildcard = !name.empty() && name.back() == '*' ? 1 : 0;
}

bool CSockRuleItem::MatchesType(const std::string& type) const {
    // The flag implies at least the "*", so size() - 1 cannot wrap. "KA*" is found in "XKA1"; a
    // lone "*" leaves an empty text, which occurs in every type.
    if (m_wildcard) return type.find(m_name.substr(0, m_name.size() - 1)) != std::string::npos;
    return SameText(m_name, type);
}

// Rules keep the order of these calls, which decides the first hit in GetPowerDevice. Port "in"
// with an empty socket gives kind 2, port "L1" with socket "2" gives kind 0.
void CSockRuleItem::AddRule(const std::string& port, const std::string& device, const std::string& socket) {
    bool input = SameText(port, "IN");
    int kind = input ? (socket.empty() ? CSocketRule::kInput : CSocketRule::kInputSocket)
                     : (socket.empty() ? CSocketRule::kPort : CSocketRule::kPortSocket);
    m_rules.push_back(std::make_unique<CSocketRule>(port, device, socket, kind));
}

void CSockRuleItem::AddPowerPair(CEDeviceLinkSocket* powered, CEDeviceLinkSocket* supplying) {
    m_pairs.push_back(std::make_unique<CSocketPowerPairs>(powered, supplying));
}

std::string CSockRuleItem::GetPowerDevice(const CEDeviceLinkSocket* terminal) const {
    if (!terminal) return {};
    for (const auto& rule : m_rules)
        if (SameText(rule->GetPort(), terminal->GetName())) return rule->GetDevice();
    for (const auto& rule : m_rules)
        if (!rule->IsPortRule()) return rule->GetDevice();
    return {};
}

int CSockRuleItem::CheckWiring(std::string& message, int enabled) const {
    message.clear();
    if (!enabled) return 1;
    if (m_pairs.empty()) {
        message = m_name + LabFaultText("ERRDEVICENOPOWER") + "\n";
        return 0;
    }
    // Only the first pair is asked for its owner, so all pairs must belong to one device; without
    // an owner the search for unsupplied terminals is skipped.
    const CEDeviceLinkSocket* first = m_pairs.front()->GetPowered();
    const CLibElem* device = first ? first->GetOwner() : nullptr;
    if (device) {
        for (const CEDeviceLinkSocket* terminal : device->GetSockets()) {
            if (!terminal || !terminal->IsLinkState0()) continue;
            bool paired = std::any_of(m_pairs.begin(), m_pairs.end(),
                                      [&](const auto& pair) { return pair->GetPowered() == terminal; });
            if (!paired)
                message += LabFaultText("LABELSOCKET") + ":" + terminal->GetName() + LabFaultText("ERRNOLINK") + "\n";
        }
        // Missing supply ends the check here, so shared supplies are reported only when no
        // unsupplied terminal was found.
        if (!message.empty()) return 0;
    }
    // Each combination of two entries is compared once: three entries on one supplying terminal
    // add three messages, for (0,1), (0,2) and (1,2).
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        for (size_t j = i + 1; j < m_pairs.size(); ++j) {
            if (m_pairs[i]->GetSupplying() != m_pairs[j]->GetSupplying()) continue;
            auto fullName = [](const CEDeviceLinkSocket* t) { return t ? t->FormatFullName(true) : std::string(); };
            message += LabFaultText("LABELSOCKET") + ":" + fullName(m_pairs[i]->GetPowered()) + " " +
                       LabFaultText("LABELSOCKET") + ":" + fullName(m_pairs[j]->GetPowered()) + " " +
                       LabFaultText("ERRSHORTCIRCUIT");
        }
    }
    return message.empty() ? 1 : 0;
}
