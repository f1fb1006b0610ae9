// The student's check sheet of a fault exercise and the teacher's fault scores, on small labs.
#include "LabModelTestSupport.h"

#include "common/GlobalIni.h"
#include "lab/model/FaultScoreSheets.h"

#include <gtest/gtest.h>

namespace {

// Text lookup for the sheets that returns the key itself, so the expected cells are keys such as
// LABELTIPSOLVED and do not depend on a loaded language.
std::string Key(const char* key) { return key; }

CTestElem* Named(CEDeviceLabModel& model, const char* name, const char* tip) {
    CTestElem* e = Place<CTestElem>(model);
    e->SetName(name);
    e->SetTipText(tip);
    return e;
}

// Builds a parameter whose values agree with its equal flag: the current value is "1", and the
// standard value is "1" when equal is set and "2" otherwise.
tag_PARAMLISTITEM Param(int eid, const char* device, int id, int faulty, int equal, int points) {
    tag_PARAMLISTITEM p;
    p.elementId = eid, p.deviceName = device, p.paramText = "P" + std::to_string(id), p.paramId = id;
    p.faulty = faulty, p.equal = equal, p.points = points, p.currentValue = "1", p.standardValue = equal ? "1" : "2";
    return p;
}

struct Status {
    std::string status, points, score;
    bool operator==(const Status&) const = default;
};
// Takes three neighbouring cells of each row, starting with the status column, so a row needs at
// least at + 3 cells. Device and link rows both have their status at 2.
std::vector<Status> Statuses(const std::vector<tag_FaultSheetRow>& rows, size_t at) {
    std::vector<Status> out;
    for (const auto& r : rows) out.push_back({r.cells[at], r.cells[at + 1], r.cells[at + 2]});
    return out;
}

}  // namespace

// One device for each combination of faulty or sound, replaced or not, and damaged or not, with
// links and parameters treated alike. The order matters: plant the faults, take the summary, let
// the student work, and only then build the sheet.
TEST(FaultCheckSheet, RowsAndSumsFollowTheScoringTables) {
    LabFixture f;
    f.model.SetScoreSettings(2.7, 1.5, 9.0, 9.0);
    CTestElem* d1 = Named(f.model, "D1", "T1");  // faulty, replaced
    CTestElem* d2 = Named(f.model, "D2", "T2");  // faulty, still damaged
    CTestElem* d3 = Named(f.model, "D3", "T3");  // sound, replaced anyway
    CTestElem* d4 = Named(f.model, "D4", "T4");  // sound, untouched
    CTestElem* d5 = Named(f.model, "D5", "T5");  // sound, tripped, untouched
    CTestElem* d6 = Named(f.model, "D6", "T6");  // sound, replaced, tripped
    CTestElem* d7 = Named(f.model, "D7", "T7");  // faulty, working again without a replacement
    Sock* p[4] = {d1->Add("P0", "B", "B"), d2->Add("P1", "B", "B"), d3->Add("P2", "B", "B"), d4->Add("P3", "B", "B")};
    CEDevicePLine* w1 = Wire(f.model, p[0], p[1]);  // faulty, broken
    CEDevicePLine* w2 = Wire(f.model, p[1], p[2]);  // faulty, replaced
    Wire(f.model, p[2], p[3]);  // sound
    CEDevicePLine* c1 = Cable(f.model, {p[0]}, {p[3]});
    for (CTestElem* d : {d1, d2, d7}) d->SetFault();
    d1->SetFaultScore(10);
    d2->SetFaultScore(8);
    d7->SetFaultScore(7);
    // A link carries its score in the fault number, where a device has SetFaultScore.
    for (auto [w, points] : {std::pair{w1, 5}, std::pair{w2, 4}, std::pair{c1, 6}}) {
        w->SetFault();
        w->SetFaultNumber(points);
    }
    // The teacher's upload records the planted wires; then the student works.
    f.model.FormatFaultSummary();
    f.model.ReplaceElement(d1->GetEID());
    f.model.ReplaceElement(d3->GetEID());
    f.model.ReplaceElement(d6->GetEID());
    d5->SetDamaged(1);
    // D6 is damaged after its replacement, so it ends up as broken and not as changed, and it
    // still costs the deduction for replacing a sound device.
    d6->SetDamaged(1);
    d7->SetDamaged(0);
    f.model.ReplaceLine(w2->GetLineId());
    auto& params = f.model.GetParamItems();
    // D1 has one repaired fault worth 3 and one open fault worth 2. D4 has no faults, but two of
    // its three values differ from the standard.
    params = {Param(d1->GetEID(), "D1", 1, 1, 1, 3), Param(d1->GetEID(), "D1", 2, 1, 0, 2),
              Param(d4->GetEID(), "D4", 1, 0, 0, 0), Param(d4->GetEID(), "D4", 2, 0, 0, 0),
              Param(d4->GetEID(), "D4", 3, 0, 1, 0)};

    const tag_FaultCheckSheet sheet = BuildFaultCheckSheet(f.model, Key);
    EXPECT_EQ(Statuses(sheet.devices, 2), (std::vector<Status>{{"LABELTIPSOLVED", "1", "10"},
                                                              {"LABELTIPUNSOLVED1", "0", "8"},
                                                              {"LABELTIPCHANGED", "1", "0"},
                                                              {"LABELTIPFINE", "0", ""},
                                                              {"", "0", ""},
                                                              {"LABELTIPBREAK", "1", "0"},
                                                              {"", "0", ""}}));
    EXPECT_EQ(sheet.devices[0].cells[5], "10");
    // The cell shows 2.7 cut to 2, while the total loses 2.7 and is cut afterwards, so it falls by
    // 3 each time. The shown deductions therefore need not add up to the total.
    EXPECT_EQ(sheet.devices[2].cells[5], "-2");
    // 10 of D1 plus 8 of D2. The 7 points of D7 are left out, since a faulty device that works
    // again without a replacement gets an empty status and no points.
    EXPECT_EQ(sheet.deviceTotal, 18);
    EXPECT_EQ(sheet.deviceEarned, 10 - 2 - 4);  // 10 − 2.7 → 7, 7 − 2.7 → 4
    // The cable gets no row.
    ASSERT_EQ(sheet.links.size(), 3u);
    EXPECT_EQ(sheet.links[0].cells[0], "P0:[D1:T1]");
    EXPECT_EQ(Statuses(sheet.links, 2)[0], (Status{"LABELTIPUNSOLVED1", "0", "5"}));
    EXPECT_EQ(sheet.links[1].cells[2], "LABELTIPSOLVED");
    EXPECT_EQ(sheet.links[2].cells[2], "LABELTIPFINE");
    // The two wires give 5 + 4; the 6 points of the cable do not count. Only the replaced wire
    // earns its 4.
    EXPECT_EQ(sheet.linkTotal, 9);
    EXPECT_EQ(sheet.linkEarned, 4);
    // Two sound parameters with wrong values cost 4 points.
    EXPECT_EQ(sheet.paramTotal, 5);
    // The repaired parameter earns 3 and each of the two spoiled ones takes 2, so the part sum may
    // fall below zero and goes into the model score as it is: 4 + 4 - 1 = 7.
    EXPECT_EQ(sheet.paramEarned, 3 - 4);
    EXPECT_EQ(sheet.modelScore, 4 + 4 - 1);
    EXPECT_EQ(sheet.totalScore, sheet.modelScore);
    ASSERT_EQ(sheet.choices.size(), 2u);
    // D4 leads the choices although the parameters of D1 stand first in the list.
    EXPECT_EQ(sheet.choices[0].elementId, d4->GetEID());

    const auto rows = FaultCheckParamRows(f.model, d4->GetEID(), Key);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ((Status{rows[0].cells[3], rows[0].cells[4], rows[0].cells[5]}), (Status{"LABELTIPBREAK", "", "-2"}));
    EXPECT_EQ(rows[2].cells[3], "LABELTIPFINE");
    // An element id without parameters gives an empty list.
    EXPECT_TRUE(FaultCheckParamRows(f.model, -5, Key).empty());
}

TEST(FaultCheckSheet, ALabWithoutFaultsGivesZeroEverywhere) {
    LabFixture f;
    CTestElem* a = Named(f.model, "A", "");
    CTestElem* b = Named(f.model, "B", "");
    Wire(f.model, a->Add("1", "B", "B"), b->Add("2", "B", "B"));
    const tag_FaultCheckSheet sheet = BuildFaultCheckSheet(f.model, Key);
    for (const auto& row : sheet.devices) EXPECT_EQ(row.cells[2], "LABELTIPFINE");
    EXPECT_EQ(sheet.links.at(0).cells[2], "LABELTIPFINE");
    EXPECT_EQ(sheet.modelScore, 0);
    EXPECT_TRUE(sheet.choices.empty());
}

// Walks through the teacher's work in one go: list the faults, score them, read the totals, delete
// some, store the deductions. Later steps build on the scores set earlier, so the order of the
// blocks matters.
TEST(FaultScoreSettings, SetAndDeletePerKindWithTotalsAndTheClosingCheck) {
    LabFixture f;
    f.model.SetScoreSettings(0, 0, 0, 9);
    CTestElem* d1 = Named(f.model, "D1", "T1");
    CTestElem* d2 = Named(f.model, "D2", "T2");
    Sock* a = d1->Add("A", "B", "B");
    Sock* b = d2->Add("B", "B", "B");
    CEDevicePLine* w = Wire(f.model, a, b);
    CEDevicePLine* c = Cable(f.model, {a}, {b});
    d1->SetFault();
    w->SetFault();
    c->SetFault();
    // Parameter id 7 exists on both devices, so an id alone does not name a parameter. Only id 8
    // of D1 starts out faulty.
    f.model.GetParamItems() = {Param(d1->GetEID(), "D1", 7, 0, 0, 0), Param(d1->GetEID(), "D1", 8, 1, 0, 0),
                               Param(d2->GetEID(), "d1", 7, 0, 0, 0)};
    // The closing message is put together from five language texts: four with a count, for
    // devices, wires, cables and parameters, and a closing one without. g_LangMain is global, so
    // the end of the test deletes them again.
    for (int k = 1; k <= 5; ++k) g_LangMain.SetValue("FAULTINFO", "ERROR" + std::to_string(k), k < 5 ? "E" + std::to_string(k) + ":%d;" : "E5");
    CFaultScoreSettings s(f.model, "Yes");
    EXPECT_EQ(s.DeviceRows().size(), 1u);
    const auto links = s.LinkRows();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].cells[5], "[D1][T1]");
    EXPECT_EQ(links[1].cells[2], "Yes");
    EXPECT_EQ(links[1].cells[3], "");
    // Names that differ only in case are two devices.
    EXPECT_EQ(s.DeviceChoices().size(), 2u);
    EXPECT_EQ(s.UnscoredMessage(), "E1:1;\nE2:1;\nE3:1;\nE4:1;E5");

    struct Step {
        int tab;
        const tag_FaultSheetRow* row;  // null: nothing clicked
        int score;
        bool set;
    };
    const auto devices = s.DeviceRows();
    s.SelectDevice(d1->GetEID());
    const auto paramRows = s.ParamRows(d1->GetEID());
    ASSERT_EQ(paramRows.size(), 2u);
    EXPECT_EQ(paramRows[1].cells[1], "Yes");
    // Scores 21 and -1 are refused, 0 is accepted. SelectTab runs before each step, so a row
    // clicked in an earlier step does not count for a later one, and the steps without a click are
    // refused.
    const Step steps[] = {
        {0, &devices[0], 21, false},  {0, &devices[0], -1, false}, {0, nullptr, 5, false},
        {0, &devices[0], 6, true},    {1, &links[0], 4, true},     {1, &links[1], 3, true},
        {2, nullptr, 9, false},       {2, &paramRows[1], 2, true}, {2, &paramRows[0], 0, true},
    };
    for (const Step& step : steps) {
        s.SelectTab(step.tab);
        if (step.row) s.ClickRow(*step.row);
        EXPECT_EQ(s.SetScore(step.score), step.set) << step.tab << " " << step.score;
    }
    EXPECT_EQ(d1->GetFaultScore(), 6);
    // The score of a link is read back through GetDrawFlag.
    EXPECT_EQ(w->GetDrawFlag(), 4);
    EXPECT_EQ(c->GetDrawFlag(), 3);
    CFaultScoreSettings::Totals t = s.GetTotals();
    EXPECT_EQ(t.deviceCount, 1);
    EXPECT_EQ(t.linkCount, 2);
    EXPECT_EQ(t.linkSum, 7);
    // Setting a score also plants the fault: parameter 7 was sound and now counts, even with the
    // score 0.
    EXPECT_EQ(t.paramCount, 2);
    EXPECT_EQ(t.paramSum, 2);
    EXPECT_EQ(t.sum, 6 + 7 + 2);
    // The parameter set with 0 is still unscored; an edit in place stores its score.
    EXPECT_EQ(s.UnscoredMessage(), "E4:1;E5");
    // Id 7 is looked up on the selected device D1. The empty message afterwards shows that D1's
    // parameter got the 5 points, and the sum goes from 2 to 2 + 5 = 7. The refused 25 leaves it
    // alone.
    EXPECT_TRUE(s.EditParamScore(7, 5));
    EXPECT_FALSE(s.EditParamScore(7, 25));
    EXPECT_EQ(s.UnscoredMessage(), "");
    EXPECT_EQ(s.GetTotals().paramSum, 7);

    // A tab change empties the number box: Delete then does nothing.
    s.SelectTab(0);
    s.ClickRow(devices[0]);
    s.SelectTab(1);
    EXPECT_FALSE(s.DeleteFault());
    EXPECT_EQ(w->GetLineState(), 1);
    s.SelectTab(0);
    s.ClickRow(devices[0]);
    EXPECT_TRUE(s.DeleteFault());
    EXPECT_FALSE(d1->HasFault());
    // Deleting a device fault clears its score too, so a fault planted there later starts
    // unscored.
    EXPECT_EQ(d1->GetFaultScore(), 0);
    s.SelectTab(2);
    s.ClickRow(paramRows[1]);
    EXPECT_TRUE(s.DeleteFault());
    // Deleting a parameter fault only clears the flag; the parameter stays in the list, so the
    // device keeps its two rows.
    EXPECT_EQ(f.model.GetParamItems()[1].faulty, 0);
    EXPECT_EQ(s.ParamRows(d1->GetEID()).size(), 2u);

    s.StoreDeductions(3, 4, 5);
    // The fourth value comes from SetScoreSettings and is not among the three stored here, so it
    // has to survive.
    EXPECT_EQ(s.GetDeductions(), (std::array<int, 4>{3, 4, 5, 9}));
    for (int k = 1; k <= 5; ++k) g_LangMain.DeleteValue("FAULTINFO", "ERROR" + std::to_string(k));
}

// A parameter fault and the deductions are changes of the lab, as device and wire faults are:
// leaving the lab then asks to save them.
TEST(FaultScoreSettings, ParameterFaultsAndDeductionsMarkTheLabChanged) {
    LabFixture f;
    CTestElem* d1 = Named(f.model, "D1", "T1");
    const int eid = d1->GetEID();
    f.model.GetParamItems() = {Param(eid, "D1", 7, 0, 0, 0)};
    CFaultScoreSettings s(f.model, "Yes");
    s.SelectTab(CFaultScoreSettings::kParams);
    s.SelectDevice(eid);
    const auto rows = s.ParamRows(eid);
    ASSERT_EQ(rows.size(), 1u);
    // Clears the changed mark, runs one step and tells whether the step set it again.
    // SetNeedsRedraw(0) is what resets IsModified, so each step is judged by itself.
    const auto changes = [&](const auto& step) {
        f.model.SetNeedsRedraw(0);
        step();
        return f.model.IsModified() != 0;
    };
    EXPECT_TRUE(changes([&] {
        s.ClickRow(rows[0]);
        s.SetScore(4);
    }));
    EXPECT_TRUE(changes([&] { s.EditParamScore(7, 5); }));
    EXPECT_TRUE(changes([&] {
        s.ClickRow(rows[0]);
        s.DeleteFault();
    }));
    EXPECT_TRUE(changes([&] { s.StoreDeductions(3, 0, 0); }));
    // Storing has to compare with the present values before it marks the lab; otherwise just
    // confirming the settings would lead to a question about saving.
    EXPECT_FALSE(changes([&] { s.StoreDeductions(3, 0, 0); }));  // the same values again change nothing
}
