#pragma once
// The headers of workpiece files (".wp") as the set-up dialogs read them. A file is read only as
// far as its header reaches; a header that is cut short, holds numbers that are not finite or
// negative, or names a shape or material the dialogs do not know is damaged and gives nothing.
// All values are little-endian; lengths are in millimetres.
#include "sharedlib/core/LumoExport.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lumo {

constexpr int kMaterialCount = 30;

enum class WpRead {
    Ok,
    CannotOpen,
    Damaged,
    WrongKind,  // a valid header of a kind this dialog does not take
};

// Milling workpiece: grid density (ignored), shape (0 box, 1 cylinder, 2 a lathe bar), length,
// width, height, material index (0..29).
struct MillingWpHeader {
    std::int32_t density = 0;
    std::int32_t shape = 0;
    double length = 0, width = 0, height = 0;
    std::int32_t material = 0;
};
// Shape 2 is WrongKind; any other shape than 0, 1 or 2 is Damaged.
LUMO_API WpRead ParseMillingWpHeader(std::string_view bytes, MillingWpHeader& out);
LUMO_API WpRead ReadMillingWpHeader(const std::string& path, MillingWpHeader& out);

// Lathe blank: four doubles from the start of the file.
struct LatheWpValues {
    double length = 0, diameter = 0, inner = 0, boreDepth = 0;
};
LUMO_API WpRead ParseLatheWpValues(std::string_view bytes, LatheWpValues& out);
LUMO_API WpRead ReadLatheWpValues(const std::string& path, LatheWpValues& out);

// Bar blank: an int (ignored), the kind (2 for a bar), then length and diameter. Another kind is
// WrongKind.
struct BarWpValues {
    double length = 0, diameter = 0;
};
LUMO_API WpRead ParseBarWpValues(std::string_view bytes, BarWpValues& out);
LUMO_API WpRead ReadBarWpValues(const std::string& path, BarWpValues& out);

// The first bytes of a file (at most count); CannotOpen when it cannot be opened.
LUMO_API WpRead ReadFileStart(const std::string& path, size_t count, std::string& bytes);

}  // namespace lumo
