// LINK: common
// The workpiece-file headers of the set-up dialogs (milling, lathe blank, bar) on arbitrary bytes:
// a header is either refused or holds finite, non-negative sizes and a known shape and material.
#include "sharedlib/dialogs/WorkpieceFiles.cpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    lumo::MillingWpHeader milling;
    if (lumo::ParseMillingWpHeader(bytes, milling) == lumo::WpRead::Ok) {
        if ((milling.shape != 0 && milling.shape != 1) || milling.material < 0 || milling.material >= lumo::kMaterialCount ||
            !std::isfinite(milling.length) || milling.length < 0)
            std::abort();
    }
    lumo::LatheWpValues lathe;
    if (lumo::ParseLatheWpValues(bytes, lathe) == lumo::WpRead::Ok && (!std::isfinite(lathe.inner) || lathe.inner < 0))
        std::abort();
    lumo::BarWpValues bar;
    if (lumo::ParseBarWpValues(bytes, bar) == lumo::WpRead::Ok && (!std::isfinite(bar.diameter) || bar.diameter < 0))
        std::abort();
    return 0;
}
