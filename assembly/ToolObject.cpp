/*
 * Builds a tool's display shape on the geometry its tool model holds, so tools with the same model
 * can share one loaded shape.
 */
#include "assembly/ToolObject.h"

#include "assembly/EntryShape.h"
#include "assembly/EntryValues.h"
#include "assembly/ToolModel.h"

#include <AIS_Shape.hxx>

namespace KAM {

ToolObject::ToolObject(std::string id, std::string name, std::string tip, ToolModel* model)
    : m_id(std::move(id)), m_name(std::move(name)), m_tip(std::move(tip)), m_pModel(model) {}

ToolObject::~ToolObject() = default;

void ToolObject::SetShape(const opencascade::handle<AIS_Shape>& shape) { m_shape = shape; }

int ToolObject::BuildShape() {
    if (!m_pModel) return 0;
    const bool loaded = EnsureEntryShape(m_pModel->GetShape(), m_pModel->GetFile(),
                                         [this] { return ShapeErrorText("ToolObject", m_name, m_pModel->GetFile()); });
    // A failed load leaves the shape of an earlier build in place.
    if (!loaded) return 0;
    // The placement m_trsf is left out here; ComputeToolTrsf adds it to the pose.
    m_shape = new AIS_Shape(m_pModel->GetShape());
    return 1;
}

}  // namespace KAM
