#pragma once
// An assembly part: the unit the student mounts or removes (a cover, a spindle with its bearings),
// its elements with their connectors, and the parts that must be mounted before it
// (prerequisites) or removed before it (dependents). The rules of the assembly and disassembly
// exercises are its queries below and the document's operations (MacViewDoc.h).
//
// Connector operations go by kind, the ID of a connection type: only connectors of that kind are
// counted, shown or removed, so a unit fixed by two types of connectors keeps the other type as
// it is. An element is uniform when its connectors all have its placed value; the part is
// uniform when all its elements are uniform with one and the same value (no elements: uniform).
#include "models3d/AssemblyBase.h"
#include "models3d/ModelPartConn.h"

#include <memory>
#include <string_view>
#include <vector>

class CMacViewDoc;

class CAssemblyPart : public CAssemblyBase {
public:
    using CAssemblyBase::CAssemblyBase;
    ~CAssemblyPart();

    const std::vector<std::unique_ptr<ModelPartConn>>& GetElements() const { return m_elements; }
    const std::vector<CAssemblyPart*>& GetPrerequisites() const { return m_prerequisites; }
    const std::vector<CAssemblyPart*>& GetDependents() const { return m_dependents; }
    // 1 when added, 0 when already present (or null). Elements are owned, the others are not.
    int AddElement(std::unique_ptr<ModelPartConn> element);
    int AddPrerequisite(CAssemblyPart* part);
    int AddDependent(CAssemblyPart* part);
    int RemoveDependent(CAssemblyPart* part);
    // The first for null, the one after the given one, null after the last.
    CAssemblyPart* GetNextDependent(const CAssemblyPart* after) const;
    ModelPartConn* GetNextElement(const ModelPartConn* after) const;
    // Empties prerequisites and dependents and deletes every element.
    void ClearLinks();

    // Sets the state and shows or removes every element (and, when asked, its connectors).
    void SetState(CMacViewDoc& doc, int state, bool withConnectors);
    // Sets the state to show and shows or removes the connectors of the kind. Answers how many
    // connectors changed (a connector whose shape cannot be loaded does not).
    int ShowConnectors(CMacViewDoc& doc, std::string_view kind, int show);
    // Shows or hides the element parts without changing what the rules hold of them.
    void ShowElements(CMacViewDoc& doc, int show);
    // Element parts half transparent (on) or opaque.
    void SetTransparency(CMacViewDoc& doc, int on);

    int CountConnectors(std::string_view kind) const;
    int CountPlacedConnectors(std::string_view kind) const;
    // 1 when some element's connectors of the kind are not all removed.
    int HasConnectorsInPlace(std::string_view kind) const;
    int DependentsRemoved() const;
    int ElementsPlaced() const;
    int IsUniform() const;
    // Every element placed, and every element with connectors has at least one of them placed.
    int IsComplete() const;
    // Every prerequisite mounted and complete.
    int CanMount() const;
    // Every dependent removed and every connector removed.
    int CanRemove() const;

private:
    std::vector<std::unique_ptr<ModelPartConn>> m_elements;
    std::vector<CAssemblyPart*> m_prerequisites;  // not owned
    std::vector<CAssemblyPart*> m_dependents;     // not owned
};
