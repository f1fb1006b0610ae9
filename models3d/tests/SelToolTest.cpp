// The tool-magazine slot table: lookups and swaps by magazine kind, and the tool file.
#include "models3d/SelTool.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Sets the global magazine kind for one scope and puts the old one back, also when a failed
// assertion or a continue leaves the scope early.
class MagazineKind {
public:
    explicit MagazineKind(int kind) : m_saved(g_nMagazineKind) { g_nMagazineKind = kind; }
    ~MagazineKind() { g_nMagazineKind = m_saved; }

private:
    int m_saved;
};

void Name(tagSELTOOL& place, const char* name) {
    // Clearing the whole field keeps old bytes from remaining behind a shorter name; SamePlaces
    // compares raw bytes and would see them. The copy leaves the last byte zero.
    std::memset(place.name, 0, sizeof place.name);
    std::strncpy(place.name, name, sizeof place.name - 1);
}

bool SamePlaces(const SelTool& a, const SelTool& b) {
    return a.m_places.size() == b.m_places.size() &&
           std::memcmp(a.m_places.data(), b.m_places.data(), a.m_places.size() * sizeof(tagSELTOOL)) == 0;
}

// In a new table place n holds T number n and no tool, marked by -1. Places count from 1 but the
// vector from 0, so place 4 is m_places[3]. An unknown T number gives -1, and counts as not
// loaded.
TEST(SelTool, FindSwapAndLoadedByMagazineKind) {
    SelTool table;
    ASSERT_EQ(table.m_places.size(), 25u);
    EXPECT_EQ(table.FindSlot(7), 7);
    EXPECT_FALSE(table.IsToolLoaded(7));
    EXPECT_EQ(table.m_places[6].toolNumber, -1);
    EXPECT_EQ(table.m_places[6].name[0], 0);
    EXPECT_EQ(table.FindSlot(20), 20);
    EXPECT_EQ(table.FindSlot(26), -1);
    EXPECT_FALSE(table.IsToolLoaded(99));

    table.m_places[3].toolNumber = 12;
    Name(table.m_places[3], "D10 FLAT");
    EXPECT_TRUE(table.IsToolLoaded(4));
    table.m_places[4].toolNumber = 0;  // library tool 0 is a tool
    EXPECT_TRUE(table.IsToolLoaded(5));

    // Swaps of whole places, refused for one place with itself or a place out of range.
    const struct {
        int kind, a, b;
        bool swapped;
    } swaps[] = {
        {0, 3, 3, false}, {0, 3, 26, false}, {0, 0, 3, false}, {0, 4, 25, true},
        {1, 4, 14, false}, {1, 14, 4, false}, {1, 4, 13, true},
    };
    // Tool 31 marks place a. After swapping 4 and 25, place 25 holds T4 with tool 31 and place 4
    // holds T25, so FindSlot(4) gives 25. Kind 1 refuses 14 on either side, as it has only 13
    // places.
    for (const auto& s : swaps) {
        const MagazineKind kind(s.kind);
        SelTool t;
        // Row {0, 0, 3} has no place 0 to mark, so the first place is marked instead.
        t.m_places[size_t(s.a > 0 && s.a <= 25 ? s.a - 1 : 0)].toolNumber = 31;
        const SelTool before = t;
        t.SwapSlots(s.a, s.b);
        if (!s.swapped) {
            EXPECT_TRUE(SamePlaces(t, before)) << s.kind << ": " << s.a << " with " << s.b;
            continue;
        }
        EXPECT_EQ(t.m_places[size_t(s.b - 1)].tNumber, s.a) << s.a << " with " << s.b;
        EXPECT_EQ(t.m_places[size_t(s.b - 1)].toolNumber, 31) << s.a << " with " << s.b;
        EXPECT_EQ(t.m_places[size_t(s.a - 1)].tNumber, s.b) << s.a << " with " << s.b;
        // The T number travels with its tool.
        EXPECT_EQ(t.FindSlot(s.a), s.b);
    }

    // The magazine with manipulator looks at its 13 places only.
    const MagazineKind manipulator(1);
    EXPECT_EQ(table.FindSlot(20), -1);
    EXPECT_EQ(table.m_places[19].tNumber, 20);
    EXPECT_EQ(table.FindSlot(13), 13);
    EXPECT_FALSE(table.IsToolLoaded(20));
}

class ToolFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    std::string Path(const char* name) const { return m_dir.filePath(name).toStdString(); }

    QTemporaryDir m_dir;
};

TEST_F(ToolFile, SavedTableReadsBack) {
    const MagazineKind manipulator(1);  // written whole also for 13 places
    SelTool table;
    table.m_places[0].toolNumber = 3;
    Name(table.m_places[0], "D16 BALL");
    // 63 characters are the longest name the 64-byte field holds with its closing zero.
    Name(table.m_places[24], std::string(63, 'x').c_str());
    table.SwapSlots(1, 13);
    ASSERT_EQ(table.Save(Path("t.ct")), 1);
    // 25 records of 72 bytes: two 4-byte numbers and a 64-byte name.
    EXPECT_EQ(std::filesystem::file_size(Path("t.ct")), 1800u);

    SelTool loaded;
    ASSERT_EQ(loaded.Load(Path("t.ct")), 1);
    EXPECT_TRUE(SamePlaces(loaded, table));
    EXPECT_EQ(loaded.FindSlot(1), 13);
    EXPECT_TRUE(loaded.IsToolLoaded(1));

    // The record layout: T number, library tool, name.
    std::ifstream in(Path("t.ct"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::int32_t word = 0;
    // Record 12 is place 13, where the swap put T1 together with tool 3 and its name.
    std::memcpy(&word, bytes.data() + 12 * 72, 4);
    EXPECT_EQ(word, 1);
    std::memcpy(&word, bytes.data() + 12 * 72 + 4, 4);
    EXPECT_EQ(word, 3);
    EXPECT_STREQ(bytes.data() + 12 * 72 + 8, "D16 BALL");

    // Save does not create the folder; it fails with 0.
    EXPECT_EQ(table.Save(Path("missing/t.ct")), 0);
}

// The shipped sample: T1 ... T10 on library tools 1 ... 10, the spindle empty.
TEST(SelTool, ShippedSample) {
    const std::string demo = std::string(KT_DIST_DIR) + "/bin/nc/demo.ct";
    SelTool shipped;
    ASSERT_EQ(shipped.Load(demo), 1);
    // All 25 T numbers sit in their own places; from T11 on there is no tool.
    for (int t = 1; t <= 25; ++t) {
        EXPECT_EQ(shipped.FindSlot(t), t);
        EXPECT_EQ(shipped.IsToolLoaded(t), t <= 10) << t;
        EXPECT_EQ(shipped.m_places[size_t(t - 1)].toolNumber, t <= 10 ? t : -1) << t;
    }
    EXPECT_STREQ(shipped.m_places[3].name, "BULL D12 R1");
    EXPECT_STREQ(shipped.m_places[24].name, "");
}

TEST_F(ToolFile, DamagedFilesLeaveTheTable) {
    std::string valid = SelTool().ToolFileBytes();
    ASSERT_EQ(valid.size(), 1800u);
    // Each call patches a fresh copy of the valid bytes, so a case has one defect only. Offset 3 *
    // 72 is the T number of place 4.
    auto withInt = [&](size_t at, std::int32_t v) {
        std::string bytes = valid;
        std::memcpy(bytes.data() + at, &v, 4);
        return bytes;
    };
    std::string unterminated = valid;
    // Fills all 64 name bytes of place 6, leaving no closing zero.
    std::memset(unterminated.data() + 5 * 72 + 8, 'n', 64);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", valid.substr(0, 1799)},
        {"one byte more", valid + "x"},
        {"empty", ""},
        {"T number 0", withInt(3 * 72, 0)},
        {"T number 26", withInt(24 * 72, 26)},
        {"negative T number", withInt(0, -1)},
        {"a name without its end", unterminated},
    };
    for (const auto& c : cases) {
        std::ofstream(Path("bad.ct"), std::ios::binary | std::ios::trunc).write(c.bytes.data(), std::streamsize(c.bytes.size()));
        SelTool table;
        // A changed place makes the table differ from a new one, so a failed load that reset it
        // would be caught.
        table.m_places[2].toolNumber = 8;
        const SelTool before = table;
        EXPECT_EQ(table.Load(Path("bad.ct")), 0) << c.name;
        EXPECT_TRUE(SamePlaces(table, before)) << c.name;
    }
    SelTool table;
    EXPECT_EQ(table.Load(Path("none.ct")), 0);

    // The current table is only replaced by a file that reads.
    SelTool* current = ReplaceSelTool();
    // The file bad.ct still holds the last case of the loop, the name without its end. The failed
    // load must keep both the table object and its tool 5.
    current->m_places[0].toolNumber = 5;
    EXPECT_FALSE(LoadSelTool(Path("bad.ct")));
    ASSERT_EQ(GetCurrentSelTool(), current);
    EXPECT_EQ(current->m_places[0].toolNumber, 5);
    std::ofstream(Path("good.ct"), std::ios::binary | std::ios::trunc).write(valid.data(), std::streamsize(valid.size()));
    EXPECT_TRUE(LoadSelTool(Path("good.ct")));
    ASSERT_NE(GetCurrentSelTool(), nullptr);
    // The table is fetched again, since loading may have replaced the object; -1 instead of 5
    // shows that the file's content took over.
    EXPECT_EQ(GetCurrentSelTool()->m_places[0].toolNumber, -1);
    // The current table is global, so it is removed here and not left to other tests.
    DeleteSelTool();
    EXPECT_EQ(GetCurrentSelTool(), nullptr);
}

}  // namespace
