#pragma once
// One tool that works on an item, with the work position of the tool's model it is used in.
#include <gp_Trsf.hxx>

namespace KAM {

class ToolObject;

struct UseTool {
    UseTool() = default;
    UseTool(ToolObject* tool, int position) : m_pTool(tool), m_position(position) {}

    // The tool's pose at a frame of a movement of frameCount frames: the tool's placement after
    // its work position, then for a hammer a swing of 0.3927 rad about the axis through
    // (d, 0, d/4) along +Y on every odd frame but the last, and for a wrench or an Allen key a
    // turn of -0.3927 rad times (frame mod 3) about the Z axis. A position that names no work
    // position of the tool's model counts as the identity.
    gp_Trsf ComputeToolTrsf(int frame, int frameCount) const;

    ToolObject* m_pTool = nullptr;  // not owned
    int m_position = 0;             // 1-based
};

}  // namespace KAM
