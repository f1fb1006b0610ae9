// The model's side of the mouse gestures: dragging and turning the selected element with the
// overlap refusal, the grab offset, and operating a device's switch or button.
#include "LabFileTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A device whose operable part only counts how often it was switched.
class CControlDevice : public CLibElem {
public:
    CControlDevice(ControlKind kind, int releaseMs) : m_kind(kind), m_release(releaseMs) { SetEID(-1); }
    ControlKind GetControlKind() const override { return m_kind; }
    void ToggleControl() override { ++toggles; }
    int GetReleaseTime() const override { return m_release; }
    int toggles = 0;

private:
    ControlKind m_kind;
    int m_release;
};

TEST(LabGestures, DragMovesTurnsAndSnapsBackOnOverlap) {
    LabFileFixture f;
    CTestDevice* a = f.Add("DZ47_63_C1", 0, 0);
    CTestDevice* b = f.Add("DZ47_63_C1", 100, 0);
    ASSERT_TRUE(a && b);
    const double nowhere[3] = {5, 5, 0};
    EXPECT_FALSE(f.model.DragSelectedElement(nowhere, 0, 0));  // nothing selected
    ASSERT_EQ(f.model.SelectItem(1, a->GetEID()), 1);
    f.model.SetNeedsRedraw(0);

    const struct {
        double x, y;
        int turn;
        bool moved;
        double endX, endY, angle;
    } steps[] = {
        {30, 40, 0, true, 30, 40, 0},      // a plain move
        {95, 5, 0, false, 30, 40, 0},      // onto the other device: put back
        {30, 40, 0, false, 30, 40, 0},     // where it already is
        {30, 90, 1, true, 30, 40, 90},     // turned towards the point above it
        {-10, 41, 1, true, 30, 40, 180},   // left of it: half a turn
        {-10, 42, 1, false, 30, 40, 180},  // the same quarter: no change
    };
    for (const auto& s : steps) {
        const double at[3] = {s.x, s.y, 0};
        EXPECT_EQ(f.model.DragSelectedElement(at, s.turn, 0), s.moved) << s.x << " " << s.y;
        EXPECT_DOUBLE_EQ(a->GetPosition()[0], s.endX);
        EXPECT_DOUBLE_EQ(a->GetPosition()[1], s.endY);
        EXPECT_DOUBLE_EQ(a->GetRotAngle(), s.angle);
    }
    EXPECT_EQ(f.model.IsModified(), 1);
    EXPECT_DOUBLE_EQ(b->GetPosition()[0], 100);

    double offset[3];
    const double grab[3] = {33, 38, 7};
    ASSERT_TRUE(f.model.GetGrabOffset(grab, 1, a->GetEID(), offset));
    EXPECT_DOUBLE_EQ(offset[0], 3);
    EXPECT_DOUBLE_EQ(offset[1], -2);
    EXPECT_DOUBLE_EQ(offset[2], 0);
    EXPECT_FALSE(f.model.GetGrabOffset(grab, 2, a->GetEID(), offset));
    EXPECT_FALSE(f.model.GetGrabOffset(grab, 1, 987654, offset));
}

TEST(LabGestures, OperateByControlKind) {
    using K = CLibElem::ControlKind;
    const struct {
        K kind;
        bool hit;
        bool timed;
    } cases[] = {{K::None, false, false}, {K::Toggle, true, false}, {K::PushButton, true, true}};
    for (const auto& c : cases) {
        LabFileFixture f;
        auto* device = static_cast<CControlDevice*>(f.model.AddElement(std::make_unique<CControlDevice>(c.kind, 300)));
        const double at[3] = {0, 0, 0};
        int eid = 0, period = 0;
        EXPECT_FALSE(f.model.OperateSelectedElement(at, eid, period, 0));  // not selected yet
        ASSERT_EQ(f.model.SelectItem(1, device->GetEID()), 1);
        EXPECT_EQ(f.model.OperateSelectedElement(at, eid, period, 0), c.hit);
        EXPECT_EQ(eid, c.timed ? device->GetEID() : -1);
        EXPECT_EQ(period, c.timed ? 300 : -1);
        EXPECT_EQ(device->toggles, 0);  // asking operates nothing
        EXPECT_EQ(f.model.OperateSelectedElement(at, eid, period, 1), c.hit);
        EXPECT_EQ(device->toggles, c.hit ? 1 : 0);
    }
}

TEST(LabGestures, WireLaidFromTerminalToTerminalOrDiscarded) {
    LabFileFixture f;
    CTestDevice* a = f.Add("DZ47_63_C1", 0, 0);
    CTestDevice* b = f.Add("DZ47_63_C1", 100, 0);
    ASSERT_TRUE(a && b && a->GetSocketCount() > 0 && b->GetSocketCount() > 0);
    const int from = a->GetSocket(0)->GetId(), to = b->GetSocket(0)->GetId();
    double start[3], end[3];
    ASSERT_TRUE(f.model.GetSocketPosition(from, start));
    ASSERT_TRUE(f.model.GetSocketPosition(to, end));
    EXPECT_EQ(f.model.FindSocketAtPoint(start), from);
    EXPECT_EQ(f.model.FindSocketAtPoint(end), to);
    const double nowhere[3] = {50, 500, 0};
    EXPECT_EQ(f.model.FindSocketAtPoint(nowhere), -1);

    const size_t before = f.model.GetLines().size();
    const int wire = f.model.NewWire(0x0000FF, 0.75);
    EXPECT_EQ(f.model.GetPendingWireId(), wire);
    ASSERT_TRUE(f.model.AddWirePoint(wire, start, 0, 0));
    ASSERT_TRUE(f.model.AddWirePoint(wire, start, 0, 0));
    const double bend[3] = {50, 40, 0};
    EXPECT_TRUE(f.model.MoveActivePoint(wire, bend, 0));
    EXPECT_TRUE(f.model.AddWirePoint(wire, bend, 0, 0));
    EXPECT_TRUE(f.model.FinishWire(wire, end, 0));
    EXPECT_EQ(f.model.GetPendingWireId(), -1);
    ASSERT_TRUE(f.model.LinkWireSockets(wire, from, to));
    const CEDevicePLine* line = f.model.FindLine(wire);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetPointCount(), 3);
    EXPECT_EQ(line->IsAddedMark(), 1);
    EXPECT_EQ(a->GetSocket(0)->GetWireCount(), 1);
    EXPECT_EQ(b->GetSocket(0)->GetWireCount(), 1);
    EXPECT_EQ(f.model.IsModified(), 1);
    EXPECT_FALSE(f.model.LinkWireSockets(wire, from, 987654));
    EXPECT_FALSE(f.model.DiscardPendingWire());  // a finished wire stays

    // A wire cut short leaves nothing behind.
    const int second = f.model.NewWire(0x00FF00, 1.0);
    f.model.AddWirePoint(second, end, 0, 0);
    f.model.AddWirePoint(second, end, 0, 0);
    EXPECT_TRUE(f.model.DiscardPendingWire());
    EXPECT_EQ(f.model.FindLine(second), nullptr);
    EXPECT_EQ(f.model.GetLines().size(), before + 1);
    EXPECT_EQ(f.model.GetPendingWireId(), -1);
    EXPECT_FALSE(f.model.AddWirePoint(second, end, 0, 0));
}

}  // namespace
