// LINK: state common platform
// offsetdat.lib holding arbitrary bytes: the tool offset table is read field by field, must come
// out within its limits, writes what reads back the same, and takes any sequence of operations.
#include "platform/DiagnosticLog.h"
#include "state/SIMENS802SOffset.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void CheckLimits(const CSIMENS802SOffset& t) {
    Check(t.m_nToolCount >= 0 && t.m_nToolCount <= CSIMENS802SOffset::kTools);
    for (size_t s = 0; s < size_t(CSIMENS802SOffset::kTools); ++s) {
        Check(t.m_nEdgeCount[s] >= 1 && t.m_nEdgeCount[s] <= CSIMENS802SOffset::kEdges);
        Check(t.m_nToolType[s] >= CSIMENS802SOffset::kMinType && t.m_nToolType[s] <= CSIMENS802SOffset::kMaxType);
        for (const auto& edge : t.m_dLength[s])
            for (double v : edge) Check(std::isfinite(v));
        for (const auto& edge : t.m_dRadius[s])
            for (double v : edge) Check(std::isfinite(v));
    }
    for (int axis = 0; axis < 3; ++axis) Check(std::isfinite(t.GetGlobalOffset(axis)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        kt::SetDiagnosticSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string raw(reinterpret_cast<const char*>(data), size);

    CSIMENS802SOffset table;
    const std::string empty = table.ToFileBytes();
    if (!table.ReadFileBytes(raw)) Check(table.ToFileBytes() == empty);
    // Short inputs also reach the fields: they fill the start of an empty file.
    std::string file = raw.size() < empty.size() ? raw + empty.substr(raw.size()) : raw;
    Check(table.ReadFileBytes(file));
    CheckLimits(table);

    const std::string written = table.ToFileBytes();
    CSIMENS802SOffset again;
    Check(again.ReadFileBytes(written));
    Check(again.ToFileBytes() == written);

    // The first bytes drive the table's operations.
    std::string message;
    double value = 0.0;
    for (size_t i = 0; i + 2 < size && i < 96; i += 3) {
        const int a = int(int8_t(data[i + 1])), b = int(data[i + 2]);
        switch (data[i] % 7) {
        case 0: table.AddTool(a * 300 + b, 90 + b, message); break;
        case 1: table.AddEdge(a % 18 - 1, message); break;
        case 2: table.DeleteTool(a % 18 - 1, message); break;
        case 3: table.GetToolLength1(table.GetToolNumber(a % 16), b % 12 - 1, value, message); break;
        case 4: table.GetToolRadius(a, b % 12 - 1, value, message); break;
        case 5: table.GetToolType(a); break;
        default: table.FindTool(a * 300 + b); break;
        }
        CheckLimits(table);
        Check(std::isfinite(value));
    }
    return 0;
}
