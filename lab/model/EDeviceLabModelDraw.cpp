// Drawing the lab and drawing it for picking, the bounds that fitting the view uses, and the
// selection marks.
#include "common/AppGlobals.h"
#include "lab/core/LibElem.h"
#include "lab/model/BoundaryLine.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "lab/view/LabRenderer.h"

namespace {

// Draws the lab layer by layer, draws a reduced set of the same items for picking, measures bounds
// and keeps the selection and highlight marks. The bounds methods share one scheme: the box starts
// inside out and each item's bounds call then widens it. SelectItem records a kind and an id, and
// NudgeSelection and GetWireEnds look the item up again from that pair instead of relying on the
// stored pointers. TakeModifiedFlags ends a selection by clearing marks, pair and pointers
// together.
constexpr double kFarBound = 1000000.0;
// How far a terminal, a tube or a plug may reach beyond its element's picture or its wire's points.
constexpr double kPickMargin = 30.0;

void StartBounds(double& minX, double& maxX, double& minY, double& maxY) {
    // Inside out on purpose, so that the first coordinate taken in sets both sides: a single point
    // at x = 40 gives minX = maxX = 40. This holds as long as coordinates stay within a million of
    // the origin.
    minX = minY = kFarBound;
    maxX = maxY = -kFarBound;
}

// The controller screens follow every redraw of the lab.
void RefreshControllerScreens() {
    using W = CLabControllerWindow;
    auto refresh = [](W::Family family) {
        if (W* window = W::Get(family)) window->Refresh();
    };
    switch (GetCurrentMachineKind()) {
    case MACHINE_802C:
    // These two kinds refresh no screen here, while a kind without a case of its own falls to the
    // default and refreshes kSiemens802S.
    case MACHINE_802S: break;
    case MACHINE_FANUC_TC:
    case MACHINE_FANUC_TD:
        refresh(W::kFanuc0iT);
        refresh(W::kHnc21T);
        refresh(W::kSiemens802S);
        break;
    case MACHINE_FANUC_MC:
    case MACHINE_FANUC_MD: refresh(W::kFanuc0iM); break;
    case MACHINE_HNC21T:
        refresh(W::kHnc21T);
        refresh(W::kSiemens802S);
        break;
    default: refresh(W::kSiemens802S); break;
    }
}

// Clears the mark of every item and marks those with the id; the last of them, or null.
template <class T, class Mark, class Id>
T* MarkOnly(const std::vector<std::unique_ptr<T>>& items, int id, Mark mark, Id idOf) {
    T* last = nullptr;
    for (const auto& item : items) {
        // Clearing comes before the id test, so an id that matches nothing still leaves every item
        // unmarked. Where several items share the id, all of them end up marked.
        mark(*item, 0);
        if (idOf(*item) != id) continue;
        mark(*item, 1);
        last = item.get();
    }
    return last;
}

}  // namespace

// The order of the layers matters: floor, outlines, elements, the wires' layer 0, the wires' layer
// 1 without depth test, then previews and probes. The number given to BeginItem keeps apart the
// groups of one object: the model uses 0, 1 and 2, a wire 0 and 1.
void CEDeviceLabModel::Render(CLabRenderer& renderer) {
    if (m_layout) {
        renderer.BeginItem(m_layout.get(), 0);
        // The floor is centred on the origin: a width of 2000 and a depth of 1000 give corners
        // from (-1000, -500) to (1000, 500).
        const double w = m_floorWidth / 2.0, d = m_floorDepth / 2.0;
        renderer.SetNormal(0.0, 0.0, 1.0);
        renderer.SetMaterial(m_floorColor);
        renderer.FillPolygon({{-w, -d}, {w, -d}, {w, d}, {-w, d}});
        m_layout->Draw(renderer);
    }
    renderer.BeginItem(this, 0);
    DrawOutlines(renderer);
    for (const auto& element : m_elements) {
        renderer.BeginItem(element.get(), 0);
        element->Draw(renderer);
    }
    for (const auto& line : m_lines) {
        renderer.BeginItem(line.get(), 0);
        line->Draw(renderer, 0);
    }
    renderer.BeginItem(this, 1);
    // Layer 1 of the wires has to show even where elements drawn earlier lie in front of it.
    renderer.SetDepthTest(false);
    for (const auto& line : m_lines) {
        renderer.BeginItem(line.get(), 1);
        line->Draw(renderer, 1);
    }
    renderer.BeginItem(this, 2);
    // Without this the previews and probes below would also be drawn over whatever stands in front
    // of them.
    renderer.SetDepthTest(true);
    if (m_placingElement) {
        renderer.BeginItem(m_placingElement.get(), 0);
        m_placingElement->Draw(renderer);
    }
    if (m_drawingLine) {
        renderer.BeginItem(m_drawingLine.get(), 0);
        m_drawingLine->Draw(renderer, 0);
    }
    for (MeterProbe& probe : m_probes) {
        renderer.BeginItem(&probe, 0);
        probe.Draw(renderer);
    }
    RefreshControllerScreens();
}

// The mask picks what is drawn: the element bits, 2 for wires, 8 for probes. The area is {minX,
// minY, maxX, maxY}, and null means that nothing is left out for its position.
void CEDeviceLabModel::DrawForPick(CLabRenderer& renderer, int mask, const double* area) {
    // Terminals and tube radii reach a little beyond the pictures and the wire points.
    auto reaches = [area](double minX, double maxX, double minY, double maxY) {
        // An overlap test with the margin added on each side: an element spanning x from 100 to
        // 200 is still drawn for an area that starts at 230, but not for one that starts at 231.
        return !area || (minX - kPickMargin <= area[2] && area[0] <= maxX + kPickMargin && minY - kPickMargin <= area[3] &&
                         area[1] <= maxY + kPickMargin);
    };
    // An element that yields no bounds is skipped even when no area is given.
    auto elementReaches = [&](const CLibElem& element) {
        double minX, maxX, minY, maxY;
        StartBounds(minX, maxX, minY, maxY);
        return element.GetRotatedBounds(minX, maxX, minY, maxY) && reaches(minX, maxX, minY, maxY);
    };
    const int elementFlags = mask & (CLibElem::kPickPicture | CLibElem::kPickSockets);
    if (elementFlags)
        for (const auto& element : m_elements)
            if (elementReaches(*element)) element->DrawForPick(renderer, elementFlags);
    if (mask & 2) {
        for (const auto& line : m_lines) {
            double minX, maxX, minY, maxY;
            StartBounds(minX, maxX, minY, maxY);
            if (!line->ExtendBounds(minX, maxX, minY, maxY) || !reaches(minX, maxX, minY, maxY)) continue;
            // The name is set before both layers, so a hit on either leads to the same wire. The 2
            // is also the kind by which SelectItem knows wires.
            renderer.SetPickName(2, line->GetLineId());
            line->Draw(renderer, 0);
            line->Draw(renderer, 1);
        }
    }
    if (mask & 8) {
        for (MeterProbe& probe : m_probes)
            if (probe.IsActive() && probe.element && elementReaches(*probe.element)) probe.DrawForPicking(renderer);
    }
}

// On false the four values are left untouched. True only says that the lab holds a wire or an
// element; the layout and the probes do not count.
bool CEDeviceLabModel::GetLabBounds(double& minX, double& maxX, double& minY, double& maxY) const {
    if (m_lines.empty() && m_elements.empty()) return false;
    StartBounds(minX, maxX, minY, maxY);
    for (const auto& line : m_lines) line->ExtendBounds(minX, maxX, minY, maxY);
    for (const auto& element : m_elements) element->GetRotatedBounds(minX, maxX, minY, maxY);
    return true;
}

bool CEDeviceLabModel::GetElementBounds(int eid, double& minX, double& maxX, double& minY, double& maxY) const {
    // The box is started before the lookup, so an unknown id returns false with the inside-out box
    // in the outputs, unlike GetLabBounds. GetWireBounds behaves the same way.
    StartBounds(minX, maxX, minY, maxY);
    const CLibElem* element = FindElement(eid);
    return element && element->GetRotatedBounds(minX, maxX, minY, maxY);
}

bool CEDeviceLabModel::GetWireBounds(int lineId, double& minX, double& maxX, double& minY, double& maxY) const {
    StartBounds(minX, maxX, minY, maxY);
    const CEDevicePLine* line = FindLine(lineId);
    return line && line->ExtendBounds(minX, maxX, minY, maxY);
}

// Kinds 1 (element) and 2 (wire) become the current selection. Kinds 4 and 8 only set a mark and
// leave m_selKind and m_selId alone; a return of 0 for kind 8 therefore does not mean that nothing
// was marked.
int CEDeviceLabModel::SelectItem(int kind, int id) {
    int found = 0;
    switch (kind) {
    case 1:
        // An element has no separate selection mark: its modified flag serves as one, which is why
        // TakeModifiedFlags also ends the selection.
        m_selElement = MarkOnly(m_elements, id, [](CLibElem& e, int on) { e.SetModified(on); },
                                [](const CLibElem& e) { return e.GetEID(); });
        found = m_selElement ? 1 : 0;
        break;
    case 2:
        m_selLine = MarkOnly(m_lines, id, [](CEDevicePLine& l, int on) { l.SetSelected(on); },
                             [](const CEDevicePLine& l) { return l.GetLineId(); });
        found = m_selLine ? 1 : 0;
        break;
    case 4:
        // A highlighted terminal leaves the selection as it is.
        for (const auto& element : m_elements) {
            if (element->SetSelectedSocket(id)) {
                m_hotSocketId = id;
                return 1;
            }
        }
        return 0;
    case 8:
        for (const MeterProbe& probe : m_probes) {
            if (probe.element && probe.element->GetEID() == id) {
                probe.element->SetModified(1);
                break;
            }
        }
        return 0;
    default: return 0;
    }
    if (found) {
        m_selKind = kind;
        m_selId = id;
    }
    return found;
}

// Each flag is read before it is cleared, so a second call in a row returns 0. Wire highlights are
// not touched; ClearWireMarks removes those.
int CEDeviceLabModel::TakeModifiedFlags() {
    int any = 0;
    for (const auto& element : m_elements) {
        if (element->IsModified()) any = 1;
        element->SetModified(0);
    }
    for (const auto& line : m_lines) {
        if (line->IsSelected()) any = 1;
        line->SetSelected(0);
        line->ClearActivePoint();
    }
    for (const MeterProbe& probe : m_probes) {
        if (!probe.element) continue;
        if (probe.element->IsModified()) any = 1;
        probe.element->SetModified(0);
    }
    // With -1 as the kind, NudgeSelection refuses and GetWireEnds finds no selected wire until
    // SelectItem succeeds again.
    m_selKind = m_selId = -1;
    m_selElement = nullptr;
    m_selLine = nullptr;
    return any;
}

int CEDeviceLabModel::MarkWire(int kind, int lineId, int mark) {
    if (kind != 2) return 0;
    int found = 0;
    for (const auto& line : m_lines) {
        // Every wire loses its selection mark, even if none has the id. Highlights of other wires
        // stay, so several can build up over successive calls.
        line->SetSelected(0);
        if (line->GetLineId() != lineId) continue;
        line->SetHighlighted(mark ? 1 : 0);
        found = 1;
    }
    return found;
}

int CEDeviceLabModel::ClearWireMarks() {
    int any = 0;
    for (const auto& line : m_lines) {
        if (line->IsHighlighted()) any = 1;
        line->SetHighlighted(0);
    }
    return any;
}

// Returns true only if something moved. An id whose item is no longer found ends in false, since
// the lookup is made afresh on each call.
bool CEDeviceLabModel::NudgeSelection(const double delta[3]) {
    if (m_selKind == 2) {
        CEDevicePLine* line = FindLine(m_selId);
        if (!line || !line->MoveInnerPoints(delta)) return false;
        // A nudge changes the lab as a drag does: it is not given up unasked.
        SetNeedsRedraw(1);
        return true;
    }
    if (m_selKind != 1) return false;
    CLibElem* element = FindElement(m_selId);
    if (!element) return false;
    // The overlap tests look at the element where it stands, so it is moved first and moved back
    // by the opposite delta if the layout or another element is in the way.
    element->MoveBy(delta[0], delta[1], delta[2]);
    bool refused = m_layout && m_layout->OverlapsElement(*element);
    for (const auto& other : m_elements)
        if (other.get() != element && other->Overlaps(element)) refused = true;
    if (refused) {
        element->MoveBy(-delta[0], -delta[1], -delta[2]);
        return false;
    }
    // Reached only after an accepted move. A probe follows when the moved element can give a
    // position for the probe's terminal; `at` is filled only in that case.
    for (MeterProbe& probe : m_probes) {
        double at[3];
        if (probe.element && probe.socketId > 0 && element->GetSocketPosition(probe.socketId, at))
            probe.element->MoveTo(at);
    }
    SetNeedsRedraw(1);
    return true;
}

bool CEDeviceLabModel::GetWireEnds(double first[3], double second[3], std::string& firstName, std::string& secondName,
                                   int lineId) const {
    // A negative id asks for the selected wire, which exists only while the selected kind is 2. An
    // end without a terminal gets an empty name.
    const CEDevicePLine* line = lineId < 0 ? (m_selKind == 2 ? FindLine(m_selId) : nullptr) : FindLine(lineId);
    if (!line || !line->GetFirstPoint(first) || !line->GetLastPoint(second)) return false;
    firstName = line->GetEndA() ? line->GetEndA()->FormatFullName(true) : std::string();
    secondName = line->GetEndB() ? line->GetEndB()->FormatFullName(true) : std::string();
    return true;
}

