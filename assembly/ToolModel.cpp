/*
 * Keeps a tool's geometry and its work poses; SetWorkPosCount has to run before the poses are
 * filled, since the setters change only poses that exist.
 */
#include "assembly/ToolModel.h"

#include <algorithm>

namespace KAM {

ToolModel::ToolModel(std::string id, std::string file, const TopoDS_Shape& shape, unsigned colour, int material)
    : m_color(colour), m_material(material), m_file(std::move(file)), m_id(std::move(id)), m_shape(shape) {}

ToolModel::~ToolModel() = default;

void ToolModel::SetWorkPosCount(int n) {
    m_workPosCount = std::max(n, 0);
    // Every pose starts again as the identity, even when the count stays the same.
    m_workPositions.assign(size_t(m_workPosCount), gp_Trsf());
}

void ToolModel::SetWorkPosition(int index, const gp_Trsf& trsf) {
    if (index >= 0 && size_t(index) < m_workPositions.size()) m_workPositions[size_t(index)] = trsf;
}

void ToolModel::TransformWorkPosition(int index, const gp_Trsf& trsf) {
    if (index >= 0 && size_t(index) < m_workPositions.size()) m_workPositions[size_t(index)].PreMultiply(trsf);
}

}  // namespace KAM
