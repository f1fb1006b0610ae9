// Uploaded workpieces: loading and saving the file, comparison with a standard, the dimension
// check, and the mesh and profile measures they rest on.
#include "server/grading/WPBaseInfor.h"

#include "server/grading/WorkpieceGrading.h"

#include "models3d/workpiece/MillingWorkpiece.h"
#include "server/core/tests/ServerFixture.h"
#include "server/grading/MeshSolids.h"
#include "server/grading/tests/MeshShapes.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Builds the byte image of a workpiece file piece by piece. Both writers return the object, so
// calls chain in file order, and the tests can cut or pad data to get damaged files.
struct Bytes {
    std::string data;
    // Appends the raw bytes of the value in the machine's own byte order. The type alone decides
    // the width, so callers name it where it matters: Put<int32_t>(1) adds 4 bytes, while Put(4.0)
    // adds 8.
    template <class T>
    Bytes& Put(T value) {
        data.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    // Writes a 32-bit length and then the characters without a terminator, so "A7" takes 4 + 2 = 6
    // bytes.
    Bytes& Text(const std::string& text) {
        Put<int32_t>(int32_t(text.size()));
        data += text;
        return *this;
    }
};

// The info record as the classroom upload writes it: version 1, ending with the remark.
Bytes ClassroomHead(int32_t kind = 0) {
    Bytes b;
    b.Put<int32_t>(1).Put<int32_t>(kind);
    for (const char* text : {"Li Lei", "Class 3", "0042", "A7", "first try"}) b.Text(text);
    // Put deduces its width from the loop variable, so these parts have to stay uint16_t: eight of
    // them make 16 bytes, and plain ints would double that and shift everything after them.
    for (uint16_t part : {uint16_t(2024), uint16_t(5), uint16_t(5), uint16_t(17), uint16_t(10), uint16_t(30), uint16_t(0), uint16_t(0)})
        b.Put(part);
    for (double v : {0.0, 0.0, 0.0, 0.0, 0.0, 100.0}) b.Put(v);
    b.Put<int32_t>(0).Text("CNC: KTMAC\nready");
    return b;
}

// A version-2 milled block of 4 x 4 cells over 4 x 4 mm, height 10; heights by node (i, j).
CWPBaseInfor Block(int nx = 4, int ny = 4, double size = 4) {
    CWPBaseInfor wp;
    wp.m_nVersion = 2;
    wp.m_nKind = 0;
    wp.m_dLength = wp.m_dWidth = size;
    wp.m_dHeight = 10;
    wp.m_nCellsX = nx;
    wp.m_nCellsY = ny;
    // Heights belong to the nodes, not the cells, so there is one more per direction: 4 x 4 cells
    // give 5 x 5 = 25 heights. The marks below must have the same count.
    wp.m_pHeights.assign(size_t(nx + 1) * size_t(ny + 1), 10.0);
    wp.m_pNodeMarks.assign(wp.m_pHeights.size(), {});
    return wp;
}
// Nodes are stored column by column along X, and within a column Y runs backwards. With 4 cells in
// Y, node (0, 0) is at index 4 and node (1, 1) at 1 * 5 + 3 = 8. i must stay within 0..nx and j
// within 0..ny.
void SetNode(CWPBaseInfor& wp, int i, int j, double h) {
    wp.m_pHeights[size_t(i) * size_t(wp.m_nCellsY + 1) + size_t(wp.m_nCellsY - j)] = h;
}

// Wraps one vertex list as a polygon. For turned parts x runs along the axis and y is the radius,
// so the profile is the half section that gets revolved. The list closes itself; the first vertex
// is not repeated.
ProfilePolygon Contour(std::vector<ProfileVertex> vertices, int hole = 0) {
    ProfilePolygon p;
    p.contours.push_back({hole, std::move(vertices)});
    return p;
}
// A cylinder of radius 10 and length 20, counter-clockwise.
ProfilePolygon Cylinder() { return Contour({{0, 0}, {20, 0}, {20, 10}, {0, 10}}); }

// Length and m_dTurnA stay the same whatever profile is passed. Comparisons between two of these
// therefore get past the size check and differ by their profiles alone.
CWPBaseInfor Turned(ProfilePolygon profile) {
    CWPBaseInfor wp;
    wp.m_nVersion = 2;
    wp.m_nKind = 1;
    wp.m_dLength = 20;
    wp.m_dTurnA = 10;
    wp.m_pProfile = std::move(profile);
    // One record goes with each vertex of the first contour. An empty polygon has no first contour
    // to ask, hence the test before front().
    if (!wp.m_pProfile.contours.empty()) wp.m_pProfileRecords.assign(wp.m_pProfile.contours.front().vertices.size(), {});
    return wp;
}

// A unit cube with quad faces wound counter-clockwise seen from outside.
WorkpieceMesh Cube(double size = 1) {
    WorkpieceMesh m;
    // The three low bits of k choose x, y and z, so vertex 5 (binary 101) is (size, 0, size). The
    // face table below relies on this numbering.
    for (int k = 0; k < 8; ++k) m.vertices.push_back({size * (k & 1), size * (k >> 1 & 1), size * (k >> 2 & 1)});
    // The winding gives the outward normal: face 0 runs 0, 2, 3, 1 along the bottom, first in Y
    // and then in X, so its normal points down. The volume and solid tests depend on that
    // direction.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // Colour 3 and value 0.5 are no defaults, so the read-back tests can tell a restored field
    // from one left at zero.
    for (const auto& f : faces) m.faces.push_back({{f[0], f[1], f[2], f[3]}, 3, 0.5});
    return m;
}

// Gives the tests files below the fixture's root folder and known message texts, so a result can
// be checked by the exact message it returns.
class WorkpieceTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        g_LangIni.Reset();
        // Each message is set to its own key. A test can then expect "MSG_MISMATCHTYPE" and know
        // which refusal it got, independent of any translation.
        for (const char* key : {"MSG_FAILSAVEWPINFO", "MSG_MISMATCHTYPE", "MSG_MISMATCHSIZE_M", "MSG_MISMATCHPRSN_M",
                                "MSG_STDNOTSOLID", "MSG_WPNOTSOLID", "MSG_COMPARESLOW", "MSG_COMPAREFAIL"})
            g_LangIni.SetValue("CWPBaseInfor", key, key);
        // These three are put together into the dimension report, so they get readable words and
        // the test can compare whole report lines.
        g_LangIni.SetValue("CWPBaseInfor", "sM1", "One-point");
        g_LangIni.SetValue("CWPBaseInfor", "sM2", "Two-point");
        g_LangIni.SetValue("CWPBaseInfor", "sM4", ", marks deducted");
    }
    std::string Path(const std::string& name) const { return m_root + "/" + name; }
    // Binary mode keeps line-end bytes as they are. The stream is a temporary that closes at the
    // end of its statement, so the file is complete before its path is returned.
    std::string Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    // Reads the bytes unformatted, so white space and zero bytes survive. A file that cannot be
    // opened gives an empty string.
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Saved(CWPBaseInfor wp, const std::string& name) const {
        const std::string path = Path(name);
        EXPECT_EQ(wp.SaveScore(path), 1);
        return Slurp(path);
    }
};

// Takes the body of the upload from a real milling grid's own dump, so the loader is checked
// against the writer it has to understand, and then sends the result through a save and a second
// load.
TEST_F(WorkpieceTest, AClassroomUploadReadsItsGridAndSavesAsVersionTwo) {
    CMillingWorkpiece grid;
    grid.SetBlank(0, 60, 40, 30);
    grid.CutBall({30, 28, 30}, {30, 28, 30}, 4);
    std::FILE* dump = std::tmpfile();
    ASSERT_EQ(grid.DumpGrid(dump), 1);
    // The dump leaves the file position at its end, so ftell gives the size. This has to come
    // before the rewind, which the read below needs.
    std::string body(size_t(std::ftell(dump)), '\0');
    std::rewind(dump);
    ASSERT_EQ(std::fread(body.data(), 1, body.size(), dump), body.size());
    std::fclose(dump);
    const std::string path = Put("upload.wpi", ClassroomHead().data + body);

    CWPBaseInfor wp;
    ASSERT_EQ(wp.Load(path), 1);
    EXPECT_EQ(wp.m_nVersion, 1);
    EXPECT_EQ(wp.m_sName, "Li Lei");
    EXPECT_EQ(wp.m_nCount1, 0);
    EXPECT_EQ(wp.m_dLength, 60);
    EXPECT_EQ(wp.m_dWidth, 40);
    // 200 cells over 60 mm make a cell of 0.3 mm; the count comes out of the dump, not out of the
    // size.
    EXPECT_EQ(wp.m_nCellsX, 200);
    ASSERT_TRUE(wp.HasGrid());
    // Compares value by value in storage order, so a loader that turned round the Y order would
    // fail here even with the right set of heights.
    EXPECT_TRUE(std::equal(wp.m_pHeights.begin(), wp.m_pHeights.end(), grid.m_heights.begin(), grid.m_heights.end()));
    EXPECT_LT(*std::min_element(wp.m_pHeights.begin(), wp.m_pHeights.end()), 30) << "the cut";
    // The corner lies far outside the ball of radius 4 around (30, 28), so it must still have the
    // blank's full height.
    EXPECT_EQ(wp.NodeHeight(0, 0), 30);
    EXPECT_EQ(wp.m_pNodeMarks.size(), grid.m_colours.size());

    // Saves over the version 1 upload itself. The reload has to find version 2 with the new count
    // and score, and the grid and marks unchanged.
    wp.m_nCount1 = 7;
    wp.m_dScore = 55;
    ASSERT_EQ(wp.SaveScore(path), 1);
    CWPBaseInfor again;
    ASSERT_EQ(again.Load(path), 1);
    EXPECT_EQ(again.m_nVersion, 2);
    EXPECT_EQ(again.m_nCount1, 7);
    EXPECT_EQ(again.m_dScore, 55);
    EXPECT_EQ(again.m_pHeights, wp.m_pHeights);
    EXPECT_EQ(again.m_pNodeMarks, wp.m_pNodeMarks);
}

// Feeds the loader bodies that are cut short or announce more than they hold. A refused file
// returns 0 and leaves no name, grid or profile; an oversized remark or an empty grid alone does
// not refuse it.
TEST_F(WorkpieceTest, LoadKeepsOnlyWholeFiles) {
    const std::string head = ClassroomHead().data;
    // The node count is passed apart from nx and ny so that a header can promise more than
    // follows. A node takes 24 bytes: grid(1, 1, 4) is complete with 2 x 2 nodes, while grid(4, 4,
    // 24) is one short of its 25.
    auto grid = [](int32_t nx, int32_t ny, size_t nodes) {
        Bytes b;
        b.Put<int32_t>(0).Put(4.0).Put(4.0).Put(10.0).Put<int32_t>(9).Put(nx).Put(ny);
        b.data += std::string(nodes * 24, '\0');
        return b;
    };
    // The remark follows the grid as a length and its bytes. These two sit on either side of the
    // limit: 99999 is kept, 100000 is dropped while the file still loads.
    const std::string remark99999 = Bytes(grid(1, 1, 4)).Put<int32_t>(99999).data + std::string(99999, 'r');
    const std::string remark100000 = Bytes(grid(1, 1, 4)).Put<int32_t>(100000).data + std::string(100000, 'r');
    Bytes turned;
    // After four doubles and an integer come the contour count 1, the hole flag 0 and the vertex
    // count 2. The next line adds the two vertices (0, 10) and (20, 10).
    turned.Put(20.0).Put(10.0).Put(0.0).Put(0.0).Put<int32_t>(0).Put<int32_t>(1).Put<int32_t>(0).Put<int32_t>(2);
    turned.Put(0.0).Put(10.0).Put(20.0).Put(10.0);
    // A profile record takes 72 bytes and there must be one per vertex, so two here. The case with
    // a single record is refused.
    const std::string profile = turned.data + std::string(2 * 72, 'm');
    const struct {
        const char* what;
        std::string body;
        int result;
        size_t remark, nodes, vertices;
    } cases[] = {
        {"remark of 99 999 bytes kept", remark99999, 1, 99999, 4, 0},
        {"remark of 100 000 bytes ignored", remark100000, 1, 0, 4, 0},
        {"nx = 0 leaves the grid empty", grid(0, 4, 0).data, 1, 0, 0, 0},
        {"a grid of more nodes than the file holds", grid(4, 4, 24).data, 0, 0, 0, 0},
        {"a grid of 10^12 nodes", grid(999999, 999999, 1).data, 0, 0, 0, 0},
        {"a turned part with two profile records", "", 1, 0, 0, 2},
        {"a cut profile", turned.data.substr(0, turned.data.size() - 8), 0, 0, 0, 0},
        {"profile records missing", turned.data + std::string(72, 'm'), 0, 0, 0, 0},
        {"a contour count past the end", Bytes().Put(20.0).Put(10.0).Put(0.0).Put(0.0).Put<int32_t>(0).Put<int32_t>(1 << 30).data, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The case table does not say its kind, so the first 8 bytes decide. A turned body starts
        // with the double 20.0, a grid body with eight zero bytes (the integer 0 and the low half
        // of 4.0). An empty body stands for the complete turned profile.
        const bool isTurned = c.body.empty() || c.body.compare(0, 8, turned.data, 0, 8) == 0;
        const std::string bytes = (isTurned ? ClassroomHead(1).data : head) + (c.body.empty() ? profile : c.body);
        CWPBaseInfor wp;
        // Starts with a remark already present: a load has to replace or clear it, also when the
        // file is refused or its own remark is ignored.
        wp.m_strRemark = "old";
        EXPECT_EQ(wp.Load(Put("case.wpi", bytes)), c.result) << c.what;
        EXPECT_EQ(wp.m_strRemark.size(), c.remark) << c.what;
        EXPECT_EQ(wp.m_pHeights.size(), c.nodes) << c.what;
        EXPECT_EQ(wp.m_pProfileRecords.size(), c.vertices) << c.what;
        EXPECT_EQ(wp.m_sName, c.result ? "Li Lei" : "") << c.what << ": a refused file loads nothing";
    }
    CWPBaseInfor wp;
    EXPECT_EQ(wp.Load(Path("missing.wpi")), 0);
}

// Covers two effects of a save: what it changes in the object afterwards, and what is left on disk
// when it fails.
TEST_F(WorkpieceTest, SavingAScoreKeepsTheUploadWhenItCannotBeWritten) {
    CWPBaseInfor turned = Turned(Cylinder());
    turned.m_dTurnB = 3;
    turned.m_dTurnC = 5;
    turned.m_dLength = 100;
    const std::string path = Path("turned.wpi");
    ASSERT_EQ(turned.SaveScore(path), 1);
    // SaveScore moves m_dTurnB to m_dTurnD in memory, but only after writing. The object and its
    // file differ from then on, so saving the same object again would not write the same values.
    EXPECT_EQ(turned.m_dTurnD, 3);
    EXPECT_EQ(turned.m_dTurnB, 0);
    CWPBaseInfor read;
    ASSERT_EQ(read.Load(path), 1);
    EXPECT_EQ(read.m_dTurnB, 3) << "the file holds the value before the move";
    EXPECT_EQ(read.m_pProfile.contours.front().vertices.size(), 4u);

    // The whole file is compared byte for byte. The save writes to a file beside the upload first,
    // and a directory now occupies that name, so the upload must not have been touched when the
    // save returns 0.
    const std::string before = Slurp(path);
    fs::create_directory(path + ".saving");  // the file beside cannot be made
    EXPECT_EQ(read.SaveScore(path), 0);
    EXPECT_EQ(Slurp(path), before);
}

// Stores the same received stream twice. The position stands at the end after fputs and is not
// reset between the calls, yet both copies must hold the full six bytes.
TEST_F(WorkpieceTest, AReceivedUploadIsStoredUnderAFreshName) {
    std::FILE* received = std::tmpfile();
    std::fputs("WPDATA", received);
    std::string first, second, message;
    ASSERT_EQ(CWPBaseInfor::SaveReceived(received, &message, &first), 1);
    ASSERT_EQ(CWPBaseInfor::SaveReceived(received, &message, &second), 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(Slurp(first), "WPDATA");
    EXPECT_EQ(Slurp(second), "WPDATA");
    const fs::path folder = fs::path(first).parent_path();
    // Replaces the storage folder by a plain file of the same name, so the folder can neither be
    // used nor created. The first two stored files go with it, which is why they are read before
    // this.
    fs::remove_all(folder);
    std::ofstream(folder.string()) << "a file where the folder belongs";
    EXPECT_EQ(CWPBaseInfor::SaveReceived(received, &message), 0);
    EXPECT_EQ(message, "MSG_FAILSAVEWPINFO");
    // The stream still belongs to the caller after successful and failed stores, so it is closed
    // here once.
    std::fclose(received);
}

// Runs one pair of blocks per case. The four results are the over-cut area and volume, then the
// area and volume of material left, as shares of the standard.
TEST_F(WorkpieceTest, MilledBlocksCompareNodeByNode) {
    // The block covers 4 x 4 = 16 of area and holds 16 x 10 = 160, and a node stands for one cell
    // of 1 x 1. A node 0.002 too low therefore gives 1/16 for the area and 0.002/160 for the
    // volume.
    const double A = 16, V = 160, cell = 1;
    const struct {
        const char* what;
        std::function<void(CWPBaseInfor& wp, CWPBaseInfor& standard)> change;
        int result;
        std::string message;
        double o1, o2, o3, o4;
    } cases[] = {
        {"untouched", [](auto&, auto& s) { SetNode(s, 1, 1, 9); }, 1, "", 1, 1, 1, 1},
        {"cut only at X index nx", [](auto& w, auto&) { SetNode(w, 4, 2, 8); }, 1, "", 1, 1, 1, 1},
        {"cut only at Y index 0", [](auto& w, auto&) { SetNode(w, 2, 0, 8); }, 1, "", 1, 1, 1, 1},
        {"0.0005 low is equal", [](auto& w, auto& s) { SetNode(s, 1, 1, 9); SetNode(w, 1, 1, 8.9995); }, 1, "", 0, 0, 0, 0},
        {"0.002 low is over-cut", [](auto& w, auto& s) { SetNode(s, 1, 1, 9); SetNode(w, 1, 1, 8.998); }, 1, "",
         cell / A, 0.002 * cell / V, 0, 0},
        {"material left", [](auto& w, auto& s) { SetNode(s, 2, 3, 9); SetNode(w, 2, 3, 9.5); }, 1, "", 0, 0, cell / A, 0.5 * cell / V},
        {"kinds differ", [](auto& w, auto&) { w.m_nKind = 1; }, 0, "MSG_MISMATCHTYPE", 0, 0, 0, 0},
        {"kind 2", [](auto& w, auto& s) { w.m_nKind = s.m_nKind = 2; }, 0, "MSG_MISMATCHTYPE", 0, 0, 0, 0},
        {"sizes differ", [](auto& w, auto&) { w.m_dWidth = 4.002; }, 0, "MSG_MISMATCHSIZE_M", 0, 0, 0, 0},
        {"a standard of size 0", [](auto& w, auto& s) { w.m_dHeight = s.m_dHeight = 0; }, 0, "MSG_MISMATCHSIZE_M", 0, 0, 0, 0},
        {"grid sizes differ", [](auto& w, auto&) { w = Block(4, 2); }, 0, "MSG_MISMATCHPRSN_M", 0, 0, 0, 0},
        {"a workpiece without grid", [](auto& w, auto&) { w.m_pHeights.clear(); }, 0, "MSG_MISMATCHPRSN_M", 0, 0, 0, 0},
        {"a mesh standard and a grid", [](auto&, auto& s) { s.m_pMesh = std::make_shared<WorkpieceMesh>(Cube(4)); s.m_pHeights.clear(); },
         0, "MSG_MISMATCHPRSN_M", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CWPBaseInfor wp = Block(), standard = Block();
        c.change(wp, standard);
        std::string message;
        // Starts from 9 so that a result which is not written shows up. A refused comparison has
        // to set all four to 0 as well.
        double o[4] = {9, 9, 9, 9};
        EXPECT_EQ(wp.CompareWithStandard(standard, message, o[0], o[1], o[2], o[3]), c.result) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
        const double expected[4] = {c.o1, c.o2, c.o3, c.o4};
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(o[k], expected[k], 1e-12) << c.what << " o" << k + 1;
    }
}

// Uses cubes of side 1 and 2 sharing a corner, so the differences can be worked out by hand, and
// swaps the roles to tell over-cut from material left.
TEST_F(WorkpieceTest, MeshesCompareByTheirSolidsDifferences) {
    CWPBaseInfor wp = Block(), standard = Block();
    wp.m_nVersion = standard.m_nVersion = 3;
    wp.m_pHeights.clear();
    standard.m_pHeights.clear();
    standard.m_pMesh = std::make_shared<WorkpieceMesh>(Cube(2));  // area 24, volume 8
    wp.m_pMesh = std::make_shared<WorkpieceMesh>(Cube(1));        // area 6, volume 1
    std::string message;
    double o[4];
    // The workpiece lacks 7 of the standard's 8: over-cut, against 21 of its 24 of surface (the
    // three faces the two share at the corner bound nothing).
    ASSERT_EQ(wp.CompareWithStandard(standard, message, o[0], o[1], o[2], o[3]), 1) << message;
    EXPECT_NEAR(o[0], 21.0 / 24, 1e-9);
    EXPECT_NEAR(o[1], 7.0 / 8, 1e-9);
    EXPECT_NEAR(o[2], 0, 1e-9);
    EXPECT_NEAR(o[3], 0, 1e-9);
    // The other way round it is material left, on the 3 of the small standard's 6 inside the big one.
    ASSERT_EQ(standard.CompareWithStandard(wp, message, o[0], o[1], o[2], o[3]), 1) << message;
    EXPECT_NEAR(o[0], 0, 1e-9);
    EXPECT_NEAR(o[1], 0, 1e-9);
    EXPECT_NEAR(o[2], 3.0 / 6, 1e-9);
    // Shares are taken of the standard, here the small cube, so 7 left over a volume of 1 gives
    // 7.0. A share of material left is not limited to 1.
    EXPECT_NEAR(o[3], 7.0, 1e-9);

    // A mesh that does not close encloses nothing to compare.
    WorkpieceMesh open = Cube(1);
    // Without its last face the cube has a hole at x = 1 and bounds no volume.
    open.faces.pop_back();
    wp.m_pMesh = std::make_shared<WorkpieceMesh>(open);
    EXPECT_EQ(wp.CompareWithStandard(standard, message, o[0], o[1], o[2], o[3]), 0);
    EXPECT_EQ(message, "MSG_WPNOTSOLID");
    // Both meshes are open now, and the message names the standard: it is judged before the
    // workpiece.
    standard.m_pMesh = std::make_shared<WorkpieceMesh>(open);
    EXPECT_EQ(wp.CompareWithStandard(standard, message, o[0], o[1], o[2], o[3]), 0);
    EXPECT_EQ(message, "MSG_STDNOTSOLID");

    wp.m_pMesh = std::make_shared<WorkpieceMesh>(Cube(1));
    const std::string path = Path("mesh.wpi");
    ASSERT_EQ(wp.SaveScore(path), 1);
    CWPBaseInfor read;
    ASSERT_EQ(read.Load(path), 1);
    ASSERT_TRUE(read.HasMesh());
    EXPECT_EQ(read.m_pMesh->faces.size(), 6u);
    EXPECT_EQ(read.m_pMesh->faces[2].colour, 3);
}

// A comparison gives up once the stop of its own thread is set (the teacher cancelled the run),
// and only while that stop lives; a comparison on another thread goes on.
TEST(MeshSolids, AComparisonGivesUpAtItsThreadsStop) {
    const WorkpieceMesh standard = Cube(2), workpiece = Cube(1);
    MeshDifferences d;
    const auto compared = [&] {
        // Clears the last result first, so the zero volume checked after a stop cannot hide a
        // leftover and the 7 checked at the end must be fresh.
        d = {};
        return CompareMeshSolids(standard, workpiece, d);
    };
    std::atomic<bool> stop {true};
    {
        // The stop counts for this thread from here to the end of the block. It refers to the
        // flag, which therefore has to outlive it.
        const MeshComparisonStop listening(stop);
        EXPECT_EQ(compared(), MeshComparison::Stopped);
        EXPECT_EQ(d.overVolume, 0);
        MeshComparison elsewhere = MeshComparison::Failed;
        // The new thread has registered no stop, so the same set flag does not reach it. The join
        // comes before anything is read, since both threads write to the same d.
        std::thread([&] { elsewhere = compared(); }).join();
        EXPECT_EQ(elsewhere, MeshComparison::Done);
    }
    // The flag is still true, but its listener is gone with the block, so the comparison runs to
    // the end: 8 - 1 = 7.
    ASSERT_EQ(compared(), MeshComparison::Done);
    EXPECT_NEAR(d.overVolume, 7, 1e-9);
}

// Two workpieces with the same volume removed in different places grade differently: the
// comparison looks at where the material is, not at totals. A pocket milled beside the
// standard's own is over-cut where it lies and leaves the standard's pocket as material left; one
// milled deeper in the standard's place is over-cut only.
TEST_F(WorkpieceTest, MeshPiecesOfEqualVolumeCutInDifferentPlacesGradeDifferently) {
    // A block 4 x 4 x 10 with a pocket 1 x 1 from z0 to the top at (x, y).
    const auto pocketed = [](double x, double y, double z0) {
        const TopoDS_Shape block = BRepPrimAPI_MakeBox(4, 4, 10).Shape();
        // The tool reaches 0.5 above the block's top at 10, so the cut does not end in a face
        // lying exactly on the block's own.
        const TopoDS_Shape pocket = BRepPrimAPI_MakeBox(gp_Pnt(x, y, z0), gp_Pnt(x + 1, y + 1, 10.5)).Shape();
        CWPBaseInfor wp = Block(4, 4, 4);
        wp.m_nVersion = 3;
        wp.m_pHeights.clear();
        wp.m_pMesh = std::make_shared<WorkpieceMesh>(MeshOf(BRepAlgoAPI_Cut(block, pocket).Shape()));
        return wp;
    };
    const CWPBaseInfor standard = pocketed(0.5, 0.5, 9);
    // The plain block has 2 x 16 + 4 x 40 = 192 of surface. A pocket 1 deep adds its four walls, 4
    // in all, while its floor replaces the opening.
    const double A = 192 + 4, V = 160 - 1;  // the standard's surface and volume
    const struct {
        const char* what;
        CWPBaseInfor wp;
        double o1, o2, o3, o4;
    } cases[] = {
        {"as the standard", pocketed(0.5, 0.5, 9), 0, 0, 0, 0},
        {"the same pocket elsewhere", pocketed(2.5, 2.5, 9), 1 / A, 1 / V, 5 / A, 1 / V},
        {"the standard's pocket twice as deep", pocketed(0.5, 0.5, 8), 1 / A, 1 / V, 0, 0},
    };
    grading::GradingSettings settings;
    std::vector<double> scores;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string message;
        double o[4];
        ASSERT_EQ(c.wp.CompareWithStandard(standard, message, o[0], o[1], o[2], o[3]), 1) << message;
        const double expected[4] = {c.o1, c.o2, c.o3, c.o4};
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(o[k], expected[k], 1e-6) << "o" << k + 1;
        // Grading writes the score into the workpiece it is given, so it works on a copy of the
        // constant case.
        CWPBaseInfor graded = c.wp;
        ASSERT_TRUE(grading::GradeByStandardWorkpiece(graded, standard, settings, message)) << message;
        scores.push_back(graded.m_dScore);
    }
    EXPECT_EQ(scores[0], 100);
    // The shares add up to about 0.043 for the moved pocket and 0.011 for the deeper one, so the
    // moved pocket must lose more points.
    EXPECT_LT(scores[1], scores[2]);
    EXPECT_LT(scores[2], scores[0]);
}

// Compares half sections, but area and volume are those of the revolved parts: the cylinder has a
// volume of 2000 pi and a surface of 600 pi, the two denominators below.
TEST_F(WorkpieceTest, TurnedPartsCompareByTheirProfileDifferences) {
    CWPBaseInfor standard = Turned(Cylinder());
    std::string message;
    double o[4];
    ASSERT_EQ(Turned(Cylinder()).CompareWithStandard(standard, message, o[0], o[1], o[2], o[3]), 1);
    for (double v : o) EXPECT_NEAR(v, 0, 1e-12) << "the same profile";

    // A groove 2 deep from 5 to 10: over-cut volume pi (10^2 - 8^2) 5, of which only the groove's
    // opening lies on the standard's outline: pi (10 + 10) 5 of its surface 400 pi + 2 x 100 pi.
    const CWPBaseInfor grooved = Turned(Contour({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 8}, {5, 8}, {5, 10}, {0, 10}}));
    ASSERT_EQ(grooved.CompareWithStandard(standard, message, o[0], o[1], o[2], o[3]), 1);
    EXPECT_NEAR(o[0], 100.0 / 600, 1e-9);
    EXPECT_NEAR(o[1], 180.0 / 2000, 1e-9);
    EXPECT_NEAR(o[2], 0, 1e-12);
    EXPECT_NEAR(o[3], 0, 1e-12);
    // The other way round the groove is material left on a grooved standard.
    ASSERT_EQ(Turned(Cylinder()).CompareWithStandard(grooved, message, o[0], o[1], o[2], o[3]), 1);
    // The grooved part is the standard now, so the same 180 pi is divided by its smaller volume of
    // 1820 pi.
    EXPECT_NEAR(o[3], 180.0 / (2000 - 180), 1e-9);

    // A blank twice as thick, not yet cut: three times the standard's volume is left.
    ASSERT_EQ(Turned(Contour({{0, 0}, {20, 0}, {20, 20}, {0, 20}})).CompareWithStandard(standard, message, o[0], o[1], o[2], o[3]), 1);
    // The blank holds 20^2 x 20 = 8000 pi. Less the standard's 2000 pi, 6000 pi remain, three
    // times the standard.
    EXPECT_NEAR(o[3], 3, 1e-9);
    // A part with no profile left lacks all of the standard's material.
    ASSERT_EQ(Turned(ProfilePolygon {}).CompareWithStandard(standard, message, o[0], o[1], o[2], o[3]), 1);
    EXPECT_NEAR(o[0], 1, 1e-9);
    EXPECT_NEAR(o[1], 1, 1e-9);
    EXPECT_NEAR(o[2], 0, 1e-12);
    EXPECT_NEAR(o[3], 0, 1e-12);

    // Two vertices on the axis enclose nothing. The shares are divided by the standard's volume,
    // so such a standard is refused instead of compared.
    CWPBaseInfor flat = Turned(Contour({{0, 0}, {20, 0}}));
    EXPECT_EQ(Turned(Cylinder()).CompareWithStandard(flat, message, o[0], o[1], o[2], o[3]), 0);
    EXPECT_EQ(message, "MSG_MISMATCHSIZE_M") << "a standard without volume";
}

TEST_F(WorkpieceTest, GridRangesAndMaterialTests) {
    const struct {
        const char* what;
        int shape, cells;
        double x1, x2, y1, y2;
        int result, i0, i1, j0, j1;
    } cases[] = {
        {"inside", 0, 4, 1.5, 2.5, 0.5, 1.2, 1, 1, 3, 0, 2},
        {"beyond both ends", 0, 4, -1, 5, -1, 3.995, 1, 0, 4, 0, 4},
        {"starts past the end", 0, 4, 4.5, 5, 0, 1, 0, 0, 0, 0, 0},
        {"ends before the start", 0, 4, 0, 1, -2, -0.5, 0, 0, 0, 0, 0},
        {"round blank widened", 1, 40, -0.5, 0.5, -0.5, 0.5, 1, 7, 33, 7, 33},
        {"round blank clamped", 1, 4, -0.5, 0.5, -0.5, 0.5, 1, 0, 4, 0, 4},
    };
    for (const auto& c : cases) {
        // The size equals the cell count, so a cell is 1 mm and positions read as indices. The
        // lower end rounds down and the upper end up: 1.5 to 2.5 gives nodes 1 to 3. For the round
        // blank positions count from the centre: with 40 cells -0.5 to 0.5 gives 19 to 21, and 12
        // more nodes on either side make 7 to 33.
        CWPBaseInfor wp = Block(c.cells, c.cells, c.cells);
        wp.m_nShape = c.shape;
        int r[4] = {};
        EXPECT_EQ(wp.GetGridRange(r[0], r[1], r[2], r[3], c.x1, c.x2, c.y1, c.y2), c.result) << c.what;
        // The indices mean something only when the result is 1; the zeros in the other rows just
        // fill the table.
        if (c.result) {
            EXPECT_EQ(r[0], c.i0) << c.what;
            EXPECT_EQ(r[1], c.i1) << c.what;
            EXPECT_EQ(r[2], c.j0) << c.what;
            EXPECT_EQ(r[3], c.j1) << c.what;
        }
    }
    CWPBaseInfor block = Block();
    SetNode(block, 2, 2, 9);
    // The limits come in pairs for X, Y and Z, followed by the mark. They are offsets from the
    // point being tested, not positions.
    const CMarkPtItem probe {-0.4, 0.4, -0.4, 0.4, -0.1, 0.1, 1};
    EXPECT_EQ(block.HasMaterialNear(2, 2, 9, probe), 1);
    // The point lies inside the block, 0.5 below the surface at 9, and still gives 0: what counts
    // is the surface within the Z band, not whether there is material.
    EXPECT_EQ(block.HasMaterialNear(2, 2, 8.5, probe), 0);
    EXPECT_EQ(block.HasMaterialNear(0.2, 0.2, 10, probe), 1);

    const CWPBaseInfor cylinder = Turned(Cylinder());
    const CMarkPtItem ring {-0.1, 0.1, 0, 0, -0.1, 0.1, 1};
    EXPECT_EQ(cylinder.HasProfileNear(10, 5, ring), 1) << "on the mantle";
    EXPECT_EQ(cylinder.HasProfileNear(10.05, 5, ring), 1);
    EXPECT_EQ(cylinder.HasProfileNear(10.5, 5, ring), 0) << "0.5 above the mantle";
    EXPECT_EQ(cylinder.HasProfileNear(9.5, 5, ring), 0) << "0.5 below the mantle: the part is left oversize";
    EXPECT_EQ(cylinder.HasProfileNear(9.95, 5, ring), 1);
    // The nearest point of the mantle has an axial offset of 0, which is below the lower limit of
    // 0.05, so being at the right radius is not enough.
    EXPECT_EQ(cylinder.HasProfileNear(10, 5, {-0.1, 0.1, 0, 0, 0.05, 0.1, 1}), 0) << "outside the axial band";
}

// Checks which measurements reach the report and the sum of marks, first on a turned part and then
// on a milled grid with two bands for one line.
TEST_F(WorkpieceTest, TheDimensionCheckReportsFailingMeasurements) {
    const CWPBaseInfor cylinder = Turned(Cylinder());
    auto point = [](MarkPoint at, int axes, double mark) {
        CMarkPtInfo m;
        m.InitPoint(at, axes);
        m.AddBand({-0.1, 0.1}, {-0.1, 0.1}, {-0.1, 0.1}, mark);
        return m;
    };
    // Starts from values that cannot be results, so the check has to reset the texts and the sum
    // even if nothing fails.
    std::string textA = "x", report = "x";
    double sum = -1;
    EXPECT_EQ(cylinder.CheckDimensions({point({10.5, 0, 5}, 0, 0), point({10, 0, 5}, 0, 3)}, textA, sum, report), 1);
    EXPECT_EQ(report, "") << "a limit of 0 and a measurement that holds";
    EXPECT_EQ(sum, 0);
    EXPECT_EQ(textA, "");
    // The first point is 0.5 off the mantle and costs its 2 marks. The second is 0.04 off, within
    // the band of 0.1, so its 3 marks are not taken and it does not appear in the report.
    ASSERT_EQ(cylinder.CheckDimensions({point({10.5, 0, 5}, 0, 2), point({10.04, 0, 7.25}, 0, 3)}, textA, sum, report), 1);
    EXPECT_EQ(report, "One-point:(10.5,5.0), marks deducted:2.0\r\n");
    EXPECT_EQ(sum, 2);

    // On a block a segment along X at the top, with one node cut away under its middle.
    CWPBaseInfor block = Block(40, 40, 4);
    CMarkPtInfo line;
    line.InitLine({1, 2, 10}, {3, 2, 10}, 1);
    // The two bands are steps of the same measurement: leaving the narrow one costs 1, leaving the
    // wide one 4.
    line.AddBand({-0.01, 0.01}, {-0.01, 0.01}, {-0.1, 0.1}, 1);
    line.AddBand({-0.02, 0.02}, {-0.02, 0.02}, {-0.5, 0.5}, 4);
    ASSERT_EQ(block.CheckDimensions({line}, textA, sum, report), 1);
    EXPECT_EQ(report, "");
    // Cells are 0.1 mm, so X = 2 is node 20, and 2 ± 0.01 rounds outwards to nodes 19 to 21. All
    // nine nodes go down so that no neighbour at 10 still satisfies the band. At 9.7 the surface
    // is 0.3 too low: outside 0.1 but inside 0.5, so 1 mark is lost and not 4.
    for (int j = 19; j <= 21; ++j)
        for (int i = 19; i <= 21; ++i) SetNode(block, i, j, 9.7);
    ASSERT_EQ(block.CheckDimensions({line}, textA, sum, report), 1);
    EXPECT_EQ(report, "Two-point:(1.0,2.0,10.0),(3.0,2.0,10.0), marks deducted:1.0\r\n");
    EXPECT_EQ(sum, 1);
}

// Returns exactly what WriteMeshBlock writes. The write leaves the position at the end, which
// gives the size before the rewind.
std::string MeshBytes(const WorkpieceMesh& m) {
    std::FILE* f = std::tmpfile();
    WriteMeshBlock(f, m);
    std::string bytes(size_t(std::ftell(f)), '\0');
    std::rewind(f);
    std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return bytes;
}
// Returns an open temporary file positioned at its start. The caller has to close it, which also
// deletes it.
std::FILE* MeshFile(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

// Checks the mesh measures on a unit cube, then changes single fields of a written block to see
// which damage the reader refuses.
TEST(WorkpieceMesh, BlocksReadBackAndRefuseWhatTheyCannotHold) {
    const WorkpieceMesh cube = Cube();
    EXPECT_NEAR(MeshSurfaceArea(cube), 6, 1e-12);
    EXPECT_NEAR(MeshVolume(cube), 1, 1e-12);
    EXPECT_TRUE(MeshIsNear(cube, {0.5, 0.5, 1.5}, 0.6));
    EXPECT_FALSE(MeshIsNear(cube, {0.5, 0.5, 1.5}, 0.4));
    // The point is 0.3 and 0.4 outside two faces, so the edge between them is nearest, at 0.5.
    // Distances to the face planes alone would be too small.
    EXPECT_TRUE(MeshIsNear(cube, {1.3, 1.4, 0.5}, 0.51)) << "nearest to an edge";

    auto read = [](const std::string& bytes, WorkpieceMesh& m) {
        std::FILE* f = MeshFile(bytes);
        const bool ok = ReadMeshBlock(f, m);
        std::fclose(f);
        return ok;
    };
    const std::string whole = MeshBytes(cube);
    // Eight bytes of header, the vertex count in the second four, and 8 vertices of 24 bytes put
    // the faces at 200. There follow the face count, then for each face its vertex count and
    // indices, which is where the copies below are changed.
    const size_t faceStart = 8 + 8 * 24;
    std::string badIndex = whole, hugeCount = whole, shortFace = whole, foldedFace = whole;
    // Valid indices of the 8 vertices are 0 to 7, so 8 is the first one out of range.
    const int32_t eight = 8, huge = 1 << 29, two = 2;
    std::memcpy(&badIndex[faceStart + 4 + 4], &eight, 4);
    std::memcpy(&hugeCount[4], &huge, 4);
    std::memcpy(&shortFace[faceStart + 4], &two, 4);
    // Face 0 becomes 0, 0, 3, 3: it folds back on itself and builds no face.
    const int32_t zero = 0, three = 3;
    std::memcpy(&foldedFace[faceStart + 4 + 8], &zero, 4);
    std::memcpy(&foldedFace[faceStart + 4 + 16], &three, 4);
    // The block ends with a 4-byte marker and one double per face. Cut exactly there it is still a
    // complete block, only without values; cut 2 bytes earlier it breaks inside the colours.
    const size_t colourEnd = whole.size() - 4 - 6 * 8;
    const struct {
        const char* what;
        std::string bytes;
        bool ok, values;
    } cases[] = {
        {"written block", whole, true, true},
        {"without the marker", whole.substr(0, colourEnd), true, false},
        {"an index of V", badIndex, false, false},
        {"a vertex count past the end", hugeCount, false, false},
        {"a face of two vertices", shortFace, false, false},
        {"fewer faces built than announced", foldedFace, false, false},
        {"cut in the colours", whole.substr(0, colourEnd - 2), false, false},
        {"wrong magic", "\x5c\x04\0\0" + whole.substr(4), false, false},
    };
    for (const auto& c : cases) {
        WorkpieceMesh m;
        // A vertex put in beforehand shows whether a refused read has changed the caller's mesh.
        m.vertices.push_back({7, 7, 7});
        EXPECT_EQ(read(c.bytes, m), c.ok) << c.what;
        if (!c.ok) {
            EXPECT_EQ(m.vertices.size(), 1u) << c.what << ": untouched";
            continue;
        }
        EXPECT_EQ(m.hasValues, c.values) << c.what;
        ASSERT_EQ(m.faces.size(), 6u) << c.what;
        EXPECT_EQ(m.faces[5].indices, cube.faces[5].indices) << c.what;
        EXPECT_EQ(m.faces[5].colour, 3) << c.what;
        EXPECT_EQ(m.faces[5].value, c.values ? 0.5 : 0) << c.what;
    }
}

// Two unit cubes apart, the second's faces listed between the first's.
WorkpieceMesh TwoBodies() {
    WorkpieceMesh first = Cube(), m = Cube();
    // The second cube's vertices follow the first's as numbers 8 to 15, moved by 3 in X so the
    // bodies share nothing. That is why its face indices get 8 added below.
    for (const MeshVertex& v : first.vertices) m.vertices.push_back({v.x + 3, v.y, v.z});
    m.faces.clear();
    for (size_t f = 0; f < 6; ++f) {
        MeshFace a = first.faces[f], b = first.faces[f];
        for (int32_t& i : b.indices) i += 8;
        // The colours name the body and the face: 0 to 5 for the first, 10 to 15 for the second.
        // They show later which list position each face took its colour from.
        a.colour = int32_t(f);
        b.colour = int32_t(10 + f);
        m.faces.push_back(a);
        m.faces.push_back(b);
    }
    return m;
}

TEST(WorkpieceMesh, BodiesAreMeshesInTheOrderOfTheirFirstFace) {
    WorkpieceMesh read;
    std::FILE* f = MeshFile(MeshBytes(TwoBodies()));
    ASSERT_TRUE(ReadMeshBlock(f, read));
    std::fclose(f);
    ASSERT_EQ(read.MeshCount(), 2u);
    // The range is half open: the second body has faces 6 to 11.
    EXPECT_EQ(read.MeshFaces(1), std::make_pair(size_t(6), size_t(12)));
    // The file gave the faces interleaved: they are grouped by mesh, and the colour list applies
    // in that order.
    std::vector<int32_t> colours;
    for (const MeshFace& face : read.faces) colours.push_back(face.colour);
    EXPECT_EQ(colours, (std::vector<int32_t> {0, 10, 1, 11, 2, 12, 3, 13, 4, 14, 5, 15}));
    // Face 6 is the second body's first face, whose first index 0 became 8. The faces were
    // regrouped while the colours stayed in file order.
    EXPECT_EQ(read.faces[6].indices[0], 8);
    EXPECT_NEAR(MeshVolume(read), 2, 1e-9);

    // What the server writes reads back in its own order, colours and all.
    WorkpieceMesh again;
    f = MeshFile(MeshBytes(read));
    ASSERT_TRUE(ReadMeshBlock(f, again));
    std::fclose(f);
    // The faces are grouped already, so this time reading does not move them and the colours stay
    // with their faces.
    for (size_t k = 0; k < read.faces.size(); ++k) {
        EXPECT_EQ(again.faces[k].indices, read.faces[k].indices) << k;
        EXPECT_EQ(again.faces[k].colour, read.faces[k].colour) << k;
    }

    // The holder: a read becomes current, a copy is the caller's, a borrowed mesh is not freed.
    f = MeshFile(MeshBytes(read));
    ASSERT_TRUE(ReadMeshBlock(f));
    std::fclose(f);
    // The copy has to be taken before the release, after which there is no current mesh left to
    // copy.
    std::unique_ptr<WorkpieceMesh> copy = CloneCurrentMesh();
    ReleaseMeshes();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->MeshCount(), 2u);
    EXPECT_FALSE(CloneCurrentMesh());
    SetCurrentMesh(copy.get());
    EXPECT_EQ(CurrentMesh(), copy.get());
    SetCurrentMesh(nullptr);
    // Clearing the current mesh only drops the pointer. The faces are still there because the copy
    // belongs to this test.
    EXPECT_EQ(copy->faces.size(), 12u);
    f = MeshFile("\x5c\x04\0\0");
    EXPECT_FALSE(ReadMeshBlock(f));
    std::fclose(f);
    EXPECT_EQ(CurrentMesh(), nullptr);
}

TEST(WorkpieceMesh, FaceColoursComeFromTheTableByTheLowByte) {
    // Only column 4, the red of the colour expected, is filled, in the first and last row, so a
    // wrong row or column gives 0.
    float table[25][8] = {};
    table[0][4] = 0.25f;
    table[24][4] = 0.75f;
    const float fallback[4] = {1, 2, 3, 4};
    const struct {
        int32_t colour;
        // Colours 1 to 25 select rows 0 to 24. 257 has the low byte 1 and so takes row 0, while 0,
        // 26 and -2 (low byte 254) select no row and take the fallback. -1 has a fixed colour of
        // its own with an alpha of 0.5.
        float red;
    } cases[] = {{0, 1}, {26, 1}, {-2, 1}, {-1, 0.35f}, {1, 0.25f}, {25, 0.75f}, {257, 0.25f}};
    for (const auto& c : cases) EXPECT_EQ(MeshFaceColour(c.colour, fallback, table)[0], c.red) << c.colour;
    EXPECT_EQ(MeshFaceColour(-1, fallback, table)[3], 0.5f);
}

TEST(WorkpieceMesh, TheProximityTreeAgreesWithAScan) {
    // A bumpy sheet of quads: every face goes through the tessellator.
    WorkpieceMesh sheet;
    const int n = 30;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) sheet.vertices.push_back({double(i), double(j), std::sin(i * 0.7) * std::cos(j * 0.4)});
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Vertices are numbered along j first, 31 to a row, so a + n + 1 is the neighbour in
            // i. The four corners are generally not in one plane.
            const int32_t a = i * (n + 1) + j;
            sheet.faces.push_back({{a, a + n + 1, a + n + 2, a + 1}, 0, 0});
        }
    // The flat sheet would measure 30 x 30 = 900, so the bumps must make it larger.
    EXPECT_GT(MeshSurfaceArea(sheet), n * n);
    // A fixed seed gives the same points in every run, so a failure can be repeated. The product
    // wraps at 32 bits, and the upper 24 bits divided by 2^24 give a number from 0 up to but not
    // including 1.
    uint32_t seed = 7;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1 << 24);
    };
    int near = 0;
    for (int k = 0; k < 2000; ++k) {
        const MeshVertex p {next() * 34 - 2, next() * 34 - 2, next() * 4 - 2};
        const double d = next() * 1.5;
        const bool expected = MeshIsNearByScan(sheet, p, d);
        near += expected;
        ASSERT_EQ(MeshIsNear(sheet, p, d), expected) << p.x << " " << p.y << " " << p.z << " within " << d;
    }
    // Agreement means little if nearly all points give the same answer, so both near and far must
    // occur often among the 2000.
    EXPECT_GT(near, 200);
    EXPECT_LT(near, 1800);
}

// Covers the plane geometry under the turned comparison: segments, orientation, revolved measures,
// the file form and polygon differences.
TEST(ProfileGeometry, SegmentsContoursAndRevolvedMeasures) {
    EXPECT_EQ(PointOnSegment(0, 0, 10, 0, 5, 0), 1);
    EXPECT_EQ(PointOnSegment(0, 0, 10, 0, 5, 0.001), 0);
    EXPECT_EQ(PointOnSegment(0, 0, 10, 0, 11, 0), 0);
    double nx = 0, ny = 0;
    // Position tells where the nearest point lies: 0 within the segment, -1 before its start, -10
    // for a segment too short to have a direction, such as the one of 0.00005 below.
    int position = 9;
    EXPECT_DOUBLE_EQ(NearestOnSegment2(0, 0, 10, 0, 5, 3, nx, ny, position), 3);
    EXPECT_EQ(position, 0);
    EXPECT_DOUBLE_EQ(nx, 5);
    EXPECT_DOUBLE_EQ(NearestOnSegment2(0, 0, 10, 0, -2, 0, nx, ny, position), 2);
    EXPECT_EQ(position, -1);
    NearestOnSegment2(0, 0, 0.00005, 0, 1, 1, nx, ny, position);
    EXPECT_EQ(position, -10);

    ProfilePolygon square = Contour({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_EQ(ContourArea(square.contours[0]), 1.0f);
    ProfilePolygon clockwise = Contour({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    EXPECT_EQ(ContourArea(clockwise.contours[0]), -1.0f);
    OrientContours(clockwise);
    EXPECT_EQ(ContourArea(clockwise.contours[0]), 1.0f);

    const ProfilePolygon cylinder = Cylinder();
    EXPECT_NEAR(PolygonVolume(cylinder), 2000 * kPi, 1e-9);
    // The volume carries the sign of the winding, so a clockwise contour counts negative.
    // OrientContours above is what makes an outer contour positive.
    EXPECT_NEAR(PolygonVolume(Contour({{0, 10}, {20, 10}, {20, 0}, {0, 0}})), -2000 * kPi, 1e-9);
    EXPECT_NEAR(PolygonSurfaceArea(cylinder), 400 * kPi + 2 * 100 * kPi, 1e-9);
    // The contour has only two vertices and closes itself, so its line runs along the mantle there
    // and back and the 400 pi counts twice.
    EXPECT_NEAR(RevolvedContactArea(cylinder, Contour({{0, 10}, {20, 10}})), 2 * 400 * kPi, 1e-9)
        << "both ways along the outline";
    EXPECT_NEAR(RevolvedContactArea(cylinder, Contour({{0, 0}, {20, 0}})), 0, 1e-12) << "on the axis";

    ProfilePolygon two = cylinder;
    two.contours.push_back({1, {{5, 2}, {6, 2}, {6, 3}}});
    std::FILE* f = std::tmpfile();
    ASSERT_TRUE(WritePolygon(f, two));
    std::rewind(f);
    ProfilePolygon read;
    ASSERT_TRUE(ReadPolygon(f, read));
    std::fclose(f);
    ASSERT_EQ(read.contours.size(), 2u);
    EXPECT_EQ(read.contours[1].hole, 1);
    EXPECT_EQ(read.contours[1].vertices[2].y, 3);

    ProfilePolygon difference;
    EXPECT_TRUE(PolygonDifference(cylinder, ProfilePolygon {}, difference));
    ASSERT_EQ(difference.contours.size(), 1u) << "nothing taken away";
    EXPECT_NEAR(PolygonVolume(difference), 2000 * kPi, 1e-6);
    EXPECT_TRUE(PolygonDifference(ProfilePolygon {}, cylinder, difference));
    EXPECT_TRUE(difference.contours.empty()) << "nothing to take from";
    // A coordinate of 1e300 is more than the difference can work with. It must report failure, so
    // callers have to check the result before using the polygon.
    EXPECT_FALSE(PolygonDifference(Contour({{0, 0}, {1e300, 0}, {0, 1}}), cylinder, difference));
}

}  // namespace
