#pragma once
// A mounting area of the cabinet plate: the ring of ducts around it (listed counter-clockwise,
// starting with a horizontal duct below the area) and the polygon of the ducts' inner sides.
#include "lab/core/LayoutGeometry.h"

#include <array>
#include <vector>

class CEDeviceBoxLayoutEdge;
class CEDeviceBoxLayoutNode;

class CMachineBoxLayoutContainer {
public:
    using Point2 = std::array<double, 2>;

    CMachineBoxLayoutContainer() = default;
    virtual ~CMachineBoxLayoutContainer() = default;

    // 0 when the edge is listed already, else appends it and gives 1.
    int AddEdge(CEDeviceBoxLayoutEdge* edge);
    // Builds the outline from the ring; a ring that starts with a vertical duct has none.
    void BuildOutline();

    // The outline as (x, y) pairs; with a positive step every side is walked in pieces of at most
    // that length, each vertex after the first twice, ending on the first vertex again.
    void GetOutline(std::vector<Point2>& points, double step) const;
    // Inside the outline, on integer-truncated coordinates by the even-odd rule.
    bool ContainsPoint(const ThreeDPt1& p) const;
    // The straight piece from p, in one of the ring's ducts, to the duct side that faces the area:
    // out = (x0, y0, x1, y1) as the segment from (x0, y0) to (x1, y1). False when p is in none.
    bool LegFromSide(const ThreeDPt1& p, double out[4]) const;

    const std::vector<CEDeviceBoxLayoutEdge*>& GetEdges() const { return m_edges; }
    const std::vector<CEDeviceBoxLayoutNode*>& GetRingNodes() const { return m_ringNodes; }
    const std::vector<ThreeDPt1>& GetOutlinePoints() const { return m_outline; }
    // The whole-number extent of the outline (empty outline: an inverted one).
    const LayoutRect& GetOutlineBounds() const { return m_outlineBounds; }

private:
    std::vector<CEDeviceBoxLayoutEdge*> m_edges;      // not owned
    std::vector<CEDeviceBoxLayoutNode*> m_ringNodes;  // not owned
    std::vector<ThreeDPt1> m_outline;
    LayoutRect m_outlineBounds{1.0, 1.0, -1.0, -1.0};
};
