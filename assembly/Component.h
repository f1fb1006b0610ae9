#pragma once
// A group of parts assembled and taken apart as one unit.
#include "assembly/AssemblyObject.h"

namespace KAM {

class ModelPart;

class Component : public AssemblyObject {
public:
    Component(std::string id, std::string name, std::string tip, LibraryRef* libRef, std::vector<ModelPart*> parts);
    ~Component() override;

    int GetType() const override { return kComponent; }

    const std::vector<ModelPart*>& GetParts() const { return m_parts; }
    int IsDone() const { return m_done; }
    void SetDone(int flag) { m_done = flag; }
    // 1 when every part is assembled (also for a component without parts).
    int AreAllPartsAssembled() const;

private:
    std::vector<ModelPart*> m_parts;  // not owned
    int m_done = 0;
};

}  // namespace KAM
