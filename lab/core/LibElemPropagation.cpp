// The element's steps of the signal propagation: the powered and unpowered steps of a pass, the
// spreading of a changed value, contacts, connectors and the fed tests.
//
// Spreading recurses along the wiring as long as values change. A long chain of terminals would
// make that recursion as deep as the chain, so beyond a fixed depth the remaining spreads are
// queued and finished by the outermost call; their change counts are added there. The searches
// keep explicit stacks with the visited list of their starting terminal.
#include "lab/core/LibElem.h"

#include "lab/core/LibElemWalk.h"
#include "lab/core/SocketLog.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <cstring>
#include <vector>

using Sock = CEDeviceLinkSocket;
using kt::lab::FarEnds;
using kt::lab::SearchGuard;

namespace {

// Terminals known to reach a net root (see CLibElem::BeginFedMemo): by terminal id the root it
// reaches, valid while its stamp is the present generation. Forgetting is a new generation, so
// a lab whose joins change often pays nothing for it; a terminal noted for a second root loses
// the first (a search finds it again).
struct FedMemo {
    bool allowed = true;
    bool active = false;
    bool touchedCable = false;
    unsigned generation = 1;
    std::vector<unsigned> stamp;
    std::vector<int> root;
    // Within a pass: searches answered from the memo and searches noted in it. Where the joins
    // keep changing (a main switch thrown) noted searches are forgotten before anyone asks:
    // once many were noted and few answered, the pass notes no more.
    int hits = 0;
    int notes = 0;
    // The terminal whose fed test runs now (without excluded ids) and its root: the search ends
    // where it meets a terminal already known to reach that root.
    const CEDeviceLinkSocket* origin = nullptr;
    int originRoot = -1;
    // Whether anything was noted since the last forgetting: while nothing was, a search asks no
    // terminal of the memo (a lab whose joins all change, a main switch thrown, runs the very
    // searches of the full search).
    bool holds = false;
    bool Reaches(const CEDeviceLinkSocket* from, const CEDeviceLinkSocket* t) const {
        return holds && from == origin && t && Knows(t->GetId(), originRoot);
    }
    bool Worthwhile() const { return notes < 32 || hits * 4 >= notes; }
    void Forget() {
        holds = false;
        if (++generation == 0) {
            std::fill(stamp.begin(), stamp.end(), 0u);
            generation = 1;
        }
    }
    bool Knows(int id, int r) const {
        return holds && id >= 0 && static_cast<size_t>(id) < stamp.size() && stamp[static_cast<size_t>(id)] == generation &&
               root[static_cast<size_t>(id)] == r;
    }
    void Note(int id, int r) {
        if (id < 0) return;
        const size_t at = static_cast<size_t>(id);
        if (at >= stamp.size()) {
            stamp.resize(at + 1 + at / 2, 0u);
            root.resize(stamp.size(), -1);
        }
        stamp[at] = generation;
        root[at] = r;
        holds = true;
    }
};
thread_local FedMemo t_fedMemo;

constexpr double kNone = CEDeviceLinkSocket::kNoValue;
// Nested spreads beyond this depth are queued.
constexpr int kMaxSpreadDepth = 128;

struct PendingSpread {
    bool pins = false;  // TraceConnectorPins, else PropagateFrom
    CLibElem* elem = nullptr;
    Sock* from = nullptr;
    Sock* socket = nullptr;
    CEDevicePLine* cable = nullptr;
    int clear = 0;
    int force = 0;
};

thread_local int t_spreadDepth = 0;
thread_local std::vector<PendingSpread> t_pending;

int RunSpread(const PendingSpread& p);

// Runs the spread now, or queues it when the chain is already deep. The outermost call drains
// the queue (last in, first out, which keeps the order close to the recursive one).
int Spread(const PendingSpread& p) {
    if (t_spreadDepth >= kMaxSpreadDepth) {
        t_pending.push_back(p);
        return 0;
    }
    ++t_spreadDepth;
    int count = RunSpread(p);
    --t_spreadDepth;
    if (t_spreadDepth == 0) {
        while (!t_pending.empty()) {
            const PendingSpread next = t_pending.back();
            t_pending.pop_back();
            ++t_spreadDepth;
            count += RunSpread(next);
            --t_spreadDepth;
        }
    }
    return count;
}

int SpreadPins(CLibElem* elem, Sock* from, Sock* socket, CEDevicePLine* cable, int clear, int force) {
    if (!elem) return 0;
    return Spread({true, elem, from, socket, cable, clear, force});
}

}  // namespace

namespace kt::lab {

thread_local int SearchGuard::t_depth = 0;


std::vector<CEDeviceLinkSocket*> FarEnds(const CEDevicePLine* cable, const CEDeviceLinkSocket* socket) {
    std::vector<CEDeviceLinkSocket*> list;
    cable->GetOppositeSockets(list, socket);
    std::erase(list, nullptr);
    return list;
}

}  // namespace kt::lab

// ---- spreading -------------------------------------------------------------------------------

int CLibElem::PropagateFrom(CEDeviceLinkSocket* from, CEDeviceLinkSocket* socket, int clear, int force) {
    return Spread({false, this, from, socket, nullptr, clear, force});
}

namespace {

int PropagateFromBody(CLibElem* self, Sock* from, Sock* socket, int clear, int force) {
    if (!socket || !socket->GetOwner()) return 0;
    int count = 0;
    Sock* p = self->GetPartnerSocket(socket);
    if (p && p != from) {
        if (!self->AreSocketsJoined(p, socket)) {
            // Both tests only read the lab: a partner that clearing would not change needs
            // neither, and one that the first few steps of the reach test find spares the fed
            // search, which crosses the whole net when the feed is gone (every running rung
            // behind a main switch just opened).
            constexpr size_t kNearSteps = 64;
            const int near = p->IsClear() ? 1 : self->IsSocketReachableWithin(p, socket, kNearSteps);
            if (near != 1 && !self->IsSocketFed(p, -1) && (near == 0 || !self->IsSocketReachable(p, socket, nullptr))) {
                p->ClearLinkedIds();
                if (p->SetValue(socket, 1, 0, kNone)) self->PropagateFrom(socket, p, 1, 0);
            }
            p->ClearLinkedIds();
        } else if (self->IsVoltageDivider()) {
            const double scaled = socket->GetRatedValue() * 220.0 / 380.0;
            if (scaled > p->GetRatedValue() && p->SetValue(socket, clear, force, kNone)) {
                p->SetVoltage(scaled);
                count = 1 + self->PropagateFrom(socket, p, clear, force);
            }
        } else if (p->SetValue(socket, clear, force, kNone)) {
            count = 1 + self->PropagateFrom(socket, p, clear, force);
        }
    }
    for (const WireList::Entry& e : socket->WireEntries()) {
        if (!e.Intact()) continue;
        if (e.Cable()) {
            CEDevicePLine* w = e.Wire();
            if (socket->IsConnector()) {
                count += SpreadPins(self, from, socket, w, clear, force);
                continue;
            }
            const std::vector<Sock*> far = FarEnds(w, socket);
            bool backToFrom = false;
            for (Sock* t : far) backToFrom = backToFrom || (t->IsConnector() && t == from);
            if (backToFrom) continue;
            CLibElem* last = nullptr;
            for (Sock* t : far) {
                if (t->IsConnector() && t->GetOwner()) last = t->GetOwner();
                if (last) count += SpreadPins(last, socket, t, w, clear, force);
            }
            continue;
        }
        Sock* r = e.Far();
        if (!r || r == from || r == socket) continue;
        if (!r->SetValue(socket, clear, force, kNone)) continue;
        ++count;
        if (CLibElem* owner = r->GetOwner()) {
            count += owner->PropagateFrom(socket, r, clear, force);
            if (owner->IsCoilTerminal(r) == 1) {
                owner->UpdateCoil();
                owner->NoteJoinState();
            }
        }
    }
    return count;
}

int RunSpread(const PendingSpread& p) {
    if (p.pins) return p.elem->TraceConnectorPins(p.from, p.socket, p.cable, p.clear, p.force);
    return PropagateFromBody(p.elem, p.from, p.socket, p.clear, p.force);
}

// The far terminal of a single wire takes `q`'s value; 1 + the spread when it changed.
int PassOn(Sock* q, Sock* r, int clear, int force) {
    if (!r || !r->SetValue(q, clear, force, kNone)) return 0;
    CLibElem* owner = r->GetOwner();
    return 1 + (owner ? owner->PropagateFrom(q, r, clear, force) : 0);
}

}  // namespace

void CLibElem::PropagateSocket(CEDeviceLinkSocket* socket, int clear, int force) {
    if (!socket) return;
    socket->SetValue(socket, clear, force, kNone);
    for (const WireList::Entry& e : socket->WireEntries()) {
        Sock* r = Sock::IntactPlainFar(e);
        if (r && r->SetValue(socket, clear, force, kNone) && r->GetOwner())
            r->GetOwner()->PropagateFrom(socket, r, clear, force);
    }
}

int CLibElem::PropagatePowered() {
    int count = 0;
    for (Sock* q : m_sockets) {
        if (q->IsConnector()) {
            count += q->IsLinkState1() ? PropagateConnectorOut(q) : PropagateConnectorIn(q);
            continue;
        }
        const int state = q->GetState();
        if (q->IsLinkState1()) {
            if (!UpdateOutputSocket(q)) {
                const int clear = q->IsUnconstrained() ? 1 : (IsSocketFed(q, -1) ? 0 : 1);
                q->ClearLinkedIds();
                for (const WireList::Entry& e : q->WireEntries())
                    if (e.Intact() && !e.Cable()) count += PassOn(q, e.Far(), clear, state);
            } else {
                ++count;
                for (const WireList::Entry& e : q->WireEntries()) {
                    if (!e.Intact()) continue;
                    if (!e.Cable()) {
                        count += PassOn(q, e.Far(), 0, state);
                        continue;
                    }
                    CEDevicePLine* w = e.Wire();
                    const std::vector<Sock*> far = FarEnds(w, q);
                    if (far.size() == 1) {
                        Sock* r = far.front();
                        if (r->IsConnector()) {
                            if (r->GetOwner()) SpreadPins(r->GetOwner(), q, r, w, 0, state);
                        } else {
                            count += PassOn(q, r, 0, state);
                        }
                    } else {
                        for (Sock* r : far) count += r->SetPinSlot(q->GetNetId(), -1);
                    }
                }
            }
            continue;
        }
        int empty = q->IsUnconstrained() ? 1 : 0;
        if (q->HasWires()) {
            if (UpdateOutputSocket(q)) {
                ++count;
                empty = 0;
            }
            for (const WireList::Entry& e : q->WireEntries())
                if (e.Intact() && !e.Cable()) count += PassOn(q, e.Far(), empty, 0);
        } else if (q->IsLinkState0() && !q->IsUnconstrained()) {
            if (CSocketLog::IsRecording())
                CSocketLog::Write(CSocketLog::kChannel, kt::FormatText("%s[%s] !linked & !reset & InSocket \n",
                                                                       {q->GetName(), GetUniqueName()}));
            q->Reset(0);
        }
    }
    return count;
}

int CLibElem::PropagateUnpowered() {
    StopRun();
    int count = 0;
    for (Sock* q : m_sockets) {
        if (!(q->IsLinkState1() || (q->IsLinkState2() && !m_passive))) continue;
        if (q->IsUnconstrained()) continue;
        if (q->IsConnector()) {
            count += q->IsLinkState1() ? PropagateConnectorOut(q) : PropagateConnectorIn(q);
            continue;
        }
        if (!q->IsNetRoot() && IsSocketFed(q, -1)) {
            q->ClearLinkedIds();
            continue;
        }
        q->ClearLinkedIds();
        for (const WireList::Entry& e : q->WireEntries()) {
            if (!e.Intact()) continue;
            if (e.Cable()) {
                for (Sock* f : FarEnds(e.Wire(), q)) count += f->FindLink(q->GetId(), -1, 0);
                continue;
            }
            Sock* r = e.Far();
            if (r && !r->IsUnconstrained() && r->GetOwner()) count += PassOn(q, r, 1, 0);
        }
        q->Reset(0);
    }
    return count;
}

int CLibElem::ConnectSockets(CEDeviceLinkSocket* first, CEDeviceLinkSocket* second, int closed) {
    if (!first || !second) return 0;
    NoteJoinState();
    const int cmp = first->CompareKindAndValue(second);
    // Where the table does nothing whatever the fed tests say, they are not run: an open contact
    // with an idle side (clearing an idle terminal changes nothing, and an idle terminal is never
    // fed) and a closed one whose sides are equivalent. Contacts are handed over in every pass,
    // so this keeps a settled lab from searching its nets again and again.
    if (!closed && (first->IsUnconstrained() || second->IsUnconstrained())) return 0;
    if (closed && cmp == 0) return 0;
    // An open contact is not crossed by the searches (the device has opened it before it calls
    // here), but its other terminal may still be reached over wires: a hold contact wired onto
    // the start button's own terminal keeps its coil fed.
    const int fed1 = IsSocketFed(first, -1);
    first->ClearLinkedIds();
    const int fed2 = IsSocketFed(second, -1);
    second->ClearLinkedIds();

    Sock* driver = nullptr;
    Sock* driven = nullptr;
    int clear = 0, force = 0;
    auto act = [&](Sock* a, Sock* b, int c, int f) {
        driver = a;
        driven = b;
        clear = c;
        force = f;
    };
    if (!closed) {
        if (fed1 && !fed2) act(first, second, 1, 0);
        else if (!fed1 && fed2) act(second, first, 1, 0);
    } else if (fed1 && fed2) {
        if (cmp < 0) act(first, second, 0, 0);
        else if (cmp > 0) act(first, second, 0, 1);
    } else if (fed1) {
        if (cmp < 0 || second->IsUnconstrained()) act(first, second, 0, 0);
        else if (cmp > 0) act(first, second, 0, 1);
    } else if (fed2) {
        if (cmp < 0 || first->IsUnconstrained()) act(second, first, 0, 0);
        else if (cmp > 0) act(second, first, 0, 1);
    } else {
        if (cmp > 0) act(first, second, 1, 0);
        else if (cmp < 0) act(second, first, 1, 0);
    }
    if (!driven || !driven->SetValue(driver, clear, force, kNone)) return 0;
    // Spread by the element the driven terminal belongs to (the amplifier joins two terminal blocks).
    CLibElem* owner = driven->GetOwner() ? driven->GetOwner() : this;
    return owner->PropagateFrom(driver, driven, clear, force);
}

// ---- connectors ------------------------------------------------------------------------------

int CLibElem::PropagateConnectorOut(CEDeviceLinkSocket* socket) {
    if (!socket) return 0;
    const int state = socket->GetState();
    int count = 0;
    if (UpdateOutputSocket(socket)) {
        for (CEDevicePLine* w : socket->GetWires()) {
            if (!w->IsIntact() || !w->IsCable()) continue;
            for (Sock* f : FarEnds(w, socket)) {
                if (f->IsConnector()) {
                    count += f->SetValue(socket, 0, 0, kNone);
                    continue;
                }
                if (!f->IsUnconstrained() || !socket->AddLinkedId(f->GetId())) continue;
                if (!f->SetValue(socket, 0, state, kNone)) continue;
                f->SetPinSlot(socket->GetId(), -1);
                count += 1 + (f->GetOwner() ? f->GetOwner()->PropagateFrom(socket, f, 0, state) : 0);
            }
        }
        return count;
    }
    int clear = 0;
    if (!socket->IsUnconstrained()) {
        clear = IsSocketFed(socket, -1) ? 0 : 1;
        socket->ClearLinkedIds();
    }
    for (CEDevicePLine* w : socket->GetWires()) {
        if (!w->IsIntact() || !w->IsCable()) continue;
        for (Sock* f : FarEnds(w, socket)) {
            if (f->IsConnector()) count += f->Reset(0);
            else count += PassOn(socket, f, clear, state);
        }
    }
    return count;
}

int CLibElem::PropagateConnectorIn(CEDeviceLinkSocket* socket) {
    if (!socket || !socket->IsConnector() || !socket->IsUnconstrained() || !socket->IsLinkState2()) return 0;
    int count = socket->Initialize() ? 1 : 0;
    const int state = socket->GetState();
    for (CEDevicePLine* w : socket->GetWires()) {
        if (!w->IsIntact() || !w->IsCable()) continue;
        for (Sock* f : FarEnds(w, socket)) {
            if (f->IsConnector()) {
                if (f->IsUnconstrained()) count += f->SetValue(socket, 0, state, kNone);
            } else {
                count += PassOn(socket, f, 0, state);
            }
        }
    }
    return count;
}

int CLibElem::TraceConnectorPins(CEDeviceLinkSocket* from, CEDeviceLinkSocket* socket, CEDevicePLine* cable, int clear,
                                 int force) {
    if (!from || !socket || !cable) return 0;
    int count = 0;
    for (Sock* t : FarEnds(cable, socket)) {
        if (t == from) continue;
        if (!t->SetValue(from, clear, force, kNone)) continue;
        ++count;
        CLibElem* owner = t->GetOwner();
        if (!owner) continue;
        if (Sock* b = owner->GetBridgedSocket(socket, t, cable)) {
            if (!b->SetValue(socket, clear, force, kNone)) continue;
            ++count;
            if (CLibElem* bOwner = b->GetOwner()) {
                count += bOwner->PropagateFrom(t, b, clear, force);
                owner = bOwner;
            }
        }
        for (CEDevicePLine* w : t->GetWires()) {
            if (!w->IsIntact()) continue;
            if (w->IsCable()) {
                if (w != cable && !t->IsConnector()) count += SpreadPins(owner, socket, t, w, clear, force);
            } else {
                count += owner->PropagateFrom(socket, t, clear, force);
            }
        }
    }
    return count;
}

// ---- fed tests -------------------------------------------------------------------------------

void CLibElem::BeginFedMemo() {
    t_fedMemo.Forget();
    t_fedMemo.active = t_fedMemo.allowed;
    t_fedMemo.hits = t_fedMemo.notes = 0;
}

void CLibElem::BeginFedPass() {
    // An evaluation nested in a pass (a device asking for one) has ended the memo: on again.
    t_fedMemo.active = t_fedMemo.allowed;
    t_fedMemo.hits = t_fedMemo.notes = 0;
}

void CLibElem::AllowFedMemo(bool allow) { t_fedMemo.allowed = allow; }

void CLibElem::EndFedMemo() {
    t_fedMemo.Forget();
    t_fedMemo.active = false;
}

void CLibElem::NoteJoinState() {
    // The joins of a device follow its contact states and whether it works and is powered: the
    // memo goes when any of them differs from what was noted last.
    // States nobody touched since the last note are as noted.
    const bool flagsChanged = m_statusFeets.NoteFlags({m_overloaded, m_damaged, m_powered});
    const unsigned touched = m_statusFeets.TakeTouched();
    if (!touched && !flagsChanged) return;
    const int* states = m_statusFeets.Values();
    constexpr int kBlock = ContactStates::kBlock;
    bool same = !flagsChanged;
    for (int b = 0; same && b * kBlock < kContactCount; ++b) {
        if (!(touched & (1u << b))) continue;
        const int n = std::min(kBlock, kContactCount - b * kBlock);
        same = std::memcmp(m_notedFeets + b * kBlock, states + b * kBlock, sizeof(int) * n) == 0;
    }
    if (same) return;
    std::memcpy(m_notedFeets, states, sizeof m_notedFeets);
    t_fedMemo.Forget();
}

int CLibElem::IsSocketFed(CEDeviceLinkSocket* socket, int excludedId) {
    if (!socket) return 0;
    socket->ClearLinkedIds();
    if (excludedId >= 0) socket->AddLinkedId(excludedId);
    if (socket->IsUnconstrained()) return 0;
    if (socket->IsNetRoot()) return 1;
    socket->AddLinkedId(socket->GetId());
    const int root = socket->GetNetId();
    FedMemo& memo = t_fedMemo;
    const bool remember = memo.active && excludedId < 0;
    if (remember && memo.Knows(socket->GetId(), root)) {
        ++memo.hits;
        return 1;
    }
    const bool outerTouched = memo.touchedCable;
    memo.touchedCable = false;
    const CEDeviceLinkSocket* outerOrigin = memo.origin;
    const int outerRoot = memo.originRoot;
    memo.origin = remember ? socket : nullptr;
    memo.originRoot = root;
    const int fed = SearchRoot(socket, root);
    memo.origin = outerOrigin;
    memo.originRoot = outerRoot;
    // Short searches are cheaper run again than remembered.
    constexpr size_t kRememberFrom = 16;
    if (fed && remember && !memo.touchedCable && socket->GetLinkedIds().size() >= kRememberFrom && memo.Worthwhile()) {
        ++memo.notes;
        for (int id : socket->GetLinkedIds()) memo.Note(id, root);
    }
    memo.touchedCable = outerTouched || memo.touchedCable;
    return fed;
}

int CLibElem::SearchRoot(CEDeviceLinkSocket* socket, int root) {
    SearchGuard guard;
    if (!guard.Ok()) return 0;

    auto searchFrom = [&](Sock* s) -> int {
        CLibElem* owner = s->GetOwner();
        for (const WireList::Entry& e : s->WireEntries()) {
            if (!e.Intact()) continue;
            if (!e.Cable()) {
                const Sock* t = e.Far();
                if (t && (t->GetId() == root || t_fedMemo.Reaches(socket, t))) return 1;
                continue;
            }
            // Only a cable's own ends say where it goes.
            CEDevicePLine* w = e.Wire();
            if (s->IsConnector()) {
                t_fedMemo.touchedCable = true;
                if (owner && owner->TraceCablePin(socket, s, w)) return 1;
            } else {
                t_fedMemo.touchedCable = true;
                for (Sock* t : FarEnds(w, s)) {
                    // The root itself at the cable's far end feeds, as it does over a wire.
                    if (t->GetId() == root) return 1;
                    CLibElem* tOwner = t->GetOwner();
                    if (!tOwner) continue;
                    if (t->IsConnector() ? tOwner->TraceCablePin(socket, s, w) : tOwner->CheckLinkDirection(socket, t, s))
                        return 1;
                }
            }
        }
        for (const WireList::Entry& e : s->WireEntries()) {
            Sock* t = Sock::IntactPlainFar(e);
            if (t && socket->AddLinkedId(t->GetId()) && t->GetOwner() && t->GetOwner()->CheckLinkDirection(socket, t, s))
                return 1;
        }
        return 0;
    };
    if (searchFrom(socket)) return 1;
    // Across the contact of the terminal's own element: a device joining two terminals of others
    // (the amplifier's MCC contact on its cable's cores) asks for them too.
    CLibElem* owner = socket->GetOwner() ? socket->GetOwner() : this;
    Sock* p = owner->GetPartnerSocket(socket);
    if (p && socket->AddLinkedId(p->GetId()) && owner->AreSocketsJoined(socket, p)) return searchFrom(p);
    return 0;
}

int CLibElem::CheckLinkDirection(CEDeviceLinkSocket* origin, CEDeviceLinkSocket* socket, CEDeviceLinkSocket* from) {
    if (!origin || !socket) return 0;
    SearchGuard guard;
    if (!guard.Ok()) return 0;
    struct Frame {
        Sock* s;
        Sock* from;
    };
    std::vector<Frame> stack{{socket, from}};
    while (!stack.empty()) {
        const Frame f = stack.back();
        stack.pop_back();
        Sock* s = f.s;
        CLibElem* owner = s->GetOwner();
        if (!owner) continue;
        if (!s->HasWires()) {
            Sock* p = owner->GetPartnerSocket(s);
            if (p && p != f.from && owner->AreSocketsJoined(p, s) && p->HasWires() && origin->AddLinkedId(p->GetId()))
                stack.push_back({p, s});
            continue;
        }
        // Direct sources across the wires, cable pins included.
        for (const WireList::Entry& e : s->WireEntries()) {
            if (!e.Intact()) continue;
            if (e.Cable()) {
                CEDevicePLine* w = e.Wire();
                t_fedMemo.touchedCable = true;
                if (s->IsConnector()) {
                    if (owner->TraceCablePin(origin, s, w)) return 1;
                } else {
                    CLibElem* last = nullptr;
                    for (Sock* t : FarEnds(w, s)) {
                        if (!origin->AddLinkedId(t->GetId())) continue;
                        if (t->IsConnector() && t->GetOwner()) last = t->GetOwner();
                        if (last && last->TraceCablePin(origin, s, w)) return 1;
                    }
                }
            }
            // A cable's far terminal as the cable finds it, a plain wire's from the list.
            const Sock* t = e.Cable() ? e.Wire()->FindOppositeSocket(s) : e.Far();
            if (t && t != f.from && (t->CanAcceptValue(origin, std::string()) || t_fedMemo.Reaches(origin, t))) return 1;
        }
        for (const WireList::Entry& e : s->WireEntries()) {
            Sock* t = Sock::IntactPlainFar(e);
            if (t && t != f.from && origin->AddLinkedId(t->GetId())) stack.push_back({t, nullptr});
        }
        // Across a closed contact to the partner and its wires. The partner is marked only when
        // the contact is closed: behind an open one it may still be reached over wires (a hold
        // contact on the start button's own screw), and it must not be blocked for that path.
        Sock* p = owner->GetPartnerSocket(s);
        if (!p || !owner->AreSocketsJoined(p, s) || !origin->AddLinkedId(p->GetId())) continue;
        for (const WireList::Entry& e : p->WireEntries()) {
            if (!e.Intact()) continue;
            if (e.Cable()) {
                CEDevicePLine* w = e.Wire();
                t_fedMemo.touchedCable = true;
                if (p->IsConnector()) {
                    if (owner->TraceCablePin(origin, p, w)) return 1;
                } else {
                    CLibElem* last = nullptr;
                    for (Sock* t : FarEnds(w, p)) {
                        if (t->IsConnector() && t->GetOwner()) last = t->GetOwner();
                        if (last && last->TraceCablePin(origin, p, w)) return 1;
                    }
                }
                continue;
            }
            const Sock* t = e.Far();
            if (t && t != p && t != s && (t->CanAcceptValue(origin, std::string()) || t_fedMemo.Reaches(origin, t)))
                return 1;
        }
        for (const WireList::Entry& e : p->WireEntries()) {
            Sock* t = Sock::IntactPlainFar(e);
            if (t && t != p && t != s && origin->AddLinkedId(t->GetId())) stack.push_back({t, p});
        }
    }
    return 0;
}

int CLibElem::TraceCablePin(CEDeviceLinkSocket* origin, CEDeviceLinkSocket* socket, CEDevicePLine* cable) {
    t_fedMemo.touchedCable = true;
    if (!origin || !socket || !cable || !cable->IsCable()) return 0;
    SearchGuard guard;
    if (!guard.Ok()) return 0;
    const std::string pin = cable->GetSocketEntryName(socket);
    for (Sock* f : FarEnds(cable, socket)) {
        if (f == origin) continue;
        if (f->CanAcceptValue(origin, pin)) return 1;
        CLibElem* owner = f->GetOwner();
        if (!owner || !origin->AddLinkedId(f->GetId())) continue;
        if (f->IsConnector()) {
            if (owner->TraceCablePin(origin, socket, cable)) return 1;
            Sock* b = owner->GetBridgedSocket(origin, f, cable);
            if (b && b->GetOwner() && b->GetOwner()->CheckLinkDirection(origin, b, f)) return 1;
        }
        for (CEDevicePLine* w : f->GetWires()) {
            if (w == cable || !w->IsIntact()) continue;
            if (w->IsCable() ? owner->TraceCablePin(origin, f, w) : owner->CheckLinkDirection(origin, f, origin)) return 1;
        }
    }
    return 0;
}

int CLibElem::IsSocketReachable(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b, CEDeviceLinkSocket* holder) {
    return ReachWithin(a, b, holder, static_cast<size_t>(-1));
}

int CLibElem::IsSocketReachableWithin(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b, size_t steps) {
    return ReachWithin(a, b, nullptr, steps);
}

int CLibElem::ReachWithin(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b, CEDeviceLinkSocket* holder, size_t steps) {
    if (!a || !b) return 0;
    CLibElem* target = b->GetOwner();
    if (a->GetOwner() && a->GetOwner() == target && target->AreSocketsJoined(a, b)) return 1;
    if (!holder) {
        a->ClearLinkedIds();
        a->AddLinkedId(a->GetId());
        holder = a;
    }
    // Breadth first: the terminal asked for is mostly a few joins away, and a walk that went
    // deep first could cross the whole of a large lab before it comes back to it.
    std::vector<Sock*> queue{a};
    size_t next = 0;
    // Far ends of the intact single wires: b found, else the new ones are queued.
    auto scan = [&](Sock* s) -> int {
        const WireList::Entries wires = s->WireEntries();
        for (const WireList::Entry& e : wires)
            if (Sock::IntactPlainFar(e) == b) return 1;
        for (const WireList::Entry& e : wires) {
            Sock* t = Sock::IntactPlainFar(e);
            if (t && holder->AddLinkedId(t->GetId())) queue.push_back(t);
        }
        return 0;
    };
    bool first = true;
    while (next < queue.size()) {
        if (next == steps) return -1;
        Sock* x = queue[next++];
        CLibElem* owner = x->GetOwner();
        if (!first && owner && owner == target && owner->AreSocketsJoined(x, b)) return 1;
        first = false;
        if (scan(x)) return 1;
        Sock* p = owner ? owner->GetPartnerSocket(x) : nullptr;
        if (!p || !owner->AreSocketsJoined(x, p)) continue;
        if (p == b) return 1;
        if (!holder->AddLinkedId(p->GetId())) continue;
        if (scan(p)) return 1;
    }
    return 0;
}
