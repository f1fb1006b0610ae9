// The terminal: its definition grammar, identity, wires, pin slots and drawing.
#include "lab/core/LibElem.h"
#include "lab/core/SocketLog.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "lab/view/WireList.h"
#include "lab/view/tests/LabViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using S = CEDeviceLinkSocket;

// The first four fields are the strings handed to LoadDefinition, the rest is what the getters
// must return afterwards. The trailing underscore in direction_ keeps the expected number apart
// from the input letter.
struct DefinitionCase {
    const char* type;
    const char* direction;
    const char* signal;
    const char* values;
    int signalKind;
    int direction_;
    std::vector<double> levels;
    const char* definedSignal;
};

TEST(LinkSocketDefinition, PlainTerminals) {
    const DefinitionCase cases[] = {
        {"P", "O", "-", "220", S::KIND_AC, S::DIR_OUTPUT, {220}, ""},
        {"PD", "I", "-", "24", S::KIND_DC, S::DIR_INPUT, {24}, ""},
        {"PX", "T", "-", "380", S::KIND_AC, S::DIR_OUTPUT, {380}, ""},
        {"S", "B", "ESP", "24", S::KIND_SIGNAL, S::DIR_BOTH, {24}, "ESP"},
        {"SX", "O", "RUN", "24", S::KIND_SIGNAL2, S::DIR_OUTPUT, {24}, "RUN"},
        {"R", "I", "-", "", S::KIND_R, S::DIR_BOTH, {}, ""},
        {"G", "I", "-", "0", S::KIND_GROUND, S::DIR_INPUT, {0}, ""},
        {"B", "O", "-", "", S::KIND_NONE, S::DIR_BOTH, {}, ""},
        // Case matters for the first letter: "p" is no power type.
        {"p", "O", "-", "220", S::KIND_UNDEFINED, S::DIR_UNDEFINED, {220}, ""},
        {"Q", "", "-", "", S::KIND_UNDEFINED, S::DIR_UNDEFINED, {}, ""},
        {"P", "X", "-", "1/2/3/4/5/6/7", S::KIND_AC, S::DIR_UNDEFINED, {1, 2, 3, 4, 5}, ""},
        {"P", "O", "-", "0.5/24", S::KIND_AC, S::DIR_OUTPUT, {0, 24}, ""},
        {"P", "O", "-", "24/110/220", S::KIND_AC, S::DIR_OUTPUT, {24, 110, 220}, ""},
        {"P", "O", "-", "12.5", S::KIND_AC, S::DIR_OUTPUT, {12.5}, ""},
        {"gp", "I", "-", "24", S::KIND_GENERAL, S::DIR_INPUT, {}, ""},
        {"GP", "O", "-", "24", S::KIND_GENERAL, S::DIR_OUTPUT, {}, ""},
    };
    for (const DefinitionCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.direction + " " + c.values);
        // A new terminal for each row, so nothing from the previous definition can carry over.
        S s(nullptr);
        ASSERT_TRUE(s.LoadDefinition(c.type, c.direction, c.signal, c.values, "Label"));
        EXPECT_EQ(s.GetSignalKind(), c.signalKind);
        EXPECT_EQ(s.GetDirection(), c.direction_);
        // Stops the test on a wrong count, because the loop below would otherwise ask for levels
        // that were not stored.
        ASSERT_EQ(s.GetLevelCount(), static_cast<int>(c.levels.size()));
        for (size_t i = 0; i < c.levels.size(); ++i) EXPECT_DOUBLE_EQ(s.GetLevel(static_cast<int>(i)), c.levels[i]);
        EXPECT_EQ(s.GetTargetName(), c.definedSignal);
        EXPECT_EQ(s.GetLabel(), "Label");
    }
}

TEST(LinkSocketDefinition, Connectors) {
    S female(nullptr);
    // The second string reads letter and pin count, direction, pin signal, then levels split by #
    // with a name after %. So "F20/O/D/24%L1#0%M" is a female with 20 pins, output, pin signal 2,
    // level 24 named L1 and level 0 named M. For a connector the fourth string is the grid cell,
    // not a list of levels.
    ASSERT_TRUE(female.LoadDefinition("CB", "F20/O/D/24%L1#0%M", "JD1A", "3/2", "JD1A"));
    EXPECT_TRUE(female.IsConnector());
    EXPECT_EQ(female.IsFemale(), 1);
    EXPECT_EQ(female.GetPinCount(), 20);
    // Twenty slots exist, but having them is not using them: each starts free.
    EXPECT_FALSE(female.HasPinInUse());
    EXPECT_EQ(female.GetDirection(), S::DIR_OUTPUT);
    EXPECT_EQ(female.GetPinSignal(), 2);
    ASSERT_EQ(female.GetLevelCount(), 2);
    EXPECT_DOUBLE_EQ(female.GetLevel(0), 24);
    EXPECT_DOUBLE_EQ(female.GetLevel(1), 0);
    EXPECT_EQ(female.GetLevelName(0), "L1");
    EXPECT_EQ(female.GetLevelName(1), "M");
    EXPECT_EQ(female.GetConnectorName(), "JD1A");
    EXPECT_EQ(female.GetSignalName(), "JD1A");
    int a = 0, b = 0;
    female.GetGridCell(a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2);

    S male(nullptr);
    // The type is accepted in lower case too.
    ASSERT_TRUE(male.LoadDefinition("cb", "M8/I", "CN1", "4", "CN1"));
    EXPECT_EQ(male.IsFemale(), 0);
    EXPECT_EQ(male.GetPinCount(), 8);
    EXPECT_EQ(male.GetDirection(), S::DIR_INPUT);
    EXPECT_EQ(male.GetLevelCount(), 0);
    // a and b still hold 3 and 2 from the first connector, so the 0 below proves that a missing
    // second number is written as 0 and not left alone.
    male.GetGridCell(a, b);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 0);

    // The direction part without a pin-signal part: the rest is the level list.
    S plain(nullptr);
    // 24 stands where a pin signal could, but as a number it is taken as the first level.
    ASSERT_TRUE(plain.LoadDefinition("CB", "F4/T/24", "X", "1/2/3", "X"));
    EXPECT_EQ(plain.GetDirection(), S::DIR_OUTPUT);
    ASSERT_EQ(plain.GetLevelCount(), 1);
    EXPECT_DOUBLE_EQ(plain.GetLevel(0), 24);

    // At most five levels are kept.
    S many(nullptr);
    // Six levels go in; the sixth, named f, is dropped without refusing the definition, so index 4
    // is the last one and is named e.
    ASSERT_TRUE(many.LoadDefinition("CB", "F2/O/A/1%a#2%b#3%c#4%d#5%e#6%f", "X", "", "X"));
    EXPECT_EQ(many.GetLevelCount(), 5);
    EXPECT_EQ(many.GetLevelName(4), "e");
    EXPECT_EQ(many.GetPinSignal(), 1);

    // Without "/" the pin count follows the first letter; one pin when there is nothing more.
    S one(nullptr);
    ASSERT_TRUE(one.LoadDefinition("CB", "F", "X", "", "X"));
    EXPECT_EQ(one.GetPinCount(), 1);
    EXPECT_EQ(one.GetDirection(), S::DIR_BOTH);
}

// A refused definition leaves the terminal as it was built, with KIND_NONE and no pins. A pin
// count that is negative or far too large is refused, not clamped, so no slots are set up from it.
TEST(LinkSocketDefinition, DamagedDefinitionsAreRefusedAndChangeNothing) {
    for (const char* direction : {"F999999/O", "F-3/O", "M600"}) {
        SCOPED_TRACE(direction);
        S s(nullptr);
        EXPECT_FALSE(s.LoadDefinition("CB", direction, "X", "", "X"));
        EXPECT_EQ(s.GetSignalKind(), S::KIND_NONE);
        EXPECT_EQ(s.GetPinCount(), 0);
    }
    S nan(nullptr);
    // One value that is not finite refuses the whole list: the valid 24 in front of "nan" is not
    // kept either, hence the level count of 0.
    EXPECT_FALSE(nan.LoadDefinition("P", "O", "-", "24/nan", "X"));
    EXPECT_FALSE(nan.LoadDefinition("P", "O", "-", "inf", "X"));
    EXPECT_EQ(nan.GetLevelCount(), 0);
}

TEST(LinkSocket, NameIsCutOnACharacterBoundary) {
    S s(nullptr);
    // The limit is 32 bytes, not characters, so forty single bytes are cut to 32.
    s.SetLabel(std::string(40, 'A'));
    EXPECT_EQ(s.GetName(), std::string(32, 'A'));
    // 31 single bytes and a double-byte character that would end at byte 33: the character goes.
    const std::string duan = "\xb6\xcb";
    s.SetLabel(std::string(31, 'A') + duan + "B");
    EXPECT_EQ(s.GetName(), std::string(31, 'A'));
    // Here 30 bytes and the two of the character make exactly 32, so it stays whole and just the B
    // is cut.
    s.SetLabel(std::string(30, 'A') + duan + "B");
    EXPECT_EQ(s.GetName(), std::string(30, 'A') + duan);
    s.SetLabel(duan + duan);
    EXPECT_EQ(s.GetName(), duan + duan);
}

TEST(LinkSocket, IdsComeFromOneCounter) {
    S a(nullptr), b(nullptr), c(nullptr);
    // The counter is shared by all terminals and may have been advanced by other tests, so the
    // expected ids are relative to its value now.
    const int last = S::GetLastId();
    // An explicit id is taken as given and does not move the counter.
    a.SetId(5);
    EXPECT_EQ(a.GetId(), 5);
    EXPECT_EQ(S::GetLastId(), last);
    // Both 0 and -1 ask for the next free number, which is why b and c get consecutive ids.
    b.SetId(0);
    c.SetId(-1);
    EXPECT_EQ(b.GetId(), last + 1);
    EXPECT_EQ(c.GetId(), last + 2);
}

// Passing false gives the terminal's own label, true puts the owner in front with a dash. The
// owner's tip text wins over its name once it is set, with blanks and tabs at both ends removed: "
// Main \t" becomes "Main-A1".
TEST(LinkSocket, FullNameUsesTheTrimmedTipOrTheOwnerName) {
    CLibElem owner;
    owner.SetName("KM1");
    S s(&owner);
    s.LoadDefinition("P", "I", "-", "220", "A1");
    EXPECT_EQ(s.FormatFullName(false), "A1");
    EXPECT_EQ(s.FormatFullName(true), "KM1-A1");
    owner.SetTipText("  Main \t");
    EXPECT_EQ(s.FormatFullName(true), "Main-A1");
}

// The order of AddWire decides the ends: the first terminal becomes end A, the second end B. The
// wired flag follows the list, so it falls back to 0 with the last wire, and a terminal that was
// turned away never gets it.
TEST(LinkSocket, WiresAndTheWiredFlag) {
    S s(nullptr), t(nullptr), u(nullptr);
    CEDevicePLine wire, other;
    s.AddWire(&wire);
    t.AddWire(&wire);
    u.AddWire(&wire);  // a third end is not taken
    EXPECT_EQ(wire.GetEndA(), &s);
    EXPECT_EQ(wire.GetEndB(), &t);
    EXPECT_EQ(s.IsWired(), 1);
    EXPECT_EQ(u.IsWired(), 0);
    // Removing a wire the terminal does not hold reports 0 and leaves the list alone.
    EXPECT_EQ(s.RemoveWire(&other), 0);
    EXPECT_EQ(s.GetWireCount(), 1);
    EXPECT_EQ(s.RemoveWire(&wire), 1);
    EXPECT_EQ(s.IsWired(), 0);
    // This way in only puts the wire on the list and skips a second entry of the same wire, so the
    // count stays at 1.
    s.AddWireUnique(&other);
    s.AddWireUnique(&other);
    EXPECT_EQ(s.GetWireCount(), 1);
    EXPECT_EQ(other.GetEndA(), nullptr);  // no attach step
    u.RemoveWire(&wire);
    t.RemoveWire(&wire);
}

// What a terminal keeps beside each wire (intact, cable, the terminal at the other end) follows
// the wire through breaks, mends, moved ends, a cable and a terminal that goes.
TEST(LinkSocket, WireEntriesFollowTheWire) {
    // far is null both when the other end is free and when the wire is broken. intact is compared
    // as well because it tells the two apart.
    struct Seen {
        const S* far;
        bool intact;
        bool cable;
    };
    // Reads the entry by position, so the indexes below depend on the order in which the wires
    // were added and removed.
    auto entry = [](const S& s, size_t i) {
        const WireList::Entry& e = *(s.WireEntries().begin() + i);
        return Seen{S::IntactPlainFar(e), e.Intact(), e.Cable()};
    };
    auto expect = [&](const S& s, size_t i, Seen want) {
        const Seen got = entry(s, i);
        EXPECT_EQ(got.far, want.far);
        EXPECT_EQ(got.intact, want.intact);
        EXPECT_EQ(got.cable, want.cable);
    };
    S a(nullptr), b(nullptr), c(nullptr);
    CEDevicePLine wire, parallel, cable;
    a.AddWire(&wire);
    expect(a, 0, {nullptr, true, false});  // one end only yet
    b.AddWire(&wire);
    expect(a, 0, {&b, true, false});
    expect(b, 0, {&a, true, false});
    a.AddWire(&parallel);
    b.AddWire(&parallel);
    // A fault must reach the entries at both ends at once. The parallel wire joins the same two
    // terminals and has to stay intact, which shows that the state belongs to the wire and not to
    // the pair.
    wire.SetFault();
    expect(a, 0, {nullptr, false, false});
    expect(b, 0, {nullptr, false, false});
    expect(a, 1, {&b, true, false});
    wire.ClearFault();
    expect(b, 0, {&a, true, false});
    // Marking the wire removed also ends intact, and SetBroken(0) brings back both the flag and
    // the far terminal.
    wire.MarkRemoved();
    expect(a, 0, {nullptr, false, false});
    wire.SetBroken(0);
    expect(a, 0, {&b, true, false});
    // End B moved on to another terminal.
    wire.ReleaseEnd(false);
    expect(a, 0, {nullptr, true, false});
    b.RemoveWire(&wire);
    c.AddWire(&wire);
    expect(a, 0, {&c, true, false});
    expect(c, 0, {&a, true, false});
    cable.SetCable("TESTCABLE");
    a.AddWireUnique(&cable);
    expect(a, 2, {nullptr, true, true});
    {
        // This terminal asks for a wire whose ends are both taken, and then goes away. Neither
        // step may disturb the entry that a keeps for b.
        S gone(nullptr);
        gone.AddWire(&parallel);  // a third end is not taken
        gone.RemoveWire(&parallel);
    }
    expect(a, 1, {&b, true, false});
    {
        S d(nullptr);
        CEDevicePLine shortLived;
        a.AddWire(&shortLived);
        d.AddWire(&shortLived);
        expect(a, 3, {&d, true, false});
        // a drops the wire before it is destroyed, which frees position 3 again for toE below.
        a.RemoveWire(&shortLived);
    }
    // Held by pointer so that the test can end this terminal while its wire lives on.
    auto e = std::make_unique<S>(nullptr);
    CEDevicePLine toE;
    a.AddWire(&toE);
    e->AddWire(&toE);
    expect(a, 3, {e.get(), true, false});
    // Only the far terminal is gone: a's entry loses its pointer, but the wire keeps counting as
    // intact.
    e.reset();
    expect(a, 3, {nullptr, true, false});
    // Each terminal is asked to drop each wire, whether it holds it or not; a wire that is not in
    // the list just reports 0.
    for (CEDevicePLine* w : {&wire, &parallel, &cable, &toE}) {
        a.RemoveWire(w);
        b.RemoveWire(w);
        c.RemoveWire(w);
    }
}

// A terminal's wires stay in the order they were added through adds and removals, while they fit
// in the list itself and after they moved to the heap, each with its own tag.
TEST(LinkSocket, WireListKeepsTheOrderInPlaceAndOnTheHeap) {
    // Adds come first, then the steps in order. For {2, {0, -1, 1}} the list goes from wires 0, 1
    // to 1, then 1, 2, then 1 again.
    struct Case {
        int adds;
        std::vector<int> removals;  // positions in the list as it is then, -1: add one more
    };
    const Case cases[] = {
        {1, {0}},
        {2, {0, -1, 1}},
        {3, {1, -1, 0}},
        {5, {4, 0, -1, -1, 2}},
        {9, {8, 0, 3, 3, 3, 0, 0, 1, 0, -1}},
        {17, {16, 0, 7, -1, -1, 8}},
    };
    // The longest row needs 17 wires and two more for its -1 steps, 19 in all. A new row must keep
    // that sum within 24.
    CEDevicePLine wires[24];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adds);
        WireList list;
        // A plain vector goes through the same steps and serves as the model the list is checked
        // against.
        std::vector<CEDevicePLine*> expected;
        // Index of the first unused wire. It runs on from the adds into the steps, so no wire
        // enters the list twice and each tag stays unique.
        int next = 0;
        // Each wire's tag names the wire: the tag of wires[k] is k * 4 + 1.
        auto tagOf = [&](const CEDevicePLine* w) { return static_cast<uintptr_t>(w - wires) * 4 + 1; };
        // Compares by iterator, by index and through the entries, since each is a separate way
        // into the same storage. A failed ASSERT leaves this lambda, not the test, so the
        // remaining steps still run.
        auto check = [&] {
            ASSERT_EQ(list.size(), expected.size());
            EXPECT_EQ(list.empty(), expected.empty());
            EXPECT_TRUE(std::equal(list.begin(), list.end(), expected.begin(), expected.end()));
            for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list[i], expected[i]);
            size_t i = 0;
            for (const WireList::Entry& e : list.GetEntries()) {
                ASSERT_LT(i, expected.size());
                EXPECT_EQ(e.Wire(), expected[i]);
                EXPECT_EQ(e.tag, tagOf(expected[i])) << i;
                ++i;
            }
            EXPECT_EQ(i, expected.size());
        };
        // Even wires bring their tag along, odd ones go in with 0 and get it from SetTag, so both
        // ways are checked at each length.
        for (; next < c.adds; ++next) {
            // Odd wires take their tag after they are in.
            list.push_back(&wires[next], next % 2 ? 0 : tagOf(&wires[next]));
            if (next % 2) list.SetTag(&wires[next], tagOf(&wires[next]));
            expected.push_back(&wires[next]);
            check();
        }
        // Positions refer to the list as it is at that step. The row of nine empties the list
        // completely and then adds wire 9, so an emptied list must still take new wires.
        for (int at : c.removals) {
            if (at < 0) {
                list.push_back(&wires[next], tagOf(&wires[next]));
                expected.push_back(&wires[next++]);
            } else {
                list.erase(list.begin() + at);
                expected.erase(expected.begin() + at);
            }
            check();
        }
    }
}

TEST(LinkSocket, ATerminalAndAWireForgetEachOtherWhicheverGoesFirst) {
    // Held by pointer so that the test chooses which of the two is destroyed first.
    auto wire = std::make_unique<CEDevicePLine>();
    auto a = std::make_unique<S>(nullptr);
    S b(nullptr);
    a->AddWire(wire.get());
    b.AddWire(wire.get());
    // The wire loses end A only; b stays at end B and is not moved up into the free place.
    a.reset();
    EXPECT_EQ(wire->GetEndA(), nullptr);
    EXPECT_EQ(wire->GetEndB(), &b);
    // Now the wire goes first, and it has to take itself off b's list, or b would keep a pointer
    // to a destroyed wire.
    wire.reset();
    EXPECT_FALSE(b.HasWires());
}

TEST(LinkSocket, PinSlots) {
    S none(nullptr);
    // As a slot number -1 means all slots, which succeeds even when there are none; slot 0 does
    // not exist here and is refused.
    EXPECT_EQ(none.SetPinSlot(7, -1), 1);  // no slots: nothing to write, still done
    EXPECT_EQ(none.SetPinSlot(7, 0), 0);
    S s(nullptr);
    s.InitPinSlots(3);
    // -1 marks a free slot, so it cannot be stored as an id. Slot 3 below is refused because three
    // slots are numbered 0 to 2.
    EXPECT_EQ(s.SetPinSlot(-1, 0), 0);
    EXPECT_EQ(s.SetPinSlot(4, 3), 0);
    EXPECT_EQ(s.SetPinSlot(4, 1), 1);
    EXPECT_EQ(s.SetPinSlot(4, 1), 0);  // already there
    EXPECT_EQ(s.GetPinSlot(1), 4);
    // A slot outside the range reads as -1, the same as a free one.
    EXPECT_EQ(s.GetPinSlot(9), -1);
    EXPECT_EQ(s.FindLink(9, -1, 0), 0);
    // Finding an id also frees its slot: the 4 sat in slot 1, and afterwards no pin is in use.
    EXPECT_EQ(s.FindLink(4, -1, 0), 1);
    EXPECT_FALSE(s.HasPinInUse());
    EXPECT_EQ(s.FindLink(-1, 1, 0), 0);  // free already
    // Writes 6 into all three slots. The next call passes -1 as the id, which asks for slot 2
    // whatever it holds; that slot is freed and slot 0 keeps its 6.
    s.SetPinSlot(6, -1);
    EXPECT_EQ(s.FindLink(-1, 2, 1), 1);
    EXPECT_EQ(s.GetPinSlot(2), -1);
    EXPECT_EQ(s.GetPinSlot(0), 6);
    s.ClearPinSlots();
    EXPECT_FALSE(s.HasPinInUse());
}

// The two lists are independent: 3 enters the second although the first already has it. Clearing
// empties the first alone, so it takes 3 again while the second still refuses it.
TEST(LinkSocket, VisitedListsHoldEachIdOnce) {
    S s(nullptr);
    EXPECT_EQ(s.AddLinkedId(3), 1);
    EXPECT_EQ(s.AddLinkedId(3), 0);
    EXPECT_EQ(s.AddLinkedId2(3), 1);
    s.ClearLinkedIds();
    EXPECT_EQ(s.AddLinkedId(3), 1);
    EXPECT_EQ(s.AddLinkedId2(3), 0);
}

TEST(LinkSocket, DumpLines) {
    std::vector<std::string> lines;
    // The sink is global and holds a reference to lines, so it must be taken off before this test
    // returns.
    CSocketLog::SetSink([&](std::string_view channel, std::string_view line) { lines.emplace_back(line); });
    CLibElem owner;
    owner.SetEID(77);
    S plain(&owner), connector(&owner);
    // Fixed ids keep the expected text the same, whatever the shared counter stands at.
    plain.SetId(901);
    plain.SetLabel("A1");
    connector.SetId(902);
    connector.SetLabel("JD1A");
    connector.LoadDefinition("CB", "F2/O", "JD1A", "", "JD1A");
    connector.SetPinSlot(5, 0);
    plain.Dump("test");
    connector.Dump("test");
    // Taken off before the ASSERT below, which would leave the test on failure with a sink that
    // refers to a dead vector.
    CSocketLog::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    // -10000.000 is the rated value of a terminal that carries nothing. In the connector's line
    // #5#-1 lists its two slots, 5 in the first and the second free.
    EXPECT_EQ(lines[0], "NM: 901/#  -1\t\t[A1]\t-[-10000.000]-[   0])\t(EID:77)\n");
    EXPECT_EQ(lines[1], "CB: 902/[-1][#5#-1]\t[JD1A]\t-[-10000.000]-[   0])\t(EID:77)\n");
}

TEST(LinkSocketDraw, FlaggedShapesAndTheSelectedOwnersOutline) {
    CLibElem owner;
    S round(&owner);
    round.SetShape("ROUND");
    round.SetSize(10);
    const double at[3] = {1, 2, 3};
    round.SetPosition(at);

    CRecordingRenderer idle;
    // With no flag, no raise and an owner that is not modified nothing is drawn, not even an empty
    // frame.
    round.Draw(idle, false);
    EXPECT_TRUE(idle.calls.empty());

    round.SetWired(1);
    round.SetSelected(1);
    CRecordingRenderer flagged;
    round.Draw(flagged, false);
    // Two materials, then push, fill and pop. The wired colour is set first and the selected one
    // after it, so the later takes effect. The shape is lifted by 10, from z 3 to 13, and its 48
    // numbers are 24 points.
    ASSERT_EQ(flagged.calls.size(), 5u);
    EXPECT_EQ(flagged.calls[0].numbers, (std::vector<double>{1.0, 1.0, 0.1f, 1.0}));
    EXPECT_EQ(flagged.calls[1].numbers, (std::vector<double>{1, 1, 1, 1}));  // selected wins
    EXPECT_EQ(flagged.calls[2].numbers, (std::vector<double>{1, 2, 13}));
    ASSERT_EQ(flagged.calls[3].numbers.size(), 48u);
    EXPECT_DOUBLE_EQ(flagged.calls[3].numbers[0], 5.5);  // radius (10 + 1.8 truncated) / 2
    EXPECT_EQ(flagged.calls[4].what, "pop");

    // Raising draws the shape without flags and sets no material, which leaves push, fill and pop.
    // The lift is now 20, so z is 23.
    round.SetWired(0);
    round.SetSelected(0);
    CRecordingRenderer raised;
    round.Draw(raised, true);
    ASSERT_EQ(raised.calls.size(), 3u);
    EXPECT_EQ(raised.calls[0].numbers, (std::vector<double>{1, 2, 23}));

    S rect(&owner);
    rect.SetShape("RECT");
    // The first number is the height and the second the width. The outline grows each by 1: 8 + 1
    // gives x from -4.5 to 4.5, and 4 + 1 gives y from -2.5 to 2.5.
    rect.SetRectSize(4, 8);
    // The flag sits on the owner: the terminal has none of its own and is drawn with false, yet
    // its outline appears. The leading 1 in the loop's numbers is the line width.
    owner.SetModified(1);
    CRecordingRenderer outline;
    rect.Draw(outline, false);
    ASSERT_EQ(outline.calls.size(), 5u);
    EXPECT_EQ(outline.calls[0].numbers, (std::vector<double>{1.0, 0.1f, 0.1f, 1.0}));
    EXPECT_EQ(outline.calls[2].what, "loop");
    EXPECT_EQ(outline.calls[2].numbers, (std::vector<double>{1, -4.5, -2.5, 4.5, -2.5, 4.5, 2.5, -4.5, 2.5}));
    EXPECT_EQ(outline.calls[3].numbers, (std::vector<double>{1.0, 1.0, 1.0, 0.1f}));
}

}  // namespace
