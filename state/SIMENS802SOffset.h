#pragma once
// The SINUMERIK tool offset table: at most 15 tools, each with a number (1..32000), a type
// (100..299) and 1..9 cutting edges; per edge three lengths and a radius, each kept as geometry
// and wear, whose sum is the compensation in effect. The tool offset screen edits the members
// directly; the translator reads the sums through the lookups.
//
// The table is the first 8832 bytes of the file offsetdat.lib (little-endian, 4-byte ints,
// 8-byte doubles): 0 a word that is not table data, 4 unused, 8 tool count, 12 numbers[15],
// 72 types[15], 132 edge counts[15], 192 lengths[15][9][6], 6672 radii[15][9][2]. The rest of the
// 43600-byte file belongs to the controller state (the global work offset at 43536) and is kept
// as it was read.
#include <array>
#include <string>
#include <string_view>

class CSIMENS802SOffset {
public:
    static constexpr size_t kRecordSize = 8832;
    static constexpr size_t kImageSize = 43600;
    static constexpr int kTools = 15;
    static constexpr int kEdges = 9;
    static constexpr int kMinNumber = 1, kMaxNumber = 32000;
    static constexpr int kMinType = 100, kMaxType = 299;

    // Columns of m_dLength and m_dRadius.
    enum LengthColumn { L1_GEOMETRY = 0, L1_WEAR, L2_GEOMETRY, L2_WEAR, L3_GEOMETRY, L3_WEAR, kLengthColumns };
    enum RadiusColumn { R_GEOMETRY = 0, R_WEAR, kRadiusColumns };

    // Empty: no tools, every number -1, every type 100, every edge count 1, all values 0.
    CSIMENS802SOffset();
    virtual ~CSIMENS802SOffset() = default;

    // Operations that can refuse return 0 and fill message (a language text) only then.
    // Appends a tool with one edge and all values 0. Refused, in this order: table full, number
    // outside 1..32000, type outside 100..299, number already present.
    int AddTool(int number, int type, std::string& message);
    // One more edge for the tool at the index (at most 9).
    int AddEdge(int tool, std::string& message);
    // Removes the tool at the index; the later tools move down one slot.
    int DeleteTool(int tool, std::string& message);
    // Slot of the tool number among the tools of the table, -1 when absent.
    int FindTool(int number) const;
    // 100 and 1 for an index that is not a tool of the table.
    int GetToolType(int tool) const;
    int GetToolNumber(int tool) const;

    // Geometry + wear at the edge index (0..8) of the tool number; always 1. An edge that was
    // never added, or an index outside 0..8, gives 0. A tool not in the table gives 0 and the
    // text TOOLSPYNONE with the number in message.
    int GetToolLength1(int number, int edge, double& value, std::string& message) const;
    int GetToolLength2(int number, int edge, double& value, std::string& message) const;
    int GetToolLength3(int number, int edge, double& value, std::string& message) const;
    int GetToolRadius(int number, int edge, double& value, std::string& message) const;

    // The file form. Reading takes the table field by field: a tool count outside 0..15, an edge
    // count outside 1..9, a type outside 100..299 and a value that is not finite are brought into
    // range and logged. A file shorter than the table changes nothing and gives false; of the rest
    // of the file the bytes it has are taken.
    bool ReadFileBytes(std::string_view bytes);
    // 43600 bytes; the words at 0 and 4 written as 0.
    std::string ToFileBytes() const;

    // The global work offset X, Y, Z (axis 0..2) in the rest of the file.
    double GetGlobalOffset(int axis) const;
    void SetGlobalOffset(int axis, double v);

    int GetToolCount() const { return m_nToolCount; }

    int m_nToolCount = 0;
    std::array<int, kTools> m_nToolNumber{};
    std::array<int, kTools> m_nToolType{};
    std::array<int, kTools> m_nEdgeCount{};
    std::array<std::array<std::array<double, kLengthColumns>, kEdges>, kTools> m_dLength{};
    std::array<std::array<std::array<double, kRadiusColumns>, kEdges>, kTools> m_dRadius{};

private:
    static constexpr size_t kGlobalAt = 43536 - kRecordSize;
    // The count as far as the slots go, whatever an editor stored.
    int Tools() const { return m_nToolCount < 0 ? 0 : m_nToolCount > kTools ? kTools : m_nToolCount; }
    bool IsTool(int tool) const { return tool >= 0 && tool < Tools(); }
    void ClearSlot(int slot);
    void Sum(int number, int edge, int column, bool radius, double& value, std::string& message) const;

    std::array<char, kImageSize - kRecordSize> m_rest{};
};
