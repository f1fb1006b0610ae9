// The lab view's keys, the lab frame's wire style and the decoding of pick hits.
#include "lab/view/LabPickHits.h"
#include "lab/view/LabViewKeys.h"
#include "lab/view/LabWireStyle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using A = tag_LabKeyAction;

// x and y are compared with both pan and nudge, so a row that is not an Arrow must leave both
// pairs at 0. Ctrl turns the arrow step of 1 into 10: Left alone gives (-1, 0), Right with ctrl
// gives (10, 0).
TEST(LabViewKeys, KeyTable) {
    struct {
        LabViewKey key;
        bool ctrl;
        int tipSize;
        A::Kind kind;
        double x, y;
        // Compared just for TipFontSize rows; the 0 in the other rows is a filler.
        int newTipSize;
    } cases[] = {
        {LabViewKey::Left, false, 10, A::Arrow, -1, 0, 0},
        {LabViewKey::Right, true, 10, A::Arrow, 10, 0, 0},
        {LabViewKey::Up, false, 10, A::Arrow, 0, 1, 0},
        {LabViewKey::Down, true, 10, A::Arrow, 0, -10, 0},
        {LabViewKey::F, true, 10, A::FitLab, 0, 0, 0},
        {LabViewKey::F, false, 10, A::None, 0, 0, 0},
        {LabViewKey::G, true, 10, A::ToggleOrthoWiring, 0, 0, 0},
        {LabViewKey::Home, true, 10, A::TipFontSize, 0, 0, 11},
        {LabViewKey::Home, true, 40, A::TipFontSize, 0, 0, 40},
        {LabViewKey::End, true, 2, A::TipFontSize, 0, 0, 2},
        {LabViewKey::End, true, 60, A::TipFontSize, 0, 0, 59},  // a lab file's larger size moves toward the range
        {LabViewKey::Home, false, 10, A::None, 0, 0, 0},
        {LabViewKey::Escape, false, 10, A::None, 0, 0, 0},  // Escape acts on release
    };
    for (const auto& c : cases) {
        // The rows share one loop, so the key's number is attached to a failure to tell which row
        // it came from.
        SCOPED_TRACE(static_cast<int>(c.key));
        // The current tip size goes in and the new one comes back in the action, with no state
        // kept between rows. Home turns 10 into 11 and leaves 40 alone, End leaves 2 alone, and 60
        // becomes 59 rather than jumping straight to 40.
        const A a = CLabViewKeys::KeyDown(c.key, c.ctrl, c.tipSize);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.pan[0], c.x);
        EXPECT_EQ(a.pan[1], c.y);
        EXPECT_EQ(a.nudge[0], c.x);
        EXPECT_EQ(a.nudge[1], c.y);
        if (c.kind == A::TipFontSize) {
            EXPECT_EQ(a.tipFontSize, c.newTipSize);
        }
    }
    // Escape and Delete act on release. Left gives None here because its press has already
    // produced the Arrow action.
    EXPECT_EQ(CLabViewKeys::KeyUp(LabViewKey::Escape).kind, A::ClearWireMarks);
    EXPECT_EQ(CLabViewKeys::KeyUp(LabViewKey::Delete).kind, A::DeleteSelection);
    EXPECT_EQ(CLabViewKeys::KeyUp(LabViewKey::Left).kind, A::None);
}

TEST(LabWireStyle, ColourButtonsAndWireSizes) {
    const unsigned colours[] = {16711680, 255, 16548, 6396431, 1692627, 3508222, 14803425, 5395026};
    // The eight ids run without a gap, so id - 1907 is the index into colours; a new button needs
    // both the loop bound and the list extended.
    for (int id = 1907; id <= 1914; ++id) {
        unsigned c = 0;
        ASSERT_TRUE(CLabWireStyle::ColourOfButton(id, c));
        EXPECT_EQ(c, colours[id - 1907]);
    }
    // 1906 and 1915 are the ids just outside the range. The 7 put in beforehand must survive,
    // which shows that a refused lookup leaves the caller's variable untouched.
    unsigned c = 7;
    EXPECT_FALSE(CLabWireStyle::ColourOfButton(1906, c));
    EXPECT_FALSE(CLabWireStyle::ColourOfButton(1915, c));
    EXPECT_EQ(c, 7u);
    const double sizes[] = {0.25, 0.375, 0.5, 1.25, 2.0};
    for (int row = 0; row < 5; ++row) {
        double s = 0;
        ASSERT_TRUE(CLabWireStyle::SizeOfRow(row, s));
        EXPECT_DOUBLE_EQ(s, sizes[row]);
    }
    // 0.75 is none of the five sizes, so a refused row that wrote its output would be noticed.
    double s = 0.75;
    EXPECT_FALSE(CLabWireStyle::SizeOfRow(5, s));
    EXPECT_FALSE(CLabWireStyle::SizeOfRow(-1, s));
    EXPECT_EQ(s, 0.75);
}

// Pixel names count from 1 and 0 is empty background: pixel name 2 means names[1], which is {4,
// 9}. Names beyond the list, such as 9 with four items, are skipped even when they lie nearest.
TEST(LabPickHits, NearestHitAndTheWholeList) {
    const std::vector<std::pair<int, int>> names = {{1, 5}, {4, 9}, {2, 3}, {1, 6}};
    struct {
        const char* what;
        std::vector<tag_LabPickPixel> pixels;
        // One count per item in drawing order, and a nonzero count puts the item into all. {10, 0,
        // 4, 1} yields items 1, 3 and 4, while nearest still comes from the pixels and can be item
        // 2.
        std::vector<unsigned> samples;
        tag_LabPickHit nearest;
        bool found;
        std::vector<tag_LabPickHit> all;
        // Index into pixels of the one under the pointer, -1 for none. It settles ties in depth:
        // with {2, 0.4f}, {3, 0.4f} and pointer 1 the hit is names[2], although item 2 was drawn
        // earlier.
        int pointer = -1;
    } cases[] = {
        {"nothing", {{0, 1}, {0, 1}}, {}, {0, -1}, false, {}},
        {"frontmost of the box", {{1, 0.6f}, {2, 0.3f}, {0, 1}, {4, 0.5f}}, {}, {4, 9}, true, {}},
        {"equal depth: first drawn", {{3, 0.4f}, {2, 0.4f}}, {}, {4, 9}, true, {}},
        {"colours of no item", {{9, 0.1f}, {0x123456, 0.1f}, {1, 0.9f}}, {}, {1, 5}, true, {}},
        {"every item in drawing order", {{2, 0.3f}}, {10, 0, 4, 1}, {4, 9}, true, {{1, 5}, {2, 3}, {1, 6}}},
        // Two terminals side by side in a view zoomed out: the one under the pointer.
        {"equal depth: under the pointer", {{2, 0.4f}, {3, 0.4f}}, {}, {2, 3}, true, {}, 1},
        {"equal depth, the pointer's pixel empty: first drawn", {{3, 0.4f}, {0, 1}, {2, 0.4f}}, {}, {4, 9}, true, {}, 1},
        {"in front beats under the pointer", {{3, 0.2f}, {2, 0.4f}}, {}, {2, 3}, true, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const tag_LabPickResult r = ResolveLabPick(names, c.pixels, c.samples, c.pointer);
        EXPECT_EQ(r.nearest, c.nearest);
        EXPECT_EQ(r.found, c.found);
        EXPECT_EQ(r.all, c.all);
    }
    // A hit named (0, 0) before any item had a name of its own still counts as found.
    EXPECT_TRUE(ResolveLabPick({{0, 0}}, {{1, 0.5f}}, {}).found);
}

}  // namespace
