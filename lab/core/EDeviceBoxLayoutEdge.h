#pragma once
// A duct run between two junction blocks. A horizontal run's first block is the left one, a
// vertical run's the lower one.
#include "lab/core/LayoutGeometry.h"

class CEDeviceBoxLayoutNode;

class CEDeviceBoxLayoutEdge {
public:
    // Vertical when the blocks' left sides are less than 1.0 apart.
    CEDeviceBoxLayoutEdge(CEDeviceBoxLayoutNode* a, CEDeviceBoxLayoutNode* b, int id);
    virtual ~CEDeviceBoxLayoutEdge() = default;

    // The strip of duct between the two blocks.
    LayoutRect GetRect() const;
    void GetCentre(double& x, double& y) const;
    int GetId() const { return m_id; }
    bool IsVertical() const { return m_vertical != 0; }
    CEDeviceBoxLayoutNode* GetFirst() const { return m_first; }
    CEDeviceBoxLayoutNode* GetSecond() const { return m_second; }
    CEDeviceBoxLayoutNode* GetOtherEnd(const CEDeviceBoxLayoutNode* node) const;
    bool IsEndAt(const CEDeviceBoxLayoutNode* node, int atStart) const;

    bool ContainsPoint(const ThreeDPt1& p, bool withMargin) const;
    // Moves p, which lies beyond one end of the run, onto that end and puts q at the other end;
    // a wire that turns into the run keeps its offset on the new axis and flips side.
    bool StepAlong(ThreeDPt1& p, double& offset, ThreeDPt1& q, int& side) const;

private:
    CEDeviceBoxLayoutNode* m_first;
    CEDeviceBoxLayoutNode* m_second;
    int m_vertical;
    int m_id;
};
