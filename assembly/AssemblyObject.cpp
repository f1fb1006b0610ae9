/*
 * Builds an item's reference shape from its library entry and keeps an index into its list of tool
 * entries as the current selection. The geometry is read into the library entry, and a copy placed
 * by the item's own transform becomes the reference shape. The shape and pose queries both go
 * through GetCurUseTool, which checks the index against the list.
 */
#include "assembly/AssemblyObject.h"

#include "assembly/EntryShape.h"
#include "assembly/EntryValues.h"
#include "assembly/LibraryRef.h"
#include "assembly/ToolObject.h"

#include <AIS_Shape.hxx>

namespace KAM {

AssemblyObject::AssemblyObject(std::string id, std::string name, std::string tip, LibraryRef* libRef)
    : m_id(std::move(id)), m_name(std::move(name)), m_tip(std::move(tip)), m_pLibRef(libRef) {}

AssemblyObject::~AssemblyObject() = default;

void AssemblyObject::SetRefShape(const opencascade::handle<AIS_Shape>& shape) { m_refShape = shape; }

int AssemblyObject::BuildRefShape() {
    if (!m_pLibRef) return 0;
    const bool loaded = EnsureEntryShape(m_pLibRef->GetShape(), m_pLibRef->GetFile(),
                                         [this] { return ShapeErrorText("AssemblyObject", m_pLibRef->GetFile(), m_name); });
    if (!loaded) return 0;
    const opencascade::handle<AIS_Shape> shape = MakePlacedShape(m_pLibRef->GetShape(), m_refTrsf);
    if (shape.IsNull()) return 0;
    // Assigned only after both steps succeed, so a failed rebuild leaves the earlier reference
    // shape in place.
    m_refShape = shape;
    return 1;
}

void AssemblyObject::ClearUseTools() {
    m_useTools.clear();
    // With the list empty, index 0 selects nothing, but the next entry added becomes current
    // without a SelectUseTool call.
    m_curUseTool = 0;
}

int AssemblyObject::HasUseTool(std::string_view toolId) const {
    for (const UseTool& use : m_useTools)
        if (use.m_pTool && SameId(use.m_pTool->GetId(), toolId)) return 1;
    return 0;
}

int AssemblyObject::SelectUseTool(std::string_view toolId) {
    for (size_t i = 0; i < m_useTools.size(); ++i) {
        if (m_useTools[i].m_pTool && SameId(m_useTools[i].m_pTool->GetId(), toolId)) {
            m_curUseTool = int(i);
            return 1;
        }
    }
    // A failed search also drops the earlier selection, and entries added later do not bring it
    // back.
    m_curUseTool = -1;
    return 0;
}

const UseTool* AssemblyObject::GetCurUseTool() const {
    // With three entries, 0 to 2 pass, while -1 and 3 give null. The returned pointer is into the
    // vector, so adding or clearing entries can invalidate it.
    if (m_curUseTool < 0 || size_t(m_curUseTool) >= m_useTools.size()) return nullptr;
    return &m_useTools[size_t(m_curUseTool)];
}

int AssemblyObject::GetCurToolShape(opencascade::handle<AIS_Shape>& shape) const {
    const UseTool* use = GetCurUseTool();
    if (!use || !use->m_pTool) return 0;
    shape = use->m_pTool->GetShape();
    return 1;
}

int AssemblyObject::GetToolPose(opencascade::handle<AIS_Shape>& shape, gp_Trsf& pose, int frame, int frameCount) const {
    const UseTool* use = GetCurUseTool();
    if (!use || !use->m_pTool) return 0;
    shape = use->m_pTool->GetShape();
    pose = use->ComputeToolTrsf(frame, frameCount);
    return 1;
}

}  // namespace KAM
