// The workpiece file, its header preview, the grid dump and the report lines.
#include "WorkpieceFixture.h"

#include "common/GlobalIni.h"
#include "platform/Codepage.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using WpFile = WorkpieceFixture;

// Binary mode and the raw buffer iterator keep every byte, blanks and line ends included. A file
// that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on file before a
    // test loads them. Earlier content is replaced.
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The type of v decides how many bytes are overwritten, so callers pass std::int32_t for a flag
// and a double for a size. The string must already reach to at + sizeof v.
template <class T>
void PutAt(std::string& bytes, size_t at, T v) {
    std::memcpy(bytes.data() + at, &v, sizeof v);
}

// Copied rather than cast, because fields may lie unaligned: the grid dump has a double at offset
// 4.
template <class T>
T GetAt(const std::string& bytes, size_t at) {
    T v;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

// A workpiece with a cut, grades and a material of its own.
void Work(CMillingWorkpiece& wp) {
    wp.SetBlank(0, 90, 70, 35);
    wp.m_material = 12;
    // The ball's lowest point falls from 31 - 4 = 27 to 28 - 4 = 24 along the path, so the heights
    // are uneven and misplaced nodes would show.
    wp.CutBall({30, 31, 30}, {60, 28, 40}, 4);
    // One grade near the start and one at the very end, so a shifted or shortened grade array
    // cannot compare equal.
    wp.m_roughness[17] = 6.25;
    wp.m_roughness[wp.m_roughness.size() - 1] = 2.75;
}

TEST_F(WpFile, TheFileSizesOfTheThreeGrids) {
    struct Case {
        int quality;
        size_t size;
    } cases[] = {{1, 646452}, {2, 4016052}, {3, 16032052}};
    // A file is a 36-byte header and two doubles a node, height and grade. Quality 1 has 201 x 201
    // = 40401 nodes: 36 + 16 * 40401 = 646452.
    for (const Case& c : cases) {
        // Set before the workpiece is built, so that each pass saves a grid of its own size.
        g_WorkpieceQuality = c.quality;
        CMillingWorkpiece wp;
        ASSERT_EQ(wp.SaveWp(Path("a.wp")), 1);
        EXPECT_EQ(ReadAll(Path("a.wp")).size(), c.size) << c.quality;
    }
    CMillingWorkpiece wp;
    EXPECT_EQ(wp.SaveWp(m_dir + "/no/such/folder/a.wp"), 0);
}

TEST_F(WpFile, ARoundTripKeepsHeightsAndGradesAndResetsTheColours) {
    g_WorkpieceQuality = 2;
    CMillingWorkpiece wp;
    Work(wp);
    ASSERT_EQ(wp.SaveWp(Path("job.wp")), 1);
    const std::string saved = ReadAll(Path("job.wp"));
    EXPECT_EQ(GetAt<std::int32_t>(saved, 0), 2);
    EXPECT_EQ(GetAt<std::int32_t>(saved, 32), 12);

    // The receiving workpiece starts on the 200-cell grid, so the load has to take the quality
    // from the header and resize its arrays to 500 cells.
    g_WorkpieceQuality = 0;
    CMillingWorkpiece back;
    CWorktable table;
    back.SetClampBoard(&table);
    g_WorkpieceChanged = 1;
    g_WorkpieceFilePath = Path("job.wp");
    ASSERT_EQ(back.LoadWp(), 1);
    EXPECT_EQ(g_WorkpieceQuality, 2);
    EXPECT_EQ(g_WorkpieceChanged.load(), 0);
    EXPECT_EQ(back.m_cellsX, 500);
    EXPECT_EQ(back.m_xSize, 90.0);
    EXPECT_EQ(back.m_ySize, 70.0);
    EXPECT_EQ(back.m_height, 35.0);
    EXPECT_EQ(back.m_material, 12);
    EXPECT_EQ(back.m_heights, wp.m_heights);
    EXPECT_EQ(back.m_roughness, wp.m_roughness);
    // The file holds no colours, so even the nodes that the ball cut come back in the blank's
    // colour.
    for (const WpColour& c : back.m_colours) ASSERT_EQ(c, back.m_blankColour);
    // The board is 50 larger than the blank each way: 90 + 50 = 140 and 70 + 50 = 120.
    EXPECT_EQ(table.m_fixture.boardLength, 140.0);  // the board follows the blank
    EXPECT_EQ(table.m_fixture.boardWidth, 120.0);
    EXPECT_EQ(table.m_fixture.boardThickness, 15.0);
    EXPECT_EQ(back.WpBytes(), saved);
}

TEST_F(WpFile, QualityZeroIsWrittenAndReadBack) {
    CMillingWorkpiece wp;
    ASSERT_EQ(wp.SaveWp(Path("q0.wp")), 1);
    // Qualities 0 and 1 both have 200 cells, so the file size cannot tell them apart; the header
    // has to keep the 0 itself.
    EXPECT_EQ(GetAt<std::int32_t>(ReadAll(Path("q0.wp")), 0), 0);
    g_WorkpieceQuality = 3;
    CMillingWorkpiece back;
    g_WorkpieceFilePath = Path("q0.wp");
    ASSERT_EQ(back.LoadWp(), 1);
    EXPECT_EQ(g_WorkpieceQuality, 0);
    EXPECT_EQ(back.m_cellsX, 200);
}

TEST_F(WpFile, ARoundBlankReadsItsDiameterForBothSizes) {
    CMillingWorkpiece wp;
    wp.SetBlank(1, 60, 60, 30);
    std::string bytes = wp.WpBytes();
    PutAt(bytes, 16, 25.0);  // a Y size that a round blank does not use
    ASSERT_EQ(wp.LoadWpBytes(bytes), 1);
    EXPECT_EQ(wp.m_round, 1);
    EXPECT_EQ(wp.m_ySize, 60.0);
}

TEST_F(WpFile, DamagedFilesChangeNothing) {
    CMillingWorkpiece good;
    Work(good);
    const std::string whole = good.WpBytes();
    // The generic v keeps the caller's type, so a flag overwrites 4 bytes and a size 8. Each call
    // damages a fresh copy.
    auto with = [&](size_t at, auto v) {
        std::string b = whole;
        PutAt(b, at, v);
        return b;
    };
    // The cuts sit at the limits: 35 bytes is one short of the header, and 8 bytes less drops just
    // the last grade. Relabelled as quality 2, the 646452 bytes stand where 4016052 are needed.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"short header", whole.substr(0, 35)},
        {"short arrays", whole.substr(0, whole.size() - 8)},
        {"heights only", whole.substr(0, 36 + 8 * 40401)},
        {"a byte too many", whole + "x"},
        {"arrays of another grid", with(0, std::int32_t(2))},
        {"quality 7", with(0, std::int32_t(7))},
        {"quality -1", with(0, std::int32_t(-1))},
        {"round flag 2", with(4, std::int32_t(2))},
        {"NaN size", with(8, std::nan(""))},
        {"infinite size", with(16, HUGE_VAL)},
        {"zero height", with(24, 0.0)},
        {"negative size", with(8, -10.0)},
    };
    // Quality, blank and cut all differ from those of the good file, so a field taken over before
    // the rejection would show in the checks below.
    g_WorkpieceQuality = 1;
    CMillingWorkpiece wp;
    wp.SetBlank(0, 50, 40, 20);
    wp.CutFlat({10, 15, 10}, {30, 15, 10}, 3);
    const std::string before = wp.WpBytes();
    CWorktable table;
    wp.SetClampBoard(&table);
    for (const Case& c : cases) {
        // Each damaged content goes in twice, as bytes and through a file, and neither way may
        // touch the workpiece, the global quality or the board.
        EXPECT_EQ(wp.LoadWpBytes(c.bytes), 0) << c.what;
        WriteAll(Path("bad.wp"), c.bytes);
        g_WorkpieceFilePath = Path("bad.wp");
        EXPECT_EQ(wp.LoadWp(), 0) << c.what;
        EXPECT_EQ(wp.WpBytes(), before) << c.what;
        EXPECT_EQ(g_WorkpieceQuality, 1) << c.what;
        EXPECT_EQ(table.m_fixture.boardLength, FixtureFields().boardLength) << c.what;
        // The preview rejects the same files, including those with a sound header and arrays of
        // the wrong length, and leaves round as it was.
        int round = -1;
        double x = -1, y = -1, h = -1;
        std::string name = "x";
        EXPECT_EQ(ReadWpMaterialName(Path("bad.wp"), round, x, y, h, name), 0) << c.what;
        EXPECT_EQ(round, -1);
    }
    g_WorkpieceFilePath.clear();
    EXPECT_EQ(wp.LoadWp(), 0);
    g_WorkpieceFilePath = Path("missing.wp");
    EXPECT_EQ(wp.LoadWp(), 0);
    EXPECT_EQ(wp.WpBytes(), before);
}

TEST_F(WpFile, TheShippedBlanksLoadUncut) {
    struct Case {
        const char* file;
        int round;
        double x, y, h;
        int material, cells;
    } cases[] = {
        {"/common/workpiece/block_100x80x40.wp", 0, 100, 80, 40, 7, 1000},
        {"/common/workpiece/round_60x30.wp", 1, 60, 60, 30, 29, 1000},
        {"/bin/nc/demo.wp", 0, 100, 80, 40, 7, 500},
    };
    for (const Case& c : cases) {
        CMillingWorkpiece wp;
        g_WorkpieceFilePath = std::string(KT_DIST_DIR) + c.file;
        ASSERT_EQ(wp.LoadWp(), 1) << c.file;
        EXPECT_EQ(wp.m_round, c.round) << c.file;
        EXPECT_EQ(wp.m_xSize, c.x);
        EXPECT_EQ(wp.m_ySize, c.y);
        EXPECT_EQ(wp.m_height, c.h);
        EXPECT_EQ(wp.m_material, c.material);
        EXPECT_EQ(wp.m_cellsX, c.cells);
        // A sample of the nodes is enough here. The step of 997 does not divide the 1001 or 501
        // nodes of a row, so the samples wander over the columns.
        for (size_t k = 0; k < wp.m_heights.size(); k += 997) {
            ASSERT_EQ(wp.m_heights[k], c.h);
            ASSERT_EQ(wp.m_roughness[k], 5.0);
        }
        int round = -1;
        double x = 0, y = 0, h = 0;
        std::string name;
        ASSERT_EQ(ReadWpMaterialName(g_WorkpieceFilePath, round, x, y, h, name), 1);
        EXPECT_EQ(round, c.round);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(name, WpMaterialName(c.material));
    }
    // The table's names are in code page 936, so they are converted before comparison with the
    // UTF-8 literals.
    EXPECT_EQ(kt::Cp936ToUtf8(WpMaterialName(7)), "35 碳素结构钢（中碳）");
    EXPECT_EQ(kt::Cp936ToUtf8(WpMaterialName(29)), "ZL412 铝");
    EXPECT_EQ(WpMaterialName(1), kt::Utf8ToCp936("10  低碳钢"));
    // The lathe blanks beside them are no milling workpieces.
    CMillingWorkpiece wp;
    for (const char* lathe : {"/common/workpiece/bar_50x200.wp", "/common/workpiece/tube_60x20x150.wp"}) {
        g_WorkpieceFilePath = std::string(KT_DIST_DIR) + lathe;
        EXPECT_EQ(wp.LoadWp(), 0) << lathe;
    }
}

TEST_F(WpFile, ThePreviewNamesNoMaterialOutsideTheTable) {
    CMillingWorkpiece wp;
    // The table runs from 0 to 29: both ends and the first index beyond each are tried.
    for (int material : {-1, 30, 29, 0}) {
        wp.m_material = material;
        ASSERT_EQ(wp.SaveWp(Path("m.wp")), 1);
        int round = -1;
        double x = 0, y = 0, h = 0;
        // An old name in the output must be cleared for an unknown material, though the preview
        // itself still succeeds.
        std::string name = "old";
        ASSERT_EQ(ReadWpMaterialName(Path("m.wp"), round, x, y, h, name), 1);
        EXPECT_EQ(name, WpMaterialName(material)) << material;
        EXPECT_EQ(name.empty(), material < 0 || material > 29);
    }
    int round = 0;
    double x = 0, y = 0, h = 0;
    std::string name;
    EXPECT_EQ(ReadWpMaterialName(Path("none.wp"), round, x, y, h, name), 0);
}

TEST_F(WpFile, TheGridDumpCarriesTheCellsAndTheColours) {
    CMillingWorkpiece wp;
    wp.SetBlank(1, 60, 60, 30);
    wp.m_material = 3;
    wp.CutBall({30, 28, 30}, {30, 28, 30}, 4);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // The dump has to append at the current position and leave the caller's four bytes alone.
    std::fputs("HEAD", file);
    EXPECT_EQ(wp.DumpGrid(file), 1);
    const long size = std::ftell(file);
    std::string bytes(size_t(size), '\0');
    // A stream that was written must be repositioned before it is read.
    std::rewind(file);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
    const size_t n = 40401;
    ASSERT_EQ(bytes.size(), 4 + 40 + 24 * n);  // 969,664 after the caller's header
    const std::string dump = bytes.substr(4);
    EXPECT_EQ(GetAt<std::int32_t>(dump, 0), 1);
    EXPECT_EQ(GetAt<double>(dump, 4), 60.0);
    EXPECT_EQ(GetAt<double>(dump, 12), 60.0);
    EXPECT_EQ(GetAt<double>(dump, 20), 30.0);
    EXPECT_EQ(GetAt<std::int32_t>(dump, 28), 3);
    EXPECT_EQ(GetAt<std::int32_t>(dump, 32), 200);
    EXPECT_EQ(GetAt<std::int32_t>(dump, 36), 200);
    const size_t centre = size_t(wp.NodeIndex(100, 100));
    // The ball's centre at 28 less its radius 4 gives 24 at the middle node.
    EXPECT_EQ(GetAt<double>(dump, 40 + 8 * centre), 24.0);
    // Colours follow all the heights, four floats or 16 bytes a node.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(GetAt<float>(dump, 40 + 8 * n + 16 * centre + 4 * size_t(c)), wp.m_colours[centre][size_t(c)]);
    EXPECT_EQ(wp.DumpGrid(nullptr), 0);
}

TEST_F(WpFile, TheReportNamesTheSizesAndTheMaterial) {
    const char* keys[][2] = {{"DIA", "Diameter"}, {"LENGTH", "Length"}, {"WIDTH", "Width"}, {"HEIGHT", "Height"},
                             {"MAT", "Material"}, {"MATSTR29", "ZL412 cast aluminium"}};
    for (auto& k : keys) g_LangMain.SetValue("GLOBALS", k[0], k[1], true);
    CMillingWorkpiece wp;
    // Numbers take nine places with three decimals. A round blank reports its height as the length
    // and ignores y. Material 30 or -1 drops the line, while 3, in range but without a text here,
    // leaves it empty.
    struct Case {
        int round;
        double x, y, h;
        int material;
        const char* report;
    } cases[] = {
        {1, 60, 30, 25.5, 29, "Diameter:   60.000<br>\nLength:   25.500<br>\nMaterial:ZL412 cast aluminium<br>\n"},
        {0, 100, 80, 40, 30, "Length:  100.000<br>\nWidth:   80.000<br>\nHeight:   40.000<br>\n"},
        {0, 100, 80, 40, -1, "Length:  100.000<br>\nWidth:   80.000<br>\nHeight:   40.000<br>\n"},
        {0, 1234.5678, 8, 4, 3, "Length: 1234.568<br>\nWidth:    8.000<br>\nHeight:    4.000<br>\nMaterial:<br>\n"},
    };
    for (const Case& c : cases) {
        wp.SetBlank(c.round, c.x, c.y, c.h);
        wp.m_material = c.material;
        std::string report = "<p>";
        wp.AppendReportText(report);
        EXPECT_EQ(report, std::string("<p>") + c.report) << c.material;
    }
    // The language table is global, so the texts set here must not reach other tests.
    g_LangMain.Reset();
}

}  // namespace
