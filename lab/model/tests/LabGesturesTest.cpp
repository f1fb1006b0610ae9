// The model's side of the mouse gestures: dragging and turning the selected element with the
// overlap refusal, the grab offset, operating a device's switch or button, and moving a wire's
// end to another terminal.
#include "LabFileTestSupport.h"

#include "common/IniFile.h"
#include "lab/core/MachineBoxLayout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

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

// A wire's end on the remembered terminal goes onto another one, path and height kept; a
// terminal that is no end of the wire, or one the wire already ends on, changes nothing.
TEST(LabGestures, WireEndReselectedOntoAnotherTerminal) {
    LabFileFixture f;
    CTestDevice* a = f.Add("DZ47_63_C1", 0, 0);
    CTestDevice* b = f.Add("DZ47_63_C1", 100, 0);
    ASSERT_TRUE(a && b && a->GetSocketCount() > 1 && b->GetSocketCount() > 1);
    CEDeviceLinkSocket *a0 = a->GetSocket(0), *a1 = a->GetSocket(1), *b0 = b->GetSocket(0), *b1 = b->GetSocket(1);
    const auto lay = [&](CEDeviceLinkSocket* from, CEDeviceLinkSocket* to) {
        double start[3], end[3];
        f.model.GetSocketPosition(from->GetId(), start);
        f.model.GetSocketPosition(to->GetId(), end);
        const int wire = f.model.NewWire(0x0000FF, 0.75);
        f.model.AddWirePoint(wire, start, 0, 0);
        f.model.AddWirePoint(wire, start, 0, 0);
        f.model.FinishWire(wire, end, 0);
        f.model.LinkWireSockets(wire, from->GetId(), to->GetId());
        return wire;
    };
    const int wire = lay(a0, b0);
    const CEDevicePLine* line = f.model.FindLine(wire);
    ASSERT_TRUE(line && line->GetEndA() == a0 && line->GetEndB() == b0);
    const struct {
        CEDeviceLinkSocket* remembered;
        int target;
    } refused[] = {
        {a1, b1->GetId()}, {b0, a0->GetId()}, {b0, b0->GetId()}, {nullptr, b1->GetId()}, {b0, 987654},
    };
    for (const auto& c : refused) {
        f.model.SetRememberedSocket(c.remembered);
        f.model.SetNeedsRedraw(0);
        EXPECT_EQ(f.model.ReselectWireEnd(wire, c.target), 0) << c.target;
        EXPECT_EQ(f.model.IsModified(), 0);
    }
    EXPECT_EQ(f.model.ReselectWireEnd(-1, b1->GetId()), 0);
    EXPECT_TRUE(line->GetEndA() == a0 && line->GetEndB() == b0);

    f.model.SetRememberedSocket(b0);
    f.host.rows.clear();
    ASSERT_EQ(f.model.ReselectWireEnd(wire, b1->GetId()), 1);
    EXPECT_TRUE(line->GetEndA() == a0 && line->GetEndB() == b1);
    EXPECT_EQ(b0->GetWireCount(), 0);
    EXPECT_EQ(b0->IsWired(), 0);
    EXPECT_EQ(b1->GetWireCount(), 1);
    EXPECT_EQ(b1->IsWired(), 1);
    double at[3];
    ASSERT_TRUE(f.model.GetSocketPosition(b1->GetId(), at));
    EXPECT_EQ(line->GetPoints().back().x, at[0]);
    EXPECT_EQ(line->GetPoints().back().y, at[1]);
    EXPECT_EQ(line->GetPoints().back().z, line->GetPoints().front().z);
    EXPECT_EQ(f.model.IsModified(), 1);
    EXPECT_TRUE(f.model.IsResetRequested());
    // The library bar's row of the wire names its new end.
    EXPECT_EQ(f.host.rows, std::vector<std::string>{"link " + std::to_string(wire) + " [] " + b1->FormatFullName(true) +
                                                     " " + a0->FormatFullName(true)});

    // A wire laid from a terminal back onto itself keeps its other end there.
    const int loop = lay(a1, a1);
    f.model.SetRememberedSocket(a1);
    ASSERT_EQ(f.model.ReselectWireEnd(loop, b0->GetId()), 1);
    EXPECT_TRUE(f.model.FindLine(loop)->GetEndA() == b0 && f.model.FindLine(loop)->GetEndB() == a1);
    EXPECT_EQ(a1->GetWireCount(), 1);
    EXPECT_EQ(a1->IsWired(), 1);
}

// An arrow-key nudge is a change of the lab like a drag: the lab asks to be saved before it goes.
TEST(LabGestures, NudgeCountsAsAChangeOnlyWhenSomethingMoved) {
    LabFileFixture f;
    CTestDevice* a = f.Add("DZ47_63_C1", 0, 0);
    CTestDevice* b = f.Add("DZ47_63_C1", 100, 0);
    ASSERT_TRUE(a && b);
    const int wire = f.model.NewWire(0x0000FF, 0.75);
    for (const double x : {0.0, 50.0, 100.0}) {
        const double point[3] = {x, -80, 0};
        ASSERT_TRUE(f.model.AddWirePoint(wire, point, 0, 0));
    }
    const struct {
        const char* what;
        int kind, id;
        double dx;
        bool moved;
    } cases[] = {
        {"device nudged", 1, a->GetEID(), 10, true},
        {"device nudged onto the other one", 1, a->GetEID(), 85, false},
        {"wire's bend nudged", 2, wire, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(f.model.SelectItem(c.kind, c.id), 1);
        f.model.SetNeedsRedraw(0);
        const double delta[3] = {c.dx, 0, 0};
        EXPECT_EQ(f.model.NudgeSelection(delta), c.moved);
        EXPECT_EQ(f.model.IsModified(), c.moved ? 1 : 0);
    }
}

// Two breakers side by side and an open meter, for the probe gestures.
struct ProbeLab {
    ProbeLab() : a(f.Add("DZ47_63_C1", 0, 0)), b(f.Add("DZ47_63_C1", 100, 0)) {}
    bool Ready() const { return a && b && a->GetSocketCount() > 0 && b->GetSocketCount() > 0; }
    LabFileFixture f;
    CFakeMeter meter;
    CTestDevice* a;
    CTestDevice* b;
};

TEST(LabGestures, ProbeHeldPutOnATerminalAndDropped) {
    ProbeLab lab;
    ASSERT_TRUE(lab.Ready());
    LabFileFixture& f = lab.f;
    CTestDevice* b = lab.b;
    CTestDevice* a = lab.a;
    // A connector on the second device: probes do not measure there.
    auto* plug = new CEDeviceLinkSocket(b);
    plug->SetId(-1);
    ASSERT_TRUE(plug->LoadDefinition("CB", "F2", "XS1", "0", "XS1"));
    b->AddSocket(plug);
    const int terminal = a->GetSocket(0)->GetId();

    EXPECT_FALSE(f.model.HoldProbe(3));
    EXPECT_FALSE(f.model.PutProbeOnSocket(1, terminal));  // no probe elements yet
    // Taking a probe drops a half-laid wire.
    const int wire = f.model.NewWire(0x0000FF, 0.75);
    ASSERT_TRUE(f.model.HoldProbe(1));
    EXPECT_EQ(f.model.FindLine(wire), nullptr);
    EXPECT_EQ(f.model.GetProbe(0).held, 1);
    EXPECT_EQ(f.model.GetProbe(1).held, 0);
    ASSERT_TRUE(f.model.GetProbe(0).element && f.model.GetProbe(1).element);
    // The two probes are told apart by their element ids.
    EXPECT_NE(f.model.GetProbe(0).element->GetEID(), f.model.GetProbe(1).element->GetEID());

    const double pointer[3] = {40, -30, 0};
    EXPECT_TRUE(f.model.MoveHeldProbe(pointer));
    EXPECT_DOUBLE_EQ(f.model.GetProbe(0).element->GetPosition()[0], 40);
    EXPECT_EQ(f.model.GetProbe(0).IsActive(), 1);  // drawn while it follows the pointer

    const struct {
        int probe, socket;
        bool put;
    } cases[] = {{1, plug->GetId(), false}, {1, 987654, false}, {2, terminal, true}, {1, terminal, true}};
    for (const auto& c : cases) EXPECT_EQ(f.model.PutProbeOnSocket(c.probe, c.socket), c.put) << c.socket;
    double at[3];
    ASSERT_TRUE(f.model.GetSocketPosition(terminal, at));
    const MeterProbe& red = f.model.GetProbe(0);
    EXPECT_EQ(red.held, 0);
    EXPECT_EQ(red.IsAttached(), 1);
    EXPECT_EQ(red.socketId, terminal);
    EXPECT_DOUBLE_EQ(red.element->GetPosition()[0], at[0]);
    EXPECT_DOUBLE_EQ(red.element->GetPosition()[1], at[1]);
    EXPECT_FALSE(f.model.MoveHeldProbe(pointer));  // none in the hand now
    // Moving the device takes the probe along.
    ASSERT_EQ(f.model.SelectItem(1, a->GetEID()), 1);
    const double there[3] = {0, -60, 0};
    ASSERT_TRUE(f.model.DragSelectedElement(there, 0, 0));
    EXPECT_DOUBLE_EQ(red.element->GetPosition()[1], at[1] - 60);

    // Lifted again and dropped into the meter: the probe is gone from the lab.
    EXPECT_EQ(f.model.DetachProbeFromElement(red.element->GetEID()), 1);
    ASSERT_TRUE(f.model.HoldProbe(1));
    f.model.DropProbe(1);
    EXPECT_EQ(red.IsActive(), 0);
    EXPECT_EQ(red.socketId, 0);
}

// A probe on a device that is deleted goes back into the meter, where it can be taken again;
// the probe on a device that stays is left where it is.
TEST(LabGestures, ProbeOnADeletedDeviceReturnsToTheMeter) {
    ProbeLab lab;
    ASSERT_TRUE(lab.Ready());
    LabFileFixture& f = lab.f;
    CFakeMeter& meter = lab.meter;
    const int onGone = lab.a->GetSocket(0)->GetId(), onStays = lab.b->GetSocket(0)->GetId();
    CTestDevice* gone = lab.a;
    ASSERT_TRUE(f.model.HoldProbe(1));
    ASSERT_TRUE(f.model.PutProbeOnSocket(1, onGone));
    ASSERT_TRUE(f.model.HoldProbe(2));
    ASSERT_TRUE(f.model.PutProbeOnSocket(2, onStays));
    meter.probeOut[0] = meter.probeOut[1] = true;
    meter.reading = 7.0;

    ASSERT_EQ(f.model.DeleteDevice(gone->GetEID()), 1);
    const MeterProbe& red = f.model.GetProbe(0);
    const MeterProbe& black = f.model.GetProbe(1);
    EXPECT_FALSE(meter.probeOut[0]);
    EXPECT_EQ(red.IsActive(), 0);
    EXPECT_LE(red.socketId, 0);
    EXPECT_DOUBLE_EQ(meter.reading, 0.0);  // nothing is measured with one probe in the holder
    EXPECT_TRUE(meter.probeOut[1]);
    EXPECT_EQ(black.socketId, onStays);
    EXPECT_EQ(black.IsAttached(), 1);
    // The returned probe is taken and put down again.
    ASSERT_TRUE(f.model.HoldProbe(1));
    EXPECT_TRUE(f.model.PutProbeOnSocket(1, onStays));
}

TEST(LabGestures, CablePluggedEndByEnd) {
    LabFileFixture f;
    CTestDevice* a = f.Add("DZ47_63_C1", 0, 0);
    CTestDevice* b = f.Add("DZ47_63_C1", 100, 0);
    ASSERT_TRUE(a && b && a->GetSocketCount() > 0);
    // Connectors on the second device: the cable's plug CN1 (TYPE 0) needs a female CN1.
    auto connector = [&](const char* direction, const char* name) {
        auto* socket = new CEDeviceLinkSocket(b);
        socket->SetId(-1);
        EXPECT_TRUE(socket->LoadDefinition("CB", direction, name, "0", name));
        b->AddSocket(socket);
        return socket->GetId();
    };
    const int male = connector("M2", "CN1"), otherName = connector("F2", "CN2"), female = connector("F2", "cn1");
    const int plain = a->GetSocket(0)->GetId();
    EXPECT_EQ(f.model.PlugPendingCable(female), 0);  // no cable pending
    const double pointer[3] = {50, 50, 0};
    ASSERT_TRUE(f.model.UpdateCablePreview("TESTCABLE", pointer));
    const size_t lines = f.model.GetLines().size();

    const struct {
        int socket;
        int result;
    } clicks[] = {
        {plain, 0},       // the plug is no bare wire end
        {male, 0},        // same name, but a male connector wants a typed plug
        {otherName, 0},   // another connector
        {female, 1},      // the plug goes in, whatever the case of its name
        {female, 0},      // the bare end 0V does not go into a connector, which is taken anyway
        {plain, 1},       // 0V
        {plain, 2},       // 24V on the same terminal: the cable is complete
        {plain, 0},       // nothing pending any more
    };
    for (const auto& c : clicks) EXPECT_EQ(f.model.PlugPendingCable(c.socket), c.result) << c.socket;
    EXPECT_EQ(f.model.GetDrawingLine(), nullptr);
    ASSERT_EQ(f.model.GetLines().size(), lines + 1);
    const CEDevicePLine* cable = f.model.GetLines().back().get();
    EXPECT_TRUE(cable->IsCable());
    EXPECT_EQ(cable->IsAddedMark(), 1);
    EXPECT_TRUE(cable->AreAllEndsPlugged());
    EXPECT_TRUE(f.model.IsWireCable(cable->GetLineId()));
    EXPECT_TRUE(f.model.IsSocketUsedByWire(female));
    EXPECT_FALSE(f.model.IsSocketUsedByWire(male));
    EXPECT_EQ(a->GetSocket(0)->GetWireCount(), 2);  // one cable, two of its wire ends
    EXPECT_EQ(f.model.IsModified(), 1);
}

TEST(LabGestures, LastBendRemovedAndWireQueries) {
    LabFileFixture f;
    CTestDevice* a = f.Add("DZ47_63_C1", 0, 0);
    CTestDevice* b = f.Add("DZ47_63_C1", 100, 0);
    ASSERT_TRUE(a && b);
    double start[3], end[3];
    ASSERT_TRUE(f.model.GetSocketPosition(a->GetSocket(0)->GetId(), start));
    ASSERT_TRUE(f.model.GetSocketPosition(b->GetSocket(0)->GetId(), end));
    const int wire = f.model.NewWire(0x0000FF, 0.75);
    f.model.AddWirePoint(wire, start, 0, 0);
    f.model.AddWirePoint(wire, start, 0, 0);
    const double bend1[3] = {20, -50, 0}, bend2[3] = {60, -50, 0}, pointer[3] = {80, -20, 0};
    f.model.MoveActivePoint(wire, bend1, 0);
    f.model.AddWirePoint(wire, bend1, 0, 0);
    f.model.MoveActivePoint(wire, bend2, 0);
    f.model.AddWirePoint(wire, bend2, 0, 0);
    f.model.MoveActivePoint(wire, pointer, 0);
    const CEDevicePLine* line = f.model.FindLine(wire);
    ASSERT_TRUE(line);
    // Start, two bends, the moving end: the bends go one by one, start and moving end stay.
    const int counts[] = {3, 2};
    for (int count : counts) {
        ASSERT_TRUE(f.model.RemoveLastBend(wire));
        EXPECT_EQ(line->GetPointCount(), count);
        EXPECT_DOUBLE_EQ(line->GetPoints().back().x, pointer[0]);
        EXPECT_DOUBLE_EQ(line->GetPoints().front().x, start[0]);
    }
    EXPECT_FALSE(f.model.RemoveLastBend(wire));
    EXPECT_FALSE(f.model.RemoveLastBend(-1));
    // The moving end still follows the pointer.
    EXPECT_TRUE(f.model.MoveActivePoint(wire, end, 0));
    EXPECT_DOUBLE_EQ(line->GetPoints().back().x, end[0]);

    // A finished wire: its bend is hit only while it is selected; its end names are known.
    f.model.MoveActivePoint(wire, bend1, 0);
    f.model.AddWirePoint(wire, bend1, 0, 0);
    f.model.FinishWire(wire, end, 0);
    f.model.LinkWireSockets(wire, a->GetSocket(0)->GetId(), b->GetSocket(0)->GetId());
    EXPECT_FALSE(f.model.HitWireKnot(bend1, 0));
    ASSERT_EQ(f.model.SelectItem(2, wire), 1);
    EXPECT_TRUE(f.model.HitWireKnot(bend1, 0));
    EXPECT_FALSE(f.model.HitWireKnot(pointer, 0));
    std::string first, second;
    ASSERT_TRUE(f.model.GetWireEndTexts(wire, first, second));
    EXPECT_NE(first.find(a->GetSocket(0)->FormatFullName(false)), std::string::npos);
    EXPECT_NE(second.find(b->GetSocket(0)->FormatFullName(false)), std::string::npos);
    EXPECT_FALSE(f.model.GetWireEndTexts(987654, first, second));
    EXPECT_FALSE(f.model.IsWireCable(wire));
}

// Two mounting areas side by side: blocks 10 x 10 at x 0, 100, 200 and y 0, 100, ducts between.
std::unique_ptr<CMachineBoxLayout> Plate() {
    const std::string path = "/tmp/kt_gesture_plate_" + std::to_string(::getpid()) + ".ini";
    FILE* f = std::fopen(path.c_str(), "wb");
    const std::string text =
        "[LAYOUT]\nPTNUM=6\nPT1=0 0 5 5\nPT2=100 0 5 5\nPT3=200 0 5 5\nPT4=0 100 5 5\nPT5=100 100 5 5\nPT6=200 100 5 5\n"
        "LNNUM=7\nLN1=1 2\nLN2=2 3\nLN3=4 5\nLN4=5 6\nLN5=1 4\nLN6=2 5\nLN7=3 6\nFENUM=2\nFE1=1 6 3 5\nFE2=2 7 4 6\n";
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    CIniFile file(path);
    auto layout = std::make_unique<CMachineBoxLayout>();
    if (file.ReadFile()) layout->LoadLayout(file);
    std::remove(path.c_str());
    return layout;
}

TEST(LabGestures, WireFromOneMountingAreaToTheOtherRunsThroughTheDuct) {
    LabFileFixture f;
    CTestDevice* a = f.Add("DZ47_63_C1", 50, 50);
    CTestDevice* b = f.Add("DZ47_63_C1", 150, 50);
    ASSERT_TRUE(a && b);
    f.model.SetLayout(Plate());
    const int from = a->GetSocket(0)->GetId(), to = b->GetSocket(0)->GetId();
    double start[3], end[3], footprint[4];
    ASSERT_TRUE(f.model.GetSocketPosition(from, start));
    ASSERT_TRUE(f.model.GetSocketPosition(to, end));
    // Started on the terminal in the left area, which becomes the active one.
    const int wire = f.model.NewWire(0x0000FF, 0.75);
    f.model.AddWirePoint(wire, start, 0, 0);
    f.model.AddWirePoint(wire, start, 0, 0);
    ASSERT_TRUE(f.model.GetElementFootprint(from, footprint));
    EXPECT_EQ(f.model.SelectLayoutRegion(start, footprint), 1);
    EXPECT_FALSE(f.model.HasNoActiveContainer());
    // A click in the duct between the areas: out of the area to the duct's side and into it.
    const double inDuct[3] = {100, 30, 0};
    f.model.MoveActivePoint(wire, inDuct, 0);
    ASSERT_EQ(f.model.AddWireBend(wire, inDuct), 1);
    const CEDevicePLine* line = f.model.FindLine(wire);
    ASSERT_TRUE(line);
    ASSERT_GE(line->GetPointCount(), 3);
    EXPECT_DOUBLE_EQ(line->GetPoints()[1].x, 95);
    EXPECT_DOUBLE_EQ(line->GetPoints()[1].y, 30);
    // On the end terminal in the right area the wire is linked but stays open for its last leg.
    f.model.MoveActivePoint(wire, end, 0);
    ASSERT_EQ(f.model.FinishWireAt(wire, to, end), 2);
    EXPECT_EQ(f.model.GetPendingWireId(), wire);
    EXPECT_TRUE(f.model.IsWireLinked(wire));
    // A click in the duct from the right area routes the last leg along it.
    const double back[3] = {100, 70, 0};
    ASSERT_EQ(f.model.AddWireBend(wire, back), 1);
    EXPECT_EQ(f.model.GetPendingWireId(), -1);
    const auto& points = line->GetPoints();
    EXPECT_DOUBLE_EQ(points.front().x, start[0]);
    EXPECT_DOUBLE_EQ(points.back().x, end[0]);
    EXPECT_DOUBLE_EQ(points.back().y, end[1]);
    bool intoRightArea = false;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        SCOPED_TRACE(i);
        // Between the terminals the wire keeps to the duct and its sides.
        EXPECT_GE(points[i].x, 95);
        EXPECT_LE(points[i].x, 105);
        if (points[i].x == 105 && points[i].y == 70) intoRightArea = true;
    }
    EXPECT_TRUE(intoRightArea);
    EXPECT_EQ(a->GetSocket(0)->GetWireCount(), 1);
    EXPECT_EQ(b->GetSocket(0)->GetWireCount(), 1);
    // A linked wire left open survives a right click.
    EXPECT_FALSE(f.model.DiscardPendingWire());
    EXPECT_NE(f.model.FindLine(wire), nullptr);
}

}  // namespace
