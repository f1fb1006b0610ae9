/*
 * Defines a terminal from its list fields, keeps its wires, connector pins and search lists, and
 * draws and traces it. A definition is parsed into locals and checked before a member changes.
 * Wires are borrowed; each list entry carries a tag that repeats what the wire says about its far
 * end and state, so a change to the wire must be followed by RefreshWire. Carried names have a
 * stamp in the same way, renewed by NamesChanged after a name is written in place.
 */
#include "lab/view/EDeviceLinkSocket.h"

#include "lab/core/LibElem.h"
#include "lab/core/SocketLog.h"
#include "lab/view/EDevicePLine.h"
#include "lab/view/LabRenderer.h"
#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

// Shared by all terminals and only ever counted up, so a number is not handed out again when its
// terminal goes.
int g_lastSocketId = 0;

// A short list is searched; from this length on the ids are also kept in an open-addressing
// table, so that a search over a large lab stays linear.
constexpr size_t kHashedVisits = CEDeviceLinkSocket::kHashedVisits;
// Marks an empty table slot, so this one number cannot be used as an id in the hashed lists.
constexpr int kFreeSlot = INT_MIN;

// Linear probing. The table size must be a power of two for the mask to work, and one slot must be
// free or a search for a new id would not end. In a table of 128, id 1 goes to slot 49; id 129
// hashes to 49 as well and moves on to slot 50.
bool InsertHashed(std::vector<int>& table, int id) {
    const size_t mask = table.size() - 1;
    size_t h = (static_cast<size_t>(static_cast<unsigned>(id)) * 2654435761u) & mask;
    while (table[h] != kFreeSlot) {
        if (table[h] == id) return false;
        h = (h + 1) & mask;
    }
    table[h] = id;
    return true;
}

// Refills from the list, which holds every id, so whatever the table held before does not matter.
void Rehash(const std::vector<int>& list, std::vector<int>& table, size_t capacity) {
    table.assign(capacity, kFreeSlot);
    for (int v : list) InsertHashed(table, v);
}

// Gives 1 for a new id and 0 for a known one. Up to 31 ids are searched in the list alone; the
// 32nd builds a table of 128 slots. From then on list and table must hold the same ids, so both
// are written together and have to be cleared together.
int AddVisited(std::vector<int>& list, std::vector<int>& table, int id) {
    if (list.size() < kHashedVisits) {
        if (std::find(list.begin(), list.end(), id) != list.end()) return 0;
        list.push_back(id);
        if (list.size() == kHashedVisits) Rehash(list, table, 4 * kHashedVisits);
        return 1;
    }
    // Keeps the table at most half full, which also guarantees the free slot that probing needs:
    // with 128 slots, the call that finds 64 ids listed doubles it to 256.
    if ((list.size() + 1) * 2 > table.size()) Rehash(list, table, table.size() * 2);
    if (!InsertHashed(table, id)) return 0;
    list.push_back(id);
    return 1;
}

bool EqualsNoCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// Position of a separator that follows at least one character, or npos.
size_t SeparatorAfterFirst(const std::string& text, char separator) {
    // A separator in first place is passed over: "/24" gives npos, "24/110" gives 2.
    return text.size() > 1 ? text.find(separator, 1) : std::string::npos;
}

int DirectionWord(const std::string& word, int otherwise) {
    if (EqualsNoCase(word, "I")) return CEDeviceLinkSocket::DIR_INPUT;
    if (EqualsNoCase(word, "T") || EqualsNoCase(word, "O")) return CEDeviceLinkSocket::DIR_OUTPUT;
    return otherwise;
}

// The longest prefix of at most maxBytes bytes that does not split a double-byte character.
std::string CutCp936(const std::string& text, size_t maxBytes) {
    size_t i = 0;
    while (i < text.size()) {
        // A lead byte at the very end has no partner and counts as one byte. With a limit of 32, a
        // double-byte character that starts at byte 31 would end at 33, so the cut falls at 31.
        const size_t step = kt::IsCp936LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        if (i + step > maxBytes) break;
        i += step;
    }
    return text.substr(0, i);
}

// 24 vertices, one every 15 degrees from 0.
std::vector<CLabRenderer::Point2> Circle(double radius) {
    // Every wired terminal draws one each frame: the directions are worked out once.
    static const std::vector<CLabRenderer::Point2> unit = [] {
        std::vector<CLabRenderer::Point2> points;
        for (int i = 0; i < 24; ++i) {
            const double a = i * 15.0 * M_PI / 180.0;
            points.push_back({std::cos(a), std::sin(a)});
        }
        return points;
    }();
    std::vector<CLabRenderer::Point2> points = unit;
    // Scales the copy; the shared unit circle must stay as it is for the next caller.
    for (auto& p : points) p = {radius * p[0], radius * p[1]};
    return points;
}

std::string Trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && kt::IsSpace(text[b])) ++b;
    while (e > b && kt::IsSpace(text[e - 1])) --e;
    return text.substr(b, e - b);
}

}  // namespace

CEDeviceLinkSocket::CEDeviceLinkSocket(CLibElem* owner) : m_owner(owner) { ClearLinkedIds(); }

CEDeviceLinkSocket::~CEDeviceLinkSocket() {
    // A wire may outlive its terminal until the lab model removes it; it must not keep a
    // dangling end meanwhile.
    for (CEDevicePLine* wire : m_wires) wire->DetachSocket(this);
}

int CEDeviceLinkSocket::GetLastId() { return g_lastSocketId; }

// A given id does not move the counter, so GetLastId tells the last number handed out here, not
// the largest id in use.
void CEDeviceLinkSocket::SetId(int id) { m_id = id > 0 ? id : ++g_lastSocketId; }

int CEDeviceLinkSocket::GetOwnerElem() const { return m_owner ? m_owner->GetEID() : 0; }

void CEDeviceLinkSocket::SetPosition(const double point[3]) { std::copy(point, point + 3, m_position); }

void CEDeviceLinkSocket::GetPosition(double point[3]) const { std::copy(m_position, m_position + 3, point); }

void CEDeviceLinkSocket::SetRectSize(double height, double width) {
    m_height = height;
    m_width = width;
}

void CEDeviceLinkSocket::SetLabel(const std::string& name) { m_name = CutCp936(name, kMaxNameBytes); }

// Three forms: "CB" connectors, "GP" terminals, and plain ones told apart by the first letters of
// the type. CB and GP are matched in either case, the plain letters only as capitals. Besides too
// many pins, a negative pin count or a level that is not finite is refused, and the terminal then
// keeps its former definition.
bool CEDeviceLinkSocket::LoadDefinition(const std::string& type, const std::string& direction, const std::string& signal,
                                        const std::string& values, const std::string& label) {
    if (EqualsNoCase(type, "CB")) {
        // Multi-pin connector: direction "<F|M><pins>/<dir>/<pin signal>/<levels>".
        int pins = 1;
        // These defaults hold for fields that are absent. "F9/I/D/0%off#24%on" gives a female
        // input with 9 pins, pin signal 2 and the levels 0 "off" and 24 "on".
        int dir = DIR_BOTH;
        int pinSignal = 0;
        std::string levels;
        const size_t slash = SeparatorAfterFirst(direction, '/');
        if (slash != std::string::npos) {
            const std::string head = direction.substr(0, slash);
            if (head.size() > 1) pins = kt::AtoI(head.substr(1));
            std::string rest = direction.substr(slash + 1);
            const size_t second = SeparatorAfterFirst(rest, '/');
            if (second != std::string::npos) {
                dir = DirectionWord(rest.substr(0, second), DIR_BOTH);
                rest = rest.substr(second + 1);
                const size_t third = SeparatorAfterFirst(rest, '/');
                if (third != std::string::npos) {
                    const std::string word = rest.substr(0, third);
                    if (EqualsNoCase(word, "D")) pinSignal = 2;
                    else if (EqualsNoCase(word, "A")) pinSignal = 1;
                    else if (EqualsNoCase(word, "B")) pinSignal = 3;
                    levels = rest.substr(third + 1);
                } else {
                    // With three fields the third is taken as the levels, not as the pin signal:
                    // "F9/I/24" has pin signal 0 and the level 24.
                    levels = rest;
                }
            } else {
                dir = DirectionWord(rest, DIR_BOTH);
            }
        } else if (direction.size() > 1) {
            pins = kt::AtoI(direction.substr(1));
        }
        // Must be tested here, because InitPinSlots would quietly clamp the count instead of
        // refusing it.
        if (pins < 0 || pins > kMaxPins) return false;

        double parsed[kMaxLevels];
        std::string names[kMaxLevels];
        int count = 0;
        // Levels after the fifth are dropped. An entry without a percent sign has no name and ends
        // the list.
        while (!levels.empty() && count < kMaxLevels) {
            const size_t percent = SeparatorAfterFirst(levels, '%');
            if (percent == std::string::npos) {
                parsed[count++] = kt::AtoF(levels);
                break;
            }
            parsed[count] = kt::AtoF(levels.substr(0, percent));
            const std::string tail = levels.substr(percent + 1);
            const size_t hash = SeparatorAfterFirst(tail, '#');
            names[count++] = hash == std::string::npos ? tail : tail.substr(0, hash);
            levels = hash == std::string::npos ? std::string() : tail.substr(hash + 1);
        }
        for (int i = 0; i < count; ++i)
            if (!std::isfinite(parsed[i])) return false;

        m_label = label;
        // Only a capital F counts as female; any other first character, or an empty field, gives
        // 0.
        m_female = !direction.empty() && direction[0] == 'F' ? 1 : 0;
        m_signalKind = KIND_CONNECTOR;
        m_definedSignal.clear();
        m_connectorName = signal;
        m_signalName = signal;
        // Needed after each direct write to the carried names: with the old stamp the terminal
        // would still pass as carrying the same names as those it once shared the stamp with.
        NamesChanged();
        // "3/5" gives 3 and 5, "3" gives 3 and 0; anything after a second slash is ignored.
        const size_t layout = SeparatorAfterFirst(values, '/');
        if (layout != std::string::npos) {
            m_pinLayout[0] = kt::AtoI(values.substr(0, layout));
            const std::string rest = values.substr(layout + 1);
            const size_t next = SeparatorAfterFirst(rest, '/');
            m_pinLayout[1] = kt::AtoI(next == std::string::npos ? rest : rest.substr(0, next));
        } else {
            m_pinLayout[0] = kt::AtoI(values);
            m_pinLayout[1] = 0;
        }
        m_direction = dir;
        m_pinSignal = pinSignal;
        // Unused places are reset too, so that levels of an earlier definition do not linger.
        for (int i = 0; i < kMaxLevels; ++i) {
            m_levels[i] = i < count ? parsed[i] : kNoValue;
            m_levelNames[i] = i < count ? names[i] : std::string();
        }
        m_levelCount = count;
        InitPinSlots(pins);
        return true;
    }

    if (EqualsNoCase(type, "GP")) {
        m_label = label;
        m_levels[0] = kNoValue;
        m_levelCount = 0;
        m_signalKind = KIND_GENERAL;
        // Anything but "I", an empty field included, makes an output; this form knows no two-way
        // terminals.
        m_direction = EqualsNoCase(direction, "I") ? DIR_INPUT : DIR_OUTPUT;
        return true;
    }

    // Plain terminal: values "24/110/220" (whole numbers before each "/", the last one as written).
    double parsed[kMaxLevels];
    int count = 0;
    std::string rest = values;
    for (size_t slash; count < kMaxLevels && (slash = SeparatorAfterFirst(rest, '/')) != std::string::npos;) {
        parsed[count++] = std::trunc(kt::AtoF(rest.substr(0, slash)));
        rest = rest.substr(slash + 1);
    }
    // The last value keeps its fraction: "12.7/12.7" gives 12 and 12.7. A trailing slash leaves
    // nothing here, so "24/" has one level.
    if (!rest.empty() && count < kMaxLevels) parsed[count++] = kt::AtoF(rest);
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(parsed[i])) return false;

    m_label = label;
    m_signalName.clear();
    NamesChanged();
    for (int i = 0; i < kMaxLevels; ++i) m_levels[i] = i < count ? parsed[i] : kNoValue;
    m_levelCount = count;
    const char d = direction.empty() ? '\0' : direction[0];
    // Only the first letter counts. This has to come before the switch, where some types replace
    // the direction whatever the field said.
    m_direction = d == 'O' || d == 'T' ? DIR_OUTPUT : d == 'I' ? DIR_INPUT : d == 'B' ? DIR_BOTH : DIR_UNDEFINED;
    const char t = type.empty() ? '\0' : type[0];
    switch (t) {
    case 'P':
        // "PD" is DC; a bare "P" or any other second letter is AC.
        m_signalKind = type.size() > 1 && type[1] == 'D' ? KIND_DC : KIND_AC;
        m_definedSignal.clear();
        break;
    case 'S':
        // Exactly "S" is KIND_SIGNAL; a longer type that begins with S is KIND_SIGNAL2.
        m_signalKind = type == "S" ? KIND_SIGNAL : KIND_SIGNAL2;
        m_definedSignal = signal;
        break;
    case 'R':
        m_signalKind = KIND_R;
        m_direction = DIR_BOTH;
        break;
    case 'G':
        m_signalKind = KIND_GROUND;
        break;
    case 'B':
        m_signalKind = KIND_NONE;
        m_direction = DIR_BOTH;
        break;
    default:
        m_signalKind = KIND_UNDEFINED;
        m_direction = DIR_UNDEFINED;
        break;
    }
    return true;
}

// A tip of nothing but blanks counts as absent and the owner's name takes its place: tip " PSU "
// and label "24V" give "PSU-24V".
std::string CEDeviceLinkSocket::FormatFullName(bool withOwner) const {
    if (!withOwner || !m_owner) return m_label;
    std::string owner = Trim(m_owner->GetTipText());
    if (owner.empty()) owner = m_owner->GetName();
    return owner + "-" + m_label;
}

void CEDeviceLinkSocket::GetEndTexts(std::string& labelOut, std::string& tipOut, std::string& nameOut) const {
    labelOut = m_label;
    tipOut.clear();
    nameOut.clear();
    if (m_owner) {
        tipOut = m_owner->GetTipText();
        nameOut = m_owner->GetName();
    }
}

// Does not look for the wire first, so a wire may be listed twice; RemoveWire allows for that.
void CEDeviceLinkSocket::AddWire(CEDevicePLine* wire) {
    if (!wire) return;
    m_wires.push_back(wire);
    wire->NoteListedBy(this);
    wire->AttachSocket(this);
    // Comes last because the tag holds the far terminal, and attaching may change the wire's ends.
    RefreshWire(wire);
}

void CEDeviceLinkSocket::AddWireUnique(CEDevicePLine* wire) {
    if (!wire || std::find(m_wires.begin(), m_wires.end(), wire) != m_wires.end()) return;
    m_wires.push_back(wire);
    wire->NoteListedBy(this);
    RefreshWire(wire);
}

// A cable gets no far terminal in its tag, since it is not a plain wire with one opposite end.
uintptr_t CEDeviceLinkSocket::WireTag(const CEDevicePLine* wire) const {
    const bool cable = wire->IsCable();
    return WireList::Entry::MakeTag(cable ? nullptr : wire->FindOppositeSocket(this), wire->IsIntact(), cable);
}

void CEDeviceLinkSocket::RefreshWire(const CEDevicePLine* wire) {
    if (wire) m_wires.SetTag(wire, WireTag(wire));
}

// Stops the program on a stale entry, because the evaluation reads the tags in place of the wires
// and would go on with wrong ends or states.
void CEDeviceLinkSocket::CheckWireTags() const {
    for (const WireList::Entry& e : m_wires.GetEntries()) {
        if (e.tag == WireTag(e.Wire())) continue;
        std::fprintf(stderr, "terminal %d: the entry of wire %d is out of date\n", m_id, e.Wire()->GetLineId());
        std::abort();
    }
}

// Takes out one entry per call. The wire is told to forget this terminal only when no second entry
// is left, since otherwise it is still listed here. The wire's own end is not detached by this.
int CEDeviceLinkSocket::RemoveWire(CEDevicePLine* wire) {
    int removed = 0;
    const auto it = std::find(m_wires.begin(), m_wires.end(), wire);
    if (it != m_wires.end()) {
        m_wires.erase(it);
        removed = 1;
        if (std::find(m_wires.begin(), m_wires.end(), wire) == m_wires.end()) wire->ForgetListedBy(this);
    }
    if (m_wires.empty()) m_wired = 0;
    return removed;
}

CEDevicePLine* CEDeviceLinkSocket::GetWire(int index) const {
    return index >= 0 && index < GetWireCount() ? m_wires[static_cast<size_t>(index)] : nullptr;
}

// A slot of -1 is a free pin; any other number is the id that occupies it.
void CEDeviceLinkSocket::InitPinSlots(int count) { m_pinSlots.assign(static_cast<size_t>(std::clamp(count, 0, kMaxPins)), -1); }

void CEDeviceLinkSocket::ClearPinSlots() { std::fill(m_pinSlots.begin(), m_pinSlots.end(), -1); }

// A negative index gives all pins to the id and returns 1 even if they had it already. For a
// single pin the result is 0 when the index is out of range or nothing changes. Negative ids are
// refused because -1 means free.
int CEDeviceLinkSocket::SetPinSlot(int id, int index) {
    if (id < 0) return 0;
    if (index < 0) {
        std::fill(m_pinSlots.begin(), m_pinSlots.end(), id);
        return 1;
    }
    if (index >= GetPinCount() || m_pinSlots[static_cast<size_t>(index)] == id) return 0;
    m_pinSlots[static_cast<size_t>(index)] = id;
    return 1;
}

// The id is looked for first, and the index serves only if it is not found; the pin there is then
// freed whatever id it holds. With slots 5, -1, 7, FindLink(7, 0, 0) frees the third pin, while
// FindLink(9, 0, 0) frees the first.
int CEDeviceLinkSocket::FindLink(int id, int index, int clearValue) {
    int chosen = -1;
    if (id >= 0) {
        const auto it = std::find(m_pinSlots.begin(), m_pinSlots.end(), id);
        if (it != m_pinSlots.end()) chosen = static_cast<int>(it - m_pinSlots.begin());
    }
    if (chosen < 0 && index >= 0 && index < GetPinCount() && m_pinSlots[static_cast<size_t>(index)] != -1) chosen = index;
    if (chosen < 0) return 0;
    m_pinSlots[static_cast<size_t>(chosen)] = -1;
    if (clearValue) {
        m_netId = -1;
        m_value = kNoValue;
        m_kind = KIND_NONE;
        m_signalName.clear();
        NamesChanged();
    }
    return 1;
}

// The result -1 stands both for a free pin and for an index out of range.
int CEDeviceLinkSocket::GetPinSlot(int index) const {
    return index >= 0 && index < GetPinCount() ? m_pinSlots[static_cast<size_t>(index)] : -1;
}

bool CEDeviceLinkSocket::HasPinInUse() const {
    return std::any_of(m_pinSlots.begin(), m_pinSlots.end(), [](int v) { return v != -1; });
}

// Gives 1 on the first visit and 0 on a repeat, so a search can stop at terminals it has seen. The
// list of AddLinkedId2 is separate and is cleared on its own.
int CEDeviceLinkSocket::AddLinkedId(int id) { return AddVisited(m_visitedIds, m_visitedSet, id); }

int CEDeviceLinkSocket::AddLinkedId2(int id) { return AddVisited(m_visitedWires, m_visitedWireSet, id); }

// The tolerance is strict: a carried 24.005 matches 24, 24.02 does not.
bool CEDeviceLinkSocket::IsRatedValue(double x) const { return std::fabs(m_value - x) < 0.01; }

void CEDeviceLinkSocket::GetGridCell(int& first, int& second) const {
    first = m_pinLayout[0];
    second = m_pinLayout[1];
}

bool CEDeviceLinkSocket::GetBoundInput(std::string& out) const {
    out = m_boundInput;
    return !m_boundInput.empty();
}

// Bounded by the array, not by the level count; places past the count hold kNoValue after a
// connector or plain definition.
double CEDeviceLinkSocket::GetLevel(int index) const {
    return index >= 0 && index < kMaxLevels ? m_levels[index] : kNoValue;
}

std::string CEDeviceLinkSocket::GetLevelName(int index) const {
    return index >= 0 && index < kMaxLevels ? m_levelNames[index] : std::string();
}

// Falls back to the unique name, not the plain name that FormatFullName uses, and does not trim
// the tip.
std::string CEDeviceLinkSocket::OwnerText() const {
    if (!m_owner) return std::string();
    const std::string tip = m_owner->GetTipText();
    return tip.empty() ? m_owner->GetUniqueName() : tip;
}

void CEDeviceLinkSocket::TraceLine(const char* what) const {
    // Leaves before any text is built, so tracing costs next to nothing while nobody records.
    if (!CSocketLog::IsRecording()) return;
    const std::string format = std::string("%02d[") + what + "]：%s([%d]%s-[%8.3f]-[%s])\t-(%s)\t\n";
    CSocketLog::Write(CSocketLog::kChannel, kt::FormatText(format, {m_changeCount, OwnerText(), m_kind, m_name,
                                                                    m_value, m_sourceName, m_signalName}));
}

void CEDeviceLinkSocket::Dump(const std::string& channel) {
    if (!CSocketLog::IsRecording()) return;
    const int eid = GetOwnerElem();
    if (IsConnector()) {
        std::string pins;
        for (int v : m_pinSlots) pins += "#" + kt::FormatInt(v);
        CSocketLog::Write(channel, kt::FormatText("CB:%4d/[%d][%s]\t[%s]\t-[%8.3f]-[%4d])\t(EID:%d)\n",
                                                  {m_id, m_netId, pins, m_name, m_value, m_changeCount, eid}));
    } else {
        CSocketLog::Write(channel, kt::FormatText("NM:%4d/#%4d\t\t[%s]\t-[%8.3f]-[%4d])\t(EID:%d)\n",
                                                  {m_id, m_netId, m_name, m_value, m_changeCount, eid}));
    }
}

// A wired, selected or raised terminal is drawn as a filled shape. Otherwise only an outline
// appears, and only while the owner is modified. Shapes other than "ROUND" and "RECT" draw
// nothing.
void CEDeviceLinkSocket::Draw(CLabRenderer& renderer, bool raised) const {
    const bool flagged = m_wired || m_selected;
    if (m_wired) renderer.SetMaterial(m_colorWired);
    // Set after the wired colour so that selection wins when both flags are on. A raised terminal
    // with neither flag sets no material here and takes the current one.
    if (m_selected) renderer.SetMaterial(m_colorSelected);
    const bool round = m_shape == "ROUND";
    const bool rect = m_shape == "RECT";
    if (flagged || raised) {
        renderer.PushTranslate(m_position[0], m_position[1], m_position[2] + (raised ? 20.0 : 10.0));
        if (rect) {
            const double w = m_width / 2.0, h = m_height / 2.0;
            renderer.FillPolygon({{-w, -h}, {w, -h}, {w, h}, {-w, h}});
        } else if (round) {
            // The diameter is cut to a whole number: size 10 gives 11.8, then 11, and a radius of
            // 5.5.
            renderer.FillPolygon(Circle(std::trunc(m_size + 1.8) / 2.0));
        }
        // Has to be reached on each path that pushed, the one with an unknown shape included, so
        // that pushes and pops stay paired.
        renderer.PopFrame();
        return;
    }
    if (!m_owner || !m_owner->IsModified() || (!rect && !round)) return;
    renderer.SetMaterial(m_colorOutline);
    renderer.PushTranslate(m_position[0], m_position[1], m_position[2]);
    if (rect) {
        // The outline lies half a unit outside the terminal on each side: a width of 10 spans -5.5
        // to 5.5. The round one lies a full unit outside, radius 6 for size 10.
        const double w = (m_width + 1.0) / 2.0, h = (m_height + 1.0) / 2.0;
        renderer.LineLoop({{-w, -h}, {w, -h}, {w, h}, {-w, h}}, 1.0f);
        // Set after the line loop, so the rectangle itself is still drawn in the outline colour.
        renderer.SetMaterial(m_colorAfterRect);
    } else {
        renderer.LineLoop(Circle((m_size + 2.0) / 2.0), 1.0f);
    }
    renderer.PopFrame();
}
