// The exports of libBq2Panel.so.
#include "auxlibs/bq2panel/Bq2Panel.h"

#include "auxlibs/bitmaps/LoadBitmap.h"

// C linkage keeps the exported names unmangled, and default visibility exports them even if the
// library is built with hidden symbols.
#define BQ2_API extern "C" __attribute__((visibility("default")))

namespace {
// Also the resource folder: id 310 is read from ":/bq2panel/310.bmp".
constexpr const char* kLibrary = "bq2panel";
}

BQ2_API int GetBq2CtrlModeBitmap(QImage** mode0, QImage** mode1, QImage** mode2, QImage** mode3, QImage** mode4,
                                 QImage** mode5, QImage** mode6, QImage** mode7, QImage** mode8, QImage** mode9,
                                 QImage** mode10, QImage** mode11, QImage** mode12, QImage** buttonUp, QImage** buttonDown) {
    // Gathered in the order of kIds, so the same index pairs a slot with its picture: mode12 at 12
    // takes 140, buttonUp at 13 takes 100.
    QImage** handles[] = {mode0, mode1, mode2, mode3, mode4, mode5, mode6, mode7, mode8, mode9, mode10, mode11, mode12, buttonUp, buttonDown};
    static constexpr int kIds[] = {120, 125, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 140, 100, 101};
    // The bound 15 has to match both arrays. A null slot is skipped and the others are still
    // filled.
    for (int i = 0; i < 15; ++i) auxlibs::LoadBitmapInto(kLibrary, handles[i], kIds[i]);
    return 1;
}

BQ2_API int GetBq2CtrlFeedBitmap(QImage** feed23) {
    static constexpr int kIds[] = {200, 201, 202, 204, 206, 208, 210, 211, 212, 213, 214, 215,
                                   216, 217, 218, 220, 222, 223, 224, 225, 227, 228, 229};
    // The ids have gaps, so they are listed rather than counted up. A non-null feed23 needs room
    // for 23 pointers.
    auxlibs::LoadBitmaps(kLibrary, feed23, kIds, 23);
    return 1;
}

BQ2_API int GetBq2CtrlAxisBitmap(QImage** spindle8) {
    static constexpr int kIds[] = {300, 301, 302, 303, 304, 305, 306, 307};
    auxlibs::LoadBitmaps(kLibrary, spindle8, kIds, 8);
    return 1;
}

BQ2_API int GetBq2CtrlHandleBitmap(QImage** wheel) {
    auxlibs::LoadBitmapInto(kLibrary, wheel, 310);
    return 1;
}

BQ2_API int GetBq2CtrlHandUnitHandleBitmap(QImage** wheel, QImage** axis5, QImage** step3, QImage** plate) {
    // OFF first: the axis selector's ids were numbered X to A before OFF was added.
    static constexpr int kAxisIds[] = {324, 320, 321, 322, 323};
    static constexpr int kStepIds[] = {330, 331, 332};
    auxlibs::LoadBitmapInto(kLibrary, wheel, 311);
    // axis5 needs room for 5 pointers and step3 for 3; a null argument skips just its own group.
    auxlibs::LoadBitmaps(kLibrary, axis5, kAxisIds, 5);
    auxlibs::LoadBitmaps(kLibrary, step3, kStepIds, 3);
    auxlibs::LoadBitmapInto(kLibrary, plate, 333);
    return 1;
}
