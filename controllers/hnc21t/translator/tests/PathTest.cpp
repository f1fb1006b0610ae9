// Blocks into tool-path points: emission with tool offsets and work origins, arcs, the
// block-to-point walk and densifying.
#include "controllers/hnc21t/translator/tests/TranslatorFixture.h"

#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"
#include "machining/document/MachiningDocument.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

using Block = FanucCodeClass_HNC21T;
using Translator = CLumoCLFCommand_HNC21T;
using Point = Translator::point;

// Checks the step from parsed blocks to tool-path points without reading a whole program. Each
// test parses lines into blocks or builds points by hand, calls one stage of the translator and
// compares coordinates, point counts and codes with worked values. A block read from one line is
// usually passed into the next read, so modal codes and the tool offset number travel along the
// chain, and the order of the reads matters. Configuration and offset tables sit in the shared
// state object that the fixture holds, while points and blocks belong to each translator.
class WorkDocument : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
};

// Holds one translator per test. Tests that count points from several runs make local translators
// instead, because points pile up in m_arPoints.
class PathTest : public TranslatorFixture {
protected:
    void SetUp() override {
        TranslatorFixture::SetUp();
        // Decides the sense of G02: with 1 the points carry arc direction 1 and run from +X
        // towards +Z, with 0 they run the other way.
        m_state->m_config.clockWise = 1;
        m_state->m_config.toleranceStep = 1;
        m_translator = std::make_unique<Translator>();
    }
    void TearDown() override {
        // The translator goes before the base fixture's teardown. As a member it would otherwise
        // live until the fixture's destructor, which runs after TearDown.
        m_translator.reset();
        TranslatorFixture::TearDown();
    }
    // A block read from a line the way the translator reads it.
    Block Read(const std::string& line, Block b = Block()) {
        // b is a copy, so the caller's earlier block stays as it was. Clearing the line's own
        // fields first keeps words of the preceding line out of this one, while what is modal
        // carries over.
        b.ResetLineFields();
        EXPECT_EQ(b.CheckBlock(line, m_vars), 1) << line;
        return b;
    }
    // Stores a copy, so a test can go on using b as the base of its next line.
    void Add(const Block& b) { m_translator->m_arBlocks.push_back(std::make_unique<Block>(b)); }
    Translator& T() { return *m_translator; }
    std::unique_ptr<Translator> m_translator;
};

TEST_F(PathTest, ConstructionSetsTheReferencePoint) {
    EXPECT_EQ(m_state->m_referencePoint, (std::array<double, 3>{340.0, 0.0, 400.0}));
    // The arc point counts below rest on this tolerance; another value changes the 79 points of
    // the quarter circle.
    EXPECT_DOUBLE_EQ(T().m_dChordTol, 0.002);
}

TEST_F(PathTest, EmissionAppliesTheOffsetsInForce) {
    // X values are diameters and Z values are lengths. Number 2 gives X (20 + 4) / 2 = 12 and Z 6
    // + 2 = 8.
    for (int n : {1, 2, 99}) {
        m_state->m_xOffset[size_t(n)] = 10.0 * n;
        m_state->m_xWear[size_t(n)] = 2.0 * n;
        m_state->m_zOffset[size_t(n)] = 3.0 * n;
        m_state->m_zWear[size_t(n)] = 1.0 * n;
    }
    // Start at (5, 0, 7) with offset number 1: X + 6, Z + 4.
    Block b = Read("G00 X5 Z7 T0101");
    // The T word's number takes effect from the block after it, so the line is read again without
    // T on top of the first block.
    b = Read("G00 X5 Z7", b);
    T().EmitPoint(b, std::make_unique<Point>(0, 5, 0, 7), 0);
    // A T word with a move: the numbers before the T word.
    Block withT = Read("G01 X10 Z0 T0202", b);
    T().EmitPoint(withT, std::make_unique<Point>(1, 10, 0, 0), 0);
    // Z only: X stays the previous point's, the Z offset of number 2 is added.
    Block zOnly = Read("G01 Z-5", withT);
    T().EmitPoint(zOnly, std::make_unique<Point>(2, 0, 0, -5), 0);
    // G28: both offsets of the current number.
    Block home = Read("G28 X1 Z1", zOnly);
    T().EmitPoint(home, std::make_unique<Point>(3, 1, 0, 1), 0);
    // No motion: the previous position exactly, with the block's own codes.
    Block still = Read("M03 S500", home);
    // The 99s must not show up in the result, since a block without motion ignores the coordinates
    // handed in.
    T().EmitPoint(still, std::make_unique<Point>(4, 99, 0, 99), 0);
    ASSERT_EQ(T().m_nPointCount, 5);
    // Second row: T0202 stands in the block, yet number 1 still applies, so X is 10 + 6 and Z is 0
    // + 4. The last row repeats the G28 point.
    struct Want {
        double x, z;
    } want[] = {{11, 11}, {16, 4}, {16, -5 + 8}, {1 + 12, 1 + 8}, {13, 9}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(T().m_arPoints[i]->m_x, want[i].x);
        EXPECT_DOUBLE_EQ(T().m_arPoints[i]->m_z, want[i].z);
    }
    EXPECT_EQ(T().m_arPoints[4]->m_nSpindle, 1);
    EXPECT_EQ(T().m_arPoints[4]->m_nM, 3);

    Point p(0, 1, 0, 1);
    // Numbers outside 1 to 99 leave the point unchanged.
    for (uint8_t n : {uint8_t(255), uint8_t(0), uint8_t(100)}) {
        T().AddXOffset(n, p);
        T().AddZOffset(n, p);
    }
    EXPECT_DOUBLE_EQ(p.m_x, 1.0);
    EXPECT_DOUBLE_EQ(p.m_z, 1.0);
    // Starts at a value no lookup returns here, so the 0.0 expected for number 255 proves that the
    // call wrote it. Number 255 succeeds with radius 0, whereas 100 is refused.
    double radius = -1.0;
    m_state->m_noseRadius[7] = 0.4;
    EXPECT_EQ(T().GetNoseRadius(41, 7, &radius), 1);
    EXPECT_DOUBLE_EQ(radius, 0.4);
    EXPECT_EQ(T().GetNoseRadius(41, 255, &radius), 1);
    EXPECT_DOUBLE_EQ(radius, 0.0);
    EXPECT_EQ(T().GetNoseRadius(41, 100, &radius), 0);
}

TEST_F(PathTest, PointsTakeTheBlockCodesAndAClampedFeed) {
    Block b = Read("G01 X1 Z1 F2 M08");
    Point p(0, 0, 0, 0);
    p.SetModalState(b);
    p.SetFeed(b);
    EXPECT_EQ(p.m_cMotionG, 1);
    EXPECT_EQ(p.m_cCoolant, 8);
    // F2 is raised to the lower limit of 6, and F9000 further down is cut to 6000.
    EXPECT_FLOAT_EQ(p.m_fFeed, 6.0f);
    b = Read("G01 X1 F9000", b);
    p.SetFeed(b);
    EXPECT_FLOAT_EQ(p.m_fFeed, 6000.0f);
    b = Read("G32 Z-10 F1.5", b);
    p.SetModalState(b);
    EXPECT_FLOAT_EQ(p.m_fLead, 1.5f);
}

TEST_F(PathTest, WorkOriginOfAWorkSystem) {
    m_state->m_workCoord.m_systems[0] = {10, 0, 2};
    m_state->m_workCoord.m_systems[2] = {20, 0, 5};
    const double shift[3] = {4, 0, 1};
    // The shift occupies the last three doubles of the extension area, hence the offset counted
    // back from its end.
    std::memcpy(m_state->m_paramExtension.data() + CStateParams_HNC21T::kParamExtension - sizeof shift, shift,
                sizeof shift);
    WorkDocument doc;
    doc.SetToolOffsetVector(100, 0, 300);
    Block b = Read("G55");
    ASSERT_EQ(CMachiningDocument::Current(), &doc);
    T().SetBlockWorkOrigin(b);
    // System 0 is added to the one G55 selects, index 2. X entries are halved: 100 + (10 + 20 + 4)
    // / 2 = 117. Z is taken whole: 300 + 2 + 5 + 1 = 308.
    EXPECT_DOUBLE_EQ(b.m_dOriginX, 117.0);
    EXPECT_DOUBLE_EQ(b.m_dOriginZ, 308.0);
    Block none = Read("G01 X1");
    T().SetBlockWorkOrigin(none);
    // A block that names no work system keeps origin 0, even with a document current.
    EXPECT_DOUBLE_EQ(none.m_dOriginX, 0.0);
}

TEST_F(PathTest, QuarterCircleByCentreAndByRadius) {
    const Point start(0, 10, 0, 0);
    Block byCentre = Read("G02 X0 Z10 I-10 K0");
    T().EmitArcByCentre(1, byCentre, start, 0, 0, 10, -10, 0);
    // A chord may stray 0.002 from the circle, so at radius 10 one step is acos(9.998 / 10), about
    // 0.02 rad. The quarter circle holds 1.5708 / 0.02 = 78 whole steps, and the exact end point
    // makes 79.
    ASSERT_EQ(T().m_arPoints.size(), 79u);
    for (size_t i = 0; i < 78; ++i) {
        const Point& p = *T().m_arPoints[i];
        EXPECT_NEAR(std::hypot(p.m_x, p.m_z), 10.0, 1e-9);
        EXPECT_NEAR(std::atan2(p.m_z, p.m_x), double(i + 1) * std::acos(0.9998), 1e-9);
        EXPECT_EQ(p.m_cArcDir, 1);
    }
    EXPECT_DOUBLE_EQ(T().m_arPoints[78]->m_x, 0.0);
    EXPECT_DOUBLE_EQ(T().m_arPoints[78]->m_z, 10.0);

    Translator byRadius;
    Block r10 = Read("G02 X0 Z10 R10");
    byRadius.EmitArcByRadius(1, r10, start, 0, 0, 10);
    ASSERT_EQ(byRadius.m_arPoints.size(), 79u);
    for (size_t i = 0; i < 79; ++i) {
        EXPECT_NEAR(byRadius.m_arPoints[i]->m_x, T().m_arPoints[i]->m_x, 1e-9);
        EXPECT_NEAR(byRadius.m_arPoints[i]->m_z, T().m_arPoints[i]->m_z, 1e-9);
    }
    double cx = 1, cz = 1;
    byRadius.ArcCentreFromRadius(r10, start, cx, cz);
    EXPECT_NEAR(cx, 0.0, 1e-9);
    EXPECT_NEAR(cz, 0.0, 1e-9);

    // With the clockwise flag cleared the same code runs the other way round.
    m_state->m_config.clockWise = 0;
    Translator flipped;
    flipped.EmitArcByCentre(1, byCentre, start, 0, 0, 10, -10, 0);
    EXPECT_EQ(flipped.m_arPoints.front()->m_cArcDir, -1);
    // The start is at angle 0, so a first point below Z 0 shows the reversed direction.
    EXPECT_LT(flipped.m_arPoints.front()->m_z, 0.0);
}

TEST_F(PathTest, ArcEdgeCases) {
    // The ends and centre offsets are passed as arguments and need not agree with the words in the
    // line, as in the full circle case, where X12 stands beside an end of -1. A count of 0 means
    // the arc is dropped, without even its end point.
    struct Case {
        const char* what;
        std::string line;
        Point start;
        double ex, ez, i, k;
        bool byRadius;
        size_t points;
    } cases[] = {
        {"chord above 2R", "G02 X30 Z0 R10", Point(0, 0, 0, 0), 30, 0, 0, 0, true, 0},
        {"R 0", "G02 X10 Z0 R0", Point(0, 0, 0, 0), 10, 0, 0, 0, true, 0},
        {"ends coincide", "G02 X0 Z0 I5 K0", Point(0, 0, 0, 0), 0.0005, 0, 5, 0, false, 0},
        // Same ray about the centre: a full circle of the end's radius.
        {"full circle", "G02 X12 Z0 I10 K0", Point(0, 0, 0, 0), -1.0, 0.0, 10, 0, false,
         size_t(2 * std::numbers::pi / std::acos((11 - 0.002) / 11.0)) + 1},
        {"below one step", "G02 X10 Z0.001 I-10 K0", Point(0, 10, 0, 0), std::cos(0.01) * 10, std::sin(0.01) * 10,
         -10, 0, false, 2},
        {"R 0.0005 by radius", "G02 X0.0009 Z0 R0.0005", Point(0, 0, 0, 0), 0.0009, 0, 0, 0, true, 0},
        {"radius within the tolerance", "G02 X0.001 Z0 I0.0005 K0", Point(0, 0, 0, 0), 0.001, 0, 0.0005, 0, false,
         2},
        {"huge radius", "G02 X20000000 Z0 R10000000", Point(0, 0, 0, 0), 2e7, 0, 0, 0, true,
         size_t(Translator::kMaxArcChords) + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Translator t;
        Block b = Read(c.line);
        if (c.byRadius)
            t.EmitArcByRadius(0, b, c.start, c.ex, 0, c.ez);
        else
            t.EmitArcByCentre(0, b, c.start, c.ex, 0, c.ez, c.i, c.k);
        // Radius 0.0005 is the delicate one: (0.0005 - 0.002) / 0.0005 is -3, which acos cannot
        // take, so the step needs another rule and the points must still be finite. Radius
        // 10000000 would need some 157,000 steps for its half circle and is held to kMaxArcChords.
        EXPECT_EQ(t.m_arPoints.size(), c.points);
        for (const auto& p : t.m_arPoints) {
            EXPECT_TRUE(std::isfinite(p->m_x) && std::isfinite(p->m_z));
        }
    }
    // A negative R in the outline: the longer arc, from start to end, at the radius.
    std::vector<bHNC21TPoint> outline;
    Block longer = Read("G02 X10 Z10 R-10");
    T().SampleArcByRadius(outline, longer, Point(0, 0, 0, 0), 10, 0, 10);
    // The longer arc spans 270 degrees, about 235 steps of 0.02 rad, against 78 for the quarter
    // that positive R gives. The bounds 200 and 100 tell the two apart.
    ASSERT_GT(outline.size(), 200u);
    const bHNC21TPoint centre = {10, 0};
    for (const auto& p : outline) EXPECT_NEAR(std::hypot(p.x - centre.x, p.z - centre.z), 10.0, 1e-6);
    EXPECT_DOUBLE_EQ(outline.back().x, 10.0);
    EXPECT_DOUBLE_EQ(outline.back().z, 10.0);
    std::vector<bHNC21TPoint> shorter;
    T().SampleArcByRadius(shorter, Read("G02 X10 Z10 R10"), Point(0, 0, 0, 0), 10, 0, 10);
    EXPECT_LT(shorter.size(), 100u);
}

TEST_F(PathTest, BuildPathWalksTheBlocks) {
    Block b = Read("G00 X10 Z0");
    Add(b);
    b = Read("M03 S100", b);
    Add(b);
    b = Read("G02 X0 Z10 R10", b);
    Add(b);
    b = Read("G03 X10 Z0 I0 K-10", b);
    Add(b);
    b = Read("G32 Z-20 F2", b);
    Add(b);
    b = Read("M30", b);
    Add(b);
    b = Read("G01 X50 Z50", b);
    Add(b);
    ASSERT_EQ(T().BuildPath(), 1);
    // BuildPath uses up the blocks, so a second call would need them added again.
    EXPECT_TRUE(T().m_arBlocks.empty());
    // 1 + 1 + (78 + 1) + (78 + 1) + 1 + 1: nothing after M30.
    EXPECT_EQ(T().m_arPoints.size(), 162u);
    EXPECT_EQ(T().m_nPointCount, 162);
    EXPECT_DOUBLE_EQ(T().m_arPoints.back()->m_z, -20.0);
}

TEST_F(PathTest, RadiusArcsGetTheirCentre) {
    Block b = Read("G00 X10 Z0");
    Add(b);
    b = Read("G02 X0 Z10 R10", b);
    Add(b);
    b = Read("G01 X0 Z20", b);
    Add(b);
    T().ConvertRadiusArcs();
    EXPECT_NEAR(T().m_arBlocks[1]->m_dI, -10.0, 1e-9);
    EXPECT_NEAR(T().m_arBlocks[1]->m_dK, 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(T().m_arBlocks[1]->m_dR, 10.0);
    EXPECT_DOUBLE_EQ(T().m_arBlocks[2]->m_dI, 0.0);
}

TEST_F(PathTest, DensifyCutsMovesByTheirKind) {
    // Feed moves are cut into length / 1 pieces and rapids into length / 10, rounded down: 5.5
    // gives 5 pieces and 4 new points, 25 gives 2 pieces and 1.
    struct Case {
        const char* what;
        int motion;
        double length;
        int dwell;
        size_t inserted;
    } cases[] = {
        {"feed 5.5", 1, 5.5, 0, 4},
        {"rapid 25", 0, 25.0, 0, 1},
        {"rapid 9.9", 0, 9.9, 0, 0},
        {"feed to a dwell", 1, 3.0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Translator t;
        t.m_arPoints.push_back(std::make_unique<Point>(0, 0, 0, 0));
        auto end = std::make_unique<Point>(1, 0, 0, -c.length);
        end->m_cMotionG = uint8_t(c.motion);
        end->m_cNonModalG = c.dwell ? 4 : 0;
        t.m_arPoints.push_back(std::move(end));
        ASSERT_EQ(t.DensifyPath(), 1);
        ASSERT_EQ(t.m_arPoints.size(), 2 + c.inserted);
        EXPECT_EQ(t.m_nPointCount, int(2 + c.inserted));
        const double step = c.length / double(c.inserted + 1);
        for (size_t j = 1; j <= c.inserted; ++j) {
            EXPECT_NEAR(t.m_arPoints[j]->m_z, -step * double(j), 1e-9);
            EXPECT_EQ(t.m_arPoints[j]->m_bInserted, 1);
            EXPECT_EQ(t.m_arPoints[j]->m_nLine, 1);
            // The dwell code stays on the move's real end; copied to inserted points it would
            // pause the tool along the way.
            EXPECT_EQ(t.m_arPoints[j]->m_cNonModalG, 0);
        }
        EXPECT_EQ(t.m_arPoints.back()->m_bInserted, 0);
        EXPECT_EQ(t.m_arPoints.back()->m_cNonModalG, c.dwell ? 4 : 0);
    }
    Translator one;
    one.m_arPoints.push_back(std::make_unique<Point>(0, 0, 0, 0));
    EXPECT_EQ(one.DensifyPath(), 1);
    EXPECT_EQ(one.m_arPoints.size(), 1u);
}

TEST_F(PathTest, DensifyRefusesAnOverlongPath) {
    Translator t;
    t.m_arPoints.push_back(std::make_unique<Point>(0, 0, 0, 0));
    auto end = std::make_unique<Point>(1, 0, 0, 1e7);
    // At feed, 1e7 means ten million pieces. The refusal leaves both points in place and reports
    // one error.
    end->m_cMotionG = 1;
    t.m_arPoints.push_back(std::move(end));
    EXPECT_EQ(t.DensifyPath(), 0);
    EXPECT_EQ(t.m_arPoints.size(), 2u);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(PathTest, RecordsKeepTheirByteForm) {
    std::vector<WhileLabelId_HNC21> loops(3);
    loops[1] = {5, 10, 20};
    std::string bytes;
    SerializeRecords(loops, bytes);
    // Two bytes of record count, then three 4-byte integers per record; an outline point takes two
    // 8-byte doubles.
    EXPECT_EQ(bytes.size(), 2u + 3 * 12);
    std::vector<WhileLabelId_HNC21> back;
    ASSERT_TRUE(DeserializeRecords(bytes, back));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].endwLine, 20);
    EXPECT_EQ(back[0].whileLine, -1);
    // One byte short is rejected, and the target still holds its three records afterwards.
    EXPECT_FALSE(DeserializeRecords(bytes.substr(0, bytes.size() - 1), back));
    EXPECT_EQ(back.size(), 3u);
    std::vector<bHNC21TPoint> outline(2);
    bytes.clear();
    SerializeRecords(outline, bytes);
    EXPECT_EQ(bytes.size(), 2u + 2 * 16);
}

}  // namespace
