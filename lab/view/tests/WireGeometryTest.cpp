/*
 * Exercises CEDevicePLine from laying points to drawing: each test builds a small wire, runs one
 * operation on it and compares the whole path as text. The fixture sets the draw height and the
 * ortho switch before a test and restores them after it, so one test's globals do not reach the
 * next. Drawing is checked through a renderer that writes the calls it receives into a log string,
 * and a small shell subclass supplies the exam state.
 */
#include "lab/core/LabShell.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "lab/view/LabRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The casts cut towards zero, so 0.5 reads as 0 and small errors vanish. The height is left out,
// which is why a test that cares about z reads the point itself.
std::string Path(const CEDevicePLine& wire) {
    std::string text;
    for (const auto& p : wire.GetPoints()) text += "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
    return text;
}

// Both flags are 0, so the points stay where they are given, diagonals included, even though the
// fixture turns ortho wiring on.
void Lay(CEDevicePLine& wire, std::initializer_list<std::pair<double, double>> points) {
    for (const auto& [x, y] : points) {
        const double p[3] = {x, y, 0};
        wire.AddPoint(p, 0, 0);
    }
}

class WireGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_height = g_wireDrawHeight;
        m_ortho = g_orthoWiring;
        g_wireDrawHeight = 5.0f;
        g_orthoWiring = 1;
    }
    void TearDown() override {
        g_wireDrawHeight = m_height;
        g_orthoWiring = m_ortho;
        // The exam shell is a local of its test. Dropping the pointer here keeps the next test
        // from reaching an object that is gone.
        CLabShell::Install(nullptr);
    }
    float m_height = 0;
    int m_ortho = 0;
};

TEST_F(WireGeometryTest, LayingSnapsJoinsAndTakesTheDrawHeight) {
    CEDevicePLine wire;
    Lay(wire, {{0, 0}});
    const double click[3] = {10, 3, 99};
    // From (0,0) the click is 10 away in X and 3 in Y; the smaller distance is flattened, giving
    // (10,0). The clicked height 99 gives way to the draw height 5.
    wire.AddPoint(click, 1, 0);
    EXPECT_EQ(Path(wire), "(0,0)(10,0)");
    EXPECT_EQ(wire.GetPoints().back().z, 5.0);
    // The same click without the snap flag keeps its Y of 3; the last flag joins the point to the
    // bend group of the one before it.
    wire.AddPoint(click, 0, 1);
    EXPECT_EQ(Path(wire), "(0,0)(10,0)(10,3)");
    EXPECT_EQ(wire.GetPoints()[2].id, wire.GetPoints()[1].id);  // joined: one bend group
    EXPECT_EQ(wire.GetActivePoint(), 2);

    RaiseDrawHeight();  // the first wire of a run lies at 10, the fourth at 25
    EXPECT_EQ(g_wireDrawHeight, 10.0f);
    RaiseDrawHeight(), RaiseDrawHeight(), RaiseDrawHeight();
    EXPECT_EQ(g_wireDrawHeight, 25.0f);
    AddDrawHeight(20), AddDrawHeight(-20);
    EXPECT_EQ(g_wireDrawHeight, 25.0f);

    const double to[3] = {12, 40, 0};
    // Against (10,0) the target is 2 off in X and 40 off in Y, so X returns to 10 and Y is taken.
    EXPECT_EQ(wire.MoveLastPoint(to, 1), 1);
    EXPECT_EQ(Path(wire), "(0,0)(10,0)(10,40)");  // snapped against the point before
    wire.SetActivePoint(0);
    const double first[3] = {-3, 1, 0};
    EXPECT_EQ(wire.MoveActivePoint(first, 1), 1);
    EXPECT_EQ(Path(wire), "(-3,0)(10,0)(10,40)");  // the first point snaps against the second
    wire.SetActivePoint(7);
    // Index 7 lies past the three points, so the move reports 0.
    EXPECT_EQ(wire.MoveActivePoint(first, 1), 0);
}

TEST_F(WireGeometryTest, BendsAreInsertedDeletedAndDragged) {
    CEDevicePLine one;
    Lay(one, {{0, 0}});
    const double click[3] = {5, 1, 0};
    EXPECT_EQ(one.InsertPoint(click, -1, 0, 0), 0);  // one point: nothing to click on

    CEDevicePLine wire;
    wire.SetRadius(2);
    Lay(wire, {{0, 0}, {100, 0}, {100, 100}});
    const double onSecond[3] = {101.5, 50, 0};
    // The click is 1.5 beside the segment at x = 100, inside the radius of 2. The new bend is put
    // on the segment itself, at (100,50), and becomes the hover point.
    ASSERT_EQ(wire.InsertPoint(onSecond, -1, 0, 0), 1);
    EXPECT_EQ(Path(wire), "(0,0)(100,0)(100,50)(100,100)");
    EXPECT_EQ(wire.GetHoverPoint(), 2);
    const double nearPoint[3] = {99, 49, 0};
    // (99,49) is about 1.4 from the bend just made, against a limit of 4.
    EXPECT_EQ(wire.InsertPoint(nearPoint, -1, 0, 0), 0);  // within twice the radius of a point
    const double far[3] = {50, 30, 0};
    // 30 from the first segment and 50 from the upright ones: too far from both.
    EXPECT_EQ(wire.InsertPoint(far, -1, 0, 0), 0);

    // Ends are never hover points unless asked for.
    const double atEnd[3] = {0.5, 0.5, 0};
    EXPECT_EQ(wire.HitTestPoint(atEnd, 0), 0);
    EXPECT_EQ(wire.HitTestPoint(atEnd, 1), 1);
    EXPECT_EQ(wire.GetHoverPoint(), 0);

    // The bend group of the first point goes, the first point stays.
    CEDevicePLine group;
    const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, c[3] = {10, 10, 0};
    group.AddPoint(a, 0, 0);
    // The join flag on b and c puts them in the group of a. The fourth point starts a group of its
    // own and so survives the removal.
    group.AddPoint(b, 0, 1);
    group.AddPoint(c, 0, 1);
    group.AddPoint(a, 0, 0);
    group.SetActivePoint(0);
    group.RemoveActivePointGroup();
    EXPECT_EQ(Path(group), "(0,0)(0,0)");
    EXPECT_EQ(group.GetActivePoint(), 0);
}

TEST_F(WireGeometryTest, DraggingSnapsBetweenTheNeighbours) {
    // The pointer position, the ortho switch, and the expected middle point after truncation to
    // whole numbers.
    struct Case { double vx, vy; bool ortho; int x, y; };
    const Case cases[] = {
        {2, 9, true, 2, 10},   // |vy - q.y| below the radius
        {0.5, 0.5, true, 0, 0},  // within the radius of p: the pointer itself, truncated here
        {1, 9.5, true, 0, 10}, // near p's x and q's y
        {6, 1, true, 6, 0},    // near p's y
        {30, 40, true, 10, 40}, // none near: the smallest distance (q's x) decides
        {2, 9, false, 2, 9},
    };
    // The neighbours are p = (0,0) and q = (10,10), with a radius of 2. For (30,40) the distances
    // are 30 and 40 to p, 20 and 30 to q; 20 is the smallest, so X becomes 10 and Y stays 40.
    for (const Case& c : cases) {
        g_orthoWiring = c.ortho;
        CEDevicePLine wire;
        wire.SetRadius(2);
        Lay(wire, {{0, 0}, {5, 5}, {10, 10}});
        wire.SetHoverPoint(1);
        const double v[3] = {c.vx, c.vy, 0};
        ASSERT_EQ(wire.DragHoverPoint(v, 1), 1) << c.vx << "," << c.vy;
        EXPECT_EQ(int(wire.GetPoints()[1].x), c.x) << c.vx << "," << c.vy;
        EXPECT_EQ(int(wire.GetPoints()[1].y), c.y) << c.vx << "," << c.vy;
        // A drag made with the second argument 1 ends the hover, so a further drag needs a new
        // hover point.
        EXPECT_EQ(wire.GetHoverPoint(), -1);
    }
    g_orthoWiring = 1;
    CEDevicePLine wire;
    Lay(wire, {{0, 0}, {5, 5}});
    wire.SetHoverPoint(1);
    const double v[3] = {7, 7, 0};
    EXPECT_EQ(wire.DragHoverPoint(v, 0), 0);  // an end has no neighbour on both sides
}

TEST_F(WireGeometryTest, EndsFollowAndPathsTurn) {
    CEDevicePLine wire;
    Lay(wire, {{0, 0}, {50, 0}, {50, 50}, {100, 50}});
    const double delta[3] = {1, 2, 0};
    // The two ends stay on their terminals while the bends between them move; a wire of two points
    // has no bends and gives 0.
    EXPECT_EQ(wire.MoveInnerPoints(delta), 1);
    EXPECT_EQ(Path(wire), "(0,0)(51,2)(51,52)(100,50)");
    CEDevicePLine two;
    Lay(two, {{0, 0}, {10, 0}});
    EXPECT_EQ(two.MoveInnerPoints(delta), 0);

    const double terminal[3] = {0, 0, 0};
    wire.OrientToEnd(terminal, "ROUND", 4, 0, 0);  // the last point is not on it: reversed
    EXPECT_EQ(Path(wire), "(100,50)(51,52)(51,2)(0,0)");
    // The last point now lies on the terminal, so a second call leaves the order alone.
    wire.OrientToEnd(terminal, "ROUND", 4, 0, 0);
    EXPECT_EQ(Path(wire), "(100,50)(51,52)(51,2)(0,0)");
    EXPECT_EQ(wire.GetActivePoint(), 3);

    // The bounds start inside out, so the first point replaces all four.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    EXPECT_EQ(wire.ExtendBounds(minX, maxX, minY, maxY), 1);
    EXPECT_EQ(minX, 0); EXPECT_EQ(maxX, 100); EXPECT_EQ(maxY, 52);
}

TEST_F(WireGeometryTest, CablePathFromItsPlugs) {
    CEDevicePLine cable;
    cable.GetLeftEnds().resize(2);
    cable.GetLeftEnds()[0].m_offset[0] = 10;
    cable.GetLeftEnds()[1].m_offset[0] = 30;
    cable.GetLeftEnds()[1].m_offset[1] = 20;
    cable.GetRightEnds().resize(1);
    CCableSocket& right = cable.GetRightEnds()[0];
    right.m_attach[0] = 5;
    right.m_angle = 90;  // the attach point turns to (0, 5)
    right.m_offset[0] = 100;
    // The left end is the mean of the plug offsets (10,0) and (30,20), which is (20,10). The right
    // end is the offset (100,0) plus the turned attach point (0,5).
    cable.BuildCablePath();
    ASSERT_EQ(cable.GetPointCount(), 2);
    EXPECT_DOUBLE_EQ(cable.GetPoints()[0].x, 20);
    EXPECT_DOUBLE_EQ(cable.GetPoints()[0].y, 10);
    // A tolerance is needed because the cosine of 90 degrees does not come out as exactly 0.
    EXPECT_NEAR(cable.GetPoints()[1].x, 100, 1e-9);
    EXPECT_NEAR(cable.GetPoints()[1].y, 5, 1e-9);
}

// Turns drawing into text that can be compared. The overrides with empty bodies leave no trace in
// the log.
struct Recorder : CLabRenderer {
    void SetMaterial(const float rgba[4]) override {
        // Each colour part is written as whole tenths: green (0, 1, 0) reads M0100 and white reads
        // M101010.
        log += "M" + std::to_string(int(rgba[0] * 10)) + std::to_string(int(rgba[1] * 10)) + std::to_string(int(rgba[2] * 10));
    }
    void PushTranslate(double, double, double) override {}
    void PopFrame() override {}
    void FillPolygon(const std::vector<Point2>&) override {}
    void LineLoop(const std::vector<Point2>&, float) override {}
    void EnableStipple(int, unsigned short pattern) override { log += pattern == 0xF0F0 ? " dash" : " ?"; }
    void DisableStipple() override { log += " solid"; }
    void LineStrip(const std::vector<Point3>& points) override { log += " strip" + std::to_string(points.size()); }
    void TubeSegment(const Point3&, const Point3&, double) override { log += " tube"; }
    void Band(const Point3&, const Point3&, double) override { log += " band"; }
    void Disc(const Point3&, double, int segments) override { log += " disc" + std::to_string(segments); }
    std::string log;
};

// The variant is a plain field so that a test can change it between two draws of the same wire.
struct ExamShell : CLabShell {
    bool IsExamScreen() const override { return true; }
    int GetLabVariant() const override { return variant; }
    int variant = 2;
};

TEST_F(WireGeometryTest, DrawingByPassColourAndMarks) {
    CEDeviceLinkSocket a(nullptr), b(nullptr);
    a.SetSignalName("X1");
    b.SetSignalName("x1");
    CEDevicePLine wire;
    wire.AttachSocket(&a);
    wire.AttachSocket(&b);
    Lay(wire, {{0, 0}, {10, 0}, {10, 10}});

    Recorder ordinary;
    wire.Draw(ordinary, 0);
    // X1 and x1 count as equal, so letter case does not matter. Three points make two tubes.
    EXPECT_EQ(ordinary.log, "M0100 tube tube solid");  // same signal name at both ends: green
    Recorder wrongPass;
    // An unselected wire is drawn in pass 0 and a selected one in pass 1; the other pass draws
    // nothing.
    wire.Draw(wrongPass, 1);
    EXPECT_EQ(wrongPass.log, "");

    wire.SetSelected(1);
    wire.SetHoverPoint(1);
    Recorder selected;
    wire.Draw(selected, 1);
    // Selected, the wire is white and made of bands, and the hover point adds a disc of 24
    // segments.
    EXPECT_EQ(selected.log, "M101010 band band disc24 solid");
    wire.SetSelected(0);

    b.SetSignalName("X2");
    ExamShell exam;
    CLabShell::Install(&exam);
    wire.MarkAdded();
    Recorder dashed;
    wire.Draw(dashed, 0);
    EXPECT_EQ(dashed.log, " dashM1011 strip3 solid");  // own red colour, dashed, and undashed after
    exam.variant = 1;
    wire.MarkRemoved();
    Recorder hidden;
    wire.Draw(hidden, 0);
    EXPECT_EQ(hidden.log, "");  // a removed wire is not shown in this exam variant
}

}  // namespace
