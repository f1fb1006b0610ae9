// The key pad's pictures by resource number.
#include "controllers/fanuc0im/core/PadImages.h"

#include <gtest/gtest.h>

#include <set>

using namespace fanuc0im;
using namespace fanuc0i;

// Variant picks a number set, and the gap from up to down differs by set: 1 for the 10600s and
// 10700s, 10 for the 14000s digits (14002, 14012), 11 for the letters (14021, 14032), 20 for EOB,
// DEL and HELP. So down can't be computed from up by one rule. Cursor down, RESET and the return
// soft key keep their 10700s numbers in variant 5. SHIFT yields 0, 0 here because ShiftImage
// supplies its picture.
TEST(PadImages, KeysTakeTheirSetsPicturesByVariant) {
    struct Case {
        int key, variant, up, down;
    } const cases[] = {
        {kKey1, 3, 10615, 10616},     {kKey9, 3, 10631, 10632},     {kKey0, 3, 10633, 10634},
        {kKey1, 5, 14002, 14012},     {kKey9, 5, 14010, 14020},     {kKey0, 5, 14001, 14011},
        {kKeyO, 2, 10641, 10642},     {kKeyO, 5, 14021, 14032},     {kKeyF, 5, 14031, 14042},
        {kKeyH, 5, 14030, 14041},     {kKeyEOB, 5, 14051, 14071},   {kKeyCan, 3, 10673, 10674},
        {kKeyDel, 3, 10687, 10688},   {kKeyDel, 5, 14064, 14084},   {kKeyDown, 5, 10699, 10700},
        {kKeyHelp, 5, 14065, 14085},  {kKeyReset, 5, 10703, 10704}, {kSoftReturn, 5, 10711, 10712},
        {kSoft1 + 2, 4, 10713, 10714}, {kSoftNext, 3, 10715, 10716}, {kKeyShift, 3, 0, 0},
    };
    for (const Case& c : cases) {
        const KeyImages images = PadKeyImages(c.key, c.variant);
        EXPECT_EQ(images.up, c.up) << c.key << " variant " << c.variant;
        EXPECT_EQ(images.down, c.down) << c.key << " variant " << c.variant;
    }
}

TEST(PadImages, EveryKeyHasTwoPicturesOfItsOwnInEachSet) {
    for (int variant : {3, 5}) {
        // The set starts empty for each variant, so a picture used by both variants is no
        // duplicate.
        std::set<int> pad;
        for (int key : kPictureKeys) {
            const KeyImages images = PadKeyImages(key, variant);
            // 0 means no picture; the assertion ends the test at once.
            ASSERT_NE(images.up, 0) << key;
            ASSERT_NE(images.down, 0) << key;
            // The soft keys 1-5 share one pair.
            if (key > kSoft1 && key <= kSoft5) continue;
            // insert reports false for a number already in the set. Up and down share one set, so
            // one key's up picture equal to another key's down picture fails too.
            EXPECT_TRUE(pad.insert(images.up).second) << key << " variant " << variant;
            EXPECT_TRUE(pad.insert(images.down).second) << key << " variant " << variant;
        }
    }
}

TEST(PadImages, ShiftAndStartUpKeys) {
    EXPECT_EQ(ShiftImage(false, 2), 10671);
    EXPECT_EQ(ShiftImage(true, 0), 10672);
    for (int variant : {3, 4, 5}) {
        EXPECT_EQ(ShiftImage(false, variant), 13001);
        EXPECT_EQ(ShiftImage(true, variant), 13002);
    }
    struct Case {
        int key, depth, up, down;
    } const cases[] = {
        {kSoftNext, 1, 10718, 10717}, {kSoft5, 1, 10719, 10720}, {kKeyReset, 1, 10741, 10742}, {kKeyReset, 2, 10743, 10744},
        {kKeyDel, 1, 10745, 10746},   {kKeyDel, 2, 10747, 10748}, {kKeyDel, 0, 0, 0},         {kKeyPos, 1, 0, 0},
    };
    // The soft next key has the higher number for up (10718) and the lower for down (10717), the
    // reverse of soft key 5. Depth 0, or a key without start-up pictures such as POS, gives 0, 0.
    for (const Case& c : cases) {
        EXPECT_EQ(StartupImages(c.key, c.depth).up, c.up) << c.key << " depth " << c.depth;
        EXPECT_EQ(StartupImages(c.key, c.depth).down, c.down) << c.key << " depth " << c.depth;
    }
}
