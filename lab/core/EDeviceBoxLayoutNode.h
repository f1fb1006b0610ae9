#pragma once
// A junction block of the cabinet's wire ducts: a rectangle around its centre, with the duct that
// leaves it on each of its four sides.
#include "lab/core/LayoutGeometry.h"

class CEDeviceBoxLayoutEdge;
class CLabRenderer;

class CEDeviceBoxLayoutNode {
public:
    enum Slot { kLeft = 0, kUp = 1, kRight = 2, kDown = 3 };

    CEDeviceBoxLayoutNode(const ThreeDPt1& centre, int halfWidth, int halfHeight, int id)
        : m_centre(centre), m_halfWidth(halfWidth), m_halfHeight(halfHeight), m_id(id) {}
    virtual ~CEDeviceBoxLayoutNode() = default;

    LayoutRect GetBounds() const;
    int GetId() const { return m_id; }
    const ThreeDPt1& GetCentre() const { return m_centre; }
    int GetHalfWidth() const { return m_halfWidth; }
    int GetHalfHeight() const { return m_halfHeight; }
    CEDeviceBoxLayoutEdge* GetEdge(int slot) const { return slot >= 0 && slot < 4 ? m_edges[slot] : nullptr; }

    // Puts the edge into the slot of the side its centre lies on (a later edge on the same side
    // replaces the earlier one); an edge whose centre lies over the block is not attached.
    void AttachEdge(CEDeviceBoxLayoutEdge* edge);

    // Strictly inside the bounds, widened by 0.5 with the margin.
    bool ContainsPoint(const ThreeDPt1& p, bool withMargin) const;
    double DistanceTo(const ThreeDPt1& p) const;
    // Brings p onto the side of the block that faces it. offset is p's distance from the centre
    // across the wire's direction; side 0 when the wire meets the block vertically, 1 when
    // horizontally. False when p lies beside a corner.
    bool ProjectToSide(ThreeDPt1& p, double& offset, int& side) const;
    void Draw(CLabRenderer& renderer) const;

private:
    ThreeDPt1 m_centre;
    int m_halfWidth;
    int m_halfHeight;
    int m_id;
    CEDeviceBoxLayoutEdge* m_edges[4] = {nullptr, nullptr, nullptr, nullptr};  // not owned
};
