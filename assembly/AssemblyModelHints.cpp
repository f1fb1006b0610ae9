// What the student may do next: the items that may come off, and the library parts that may be
// assembled after an item. Names follow the model file's order.
#include "assembly/AssemblyModel.h"

#include "assembly/Component.h"
#include "assembly/EntryValues.h"
#include "assembly/LibraryPart.h"
#include "assembly/ModelPart.h"
#include "assembly/WorkSupport.h"

#include <algorithm>

namespace KAM {
namespace {

// Candidates in model-file order, each once.
class Candidates {
public:
    // The order of insertion is the order of the names in the hint, so the callers add while
    // walking the model's vectors.
    void Add(const AssemblyObject* item) {
        if (!Has(item)) m_items.push_back(item);
    }
    // Removing an item that is not held, or null, changes nothing; the callers rely on this and do
    // not test first.
    void Remove(const AssemblyObject* item) { std::erase(m_items, item); }
    bool Has(const AssemblyObject* item) const { return std::find(m_items.begin(), m_items.end(), item) != m_items.end(); }
    bool Empty() const { return m_items.empty(); }
    std::string Names() const {
        std::string names;
        for (const AssemblyObject* item : m_items) names += (names.empty() ? "" : ", ") + item->GetName();
        return names;
    }

private:
    std::vector<const AssemblyObject*> m_items;
};

// A part that is assembled but hidden does not count, so it is neither offered nor able to hold
// others back.
bool IsInPlace(const ModelPart& part) { return part.IsAssembled() && part.IsShown(); }

}  // namespace

// An item may come off when nothing in place depends on it. All items in place are entered, then
// whatever they depend on is struck out: if B needs A and C needs B, only C remains. The result is
// empty when nothing is left.
std::string AssemblyModel::GetDisassemblyHint() const {
    Candidates candidates;
    auto removeDependencies = [&](const AssemblyObject& item) {
        for (const AssemblyObject* d : item.GetDependencies()) candidates.Remove(d);
    };
    if (m_pCurComponent) {
        for (const auto& p : m_parts)
            if (IsInPlace(*p) && p->GetComponent() == m_pCurComponent) candidates.Add(p.get());
        // A second loop is needed: striking out while still adding would miss a dependency that
        // stands later in the file than the item needing it.
        for (const auto& p : m_parts)
            if (IsInPlace(*p) && p->GetComponent() == m_pCurComponent) removeDependencies(*p);
    } else {
        for (const auto& c : m_components)
            if (c->IsAssembled() && c->IsDone()) candidates.Add(c.get());
        for (const auto& c : m_components)
            if (c->IsAssembled() && c->IsDone()) removeDependencies(*c);
        auto isFreeInPlace = [](const ModelPart& p) { return IsInPlace(p) && !p.GetComponent(); };
        for (const auto& p : m_parts) {
            if (!isFreeInPlace(*p)) continue;
            for (const AssemblyObject* d : p->GetDependencies()) {
                // A free part may rest on a part inside a component, and then the whole component
                // is held back. For a dependency without a component this removes null, which has
                // no effect.
                if (candidates.Has(d)) candidates.Remove(d);
                else if (d->GetType() == AssemblyObject::kPart) candidates.Remove(static_cast<const ModelPart*>(d)->GetComponent());
            }
        }
        // Free parts are offered only when no component can come off.
        if (candidates.Empty()) {
            for (const auto& p : m_parts)
                if (isFreeInPlace(*p)) candidates.Add(p.get());
            for (const auto& p : m_parts)
                if (isFreeInPlace(*p)) removeDependencies(*p);
        }
    }
    if (candidates.Empty()) return {};
    return DocText("TIP54") + candidates.Names();
}

// The item selects the scope: a part inside a component limits the hint to that component, while
// null, a component or a free part leads to the free parts.
std::string& AssemblyModel::GetAssemblyHint(std::string& out, const AssemblyObject* item) const {
    const Component* owner = nullptr;
    if (item && item->GetType() == AssemblyObject::kPart) owner = static_cast<const ModelPart*>(item)->GetComponent();
    std::vector<const LibraryPart*> libParts;
    bool any = false;
    for (const auto& p : m_parts) {
        if (p->GetComponent() != owner || p->IsAssembled() || FirstMissing(p->GetDependencies(), p.get())) continue;
        any = true;
        // Several instances of one library part, such as B12*1 and B12*2, give its name once.
        if (p->GetLibPart() && std::find(libParts.begin(), libParts.end(), p->GetLibPart()) == libParts.end())
            libParts.push_back(p->GetLibPart());
    }
    // Components that are ready count as a possible next step but are not named, so TIP4 can stand
    // without names.
    if (!owner)
        for (const auto& c : m_components)
            if (!c->IsAssembled() && !FirstMissing(c->GetDependencies(), c.get())) any = true;
    if (!any) {
        // Unfinished components take precedence over the state of the parts.
        out = DocText(!AreAllComponentsDone() ? "TIP3" : AreAllPartsAssembled() ? "TIP1" : "TIP2");
        return out;
    }
    out = DocText("TIP4");
    for (size_t i = 0; i < libParts.size(); ++i) out += (i ? ", " : "") + libParts[i]->GetName();
    return out;
}

}  // namespace KAM
