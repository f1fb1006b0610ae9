// LINK: models3d
// The placement-entry reader of the model catalogues and the assembly lab on arbitrary text: an
// accepted entry always gives a transformation the library can build.
#include "models3d/PlacementEntry.h"

#include <gp_Trsf.hxx>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool scale : {false, true}) {
        kt::PlacementStep step;
        if (kt::ParsePlacementEntry(text, scale, step) != kt::PlacementError::None) continue;
        const gp_Trsf trsf = kt::PlacementTransform(step);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 4; ++c)
                if (std::isnan(trsf.Value(r, c))) std::abort();
    }
    return 0;
}
