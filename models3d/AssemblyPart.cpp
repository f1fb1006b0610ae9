/*
 * Mounting state runs downwards here and the answers about it run back up. SetState and
 * ShowConnectors record the part's state and pass the change to its elements or, through the
 * document, to single connectors. The questions read the placement flags of elements and
 * connectors afresh, so they follow changes made elsewhere. CanMount and CanRemove combine those
 * answers with the states of linked parts, but the setters do not consult them, so a caller that
 * wants the rules kept asks first.
 */
#include "models3d/AssemblyPart.h"

#include "models3d/MacViewDoc.h"
#include "models3d/ModelPart.h"
#include "platform/Codepage.h"

#include <algorithm>

namespace {

int AddOnce(std::vector<CAssemblyPart*>& list, CAssemblyPart* part) {
    if (!part || std::find(list.begin(), list.end(), part) != list.end()) return 0;
    list.push_back(part);
    return 1;
}

template <class T>
T* NextAfter(const std::vector<T*>& list, const T* after) {
    if (!after) return list.empty() ? nullptr : list.front();
    const auto at = std::find(list.begin(), list.end(), after);
    return at == list.end() || at + 1 == list.end() ? nullptr : *(at + 1);
}

}  // namespace

CAssemblyPart::~CAssemblyPart() { ClearLinks(); }

int CAssemblyPart::AddElement(std::unique_ptr<ModelPartConn> element) {
    if (!element) return 0;
    for (const auto& e : m_elements)
        if (e.get() == element.get()) return 0;
    m_elements.push_back(std::move(element));
    return 1;
}

int CAssemblyPart::AddPrerequisite(CAssemblyPart* part) { return AddOnce(m_prerequisites, part); }
int CAssemblyPart::AddDependent(CAssemblyPart* part) { return AddOnce(m_dependents, part); }

// Erases this side of the link only; the other part's prerequisites stay as they are.
int CAssemblyPart::RemoveDependent(CAssemblyPart* part) { return std::erase(m_dependents, part) > 0 ? 1 : 0; }

CAssemblyPart* CAssemblyPart::GetNextDependent(const CAssemblyPart* after) const { return NextAfter(m_dependents, after); }

ModelPartConn* CAssemblyPart::GetNextElement(const ModelPartConn* after) const {
    // NextAfter works on raw pointers, so the owning list is copied into a temporary one; the
    // returned element still belongs to this part.
    std::vector<ModelPartConn*> list;
    for (const auto& e : m_elements) list.push_back(e.get());
    return NextAfter(list, after);
}

void CAssemblyPart::ClearLinks() {
    m_prerequisites.clear();
    m_dependents.clear();
    m_elements.clear();
}

void CAssemblyPart::SetState(CMacViewDoc& doc, int state, bool withConnectors) {
    m_state = state;
    for (const auto& element : m_elements) element->SetState(doc, state, withConnectors);
}

int CAssemblyPart::ShowConnectors(CMacViewDoc& doc, std::string_view kind, int show) {
    // The state is taken over even when no connector matches the kind.
    m_state = show;
    int changed = 0;
    for (const auto& element : m_elements)
        for (ModelPart* connector : element->GetConnectors()) {
            if (kt::Cp936CompareNoCase(connector->GetGroup(), kind) != 0) continue;
            // Compared after the call, so a connector that already stood as asked is not counted:
            // of three matches with one already placed, showing returns at most 2.
            const int before = connector->m_placed;
            doc.PlaceForRules(*connector, show);
            if (connector->m_placed != before) ++changed;
            if (show) doc.FitAll(true);
        }
    return changed;
}

void CAssemblyPart::ShowElements(CMacViewDoc& doc, int show) {
    for (const auto& element : m_elements) doc.ShowModelPart(*element->GetElement(), show);
}

void CAssemblyPart::SetTransparency(CMacViewDoc& doc, int on) {
    for (const auto& element : m_elements) doc.SetModelPartTransparency(*element->GetElement(), on);
}

int CAssemblyPart::CountConnectors(std::string_view kind) const {
    int n = 0;
    for (const auto& element : m_elements) n += element->CountConnectors(kind);
    return n;
}

int CAssemblyPart::CountPlacedConnectors(std::string_view kind) const {
    int n = 0;
    for (const auto& element : m_elements) n += element->CountPlacedConnectors(kind);
    return n;
}

int CAssemblyPart::HasConnectorsInPlace(std::string_view kind) const { return CountPlacedConnectors(kind) > 0 ? 1 : 0; }

int CAssemblyPart::DependentsRemoved() const {
    return std::all_of(m_dependents.begin(), m_dependents.end(), [](const CAssemblyPart* d) { return d->GetState() == 0; });
}

int CAssemblyPart::ElementsPlaced() const {
    return std::all_of(m_elements.begin(), m_elements.end(), [](const auto& e) { return e->GetElement()->m_placed != 0; });
}

int CAssemblyPart::IsUniform() const {
    // -1 marks that no element has been read yet; placements 1, 1, 0 fail at the third, and a part
    // without elements counts as uniform.
    int first = -1;
    for (const auto& element : m_elements) {
        int placed = 0;
        if (!element->IsUniform(placed)) return 0;
        if (first < 0) first = placed;
        else if (placed != first) return 0;
    }
    return 1;
}

int CAssemblyPart::IsComplete() const {
    for (const auto& element : m_elements) {
        if (!element->GetElement()->m_placed) return 0;
        // An element without connectors needs only to be placed itself.
        if (!element->GetConnectors().empty() && element->ConnectorsRemoved({})) return 0;
    }
    return 1;
}

int CAssemblyPart::CanMount() const {
    // State 1 alone is not enough, because ShowConnectors sets it without looking at the elements.
    // Only direct prerequisites are asked; with none, mounting is allowed.
    return std::all_of(m_prerequisites.begin(), m_prerequisites.end(),
                       [](const CAssemblyPart* p) { return p->GetState() == 1 && p->IsComplete(); });
}

int CAssemblyPart::CanRemove() const {
    // Dependents are judged by their recorded state, this part's own connectors by their elements'
    // answer.
    if (!DependentsRemoved()) return 0;
    return std::all_of(m_elements.begin(), m_elements.end(), [](const auto& e) { return e->ConnectorsRemoved({}) != 0; });
}
