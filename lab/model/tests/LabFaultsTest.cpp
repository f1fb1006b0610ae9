// Fault marks and repair lists, wire-end records and link partners, the device-type runs of the
// library's parameter faults, and the lab's score worked out by hand.
#include "LabModelTestSupport.h"

#include "common/AppGlobals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// A device whose self-check of its terminal pairs reports a link fault while it is miswired.
class CCheckedElem : public CTestElem {
public:
    void CheckTerminalPairs() override {
        ++checks;
        // The first number is handed back as it stands, so a report changes the second one only.
        if (miswired) SetDevLinks(GetDevLinkA(), 0);
    }
    // A new element starts out miswired and reports its fault until the test clears this.
    bool miswired = true;
    int checks = 0;
};

// Places an element and gives it the name and tip that score labels are built from: "D1" and "T1"
// come out as "D1::T1". Extra arguments go on to Place.
template <class T = CTestElem, class... Args>
T* Named(CEDeviceLabModel& model, const char* name, const char* tip, Args&&... args) {
    T* e = Place<T>(model, std::forward<Args>(args)...);
    e->SetName(name);
    e->SetTipText(tip);
    return e;
}

using Line = std::tuple<int, int, int, std::string>;

// Flattens the score records into tuples, so one comparison covers kind, points, label and order.
// The lines keep the model's order, and an expected list has to follow it.
std::vector<Line> ScoreLines(const CEDeviceLabModel& model) {
    std::vector<Line> out;
    for (const tag_ScoreStruct& s : model.GetScores()) out.emplace_back(s.kind, s.possible, s.reached, s.label);
    return out;
}

TEST(LabFaults, MarksOnDevicesAndWiresAsTheTeacherAndTheStudentSetThem) {
    LabFixture f;
    CTestElem* d = Named(f.model, "D", "T");
    Sock* x = d->Add("X", "B", "B");
    Sock* y = d->Add("Y", "B", "B");
    CEDevicePLine* w = Wire(f.model, x, y);
    const int eid = d->GetEID(), lid = w->GetLineId();

    // The second argument tells which kind the id belongs to: 0 marks the device, 1 the wire.
    f.model.SetFault(eid, 0);
    f.model.SetFault(lid, 1);
    f.model.SetFault(eid, 2);  // no such kind
    f.model.SetFault(-4, 0);   // no such id
    EXPECT_TRUE(d->HasFault() && d->IsDamaged());
    EXPECT_TRUE(w->GetLineState() && !w->IsIntact());
    // Negative points end up as 0, and a fault with 0 points still counts as unscored. The wire
    // has been given no points at all, so each count below is 1.
    f.model.SetElementFaultPoints(eid, -3);
    EXPECT_EQ(d->GetFaultScore(), 0);
    EXPECT_EQ(f.model.CountUnscoredElementFaults(), 1);
    EXPECT_EQ(f.model.CountUnscoredWireFaults(), 1);

    // A repair is a change of the lab not saved yet: loading another lab asks first.
    f.model.SetNeedsRedraw(0);
    // An id that matches no element must not mark the lab as changed.
    f.model.ReplaceElement(-4);
    EXPECT_FALSE(f.model.IsModified());
    f.model.ReplaceElement(eid);
    EXPECT_TRUE(f.model.IsModified());
    // Replacing a part that is already sound counts again, hence the 2 below.
    f.model.ReplaceElement(eid);
    EXPECT_EQ(d->GetChangeCount(), 2);
    EXPECT_FALSE(d->IsDamaged());
    // The fault mark outlives the repair. HasFault tells what was set, IsDamaged the state now,
    // and scoring needs both.
    EXPECT_TRUE(d->HasFault() && d->IsChanged());
    // One restore takes back both replacements: the device is damaged again and no longer counts
    // as changed.
    f.model.RestoreElement(eid);
    EXPECT_TRUE(d->IsDamaged());
    EXPECT_FALSE(d->IsChanged());

    // Cleared again, so that the modified state seen below can come from the wire's replacement
    // alone.
    f.model.SetNeedsRedraw(0);
    f.model.ReplaceLine(lid);
    EXPECT_TRUE(f.model.IsModified());
    EXPECT_TRUE(w->IsIntact() && w->IsReplaced());
    EXPECT_EQ(w->GetReplaceCount(), 1);
    f.model.RestoreLine(lid);
    EXPECT_FALSE(w->IsIntact() || w->IsReplaced());

    // Points are set before the marks are cleared, so the 0 found for the device afterwards shows
    // that clearing a fault drops its points too.
    f.model.SetElementFaultPoints(eid, 6);
    f.model.SetLineFaultPoints(lid, 4);
    f.model.ClearElementFault(eid);
    EXPECT_FALSE(d->HasFault() || d->IsDamaged());
    EXPECT_EQ(d->GetFaultScore(), 0);
    f.model.ClearLineFault(lid);
    EXPECT_FALSE(w->GetLineState() || w->IsBroken());
    EXPECT_EQ(w->GetDrawFlag(), 0);
}

TEST(LabFaults, UnscoredCountsAndSumsByKind) {
    LabFixture f;
    CTestElem* a = Named(f.model, "A", "");
    CTestElem* b = Named(f.model, "B", "");
    Named(f.model, "C", "");
    Sock* a1 = a->Add("1", "B", "B");
    Sock* b1 = b->Add("1", "B", "B");
    CEDevicePLine* wire = Wire(f.model, a1, b1);
    // The same terminals carry a plain wire, two cables and a sound wire, so the counts can differ
    // only by the kind of line and its marks, not by where it runs.
    CEDevicePLine* scoredCable = Cable(f.model, {a1}, {b1});
    CEDevicePLine* cable = Cable(f.model, {a1}, {b1});
    Wire(f.model, a1, b1);  // sound: in no count
    a->SetFault();
    b->SetFault();
    b->SetFaultScore(7);
    wire->SetFault();
    scoredCable->SetFault();
    scoredCable->SetFaultNumber(3);
    cable->SetFault();
    // The entries hold 5, -2 and an untouched third one, and b adds 1. Only points above 0 count:
    // 2 entries with 5 + 1 = 6, the row for type 2 below.
    a->GetParamFaults().resize(3);
    a->GetParamFaults()[0].values[1] = 5;
    a->GetParamFaults()[1].values[1] = -2;
    b->GetParamFaults().resize(1);
    b->GetParamFaults()[0].values[1] = 1;

    EXPECT_EQ(f.model.CountUnscoredElementFaults(), 1);
    EXPECT_EQ(f.model.CountUnscoredWireFaults(), 1);   // plain wires only
    EXPECT_EQ(f.model.CountUnscoredCableFaults(), 1);  // cables only
    // Type 1 counts cables and plain wires alike.
    const std::tuple<int, int, int> sums[] = {{0, 2, 7}, {1, 3, 3}, {2, 2, 6}, {3, 0, 0}, {-1, 0, 0}};
    // Type 0 gives two faulted devices with 0 + 7 points, type 1 the wire and both cables with 0 +
    // 3 + 0. Types outside 0 to 2 give zeros.
    for (const auto& [type, count, sum] : sums) {
        // Both start at -1, so a type that is not known must still write its zeros.
        int n = -1, s = -1;
        f.model.SumFaultPoints(type, n, s);
        EXPECT_EQ(std::make_pair(n, s), std::make_pair(count, sum)) << type;
    }
}

TEST(LabFaults, WireEndRecordsTakeTheFirstFreeIdAndMatchIgnoringCase) {
    LabFixture f;
    int found = -1, id = -1;
    // With no records the search reports nothing found and offers 0 as the id to use next.
    f.model.FindLineInfo(1, 2, "a", "b", found, id);
    EXPECT_EQ(std::make_pair(found, id), std::make_pair(0, 0));
    EXPECT_EQ(f.model.AddLineInfo(1, 2, "X1", "k"), 0);
    // The same ends in other letter case get the id of the record already there; the list does not
    // grow.
    EXPECT_EQ(f.model.AddLineInfo(1, 2, "x1", "K"), 0);
    // The order of the ends matters: 2 to 1 is another record than 1 to 2 and takes the next id.
    EXPECT_EQ(f.model.AddLineInfo(2, 1, "x1", "K"), 1);
    EXPECT_EQ(f.model.GetLineInfos().size(), 2u);
    f.model.FindLineInfo(2, 1, "X1", "k", found, id);
    EXPECT_EQ(std::make_pair(found, id), std::make_pair(1, 1));

    // Records of ids 3 and 7 (or 0 and 5, or only negative ones) as a file gives them.
    const std::pair<std::vector<int>, int> next[] = {{{3, 7}, 8}, {{0, 5}, 6}, {{-4}, 0}, {{7, 3}, 8}};
    // The next id is one above the largest, in whatever order the file gives them: 3 and 7 lead to
    // 8, not to the gap at 4. Negative ids do not count, so -4 alone leads to 0.
    for (const auto& [ids, expected] : next) {
        CIniFile file;
        file.SetValueI("GENERAL", "FAULT_LINEINFONUM", static_cast<int>(ids.size()));
        for (size_t i = 0; i < ids.size(); ++i)
            file.SetValue("FAULT_LINEINFO", "FAULT_LINEINFO_ID" + std::to_string(i), "1 1 a a " + std::to_string(ids[i]));
        // Reading replaces the records of the round before. Otherwise the round with -4 would
        // still see 5 and offer 6 instead of 0.
        ASSERT_EQ(f.model.ReadFaultSections(file), 1);
        // No record has these ends, so the id that comes back is the next free one.
        f.model.FindLineInfo(9, 9, "z", "z", found, id);
        EXPECT_EQ(std::make_pair(found, id), std::make_pair(0, expected));
    }
}

TEST(LabFaults, DeviceLinkFaultsFollowTheTeachersSettings) {
    LabFixture f;
    f.model.SetDeviceLinkFault(5, "K1", "tip", 0, 0, 0);  // not there, not set: nothing
    EXPECT_TRUE(f.model.GetFaultLinks().empty());
    f.model.SetDeviceLinkFault(5, "K1", "tip", 0, 4, 1);
    f.model.SetDeviceLinkFault(6, "K2", "", 1, 2, 1);
    ASSERT_EQ(f.model.GetFaultLinks().size(), 2u);
    // The element id alone finds the record. Only the tip is taken over: the name stays K1, the
    // link fault stays 0 in spite of the 3, and the points stay 4.
    f.model.SetDeviceLinkFault(5, "other", "new tip", 3, 0, 1);  // 0 points keep the old ones
    // This refers into the model's own list, so it is read before the calls below change that
    // list.
    const tag_DeviceLinkStruct& k1 = f.model.GetFaultLinks()[0];
    EXPECT_EQ(k1.name, "K1");
    EXPECT_EQ(k1.tip, "new tip");
    EXPECT_EQ(k1.points, 4);
    EXPECT_EQ(k1.linkFault, 0);
    EXPECT_EQ(k1.found, 0);
    // Points other than 0 do replace the old ones.
    f.model.SetDeviceLinkFault(5, "K1", "tip", 0, 9, 1);
    EXPECT_EQ(f.model.GetFaultLinks()[0].points, 9);
    // A last argument of 0 takes the record out, and the one of element 6 moves up to the front.
    f.model.SetDeviceLinkFault(5, "K1", "tip", 0, 9, 0);
    ASSERT_EQ(f.model.GetFaultLinks().size(), 1u);
    EXPECT_EQ(f.model.GetFaultLinks()[0].elementId, 6);
}

// A supply S -> terminal block J (A-B joined inside) -> lamp L, the wire J.B-L faulted.
struct FaultedChain {
    // Members are initialised in the order they are declared: the fixture has to come first, then
    // the elements, then the wires that use their terminals.
    LabFixture f;
    CTestSource* source = Named<CTestSource>(f.model, "S", "");
    CTestJunction* block = Named<CTestJunction>(f.model, "J", "");
    CTestLamp* lamp = Named<CTestLamp>(f.model, "L", "");
    CEDevicePLine* feed = Wire(f.model, source->out, block->a);
    CEDevicePLine* faulted = Wire(f.model, block->b, lamp->x1);
    FaultedChain() {
        // SetFault also breaks the wire, so a new chain starts with the lamp cut off from the
        // supply.
        faulted->SetFault();
        faulted->SetFaultNumber(5);
    }
    int Id() const { return faulted->GetLineId(); }
};

TEST(LabFaults, TheSummaryRecordsWhatAFaultedWireJoinedAndBreaksRepairedWiresAgain) {
    FaultedChain c;
    c.lamp->SetFault();
    c.lamp->SetFaultScore(3);
    // Only the break is taken away; the fault mark and its 5 points stay, which is why the summary
    // still lists the wire.
    c.faulted->SetBrokenFlag(0);  // the student had repaired it
    // A leftover record that the summary must throw away: just one record is expected below, and
    // it has id 0.
    c.f.model.AddLineInfo(1, 1, "old", "old");
    EXPECT_EQ(c.f.model.FormatFaultSummary(), 1);

    EXPECT_TRUE(c.faulted->IsBroken());
    // Besides filling the lists, the summary leaves a request for a reset.
    EXPECT_EQ(c.f.model.IsResetRequested(), 1);
    ASSERT_EQ(c.f.model.GetFaultDevices().size(), 1u);
    EXPECT_EQ(c.f.model.GetFaultDevices()[0].id, c.lamp->GetEID());
    EXPECT_EQ(c.f.model.GetFaultDevices()[0].points, 3);
    ASSERT_EQ(c.f.model.GetFaultLines().size(), 1u);
    EXPECT_EQ(c.f.model.GetFaultLines()[0].id, c.Id());
    // Flag 0 means not repaired, since the summary has just broken the wire again.
    EXPECT_EQ(c.f.model.GetFaultLines()[0].flag, 0);
    EXPECT_EQ(c.f.model.GetFaultLines()[0].points, 5);
    // Through the block the wire's start reaches the supply's output; its end is the lamp's
    // input: one pair, driver first, rebuilt from scratch.
    ASSERT_EQ(c.f.model.GetLineInfos().size(), 1u);
    const tag_LineInfoStruct& info = c.f.model.GetLineInfos()[0];
    EXPECT_EQ(std::make_tuple(info.elementId1, info.elementId2, info.name1, info.name2, info.id),
              std::make_tuple(c.source->GetEID(), c.lamp->GetEID(), std::string("L1"), std::string("X1"), 0));
    ASSERT_EQ(c.f.model.GetLineRelations().size(), 1u);
    // The relation ties the wire's id to the id of the record of what it joined; the later repair
    // check needs this pair.
    EXPECT_EQ(c.f.model.GetLineRelations()[0].lineId, c.Id());
    EXPECT_EQ(c.f.model.GetLineRelations()[0].infoId, 0);

    // Recording the same wire twice adds neither a record nor a relation.
    c.f.model.RecordWireRelations(c.Id());
    c.f.model.RecordWireRelations(9999);  // no such wire
    EXPECT_EQ(c.f.model.GetLineInfos().size(), 1u);
    EXPECT_EQ(c.f.model.GetLineRelations().size(), 1u);
    // The collection leaves no visited ids behind on the wire's ends.
    EXPECT_TRUE(c.block->b->GetLinkedIds().empty());
    EXPECT_TRUE(c.lamp->x1->GetLinkedIds().empty());

    // Without marks the four lists end empty.
    c.lamp->ClearFault();
    c.faulted->ClearFault();
    c.f.model.FormatFaultSummary();
    EXPECT_TRUE(c.f.model.GetFaultDevices().empty() && c.f.model.GetFaultLines().empty() &&
                c.f.model.GetLineInfos().empty() && c.f.model.GetLineRelations().empty());
}

TEST(LabFaults, AWireIsRepairedWhenIntactOrWhenTheStudentWiredOneOfItsPairs) {
    FaultedChain c;
    c.f.model.FormatFaultSummary();
    // Works the flag out anew before each reading, so it must be able to fall back from 1 to 0 as
    // well as rise. The summary has to have run first, or at(0) throws.
    const auto repaired = [&] {
        c.f.model.MarkRepairedLines();
        return c.f.model.GetFaultLines().at(0).flag;
    };
    EXPECT_EQ(repaired(), 0);
    c.f.model.ReplaceLine(c.Id());
    EXPECT_EQ(repaired(), 1);
    c.f.model.RestoreLine(c.Id());
    EXPECT_EQ(repaired(), 0);
    // A wire of the student's own from the supply straight to the lamp stands in for it; one
    // between other terminals does not.
    CEDevicePLine* other = Wire(c.f.model, c.block->a, c.lamp->x1);
    // The feed joins the block's A to the supply, but this wire's own ends are A and X1 while the
    // recorded pair is L1 and X1.
    EXPECT_EQ(repaired(), 0);
    CEDevicePLine* own = Wire(c.f.model, c.source->out, c.lamp->x1);
    EXPECT_EQ(repaired(), 1);
    // A broken wire of the student's own no longer stands in for the faulted one.
    own->SetBrokenFlag(1);
    EXPECT_EQ(repaired(), 0);
    (void)other;

    // A faulted wire the student deleted: no wire has its id any more.
    c.f.model.ReplaceLine(c.Id());
    // The faulted wire was replaced just before and would give 1, so the 0 comes from its absence
    // and not from a break.
    c.f.model.DeleteAllLines();
    EXPECT_EQ(repaired(), 0);
}

TEST(LabFaults, DeviceFaultFlagsFollowTheStudentsReplacements) {
    LabFixture f;
    CTestElem* a = Named(f.model, "A", "");
    CTestElem* b = Named(f.model, "B", "");
    a->SetFault();
    b->SetFault();
    // The summary makes the device records whose flags the later calls update; A and B stand in it
    // in the order they were placed.
    f.model.FormatFaultSummary();
    f.model.ReplaceElement(a->GetEID());
    f.model.UpdateDeviceParamFlags();
    EXPECT_EQ(f.model.GetFaultDevices()[0].flag, 1);
    EXPECT_EQ(f.model.GetFaultDevices()[1].flag, 0);
    f.model.ClearElements();  // gone: 0
    f.model.UpdateDeviceParamFlags();
    EXPECT_EQ(f.model.GetFaultDevices()[0].flag, 0);
}

TEST(LabFaults, LinkPartnersAreHandedToTheirElements) {
    FaultedChain c;
    // Still marked as faulted but whole, so the wire conducts and the lamp has a driver.
    c.faulted->SetBrokenFlag(0);
    c.f.model.RebuildLineLinks();
    // One record per input terminal: the lamp's X1 driven by the supply's L1.
    ASSERT_EQ(c.f.model.GetLineLinks().size(), 1u);
    EXPECT_EQ(c.f.model.GetLineLinks()[0].socketId, c.lamp->x1->GetId());
    EXPECT_EQ(c.f.model.GetLineLinks()[0].partnerId, c.source->out->GetId());
    // Hands out what the rebuild just found, so it has to follow it. Both ends get an entry, each
    // with its own terminal as source and the other as partner.
    c.f.model.DistributeLineLinks();
    ASSERT_EQ(c.lamp->GetSourcePairs().size(), 1u);
    EXPECT_EQ(c.lamp->GetSourcePairs()[0].source, c.lamp->x1);
    EXPECT_EQ(c.lamp->GetSourcePairs()[0].partner, c.source->out);
    ASSERT_EQ(c.source->GetSourcePairs().size(), 1u);
    EXPECT_EQ(c.source->GetSourcePairs()[0].partner, c.lamp->x1);

    // Broken, the lamp's input has no driver: its entry stays without partner.
    c.faulted->SetBrokenFlag(1);
    c.f.model.RebuildLineLinks();
    c.f.model.DistributeLineLinks();
    ASSERT_EQ(c.lamp->GetSourcePairs().size(), 1u);
    EXPECT_EQ(c.lamp->GetSourcePairs()[0].partner, nullptr);
}

// Scores: devices, wires and a cable, parameter faults and device links, worked out by hand.
TEST(LabFaults, ScoresByHand) {
    LabFixture f;
    // A lab without faults or replacements gives no lines at all, and both totals are 0.
    f.model.ComputeScores();
    EXPECT_TRUE(f.model.GetScores().empty());
    EXPECT_EQ(f.model.GetTotalPoints(), 0);
    EXPECT_EQ(f.model.GetGotPoints(), 0);

    // The first two weights are the penalties for replacing a sound device and a sound wire. They
    // are cut to whole points: 2.7 takes 2 for D3 and 1.5 takes 1 for P2::P3. The two of 9.0 must
    // show up nowhere; the 9 in the list below comes from a parameter record.
    f.model.SetScoreWeights(2.7, 1.5, 9.0, 9.0);
    CTestElem* d1 = Named(f.model, "D1", "T1");  // faulty, replaced
    CTestElem* d2 = Named(f.model, "D2", "T2");  // faulty, still damaged
    CTestElem* d3 = Named(f.model, "D3", "T3");  // sound, replaced anyway
    CTestElem* d4 = Named(f.model, "D4", "T4");  // sound, untouched
    CCheckedElem* k1 = Named<CCheckedElem>(f.model, "K1", "");
    Sock* p[4] = {d1->Add("P0", "B", "B"), d2->Add("P1", "B", "B"), d3->Add("P2", "B", "B"), d4->Add("P3", "B", "B")};
    CEDevicePLine* w1 = Wire(f.model, p[0], p[1]);  // faulty, broken
    CEDevicePLine* w2 = Wire(f.model, p[1], p[2]);  // faulty, replaced
    CEDevicePLine* w3 = Wire(f.model, p[2], p[3]);  // sound, replaced
    CEDevicePLine* c1 = Cable(f.model, {p[0]}, {p[3]});
    for (CTestElem* d : {d1, d2}) d->SetFault();
    d1->SetFaultScore(10);
    d2->SetFaultScore(8);
    f.model.ReplaceElement(d1->GetEID());
    f.model.ReplaceElement(d3->GetEID());
    for (auto [w, points] : {std::pair{w1, 5}, std::pair{w2, 4}, std::pair{c1, 6}}) {
        w->SetFault();
        w->SetFaultNumber(points);
    }
    f.model.ReplaceLine(w2->GetLineId());
    f.model.ReplaceLine(w3->GetLineId());
    f.model.ReplaceLine(c1->GetLineId());
    // The fourth number is the points of the record: 2 here and 9 in the next one.
    f.model.GetFaultParamList().push_back({d1->GetEID(), 41, 1, 2, 1});
    f.model.GetFaultParamList().push_back({999, 41, 0, 9, 1});  // its device is gone
    f.model.SetDeviceLinkFault(k1->GetEID(), "K1", "miswired", 0, 3, 1);
    f.model.SetDeviceLinkFault(d4->GetEID(), "D4", "T4", 0, 4, 1);  // no self-check: found
    // No element has this id: the point counts as possible but not as reached, and the label uses
    // the recorded name.
    f.model.SetDeviceLinkFault(888, "gone", "", 0, 1, 1);
    k1->SetDevLinks(-1, 0);

    f.model.ComputeScores();
    const std::vector<Line> expected = {
        {0, 10, 10, "D1::T1"},  {0, 8, 0, "D2::T2"}, {0, 0, -2, "D3::T3OverReset"},
        {1, 5, 0, "P0::P1"},    {1, 4, 4, "P1::P2"}, {1, 0, -1, "P2::P3"},
        {1, 6, 6, "TESTCABLE::P0::P3"},
        {2, 2, 2, "D1(T1)::"},  {2, 9, 0, ""},
        {3, 3, 0, "K1::miswired"}, {3, 4, 4, "D4::T4"}, {3, 1, 0, "gone::"},
    };
    EXPECT_EQ(ScoreLines(f.model), expected);
    // Penalties leave the possible points alone, 52 in all, and lower the reached ones to 23.
    EXPECT_EQ(f.model.GetTotalPoints(), 10 + 8 + 5 + 4 + 6 + 2 + 9 + 3 + 4 + 1);
    EXPECT_EQ(f.model.GetGotPoints(), 10 - 2 + 4 - 1 + 6 + 2 + 4);
    // The self-check runs on the wiring of now; the teacher's link-fault number stays.
    EXPECT_EQ(k1->GetDevLinkB(), 0);
    // The check now reports nothing, so the 3 points of K1 count as reached although the stored
    // number is still 0. K1's line is the tenth, index 9.
    k1->miswired = false;
    f.model.ComputeScores();
    EXPECT_EQ(std::get<2>(ScoreLines(f.model)[9]), 3);
    EXPECT_EQ(k1->GetDevLinkB(), 0);

    // A penalty weight of 0 still gives a line; points can go below 0.
    LabFixture g;
    CTestElem* sound = Named(g.model, "S", "t");
    g.model.ReplaceElement(sound->GetEID());
    g.model.ComputeScores();
    EXPECT_EQ(ScoreLines(g.model), (std::vector<Line>{{0, 0, 0, "S::tOverReset"}}));
    // Nothing can be gained in this lab, so the penalty alone makes the total.
    g.model.SetScoreWeights(5.0, 0.0, 0.0, 0.0);
    g.model.ComputeScores();
    EXPECT_EQ(g.model.GetGotPoints(), -5);
}

TEST(LabFaults, AWireWithoutEndsAndARewiredFaultScoreSafely) {
    FaultedChain c;
    c.f.model.FormatFaultSummary();
    // The student's own wire joins the recorded pair L1 and X1, so the faulted one earns its 5
    // points while still broken. The summary above has to come first, as it records the pair.
    Wire(c.f.model, c.source->out, c.lamp->x1);
    auto loose = std::make_unique<CEDevicePLine>();
    loose->SetFault();
    loose->SetFaultNumber(2);
    // The model takes ownership here and the local pointer is empty afterwards, so the marks are
    // set before.
    c.f.model.AddLine(std::move(loose));
    c.f.model.ComputeScores();
    const std::vector<Line> expected = {{1, 5, 5, "B::X1"}, {1, 2, 0, "::"}};
    EXPECT_EQ(ScoreLines(c.f.model), expected);
}

TEST(LabFaults, FaultPointsCheckNamesUnscoredDevicesAndWires) {
    LabFixture f;
    // The check passes with 1 when no fault lacks points, as in an empty lab.
    EXPECT_EQ(f.model.CheckFaultScores(), 1);
    CTestElem* a = Named(f.model, "A", "");
    CTestElem* b = Named(f.model, "B", "");
    Sock* a1 = a->Add("1", "B", "B");
    Sock* b1 = b->Add("1", "B", "B");
    CEDevicePLine* w = Wire(f.model, a1, b1);
    w->SetFault();
    EXPECT_EQ(f.model.CheckFaultScores(), 0);
    // "有1条连线已设故障，但未设置分值"
    const std::string wires = "\xd3\xd0" "1" "\xcc\xf5\xc1\xac\xcf\xdf\xd2\xd1\xc9\xe8\xb9\xca\xd5\xcf\xa3\xac\xb5\xab\xce\xb4\xc9\xe8\xd6\xc3\xb7\xd6\xd6\xb5";
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0], wires);
    a->SetFault();
    b->SetFault();
    EXPECT_EQ(f.model.CheckFaultScores(), 0);
    const std::string devices =
        "\xd3\xd0" "2" "\xd4\xaa\xc6\xf7\xbc\xfe\xd2\xd1\xc9\xe8\xb9\xca\xd5\xcf\xa3\xac\xb5\xab\xce\xb4\xc9\xe8\xd6\xc3\xb7\xd6\xd6\xb5\xa1\xa3\n";
    // Both complaints go into one message, the devices before the wires.
    EXPECT_EQ(f.host.messages[1], devices + wires);
    a->SetFaultScore(1);
    b->SetFaultScore(1);
    w->SetFaultNumber(1);
    EXPECT_EQ(f.model.CheckFaultScores(), 1);
    // A check that passes shows no message, so the count stays at 2.
    EXPECT_EQ(f.host.messages.size(), 2u);
}

// The library's parameter faults grouped by device type.
class ParamRuns : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that go on at the same time out of each other's folder.
        m_dir = fs::temp_directory_path() / ("kt_paramruns_" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "lib");
        SetAppDirectory(m_dir.string());
    }
    // The application directory is reset before the folder goes, so that later tests do not look
    // into a deleted one.
    void TearDown() override {
        SetAppDirectory("");
        fs::remove_all(m_dir);
    }
    // One PARAMDEV section per type, one parameter each.
    void Library(const std::vector<std::string>& types) {
        std::string text = "[GENERAL]\nPARAMNUM=" + std::to_string(types.size()) + "\n";
        for (size_t i = 0; i < types.size(); ++i)
            text += "[PARAMDEV_" + std::to_string(i) + "]\nNAME=" + types[i] + "\nNUM=1\nPAMID_0=" + std::to_string(i) +
                    "\nPARAM_0=CN-0" + std::to_string(i) + "\n";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a model reads it.
        std::ofstream(m_dir / "lib" / "fault_CN.ini", std::ios::binary) << text;
    }
    fs::path m_dir;
};

TEST_F(ParamRuns, RunsStartWhereTheDeviceTypeChangesAndStopAtTheirBound) {
    // Index 2 differs from 1 only in letter case and stays in its run. Index 4 starts a new one
    // although its type came before, because runs compare neighbours only.
    Library({"", "7200MA", "7200ma", "SIEMENS802C", "7200MA"});
    {
        CEDeviceLabModel model;
        std::vector<int> runs;
        EXPECT_TRUE(model.ListParamDeviceRuns(runs));
        EXPECT_EQ(runs, (std::vector<int>{1, 3, 4}));  // a leading empty type starts none
        EXPECT_EQ(model.GetFaultParamDeviceType(3), "SIEMENS802C");
        // An index past the end or below 0 gives an empty type.
        EXPECT_EQ(model.GetFaultParamDeviceType(5), "");
        EXPECT_EQ(model.GetFaultParamDeviceType(-1), "");
    }
    std::vector<std::string> many;
    // The types alternate, so each of the 150 parameters would start a run. The bound stops the
    // list after indexes 0 to 99.
    for (int i = 0; i < 150; ++i) many.push_back(i % 2 ? "A" : "B");
    Library(many);
    {
        CEDeviceLabModel model;
        std::vector<int> runs;
        EXPECT_TRUE(model.ListParamDeviceRuns(runs));
        ASSERT_EQ(runs.size(), static_cast<size_t>(CEDeviceLabModel::kMaxParamRuns));
        EXPECT_EQ(runs.back(), 99);
    }
    Library({});
    {
        CEDeviceLabModel model;
        // Starts with an entry, so that the empty result shows the list is cleared even when
        // nothing is found.
        std::vector<int> runs{7};
        EXPECT_FALSE(model.ListParamDeviceRuns(runs));
        EXPECT_TRUE(runs.empty());
    }
}

}  // namespace
