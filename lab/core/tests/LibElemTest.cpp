// The element base: ids, display states, lookups, placement, overlap and the pin-pair query.
#include "lab/core/LabModelServices.h"
#include "lab/core/LibElem.h"
#include "lab/core/SocketLog.h"
#include "lab/core/tests/FakePicture.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Checks the element base without a renderer or a lab file: ids, change marks on contact states,
// faults, terminal lookups, moving, overlap and the pin query. Most tests build elements from a
// CFakePicture, whose rectangle gives frame, tip place and footprint, and from terminal lines in
// text form. The id counter, the active lab and the log sink are shared by the whole process, so a
// test sets what it relies on and takes back pointers to its own locals.
TEST(LibElem, EidCounter) {
    // Fixes the start so the numbers are known: 0 and -1 ask for a new id and get 41 and 42, while
    // 7 is taken as given and leaves the counter alone.
    CLibElem::SetEIDCounter(40);
    CLibElem a, b, c;
    a.SetEID(0);
    b.SetEID(-1);
    c.SetEID(7);
    EXPECT_EQ(a.GetEID(), 41);
    EXPECT_EQ(b.GetEID(), 42);
    EXPECT_EQ(c.GetEID(), 7);
    EXPECT_EQ(CLibElem::GetEIDCounter(), 42);
}

// A write that changes a state marks the block of 16 states it falls in, a pointer for writing
// every block, reads and writes of the value a state has none: the evaluation compares with its
// notes only the blocks marked, so a change that marked nothing would leave its searches on the
// old joins, and reads that marked would make it compare every block at every step.
TEST(LibElem, ContactStatesMarkTheBlocksAWriteMayHaveChanged) {
    using States = CLibElem::ContactStates;
    const struct {
        const char* access;
        std::function<void(States&)> touch;
        // One bit per block, bit number state / 16. State 59 is in block 3 and gives 8, state 33
        // in block 2 gives 4, and states 15 and 16 lie on either side of a border and give 1 + 2 =
        // 3.
        unsigned blocks;
    } rows[] = {
        {"state 0", [](States& s) { s[0] = 1; }, 1u},
        {"states 15 and 16", [](States& s) { s[15] = 1, s[16] = 1; }, 3u},
        {"state 59 by a size_t", [](States& s) { s[size_t(59)] = 1; }, 8u},
        {"state 33 counted up", [](States& s) { ++s[33]; }, 4u},
        {"a pointer", [](States& s) { s.Writable()[40] = 1; }, States::kAllBlocks},
        {"const reads", [](States& s) {
             const States& c = s;
             EXPECT_EQ(c[40] + static_cast<const int*>(c)[41] + c.Values()[42], 0);
         }, 0u},
        {"reads of writable states", [](States& s) {
             const int* values = s;
             EXPECT_EQ(s[40] + values[41] + (s[42] ? 1 : 0), 0);
         }, 0u},
        {"the value a state has", [](States& s) { s[20] = 0, s[50] = s[51]; }, 0u},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.access);
        States s;
        // Also clears the marks a new object starts with; otherwise they would hide those the row
        // makes.
        EXPECT_EQ(s.TakeTouched(), States::kAllBlocks);  // nothing noted yet
        row.touch(s);
        EXPECT_EQ(s.TakeTouched(), row.blocks);
        // Taking the marks resets them, so a second call finds none.
        EXPECT_EQ(s.TakeTouched(), 0u);
    }
}

TEST(LibElem, PictureGivesNameFramesAndTipBase) {
    CFakePicture picture("B22", 3, -10, -20, 30, 40);
    CLibElem elem;
    elem.SetEID(12);
    elem.SetPicture(&picture);
    EXPECT_EQ(elem.GetUniqueName(), "B22_12");
    EXPECT_EQ(elem.GetTypeName(), "B22");
    EXPECT_EQ(elem.GetFrameCount(), 3);
    // The tip starts at the middle of the picture: (-10 + 30) / 2 = 10 across and (-20 + 40) / 2 =
    // 10 up.
    EXPECT_DOUBLE_EQ(elem.GetTipPos()[0], 10);
    EXPECT_DOUBLE_EQ(elem.GetTipBase()[1], 10);
    std::vector<int> states;
    // One step more than there are frames, to see state 3 go back to 1; states count from 1.
    for (int i = 0; i < 4; ++i) {
        states.push_back(elem.GetDisplayState());
        elem.NextDisplayState();
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 1}));
}

TEST(LibElem, FaultMarksAndScores) {
    CLibElem elem;
    elem.SetFault();
    EXPECT_FALSE(elem.IsWorking());
    elem.SetDamaged(0);
    elem.MarkChanged();
    EXPECT_TRUE(elem.IsWorking());
    // Brings the damage back although the element was repaired just before.
    elem.RestoreFault();
    elem.ClearChanged();
    EXPECT_EQ(elem.IsDamaged(), 1);
    // ClearChanged drops the mark, not the count.
    EXPECT_EQ(elem.GetChangeCount(), 1);
    elem.SetFaultScore(-4);
    EXPECT_EQ(elem.GetFaultScore(), 0);
    elem.SetDevLinkCount(-2);
    EXPECT_EQ(elem.GetDevLinkCount(), 0);
    elem.SetDevLinks(-7, 3);
    EXPECT_EQ(elem.GetDevLinkA(), -1);
    // -7 was stored as -1, the value for no link, so asking for -1 is answered with yes. A caller
    // must not pass -1 as if it were a real link.
    EXPECT_TRUE(elem.HasDevLink(-1));
    EXPECT_FALSE(elem.HasDevLink(0));
    elem.MarkAsNew();
    EXPECT_EQ(elem.IsNew(), 1);
    EXPECT_EQ(elem.IsDamaged(), 0);
}

// An element with a round input, a rectangular terminal and a round output, moved after loading.
// Terminal places in the list are relative to the element, so A1 at (-20, 10) ends up at (80,
// 210).
class ElemWithTerminals : public testing::Test {
protected:
    void SetUp() override {
        elem.SetPicture(&picture);
        ASSERT_TRUE(elem.LoadLinkSocketsFromText(
            "ROUND A1 P I - 220 A1 -20 10 0 10\n"
            "RECT 1L1 P B - 380 L1 20 10 0 8 6\n"
            "ROUND X1$A PD O - 24 X1 0 -10 0 4\n"));
        const double origin[3] = {100, 200, 0};
        elem.MoveTo(origin);
    }
    CFakePicture picture{"KM", 2, -30, -20, 30, 20};
    CLibElem elem;
};

TEST_F(ElemWithTerminals, Lookups) {
    ASSERT_EQ(elem.GetSocketCount(), 3);
    CEDeviceLinkSocket* a1 = elem.FindSocketByName("A1");
    // Stops the test before a1 is dereferenced further down.
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(elem.FindSocketByName("a1"), nullptr);
    EXPECT_EQ(elem.FindSocketByNameNoCase("a1"), a1);
    EXPECT_EQ(elem.FindSocketByName("X1 A"), elem.GetSocket(2));
    EXPECT_EQ(elem.FindSocketById(a1->GetId()), a1);
    EXPECT_EQ(elem.GetSocket(1)->GetWidth(), 8);
    EXPECT_EQ(elem.GetSocket(1)->GetHeight(), 6);

    double p[3];
    ASSERT_EQ(elem.GetSocketPosition(a1->GetId(), p), 1);
    EXPECT_DOUBLE_EQ(p[0], 80);
    EXPECT_DOUBLE_EQ(p[1], 210);
    EXPECT_EQ(elem.GetSocketPosition(-5, p), 0);

    // The terminal square is strict: a point on its edge is outside.
    const double inside[3] = {84.9, 214.9, 0}, edge[3] = {85, 210, 0};
    EXPECT_EQ(elem.FindSocketAt(inside), a1->GetId());
    EXPECT_EQ(elem.FindSocketAt(edge), -1);
    std::string text;
    int id = 0;
    EXPECT_EQ(elem.GetSocketAt(edge, text, id), 0);
    // A failed search overwrites the id with -1 rather than leaving the 0 it was given.
    EXPECT_EQ(id, -1);
    elem.SetName("KM1");
    EXPECT_EQ(elem.GetSocketNameAt(inside, text), 1);
    EXPECT_EQ(text, "KM1-A1");
    elem.SetTipText("Main");
    ASSERT_EQ(elem.GetSocketLabel(a1->GetId(), text), 1);
    // Once there is a tip text it takes the place of the name KM1 in the label.
    EXPECT_EQ(text, "[Main]Main-A1");

    EXPECT_EQ(elem.SetSelectedSocket(a1->GetId()), 1);
    EXPECT_EQ(elem.HasSelectedSocket(), 1);
    EXPECT_EQ(elem.SetSelectedSocket(-3), 0);
    // Selecting an unknown id is not without effect: it drops the selection made before.
    EXPECT_EQ(elem.HasSelectedSocket(), 0);
    elem.SetSelectedSocket(elem.GetSocket(2)->GetId());
    // The search clears selections as it goes and stops at the terminal it finds. A1 is first, so
    // the third terminal is never reached; the unknown id below runs through the whole list and
    // clears it.
    EXPECT_EQ(elem.FindSocketClearSelection(a1->GetId()), a1);
    EXPECT_EQ(elem.GetSocket(2)->IsSelected(), 1);  // after the one found: untouched
    EXPECT_EQ(elem.FindSocketClearSelection(-3), nullptr);
    EXPECT_EQ(elem.HasSelectedSocket(), 0);
}

TEST_F(ElemWithTerminals, MoveCarriesWireEndsAndTip) {
    CEDevicePLine wire;
    CEDeviceLinkSocket* a1 = elem.GetSocket(0);
    a1->AddWire(&wire);
    // The first point lies on A1 and moves with it, from (80, 210) to (90, 205). The other end
    // belongs to no terminal of this element and stays at 300.
    wire.GetPoints() = {{80, 210, 5, 0, 0}, {300, 210, 5, 0, 1}};
    elem.MoveBy(10, -5, 0);
    EXPECT_DOUBLE_EQ(wire.GetPoints()[0].x, 90);
    EXPECT_DOUBLE_EQ(wire.GetPoints()[0].y, 205);
    EXPECT_DOUBLE_EQ(wire.GetPoints()[1].x, 300);
    EXPECT_DOUBLE_EQ(elem.GetPosition()[0], 110);
    EXPECT_EQ(elem.HasWiredSocket(), 1);
    // The wire is a local and ends before the fixture's element does, so no terminal should still
    // hold it by then.
    EXPECT_EQ(elem.RemoveWireFromSockets(&wire), 1);
    EXPECT_EQ(elem.HasWiredSocket(), 0);

    // MoveTip takes a place on the plate and stores it relative to the element, now at (110, 195,
    // 0): (120, 195, 4) becomes (10, 0, 4).
    const double tipAt[3] = {120, 195, 4};
    elem.MoveTip(tipAt, 0);  // no tip text: the label stays
    EXPECT_DOUBLE_EQ(elem.GetTipPos()[0], 0);
    elem.SetTipText("KM1");
    // With 1 as the second argument the tip base follows as well.
    elem.MoveTip(tipAt, 1);
    EXPECT_DOUBLE_EQ(elem.GetTipPos()[0], 10);
    EXPECT_DOUBLE_EQ(elem.GetTipPos()[1], 0);
    EXPECT_DOUBLE_EQ(elem.GetTipPos()[2], 4);
    EXPECT_DOUBLE_EQ(elem.GetTipBase()[0], 10);
}

TEST_F(ElemWithTerminals, SocketMarksAndReset) {
    CEDeviceLinkSocket* x1 = elem.GetSocket(2);
    x1->Initialize();
    x1->Initialize();
    // Two Initialize calls give a visit count of 1, not 2.
    EXPECT_EQ(elem.GetMaxSocketVisits(), 1);
    elem.ClearSocketMarks();
    EXPECT_EQ(elem.GetMaxSocketVisits(), 0);
    elem.ResetAllSockets();
    EXPECT_TRUE(x1->IsUnconstrained());
    elem.ResetSourcePairs();
    ASSERT_EQ(elem.GetSourcePairs().size(), 2u);  // the input A1 and the output X1
    elem.SetSourcePair(x1, elem.GetSocket(0));
    // Pairs follow the terminal order, skipping 1L1 with its direction B, so index 1 is the pair
    // of X1.
    EXPECT_EQ(elem.GetSourcePairs()[1].partner, elem.GetSocket(0));
}

// Terminals keep the order they came in, in the element itself and after they moved to the heap
// (a second list appends to the first).
TEST(LibElem, TerminalsKeepTheirOrderPastTheFewKeptInPlace) {
    for (const auto& [first, second] : std::vector<std::pair<int, int>>{{1, 0}, {6, 0}, {6, 1}, {5, 9}, {13, 20}}) {
        SCOPED_TRACE(std::to_string(first) + "+" + std::to_string(second));
        CFakePicture picture{"KM", 2, -30, -20, 30, 20};
        CLibElem elem;
        elem.SetPicture(&picture);
        // Names go on from the given number. For 5 and 9 the first list holds T0 to T4 and the
        // second T5 to T13, so a name equals its index over both loads.
        auto list = [](int from, int n) {
            std::string text;
            for (int i = from; i < from + n; ++i) text += "ROUND T" + std::to_string(i) + " B B - - T 0 0 0 4\n";
            return text;
        };
        ASSERT_TRUE(elem.LoadLinkSocketsFromText(list(0, first)));
        if (second) {
            ASSERT_TRUE(elem.LoadLinkSocketsFromText(list(first, second)));
        }
        const int n = first + second;
        ASSERT_EQ(elem.GetSocketCount(), n);
        std::vector<std::string> names, reversed;
        for (const CEDeviceLinkSocket* s : elem.GetSockets()) names.push_back(s->GetName());
        for (auto s = elem.GetSockets().rbegin(); s != elem.GetSockets().rend(); ++s) reversed.push_back((*s)->GetName());
        // Guards the indexing below; the backward walk must mirror the forward one, so with 14
        // terminals reversed[13] is T0.
        ASSERT_EQ(static_cast<int>(names.size()), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(names[i], "T" + std::to_string(i));
            EXPECT_EQ(elem.GetSocket(i)->GetName(), names[i]);
            EXPECT_EQ(reversed[n - 1 - i], names[i]);
        }
        EXPECT_EQ(elem.GetSockets().back(), elem.GetSocket(n - 1));
    }
}

TEST(LibElem, OverlapTable) {
    struct Case {
        const char* what;
        // Left, bottom, right and top of the other rectangle. In the bar row no corner of either
        // rectangle lies inside the other, so comparing corners alone would miss that overlap.
        double other[4];
        int overlaps;
    };
    // This element's rectangle is (0, 0, 10, 10).
    const Case cases[] = {
        {"same rectangle", {0, 0, 10, 10}, 1},
        {"touching edge", {10, 0, 20, 10}, 0},
        {"touching corner", {10, 10, 20, 20}, 0},
        {"corner inside", {5, 5, 15, 15}, 1},
        {"holds this one", {-5, -5, 15, 15}, 1},
        {"inside this one", {2, 2, 4, 4}, 1},
        {"apart", {20, 20, 30, 30}, 0},
        {"bar across the centre", {-5, 4, 15, 6}, 1},
    };
    CFakePicture mine("A", 1, 0, 0, 10, 10);
    CLibElem a;
    a.SetPicture(&mine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFakePicture theirs("B", 1, c.other[0], c.other[1], c.other[2], c.other[3]);
        CLibElem b;
        b.SetPicture(&theirs);
        EXPECT_EQ(a.Overlaps(&b), c.overlaps);
        // Asked both ways, because the result must not depend on which element is asked.
        EXPECT_EQ(b.Overlaps(&a), c.overlaps);
    }
    // Without a picture there is no rectangle to meet.
    CLibElem bare;
    EXPECT_EQ(a.Overlaps(&bare), 0);
}

TEST(LibElem, RotatedBounds) {
    CFakePicture picture("A", 1, 0, 0, 10, 4);
    CLibElem elem;
    elem.SetPicture(&picture);
    const double axis[3] = {0, 0, 1};
    elem.SetRotation(90, axis);
    const double at[3] = {100, 0, 0};
    elem.MoveTo(at);
    // Each value starts at the wrong extreme, so one that is not set cannot pass for a result. A
    // quarter turn takes (x, y) to (-y, x): the 10 by 4 picture then covers x from -4 to 0 and y
    // from 0 to 10, and with the element at 100 x runs from 96 to 100.
    double minX = 1e6, maxX = -1e6, minY = 1e6, maxY = -1e6;
    ASSERT_EQ(elem.GetRotatedBounds(minX, maxX, minY, maxY), 1);
    EXPECT_NEAR(minX, 96, 1e-9);
    EXPECT_NEAR(maxX, 100, 1e-9);
    EXPECT_NEAR(maxY, 10, 1e-9);
    double r[4];
    ASSERT_EQ(elem.GetFootprint(r), 1);
    // The footprint leaves the rotation out: 100 + 10 = 110, where the rotated bounds end at 100.
    EXPECT_DOUBLE_EQ(r[2], 110);
}

class LinkedPins : public CLabModelServices {
public:
    // Says yes to 3 and 4 in this order only, so pins handed over the wrong way round would fail
    // the test.
    int IsLabCableLinked(int a, int b) override { return a == 3 && b == 4; }
};

TEST(LibElem, ConnectorPinPairAsksTheActiveLab) {
    CLibElem elem;
    auto* cb = new CEDeviceLinkSocket(&elem);
    cb->LoadDefinition("CB", "F2/O", "X", "", "X");
    elem.AddSocket(cb);
    cb->SetPinSlot(3, 0);
    cb->SetPinSlot(4, 1);
    EXPECT_EQ(elem.IsConnectorPinLinked(cb), 0);  // no active lab
    LinkedPins lab;
    CLabModelServices::SetActive(&lab);
    EXPECT_EQ(elem.IsConnectorPinLinked(cb), 1);
    // The lab still says yes to 3 and 4; it is this call that changes the terminal so the pair no
    // longer counts as linked.
    cb->FindLink(4, -1, 0);
    EXPECT_EQ(elem.IsConnectorPinLinked(cb), 0);
    // The lab is a local, so the shared pointer must be cleared before it goes out of scope.
    CLabModelServices::SetActive(nullptr);
}

TEST(LibElem, PowerTraceLine) {
    std::vector<std::string> lines;
    // The line arrives as a view and is copied into a string, since a view does not own its
    // characters.
    CSocketLog::SetSink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    CFakePicture picture("KM", 1, 0, 0, 1, 1);
    CLibElem elem;
    elem.SetEID(3);
    elem.SetPicture(&picture);
    elem.UpdatePowerState();
    elem.LogPowerState("dump");
    // Done before the ASSERT below, which may leave the function early: the sink refers to the
    // local vector and must not outlive it.
    CSocketLog::SetSink(nullptr);
    // One line in total, so UpdatePowerState itself logs nothing here.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "********  KM_3(EID:3)-Power-ON  ******** \n");
}

}  // namespace
