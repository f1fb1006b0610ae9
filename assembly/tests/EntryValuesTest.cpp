// The value forms of the lab's files: numbered transform entries, id lists, counts, vectors and
// colours, with the entries that cannot be read rejected by one message each.
#include "LabFixture.h"

#include "assembly/EntryValues.h"
#include "common/IniFile.h"

#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

namespace {

class EntryValues : public LabFixture {};

// ROT takes a point, a direction and degrees; SCALE takes a centre and a factor. Entries apply in
// list order: the origin moves to (10,0,0) and then turns to (0,10,0), while the reverse order
// takes (1,0,0) to (0,1,0) and then (10,1,0). A rejected entry is left out and the later ones
// still count, unlike a gap, which ends the list.
TEST_F(EntryValues, TransformListsComposeFirstEntryFirst) {
    const struct {
        const char* what;
        std::vector<const char*> entries;  // T1, T2, ... ("" leaves a gap)
        bool allowScale;
        // A point before and after the whole list is applied. For the scale about (1,0,0) by 3, x
        // = 2 lies 1 from the centre and lands at 1 + 3 = 4.
        double in[3], out[3];
        // The number of messages expected. Small-letter kinds and a scale that is not allowed are
        // passed over silently, so they count 0. In the last row 1e308 + 1e308 exceeds a double,
        // so only the second entry is dropped.
        int rejected;
    } cases[] = {
        {"translation then turn", {"TRANS 10 0 0", "ROT 0 0 0 0 0 1 90"}, false, {0, 0, 0}, {0, 10, 0}, 0},
        {"turn then translation", {"ROT 0 0 0 0 0 1 90", "TRANS 10 0 0"}, false, {1, 0, 0}, {10, 1, 0}, 0},
        {"direction normalised", {"ROT 0 0 0 0 0 5 90"}, false, {1, 0, 0}, {0, 1, 0}, 0},
        {"turn about an off-axis point", {"ROT 5 0 0 0 0 1 180"}, false, {0, 0, 0}, {10, 0, 0}, 0},
        {"small letters add nothing", {"TRANS 1 0 0", "trans 0 0 10", "TRANS 0 2 0"}, false, {0, 0, 0}, {1, 2, 0}, 0},
        {"the list ends at the first gap", {"TRANS 1 0 0", "", "TRANS 0 2 0"}, false, {0, 0, 0}, {1, 0, 0}, 0},
        {"white space around the numbers", {"TRANS   1\t2  3  "}, false, {0, 0, 0}, {1, 2, 3}, 0},
        {"scale where allowed", {"SCALE 0 0 0 2"}, true, {1, 1, 1}, {2, 2, 2}, 0},
        {"scale about a point", {"SCALE 1 0 0 3"}, true, {2, 0, 0}, {4, 0, 0}, 0},
        {"scale elsewhere adds nothing", {"SCALE 0 0 0 2", "TRANS 1 0 0"}, false, {1, 1, 1}, {2, 1, 1}, 0},
        {"zero direction rejected", {"ROT 0 0 0 0 0 0 90", "TRANS 1 0 0"}, false, {0, 0, 0}, {1, 0, 0}, 1},
        {"too few numbers rejected", {"ROT 0 0 0 0 0 1", "TRANS 1 2", "TRANS 0 0 3"}, false, {0, 0, 0}, {0, 0, 3}, 2},
        {"not a number", {"TRANS 1 x 3"}, false, {0, 0, 0}, {0, 0, 0}, 1},
        {"zero scale rejected", {"SCALE 0 0 0 0"}, true, {1, 1, 1}, {1, 1, 1}, 1},
        {"a sum past the largest number", {"TRANS 1e308 0 0", "TRANS 1e308 0 0", "TRANS 0 1 0"}, false, {0, 0, 0}, {1e308, 1, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one fixture, so messages of the row before would spoil the count.
        m_sink.lines.clear();
        // The entries are set in memory; the path serves here as the name that the messages quote.
        CIniFile ini("/lab/model.ini");
        // Keys count from 1, so index 0 becomes MODELTRANS1. An empty string sets no key at all,
        // which makes the gap.
        for (size_t k = 0; k < c.entries.size(); ++k)
            if (*c.entries[k]) ini.SetValue("MODEL1", "MODELTRANS" + std::to_string(k + 1), c.entries[k]);
        const gp_Pnt p = Moved(KAM::ReadTransformList(ini, "MODEL1", "MODELTRANS", c.allowScale), c.in[0], c.in[1], c.in[2]);
        EXPECT_NEAR(p.X(), c.out[0], 1e-9);
        EXPECT_NEAR(p.Y(), c.out[1], 1e-9);
        EXPECT_NEAR(p.Z(), c.out[2], 1e-9);
        // Stops here on a wrong count, because the next check reads the first line.
        ASSERT_EQ(int(m_sink.lines.size()), c.rejected);
        if (c.rejected) {
            // 36 characters cover the key, the file and the section; what follows in the message
            // is not compared.
            EXPECT_EQ(m_sink.lines[0].substr(0, 36), "error:BADENTRY(/lab/model.ini,MODEL1");
        }
    }
}

TEST_F(EntryValues, ListsCountsVectorsAndColours) {
    using V = std::vector<std::string>;
    // Runs of spaces and spaces at the ends give no empty ids, and the "*2" stays part of its id.
    EXPECT_EQ(KAM::SplitIdList("  A  B*2 c "), (V{"A", "B*2", "c"}));
    EXPECT_EQ(KAM::SplitIdList("A\tB C"), (V{"A\tB", "C"}));  // only the space separates
    EXPECT_TRUE(KAM::SplitIdList("   ").empty());

    CIniFile ini("/x.ini");
    // The limit at work: this file has the two sections G and S, so the huge count comes back as
    // 2. A negative count becomes 0.
    ini.SetValue("G", "NUM", "1000000000");
    ini.SetValue("G", "NEG", "-3");
    ini.SetValue("G", "TEXT", "abc");
    ini.SetValue("S", "V", "1 2.5 -3");
    ini.SetValue("S", "SHORT", "1 2");
    ini.SetValue("S", "RGB", "200 300 -1");
    EXPECT_EQ(KAM::ReadCount(ini, "G", "NUM"), 2);  // no more entries than the file has sections
    EXPECT_EQ(KAM::ReadCount(ini, "G", "NEG"), 0);
    // Text and a missing key both read as 0 without a message, as the list of keys at the end
    // confirms.
    EXPECT_EQ(KAM::ReadInt(ini, "G", "TEXT"), 0);
    EXPECT_EQ(KAM::ReadInt(ini, "G", "MISSING"), 0);

    // Starts with values that occur nowhere in the entries, so a successful read is seen to
    // replace them.
    double v[3] = {7, 7, 7};
    EXPECT_TRUE(KAM::ReadVector(ini, "S", "V", v));
    EXPECT_EQ(v[1], 2.5);
    EXPECT_EQ(v[2], -3);
    EXPECT_FALSE(KAM::ReadVector(ini, "S", "SHORT", v));
    EXPECT_FALSE(KAM::ReadVector(ini, "S", "NONE", v));
    EXPECT_EQ(v[0], 1);  // untouched by the failures
    unsigned colour = 5;
    EXPECT_TRUE(KAM::ReadColour(ini, "S", "RGB", colour));
    // 200 is 0xC8, 300 is 0x12C and keeps 0x2C, and -1 keeps 0xFF. The first number goes into the
    // lowest byte, giving 0xFF2CC8.
    EXPECT_EQ(colour, 0xFF2CC8u);  // the low byte of each number
    EXPECT_FALSE(KAM::ReadColour(ini, "S", "SHORT", colour));
    EXPECT_EQ(colour, 0xFF2CC8u);
    EXPECT_EQ(Keys(), (V{"error:BADENTRY", "error:BADENTRY"}));  // the two short values, not the absent one

    EXPECT_EQ(KAM::UpperName("screw"), "SCREW");
    // 0x61 alone is the letter a. Raising it to 0x41 after the lead byte 0xB5 would turn the pair
    // into another character, while the single-byte letters on both sides are raised.
    EXPECT_EQ(KAM::UpperName("a\xB5\x61z"), "A\xB5\x61Z");  // the trail byte of a double-byte character stays
}

}  // namespace
