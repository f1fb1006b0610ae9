// LINK: models3d_workpiece
// The workpiece file reader and its header preview on arbitrary bytes. An accepted file gives a
// blank of its quality's grid with finite positive sizes, and writes back as it was read; a refused
// one changes nothing. A first byte with the top bit set pads what follows to a whole file of the
// coarse grid, so that node arrays of any bits reach the cuts, tests and report afterwards.
#include "models3d/workpiece/MillingWorkpiece.h"
#include "tools/fuzz/FuzzFile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kCoarseFile = CMillingWorkpiece::kHeaderSize + 16 * 40401;

std::string Input(const uint8_t* data, size_t size) {
    if (size < 1 + CMillingWorkpiece::kHeaderSize || !(data[0] & 0x80))
        return std::string(reinterpret_cast<const char*>(data), size);
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::int32_t quality = 0;
    std::memcpy(&quality, bytes.data(), 4);
    if (quality != 0 && quality != 1) return bytes;
    // The node bytes repeat what the input holds after its header.
    const std::string nodes = bytes.substr(CMillingWorkpiece::kHeaderSize);
    bytes.resize(CMillingWorkpiece::kHeaderSize);
    while (bytes.size() < kCoarseFile)
        bytes += nodes.empty() ? std::string(kCoarseFile - bytes.size(), '\0') : nodes;
    bytes.resize(kCoarseFile);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = Input(data, size);
    // A coarse blank, and a setting that no file holds, to see that a refused file sets nothing.
    g_WorkpieceQuality = 1;
    CMillingWorkpiece wp;
    wp.SetBlank(0, 10, 10, 5);
    g_WorkpieceQuality = 9;
    const std::string before = wp.WpBytes();
    if (wp.LoadWpBytes(bytes)) {
        if (g_WorkpieceQuality < 0 || g_WorkpieceQuality > 3) std::abort();
        if (!std::isfinite(wp.m_xSize) || !(wp.m_xSize > 0) || !std::isfinite(wp.m_ySize) || !(wp.m_ySize > 0) ||
            !std::isfinite(wp.m_height) || !(wp.m_height > 0))
            std::abort();
        if (wp.m_heights.size() != size_t(wp.NodeCount()) || wp.m_roughness.size() != wp.m_heights.size()) std::abort();
        if (bytes.size() > size_t(CMillingWorkpiece::kHeaderSize) && !wp.m_round && wp.WpBytes() != bytes) std::abort();
        // Whatever the nodes hold, the tools and the report take it.
        const double c = wp.m_xSize / 2, top = wp.m_height;
        wp.CutMove({MillingCutterShape::BULL, 10, 2}, {c - 7, top - 1, c}, {c + 7, top - 2, c + 3});
        wp.CutMove({MillingCutterShape::DRILL, 6, 0}, {c, top - 3, c}, {c, top - 3, c});
        double distance = 0, angle = 0;
        wp.EdgeContact({c, top, c}, {c + 1, top - 4, c}, 3, distance, angle);
        wp.TouchBall({0, 0, 0}, {wp.m_xSize, 0, wp.m_ySize}, 4);
        std::string report;
        wp.AppendReportText(report);
        if (std::FILE* sink = std::fopen("/dev/null", "wb")) {
            wp.DumpGrid(sink);
            std::fclose(sink);
        }
    } else if (wp.WpBytes() != before || g_WorkpieceQuality != 9) {
        std::abort();
    }
    if (bytes.size() <= 4096) {
        const std::string& path = FuzzWriteFile("workpiece.wp", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        int round = -7;
        double x = 0, y = 0, h = 0;
        std::string name;
        const int read = ReadWpMaterialName(path, round, x, y, h, name);
        if (read && round != 0 && round != 1) std::abort();
        if (!read && round != -7) std::abort();
        g_WorkpieceFilePath = path;
        g_WorkpieceQuality = 1;
        CMillingWorkpiece loaded;
        if (loaded.LoadWp() != read) std::abort();
    }
    return 0;
}
