#pragma once
// One part of an assembly, made from a part definition of the library: its colour and material,
// its state in the two views (training and step animation), the component it belongs to, and its
// own display shape placed by the model transform. Picking and transparency act on that shape.
#include "assembly/AssemblyObject.h"

namespace KAM {

class Component;
class LibraryPart;

class ModelPart : public AssemblyObject {
public:
    ModelPart(std::string id, std::string name, std::string tip, unsigned colour, int material, LibraryPart* libPart,
              LibraryRef* libRef);
    ~ModelPart() override;

    int GetType() const override { return kPart; }

    unsigned GetColor() const { return m_color; }
    int GetMaterial() const { return m_material; }
    int IsShown() const { return m_shown; }
    void SetShown(int flag) { m_shown = flag; }
    int IsAnimShown() const { return m_animShown; }
    void SetAnimShown(int flag) { m_animShown = flag; }
    Component* GetComponent() const { return m_pComponent; }
    void SetComponent(Component* component) { m_pComponent = component; }
    LibraryPart* GetLibPart() const { return m_pLibPart; }
    void SetLibPart(LibraryPart* part) { m_pLibPart = part; }
    const gp_Trsf& GetModelTrsf() const { return m_modelTrsf; }
    void PreMultiplyModelTrsf(const gp_Trsf& trsf) { m_modelTrsf.PreMultiply(trsf); }
    const opencascade::handle<AIS_Shape>& GetModelShape() const { return m_modelShape; }
    void SetModelShape(const opencascade::handle<AIS_Shape>& shape);
    // The part definition's geometry placed by the model transform: 1, or 0 without a definition
    // or when its geometry cannot be read.
    int BuildModelShape();

private:
    unsigned m_color;
    int m_material;
    int m_shown = 0;
    int m_animShown = 0;
    Component* m_pComponent = nullptr;  // not owned
    LibraryPart* m_pLibPart;            // not owned
    opencascade::handle<AIS_Shape> m_modelShape;
    gp_Trsf m_modelTrsf;
};

}  // namespace KAM
