// The 802D tool-offset table.
#include "controllers/sinumerik802d/translator/SIMENS802SOffset_802DM.h"

#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

namespace {
// Keeps the tools packed in slots 0 to m_toolCount - 1 of parallel arrays, so one index addresses
// the same tool in each array. Adding appends behind the last tool and deleting shifts the later
// ones down, so an index may mean another tool after a deletion, while a tool number stays with
// its tool. The length and radius getters turn a number into an index through LookUp and add up
// the stored parts on every call, so no total has to be kept in step.
constexpr const char* kDialog = "802DDLG";
constexpr const char* kTranslator = "LUMOCLFCommandSiemens";
}  // namespace

CSIMENS802SOffset_802DM::CSIMENS802SOffset_802DM() {
    // With m_toolCount starting at 1, a new table already holds tool 1, of type 1 with one edge;
    // the other slots are only prefilled.
    for (int t = 0; t < kTools; ++t) {
        m_toolNumbers[t] = t + 1;
        m_toolTypes[t] = 1;
        m_edgeCounts[t] = 1;
        ClearTool(t);
    }
}

// Zeroes the values of all nine edges whatever the edge count, but leaves number, type and edge
// count to the caller.
void CSIMENS802SOffset_802DM::ClearTool(int t) {
    for (int e = 0; e < kEdges; ++e) {
        for (double& v : m_lengths[t][e]) v = 0;
        for (double& v : m_radii[t][e]) v = 0;
        for (double& v : m_baseLengths[t][e]) v = 0;
        // This array has the value index first, then tool and edge, unlike the others.
        for (int k = 0; k < kEdgeValues; ++k) m_edgeValues[k][t][e] = 0;
    }
    m_toolFlags[t] = 0;
}

void CSIMENS802SOffset_802DM::MoveTool(int from, int to) {
    m_toolNumbers[to] = m_toolNumbers[from];
    m_toolTypes[to] = m_toolTypes[from];
    m_edgeCounts[to] = m_edgeCounts[from];
    for (int e = 0; e < kEdges; ++e) {
        for (int k = 0; k < 6; ++k) m_lengths[to][e][k] = m_lengths[from][e][k];
        for (int k = 0; k < 2; ++k) m_radii[to][e][k] = m_radii[from][e][k];
        for (int k = 0; k < 3; ++k) m_baseLengths[to][e][k] = m_baseLengths[from][e][k];
        for (int k = 0; k < kEdgeValues; ++k) m_edgeValues[k][to][e] = m_edgeValues[k][from][e];
    }
    m_toolFlags[to] = m_toolFlags[from];
}

int CSIMENS802SOffset_802DM::FindTool(int number) const {
    // Slots past m_toolCount still hold old or prefilled numbers, so the search must stop at the
    // count.
    for (int t = 0; t < m_toolCount && t < kTools; ++t)
        if (m_toolNumbers[t] == number) return t;
    return -1;
}

int CSIMENS802SOffset_802DM::GetToolType(int index) const {
    return index >= 0 && index < m_toolCount ? m_toolTypes[index] : 1;
}

int CSIMENS802SOffset_802DM::GetToolNumber(int index) const {
    return index >= 0 && index < m_toolCount ? m_toolNumbers[index] : 1;
}

int CSIMENS802SOffset_802DM::GetEdgeCount(int index) const {
    return index >= 0 && index < m_toolCount ? m_edgeCounts[index] : 0;
}

int CSIMENS802SOffset_802DM::AddTool(int number, int type, std::string& error) {
    if (m_toolCount >= kTools) {
        error = NcText(kDialog, "TIPSAVEONLY15TOOL");
        return 0;
    }
    if (number < 1 || number > 32000) {
        error = NcText(kDialog, "TIPTOOLNOINRANAGE");
        return 0;
    }
    if (type != 1 && type != 2) {
        error = NcText(kDialog, "TIPTOOLTYPEBEDRILLMILL");
        return 0;
    }
    // Numbers must stay unique because FindTool returns the first match.
    if (FindTool(number) >= 0) {
        error = kt::FormatText(NcText(kDialog, "TIPTOOLEXIST"), {number});
        return 0;
    }
    const int t = m_toolCount;
    m_toolNumbers[t] = number;
    m_toolTypes[t] = type;
    m_edgeCounts[t] = 1;
    // Clearing all nine edges here lets AddEdge merely raise the count.
    ClearTool(t);
    ++m_toolCount;
    return 1;
}

int CSIMENS802SOffset_802DM::AddEdge(int index, std::string& error) {
    if (index < 0 || index >= m_toolCount) {
        error = kt::FormatText(NcText(kTranslator, "TOOLOFSNUM"), {kTools});
        return 0;
    }
    if (m_edgeCounts[index] >= kEdges) {
        error = NcText(kDialog, "TIPONETOOLONLY9OFS");
        return 0;
    }
    ++m_edgeCounts[index];
    return 1;
}

int CSIMENS802SOffset_802DM::DeleteTool(int index, std::string& error) {
    if (m_toolCount <= 0) {
        error = NcText(kTranslator, "TOOLEMPTY");
        return 0;
    }
    if (index < 0 || index >= m_toolCount) {
        error = kt::FormatText(NcText(kTranslator, "TOOLOFSNUM"), {kTools});
        return 0;
    }
    // Runs upwards so that each slot is copied before it is overwritten: with four tools, deleting
    // index 1 copies 2 to 1, then 3 to 2, and slot 3 is cleared.
    for (int t = index; t + 1 < m_toolCount; ++t) MoveTool(t + 1, t);
    --m_toolCount;
    // The freed place keeps its number, type and edge count; its values are cleared.
    ClearTool(m_toolCount);
    return 1;
}

int CSIMENS802SOffset_802DM::LookUp(int number, int edge, double& value, std::string& error) const {
    // Set before any check, so a failed look-up leaves 0 in the caller's value. An edge outside 0
    // to 8 returns -1 with the error text untouched; the edge is not compared with the tool's own
    // edge count.
    value = 0;
    if (edge < 0 || edge >= kEdges) return -1;
    const int t = FindTool(number);
    if (t < 0) error = kt::FormatText(NcText(kTranslator, "TOOLSPYNONE"), {number});
    return t;
}

int CSIMENS802SOffset_802DM::GetLength1(int number, int edge, double& value, std::string& error) const {
    const int t = LookUp(number, edge, value, error);
    // Geometry plus wear plus base: 100, 0.5 and 20 give 120.5. Lengths 2 and 3 use the next pair
    // and the next base value.
    if (t >= 0) value = m_lengths[t][edge][0] + m_lengths[t][edge][1] + m_baseLengths[t][edge][0];
    return 1;
}

int CSIMENS802SOffset_802DM::GetLength2(int number, int edge, double& value, std::string& error) const {
    const int t = LookUp(number, edge, value, error);
    if (t >= 0) value = m_lengths[t][edge][2] + m_lengths[t][edge][3] + m_baseLengths[t][edge][1];
    return 1;
}

int CSIMENS802SOffset_802DM::GetLength3(int number, int edge, double& value, std::string& error) const {
    const int t = LookUp(number, edge, value, error);
    if (t >= 0) value = m_lengths[t][edge][4] + m_lengths[t][edge][5] + m_baseLengths[t][edge][2];
    return 1;
}

int CSIMENS802SOffset_802DM::GetRadius(int number, int edge, double& value, std::string& error) const {
    const int t = LookUp(number, edge, value, error);
    // The radius has no base part, so only geometry and wear are added.
    if (t >= 0) value = m_radii[t][edge][0] + m_radii[t][edge][1];
    return 1;
}
