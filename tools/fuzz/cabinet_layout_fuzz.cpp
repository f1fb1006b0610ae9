// LINK: lab_core lab_view common platform
// A cabinet layout (".lot" file or the LAYOUT section of a lab file) on arbitrary bytes: loaded,
// queried, routed through, saved and loaded again, which must give the same plate.
#include "common/IniFile.h"
#include "lab/core/MachineBoxLayout.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/kt_layout_fuzz_" + std::to_string(getpid()) + ".lot";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    CIniFile file(path);
    if (!file.ReadFile()) return 0;
    CMachineBoxLayout layout;
    layout.LoadLayout(file);
    double left, top, right, bottom;
    layout.GetBounds(left, top, right, bottom);
    const ThreeDPt1 probes[] = {{left, top, 0}, {(left + right) / 2, (top + bottom) / 2, 0}, {right + 5, bottom - 5, 0}};
    std::vector<ThreeDPt1> route;
    for (const ThreeDPt1& a : probes) {
        layout.IsOutside(a);
        int node = -1, edge = -1;
        ThreeDPt1 p = a;
        layout.ClampToFrame(layout.ClassifyZone(a), p, node, edge);
        for (const ThreeDPt1& b : probes) layout.RouteWire(a, b, route);
    }
    if (!layout.GetEdges().empty()) {
        LayoutRect r = layout.GetEdges().front()->GetRect();
        layout.RouteWire(probes[1], {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2, 0}, route);
    }
    CIniFile saved(path + ".saved");
    layout.SaveLayout(saved);
    CMachineBoxLayout again;
    again.LoadLayout(saved);
    // A save followed by a load gives the same plate: blocks, ducts and every area's ducts.
    if (again.GetNodes().size() != layout.GetNodes().size() || again.GetEdges().size() != layout.GetEdges().size() ||
        again.GetContainers().size() != layout.GetContainers().size())
        __builtin_trap();
    for (size_t i = 0; i < layout.GetContainers().size(); ++i)
        if (again.GetContainers()[i]->GetEdges().size() != layout.GetContainers()[i]->GetEdges().size()) __builtin_trap();
    return 0;
}
