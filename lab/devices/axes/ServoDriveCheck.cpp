/*
 * Sorts a drive's wired-partner list into supply inputs, motor outputs and connectors, and judges
 * each group by whether its entries have a partner. Both public functions start from the same Sort
 * result: one condenses it into a fault value on the drive, the other names the terminals
 * concerned. Nothing is kept between calls, so each call judges the list as it stands.
 */
#include "lab/devices/axes/ServoDriveCheck.h"

#include "lab/core/LibElem.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <strings.h>

namespace servo_drives {

namespace {

using Sock = CEDeviceLinkSocket;

// The entries of the wired-partner list by the group a drive needs them in.
struct Groups {
    // The slots point into the drive's own list, so a Groups must not be used after that list
    // changes. A null slot means the drive has no such terminal.
    const tag_SourcePair* dc[2] = {};
    const tag_SourcePair* ac[3] = {};
    const tag_SourcePair* outputs[3] = {};
    const tag_SourcePair* servo = nullptr;
    const tag_SourcePair* feedback = nullptr;
    const tag_SourcePair* pg = nullptr;
};

template <size_t N>
void Keep(const tag_SourcePair* (&slots)[N], const tag_SourcePair& p) {
    // Fills the first free slot in list order; once all N are taken, further entries are dropped.
    for (auto*& slot : slots)
        if (!slot) {
            slot = &p;
            return;
        }
}

bool Target(const Sock* s, const char* name) { return strcasecmp(s->GetTargetName().c_str(), name) == 0; }

Groups Sort(const CLibElem& drive) {
    Groups g;
    for (const tag_SourcePair& p : drive.GetSourcePairs()) {
        const Sock* s = p.source;
        // Every entry kept in a group therefore has a source, which Append relies on when it reads
        // the name.
        if (!s) continue;
        if (s->IsLinkState0()) {
            if (s->GetSignalKind() == 1) Keep(g.dc, p);
            else if (s->GetSignalKind() == 0) Keep(g.ac, p);
            else if (Target(s, "servo")) g.servo = &p;
            else if (Target(s, "motorfeedback")) g.feedback = &p;
        } else if (s->IsSignalKind0or1()) {
            Keep(g.outputs, p);
        } else if (Target(s, "PG")) {
            g.pg = &p;
        }
    }
    return g;
}

bool Wired(const tag_SourcePair* p) { return p && p->partner; }
const Sock* Partner(const tag_SourcePair* p) { return p ? p->partner : nullptr; }

// An AC input sharing its partner with a later one (two unwired ones share none).
bool Marked(const Groups& g, int i) {
    // With partners A, B, A only input 0 is marked, so a shared partner is reported once and not
    // for both inputs. Two null partners compare equal too, but the callers have tested Wired by
    // then.
    if (i == 0) return Partner(g.ac[0]) == Partner(g.ac[1]) || Partner(g.ac[0]) == Partner(g.ac[2]);
    if (i == 1) return Partner(g.ac[1]) == Partner(g.ac[2]);
    return false;
}

bool InputsFaulty(const Groups& g) {
    if (!Wired(g.dc[0]) || !Wired(g.dc[1])) return true;
    for (int i = 0; i < 3; ++i)
        if (!Wired(g.ac[i]) || Marked(g, i)) return true;
    return false;
}

// The servo connector is required; a feedback connector counts only on drives that have one.
bool ConnectorsFaulty(const Groups& g) { return !Wired(g.servo) || (g.feedback && !Wired(g.feedback)); }

const CLibElem* PartnerOwner(const tag_SourcePair* p) { return Wired(p) ? p->partner->GetOwner() : nullptr; }

void Append(std::vector<std::string>& names, const tag_SourcePair* p) {
    if (p) names.push_back(p->source->GetName());
}

}  // namespace

void CheckDriveTerminalPairs(CLibElem& drive) {
    const Groups g = Sort(drive);
    const bool inputs = InputsFaulty(g), connectors = ConnectorsFaulty(g);
    if (connectors) drive.SetDevLinks(drive.GetDevLinkA(), inputs ? 2 : 1);
    else if (inputs) drive.SetDevLinks(drive.GetDevLinkA(), 0);
}

bool ListUnwiredDriveTerminals(const CLibElem& drive, std::vector<std::string>& names) {
    const Groups g = Sort(drive);
    const size_t before = names.size();
    for (const tag_SourcePair* p : g.dc)
        if (p && !Wired(p)) Append(names, p);
    for (int i = 0; i < 3; ++i)
        if (g.ac[i] && (!Wired(g.ac[i]) || Marked(g, i))) Append(names, g.ac[i]);
    if (g.servo && !Wired(g.servo)) Append(names, g.servo);
    // The motor: the element most of the wired outputs lead to (the first on a tie).
    const CLibElem* motor = nullptr;
    int best = 0;
    for (const tag_SourcePair* p : g.outputs) {
        if (!Wired(p)) continue;
        int count = 0;
        // For outputs leading to A, A and B the counts are 2, 2 and 1, so A is the motor and the
        // third output is listed.
        for (const tag_SourcePair* q : g.outputs) count += Wired(q) && PartnerOwner(q) == PartnerOwner(p);
        if (count > best) {
            best = count;
            motor = PartnerOwner(p);
        }
    }
    const bool noneWired = best == 0;
    for (const tag_SourcePair* p : g.outputs)
        if (p && (noneWired || !Wired(p) || PartnerOwner(p) != motor)) Append(names, p);
    // With no output wired there is no motor to compare with, so PG is then judged by its own
    // wiring alone.
    if (g.pg && (!Wired(g.pg) || (!noneWired && PartnerOwner(g.pg) != motor))) Append(names, g.pg);
    if (g.feedback && !Wired(g.feedback)) Append(names, g.feedback);
    // Compared with the size on entry, so names already in the caller's list do not affect the
    // answer.
    return names.size() == before;
}

}  // namespace servo_drives
