// LINK: server_grading
// An uploaded workpiece of any bytes: loaded; when it loads, saved again and reloaded (it must load
// with the same geometry, kinds 0 and 1), compared with itself and checked against a small standard.
#include "FuzzFile.h"
#include "server/grading/WPBaseInfor.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string saved = [] {
        const std::string path = "/tmp/kt_fuzz_" + std::to_string(getpid()) + "_saved.wpi";
        FuzzRemoveAtExit(path);
        return path;
    }();
    CWPBaseInfor wp;
    if (!wp.Load(FuzzWriteFile("in.wpi", data, size))) return 0;
    if (!wp.SaveScore(saved)) return 0;
    CWPBaseInfor again;
    // Other kinds are saved without their body, so they need not read back as they were.
    const bool known = wp.m_nKind == 0 || wp.m_nKind == 1;
    if (!again.Load(saved)) {
        if (known) std::abort();
        return 0;
    }
    if (known && (again.m_pHeights.size() != wp.m_pHeights.size() || again.HasMesh() != wp.HasMesh() ||
        PolygonVertexCount(again.m_pProfile) != PolygonVertexCount(wp.m_pProfile) ||
        again.m_pProfileRecords.size() != wp.m_pProfileRecords.size() || again.m_strRemark != wp.m_strRemark))
        std::abort();
    std::string message, textA, report;
    double o[4], sum = 0;
    wp.CompareWithStandard(again, message, o[0], o[1], o[2], o[3]);
    CMarkPtInfo measurement;
    measurement.InitLine({0, 0, 0}, {0.5, 0.5, 0.5}, wp.m_nKind == 0 ? 1 : 0);
    measurement.AddBand({-0.1, 0.1}, {-0.1, 0.1}, {-0.1, 0.1}, 1);
    wp.CheckDimensions({measurement}, textA, sum, report);
    return 0;
}
