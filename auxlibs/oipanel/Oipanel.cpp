// The export of libOipanel.so.
#include "auxlibs/oipanel/Oipanel.h"

#include "auxlibs/bitmaps/LoadBitmap.h"

// Passes each of the caller's four arrays to the loader with a table of picture numbers and a
// count, then fills the single legend handle by its own number.
extern "C" __attribute__((visibility("default"))) int GetOipanelBitmap(QImage** feed21, QImage** spindle8, QImage** button2,
                                                                       QImage** key2, QImage** legend) {
    static constexpr int kFeed[] = {4000, 4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010,
                                    4011, 4012, 4013, 4014, 4015, 4016, 4017, 4018, 4019, 4020};
    static constexpr int kSpindle[] = {4100, 4101, 4102, 4103, 4104, 4105, 4106, 4107};
    static constexpr int kButton[] = {4108, 4109};
    // The key switch's off picture (4111) comes first.
    static constexpr int kKey[] = {4111, 4110};
    // The counts are written by hand and must equal the table lengths, here 21 for 4000 to 4020;
    // the caller's array needs as many slots.
    auxlibs::LoadBitmaps("oipanel", feed21, kFeed, 21);
    auxlibs::LoadBitmaps("oipanel", spindle8, kSpindle, 8);
    auxlibs::LoadBitmaps("oipanel", button2, kButton, 2);
    auxlibs::LoadBitmaps("oipanel", key2, kKey, 2);
    auxlibs::LoadBitmapInto("oipanel", legend, 4112);
    return 1;
}
