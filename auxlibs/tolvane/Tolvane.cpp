// The export of libTolvane.so.
#include "auxlibs/tolvane/Tolvane.h"

#include "auxlibs/bitmaps/LoadBitmap.h"

// Loads eight pictures one at a time, each into its own caller handle, by walking two parallel
// arrays.
extern "C" __attribute__((visibility("default"))) int GetTolvanBitmap(QImage** flatEndMill, QImage** ballNoseEndMill, QImage** drill,
                                                                      QImage** cornerRadiusEndMill, QImage** reamer, QImage** tap,
                                                                      QImage** faceMill90, QImage** faceMill45) {
    QImage** handles[] = {flatEndMill, ballNoseEndMill, drill, cornerRadiusEndMill, reamer, tap, faceMill90, faceMill45};
    // Paired with handles by index, so the order follows the parameters, not the numbers: index 3,
    // cornerRadiusEndMill, takes 5140.
    static constexpr int kIds[] = {5136, 5143, 5214, 5140, 5215, 5216, 5217, 5218};
    for (int i = 0; i < 8; ++i) auxlibs::LoadBitmapInto("tolvane", handles[i], kIds[i]);
    return 1;
}
