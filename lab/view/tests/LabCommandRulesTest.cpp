// The lab's command rules: enabling by run mode, probe and lab contents; the lab tools menu's
// entries by mode; the element and wire commands' order of tests; the file kinds of open and save.
#include "lab/view/LabCommandRules.h"
#include "lab/view/LabDebugTargets.h"

#include <gtest/gtest.h>

namespace {

using namespace LabCommandRules;

// The default context acts as a stand-alone program with an empty lab: the rows below expect open
// (9005) enabled and save (30114) refused for it.
tag_LabCommandContext Student() { return {}; }
// Builds a context for the networked exam screen. The stand-alone flag has to be cleared by hand
// because the default context has it set. In the rows below, user type 1 is the teacher and 0 a
// student, and the lab is filled so that an empty lab cannot be the cause of a refusal.
tag_LabCommandContext Network(int userType, bool exercise) {
    tag_LabCommandContext c;
    c.networkMode = true;
    c.standAlone = false;
    c.examScreen = true;
    c.userType = userType;
    c.exerciseMode = exercise;
    c.labNotEmpty = true;
    return c;
}

// One expected answer of GetState. Enabled and checked are separate expectations, since a command
// can be refused and still carry its check mark.
struct StateCase {
    const char* name;
    int id;
    tag_LabCommandContext context;
    bool enabled;
    bool checked;
};

// Each context differs from a simpler one in a few fields, so that a changed answer between two
// rows can be traced to those fields. Keep this pairing when adding rows.
TEST(LabCommandRulesTest, EnablingAndCheckMarksByMode) {
    // The held probe refuses 4334, but as that is also the current edit mode, its check mark
    // stays.
    tag_LabCommandContext probe;
    probe.probeHeld = true;
    probe.editMode = 4334;
    // View tool and edit mode are set together to show that their check marks do not exclude each
    // other: 4329 and 4333 are both checked, while 4328 is not.
    tag_LabCommandContext zoom;
    zoom.viewTool = 4329;
    zoom.editMode = 4333;
    tag_LabCommandContext filled;
    filled.labNotEmpty = true;
    // Copied from the filled lab, so the refusal of the tool-bar save (4443) comes from the
    // exercise and not from an empty lab.
    tag_LabCommandContext exercise = filled;
    exercise.exerciseMode = true;
    tag_LabCommandContext examAlone;
    examAlone.examScreen = true;
    // With the stand-alone flag cleared, only the exam screen can enable open (9005); the same
    // flags without the exam screen refuse it.
    tag_LabCommandContext examNet = examAlone;
    examNet.standAlone = false;
    tag_LabCommandContext networkOutside;
    networkOutside.standAlone = false;
    // Neither network mode nor the exam screen is set, so the tool-bar upload (4444) is enabled
    // here through the web launch.
    tag_LabCommandContext web = filled;
    web.webLaunch = true;
    tag_LabCommandContext teacherTemplate = Network(1, false);
    tag_LabCommandContext running;
    running.programRunning = true;
    // Shows that a running program outweighs the exam screen: 9005 is enabled for examNet and
    // refused for this context.
    tag_LabCommandContext examRunning = examNet;
    examRunning.programRunning = true;
    // Differs from teacherTemplate in the document mode alone, which is enough to turn 9000 from
    // enabled to refused.
    tag_LabCommandContext teacherTroubleshooting = teacherTemplate;
    teacherTroubleshooting.documentMode = 1;
    const StateCase cases[] = {
        {"zoom tool checked", 4329, zoom, true, true},
        {"other tool not", 4328, zoom, true, false},
        {"place mode checked", 4333, zoom, true, true},
        {"edit mode refused with a probe", 4334, probe, false, true},
        {"tools menu refused with a probe", 4336, probe, false, false},
        {"fit always", 4331, probe, true, false},
        {"meter always", 9100, probe, true, false},
        {"save needs a lab", 30114, Student(), false, false},
        {"save with a lab", 30114, filled, true, false},
        {"save as template outside the exam", 30146, Student(), true, false},
        {"save as template not in the exam", 30146, examAlone, false, false},
        {"open stand-alone", 9005, Student(), true, false},
        {"open refused in the classroom", 9005, networkOutside, false, false},
        {"open in the exam screen", 9005, examNet, true, false},
        {"open waits while a program runs", 9005, running, false, false},
        {"open in the exam screen waits while a program runs", 9005, examRunning, false, false},
        {"tool-bar open stand-alone", 4442, Student(), true, false},
        {"tool-bar open waits while a program runs", 4442, running, false, false},
        {"tool-bar new in an exercise", 4441, exercise, false, false},
        {"tool-bar save in an exercise", 4443, exercise, false, false},
        {"tool-bar save with a lab", 4443, filled, true, false},
        {"tool-bar save of an empty lab", 4443, Student(), false, false},
        {"upload template by the teacher", 9000, teacherTemplate, true, false},
        {"upload template while troubleshooting", 9000, teacherTroubleshooting, false, false},
        {"upload fault by a student in an exercise", 9001, Network(0, true), true, false},
        {"upload fault outside an exercise", 9001, Network(0, false), false, false},
        {"tool-bar upload by the teacher", 4444, teacherTemplate, true, false},
        {"tool-bar upload by a student in an exercise", 4444, Network(0, true), true, false},
        {"tool-bar upload by a student otherwise", 4444, Network(0, false), false, false},
        {"tool-bar upload of a web exam", 4444, web, true, false},
        {"uploaded faults for the teacher", 30191, teacherTemplate, true, false},
        {"uploaded faults not for a student", 30191, Network(0, true), false, false},
        {"layout always", 30175, probe, true, false},
    };
    for (const StateCase& c : cases) {
        // Both results start as the opposite of what is expected, so a GetState that returns true
        // without writing them fails. For 30114 with a filled lab they start as false and true and
        // must end as true and false.
        bool enabled = !c.enabled, checked = !c.checked;
        ASSERT_TRUE(GetState(c.id, c.context, enabled, checked)) << c.name;
        EXPECT_EQ(enabled, c.enabled) << c.name;
        EXPECT_EQ(checked, c.checked) << c.name;
    }
    bool enabled = false, checked = false;
    // An id without a rule is reported through the return value, which lets a caller tell it from
    // a command that is merely disabled.
    EXPECT_FALSE(GetState(57600, Student(), enabled, checked));
    // Ties the two lists together: an id added to Commands() without a matching rule in GetState
    // fails here.
    for (int id : Commands()) EXPECT_TRUE(GetState(id, Student(), enabled, checked)) << id;
}

TEST(LabCommandRulesTest, LabToolsEntriesByMode) {
    // Lists only the disabled entries; the loop below expects the remaining ones to be enabled.
    struct Case {
        const char* name;
        tag_LabCommandContext context;
        std::vector<int> disabled;
    };
    tag_LabCommandContext outside;
    tag_LabCommandContext siemens;
    // Two fields change at once against the default context, and together they enable 9101 and
    // 30192. This row alone does not tell which field enables which entry.
    siemens.hasSiemensSystem = true;
    siemens.exerciseMode = true;
    tag_LabCommandContext exam0;
    exam0.examScreen = true;
    exam0.hasSiemensSystem = true;
    // Against variant 0 without an exercise, 30192 becomes enabled while 9102, 30189 and 9201
    // become disabled.
    tag_LabCommandContext exam1Exercise = exam0;
    exam1Exercise.labVariant = 1;
    exam1Exercise.exerciseMode = true;
    tag_LabCommandContext web1 = exam1Exercise;
    web1.webLaunch = true;
    // Only the variant changes from web1, and this gives 9102 back: the disabled list shrinks from
    // three entries to two.
    tag_LabCommandContext web2 = web1;
    web2.labVariant = 2;
    const Case cases[] = {
        {"outside the exam", outside, {9101, 9201, 30189, 9102, 30192}},
        {"outside with a SINUMERIK in an exercise", siemens, {9201, 30189, 9102}},
        {"exam, variant 0", exam0, {30192}},
        {"exam, variant 1, exercise", exam1Exercise, {9102, 30189, 9201}},
        {"web exam, variant 1", web1, {9102, 30189, 9201}},
        {"web exam, variant 2", web2, {30189, 9201}},
    };
    // Seven entries in six contexts make 42 checks. 9100 and 42941 stand in no disabled list, so
    // they must be enabled throughout. An id that appears in a disabled list but not here would go
    // untested.
    const int entries[] = {9100, 9101, 9201, 30189, 9102, 30192, 42941};
    for (const Case& c : cases)
        for (int id : entries) {
            const bool off = std::find(c.disabled.begin(), c.disabled.end(), id) != c.disabled.end();
            EXPECT_EQ(IsToolsEntryEnabled(id, c.context), !off) << c.name << " " << id;
        }
}

// The order of the two tests matters because it decides whether the user gets a refusal message or
// no reaction when both conditions fail.
TEST(LabCommandRulesTest, SelectionCommandsTestKindAndMainSwitchInTheirOrder) {
    struct Case {
        int id;
        int selection;
        bool mainSwitch;
        Outcome outcome;
    };
    // With the main switch on, 9202 gives Nothing for kind 2, as the kind is tested first, and
    // Refused for kind 1; with the switch off, kind 1 runs. Delete (9203) is the other way round:
    // selection -1 is Refused while the switch is on and gives Nothing only once it is off.
    const Case cases[] = {
        {9202, 2, true, Outcome::Nothing},  // wrong kind: not even the switch message
        {9202, 1, true, Outcome::Refused},  {9202, 1, false, Outcome::Run},
        {9200, 1, false, Outcome::Nothing}, {9200, 2, false, Outcome::Run},
        {9203, -1, true, Outcome::Refused},  // delete tests the switch first
        {9203, -1, false, Outcome::Nothing}, {9204, 1, false, Outcome::Run},
        {32950, 1, true, Outcome::Refused},  {42936, 2, true, Outcome::Refused},
        {30185, -1, false, Outcome::Nothing},
    };
    for (const Case& c : cases) {
        const tag_SelectionCommand* command = FindSelectionCommand(c.id);
        // The lookup returns null for an id that is not a selection command, so this must stop the
        // test before the pointer is used.
        ASSERT_NE(command, nullptr) << c.id;
        EXPECT_EQ(Plan(*command, c.selection, c.mainSwitch), c.outcome) << c.id << " kind " << c.selection;
    }
    EXPECT_STREQ(FindSelectionCommand(9203)->refusalKey, "DELLINKTURNOFF");
    EXPECT_STREQ(FindSelectionCommand(42934)->refusalKey, "UPDATEDEVTURNOFF");
    // A neighbouring id that is no selection command must not be matched.
    EXPECT_EQ(FindSelectionCommand(9205), nullptr);
}

TEST(LabCommandRulesTest, SaveExtensionsAndOpenKinds) {
    tag_LabCommandContext outside;
    tag_LabCommandContext exam0;
    exam0.examScreen = true;
    // The contexts build on each other, so web still holds variant 1. Its ktmac result therefore
    // shows that the web launch takes precedence over the variant.
    tag_LabCommandContext exam1 = exam0;
    exam1.labVariant = 1;
    tag_LabCommandContext web = exam1;
    web.webLaunch = true;
    struct SaveCase {
        tag_LabCommandContext context;
        const char* chosen;
        const char* saved;
    };
    // A foreign extension is kept and the required one appended, so lab.txt becomes lab.txt.ltl. A
    // matching extension is recognised in any case and the name is left as typed, as with LAB.LTL.
    const SaveCase saves[] = {
        {outside, "/t/lab", "/t/lab.ltl"},         {outside, "/t/lab.txt", "/t/lab.txt.ltl"},
        {outside, "/t/LAB.LTL", "/t/LAB.LTL"},     {exam0, "/t/a", "/t/a.ftl"},
        {exam0, "/t/a.ltl", "/t/a.ltl.ftl"},       {exam1, "/t/a.FCL", "/t/a.FCL"},
        {web, "/t/a.fcl", "/t/a.fcl.ktmac"},       {web, "/t/a.KTMAC", "/t/a.KTMAC"},
    };
    for (const SaveCase& c : saves) EXPECT_EQ(ForceSaveExtension(c.chosen, c.context), c.saved) << c.chosen;
    // The extension is passed with its dot here, whereas the filters below hold theirs without
    // one.
    EXPECT_EQ(ForceExtension("/t/plate", ".lot"), "/t/plate.lot");
    EXPECT_EQ(ForceExtension("/t/plate.LOT", ".lot"), "/t/plate.LOT");

    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(SaveFilters(outside).size(), 1u);
    EXPECT_EQ(SaveFilters(outside)[0].key, "LINKFILE");
    EXPECT_EQ(SaveFilters(exam0)[0].extension, "ftl");
    EXPECT_EQ(SaveFilters(exam1)[0].key, "FAULTFILE");
    EXPECT_EQ(SaveFilters(web)[0].extension, "ktmac");
    // A variant without a file kind yields an empty list, so code that takes the first filter has
    // to check for that.
    tag_LabCommandContext exam5 = exam0;
    exam5.labVariant = 5;
    EXPECT_TRUE(SaveFilters(exam5).empty());
    EXPECT_EQ(OpenFilters(false).size(), 1u);
    EXPECT_EQ(OpenFilters(true).size(), 3u);

    // Mode -1 occurs both outside the exam and for packed files, so the packed flag is needed to
    // tell the two apart.
    struct OpenCase {
        const char* path;
        bool exam;
        int mode;
        bool packed;
    };
    // In the exam, .ltl and .ftl give mode 0, .fcl gives mode 2, and other names count as packed.
    // The dot in the folder of /t.d/a is not taken for an extension, so that file is packed too.
    const OpenCase opens[] = {
        {"/t/a.ltl", false, -1, false}, {"/t/a.fcl", false, -1, false}, {"/t/a.ltl", true, 0, false},
        // Capitals are the same kind, never a packed file unpacked beside it.
        {"/t/a.LTL", true, 0, false},   {"/t/a.Ftl", true, 0, false},   {"/t/a.fcl", true, 2, false},
        {"/t/a.fclz", true, -1, true},  {"/t.d/a", true, -1, true},
    };
    for (const OpenCase& c : opens) {
        const tag_OpenPlan plan = PlanOpen(c.path, c.exam);
        EXPECT_EQ(plan.documentMode, c.mode) << c.path;
        EXPECT_EQ(plan.packed, c.packed) << c.path;
    }
}

TEST(LabCommandRulesTest, DebugTargetsByTypeNameIgnoringCase) {
    // Names are compared whole, not by their beginning: the one ending in _VT3 starts like the
    // vertical type in the row before it, yet leads to the device panel. Unknown and empty names
    // give None.
    const std::pair<const char*, LabDebugTarget> cases[] = {
        {"SIEMENS802S", LabDebugTarget::Siemens802},        {"siemens802c", LabDebugTarget::Siemens802},
        {"FANUC0IMATETC_V", LabDebugTarget::Fanuc0iTVertical}, {"fanuc0imatetc_h", LabDebugTarget::Fanuc0iTHorizontal},
        {"FANUC0IMATEMD_H", LabDebugTarget::Fanuc0iM},      {"FANUC0IMATETD2_H", LabDebugTarget::Fanuc0iTD},
        {"HNC21T", LabDebugTarget::Hnc21T},                 {"7200CX", LabDebugTarget::DevicePanel},
        {"TSDA32B_TSB102A27T", LabDebugTarget::DevicePanel}, {"FANUC0iMateTC_VT3", LabDebugTarget::DevicePanel},
        {"DZ47", LabDebugTarget::None},                     {"", LabDebugTarget::None},
    };
    for (const auto& [type, target] : cases) EXPECT_EQ(FindLabDebugTarget(type).target, target) << type;
    EXPECT_STREQ(FindLabDebugTarget("HNC21T").product, "HNC-21T");
}

}  // namespace
