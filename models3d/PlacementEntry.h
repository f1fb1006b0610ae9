#pragma once
// One placement entry of the model catalogues and the assembly lab's files: "TRANS x y z" (a
// translation), "ROT px py pz dx dy dz a" (a turn by a degrees about the axis through the point
// with that direction) and, where the caller allows it, "SCALE x y z s" (scaling by s about the
// point). The word stands at the very start in capitals; the numbers follow, separated by blanks,
// read without regard to the process locale. Lengths are model units.
#include <array>
#include <string_view>

class gp_Trsf;

namespace kt {

enum class PlacementKind { Translation, Rotation, Scale };

enum class PlacementError {
    None,
    UnknownWord,    // no word this caller knows at the start
    MissingNumber,  // fewer numbers than the word needs, or one that is not a finite number
    ZeroDirection,  // ROT about a direction of no length
    ZeroScale,      // SCALE by a factor of no size
};

struct PlacementStep {
    PlacementKind kind = PlacementKind::Translation;
    // TRANS: x y z; ROT: px py pz dx dy dz degrees; SCALE: x y z factor.
    std::array<double, 7> v{};
};

// Reads one entry. On an error the step is left as it was.
PlacementError ParsePlacementEntry(std::string_view value, bool allowScale, PlacementStep& step);

// The transformation of a step read above (the direction of a ROT normalised).
gp_Trsf PlacementTransform(const PlacementStep& step);

// A short English description of an error, for diagnostics.
const char* PlacementErrorText(PlacementError error);

}  // namespace kt
