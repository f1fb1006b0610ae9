#pragma once
// The mounting plate of an electrical cabinet: junction blocks (nodes), the duct runs between them
// (edges) and the mounting areas the ducts enclose (containers), with the queries the lab uses to
// route wires along the ducts and to keep devices off them. Stored in the LAYOUT section of a lab
// file or of a layout file (".lot").
#include "lab/core/EDeviceBoxLayoutEdge.h"
#include "lab/core/EDeviceBoxLayoutNode.h"
#include "lab/core/MachineBoxLayoutContainer.h"

#include <memory>
#include <vector>

class CIniFile;
class CLabRenderer;
class CLibElem;

class CMachineBoxLayout {
public:
    // Zones near the plate's border (ClassifyZone); 0 is none.
    enum Zone : int {
        kUpperLeft = 0x1111, kLowerLeft = 0x0111, kLeftSide = 0x1011,
        kUpperRight = 0x1101, kLowerRight = 0x0101, kRightSide = 0x1001,
        kTopSide = 0x1110, kBottomSide = 0x0110, kNoZone = 0,
    };

    CMachineBoxLayout() = default;
    virtual ~CMachineBoxLayout() = default;
    CMachineBoxLayout(const CMachineBoxLayout&) = delete;
    CMachineBoxLayout& operator=(const CMachineBoxLayout&) = delete;

    // Deletes every block, duct and area and clears the active area; the frame flag, the frame
    // edge ids and the bounds stay until the next ComputeBounds.
    void Clear();
    // Replaces the plate with the LAYOUT section of the file. Lines naming missing blocks or
    // ducts are skipped.
    void LoadLayout(CIniFile& file);
    // Writes the LAYOUT section; ducts are numbered 1.. in order and the areas' lists use those
    // numbers, and every list has at least three numbers, so a save followed by a load gives the
    // same plate.
    void SaveLayout(CIniFile& file) const;

    CEDeviceBoxLayoutNode* FindNode(int id) const;
    CEDeviceBoxLayoutEdge* FindEdge(int id) const;
    CEDeviceBoxLayoutEdge* FindEdgeBetween(int idA, int idB) const;
    void ComputeBounds();

    void SetActiveContainer(CMachineBoxLayoutContainer* container) { m_activeContainer = container; }
    CMachineBoxLayoutContainer* GetActiveContainer() const { return m_activeContainer; }
    void SelectFrame(int flag) {
        m_frameSelected = flag;
        m_activeContainer = nullptr;
    }
    int IsFrameSelected() const { return m_frameSelected; }

    // ---- queries ------------------------------------------------------------------------------
    // Within the bounds (ends included), widened by 0.1 with the margin.
    bool ContainsPoint(const ThreeDPt1& p, bool withMargin) const;
    bool RectCornerInside(const LayoutRect& rect) const;
    int FindEdgeAt(const ThreeDPt1& p) const;
    bool IsOnDuct(const ThreeDPt1& p) const;
    bool IsOutside(const ThreeDPt1& p) const;
    // The first duct holding p: its id and its two blocks' ids (count 2); -1 and count 0 for none.
    void EdgeAt(const ThreeDPt1& p, int& edgeId, int nodeIds[2], int& count) const;
    void NearestNodeOrEdge(const ThreeDPt1& p, int& nodeId, int& edgeId) const;
    int ClassifyZone(const ThreeDPt1& p) const;
    // Moves a point beyond the plate onto its border by the zone, then finds its block or duct.
    void ClampToFrame(int zone, ThreeDPt1& p, int& nodeId, int& edgeId) const;
    bool LegToDuct(const ThreeDPt1& p, double out[4], bool insideFrame) const;
    // The bend points of a wire from start (inside a duct) through the ducts to end; empty when no
    // path was found.
    void RouteWire(const ThreeDPt1& end, const ThreeDPt1& start, std::vector<ThreeDPt1>& points) const;
    // Whether the element straddles a duct side or the plate's border.
    bool OverlapsElement(const CLibElem& element) const;
    void Draw(CLabRenderer& renderer) const;

    const std::vector<std::unique_ptr<CEDeviceBoxLayoutNode>>& GetNodes() const { return m_nodes; }
    const std::vector<std::unique_ptr<CEDeviceBoxLayoutEdge>>& GetEdges() const { return m_edges; }
    const std::vector<std::unique_ptr<CMachineBoxLayoutContainer>>& GetContainers() const { return m_containers; }
    const std::vector<int>& GetFrameEdgeIds() const { return m_frameEdgeIds; }
    // left, top, right, bottom.
    void GetBounds(double& left, double& top, double& right, double& bottom) const {
        left = m_left, top = m_top, right = m_right, bottom = m_bottom;
    }

private:
    // A footprint sampled along its four sides.
    bool FootprintCrosses(const LayoutRect& footprint) const;

    std::vector<int> m_frameEdgeIds;
    int m_frameSelected = 0;
    double m_left = 0.0, m_top = 0.0, m_right = 0.0, m_bottom = 0.0;
    float m_ductColor[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    float m_highlightColor[4] = {0.2f, 0.8f, 0.8f, 1.0f};
    CMachineBoxLayoutContainer* m_activeContainer = nullptr;
    std::vector<std::unique_ptr<CMachineBoxLayoutContainer>> m_containers;
    std::vector<std::unique_ptr<CEDeviceBoxLayoutEdge>> m_edges;
    std::vector<std::unique_ptr<CEDeviceBoxLayoutNode>> m_nodes;
};
