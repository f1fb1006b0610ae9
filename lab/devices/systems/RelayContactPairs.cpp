/*
 * Reads relay terminal names to find which terminals belong together and which state entries
 * describe them. Nothing is stored here; the relay number k selects entries 2k and 2k + 1, so the
 * caller's array must reach the highest relay named on its terminals.
 */
#include "lab/devices/systems/RelayContactPairs.h"

#include "lab/view/EDeviceLinkSocket.h"

#include <cctype>

namespace relay_contacts {

int RelayOf(const std::string& name) {
    if (name.size() < 2 || name[0] != 'Q' || !std::isdigit(static_cast<unsigned char>(name[1]))) return -1;
    return name[1] - '0';
}

CEDeviceLinkSocket* Partner(const CLibElem& relay, const CEDeviceLinkSocket* socket, const int* states) {
    if (!socket) return nullptr;
    const std::string& name = socket->GetNameRef();
    const size_t dot = name.find('.');
    if (name.find('Q') == std::string::npos || dot == std::string::npos) return nullptr;
    const std::string prefix = name.substr(0, dot), suffix = name.substr(dot + 1);
    if (prefix.size() < 2) return nullptr;
    int k = 0;
    for (size_t i = 1; i < prefix.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(prefix[i]))) return nullptr;
        k = k * 10 + (prefix[i] - '0');
        // Checked inside the loop, so a long run of digits is rejected before k can overflow.
        if (k > 9) return nullptr;
    }
    // A one-letter suffix is the common: Q1.C gives Q1.NO while states[2] is set, else Q1.NC.
    const char* other = suffix.size() == 1 ? (states[2 * k] ? "NO" : "NC") : "C";
    return relay.FindSocketByNameNoCase(prefix + "." + other);
}

void Pair(const CLibElem& relay, int group, CEDeviceLinkSocket*& first, CEDeviceLinkSocket*& second) {
    first = second = nullptr;
    if (group < 0) return;
    const std::string key = "Q" + std::to_string(group / 2);
    for (CEDeviceLinkSocket* s : relay.GetSockets()) {
        const std::string& name = s->GetNameRef();
        if (name.find(key) == std::string::npos) continue;
        // A four-character name such as Q1.C is the common and fits either group, so group 3
        // yields Q1.C and Q1.NC.
        const bool match = name.size() == 4 || name.find(group % 2 == 0 ? "NO" : "NC") != std::string::npos;
        if (!match) continue;
        (first ? second : first) = s;
        if (second) return;
    }
}

int Joined(const CEDeviceLinkSocket* a, const CEDeviceLinkSocket* b, const int* states) {
    if (!a || !b) return 0;
    const std::string &na = a->GetNameRef(), &nb = b->GetNameRef();
    if (na.size() < 2 || nb.size() < 2 || na[1] != nb[1] || !std::isdigit(static_cast<unsigned char>(na[1]))) return 0;
    const bool aN = na.find('N') != std::string::npos, bN = nb.find('N') != std::string::npos;
    if (aN && bN) return 0;
    const int k = na[1] - '0';
    // Q1.C and Q1.NC both contain a C and read entry 3; NO has none, so Q1.C with Q1.NO reads
    // entry 2.
    const bool nc = na.find('C') != std::string::npos && nb.find('C') != std::string::npos;
    return states[nc ? 2 * k + 1 : 2 * k];
}

}  // namespace relay_contacts
