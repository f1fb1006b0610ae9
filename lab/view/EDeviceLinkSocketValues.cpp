// The value side of a terminal: driving, taking and dropping values, and the tests on them.
#include "lab/core/LibElem.h"
#include "lab/core/SocketLog.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

// Settled terminals compare the same names again and again: equal bytes need no case folding.
bool SameNoCase(const std::string& a, const std::string& b) {
    if (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Two names for nearly the same level: kEqual asks whether a value is unchanged or matches, while
// the ten times wider kSameLevel decides when a source of the same kind is level with what is
// carried, and when a value counts as kNoValue.
constexpr double kEqual = 0.0001;
constexpr double kSameLevel = 0.001;

// Shared by all terminals, so that two different pairs of names never get the same stamp. The
// first stamp handed out is 1, which keeps 0 free for a terminal whose two names are both empty.
std::atomic<uint64_t> g_lastNameStamp{0};

// The counter is wider than the stamp and the result sticks at kNamesUnstamped instead of wrapping
// round to old stamps. From there on the stamp proves nothing and the comparisons fall back to the
// text. Relaxed order is enough, since only the uniqueness of the number matters.
uint32_t NextNameStamp() {
    const uint64_t next = g_lastNameStamp.fetch_add(1, std::memory_order_relaxed) + 1;
    return next < CEDeviceLinkSocket::kNamesUnstamped ? static_cast<uint32_t>(next) : CEDeviceLinkSocket::kNamesUnstamped;
}

}  // namespace

// Has to follow every direct write of a name that is not a copy: a stale stamp would let CopyNames
// and SameNames treat different names as equal.
void CEDeviceLinkSocket::NamesChanged() {
    m_nameStamp = m_signalName.empty() && m_sourceName.empty() ? 0 : NextNameStamp();
}

void CEDeviceLinkSocket::CountChange() {
    ++m_changeCount;
    if (m_owner) m_owner->NoteSocketVisits(m_changeCount);
}

void CEDeviceLinkSocket::CopyNames(const CEDeviceLinkSocket& source) {
    // Equal stamps prove equal names, so the string copies are spared. The exception is
    // kNamesUnstamped, which unrelated names may share.
    if (m_nameStamp == source.m_nameStamp && m_nameStamp != kNamesUnstamped) return;
    m_signalName = source.m_signalName;
    m_sourceName = source.m_sourceName;
    m_nameStamp = source.m_nameStamp;
}

bool CEDeviceLinkSocket::SameNames(const CEDeviceLinkSocket& other) {
    if (m_nameStamp == other.m_nameStamp && m_nameStamp != kNamesUnstamped) return true;
    // Both empty against at least one not empty.
    if (m_nameStamp == 0 || other.m_nameStamp == 0) return false;
    if (m_signalName == other.m_signalName && m_sourceName == other.m_sourceName) {
        // Taking over the other stamp lets the next comparison end at the first test. This is done
        // for identical bytes only: names that differ in case keep their own stamps, or CopyNames
        // would skip a copy that still changes the text.
        m_nameStamp = other.m_nameStamp;
        return true;
    }
    return SameNoCase(m_signalName, other.m_signalName) && SameNoCase(m_sourceName, other.m_sourceName);
}

// Neither counts a change nor raises m_changed, so a caller that needs either does it itself. The
// bound input and the linked ids stay, unlike in Reset.
void CEDeviceLinkSocket::BecomeIdle() {
    m_sourceName.clear();
    m_signalName.clear();
    m_nameStamp = 0;
    m_kind = KIND_NONE;
    m_value = kNoValue;
    m_netId = -1;
    ClearPinSlots();
    m_pinSignal = 0;
}

bool CEDeviceLinkSocket::IsClear() const {
    if (IsConnector()) return !HasPinInUse();
    // The kind first: it sits on the terminal's first cache line, the names and the value on the
    // second, which a terminal carrying something then spares.
    return m_kind == KIND_NONE && HasNoNames() && m_value < kNoneLimit;
}

// Returns 1 when the terminal took or dropped something and 0 when it stays as it was. Clearing
// goes before force, and force goes before the ranking, in which the lower kind number wins and,
// between equal kinds, the higher level.
int CEDeviceLinkSocket::SetValue(CEDeviceLinkSocket* source, int clear, int force, double value) {
    if (clear) {
        if (IsClear()) return 0;
        if (IsConnector()) {
            BecomeIdle();
            return 1;
        }
        CountChange();
        BecomeIdle();
        if (m_trackChanges) m_changed = 1;
        return 1;
    }
    if (!source || source == this) return 0;
    // The level passed in replaces the source's own only when it lies above kNoneLimit; otherwise
    // the source's carried level is used.
    const double c = value > kNoneLimit ? value : source->m_value;

    auto take = [&] {
        m_kind = source->m_kind;
        m_value = c;
        CopyNames(*source);
        m_netId = source->m_netId;
        CountChange();
        if (m_trackChanges) m_changed = 1;
    };

    if (force) {
        // Force skips the ranking but still reports no change when kind, level and names already
        // agree. The net id is not part of this test.
        if (m_kind == source->m_kind && std::fabs(m_value - c) < kEqual && SameNames(*source)) return 0;
        take();
        return 1;
    }
    if (source->m_kind < m_kind) {
        // KIND_R hands on its kind and net only. The level and both names are dropped, so nothing
        // of the earlier source remains beside the new kind.
        if (source->m_kind == KIND_R) {
            CountChange();
            m_kind = KIND_R;
            m_value = kNoValue;
            m_signalName.clear();
            m_sourceName.clear();
            m_nameStamp = 0;
            m_netId = source->m_netId;
        } else {
            take();
        }
        return 1;
    }
    if (source->m_kind > m_kind) return 0;
    // From here both kinds are equal. Two KIND_R terminals have no level to compare, and a lower
    // level never displaces a higher one. With 5.0 carried, 4.9995 ends here, 5.0005 goes on to
    // the name test below, and 12 is taken at once.
    if (m_kind == KIND_R || c < m_value) return 0;
    if (std::fabs(c - m_value) < kSameLevel) {
        if (IsConnector()) {
            // Pins that already hold the source's net, with its names, are no change: a connector
            // that keeps driving must let the evaluation settle.
            if (SameNames(*source) &&
                std::all_of(m_pinSlots.begin(), m_pinSlots.end(), [&](int v) { return v == source->m_netId; }))
                return 0;
            if (!SetPinSlot(source->m_id, -1)) return 0;
        } else if (SameNames(*source)) {
            return 0;
        }
    }
    // Reached with a higher level, or with an equal one under other names. The kind needs no
    // assignment because it already equals the source's.
    CountChange();
    CopyNames(*source);
    m_value = c;
    if (m_trackChanges) m_changed = 1;
    if (IsConnector())
        SetPinSlot(source->m_netId, -1);
    else
        m_netId = source->m_netId;
    return 1;
}

// Makes the terminal drive its net with its defined kind, level and signal name. The result 1
// means that it drives, which for a connector includes driving on unchanged; 0 means that it left
// what it carries alone.
int CEDeviceLinkSocket::Initialize() {
    const int s = m_signalKind;
    if (s == KIND_CONNECTOR) {
        if (m_direction == DIR_INPUT) return 0;
        const double level = m_levelCount > 0 ? m_levels[0] : kNoValue;
        // Driving on as before is still driving (the device reports its output set), but it is
        // no change to count.
        const bool same = m_netId == m_id && m_kind == KIND_CONNECTOR && m_signalName == m_definedSignal &&
                          std::fabs(m_value - level) < kEqual &&
                          std::all_of(m_pinSlots.begin(), m_pinSlots.end(), [&](int v) { return v == m_id; });
        // The comparison above has to come before this point: pins, net id, names and level are
        // overwritten from here on, and a later test would only find the values just written.
        ClearPinSlots();
        SetPinSlot(m_id, -1);
        m_netId = m_id;
        m_kind = KIND_CONNECTOR;
        m_signalName = m_definedSignal;
        NamesChanged();
        m_value = level;
        TraceLine("初始化");
        if (!same) CountChange();
        return 1;
    }
    if (s == KIND_GENERAL) {
        // Only a terminal without a net, with net id -1, starts its own; one already on a net
        // keeps it. Level and names are not touched.
        if (m_netId >= 0) return 0;
        m_netId = m_id;
        CountChange();
        m_kind = KIND_GENERAL;
        return 1;
    }
    if (s == KIND_R) {
        // A kind that ranks equal or better is kept, so a second call finds KIND_R in place and
        // returns 0.
        if (m_kind <= KIND_R) return 0;
        m_kind = KIND_R;
        m_netId = m_id;
        CountChange();
        TraceLine("初始化");
        return 1;
    }
    if (m_direction != DIR_OUTPUT) return 0;
    const bool power = s == KIND_AC || s == KIND_DC;
    const double a = m_levels[0];
    auto drive = [&] {
        m_value = a;
        // An AC or DC output names itself as the source. MatchesExpected relies on this for AC,
        // where it compares the carried source name with the terminal's own name.
        if (power) m_sourceName = m_name;
        m_signalName = m_definedSignal;
        NamesChanged();
        m_netId = m_id;
        CountChange();
        TraceLine("初始化");
        return 1;
    };
    if (s < m_kind) {
        // Set before the call because drive writes level, names and net but not the kind.
        m_kind = s;
        return drive();
    }
    if (s > m_kind) return 0;
    // Between equal kinds the higher level drives: a defined 24 replaces a carried 12, while a
    // defined 12 under a carried 24 goes on to the root test at the end.
    if (a > m_value) return drive();
    if (std::fabs(m_value - a) < kEqual) {
        // At an equal level only a missing signal name is filled in. Another name already carried
        // stays, and so does the net it came with.
        if (m_signalName == m_definedSignal || !m_signalName.empty()) return 0;
        m_signalName = m_definedSignal;
        NamesChanged();
        m_netId = m_id;
        CountChange();
        TraceLine("初始化");
        return 1;
    }
    // The carried level is higher than the own one: only the net's own root may lower it.
    if (!IsNetRoot()) return 0;
    return drive();
}

// Drives one pin of a connector, or the whole connector for a negative pin. Unlike Initialize it
// counts a change on each successful call, even when the same state is set again.
int CEDeviceLinkSocket::InitLevel(int pin) {
    if (!IsConnector() || m_direction == DIR_INPUT) return 0;
    if (pin < 0)
        ClearPinSlots();
    else
        FindLink(-1, pin, 0);
    m_netId = m_id;
    SetPinSlot(m_id, pin);
    m_kind = KIND_CONNECTOR;
    m_signalName = m_definedSignal;
    NamesChanged();
    // A negative pin, or one beyond the defined levels, carries kNoValue; Initialize would use the
    // first level for the whole connector.
    m_value = pin >= 0 && pin < m_levelCount ? m_levels[pin] : kNoValue;
    TraceLine("初始化");
    CountChange();
    return 1;
}

// Goes further than BecomeIdle: the bound input and the linked ids go too, and m_changed is raised
// where changes are tracked, though m_changeCount does not move. An unconstrained terminal returns
// 0 before any of this, so its binding and linked ids stay.
int CEDeviceLinkSocket::Reset(int quiet) {
    if (IsUnconstrained()) return 0;
    if (!quiet) TraceLine("复位");
    m_value = kNoValue;
    if (m_trackChanges) m_changed = 1;
    m_sourceName.clear();
    m_kind = KIND_NONE;
    m_signalName.clear();
    m_nameStamp = 0;
    m_boundInput.clear();
    m_netId = -1;
    ClearPinSlots();
    ClearLinkedIds();
    return 1;
}

void CEDeviceLinkSocket::SetLevelValue(double x) {
    int found = -1;
    for (int i = 0; i < m_levelCount && found < 0; ++i)
        if (std::fabs(m_levels[i] - x) < 0.01) found = i;
    // The old first level moves into the place of the requested one, so no level is lost: {5, 12,
    // 24} with 24 becomes {24, 12, 5}. A level not in the list replaces the first one: 9 gives {9,
    // 12, 24}.
    if (found >= 0) m_levels[found] = m_levels[0];
    m_levels[0] = x;
    // What the terminal carried belonged to the former first level, so it is dropped and has to be
    // driven or taken again.
    Reset(0);
}

// Writes the level alone, with no ranking and no change count; kind, names and net stay.
int CEDeviceLinkSocket::SetVoltage(double x) {
    m_value = x;
    if (m_trackChanges) m_changed = 1;
    if (CSocketLog::IsRecording()) {
        const std::string owner = m_owner ? m_owner->GetUniqueName() : std::string();
        CSocketLog::Write(CSocketLog::kChannel,
                          kt::FormatText("设置电压值]：%s(%s-[%8.3f]-[%s])\t-(%s)\t(EID:%d)\n",
                                         {owner, m_name, m_value, m_sourceName, m_signalName, m_netId}));
    }
    return 1;
}

int CEDeviceLinkSocket::BindInputSignal(const std::string& input) {
    // The first accepted input sticks until Reset. A terminal SIGNAL1 bound to I1.2 then answers 1
    // for "i1.2" and 0 for "I0.0", although the table would accept both.
    if (!m_boundInput.empty()) return SameNoCase(m_boundInput, input) ? 1 : 0;
    static const struct {
        const char* terminal;
        const char* inputs[3];
    } kBindings[] = {
        {"SIGNAL1", {"I0.0", "I1.2", "I0.1"}},
        {"SIGNAL2", {"I0.4", "I1.4", "I0.5"}},
        {"SIGNAL3", {"I0.2", "I1.3", "I0.3"}},
    };
    for (const auto& binding : kBindings) {
        // The terminal's name has to match in case as well; only the input is compared without
        // regard to case.
        if (m_name != binding.terminal) continue;
        for (const char* accepted : binding.inputs) {
            if (SameNoCase(input, accepted)) {
                m_boundInput = input;
                return 1;
            }
        }
    }
    m_boundInput.clear();
    return 0;
}

// On 0 the outputs are still written, with an empty source and -1.0, so the return value and not
// the level tells whether there was something to read.
int CEDeviceLinkSocket::GetValue(std::string& sourceOut, double& valueOut) const {
    if (m_kind == m_signalKind && m_value > kNoneLimit && IsAllowedValue(m_value)) {
        sourceOut = m_sourceName;
        valueOut = m_value;
        return 1;
    }
    sourceOut.clear();
    valueOut = -1.0;
    return 0;
}

bool CEDeviceLinkSocket::IsAllowedValue(double x) const {
    // A terminal defined without levels accepts any value, kNoValue included.
    if (m_levelCount == 0) return true;
    for (int i = 0; i < m_levelCount; ++i) {
        const double a = m_levels[i];
        // Zero needs its own test: the tolerance below is a tenth of the level, which is 0 for a
        // zero level, and a strict comparison with 0 never holds.
        if (std::fabs(x) < kEqual) {
            if (std::fabs(a) < kEqual) return true;
        } else if (x * a < 0.0) {
            return false;
        }
        // Ten percent of the defined level either way, limits excluded: for 24 the margin is 2.4,
        // so 22 passes and 21 does not.
        if (std::fabs(x - a) < std::fabs(0.1 * a)) return true;
    }
    return false;
}

bool CEDeviceLinkSocket::IsSignalMatched() const { return m_kind == m_signalKind && IsAllowedValue(m_value); }

bool CEDeviceLinkSocket::IsSignalMatchedByName() const {
    return m_signalKind >= 0 && IsSignalMatched() && SameNoCase(m_signalName, m_definedSignal);
}

// What counts as a match depends on the kind: AC looks at the source name and not the level, DC at
// the level and not the names, KIND_SIGNAL at the signal name alone and KIND_SIGNAL2 at both level
// and signal name.
bool CEDeviceLinkSocket::MatchesExpected() const {
    if (m_signalKind == KIND_UNDEFINED || m_signalKind != m_kind) return false;
    switch (m_kind) {
    case KIND_AC:
        return SameNoCase(m_sourceName, m_name);
    case KIND_DC:
        return IsAllowedValue(m_value);
    case KIND_SIGNAL2:
        return IsAllowedValue(m_value) && SameNoCase(m_signalName, m_definedSignal);
    case KIND_SIGNAL:
        return SameNoCase(m_signalName, m_definedSignal);
    case KIND_R:
    case KIND_GROUND:
        return true;
    case KIND_CONNECTOR:
        return (m_direction == DIR_OUTPUT || m_direction == DIR_BOTH) && IsNetRoot();
    default:
        return false;
    }
}

// Holds only for an output that is still the root of its own net, so an output overridden by
// another source fails even with equal values.
bool CEDeviceLinkSocket::IsCorrectlyWired() const {
    return m_signalKind >= 0 && SameNoCase(m_signalName, m_definedSignal) && m_kind == m_signalKind &&
           IsAllowedValue(m_value) && m_direction == DIR_OUTPUT && IsNetRoot();
}

bool CEDeviceLinkSocket::IsUnconstrained() const {
    // A connector carries what its pins hold and its value; the signal name its definition gives
    // it is carried by nothing.
    if (IsConnector()) return !HasPinInUse() && std::fabs(m_value - kNoValue) < kSameLevel;
    if ((m_kind != KIND_NONE && m_kind != KIND_UNDEFINED) || !HasNoNames()) return false;
    return std::fabs(m_value - kNoValue) < kSameLevel;
}

bool CEDeviceLinkSocket::CanConnectTo(const CEDeviceLinkSocket* other) const {
    if (!other || other->m_signalKind < 0) return false;
    // A terminal that is not an output can start a connection only while it carries KIND_R.
    if (m_direction != DIR_OUTPUT && m_kind != KIND_R) return false;
    if (m_levelCount == 0 || other->m_levelCount == 0) return true;
    // One level in common is enough, measured with this terminal's tolerance: own {24} and other
    // {5, 23} fit through 23. Swapping the two can change the answer near the limit, since the
    // margin then comes from the other's level.
    for (int i = 0; i < other->m_levelCount; ++i)
        if (IsAllowedValue(other->m_levels[i])) return true;
    return false;
}

bool CEDeviceLinkSocket::CanAcceptValue(const CEDeviceLinkSocket* source, const std::string& name) const {
    if (!source) return IsNetRoot();
    if (source->IsConnector()) {
        bool held = false;
        // A connector holds a net for each pin, so one slot with this terminal's id is enough;
        // other terminals have the single m_netId.
        for (int v : source->m_pinSlots) held = held || v == m_id;
        if (!held) return false;
    } else if (source->m_netId != m_id) {
        return false;
    }
    if (name.empty()) return true;
    for (int i = 0; i < m_levelCount; ++i)
        if (SameNoCase(m_levelNames[i], name)) return true;
    return false;
}

// Ranks as SetValue does, seen from this terminal: 1 when the other one wins by a lower kind
// number or a higher level, -1 when it loses or is missing or undefined. Own 12 against 24 of the
// same kind gives 1. A tie in level gives 0 only if the source names agree too; signal names play
// no part.
int CEDeviceLinkSocket::CompareKindAndValue(const CEDeviceLinkSocket* other) const {
    if (!other || other->m_kind == KIND_UNDEFINED) return -1;
    if (other->m_kind < m_kind) return 1;
    if (other->m_kind > m_kind) return -1;
    const double d = other->m_value - m_value;
    if (d >= kEqual) return 1;
    if (-d >= kEqual) return -1;
    if (m_nameStamp == other->m_nameStamp && m_nameStamp != kNamesUnstamped) return 0;
    return SameNoCase(m_sourceName, other->m_sourceName) ? 0 : 1;
}
