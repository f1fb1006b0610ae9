// Questions about how terminals are wired, independent of what they carry: the driver of an
// input, the net of a wire, named links, sensor inputs, rectifier bridges and the I/O-link chain.
// Every walk keeps an explicit stack and a visited list, so a wire loop ends and a long chain
// does not deepen the call stack.
#include "lab/core/LibElem.h"

#include "lab/core/LabModelServices.h"
#include "lab/core/LibElemWalk.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <algorithm>
#include <strings.h>
#include <unordered_set>
#include <utility>
#include <vector>

using Sock = CEDeviceLinkSocket;
using kt::lab::FarEnds;

namespace {

bool SameNoCase(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// A null terminal or one without an owner counts as no bridge, so callers can test a far terminal
// before looking at its owner.
bool IsBridgeSocket(const Sock* s) { return s && s->GetOwner() && s->GetOwner()->IsRectifierBridge(); }

// The far terminal of a single wire (intact or not), or null for cables and loose ends.
Sock* SingleFar(const CEDevicePLine* w, const Sock* s) { return w->IsCable() ? nullptr : w->FindOppositeSocket(s); }

// A broken wire, a cable and a loose end all come back as null here, so the walks that use it need
// one null test to skip the three cases.
Sock* IntactFar(const CEDevicePLine* w, const Sock* s) { return w->IsIntact() ? SingleFar(w, s) : nullptr; }

}  // namespace

// ---- driver of an input ----------------------------------------------------------------------

CEDeviceLinkSocket* CLibElem::FindLinkedDriver(CEDeviceLinkSocket* input) {
    if (!input) return nullptr;
    // The linked ids of the input double as the visited list of this search. They are cleared and
    // seeded with the input itself, so a wire loop leading back to it is not followed again. A
    // false result from AddLinkedId is taken as "already visited" throughout.
    input->ClearLinkedIds();
    input->AddLinkedId(input->GetId());
    // Terminals wired straight to the input are tested before anything is followed further, so a
    // direct driver wins over one that sits behind another element, whatever the order of the
    // wires.
    for (CEDevicePLine* w : input->GetWires()) {
        Sock* t = IntactFar(w, input);
        if (t && t != input && t->CanConnectTo(input)) return t;
    }
    // The second pass goes on through the neighbours. The input is handed over as holder, so the
    // branches share one visited list, and a branch that finds nothing lets the next wire be
    // tried.
    for (CEDevicePLine* w : input->GetWires()) {
        Sock* t = IntactFar(w, input);
        if (!t || !input->AddLinkedId(t->GetId()) || !t->GetOwner()) continue;
        if (Sock* found = t->GetOwner()->FindLinkedDriverFrom(t, input, input)) return found;
    }
    // With nothing found on its own side, the search goes on from the partner terminal, which is
    // asked of this element. The input is therefore expected to belong to the element the method
    // is called on.
    Sock* p = GetPartnerSocket(input);
    if (!p) return nullptr;
    input->AddLinkedId(p->GetId());
    for (CEDevicePLine* w : p->GetWires()) {
        Sock* t = IntactFar(w, p);
        if (t && t != p && t->CanConnectTo(p)) return t;
    }
    // Unlike the input's own wires, the partner's wires give just one onward path: the first
    // terminal not yet visited is followed, and its result is final even when it is null.
    for (CEDevicePLine* w : p->GetWires()) {
        Sock* t = IntactFar(w, p);
        if (!t || t == p || !input->AddLinkedId(t->GetId())) continue;
        return t->GetOwner() ? t->GetOwner()->FindLinkedDriverFrom(t, p, input) : nullptr;
    }
    return nullptr;
}

CEDeviceLinkSocket* CLibElem::FindLinkedDriverFrom(CEDeviceLinkSocket* socket, CEDeviceLinkSocket* from,
                                                   CEDeviceLinkSocket* holder) {
    // The holder's linked ids are neither cleared nor seeded here. The caller does both first,
    // otherwise marks left from an earlier search would cut branches off.
    if (!socket || !holder) return nullptr;
    // Each entry pairs a terminal to continue from with the terminal it was reached from, which
    // keeps the walk from turning straight back.
    std::vector<std::pair<Sock*, Sock*>> stack{{socket, from}};
    while (!stack.empty()) {
        Sock* s = stack.back().first;
        Sock* fr = stack.back().second;
        stack.pop_back();
        CLibElem* owner = s->GetOwner();
        if (!owner) continue;
        // Through elements whose terminal has no wire of its own.
        bool deadEnd = false;
        // A terminal without wires is swapped for its partner, which must have wires and must not
        // have been visited. Since the partner has wires, the loop body completes at most once; in
        // the other cases this branch is dropped.
        while (!s->HasWires()) {
            Sock* p = owner->GetPartnerSocket(s);
            if (!p || p == fr || !p->HasWires() || !holder->AddLinkedId(p->GetId())) {
                deadEnd = true;
                break;
            }
            fr = s;
            s = p;
        }
        if (deadEnd) continue;
        for (CEDevicePLine* w : s->GetWires()) {
            Sock* t = SingleFar(w, s);
            if (t && t != fr && t->CanConnectTo(s)) return t;
        }
        // Across the partner when there is one (one already passed ends this way); a terminal
        // without one still passes the search on over its other wires (daisy-chained terminals).
        Sock* p = owner->GetPartnerSocket(s);
        // Onward terminals are gathered in wire order and pushed in reverse. With next = {A, B}, B
        // is pushed first and A is popped first, so the whole branch behind A is searched before
        // B, as a recursive search would do.
        std::vector<std::pair<Sock*, Sock*>> next;
        if (p) {
            if (!holder->AddLinkedId(p->GetId())) continue;
            for (CEDevicePLine* w : p->GetWires()) {
                Sock* t = SingleFar(w, p);
                if (t && t != p && t != s && t->CanConnectTo(p)) return t;
            }
            // Queueing waits until the loop above has tested each wire of the partner, so a driver
            // one wire away is returned before any longer path is opened.
            for (CEDevicePLine* w : p->GetWires()) {
                Sock* t = SingleFar(w, p);
                if (t && t != p && t != s && holder->AddLinkedId(t->GetId())) next.push_back({t, p});
            }
        }
        for (CEDevicePLine* w : s->GetWires()) {
            Sock* t = SingleFar(w, s);
            if (t && t != fr && holder->AddLinkedId(t->GetId())) next.push_back({t, p});
        }
        stack.insert(stack.end(), next.rbegin(), next.rend());
    }
    return nullptr;
}

// ---- net of a wire ---------------------------------------------------------------------------

void CLibElem::CollectNetSockets(CEDeviceLinkSocket* socket, CEDeviceLinkSocket* from,
                                 std::vector<CEDeviceLinkSocket*>& list) {
    // The caller seeds the list with the terminal the net starts from. That first entry is the
    // head: its linked ids filter duplicates, and the walk never steps back onto it. They are not
    // cleared here.
    if (!socket || list.empty()) return;
    Sock* head = list.front();
    // Kept apart from the linked ids because it marks terminals already walked through, while the
    // linked ids mark those already put in the list.
    std::unordered_set<const Sock*> passed;
    auto appendEnd = [&](Sock* s) {
        if (std::find(list.begin(), list.end(), s) == list.end() && head->AddLinkedId(s->GetId())) list.push_back(s);
    };
    // Far terminals of the wires of `s`; a cable counts only with exactly one far terminal.
    auto fars = [](Sock* s, std::vector<Sock*>& out) {
        out.clear();
        for (CEDevicePLine* w : s->GetWires()) {
            if (!w->IsCable()) {
                if (Sock* t = w->FindOppositeSocket(s)) out.push_back(t);
                continue;
            }
            std::vector<Sock*> far = FarEnds(w, s);
            if (far.size() == 1) out.push_back(far.front());
        }
    };
    std::vector<std::pair<Sock*, Sock*>> stack{{socket, from}};
    std::vector<Sock*> around;
    while (!stack.empty()) {
        Sock* s = stack.back().first;
        Sock* fr = stack.back().second;
        stack.pop_back();
        // Terminals in link state 0 or 1 are ends of the net: they are listed and nothing behind
        // them is followed. State 2 is walked through, and a terminal in none of these states is
        // dropped.
        if (s->IsLinkState0() || s->IsLinkState1()) {
            appendEnd(s);
            continue;
        }
        if (!s->IsLinkState2() || !passed.insert(s).second) continue;
        std::vector<std::pair<Sock*, Sock*>> next;
        // Wires are followed whether intact or not, so a broken wire still belongs to the net.
        // Turning back is prevented by leaving out both the terminal just come from and the head.
        auto follow = [&](Sock* from2, Sock* via) {
            fars(from2, around);
            for (Sock* t : around)
                if (t != fr && t != head) next.push_back({t, via});
        };
        CLibElem* owner = s->GetOwner();
        Sock* p = owner ? owner->GetPartnerSocket(s) : nullptr;
        // A joined partner extends the net to its own wires and is marked as passed, so arriving
        // on it later does not expand the pair again. A partner that is not joined makes this
        // terminal an end to be listed, though its own wires are still followed below.
        if (p && owner->AreSocketsJoined(s, p)) {
            passed.insert(p);
            follow(p, p);
        } else if (p) {
            appendEnd(s);
        }
        follow(s, s);
        stack.insert(stack.end(), next.rbegin(), next.rend());
    }
}

// ---- named links -----------------------------------------------------------------------------

int CLibElem::IsSocketLinkedTo(const std::string& name, const std::string& targetName, int targetEid) {
    // The target is recognised by the id of its element plus the terminal name without regard to
    // case, so a terminal that has no owner cannot match.
    auto isTarget = [&](const Sock* t) {
        return t->GetOwner() && t->GetOwner()->GetEID() == targetEid && SameNoCase(t->GetName(), targetName);
    };
    for (Sock* s : m_sockets) {
        if (!SameNoCase(s->GetName(), name)) continue;
        s->ClearLinkedIds();
        s->AddLinkedId(s->GetId());
        // Walk on from `t`, reached from `fr`: 1 when the target is found over an intact last wire.
        auto walk = [&](Sock* start, Sock* startFrom) -> int {
            std::vector<std::pair<Sock*, Sock*>> stack{{start, startFrom}};
            while (!stack.empty()) {
                Sock* x = stack.back().first;
                Sock* fr = stack.back().second;
                stack.pop_back();
                CLibElem* owner = x->GetOwner();
                Sock* r = owner ? owner->GetPartnerSocket(x) : nullptr;
                if (!r || r == fr) continue;
                // Reaching the target as the partner of a visited terminal counts only while the
                // element joins the two. Otherwise this branch ends, and the other stacked
                // branches are still tried.
                if (isTarget(r)) {
                    if (owner->AreSocketsJoined(r, x)) return 1;
                    continue;
                }
                std::vector<std::pair<Sock*, Sock*>> next;
                // Tells "target seen behind a broken wire" apart from "target not seen", as scan
                // returns 0 for both. When set by the partner's wires, it keeps the terminal's own
                // wires from being scanned; terminals queued before that are still walked.
                bool failed = false;
                auto scan = [&](Sock* y) {
                    for (CEDevicePLine* w : y->GetWires()) {
                        Sock* t = SingleFar(w, y);
                        if (!t || t == fr || t == s) continue;
                        if (isTarget(t)) {
                            if (w->IsIntact()) return 1;
                            failed = true;
                            return 0;
                        }
                        if (s->AddLinkedId(t->GetId())) next.push_back({t, y});
                    }
                    return 0;
                };
                if (s->AddLinkedId(r->GetId()) && scan(r)) return 1;
                if (!failed && scan(x)) return 1;
                stack.insert(stack.end(), next.rbegin(), next.rend());
            }
            return 0;
        };
        // A target wired directly settles the answer at once: 1 over an intact wire, 0 over a
        // broken one, without trying further wires. Going deeper also needs this first wire to be
        // intact.
        for (CEDevicePLine* w : s->GetWires()) {
            Sock* t = SingleFar(w, s);
            if (!t || !s->AddLinkedId(t->GetId())) continue;
            if (isTarget(t)) return w->IsIntact() ? 1 : 0;
            if (w->IsIntact() && walk(t, s)) return 1;
        }
        Sock* p = GetPartnerSocket(s);
        if (!p) return 0;
        if (s->AddLinkedId(p->GetId())) {
            for (CEDevicePLine* w : p->GetWires()) {
                Sock* t = SingleFar(w, p);
                if (!t || !s->AddLinkedId(t->GetId())) continue;
                if (isTarget(t)) return w->IsIntact() ? 1 : 0;
                if (w->IsIntact() && walk(t, p)) return 1;
            }
        }
    }
    return 0;
}

int CLibElem::IsDrivenBy(const std::string& name, CLibElem* other, const std::string& otherName) {
    if (!other) return 0;
    Sock* mine = FindSocketByNameNoCase(name);
    Sock* theirs = other->FindSocketByNameNoCase(otherName);
    // Both terminals are checked for null before the comparison, otherwise a missing name and a
    // search without result would compare as equal nulls. The search also rewrites the linked ids
    // of the first terminal.
    return mine && theirs && FindLinkedDriver(mine) == theirs ? 1 : 0;
}

int CLibElem::IsElementReached(CLibElem* from, CEDeviceLinkSocket* socket, const std::function<bool(CLibElem*)>& test) {
    if (!socket || !socket->GetOwner() || !test) return 0;
    if (test(socket->GetOwner())) return 1;
    // Visited terminals are kept in a local set, so this search leaves the linked ids alone. The
    // set holds terminals, not elements, so an element reached at two terminals may be tested
    // twice.
    std::unordered_set<const Sock*> seen{socket};
    std::vector<std::pair<CLibElem*, Sock*>> stack{{from, socket}};
    while (!stack.empty()) {
        CLibElem* fromElem = stack.back().first;
        Sock* s = stack.back().second;
        stack.pop_back();
        for (CEDevicePLine* w : s->GetWires()) {
            Sock* t = IntactFar(w, s);
            // Only wires are followed, never partner terminals. Skipping the element just come
            // from gives the walk its direction: in a chain A, B, C entered at B from A, the wire
            // back to A is ignored and C is tested.
            if (!t || !t->GetOwner() || t->GetOwner() == fromElem || !seen.insert(t).second) continue;
            if (test(t->GetOwner())) return 1;
            stack.push_back({s->GetOwner(), t});
        }
    }
    return 0;
}

// ---- sensors ---------------------------------------------------------------------------------

int CLibElem::AssignSensorInput(CEDeviceLinkSocket* socket) {
    if (!socket) return 0;
    socket->ClearLinkedIds();
    const std::string name = socket->GetName();
    for (CEDevicePLine* w : socket->GetWires()) {
        Sock* start = IntactFar(w, socket);
        if (!start || !start->GetOwner()) continue;
        // The element at the far end gets the first chance to take the input's name. Only when it
        // declines does the search look behind it.
        if (start->GetOwner()->AssignSensorActuator(start, name)) return 1;
        socket->AddLinkedId(socket->GetId());
        // Here a pair holds the terminal come from first and the terminal to continue from second,
        // the reverse of the other walks in this group of searches.
        std::vector<std::pair<Sock*, Sock*>> stack{{socket, start}};
        while (!stack.empty()) {
            Sock* fr = stack.back().first;
            Sock* s = stack.back().second;
            stack.pop_back();
            std::vector<std::pair<Sock*, Sock*>> next;
            auto scan = [&](Sock* y, Sock* skip) -> int {
                for (CEDevicePLine* w2 : y->GetWires()) {
                    Sock* t = IntactFar(w2, y);
                    if (!t || t == skip || !t->GetOwner()) continue;
                    // The element is asked before the visited test, so a terminal met twice may be
                    // asked twice but is queued only once.
                    if (t->GetOwner()->AssignSensorActuator(t, name)) return 1;
                    if (socket->AddLinkedId(t->GetId())) next.push_back({s, t});
                }
                return 0;
            };
            int found = scan(s, fr);
            CLibElem* owner = s->GetOwner();
            Sock* p = owner ? owner->GetPartnerSocket(s) : nullptr;
            // The partner's wires are tried only if the terminal's own gave nothing and the
            // element currently joins the two, so an open element stops the search at this side.
            if (!found && p && owner->AreSocketsJoined(p, s)) found = scan(p, s);
            if (found) {
                socket->ClearLinkedIds();
                return 1;
            }
            stack.insert(stack.end(), next.rbegin(), next.rend());
        }
    }
    socket->ClearLinkedIds();
    return 0;
}

// ---- rectifier bridges -----------------------------------------------------------------------

void CLibElem::CollectBridgeSockets(CEDeviceLinkSocket* socket, std::vector<CEDeviceLinkSocket*>& list) {
    // Found terminals are appended and the list is not emptied first, so a caller can gather from
    // several terminals into one list.
    if (!socket) return;
    socket->ClearLinkedIds();
    socket->AddLinkedId(socket->GetId());
    std::vector<std::pair<Sock*, Sock*>> stack;
    // A bridge terminal is listed and ends its branch; other terminals are stacked to be walked on
    // from.
    for (CEDevicePLine* w : socket->GetWires()) {
        Sock* t = IntactFar(w, socket);
        if (!t || !socket->AddLinkedId(t->GetId())) continue;
        if (IsBridgeSocket(t)) list.push_back(t);
        else stack.push_back({t, socket});
    }
    // Reversed so that the branch of the first wire is popped first, matching the order used for
    // later pushes.
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        Sock* s = stack.back().first;
        Sock* fr = stack.back().second;
        stack.pop_back();
        std::vector<std::pair<Sock*, Sock*>> next;
        // Bridge terminals are picked out before the last loop queues the rest. Their ids are then
        // already marked, so that loop rejects them and the walk does not pass through a bridge.
        for (CEDevicePLine* w : s->GetWires()) {
            Sock* t = IntactFar(w, s);
            if (t && t != fr && IsBridgeSocket(t) && socket->AddLinkedId(t->GetId())) list.push_back(t);
        }
        CLibElem* owner = s->GetOwner();
        Sock* p = owner ? owner->GetPartnerSocket(s) : nullptr;
        if (p && owner->AreSocketsJoined(p, s)) {
            socket->AddLinkedId(p->GetId());
            for (CEDevicePLine* w : p->GetWires()) {
                Sock* t = IntactFar(w, p);
                if (!t || t == p || t == s || !socket->AddLinkedId(t->GetId())) continue;
                if (IsBridgeSocket(t)) list.push_back(t);
                else next.push_back({t, p});
            }
        }
        for (CEDevicePLine* w : s->GetWires()) {
            Sock* t = IntactFar(w, s);
            if (t && t != fr && socket->AddLinkedId(t->GetId())) next.push_back({t, s});
        }
        stack.insert(stack.end(), next.rbegin(), next.rend());
    }
    socket->ClearLinkedIds();
}

// Returns the owner of the first bridge terminal met. Each step tests the wires of the terminal,
// then those of its joined partner, and only then moves one terminal on. The from argument keeps
// the first step from going back where the caller came from.
CLibElem* CLibElem::FindBridgeElement(CEDeviceLinkSocket* socket, CEDeviceLinkSocket* from) {
    // The walk follows one path; it stops where a terminal repeats (a wire loop).
    std::unordered_set<const Sock*> seen;
    while (socket && seen.insert(socket).second) {
        CLibElem* owner = socket->GetOwner();
        if (!owner) return nullptr;
        for (CEDevicePLine* w : socket->GetWires()) {
            Sock* t = IntactFar(w, socket);
            if (t && t != from && IsBridgeSocket(t)) return t->GetOwner();
        }
        Sock* r = owner->GetPartnerSocket(socket);
        Sock* onward = nullptr;
        Sock* onwardFrom = nullptr;
        // A joined partner decides the way on: the path continues from the partner's wires alone,
        // even if none leads further. Without a joined partner it continues along the terminal's
        // own wires.
        if (r && owner->AreSocketsJoined(r, socket)) {
            for (CEDevicePLine* w : r->GetWires()) {
                Sock* t = IntactFar(w, r);
                if (t && t != r && t != socket && IsBridgeSocket(t)) return t->GetOwner();
            }
            // Of several possible wires only the first is taken, so side branches are not
            // searched. If there is none, onward stays null and ends the outer loop.
            for (CEDevicePLine* w : r->GetWires()) {
                Sock* t = IntactFar(w, r);
                if (t && t != r && t != socket) {
                    onward = t;
                    break;
                }
            }
            onwardFrom = r;
        } else {
            for (CEDevicePLine* w : socket->GetWires()) {
                Sock* t = IntactFar(w, socket);
                if (t && t != from) {
                    onward = t;
                    break;
                }
            }
            onwardFrom = socket;
        }
        from = onwardFrom;
        socket = onward;
    }
    return nullptr;
}

// ---- FANUC I/O link --------------------------------------------------------------------------

void CLibElem::RegisterIOLinkChain() {
    // The starting unit is marked as seen but not registered. In a ring A, B, C, A begun at A, B
    // and C are registered once each and the wire back to A ends the walk.
    std::unordered_set<const CLibElem*> seen{this};
    std::vector<CLibElem*> stack{this};
    while (!stack.empty()) {
        CLibElem* unit = stack.back();
        stack.pop_back();
        // Class 0 means the unit has no onward link to follow. For other classes the next unit
        // must have the same class, so the chain stops where the class changes.
        const int cls = unit->GetIOLinkClass();
        Sock* onward = cls ? unit->GetIOLinkOnwardSocket() : nullptr;
        if (!onward) continue;
        for (CEDevicePLine* w : onward->GetWires()) {
            // The link runs over an intact cable, so the helpers for single wires, which reject
            // cables, cannot be used here.
            if (!w->IsIntact() || !w->IsCable()) continue;
            const std::vector<Sock*> far = FarEnds(w, onward);
            if (far.size() != 1 || !SameNoCase(far.front()->GetName(), "JD1B")) continue;
            CLibElem* next = far.front()->GetOwner();
            if (!next || next->GetIOLinkClass() != cls || !seen.insert(next).second) continue;
            // Without an active model nothing is registered, but the walk still runs to its end.
            if (CLabModelServices* model = CLabModelServices::Active()) model->RegisterIOLinkUnit(next);
            stack.push_back(next);
        }
    }
}

int CLibElem::IsLinkedToSystem() {
    std::unordered_set<const CLibElem*> seen;
    CLibElem* unit = this;
    while (unit && seen.insert(unit).second) {
        // The test is repeated for each board on the way. With boards A, B, C in a row and C on a
        // system of kind 5, the result is 1 only if all three are powered and working; B without
        // power gives 0.
        if (!unit->IsIOBoardME1() || !unit->IsPowered() || !unit->IsWorking()) return 0;
        Sock* link = unit->GetIOLinkSystemSocket();
        if (!link) return 0;
        CLibElem* next = nullptr;
        for (CEDevicePLine* w : link->GetWires()) {
            if (!w->IsIntact() || !w->IsCable()) continue;
            const std::vector<Sock*> far = FarEnds(w, link);
            if (far.size() != 1 || !SameNoCase(far.front()->GetName(), "JD1A")) continue;
            CLibElem* owner = far.front()->GetOwner();
            if (!owner) continue;
            const int kind = owner->GetSystemKind();
            if (kind >= 4 && kind <= 7) return 1;
            // The lathe cabinet chains its ME1 board behind the I/O unit on the controller.
            if (!owner->IsIOBoardME1()) return owner->IsIOLinkUnitOnSystem();
            // Another ME1 board at the far end is not an answer yet: it becomes the unit of the
            // next round and must pass the same tests.
            next = owner;
            break;
        }
        unit = next;
    }
    // Reached when a board's link leads to no matching terminal or when the chain returns to a
    // board already seen, so a ring of boards counts as not linked.
    return 0;
}
