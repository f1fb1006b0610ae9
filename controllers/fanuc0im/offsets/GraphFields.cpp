/*
 * Keeps the page's labels and values in one constant table and hands it out as a span. Three small
 * helpers fill the rows, so that a row carries either a language key with empty text or a fixed
 * text with a null key. The table has static storage, so the span stays valid for the whole run.
 */
#include "controllers/fanuc0im/offsets/GraphFields.h"

namespace fanuc0im {

namespace {
constexpr GraphField L(const char* key, int x, int y, int w) { return {"", key, x, y, w, false, false}; }
constexpr GraphField T(const char* text, int x, int y, int w) { return {text, nullptr, x, y, w, false, false}; }
constexpr GraphField V(const char* text, int x, int y, int w) { return {text, nullptr, x, y, w, true, false}; }

// The plane's value is written out in full because V leaves the plane flag false.
constexpr GraphField kFields[] = {
    L("MHM", 5, 0, 60),           {"0", nullptr, 80, 0, 24, true, true},
    T("(XY=0,YZ=1,ZY=2,XZ=3,XYZ=4,ZXY=5)", 5, 8, 136),
    L("MAX", 5, 18, 100),         T("X=", 5, 26, 10),   V("110000", 25, 26, 35), T("Y=", 70, 26, 10),
    V("200000", 90, 26, 35),      T("Z=", 135, 26, 10), V("0", 155, 26, 35),
    L("MIN", 5, 34, 100),         T("X=", 5, 43, 10),   V("0", 25, 43, 35),      T("Y=", 70, 43, 10),
    V("0", 90, 43, 35),           T("Z=", 135, 43, 10), V("-50000", 155, 43, 35),
    L("BLT", 5, 51, 60),          V("70", 80, 51, 24),
    L("CEN", 5, 61, 100),         T("X=", 5, 70, 10),   V("55000", 25, 70, 35),  T("Y=", 70, 70, 10),
    V("100000", 90, 70, 35),      T("Z=", 135, 70, 10), V("-25000", 155, 70, 35),
    L("BKT", 5, 80, 50),          V("57600", 80, 80, 24),
    L("XQT", 5, 89, 65),          V("1", 80, 89, 24),
};
// Stops the build when a row is added or lost without adjusting the count.
static_assert(std::size(kFields) == 30);
}  // namespace

std::span<const GraphField> GraphFields() { return kFields; }

}  // namespace fanuc0im
