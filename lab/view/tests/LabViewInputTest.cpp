// The lab view's keys, the lab frame's wire style and the decoding of pick hits.
#include "lab/view/LabPickHits.h"
#include "lab/view/LabViewKeys.h"
#include "lab/view/LabWireStyle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using A = tag_LabKeyAction;

TEST(LabViewKeys, KeyTable) {
    struct {
        LabViewKey key;
        bool ctrl;
        int tipSize;
        A::Kind kind;
        double x, y;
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
        SCOPED_TRACE(static_cast<int>(c.key));
        const A a = CLabViewKeys::KeyDown(c.key, c.ctrl, c.tipSize);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.pan[0], c.x);
        EXPECT_EQ(a.pan[1], c.y);
        EXPECT_EQ(a.nudge[0], c.x);
        EXPECT_EQ(a.nudge[1], c.y);
        if (c.kind == A::TipFontSize) EXPECT_EQ(a.tipFontSize, c.newTipSize);
    }
    EXPECT_EQ(CLabViewKeys::KeyUp(LabViewKey::Escape).kind, A::ClearWireMarks);
    EXPECT_EQ(CLabViewKeys::KeyUp(LabViewKey::Delete).kind, A::DeleteSelection);
    EXPECT_EQ(CLabViewKeys::KeyUp(LabViewKey::Left).kind, A::None);
}

TEST(LabWireStyle, ColourButtonsAndWireSizes) {
    const unsigned colours[] = {16711680, 255, 16548, 6396431, 1692627, 3508222, 14803425, 5395026};
    for (int id = 1907; id <= 1914; ++id) {
        unsigned c = 0;
        ASSERT_TRUE(CLabWireStyle::ColourOfButton(id, c));
        EXPECT_EQ(c, colours[id - 1907]);
    }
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
    double s = 0.75;
    EXPECT_FALSE(CLabWireStyle::SizeOfRow(5, s));
    EXPECT_FALSE(CLabWireStyle::SizeOfRow(-1, s));
    EXPECT_EQ(s, 0.75);
}

TEST(LabPickHits, NearestHitAndTheWholeList) {
    const std::uint32_t far = 0xC0000000u, near = 0x40000000u;
    // element 5 (far), terminal 9 (near, its larger depth counts), wire 3 as near as the terminal,
    // a record with three names, and element 6 whose larger depth is far.
    std::vector<std::uint32_t> buffer = {2, far, far, 1, 5, 2, 0, near, 4, 9, 2, near, 0, 2, 3,
                                         3, 0,   0,   1, 2, 3, 2, 0, far, 1, 6};
    tag_LabPickResult r = DecodeLabPickHits(buffer.data(), int(buffer.size()), 5);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.nearest.kind, 4);
    EXPECT_EQ(r.nearest.id, 9);
    ASSERT_EQ(r.all.size(), 4u);
    EXPECT_EQ(r.all[2].kind, 2);
    EXPECT_EQ(r.all[3].id, 6);
    // A full buffer (-1 hits) reads every whole record it holds; a cut record ends the list.
    r = DecodeLabPickHits(buffer.data(), 8, -1);
    EXPECT_EQ(r.all.size(), 1u);
    EXPECT_EQ(r.nearest.id, 5);
    // No hits, and a hit whose names are (0, 0) from before any item was named.
    EXPECT_FALSE(DecodeLabPickHits(buffer.data(), int(buffer.size()), 0).found);
    const std::uint32_t unnamed[] = {2, 0, 0, 0, 0};
    EXPECT_TRUE(DecodeLabPickHits(unnamed, 5, 1).found);
    // A record that claims more names than the buffer holds.
    const std::uint32_t damaged[] = {1000, 0, 0, 1, 2};
    EXPECT_TRUE(DecodeLabPickHits(damaged, 5, 1).all.empty());
}

}  // namespace
