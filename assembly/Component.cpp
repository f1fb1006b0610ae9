/*
 * Builds a component on the common item base and works out from its parts whether all are
 * assembled.
 */
#include "assembly/Component.h"

#include "assembly/ModelPart.h"

#include <algorithm>

namespace KAM {

Component::Component(std::string id, std::string name, std::string tip, LibraryRef* libRef, std::vector<ModelPart*> parts)
    : AssemblyObject(std::move(id), std::move(name), std::move(tip), libRef), m_parts(std::move(parts)) {}

Component::~Component() = default;

int Component::AreAllPartsAssembled() const {
    // Reads the parts' own flags, not m_done; part pointers must not be null.
    return std::all_of(m_parts.begin(), m_parts.end(), [](const ModelPart* p) { return p->IsAssembled(); }) ? 1 : 0;
}

}  // namespace KAM
