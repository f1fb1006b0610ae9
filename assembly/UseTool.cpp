/*
 * Works out a tool's pose at one frame from the model's work pose, the tool's placement and a
 * small working turn, each applied after the one before. No state is kept, so frames can be asked
 * for in any order.
 */
#include "assembly/UseTool.h"

#include "assembly/ToolModel.h"
#include "assembly/ToolObject.h"

#include <gp_Ax1.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

namespace KAM {
namespace {
// Radians, about 22.5 degrees.
constexpr double kStepAngle = 0.3927;
}

gp_Trsf UseTool::ComputeToolTrsf(int frame, int frameCount) const {
    gp_Trsf pose;
    if (!m_pTool) return pose;
    if (const ToolModel* model = m_pTool->GetModel()) {
        const auto& positions = model->GetWorkPositions();
        if (m_position >= 1 && m_position <= model->GetWorkPosCount() && size_t(m_position) <= positions.size())
            pose = positions[size_t(m_position - 1)];
    }
    pose.PreMultiply(m_pTool->GetTrsf());
    gp_Trsf turn;
    switch (m_pTool->GetType()) {
    case ToolObject::kHammer:
        // With 5 frames the hammer is swung at 1 and 3 but not at 5, so the movement ends at rest.
        if (frame % 2 != 0 && frame != frameCount) {
            const auto* hammer = dynamic_cast<const ToolHammer*>(m_pTool);
            const double d = hammer ? hammer->GetSwingDistance() : 0.0;
            turn.SetRotation(gp_Ax1(gp_Pnt(d, 0, d * 0.25), gp_Dir(0, 1, 0)), kStepAngle);
        }
        break;
    case ToolObject::kAllenKey:
    case ToolObject::kWrench:
        // The remainder of a negative number is negative in C++, so 3 is added: frame -1 gives 2,
        // and frames 0 to 3 give 0, 1, 2, 0.
        if (const int r = (frame % 3 + 3) % 3; r != 0) turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), -kStepAngle * r);
        break;
    default: break;
    }
    pose.PreMultiply(turn);
    return pose;
}

}  // namespace KAM
