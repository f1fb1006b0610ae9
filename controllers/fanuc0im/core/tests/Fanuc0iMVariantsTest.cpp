// The screen variants' pictures and the places of pages, header texts and soft-key labels.
#include "controllers/fanuc0im/core/Fanuc0iMVariants.h"

#include <gtest/gtest.h>

#include <string>

using namespace fanuc0im;

namespace {

// Compares all four fields in one expectation; a failure therefore reports only false, not which
// field differs.
bool Same(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Each row gives the variant, the machine and controller power, the boot flag and the expected
// file. Variant 1 follows the machine, the opposite of variant 0. Variants 2 and 4 and the numbers
// 9 and -1 expect an empty name.
TEST(Fanuc0iMVariants, PictureByVariantPowerAndBoot) {
    struct Case {
        int variant;
        bool system, controller, boot;
        const char* file;
    } cases[] = {
        {0, true, false, false, "crt0.bmp"},  // variant 0 follows the controller, not the machine
        {0, false, true, false, "crt.bmp"},
        {1, true, false, false, "crt_mmb.bmp"},
        {1, false, true, false, "crt_mmb0.bmp"},
        {3, true, false, false, "CRT_MC_ON.bmp"},
        {3, false, false, false, "CRT_MC_OFF.bmp"},
        {5, true, true, false, "CRT_Mate_MD_on_sys.bmp"},
        {5, true, true, true, "CRT_Mate_MD_on_sys.bmp"},
        {5, false, false, true, "CRT_Mate_MD_off.bmp"},
        {2, true, true, false, ""},
        {4, true, true, false, ""},
        {9, true, true, false, ""},
        {-1, false, false, false, ""},
    };
    // Wrapping the result in std::string compares the text; two plain character pointers would
    // compare addresses.
    for (const Case& c : cases)
        EXPECT_EQ(std::string(BackgroundFile(c.variant, c.system, c.controller, c.boot)), c.file) << c.variant;
}

TEST(Fanuc0iMVariants, PagesAndSoftKeysByVariant) {
    // The second argument is the boot flag; only variant 5 is laid out with both of its values.
    const PageLayout mc = LayoutPagesFor(3, false), md = LayoutPagesFor(5, false), boot = LayoutPagesFor(5, true),
                     other = LayoutPagesFor(1, false);
    EXPECT_TRUE(Same(mc.pages, {45, 60, 300, 184}));
    EXPECT_TRUE(Same(mc.system, {31, 55, 314, 184}));
    EXPECT_TRUE(Same(mc.sequenceNumber, {285, 40, 60, 18}));
    EXPECT_TRUE(Same(md.pages, {31, 55, 314, 184}));
    EXPECT_TRUE(Same(md.monitor, {31, 55, 314, 184}));
    EXPECT_TRUE(Same(md.programNumber, {221, 35, 50, 18}));
    // The boot monitor gets 30 more in height than the same variant's normal monitor page, 214
    // against 184.
    EXPECT_TRUE(Same(boot.monitor, {31, 55, 314, 214}));
    EXPECT_TRUE(Same(other.system, {40, 60, 302, 184}));

    const SoftKeyRow mcKeys = LayoutSoftKeysFor(3, false), mdKeys = LayoutSoftKeysFor(5, false),
                     mdBoot = LayoutSoftKeysFor(5, true), plain = LayoutSoftKeysFor(2, false);
    // Label positions are written as start plus index times pitch: 45 + 4 * 62 = 293 for the fifth
    // label.
    EXPECT_TRUE(Same(mcKeys.labels[4], {45 + 4 * 62, 273, 44, 14}));
    EXPECT_FALSE(mcKeys.sideLabels);
    // Here the pitch equals the label width of 57, so neighbouring labels touch, the second
    // starting at 103.
    EXPECT_TRUE(Same(mdKeys.labels[1], {46 + 57, 270, 57, 18}));
    EXPECT_TRUE(mdKeys.sideLabels);
    EXPECT_TRUE(Same(mdKeys.right, {331, 270, 15, 18}));
    // In boot mode variant 5 is expected to use the label row of variant 3, without side labels.
    EXPECT_TRUE(Same(mdBoot.labels[0], mcKeys.labels[0]));
    EXPECT_FALSE(mdBoot.sideLabels);
    EXPECT_TRUE(Same(plain.labels[2], {48 + 2 * 61, 272, 44, 14}));
    // Variant 7 starts at the same x as variant 2 but one pixel lower, at 273 instead of 272.
    EXPECT_TRUE(Same(LayoutSoftKeysFor(7, false).labels[0], {48, 273, 44, 14}));
}

}  // namespace

namespace {

TEST(Fanuc0iMVariants, SoftKeyLabelsAreRaisedOnlyOnTheLargeScreens) {
    EXPECT_FALSE(SoftKeyLookFor(3, false).raised);
    // Red is in the low byte, so this face colour is 0x00CBC3C0.
    EXPECT_EQ(SoftKeyLookFor(3, false).face, 192u | (195u << 8) | (203u << 16));
    EXPECT_TRUE(SoftKeyLookFor(5, false).raised);
    EXPECT_TRUE(SoftKeyLookFor(4, false).raised);
    EXPECT_FALSE(SoftKeyLookFor(5, true).raised);
    EXPECT_EQ(SoftKeyLookFor(5, true).face, 0u);  // the boot monitor's black labels
    // Pure green reads the same in either byte order, so this check says nothing about the order
    // of red and blue.
    EXPECT_EQ(SoftKeyLookFor(1, false).text, 0x00FF00u);
}

TEST(Fanuc0iMVariants, HeaderPlacesAndWhichTextsShow) {
    EXPECT_TRUE(Same(LayoutHeaderFor(3).status, {43, 255, 300, 15}));
    EXPECT_TRUE(Same(LayoutHeaderFor(5).status, {31, 253, 314, 15}));
    // The sequence number starts at 271, where the program number of this variant ends (221 + 50).
    EXPECT_TRUE(Same(LayoutHeaderFor(5).sequenceNumber, {271, 35, 76, 18}));
    EXPECT_TRUE(Same(LayoutHeaderFor(1).status, {45, 258, 300, 15}));
    // The boot flag takes away the header, status and spindle texts on variant 5, while variant 1
    // keeps its header and status with the flag set.
    struct Case {
        int variant;
        bool powered, boot;
        bool header, status, spindle, labels, side;
    } cases[] = {
        {3, false, false, false, false, false, false, false},
        {3, true, false, true, true, false, true, false},  // the MC screen has no spindle line
        {5, true, false, true, true, true, true, true},
        {5, true, true, false, false, false, true, false},  // boot monitor: only the labels
        {4, false, false, false, false, false, false, false},
        {1, true, true, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        const ScreenTexts t = ScreenTextsFor(c.variant, c.powered, c.boot);
        // The message runs the three inputs together: "510" means variant 5, powered, not booting.
        EXPECT_EQ(t.header, c.header) << c.variant << c.powered << c.boot;
        EXPECT_EQ(t.status, c.status) << c.variant << c.powered << c.boot;
        // The prompt has no column of its own and is expected to show exactly when the status
        // does; a variant where they differ would need one.
        EXPECT_EQ(t.prompt, c.status) << c.variant << c.powered << c.boot;
        EXPECT_EQ(t.spindle, c.spindle) << c.variant << c.powered << c.boot;
        EXPECT_EQ(t.labels, c.labels) << c.variant << c.powered << c.boot;
        EXPECT_EQ(t.sideLabels, c.side) << c.variant << c.powered << c.boot;
    }
}

}  // namespace
