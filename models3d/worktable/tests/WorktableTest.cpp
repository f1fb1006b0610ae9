// The worktable: table types and slots, clamp layouts, the clamp-crash test and the fixture file.
#include "models3d/worktable/Worktable.h"

#include "common/GlobalIni.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

namespace fs = std::filesystem;

// Checks CWorktable without a GL context: table sizes, clamp anchors, crash results and the
// fixture file. Most checks are tables of cases with hand-worked results, run in a loop that names
// the failing case. FixedWorkpiece stands in for the real workpiece, so that a test can choose the
// sizes that place the clamps. The file tests share the FixtureFile class, which supplies a
// temporary folder and the English texts, and they build damaged files by patching the bytes of a
// valid one.
class FixedWorkpiece : public IWorkpieceExtent {
public:
    FixedWorkpiece(double w, double l, double h) : m_w(w), m_l(l), m_h(h) {}
    void GetWorkpieceExtent(double& w, double& l, double& h) const override {
        w = m_w;
        l = m_l;
        h = m_h;
    }

private:
    double m_w, m_l, m_h;
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be loaded right after. Truncating matters because the loops below reuse one file
    // name for cases of different length.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// The doubles are compared as bytes because == would accept 0.0 for -0.0 and would reject two
// equal NaN patterns.
bool SameBits(const FixtureFields& a, const FixtureFields& b) {
    return a.kind == b.kind && a.layout == b.layout && std::memcmp(&a.viceJawLength, &b.viceJawLength, 8) == 0 &&
           std::memcmp(&a.viceWidth, &b.viceWidth, 8) == 0 && std::memcmp(&a.viceHeight, &b.viceHeight, 8) == 0 &&
           std::memcmp(&a.viceAdjust1, &b.viceAdjust1, 8) == 0 && std::memcmp(&a.viceAdjust2, &b.viceAdjust2, 8) == 0 &&
           std::memcmp(&a.boardLength, &b.boardLength, 8) == 0 && std::memcmp(&a.boardWidth, &b.boardWidth, 8) == 0 &&
           std::memcmp(&a.boardThickness, &b.boardThickness, 8) == 0;
}

TEST(Worktable, TableTypesAndDefaults) {
    CWorktable table;
    // The default is type 3 with its 15 slots of 10.
    EXPECT_EQ(table.m_tableLength, 800);
    EXPECT_EQ(table.m_tableWidth, 400);
    EXPECT_EQ(table.m_tableThickness, 20);
    EXPECT_EQ(table.m_slotCount, 15);
    EXPECT_DOUBLE_EQ(table.m_stripWidth, 15.625);
    EXPECT_EQ(table.m_clampUnit, 10);
    // A reference, so the checks at the end of the test see what FitBoardToWorkpiece changes.
    const FixtureFields& f = table.m_fixture;
    EXPECT_EQ(f.kind, 0);
    EXPECT_EQ(f.layout, 0);
    EXPECT_EQ(f.boardLength, 150);
    EXPECT_EQ(f.boardWidth, 150);
    EXPECT_EQ(f.boardThickness, 15);
    EXPECT_EQ(f.viceJawLength, 150);
    EXPECT_EQ(f.viceWidth, 130);
    EXPECT_EQ(f.viceHeight, 70);

    const struct {
        int type;
        double length, width;
        int slotCount;
        double strip;
    } cases[] = {
        {0, 300, 200, 7, 16.25},  // 200 / 25 = 8 is even: one slot less
        {1, 450, 300, 11, 15.833333333333334},
        {2, 600, 350, 13, 15.714285714285714},
        {4, 1000, 450, 17, 15.555555555555555},
        {9, 1000, 450, 17, 15.555555555555555},  // unknown: the sizes stay
        {-1, 1000, 450, 17, 15.555555555555555},
    };
    // All rows run on the same table and in this order: the unknown types 9 and -1 expect the
    // sizes that type 4 left behind. A new row for a known type belongs before them.
    for (const auto& c : cases) {
        table.SetTableType(c.type);
        EXPECT_EQ(table.m_tableLength, c.length) << c.type;
        EXPECT_EQ(table.m_tableWidth, c.width) << c.type;
        EXPECT_EQ(table.m_slotCount, c.slotCount) << c.type;
        EXPECT_NEAR(table.m_stripWidth, c.strip, 1e-12) << c.type;
        // Strips and slots fill the width.
        EXPECT_NEAR((c.slotCount + 1) * table.m_stripWidth + c.slotCount * table.m_clampUnit, c.width, 1e-9) << c.type;
    }

    // The board gets 50 more than the workpiece in both directions, 120 + 50 = 170 and 80 + 50 =
    // 130. The height of 999 must have no effect on the thickness.
    table.FitBoardToWorkpiece(120, 80, 999);
    EXPECT_EQ(f.boardLength, 170);
    EXPECT_EQ(f.boardWidth, 130);
    EXPECT_EQ(f.boardThickness, 15);
}

TEST(Worktable, ClampLayouts) {
    using S = CWorktable::Side;
    // For a part of 100 x 80 the anchors lie on its edges at x = -50 and 50 or y = -40 and 40.
    // Paired clamps stand 20 in from the corners: 50 - 20 = 30 along x and 40 - 20 = 20 along y.
    // Unknown layouts give no clamps.
    const struct {
        int layout;
        std::vector<CWorktable::ClampAnchor> anchors;
    } cases[] = {
        {0, {{-50, 0, S::MinusX}, {50, 0, S::PlusX}}},
        {1, {{-50, 20, S::MinusX}, {-50, -20, S::MinusX}, {50, 20, S::PlusX}, {50, -20, S::PlusX}}},
        {2, {{-50, 0, S::MinusX}, {50, 0, S::PlusX}, {0, -40, S::MinusY}, {0, 40, S::PlusY}}},
        {3, {{-30, -40, S::MinusY}, {30, -40, S::MinusY}, {-30, 40, S::PlusY}, {30, 40, S::PlusY}}},
        {4, {{0, -40, S::MinusY}, {0, 40, S::PlusY}}},
        {7, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        const auto anchors = CWorktable::ClampAnchors(c.layout, 100, 80, 10);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
        // Comparing by index also makes the order of the anchors part of the expectation.
        ASSERT_EQ(anchors.size(), c.anchors.size()) << c.layout;
        for (size_t i = 0; i < anchors.size(); ++i) {
            EXPECT_EQ(anchors[i].x, c.anchors[i].x) << c.layout << " clamp " << i;
            EXPECT_EQ(anchors[i].y, c.anchors[i].y) << c.layout << " clamp " << i;
            EXPECT_EQ(anchors[i].side, c.anchors[i].side) << c.layout << " clamp " << i;
        }
    }
}

TEST(Worktable, ClampCrash) {
    // Workpiece 100 x 100 x 40; clamp unit 10, so a clamp plate is 20 x 15 x 5 reaching 5 over the
    // part's edge. Vice: fixed jaw x -162.5 .. -50, moving jaw 50 .. 87.5, y -65 .. 65, top 70.
    // Board 150 x 150 x 15 with its clamps on top of it.
    const struct {
        const char* name;
        int kind, layout;
        double from[3], to[3];
        int type;
        double a, b;
        int hit;
    } cases[] = {
        // Strap clamps on the workpiece, layout 0: the -x clamp's plate spans x -65 .. -45.
        {"1 mm above the clamp plate", 0, 0, {-55, -30, 46}, {-55, 30, 46}, 0, 5, 0, 0},
        {"0.01 into the clamp plate", 0, 0, {-55, -30, 44.99}, {-55, 30, 44.99}, 0, 5, 0, 1},
        {"plunge onto the clamp plate", 0, 0, {-55, 0, 60}, {-55, 0, 44}, 0, 5, 0, 1},
        {"no clamps in layout 7", 0, 7, {-55, -30, 41}, {-55, 30, 41}, 0, 5, 0, 0},
        {"ball over the plate, bottom in it", 0, 0, {-55, -30, 49.9}, {-55, 30, 49.9}, 1, 5, 0, 1},
        {"ball over the plate, bottom clear", 0, 0, {-55, -30, 50.1}, {-55, 30, 50.1}, 1, 5, 0, 0},
        // Each side of layout 2 turns its clamp towards the centre: plates 45 .. 65 out.
        {"layout 2, +x clamp", 0, 2, {58, 0, 60}, {58, 0, 43}, 0, 2, 0, 1},
        {"layout 2, -y clamp", 0, 2, {0, -58, 60}, {0, -58, 43}, 0, 2, 0, 1},
        {"layout 2, +y clamp", 0, 2, {0, 58, 60}, {0, 58, 43}, 0, 2, 0, 1},
        {"layout 2, inside the +x clamp", 0, 2, {38, 0, 60}, {38, 0, 43}, 0, 2, 0, 0},
        {"layout 2, inside the +y clamp", 0, 2, {0, 38, 60}, {0, 38, 43}, 0, 2, 0, 0},
        // The vice.
        {"ball centre 4 above the jaw, no edge reached", 2, 0, {-106, -20, 74}, {-106, 20, 74}, 1, 5, 0, 0},
        {"ball centre 4 above the jaw, across its edge", 2, 0, {-120, 0, 74}, {-40, 0, 74}, 1, 5, 0, 1},
        {"flat into the fixed jaw", 2, 0, {-100, 0, 100}, {-100, 0, 60}, 0, 5, 0, 1},
        {"flat into the moving jaw", 2, 0, {70, 0, 100}, {70, 0, 69}, 0, 5, 0, 1},
        {"flat on the jaw top", 2, 0, {-100, 0, 100}, {-100, 0, 70.5}, 0, 5, 0, 0},
        {"through a jaw, ends outside", 2, 0, {-200, 0, 60}, {-40, 0, 60}, 0, 5, 0, 1},
        {"through a jaw, tool type 9", 2, 0, {-200, 0, 60}, {-40, 0, 60}, 9, 5, 0, 0},
        {"beside the vice", 2, 0, {-100, 80, 60}, {-40, 80, 60}, 0, 5, 0, 0},
        // The board and its clamps (layout 0: the -x clamp's plate spans x -90 .. -70, z 15 .. 20).
        {"plunge into the board", 1, 0, {0, 0, 50}, {0, 0, 10}, 0, 5, 0, 1},
        {"over the board inside its clamps", 1, 0, {-60, -30, 16}, {60, 30, 16}, 0, 5, 0, 0},
        {"into a board clamp", 1, 0, {-80, -30, 18}, {-80, 30, 18}, 0, 5, 0, 1},
        {"beside the board", 1, 0, {0, 100, 5}, {50, 100, 5}, 0, 5, 0, 0},
        // Any other kind is never hit.
        {"kind 3", 3, 0, {0, 0, 100}, {0, 0, -100}, 0, 5, 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh table per case keeps the default sizes, including the 100 x 100 x 40 workpiece
        // used when no source is set.
        CWorktable table;
        table.m_fixture.kind = c.kind;
        table.m_fixture.layout = c.layout;
        EXPECT_EQ(table.CheckToolCrash(c.from, c.to, c.type, c.a, c.b), c.hit) << c.name;
    }

    // The workpiece's own sizes place the clamps: 120 wide puts the -x plate at -75 .. -55.
    const FixedWorkpiece wide(120, 80, 30);
    CWorktable table;
    table.SetWorkpieceSource(&wide);
    // The -x anchor is now at -60, so x = -70 is -10 in the clamp's frame, and z = 34 is 4 above
    // the workpiece top of 30: inside the plate, which ends at 5.
    const double over[3] = {-70, 0, 50}, into[3] = {-70, 0, 34};
    EXPECT_EQ(table.CheckToolCrash(over, into, 0, 2, 0), 1);
    // On the default workpiece this plunge would hit, at 0 and 4 in the clamp's frame. Now x is 10
    // from the anchor, and even with the radius of 2 taken off, 8 is beyond the plate's end at 5.
    const double oldPlace[3] = {-50, 0, 50}, oldInto[3] = {-50, 0, 44};
    EXPECT_EQ(table.CheckToolCrash(oldPlace, oldInto, 0, 2, 0), 0);  // over the workpiece now
}

class FixtureFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // g_LangMain is global, so it is loaded anew for each test instead of relying on what an
        // earlier one left. The texts expected in the Description test come from this file.
        g_LangMain.Reset();
        g_LangMain.SetPath(std::string(KT_SOURCE_DIR) + "/data/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
    }
    // Only builds the name; nothing is created, so it also serves for files that are meant to be
    // absent.
    std::string Path(const char* name) const { return m_dir.filePath(name).toStdString(); }

    // Each test gets its own fixture object and with it a new folder, which is deleted with the
    // object.
    QTemporaryDir m_dir;
};

TEST_F(FixtureFile, RoundTripBitForBit) {
    CWorktable saved;
    FixtureFields& f = saved.m_fixture;
    // The values are picked to break any detour through text or float: fractions without an exact
    // binary form, a very small and a very large number, a negative zero and the smallest denormal
    // double. Writing must not check the ranges, as it has to accept them all.
    f = {2, 4, 0.1, 1.0 / 3, 1e-300, -3.25, -0.0, 123.456, 4.9406564584124654e-324, 1e15};
    const std::string path = Path("a.fx");
    ASSERT_EQ(saved.SaveFixture(path), 1);
    const std::string bytes = ReadAll(path);
    // Three 4-byte integers, for version, kind and layout, and eight doubles: 12 + 64 = 76, with
    // no padding between them.
    ASSERT_EQ(bytes.size(), 76u);
    // The field offsets of the file.
    FixtureFields decoded;
    ASSERT_EQ(CWorktable::ReadFixtureBytes(bytes, decoded), 1);
    std::int32_t word = 0;
    // The doubles start at offset 12 and so are not aligned to 8; copying the bytes avoids reading
    // through a misaligned pointer. Double number i, counted from 0, lies at 12 + 8 i, so the
    // first adjustment is at 36 and the board thickness at 68.
    std::memcpy(&word, bytes.data(), 4);
    EXPECT_EQ(word, 2);
    std::memcpy(&word, bytes.data() + 8, 4);
    EXPECT_EQ(word, 4);
    double d = 0;
    std::memcpy(&d, bytes.data() + 12, 8);
    EXPECT_EQ(d, 0.1);
    std::memcpy(&d, bytes.data() + 36, 8);
    EXPECT_EQ(d, -3.25);
    std::memcpy(&d, bytes.data() + 68, 8);
    EXPECT_EQ(d, 1e15);

    CWorktable loaded;
    // Differs from the default on purpose: only then does the width of 200 below show that loading
    // left the table alone.
    loaded.SetTableType(0);
    ASSERT_EQ(loaded.LoadFixture(path), 1);
    EXPECT_TRUE(SameBits(loaded.m_fixture, f));
    // The table is not part of the file.
    EXPECT_EQ(loaded.m_tableWidth, 200);

    // Saving does not create the folder; it reports the failure with 0.
    EXPECT_EQ(saved.SaveFixture(Path("missing/a.fx")), 0);
}

TEST_F(FixtureFile, RefusedFilesChangeNothing) {
    // No value here equals the default of its field, so a field taken over from a refused file
    // would show.
    const FixtureFields good{1, 2, 140, 120, 60, 1, 2, 160, 170, 18};
    const std::string valid = CWorktable::FixtureBytes(good);
    // Overwrites one double of the valid file at a byte offset: 12 is the jaw length, 28 the vice
    // height, 44 the second adjustment, 60 the board width and 68 the board thickness.
    auto withDouble = [&](size_t at, double v) {
        std::string bytes = valid;
        std::memcpy(bytes.data() + at, &v, 8);
        return bytes;
    };
    std::string version1 = valid;
    // The version is stored with its low byte first, so changing this byte turns 2 into 1.
    version1[0] = 1;
    const struct {
        const char* name;
        std::string bytes;
        const char* key;
    } cases[] = {
        {"version 1", version1, "CLAMPFILEVERSIONERR"},
        {"three bytes", valid.substr(0, 3), "CLAMPFILEVERSIONERR"},
        {"empty", "", "CLAMPFILEVERSIONERR"},
        {"board width not a number", withDouble(60, std::numeric_limits<double>::quiet_NaN()), "CLAMPFILEER"},
        {"vice height infinite", withDouble(28, std::numeric_limits<double>::infinity()), "CLAMPFILEER"},
        {"negative jaw length", withDouble(12, -1), "CLAMPFILEER"},
        {"negative board thickness", withDouble(68, -0.5), "CLAMPFILEER"},
        {"adjustment not a number", withDouble(44, std::numeric_limits<double>::quiet_NaN()), "CLAMPFILEER"},
    };
    for (const auto& c : cases) {
        const std::string path = Path("bad.fx");
        WriteAll(path, c.bytes);
        CWorktable table;
        const FixtureFields before = table.m_fixture;
        // Starts as null, so the check below proves that the failed load named a reason.
        const char* key = nullptr;
        EXPECT_EQ(table.LoadFixture(path, &key), 0) << c.name;
        ASSERT_NE(key, nullptr) << c.name;
        EXPECT_STREQ(key, c.key) << c.name;
        // A file must be checked in full before any field is taken over: the bad value may come
        // after good ones, as with the board thickness at the very end.
        EXPECT_TRUE(SameBits(table.m_fixture, before)) << c.name;
    }
    CWorktable table;
    const char* key = nullptr;
    // A file that cannot be opened has its own key, apart from the wrong version and the bad
    // values.
    EXPECT_EQ(table.LoadFixture(Path("none.fx"), &key), 0);
    EXPECT_STREQ(key, "FIXFILENOFD");
    EXPECT_EQ(table.LoadFixture(""), 0);

    // A negative adjustment is a position, not a size.
    WriteAll(Path("adjust.fx"), withDouble(36, -7.5));
    ASSERT_EQ(table.LoadFixture(Path("adjust.fx")), 1);
    EXPECT_EQ(table.m_fixture.viceAdjust1, -7.5);

    // A short version-2 file: the fields it holds are read, the rest stay, a cut field too.
    CWorktable shortRead;
    // The 31 bytes hold the three integers, the jaw length and the vice width up to offset 28, and
    // then 3 of the 8 bytes of the vice height. That height must stay at its default of 70,
    // neither 60 from the file nor a mix of both.
    WriteAll(Path("short.fx"), valid.substr(0, 20 + 8 + 3));
    ASSERT_EQ(shortRead.LoadFixture(Path("short.fx")), 1);
    EXPECT_EQ(shortRead.m_fixture.kind, 1);
    EXPECT_EQ(shortRead.m_fixture.viceJawLength, 140);
    EXPECT_EQ(shortRead.m_fixture.viceWidth, 120);
    EXPECT_EQ(shortRead.m_fixture.viceHeight, 70);  // cut off part-way
    EXPECT_EQ(shortRead.m_fixture.boardThickness, 15);
}

TEST_F(FixtureFile, Description) {
    auto fixture = [](int version, int kind) {
        FixtureFields f;
        f.kind = kind;
        std::string bytes = CWorktable::FixtureBytes(f);
        // Overwrites the version in the first four bytes; the other bytes stay as FixtureBytes
        // wrote them.
        std::memcpy(bytes.data(), &version, 4);
        return bytes;
    };
    // The result and the text are separate: a damaged file of the right version still gives 1 with
    // a text that says so, while another version gives 0, also with a text. Cutting to 6 bytes
    // leaves only half of the kind, and eight 0xff bytes make the jaw length a NaN.
    const struct {
        const char* name;
        std::string bytes;
        int result;
        const char* text;
    } cases[] = {
        {"strap clamps", fixture(2, 0), 1, "Clamping:\nStrap clamps"},
        {"board", fixture(2, 1), 1, "Clamping:\nClamping board"},
        {"vice", fixture(2, 2), 1, "Clamping:\nVice"},
        {"kind 3", fixture(2, 3), 1, "The fixture file is damaged."},
        {"version 1", fixture(1, 2), 0, "The fixture file is of another version and cannot be read."},
        {"no kind", fixture(2, 0).substr(0, 6), 1, "The fixture file is damaged."},
        {"a size not a number", fixture(2, 2).substr(0, 12) + std::string(8, '\xff'), 1, "The fixture file is damaged."},
    };
    for (const auto& c : cases) {
        WriteAll(Path("d.fx"), c.bytes);
        // The old text shows whether the call replaced it: it does for all these files, but a
        // missing file, tested below, leaves it as it was.
        std::string text = "old";
        EXPECT_EQ(DescribeFixtureFile(Path("d.fx"), text), c.result) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
    std::string text = "old";
    EXPECT_EQ(DescribeFixtureFile(Path("none.fx"), text), 0);
    EXPECT_EQ(text, "old");

    // The shipped sample: a vice of 150 / 130 / 70.
    const std::string demo = std::string(KT_DIST_DIR) + "/bin/nc/demo.fx";
    EXPECT_EQ(DescribeFixtureFile(demo, text), 1);
    EXPECT_EQ(text, "Clamping:\nVice");
    CWorktable shipped;
    ASSERT_EQ(shipped.LoadFixture(demo), 1);
    EXPECT_EQ(shipped.m_fixture.kind, CWorktable::VISE);
    EXPECT_EQ(shipped.m_fixture.viceJawLength, 150);
    EXPECT_EQ(shipped.m_fixture.viceWidth, 130);
    EXPECT_EQ(shipped.m_fixture.viceHeight, 70);
    // Loading and writing again must give the shipped file byte for byte, so a change of the
    // format would show here.
    EXPECT_EQ(CWorktable::FixtureBytes(shipped.m_fixture), ReadAll(demo));

    // Kind 3 is read, and is never hit.
    CWorktable table;
    // The same bytes are described as damaged above, yet LoadFixture accepts them: the two differ
    // in how they treat kind 3.
    WriteAll(Path("stops.fx"), fixture(2, 3));
    ASSERT_EQ(table.LoadFixture(Path("stops.fx")), 1);
    EXPECT_EQ(table.m_fixture.kind, 3);
    // This plunge goes through the place of the fixed jaw, -162.5 .. -50, and would hit if the
    // kind were a vice.
    const double from[3] = {-100, 0, 100}, to[3] = {-100, 0, -5};
    EXPECT_EQ(table.CheckToolCrash(from, to, 0, 5, 0), 0);
}

}  // namespace
