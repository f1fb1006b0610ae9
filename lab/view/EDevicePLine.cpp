/*
 * Holds a wire between two terminals, or a cable with a list of ends on its left and right sides,
 * and answers what is connected to what. SetCable turns the first form into the second, and
 * methods that serve both branch on m_isCable. Terminals that list the wire are kept in m_listedBy
 * without being owned; TellListers calls RefreshWire on them after changes such as attaching,
 * releasing or detaching. A cable's ends are filled in one at a time through a selection made of a
 * side and an index. The last part moves end points and builds the texts shown for the ends.
 */
#include "lab/view/EDevicePLine.h"

#include "common/GlobalIni.h"
#include "lab/core/LibElem.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <algorithm>
#include <cmath>

namespace {

std::string LangText(const char* key) { return g_LangMain.GetValueNoMark("CEDevicePLine", key); }

}  // namespace

CEDevicePLine::CEDevicePLine() = default;

CEDevicePLine::~CEDevicePLine() {
    // Terminals that still list the wire forget it, whichever of the two goes first.
    const std::vector<CEDeviceLinkSocket*> listed = std::move(m_listedBy);
    // The loop runs over the local list, so a RemoveWire that comes back to ForgetListedBy edits
    // the empty member and not the vector being walked.
    m_listedBy.clear();
    // RemoveWire is repeated until it reports nothing removed, which covers a terminal that lists
    // the wire more than once.
    for (CEDeviceLinkSocket* socket : listed)
        while (socket->RemoveWire(this)) {
        }
    delete m_plugElem;
}

// Fills the free end, A before B. With both ends taken the call does nothing, and the terminal is
// not marked as wired. Cables are refused because their ends live in the two side lists.
void CEDevicePLine::AttachSocket(CEDeviceLinkSocket* socket) {
    if (m_isCable || !socket) return;
    if (!m_endA)
        m_endA = socket;
    else if (!m_endB)
        m_endB = socket;
    else
        return;
    socket->SetWired(1);
    TellListers();
}

void CEDevicePLine::ClearEnds() {
    m_endA = nullptr;
    m_endB = nullptr;
    TellListers();
}

// The other end does not move up: after A is released, B stays B and the next AttachSocket fills
// A.
void CEDevicePLine::ReleaseEnd(bool first) {
    (first ? m_endA : m_endB) = nullptr;
    TellListers();
}

// Callers change the ends first, so that RefreshWire sees the new state. The loop walks the member
// itself, so RefreshWire must not add to or remove from m_listedBy.
void CEDevicePLine::TellListers() {
    for (CEDeviceLinkSocket* socket : m_listedBy) socket->RefreshWire(this);
}

void CEDevicePLine::NoteListedBy(CEDeviceLinkSocket* socket) {
    // Each terminal is kept once, so it is told once per change and a single ForgetListedBy
    // removes it.
    if (socket && std::find(m_listedBy.begin(), m_listedBy.end(), socket) == m_listedBy.end()) m_listedBy.push_back(socket);
}

void CEDevicePLine::ForgetListedBy(const CEDeviceLinkSocket* socket) {
    m_listedBy.erase(std::remove(m_listedBy.begin(), m_listedBy.end(), socket), m_listedBy.end());
}

void CEDevicePLine::DetachSocket(const CEDeviceLinkSocket* socket) {
    if (!socket) return;
    // Forgotten before the others are told, so that the terminal being detached gets no
    // RefreshWire call.
    ForgetListedBy(socket);
    if (m_endA == socket) m_endA = nullptr;
    if (m_endB == socket) m_endB = nullptr;
    for (auto* ends : {&m_leftEnds, &m_rightEnds})
        for (CCableSocket& end : *ends)
            if (end.m_socket == socket) end.m_socket = nullptr;
    TellListers();
}

CEDeviceLinkSocket* CEDevicePLine::FindOppositeCableSocket(const CEDeviceLinkSocket* socket) const {
    std::vector<CEDeviceLinkSocket*> list;
    GetOppositeSockets(list, socket);
    if (list.empty()) return nullptr;
    if (list.size() == 1) return list.front();
    // With several ends on the other side a connector is preferred; failing that the first entry
    // is returned, which is null if that end is unplugged.
    for (CEDeviceLinkSocket* s : list)
        if (s && s->IsConnector()) return s;
    return list.front();
}

// A terminal found on the left gets the right side; anything else gets the left side without being
// looked for on the right. With left {A, B} and right {C}, A gives {C} and C gives {A, B}. A plain
// wire gives an empty list.
void CEDevicePLine::GetOppositeSockets(std::vector<CEDeviceLinkSocket*>& list, const CEDeviceLinkSocket* socket) const {
    list.clear();
    if (!m_isCable) return;
    GetEndSockets(list, 0);
    if (std::find(list.begin(), list.end(), socket) != list.end()) GetEndSockets(list, 1);
}

void CEDevicePLine::CollectLinkedSockets(std::vector<CEDeviceLinkSocket*>& list, std::vector<std::string>& names,
                                         const CEDeviceLinkSocket* socket) const {
    GetOppositeSockets(list, socket);
    names.clear();
    if (!m_isCable) return;
    // Chooses the side by the same test as GetOppositeSockets, which keeps names[i] belonging to
    // list[i].
    const bool fromLeft = std::any_of(m_leftEnds.begin(), m_leftEnds.end(), [&](const CCableSocket& e) {
        return e.m_socket == socket;
    });
    for (const CCableSocket& end : fromLeft ? m_rightEnds : m_leftEnds) names.push_back(end.m_name);
}

void CEDevicePLine::GetEndSockets(std::vector<CEDeviceLinkSocket*>& list, int side) const {
    list.clear();
    // Unplugged ends go in as null, so positions match those in the side list and users of the
    // list have to check each entry.
    for (const CCableSocket& end : side == 0 ? m_leftEnds : m_rightEnds) list.push_back(end.m_socket);
}

bool CEDevicePLine::IsLinkedToSocket(int socketId) const {
    if (m_isCable) {
        for (const auto* ends : {&m_leftEnds, &m_rightEnds})
            for (const CCableSocket& end : *ends)
                if (end.m_socket && end.m_socket->GetId() == socketId) return true;
        return false;
    }
    return (m_endA && m_endA->GetId() == socketId) || (m_endB && m_endB->GetId() == socketId);
}

const CCableSocket* CEDevicePLine::FindCableEnd(const CEDeviceLinkSocket* socket) const {
    // An unplugged end holds null too, so without this test a null argument would find the first
    // such end. The pointer returned points into a side list and lasts only as long as that list
    // is not resized.
    if (!socket) return nullptr;
    for (const auto* ends : {&m_leftEnds, &m_rightEnds})
        for (const CCableSocket& end : *ends)
            if (end.m_socket == socket) return &end;
    return nullptr;
}

std::string CEDevicePLine::GetSocketEntryName(const CEDeviceLinkSocket* socket) const {
    const CCableSocket* end = FindCableEnd(socket);
    return end ? end->m_name : std::string();
}

bool CEDevicePLine::AreAllEndsPlugged() const {
    for (const auto* ends : {&m_leftEnds, &m_rightEnds})
        for (const CCableSocket& end : *ends)
            if (!end.m_socket) return false;
    // Also the answer when both lists are empty.
    return true;
}

void CEDevicePLine::GetEndOwnerTexts(std::string& label, std::string& tip, std::string& name, bool first) const {
    const CEDeviceLinkSocket* end = first ? m_endA : m_endB;
    if (!end) {
        label.clear();
        tip.clear();
        name.clear();
        return;
    }
    end->GetEndTexts(label, tip, name);
}

// Null when the index lies outside the selected side, which the callers take as no selection.
CCableSocket* CEDevicePLine::SelectedEnd() {
    std::vector<CCableSocket>& side = m_selEndSide == 0 ? m_leftEnds : m_rightEnds;
    return m_selEndIndex >= 0 && m_selEndIndex < static_cast<int>(side.size()) ? &side[static_cast<size_t>(m_selEndIndex)]
                                                                                 : nullptr;
}

const CCableSocket* CEDevicePLine::SelectedEnd() const { return const_cast<CEDevicePLine*>(this)->SelectedEnd(); }

// Steps through one side, then the other, and round again: with two left ends and one right end
// the order is left 0, left 1, right 0, left 0. An index already past the end of its side is left
// alone.
void CEDevicePLine::SelectNextEnd() {
    const int count = static_cast<int>((m_selEndSide == 0 ? m_leftEnds : m_rightEnds).size());
    if (m_selEndIndex > count - 1) return;
    if (m_selEndIndex == count - 1) {
        m_selEndSide = m_selEndSide == 0 ? 1 : 0;
        m_selEndIndex = 0;
    } else {
        ++m_selEndIndex;
    }
    // A negative action marks an end not yet reached; selecting it turns -3 into 3. The label and
    // name methods below refuse a cable while an end they need is still negative.
    if (CCableSocket* end = SelectedEnd(); end && end->m_action < 0) end->m_action = -end->m_action;
}

// Only x and y follow the point; the end keeps its z offset.
void CEDevicePLine::SetSelectedEndOffset(const double point[3]) {
    if (CCableSocket* end = SelectedEnd()) {
        end->m_offset[0] = point[0];
        end->m_offset[1] = point[1];
    }
}

void CEDevicePLine::SetSelectedEndSocket(CEDeviceLinkSocket* socket) {
    if (CCableSocket* end = SelectedEnd()) end->m_socket = socket;
}

int CEDevicePLine::GetSelectedEndWire() const {
    const CCableSocket* end = SelectedEnd();
    return end ? end->m_wire : 0;
}

int CEDevicePLine::IsSelectedEndTyped() const {
    const CCableSocket* end = SelectedEnd();
    // Three answers: -1 without a selected end, 0 for type zero and 1 for any other type.
    return end ? (end->m_type != 0 ? 1 : 0) : -1;
}

std::string CEDevicePLine::GetSelectedEndName() const {
    const CCableSocket* end = SelectedEnd();
    return end ? end->m_name : std::string();
}

void CEDevicePLine::SetBroken(int flag) {
    SetBrokenState(flag);
    m_removedMark = 0;
    // Only flag 0 sets the added mark; any other flag leaves both marks at 0.
    m_addedMark = flag == 0 ? 1 : 0;
}

// Red sits in the lowest byte, so 0x0000FF gives red 1.0 with green and blue 0. Alpha is not part
// of the number and is set to one half.
void CEDevicePLine::SetColorRGB(unsigned colour) {
    m_color[0] = static_cast<float>(colour & 0xFF) / 255.0f;
    m_color[1] = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    m_color[2] = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
    m_color[3] = 0.5f;
}

unsigned CEDevicePLine::GetColorRGB() const {
    auto byte = [](float c) {
        // SetColor takes any floats, and a component above 1 would spill into the next byte
        // without the clamp. The cast cuts off the fraction, so 0.5 gives 127; alpha is left out.
        const float v = std::clamp(c * 255.0f, 0.0f, 255.0f);
        return static_cast<unsigned>(v);
    };
    return byte(m_color[0]) | (byte(m_color[1]) << 8) | (byte(m_color[2]) << 16);
}

void CEDevicePLine::SetColor(const float rgba[4]) { std::copy(rgba, rgba + 4, m_color); }

void CEDevicePLine::SetCable(const std::string& name) {
    m_isCable = 1;
    m_cableName = name;
    TellListers();
}

void CEDevicePLine::SetPlugElem(CLibElem* elem) {
    // The wire owns the element and deletes the one it replaces. Without this test, setting the
    // same element again would delete it and keep a dangling pointer.
    if (elem == m_plugElem) return;
    delete m_plugElem;
    m_plugElem = elem;
}

void CEDevicePLine::MoveEndFor(const double reference[3], const double target[3], const CEDeviceLinkSocket* socket) {
    if (m_isCable) {
        auto follow = [&](std::vector<CCableSocket>& ends, bool first) {
            for (CCableSocket& end : ends) {
                if (end.m_socket != socket) continue;
                end.m_offset[0] = target[0];
                end.m_offset[1] = target[1];
                // The drawn line follows only when the side has a single end, as its first or last
                // point then belongs to that end. With several ends just the offset moves.
                if (ends.size() == 1 && !m_points.empty()) {
                    WirePoint& p = first ? m_points.front() : m_points.back();
                    end.GetAttachPoint(p.x, p.y);
                }
            }
        };
        follow(m_leftEnds, true);
        follow(m_rightEnds, false);
        return;
    }
    if (m_points.size() < 2) return;
    auto dist2 = [&](const WirePoint& p) {
        const double dx = p.x - reference[0], dy = p.y - reference[1];
        return dx * dx + dy * dy;
    };
    // A plain wire finds the end by distance in x and y from the reference, not by the terminal.
    // For reference (0, 0), front (1, 0) and back (5, 0), 1 is less than 25 and the front moves; a
    // tie moves the back.
    WirePoint& p = dist2(m_points.front()) < dist2(m_points.back()) ? m_points.front() : m_points.back();
    p.x = target[0];
    p.y = target[1];
    p.z = target[2];
}

int CEDevicePLine::GetWireLabelTexts(double start[3], double end[3], std::string& textA, std::string& textB,
                                     int oneEnd) const {
    if (m_isCable) {
        if (m_points.empty() || m_leftEnds.empty() || m_rightEnds.empty()) return 0;
        const CCableSocket& left = m_leftEnds.front();
        const CCableSocket& right = m_rightEnds.front();
        if (left.m_action < 0 || !left.m_socket) return 0;
        // A negative oneEnd asks for both ends, so the right one must be placed and plugged too;
        // otherwise the left end is enough.
        if (oneEnd < 0 && (right.m_action < 0 || !right.m_socket)) return 0;
        textA.clear();
        textB.clear();
        for (int i = 0; i < 3; ++i) {
            start[i] = left.m_offset[i] + left.m_catalogOffset[i];
            end[i] = right.m_offset[i] + right.m_catalogOffset[i];
        }
        return 1;
    }
    if (!m_endA || m_points.empty()) return 0;
    // The one-end form serves a wire still being drawn and gives nothing once B is attached. It
    // also leaves textB as the caller passed it.
    if (oneEnd >= 0 && m_endB) return 0;
    auto text = [&](const CEDeviceLinkSocket* s) {
        return LangText("LINKNO") + ":" + m_lineNo + "\n" + LangText("SOCKET") + ":" + s->FormatFullName(false);
    };
    textA = text(m_endA);
    if (oneEnd < 0) textB = m_endB ? text(m_endB) : std::string();
    const WirePoint& first = m_points.front();
    const WirePoint& last = m_points.back();
    start[0] = first.x, start[1] = first.y, start[2] = first.z;
    end[0] = last.x, end[1] = last.y, end[2] = last.z;
    return 1;
}

int CEDevicePLine::GetEndNames(std::string& textA, std::string& textB) const {
    if (m_isCable) {
        auto join = [](const std::vector<CCableSocket>& ends, std::string& out) {
            out.clear();
            for (size_t i = 0; i < ends.size(); ++i) {
                // One unplaced or unplugged end fails the whole call. By then textA may hold part
                // of the names, and textB is untouched if the left side failed, so the texts count
                // only when the result is 1.
                if (ends[i].m_action < 0 || !ends[i].m_socket) return false;
                if (i) out += ":";
                out += ends[i].m_socket->FormatFullName(false);
            }
            return true;
        };
        return join(m_leftEnds, textA) && join(m_rightEnds, textB) ? 1 : 0;
    }
    if (!m_endA || !m_endB || m_points.empty()) return 0;
    auto name = [](const CEDeviceLinkSocket* s) {
        const std::string mark = s->GetWireMark();
        // A terminal without a wire mark gets the NOLINE text on a line of its own instead of the
        // mark and a colon.
        return mark.empty() ? LangText("NOLINE") + "\n" + s->FormatFullName(false) : mark + ":" + s->FormatFullName(false);
    };
    textA = name(m_endA);
    textB = name(m_endB);
    return 1;
}
