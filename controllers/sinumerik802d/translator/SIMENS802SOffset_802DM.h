#pragma once
// The 802D tool-offset table: up to 32 tools of up to 9 cutting edges, each edge with three tool
// lengths (geometry and wear), a radius (geometry and wear), a base value per length and twelve
// further values. Look-ups address a tool by its number and an edge by its index 0 .. 8 (D - 1);
// the editing operations address a tool by its table index. Errors fill the caller's text with
// the language text: editing operations then return 0, look-ups return 1 with the value 0.
#include <string>

class CSIMENS802SOffset_802DM {
public:
    static constexpr int kTools = 32;
    static constexpr int kEdges = 9;
    static constexpr int kEdgeValues = 12;

    CSIMENS802SOffset_802DM();
    virtual ~CSIMENS802SOffset_802DM() = default;

    int FindTool(int number) const;
    int GetToolType(int index) const;
    int GetToolNumber(int index) const;
    int GetToolCount() const { return m_toolCount; }
    int GetEdgeCount(int index) const;
    int AddTool(int number, int type, std::string& error);
    int AddEdge(int index, std::string& error);
    int DeleteTool(int index, std::string& error);
    int GetLength1(int number, int edge, double& value, std::string& error) const;
    int GetLength2(int number, int edge, double& value, std::string& error) const;
    int GetLength3(int number, int edge, double& value, std::string& error) const;
    int GetRadius(int number, int edge, double& value, std::string& error) const;

    int m_toolCount = 1;
    int m_toolNumbers[kTools];
    int m_toolTypes[kTools];
    int m_edgeCounts[kTools];
    double m_lengths[kTools][kEdges][6];  // length 1, 2, 3: geometry and wear each
    double m_radii[kTools][kEdges][2];    // geometry, wear
    double m_baseLengths[kTools][kEdges][3];
    double m_edgeValues[kEdgeValues][kTools][kEdges];
    int m_toolFlags[kTools];

private:
    // The table index of a look-up's tool, or -1 with the error text filled.
    int LookUp(int number, int edge, double& value, std::string& error) const;
    void ClearTool(int index);
    void MoveTool(int from, int to);
};
