// The workpiece file (.wp), the grid dump of the workpiece upload and the report lines. Files are
// little-endian with no padding: the header is put together field by field, the node arrays go as
// they lie in memory.
#include "models3d/workpiece/MillingWorkpiece.h"

#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/TextFormat.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

// Holds for Put and Get as well, which copy numbers byte for byte with no swapping.
static_assert(std::endian::native == std::endian::little, "the node arrays are written as they lie in memory");
static_assert(sizeof(WpColour) == 16, "a node colour is four floats");

namespace {

// The material names as the workpiece dialog lists them.
constexpr const char* kMaterialNames[CMillingWorkpiece::kMaterials] = {
    "08F 低碳钢",
    "10  低碳钢",
    "15  低碳钢",
    "20  低碳钢",
    "25  低碳钢",
    "Y12 易切削（低碳含硫）",
    "Y40MnPb 易切削（中碳含硫）",
    "35 碳素结构钢（中碳）",
    "40 碳素结构钢（中碳）",
    "65 优质碳素结构钢（高碳）",
    "55Si2Mn 合金钢（中碳）",
    "35Mn2 合金钢（中碳）",
    "1Cr12 不锈钢（铁素体）",
    "Y1Cr17 易切削不锈钢",
    "40CrNi3Mo 合金钢（中碳）",
    "1Cr13 不锈钢（马氏体）",
    "60 优质碳素合金钢",
    "Cr12 工具钢",
    "H13（美）工具钢",
    "8CrV 工具钢",
    "2Cr25N 工具钢",
    "11Cr17 不锈钢（马氏体）",
    "OCr19Ni9 不锈钢（奥氏体）",
    "ZGOCr19Ni9 不锈钢（奥氏体）",
    "KTZ45-5 铸铁",
    "KTZ50-4 铸铁",
    "HT200 铸铁",
    "HT300 铸铁",
    "HT350 铸铁",
    "ZL412 铝",
};

// The type argument fixes how many bytes are added, so callers name std::int32_t for the int
// fields to hold them at four bytes.
template <class T>
void Put(std::string& out, T v) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    out.append(bytes, sizeof v);
}

// There is no bounds check here: ReadWpHeader compares the length with the header size before its
// first call. The copy goes through memcpy because an offset into a string need not be aligned for
// T.
template <class T>
T Get(const std::string& bytes, size_t at) {
    T v;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

template <class T>
void PutArray(std::string& out, const std::vector<T>& values) {
    out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

// Settings 0 and 1 share the 200-cell grid, and anything above 2 gets 1000 cells.
int CellsOfQuality(int quality) { return quality <= 1 ? 200 : quality == 2 ? 500 : 1000; }

// Nodes sit on the cell corners, so a side has one node more than it has cells: quality 2 gives
// 501 * 501 = 251001 nodes.
size_t NodesOfQuality(int quality) {
    const size_t side = size_t(CellsOfQuality(quality)) + 1;
    return side * side;
}

// The header of a .wp file.
struct WpHeader {
    // The compiler may pad this struct, so it is filled from fixed offsets and not copied whole;
    // the fields take 36 bytes in the file.
    std::int32_t quality = 0, round = 0;
    double xSize = 0, ySize = 0, height = 0;
    std::int32_t material = 0;
};

bool GoodSize(double v) { return std::isfinite(v) && v > 0; }

// A workpiece file is its header alone (an uncut blank) or the header with the heights and grades
// of every node of its quality's grid. 0 for anything else.
int ReadWpHeader(const std::string& bytes, WpHeader& header, size_t fileSize) {
    if (bytes.size() < size_t(CMillingWorkpiece::kHeaderSize)) return 0;
    WpHeader h;
    h.quality = Get<std::int32_t>(bytes, 0);
    h.round = Get<std::int32_t>(bytes, 4);
    h.xSize = Get<double>(bytes, 8);
    h.ySize = Get<double>(bytes, 16);
    h.height = Get<double>(bytes, 24);
    h.material = Get<std::int32_t>(bytes, 32);
    if (h.quality < 0 || h.quality > 3 || (h.round != 0 && h.round != 1)) return 0;
    if (!GoodSize(h.xSize) || !GoodSize(h.ySize) || !GoodSize(h.height)) return 0;
    // The 16 bytes are one double of height and one of grade. Quality 1 has 201 * 201 = 40401
    // nodes, so 646416 bytes follow the header.
    const size_t whole = size_t(CMillingWorkpiece::kHeaderSize) + 16 * NodesOfQuality(h.quality);
    // fileSize is the length of the whole file even when bytes holds just its start, so a
    // truncated grid is refused by a header-only read too.
    if (fileSize != size_t(CMillingWorkpiece::kHeaderSize) && fileSize != whole) return 0;
    // Assigned after the last check, so on a return of 0 the caller's header keeps its values.
    header = h;
    return 1;
}

// The longest workpiece file there is: 1000 cells.
constexpr std::uintmax_t kMaxWpFile = CMillingWorkpiece::kHeaderSize + 16 * 1001 * 1001;

// Up to `limit` bytes of the file, and its whole size.
bool ReadWpFile(const std::string& path, std::string& bytes, std::uintmax_t limit, size_t& fileSize) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // Tested before the resize below, which bounds the memory a wrong file can claim.
    if (error || size > kMaxWpFile) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.resize(size_t(std::min(size, limit)));
    in.read(bytes.data(), std::streamsize(bytes.size()));
    fileSize = size_t(size);
    return size_t(in.gcount()) == bytes.size();
}

}  // namespace

std::string WpMaterialName(int index) {
    if (index < 0 || index >= CMillingWorkpiece::kMaterials) return {};
    return kt::Utf8ToCp936(kMaterialNames[index]);
}

// Reads the header bytes alone, whatever the file's length. On 0 the name is empty and the other
// outputs are untouched; a material index outside the table still returns 1, with an empty name.
int ReadWpMaterialName(const std::string& path, int& round, double& xSize, double& ySize, double& height,
                       std::string& materialName) {
    materialName.clear();
    std::string bytes;
    size_t size = 0;
    WpHeader header;
    if (!ReadWpFile(path, bytes, CMillingWorkpiece::kHeaderSize, size) || !ReadWpHeader(bytes, header, size)) return 0;
    round = header.round;
    xSize = header.xSize;
    ySize = header.ySize;
    height = header.height;
    materialName = WpMaterialName(header.material);
    return 1;
}

std::string CMillingWorkpiece::WpBytes() const {
    std::string out;
    out.reserve(size_t(kHeaderSize) + 16 * m_heights.size());
    // The setting, unless the grid is not of its size (a setting outside 0..3 keeps the grid it
    // found): then the quality of the grid, so that the file reads back.
    int quality = g_WorkpieceQuality;
    // Settings 0 and 1 both match a 200-cell grid, so a setting of 0 is written as it stands.
    if (quality < 0 || quality > 3 || CellsOfQuality(quality) != m_cellsX)
        quality = GridQuality();
    Put<std::int32_t>(out, quality);
    Put<std::int32_t>(out, m_round);
    Put(out, m_xSize);
    Put(out, m_ySize);
    Put(out, m_height);
    Put<std::int32_t>(out, m_material);
    // Heights first, then grades: LoadWpBytes finds the grades by stepping over the heights. Node
    // colours are not part of the file.
    PutArray(out, m_heights);
    PutArray(out, m_roughness);
    return out;
}

int CMillingWorkpiece::SaveWp(const std::string& path) const {
    // Written beside the file and moved over it once whole, so a failed save keeps the old file.
    const std::string bytes = WpBytes(), temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return 0;
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Closing flushes the stream's buffer, so a full disk may show up only here; the state is
        // therefore tested after the close and before the rename.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return 0;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        return 0;
    }
    return 1;
}

int CMillingWorkpiece::LoadWp() {
    if (g_WorkpieceFilePath.empty()) return 0;
    std::string bytes;
    size_t size = 0;
    if (!ReadWpFile(g_WorkpieceFilePath, bytes, kMaxWpFile, size)) return 0;
    return LoadWpBytes(bytes);
}

int CMillingWorkpiece::LoadWpBytes(const std::string& bytes) {
    WpHeader header;
    if (!ReadWpHeader(bytes, header, bytes.size())) return 0;
    g_WorkpieceQuality = header.quality;
    // The grid must have its new size before the copy below, whose length comes from m_heights and
    // not from the file. ReadWpHeader checked the file against NodesOfQuality, so both must agree
    // on the cells of a quality.
    SetQuality(header.quality);
    SetBlank(header.round, header.xSize, header.ySize, header.height);
    if (m_clampBoard) m_clampBoard->FitBoardToWorkpiece(header.xSize, header.ySize, header.height);
    m_material = header.material;
    // A file of the header alone leaves the nodes as SetBlank left them.
    if (bytes.size() > size_t(kHeaderSize)) {
        const size_t n = m_heights.size() * sizeof(double);
        std::memcpy(m_heights.data(), bytes.data() + kHeaderSize, n);
        std::memcpy(m_roughness.data(), bytes.data() + kHeaderSize + n, n);
        MarkHeightsChanged();
    }
    g_WorkpieceChanged = 0;
    return 1;
}

// Unlike a .wp file, the dump gives the cell counts in place of the quality and the colours in
// place of the grades. The caller keeps ownership of the stream, and a return of 0 may leave part
// of the dump written.
int CMillingWorkpiece::DumpGrid(std::FILE* out) const {
    std::string header;
    Put<std::int32_t>(header, m_round);
    Put(header, m_xSize);
    Put(header, m_ySize);
    Put(header, m_height);
    Put<std::int32_t>(header, m_material);
    Put<std::int32_t>(header, m_cellsX);
    Put<std::int32_t>(header, m_cellsY);
    if (!out || std::fwrite(header.data(), 1, header.size(), out) != header.size()) return 0;
    if (std::fwrite(m_heights.data(), sizeof(double), m_heights.size(), out) != m_heights.size()) return 0;
    if (std::fwrite(m_colours.data(), sizeof(WpColour), m_colours.size(), out) != m_colours.size()) return 0;
    return 1;
}

void CMillingWorkpiece::AppendReportText(std::string& report) const {
    auto line = [&](const char* key, double value) {
        report += kt::FormatText("%s:%9.3lf<br>\n", {g_LangMain.GetValueNoMark("GLOBALS", key), value});
    };
    if (m_round) {
        line("DIA", m_xSize);
        line("LENGTH", m_height);
    } else {
        line("LENGTH", m_xSize);
        line("WIDTH", m_ySize);
        line("HEIGHT", m_height);
    }
    // An index outside the table gives no material line, and so no lookup of a missing MATSTR key.
    if (m_material >= 0 && m_material < kMaterials)
        report += kt::FormatText("%s:%s<br>\n", {g_LangMain.GetValueNoMark("GLOBALS", "MAT"),
                                                 g_LangMain.GetValueNoMark("GLOBALS", "MATSTR" + std::to_string(m_material))});
}
