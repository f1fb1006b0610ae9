/*
 * Builds a part's display shape from the geometry held by its library part, placed by the part's
 * own model transform.
 */
#include "assembly/ModelPart.h"

#include "assembly/EntryShape.h"
#include "assembly/EntryValues.h"
#include "assembly/LibraryPart.h"

#include <AIS_Shape.hxx>

namespace KAM {

ModelPart::ModelPart(std::string id, std::string name, std::string tip, unsigned colour, int material, LibraryPart* libPart,
                     LibraryRef* libRef)
    : AssemblyObject(std::move(id), std::move(name), std::move(tip), libRef), m_color(colour), m_material(material),
      m_pLibPart(libPart) {}

ModelPart::~ModelPart() = default;

void ModelPart::SetModelShape(const opencascade::handle<AIS_Shape>& shape) { m_modelShape = shape; }

int ModelPart::BuildModelShape() {
    if (!m_pLibPart) return 0;
    // The library part's own shape is passed by reference, so geometry loaded for one part is
    // there for the next one made from the same definition.
    const bool loaded = EnsureEntryShape(m_pLibPart->GetShape(), m_pLibPart->GetFile(),
                                         [this] { return ShapeErrorText("ModelPart", GetName(), m_pLibPart->GetFile()); });
    if (!loaded) return 0;
    const opencascade::handle<AIS_Shape> shape = MakePlacedShape(m_pLibPart->GetShape(), m_modelTrsf);
    // The member is replaced only after success, so a failed build keeps the former display shape.
    if (shape.IsNull()) return 0;
    m_modelShape = shape;
    return 1;
}

}  // namespace KAM
