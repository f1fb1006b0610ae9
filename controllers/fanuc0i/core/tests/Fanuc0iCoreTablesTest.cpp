/*
 * Checks the unit's small tables and value readers against worked cases: the key-in line, the info
 * bar cells, the mode names and the looks, which are asked for by style and variant. Some tests
 * tie two tables together, so a change in one must be carried into the other: a background must be
 * in the list of picture files, and the next-menu key must sit on its soft key row. The test that
 * changes the process locale puts it back before it ends.
 */
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/core/Fanuc0iLooks.h"
#include "controllers/fanuc0i/core/Fanuc0iModeNames.h"
#include "controllers/fanuc0i/core/FanucInfoBarCells.h"
#include "controllers/fanuc0i/core/KeyInBuffer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <set>
#include <string>

using namespace fanuc0i;

namespace {

TEST(KeyInBuffer, HoldsThirtyThreeCharacters) {
    CKeyInBuffer buffer;
    for (int i = 0; i < 32; ++i) ASSERT_TRUE(buffer.AppendChar('1'));
    // The 33rd character differs from the others, so the check of the last one shows that the
    // refused '3' did not replace it.
    EXPECT_TRUE(buffer.AppendChar('2'));
    EXPECT_FALSE(buffer.AppendChar('3'));
    EXPECT_EQ(buffer.Text().size(), 33u);
    EXPECT_EQ(buffer.Text().back(), '2');
    buffer.Clear();
    EXPECT_FALSE(buffer.Backspace());
}

TEST(KeyInBuffer, ReadsOnlyWholeNumbersWhateverTheLocale) {
    // A comma locale must not turn "1.5" into 1.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns null and changes nothing when the locale is missing. The cases run all the
    // same, and the last check of the test reports it.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    struct Case {
        const char* text;
        bool isInteger;
        int integer;
        bool isDouble;
        double value;
    };
    // The cases separate the two readers: "1.5" and "-.5" are numbers but not integers, and
    // 99999999999 fits a double but not an int. A lone "+" fails both for want of a digit.
    const Case cases[] = {
        {"", false, 0, false, 0.0},     {"12a", false, 0, false, 0.0},  {"1.5", false, 0, true, 1.5},
        {"-7", true, -7, true, -7.0},   {"-.5", false, 0, true, -0.5},  {"1-2", false, 0, false, 0.0},
        {"1.2.3", false, 0, false, 0.0}, {"+", false, 0, false, 0.0},   {"+12", true, 12, true, 12.0},
        {"99999999999", false, 0, true, 99999999999.0},
    };
    for (const Case& c : cases) {
        // No case has the value 42 or 4.2, so finding them afterwards proves that a refused text
        // left the output alone.
        int integer = 42;
        double value = 4.2;
        EXPECT_EQ(CKeyInBuffer::ReadInteger(c.text, integer), c.isInteger) << c.text;
        EXPECT_EQ(integer, c.isInteger ? c.integer : 42) << c.text;
        EXPECT_EQ(CKeyInBuffer::ReadDouble(c.text, value), c.isDouble) << c.text;
        EXPECT_DOUBLE_EQ(value, c.isDouble ? c.value : 4.2) << c.text;
    }
    // The loop uses EXPECT, which carries on after a failure, so this line is reached and later
    // tests get the saved locale back.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(comma) << "the de_DE.UTF-8 locale is not installed";
}

TEST(FanucInfoBarCells, CellEdgesAndRepaintOnlyOnChange) {
    const auto x = CFanucInfoBarCells::Edges(300);
    // The first six cells are 30, 30, 30, 60, 60 and 75 wide; the seventh runs from 285 to 435.
    EXPECT_EQ(std::vector<int>(x.begin(), x.end() - 1), (std::vector<int>{0, 30, 60, 90, 150, 210, 285}));
    EXPECT_EQ(x[7], 435);
    CFanucInfoBarCells cells;
    // The result says whether the cell has to be painted again: the same text and highlight give
    // false, a new highlight alone gives true.
    EXPECT_TRUE(cells.SetItemText(4, "12:00:00", 0));
    EXPECT_FALSE(cells.SetItemText(4, "12:00:00", 0));
    EXPECT_TRUE(cells.SetItemText(4, "12:00:00", 1));
    EXPECT_TRUE(cells.SetItemText(5, "x", 0));
    EXPECT_TRUE(cells.SetItemText(5, "x", 1));
    // Cell 5 reported a change for the highlight 1, yet its highlight reads 0.
    EXPECT_EQ(cells.Highlight(5), 0);
    // Eight edges bound seven cells, 0 to 6, so index 7 is refused.
    EXPECT_FALSE(cells.SetItemText(7, "x", 0));
    EXPECT_EQ(CFanucInfoBarCells::ClockText(2, 2026, 12, 28, 4, 5, 6), "04:05:06");
    EXPECT_EQ(CFanucInfoBarCells::ClockText(1, 2026, 12, 28, 4, 5, 6), "2026:12:28");
    EXPECT_EQ(CFanucInfoBarCells::ClockText(0, 2026, 12, 28, 4, 5, 6), "");
}

TEST(Fanuc0iModeNames, ModesWithoutANameLeaveTheCell) {
    EXPECT_STREQ(ModeName(26), "JOG");
    EXPECT_STREQ(ModeName(15), "MDI");
    EXPECT_STREQ(ModeName(22), "INC");
    EXPECT_STREQ(ModeName(25), "EDIT");
    // A mode without a name gives a null pointer, not an empty text, so a caller has to test the
    // result before using it as a string.
    for (int mode : {2, 3, 4, 6, 23, 24, 27, -1}) EXPECT_EQ(ModeName(mode), nullptr) << mode;
}

TEST(Fanuc0iLooks, BackgroundsByStyleAndVariant) {
    struct Case {
        int style, variant;
        bool on, boot;
        const char* folder;
        const char* file;
    };
    // The boot flag matters only while the unit is on: style 45 with variant 8 has a picture of
    // its own for on and boot, but shows the plain off picture when it is off and boot is set.
    const Case cases[] = {
        {43, 3, true, false, "Res_21", "18T_on.bmp"},       {35, 8, false, false, "Res_0i", "ge_21it_off.bmp"},
        {0, 3, false, false, "Res_0i", "crt_mtc0.bmp"},      {0, 3, true, false, "Res_0i", "crt_mtc.bmp"},
        {21, 5, true, false, "Res_0i", "crt_ds_mtc.bmp"},    {24, 5, false, false, "Res_0i", "crt_wia_mtc0.bmp"},
        {0, 5, true, false, "Res_0i", "crt_mtc2.bmp"},       {45, 8, true, false, "Res_0i", "CRT_Mate_TD_on.bmp"},
        {45, 8, true, true, "Res_0i", "CRT_Mate_TD_ON_SYS.bmp"}, {45, 8, false, true, "Res_0i", "CRT_Mate_TD_off.bmp"},
        {12, 12, false, false, "Res_0i", "crt_std.bmp"},     {1, 1, true, false, "Res_0i", "crt_mtb.bmp"},
    };
    int count = 0;
    const BackgroundFile* files = BackgroundFiles(count);
    for (const Case& c : cases) {
        const Background b = BackgroundPicture(c.style, c.variant, c.on, c.boot);
        EXPECT_STREQ(b.folder, c.folder);
        EXPECT_STREQ(b.file, c.file) << c.style << "/" << c.variant;
        // The picture tool draws every picture a look can ask for.
        bool drawn = false;
        // Both folder and file have to match. strcmp compares the characters, since equal names
        // need not share one address.
        for (int i = 0; i < count; ++i) drawn = drawn || (!std::strcmp(files[i].folder, b.folder) && !std::strcmp(files[i].file, b.file));
        EXPECT_TRUE(drawn) << b.file;
    }
}

TEST(Fanuc0iLooks, LegendForcingAndSoftKeyRows) {
    struct Legend {
        int variant, owner, legend;
    };
    // Variants 3, 5 and 6 give legend 1, variant 5 even against the owner's 2. Variant 8 turns 0
    // into 1 but keeps 2, while 4 and 12 pass the owner's value through.
    for (const Legend& l : {Legend{3, 0, 1}, Legend{5, 2, 1}, Legend{6, 0, 1}, Legend{8, 2, 2}, Legend{8, 0, 1},
                            Legend{4, 0, 0}, Legend{12, 2, 2}})
        EXPECT_EQ(LegendSetFor(l.variant, l.owner), l.legend) << l.variant << "/" << l.owner;
    struct Row {
        int style, variant, x0, y, step;
    };
    for (const Row& r : {Row{0, 3, 25, 311, 50}, Row{0, 4, 84, 382, 55}, Row{0, 7, 76, 384, 55}, Row{0, 2, 19, 311, 51},
                         Row{35, 3, 19, 376, 55}, Row{43, 3, 83, 331, 52}}) {
        const SoftKeyRow row = SoftKeyRowOf(r.style, r.variant);
        EXPECT_EQ(row.x0, r.x0) << r.style << "/" << r.variant;
        EXPECT_EQ(row.y, r.y) << r.style << "/" << r.variant;
        EXPECT_EQ(row.step, r.step) << r.style << "/" << r.variant;
        // The next-menu key is the seventh of the row.
        const Rect next = KeyRect(r.style, r.variant, kSoftNext);
        // For style 0 and variant 3 this is 25 + 6 * 50 = 325.
        EXPECT_EQ(next.x, r.x0 + 6 * r.step);
        EXPECT_EQ(next.y, r.y);
    }
    // Styles 35 and 43 keep only the soft keys.
    EXPECT_LT(KeyRect(35, 3, kKeyPos).x, 0);
    EXPECT_EQ(KeyRect(0, 3, kKeyReset).x, 594);
    EXPECT_EQ(KeyRect(0, 4, kKeyReset).y, 397);
    EXPECT_EQ(KeyRect(0, -1, kKeyReset).y, 278);
}

TEST(Fanuc0iLooks, EveryKeyHasAPlaceInEveryLookThatShowsKeys) {
    for (int variant : {-1, 0, 2, 3, 4, 5, 6, 7, 8, 12})
        for (int key = kFirstKey; key <= kLastKey; ++key) {
            // A negative x marks a key that the look does not show. Style 0 must place every key,
            // and inside its panel, which has its own size for variants 4 and 7.
            const Rect r = KeyRect(0, variant, key);
            EXPECT_GE(r.x, 0) << "variant " << variant << " key " << key;
            const bool tall = variant == 4 || variant == 7;
            EXPECT_LE(r.x + r.w, tall ? kTallPanelWidth : kPanelWidth);
            EXPECT_LE(r.y + r.h, tall ? kTallPanelHeight : kPanelHeight);
        }
}

}  // namespace

namespace {

TEST(Fanuc0iLooks, LabUnitTypesChooseTheirLook) {
    struct Case {
        const char* type;
        int variant, legend, style;
    };
    // The type is matched whatever its case. The last two types differ only in the "2" before
    // "_H", which changes the legend from 1 to 2 and must not be lost in a shorter match.
    for (const Case& c : {Case{"FANUC0IMATETC_V", 3, 0, -1}, Case{"fanuc0imatetc_h", 3, 0, -1},
                          Case{"FANUC0IMATETD_H", 8, 1, 45}, Case{"FANUC0IMATETD2_H", 8, 2, 45}}) {
        const OwnerLook look = OwnerLookOf(c.type);
        EXPECT_EQ(look.variant, c.variant) << c.type;
        EXPECT_EQ(look.legend, c.legend) << c.type;
        EXPECT_EQ(look.style, c.style) << c.type;
    }
}

}  // namespace

namespace {

TEST(Fanuc0iLooks, EveryKeyPictureHasANumberOfItsOwn) {
    // The set drops duplicates, so its size falls below the count as soon as two pictures share a
    // number. The SHIFT pictures go into the same set because they must not collide with the keys
    // either.
    std::set<int> ids;
    int count = 0;
    for (int set = 0; set < kPictureSets; ++set)
        for (int key = kFirstKey; key <= kLastKey; ++key)
            for (bool down : {false, true}) {
                ids.insert(KeyPictureId(set, key, down));
                ++count;
            }
    for (bool second : {false, true})
        for (bool on : {false, true}) {
            ids.insert(ShiftPictureId(second, on));
            ++count;
        }
    EXPECT_EQ(int(ids.size()), count);
}

}  // namespace
