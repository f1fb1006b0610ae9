/*
 * Turns the text of a placement entry into a PlacementStep and a step into a gp_Trsf.
 * ParsePlacementEntry picks the word, has ReadNumbers fetch its numbers and rejects degenerate
 * values before it hands the step out. PlacementTransform repeats none of these checks, so it
 * expects a step that passed them.
 */
#include "models3d/PlacementEntry.h"

#include "platform/Numbers.h"

#include <gp.hxx>
#include <gp_Ax1.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <cmath>

namespace kt {
namespace {

constexpr double kDegree = 0.017453292519943295;

bool StartsWith(std::string_view text, std::string_view word) { return text.substr(0, word.size()) == word; }

// Reads count numbers separated by white space (as "%lf %lf ..." reads them); text after them is
// ignored.
bool ReadNumbers(std::string_view text, int count, std::array<double, 7>& out) {
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        double value = 0.0;
        // The number of characters used moves the start for the next number; 0 means that no
        // number could be read, as for the third value of "TRANS 1 2".
        const size_t used = ParseDoublePrefix(text.substr(at), value);
        if (used == 0 || !std::isfinite(value)) return false;
        out[size_t(i)] = value;
        at += used;
    }
    return true;
}

}  // namespace

PlacementError ParsePlacementEntry(std::string_view value, bool allowScale, PlacementStep& step) {
    PlacementStep read;
    int count = 0;
    size_t wordLength = 0;
    // "TRANS" before "ROT": neither word begins the other.
    if (StartsWith(value, "TRANS")) {
        read.kind = PlacementKind::Translation, count = 3, wordLength = 5;
    } else if (StartsWith(value, "ROT")) {
        read.kind = PlacementKind::Rotation, count = 7, wordLength = 3;
    } else if (allowScale && StartsWith(value, "SCALE")) {
        read.kind = PlacementKind::Scale, count = 4, wordLength = 5;
    } else {
        // A SCALE entry also ends here when the caller does not allow scaling.
        return PlacementError::UnknownWord;
    }
    if (!ReadNumbers(value.substr(wordLength), count, read.v)) return PlacementError::MissingNumber;
    if (read.kind == PlacementKind::Rotation) {
        const double length = std::sqrt(read.v[3] * read.v[3] + read.v[4] * read.v[4] + read.v[5] * read.v[5]);
        // The negated comparison also catches a NaN, and the second test catches squares that
        // overflow: a component of 1e200 gives an infinite length. The direction need not be a
        // unit vector, so "0 0 2" passes; gp_Dir would throw on a zero one.
        if (!(length > gp::Resolution()) || !std::isfinite(length)) return PlacementError::ZeroDirection;
    }
    // The size of the factor is tested, not its sign, so -1 is accepted and mirrors through the
    // point.
    if (read.kind == PlacementKind::Scale && !(std::fabs(read.v[3]) > gp::Resolution()))
        return PlacementError::ZeroScale;
    step = read;
    return PlacementError::None;
}

gp_Trsf PlacementTransform(const PlacementStep& step) {
    gp_Trsf trsf;
    const auto& v = step.v;
    switch (step.kind) {
    case PlacementKind::Translation: trsf.SetTranslation(gp_Vec(v[0], v[1], v[2])); break;
    case PlacementKind::Rotation:
        // gp_Trsf takes radians: an entry of 90 becomes about 1.5708.
        trsf.SetRotation(gp_Ax1(gp_Pnt(v[0], v[1], v[2]), gp_Dir(v[3], v[4], v[5])), v[6] * kDegree);
        break;
    case PlacementKind::Scale: trsf.SetScale(gp_Pnt(v[0], v[1], v[2]), v[3]); break;
    }
    return trsf;
}

const char* PlacementErrorText(PlacementError error) {
    switch (error) {
    case PlacementError::None: return "accepted";
    case PlacementError::UnknownWord: return "unknown placement word";
    case PlacementError::MissingNumber: return "numbers missing or unreadable";
    case PlacementError::ZeroDirection: return "rotation about a zero direction";
    case PlacementError::ZeroScale: return "scaling by zero";
    }
    return "";
}

}  // namespace kt
