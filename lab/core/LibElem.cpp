/*
 * Implements the common part of a lab element: its id and name, its picture, its tip, its position
 * and the terminals it owns. Terminal positions are stored relative to the element, so hit tests
 * and moves add the element's position to them. Most terminal queries go through FindSocketById or
 * GetSocketAt and report a miss as 0, null or -1. The unique name is built from the picture's type
 * name and the id, so it must be rebuilt when the id changes after the picture was set.
 */
#include "lab/core/LibElem.h"

#include "lab/core/ElemPicture.h"
#include "lab/core/LabModelServices.h"
#include "lab/core/SocketLog.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {
int g_elementCounter = 0;

// (v - a)(v - b) < 0: strictly inside the span, so a point on an edge is outside.
bool InsideSpan(double v, double a, double b) { return (v - a) * (v - b) < 0.0; }

bool RectHoldsPoint(const double r[4], double x, double y) { return InsideSpan(x, r[0], r[2]) && InsideSpan(y, r[1], r[3]); }

// The centre is tested because corners on an edge count as outside. For two equal rectangles (0,
// 0, 2, 2) no corner is inside the other, but the centre (1, 1) is.
bool RectHoldsCornerOrCentre(const double outer[4], const double inner[4]) {
    const double points[5][2] = {{inner[0], inner[1]}, {inner[2], inner[1]}, {inner[2], inner[3]}, {inner[0], inner[3]},
                                 {(inner[0] + inner[2]) / 2.0, (inner[1] + inner[3]) / 2.0}};
    for (const auto& p : points)
        if (RectHoldsPoint(outer, p[0], p[1])) return true;
    return false;
}
}  // namespace

CLibElem::CLibElem() = default;

CLibElem::~CLibElem() {
    // The element owns its terminals: a terminal handed to AddSocket must come from new, be added
    // once and not be deleted elsewhere.
    for (CEDeviceLinkSocket* socket : m_sockets) delete socket;
    m_sockets.clear();
}

void CLibElem::LogPowerState(const std::string& text) {
    if (CSocketLog::IsRecording()) {
        const char* format = m_powered ? "********  %s(EID:%d)-Power-ON  ******** \n" : "********  %s(EID:%d)-Power-OFF ******** \n";
        CSocketLog::Write(CSocketLog::kChannel, kt::FormatText(format, {m_tipText.empty() ? m_uniqueName : m_tipText, m_eid}));
    }
    // The dump is requested whether or not the log is recording, but only for terminals that have
    // wires.
    for (CEDeviceLinkSocket* socket : m_sockets)
        if (socket->HasWires()) socket->Dump(text);
}

int CLibElem::IsConnectorPinLinked(CEDeviceLinkSocket* socket) {
    // Only a connector with exactly two pins can be asked about; everything else counts as not
    // linked, as does a negative pin slot.
    if (!socket || !socket->IsConnector() || socket->GetPinCount() != 2) return 0;
    const int pins[2] = {socket->GetPinSlot(0), socket->GetPinSlot(1)};
    if (pins[0] < 0 || pins[1] < 0) return 0;
    return IsLabCableLinked(pins);
}

void CLibElem::ResetState() {
    for (CEDeviceLinkSocket* socket : m_sockets) socket->Reset(0);
    SetDisplayState(1);
}

// A positive id is taken as it is and does not advance the counter; 0 or less draws the next
// number. With the counter at 3, SetEID(5) followed by two automatic ids gives 4 and 5, so a
// caller that assigns ids itself must also raise the counter with SetEIDCounter.
void CLibElem::SetEID(int n) { m_eid = n > 0 ? n : ++g_elementCounter; }

int CLibElem::GetEIDCounter() { return g_elementCounter; }

void CLibElem::SetEIDCounter(int value) { g_elementCounter = value; }

void CLibElem::RebuildUniqueName() { m_uniqueName = GetTypeName() + "_" + std::to_string(m_eid); }

void CLibElem::SetPicture(CElemPicture* picture) {
    m_picture = picture;
    // Rebuilt before the null test, because without a picture the type name is empty and the
    // unique name must follow, for example "_7" for id 7. The frame count and the tip position
    // then keep their old values.
    RebuildUniqueName();
    if (!picture) return;
    m_frameCount = picture->GetFrameCount();
    double r[4];
    picture->GetBoundingRect(r);
    m_tipPos[0] = m_tipBase[0] = (r[0] + r[2]) / 2.0;
    m_tipPos[1] = m_tipBase[1] = (r[1] + r[3]) / 2.0;
    m_tipPos[2] = m_tipBase[2] = 0.0;
}

std::string CLibElem::GetTypeName() const { return m_picture ? m_picture->GetTypeName() : std::string(); }

void CLibElem::GetTypeAndTip(std::string& type, std::string& tip) const {
    type = GetTypeName();
    tip = m_tipText;
}

void CLibElem::NextDisplayState() {
    ++m_displayState;
    // States run from 1 to the frame count and wrap: with 3 frames, 3 becomes 4 and then 1. With
    // no frames the state stays at 1.
    if (m_displayState > m_frameCount || m_displayState < 1) m_displayState = 1;
}

void CLibElem::SetRotation(double angle, const double axis[3]) {
    m_rotAngle = angle;
    std::copy(axis, axis + 3, m_rotAxis);
}

void CLibElem::ClearFaultFlagsForExam() {
    m_overloaded = 0;
    m_damaged = 0;
    m_isNew = 1;
}

void CLibElem::SetDevLinks(int a, int b) {
    // Every negative value is stored as -1, meaning no link; 0 is a valid link.
    m_devLinkA = a < -1 ? -1 : a;
    m_devLinkB = b < -1 ? -1 : b;
}

int CLibElem::HasDevLink(int which) const {
    // A negative argument asks for either link, 0 for the first and any other value for the
    // second.
    if (which < 0) return m_devLinkA >= 0 || m_devLinkB >= 0;
    return which == 0 ? m_devLinkA >= 0 : m_devLinkB >= 0;
}

void CLibElem::ResetSourcePairs() {
    // Starts the list afresh with the terminals that qualify as sources, each without a partner
    // until SetSourcePair names one.
    m_sourcePairs.clear();
    for (CEDeviceLinkSocket* s : m_sockets)
        if (s->IsLinkState0() || s->IsLinkState1() || s->IsSignalKind4()) m_sourcePairs.push_back({s, nullptr});
}

void CLibElem::SetSourcePair(CEDeviceLinkSocket* source, CEDeviceLinkSocket* partner) {
    // A source is listed once: a known one gets its partner replaced, an unknown one is appended.
    for (tag_SourcePair& pair : m_sourcePairs) {
        if (pair.source == source) {
            pair.partner = partner;
            return;
        }
    }
    m_sourcePairs.push_back({source, partner});
}

CEDeviceLinkSocket* CLibElem::GetSocket(int index) const {
    return index >= 0 && index < GetSocketCount() ? m_sockets[static_cast<size_t>(index)] : nullptr;
}

void CLibElem::AddSocket(CEDeviceLinkSocket* socket) {
    if (socket) m_sockets.push_back(socket);
}

int CLibElem::AreOwnSocketsJoined(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b) {
    // A null b or one of another element gives 0 before the virtual-looking pair query is reached;
    // the owner of a is not checked here.
    return b && b->GetOwner() == this ? AreSocketsJoined(a, b) : 0;
}

CEDeviceLinkSocket* CLibElem::FindSocketById(int id) const {
    for (CEDeviceLinkSocket* s : m_sockets)
        if (s->GetId() == id) return s;
    return nullptr;
}

CEDeviceLinkSocket* CLibElem::FindSocketByName(const std::string& name) const {
    for (CEDeviceLinkSocket* s : m_sockets)
        if (s->GetNameRef() == name) return s;
    return nullptr;
}

CEDeviceLinkSocket* CLibElem::FindSocketByNameNoCase(const std::string& name) const {
    for (CEDeviceLinkSocket* s : m_sockets)
        if (strcasecmp(s->GetNameRef().c_str(), name.c_str()) == 0) return s;
    return nullptr;
}

CEDeviceLinkSocket* CLibElem::FindSocketClearSelection(int id) {
    for (CEDeviceLinkSocket* s : m_sockets) {
        s->SetSelected(0);
        if (s->GetId() == id) return s;
    }
    return nullptr;
}

int CLibElem::SetSelectedSocket(int id) {
    int found = 0;
    for (CEDeviceLinkSocket* s : m_sockets) {
        // Only the first terminal with the id is selected and all others are deselected, so an
        // unknown id clears the selection.
        const bool hit = !found && s->GetId() == id;
        s->SetSelected(hit ? 1 : 0);
        if (hit) found = 1;
    }
    return found;
}

int CLibElem::HasSelectedSocket() const {
    return std::any_of(m_sockets.begin(), m_sockets.end(), [](const CEDeviceLinkSocket* s) { return s->IsSelected(); });
}

int CLibElem::GetSocketPosition(int id, double point[3]) const {
    const CEDeviceLinkSocket* s = FindSocketById(id);
    if (!s) return 0;
    // The result is in lab coordinates; the element's rotation is not applied.
    for (int i = 0; i < 3; ++i) point[i] = m_pos[i] + s->GetPositionPtr()[i];
    return 1;
}

int CLibElem::GetSocketGridCell(int id, int& a, int& b) const {
    const CEDeviceLinkSocket* s = FindSocketById(id);
    if (!s) return 0;
    s->GetGridCell(a, b);
    return 1;
}

int CLibElem::GetSocketInfo(int id, std::string& text, int& flag) const {
    const CEDeviceLinkSocket* s = FindSocketById(id);
    if (!s) return 0;
    text = s->GetConnectorName();
    flag = s->IsFemale();
    return 1;
}

int CLibElem::GetSocketLabel(int id, std::string& text) const {
    const CEDeviceLinkSocket* s = FindSocketById(id);
    if (!s) return 0;
    text = m_tipText.empty() ? s->FormatFullName(true) : "[" + m_tipText + "]" + s->FormatFullName(true);
    return 1;
}

int CLibElem::GetSocketAt(const double point[3], std::string& text, int& id) const {
    for (const CEDeviceLinkSocket* s : m_sockets) {
        const double half = s->GetSize() / 2.0;
        const double x = m_pos[0] + s->GetPositionPtr()[0], y = m_pos[1] + s->GetPositionPtr()[1];
        // The terminal is hit inside a square of its size around its centre, edges excluded, and
        // the height is ignored. Where squares overlap, the first terminal in the list wins.
        if (InsideSpan(point[0], x - half, x + half) && InsideSpan(point[1], y - half, y + half)) {
            text = s->FormatFullName(true);
            id = s->GetId();
            return 1;
        }
    }
    text.clear();
    id = -1;
    return 0;
}

int CLibElem::FindSocketAt(const double point[3]) const {
    std::string text;
    int id = -1;
    GetSocketAt(point, text, id);
    // On a miss GetSocketAt has set the id to -1, which is then the result.
    return id;
}

int CLibElem::GetSocketNameAt(const double point[3], std::string& text) const {
    int id = -1;
    return GetSocketAt(point, text, id);
}

int CLibElem::RemoveWireFromSockets(CEDevicePLine* wire) {
    int any = 0;
    // The |= does not stop at the first success, so a wire with both ends on this element is
    // removed from both terminals.
    for (CEDeviceLinkSocket* s : m_sockets) any |= s->RemoveWire(wire);
    return any;
}

int CLibElem::HasWiredSocket() const {
    return std::any_of(m_sockets.begin(), m_sockets.end(), [](const CEDeviceLinkSocket* s) { return s->HasWires(); });
}

void CLibElem::ResetAllSockets() {
    for (CEDeviceLinkSocket* s : m_sockets) s->Reset(1);
}

void CLibElem::ClearSocketMarks() {
    // A maximum of 0 means that no terminal carries a mark, so the walk over the terminals can be
    // skipped.
    if (!m_maxSocketVisits) return;
    for (CEDeviceLinkSocket* s : m_sockets) s->ClearMark();
    m_maxSocketVisits = 0;
}

int CLibElem::GetMaxSocketVisits() const {
#ifndef NDEBUG
    // Every count goes through the owner, which lists its terminals.
    int most = 0;
    // Debug builds recompute the maximum and abort on a difference. Code that raises a terminal's
    // mark must therefore also update the owner's maximum, on which ClearSocketMarks relies.
    for (const CEDeviceLinkSocket* s : m_sockets) most = std::max(most, s->GetMark());
    if (most != m_maxSocketVisits) {
        std::fprintf(stderr, "element %d: largest terminal change count %d, noted %d\n", m_eid, most, m_maxSocketVisits);
        std::abort();
    }
#endif
    return m_maxSocketVisits;
}

void CLibElem::MoveTo(const double point[3]) {
    for (CEDeviceLinkSocket* s : m_sockets) {
        double from[3], to[3];
        for (int i = 0; i < 3; ++i) {
            // Each wire end is told its old and new place, so m_pos must keep the old position
            // until all the wires have been moved.
            from[i] = m_pos[i] + s->GetPositionPtr()[i];
            to[i] = point[i] + s->GetPositionPtr()[i];
        }
        for (CEDevicePLine* wire : s->GetWires()) wire->MoveEndFor(from, to, s);
    }
    std::copy(point, point + 3, m_pos);
}

void CLibElem::MoveBy(double dx, double dy, double dz) {
    const double target[3] = {m_pos[0] + dx, m_pos[1] + dy, m_pos[2] + dz};
    // Goes through MoveTo so that the attached wires follow.
    MoveTo(target);
}

void CLibElem::MoveTip(const double point[3], int keep) {
    if (!m_showTip || m_tipText.empty()) return;
    // The tip is kept relative to the element, shifted by its base. With the element at x 10, a
    // base of 5 and a point at 12, the tip's x becomes 7. With keep set, this becomes the base of
    // the next move.
    m_tipPos[0] = point[0] - m_pos[0] + m_tipBase[0];
    m_tipPos[1] = point[1] - m_pos[1] + m_tipBase[1];
    m_tipPos[2] = point[2] - m_pos[2];
    if (keep) std::copy(m_tipPos, m_tipPos + 3, m_tipBase);
}

int CLibElem::GetFootprint(double rect[4]) const {
    if (!m_picture) return 0;
    m_picture->GetBoundingRect(rect);
    // The picture's rectangle is relative to the element and is only shifted here, not turned;
    // GetRotatedBounds takes the angle into account.
    rect[0] += m_pos[0];
    rect[2] += m_pos[0];
    rect[1] += m_pos[1];
    rect[3] += m_pos[1];
    return 1;
}

int CLibElem::GetRotatedBounds(double& minX, double& maxX, double& minY, double& maxY) const {
    if (!m_picture) return 0;
    double r[4];
    m_picture->GetBoundingRect(r);
    const double a = m_rotAngle * M_PI / 180.0;
    const double corners[4][2] = {{r[0], r[1]}, {r[2], r[1]}, {r[2], r[3]}, {r[0], r[3]}};
    for (const auto& c : corners) {
        const double x = c[0] * std::cos(a) - c[1] * std::sin(a) + m_pos[0];
        const double y = c[0] * std::sin(a) + c[1] * std::cos(a) + m_pos[1];
        // The bounds are widened, not set, so the caller must give them starting values and can
        // gather several elements in one box. At 90 degrees the corner (2, 1) turns to (-1, 2)
        // before the position is added.
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return 1;
}

int CLibElem::Overlaps(const CLibElem* other) const {
    double a[4], b[4];
    if (!other || !GetFootprint(a) || !other->GetFootprint(b)) return 0;
    // Tested both ways, because a small rectangle inside a large one holds none of the large one's
    // corners. Elements that merely touch do not overlap, and one without a picture overlaps
    // nothing.
    return RectHoldsCornerOrCentre(b, a) || RectHoldsCornerOrCentre(a, b) ? 1 : 0;
}
