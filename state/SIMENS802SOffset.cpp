/*
 * Keeps a tool offset table in fixed slots and converts it to and from the byte image of
 * offsetdat.lib. Used slots lie without gaps from 0 up to the tool count; adding fills the next
 * slot and deleting closes the gap. Methods that change or describe a tool take its slot, while
 * the length and radius queries take the tool number and look up the slot through FindTool.
 * Reading repairs bad values and logs them instead of refusing the file. Bytes behind the table
 * are kept in m_rest, which also holds the global offsets.
 */
#include "state/SIMENS802SOffset.h"

#include "common/GlobalIni.h"
#include "platform/DiagnosticLog.h"
#include "platform/TextFormat.h"

#include <bit>
#include <cmath>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "offsetdat.lib is little-endian as memory is");

namespace {

constexpr const char* kDialogTexts = "802DDLG";
constexpr const char* kCommandTexts = "LUMOCLFCommandSiemens";
// Stands in when the text file gives no text for a full table, so that this refusal still has a
// message.
constexpr const char* kTableFull = "Only 15 tool compensation datas can be saved!";

// Byte positions in the file. Each int32 array has 15 entries, so 12 + 15 * 4 = 72. The lengths
// take 15 tools * 9 edges * 6 columns * 8 bytes = 6480, which puts the radii at 192 + 6480 = 6672.
constexpr size_t kCountAt = 8, kNumbersAt = 12, kTypesAt = 72, kEdgeCountsAt = 132;
constexpr size_t kLengthsAt = 192, kRadiiAt = 6672;

std::string Text(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }

// Copies instead of casting the pointer, since the bytes need not be aligned for T. There is no
// bounds check: the caller must have made sure that at + sizeof(T) lies within the bytes.
template <typename T>
T ReadAt(std::string_view bytes, size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

// Overwrites bytes in place and does not grow the string, which must already have its full size.
template <typename T>
void WriteAt(std::string& bytes, size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

// Brings value into lo..hi; counts what had to be changed.
int Clamped(int value, int lo, int hi, int& repaired) {
    if (value >= lo && value <= hi) return value;
    ++repaired;
    return value < lo ? lo : hi;
}

// Replaces NaN and infinities by 0, as a single one would carry through every sum it enters.
double Finite(double value, int& repaired) {
    if (std::isfinite(value)) return value;
    ++repaired;
    return 0.0;
}

void LogRepairs(int count, const char* what) {
    if (count > 0) kt::WriteDiagnostic("offsetdat.lib: " + std::to_string(count) + " " + what);
}

}  // namespace

CSIMENS802SOffset::CSIMENS802SOffset() {
    for (int slot = 0; slot < kTools; ++slot) ClearSlot(slot);
}

// An unused slot has number -1, the lowest type, one edge and zero offsets. The caller must pass a
// slot within 0..kTools - 1.
void CSIMENS802SOffset::ClearSlot(int slot) {
    m_nToolNumber[size_t(slot)] = -1;
    m_nToolType[size_t(slot)] = kMinType;
    m_nEdgeCount[size_t(slot)] = 1;
    for (auto& edge : m_dLength[size_t(slot)]) edge.fill(0.0);
    for (auto& edge : m_dRadius[size_t(slot)]) edge.fill(0.0);
}

// The checks run in a fixed order and the first that fails sets the message and leaves the table
// unchanged. On success the message is not touched.
int CSIMENS802SOffset::AddTool(int number, int type, std::string& message) {
    const int count = Tools();
    if (count >= kTools) {
        message = Text(kDialogTexts, "TIPSAVEONLY15TOOL");
        if (message.empty()) message = kTableFull;
        return 0;
    }
    if (number < kMinNumber || number > kMaxNumber) {
        message = Text(kDialogTexts, "TIPTOOLNOINRANAGE");
        return 0;
    }
    if (type < kMinType || type > kMaxType) {
        message = Text(kDialogTexts, "TIPTOOLTYPEBEDRILLMILL");
        return 0;
    }
    if (FindTool(number) >= 0) {
        message = kt::FormatText(Text(kDialogTexts, "TIPTOOLEXIST"), {number});
        return 0;
    }
    // The slot may hold old values, because ReadFileBytes fills the slots beyond the tool count as
    // well.
    ClearSlot(count);
    m_nToolNumber[size_t(count)] = number;
    m_nToolType[size_t(count)] = type;
    m_nToolCount = count + 1;
    return 1;
}

int CSIMENS802SOffset::AddEdge(int tool, std::string& message) {
    if (!IsTool(tool)) {
        message = kt::FormatText(Text(kCommandTexts, "TOOLOFSNUM"), {kTools});
        return 0;
    }
    if (m_nEdgeCount[size_t(tool)] >= kEdges) {
        message = Text(kDialogTexts, "TIPONETOOLONLY9OFS");
        return 0;
    }
    // The new edge appears with the values already stored for it: zeros in a slot that was just
    // cleared, or what the file held there.
    ++m_nEdgeCount[size_t(tool)];
    return 1;
}

int CSIMENS802SOffset::DeleteTool(int tool, std::string& message) {
    const int count = Tools();
    if (count <= 0) {
        message = Text(kCommandTexts, "TOOLEMPTY");
        return 0;
    }
    if (!IsTool(tool)) {
        message = kt::FormatText(Text(kCommandTexts, "TOOLOFSNUM"), {kTools});
        return 0;
    }
    // Moves each later tool down one slot. Deleting slot 1 of 4 copies slot 2 to 1 and slot 3 to
    // 2, then clears slot 3, so slot indexes kept from before the call may now mean another tool.
    for (int slot = tool; slot + 1 < count; ++slot) {
        const size_t to = size_t(slot), from = size_t(slot + 1);
        m_nToolNumber[to] = m_nToolNumber[from];
        m_nToolType[to] = m_nToolType[from];
        m_nEdgeCount[to] = m_nEdgeCount[from];
        m_dLength[to] = m_dLength[from];
        m_dRadius[to] = m_dRadius[from];
    }
    m_nToolCount = count - 1;
    ClearSlot(m_nToolCount);
    return 1;
}

// Searches the used slots alone. If a file holds the same number twice, the lower slot wins.
int CSIMENS802SOffset::FindTool(int number) const {
    for (int slot = 0; slot < Tools(); ++slot)
        if (m_nToolNumber[size_t(slot)] == number) return slot;
    return -1;
}

int CSIMENS802SOffset::GetToolType(int tool) const { return IsTool(tool) ? m_nToolType[size_t(tool)] : kMinType; }

int CSIMENS802SOffset::GetToolNumber(int tool) const { return IsTool(tool) ? m_nToolNumber[size_t(tool)] : 1; }

// Adds the given column and the one after it, so column must be the first of a pair: 120.5 and
// -0.2 give 120.3. The edge counts from 0. An unknown tool gives 0 with a message, an edge out of
// range gives 0 without one.
void CSIMENS802SOffset::Sum(int number, int edge, int column, bool radius, double& value,
                            std::string& message) const {
    value = 0.0;
    const int slot = FindTool(number);
    if (slot < 0) {
        message = kt::FormatText(Text(kCommandTexts, "TOOLSPYNONE"), {number});
        return;
    }
    if (edge < 0 || edge >= kEdges) return;
    const size_t s = size_t(slot), e = size_t(edge), c = size_t(column);
    value = radius ? m_dRadius[s][e][c] + m_dRadius[s][e][c + 1] : m_dLength[s][e][c] + m_dLength[s][e][c + 1];
}

// Returns 1 even for an unknown tool, so the message is the sign of failure. It is not cleared on
// success; the caller should pass it in empty.
int CSIMENS802SOffset::GetToolLength1(int number, int edge, double& value, std::string& message) const {
    Sum(number, edge, L1_GEOMETRY, false, value, message);
    return 1;
}

int CSIMENS802SOffset::GetToolLength2(int number, int edge, double& value, std::string& message) const {
    Sum(number, edge, L2_GEOMETRY, false, value, message);
    return 1;
}

int CSIMENS802SOffset::GetToolLength3(int number, int edge, double& value, std::string& message) const {
    Sum(number, edge, L3_GEOMETRY, false, value, message);
    return 1;
}

int CSIMENS802SOffset::GetToolRadius(int number, int edge, double& value, std::string& message) const {
    Sum(number, edge, R_GEOMETRY, true, value, message);
    return 1;
}

bool CSIMENS802SOffset::ReadFileBytes(std::string_view bytes) {
    // Checked before anything is stored, so a short file leaves the present table whole.
    if (bytes.size() < kRecordSize) {
        kt::WriteDiagnostic("offsetdat.lib: " + std::to_string(bytes.size()) +
                            " bytes are too few for the tool offset table; the table is kept");
        return false;
    }
    int counts = 0, types = 0, edges = 0, values = 0;
    const int count = ReadAt<int32_t>(bytes, kCountAt);
    // A count of 20 becomes 15, and a negative one becomes 0.
    m_nToolCount = Clamped(count, 0, kTools, counts);
    if (counts) kt::WriteDiagnostic("offsetdat.lib: the tool count " + std::to_string(count) + " is outside 0..15");
    for (size_t slot = 0; slot < size_t(kTools); ++slot) {
        m_nToolNumber[slot] = ReadAt<int32_t>(bytes, kNumbersAt + 4 * slot);
        m_nToolType[slot] = Clamped(ReadAt<int32_t>(bytes, kTypesAt + 4 * slot), kMinType, kMaxType, types);
        m_nEdgeCount[slot] = Clamped(ReadAt<int32_t>(bytes, kEdgeCountsAt + 4 * slot), 1, kEdges, edges);
        for (size_t edge = 0; edge < size_t(kEdges); ++edge) {
            // Edges of one tool lie side by side: slot 2, edge 3 is record 2 * 9 + 3 = 21, and its
            // length column 1 is at 192 + (21 * 6 + 1) * 8 = 1208.
            const size_t record = slot * size_t(kEdges) + edge;
            for (size_t c = 0; c < size_t(kLengthColumns); ++c)
                m_dLength[slot][edge][c] = Finite(ReadAt<double>(bytes, kLengthsAt + (record * kLengthColumns + c) * 8), values);
            for (size_t c = 0; c < size_t(kRadiusColumns); ++c)
                m_dRadius[slot][edge][c] = Finite(ReadAt<double>(bytes, kRadiiAt + (record * kRadiusColumns + c) * 8), values);
        }
    }
    LogRepairs(types, "tool types outside 100..299 were brought into range");
    LogRepairs(edges, "edge counts outside 1..9 were brought into range");
    LogRepairs(values, "offset values that were not numbers were set to 0");

    // The tail may be shorter than m_rest or absent. Just the bytes present are copied, and the
    // remainder of m_rest keeps its earlier content.
    const std::string_view rest = bytes.substr(kRecordSize, m_rest.size());
    std::memcpy(m_rest.data(), rest.data(), rest.size());
    int offsets = 0;
    // The global offsets are doubles inside m_rest, so they can be checked only after the tail has
    // been copied.
    for (int axis = 0; axis < 3; ++axis) SetGlobalOffset(axis, Finite(GetGlobalOffset(axis), offsets));
    LogRepairs(offsets, "global work offsets that were not numbers were set to 0");
    return true;
}

// Writes all slots, used or not, into a zero-filled image. The bytes before kCountAt stay zero;
// ReadFileBytes does not look at them.
std::string CSIMENS802SOffset::ToFileBytes() const {
    std::string bytes(kImageSize, '\0');
    WriteAt<int32_t>(bytes, kCountAt, Tools());
    for (size_t slot = 0; slot < size_t(kTools); ++slot) {
        WriteAt<int32_t>(bytes, kNumbersAt + 4 * slot, m_nToolNumber[slot]);
        WriteAt<int32_t>(bytes, kTypesAt + 4 * slot, m_nToolType[slot]);
        WriteAt<int32_t>(bytes, kEdgeCountsAt + 4 * slot, m_nEdgeCount[slot]);
        for (size_t edge = 0; edge < size_t(kEdges); ++edge) {
            const size_t record = slot * size_t(kEdges) + edge;
            for (size_t c = 0; c < size_t(kLengthColumns); ++c)
                WriteAt<double>(bytes, kLengthsAt + (record * kLengthColumns + c) * 8, m_dLength[slot][edge][c]);
            for (size_t c = 0; c < size_t(kRadiusColumns); ++c)
                WriteAt<double>(bytes, kRadiiAt + (record * kRadiusColumns + c) * 8, m_dRadius[slot][edge][c]);
        }
    }
    std::memcpy(bytes.data() + kRecordSize, m_rest.data(), m_rest.size());
    return bytes;
}

// Axes are 0 to 2, and any other gives 0. The value is copied out because m_rest is raw bytes with
// no promised alignment for a double.
double CSIMENS802SOffset::GetGlobalOffset(int axis) const {
    if (axis < 0 || axis > 2) return 0.0;
    double v;
    std::memcpy(&v, m_rest.data() + kGlobalAt + 8 * size_t(axis), sizeof v);
    return v;
}

// Another axis is ignored. The value is stored as given; the test for finite numbers is made in
// ReadFileBytes.
void CSIMENS802SOffset::SetGlobalOffset(int axis, double v) {
    if (axis >= 0 && axis < 3) std::memcpy(m_rest.data() + kGlobalAt + 8 * size_t(axis), &v, sizeof v);
}
