// The exercise table: every command to its template, page and title, the variants of the lab
// kinds, and what the welcome items start.
#include "lab/view/LabExercises.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Command and lab kind together select the expected paths, since one command can load different
// templates for different kinds.
struct Expected {
    int command;
    int labKind;
    int number;
    const char* templatePath;
    const char* pagePath;
    const char* section;
    const char* key;
    int background;
};

// P and L are the strings handed to Resolve: the first heads both paths, the second is the folder
// within the page path. Command 4664 shows the effect of the kind: 7 takes the template and page
// from the fanuc0iMD folder, 6 from fanuc0iMC, while section and key stay the same. Template and
// page are separate columns: 4154 to 4156 share one template but open three different pages.
const Expected kCommands[] = {
    {4107, 1, 401, "P/lab/exp/template/Siemens802CM/mill_trans.ltl", "P/lab/exp/L/Siemens802CM/mill_trans.htm",
     "DEV_SIEMENS_802CM", "SUB_TEXT1", 0},
    {4112, 1, 406, "P/lab/exp/template/Siemens802CM/mill_layout.ltl", "P/lab/exp/L/Siemens802CM/mill_layout.htm",
     "DEV_SIEMENS_802CM", "SUB_TEXT6", 0},
    {4664, 7, 205, "P/lab/exp/template/fanuc0iMD/qrfncMDLight.ltl", "P/lab/exp/L/fanuc0iMD/Lights.htm",
     "DEV_FANUC_0IMC", "SUB_TEXT5", 0},
    {4664, 6, 205, "P/lab/exp/template/fanuc0iMC/Lights.ltl", "P/lab/exp/L/fanuc0iMC/Lights.htm", "DEV_FANUC_0IMC",
     "SUB_TEXT5", 0},
    {4666, 7, 207, "P/lab/exp/template/fanuc0iMD/qrfncParamDebug.ltl", "P/lab/exp/L/fanuc0iMD/SysParamDebug.htm",
     "DEV_FANUC_0IMC", "SUB_TEXT7", 0},
    {4660, 0, 201, "P/lab/exp/template/fanuc0iMC/SysCable.ltl", "P/lab/exp/L/fanuc0iMC/SysCable.htm",
     "DEV_FANUC_0IMC", "SUB_TEXT1", 0},
    {4776, 5, 307, "P/lab/exp/template/fanuc0iTD/qrfncTDParamDebug.ltl", "P/lab/exp/L/fanuc0iTD/SysParamDebug.htm",
     "DEV_FANUC_0ITC", "SUB_TEXT7", 0},
    // Only the lab kind 5 selects the TD variant.
    {4776, 7, 307, "P/lab/exp/template/fanuc0iTC/SysParamDebug.ltl", "P/lab/exp/L/fanuc0iTC/SysParamDebug.htm",
     "DEV_FANUC_0ITC", "SUB_TEXT7", 0},
    {4778, 4, 309, "P/lab/exp/template/fanuc0iTC/All.ltl", "P/lab/exp/L/fanuc0iTC/All.htm", "DEV_FANUC_0ITC",
     "SUB_TEXT9", 0},
    // The general experiments share one page.
    {4880, 0, 101, "P/lab/exp/template/normal/CA6140Lathe.ltl", "P/lab/exp/L/normal/normal.htm", "DEV_NORMAL",
     "SUB_TEXT1", 0},
    {4885, 0, 106, "P/lab/exp/template/normal/CwCCW.ltl", "P/lab/exp/L/normal/normal.htm", "DEV_NORMAL",
     "SUB_TEXT6", 0},
    {4150, 1, 1201, "P/lab/Fault/template/Siemens802CM/Axis_param.ftl", "P/lab/Fault/L/Siemens802CM/Axis_param.htm",
     "FAULT_SIEMENS_802C", "SUB_TEXT1", 1},
    {4154, 1, 1206, "P/lab/Fault/template/Siemens802CM/AxisZ.ftl", "P/lab/Fault/L/Siemens802CM/AxisZ.htm",
     "FAULT_SIEMENS_802C", "SUB_TEXT5", 1},
    {4155, 1, 1207, "P/lab/Fault/template/Siemens802CM/AxisZ.ftl", "P/lab/Fault/L/Siemens802CM/AxisX.htm",
     "FAULT_SIEMENS_802C", "SUB_TEXT6", 1},
    {4156, 2, 1208, "P/lab/Fault/template/Siemens802CM/AxisZ.ftl", "P/lab/Fault/L/Siemens802CM/Fan.htm",
     "FAULT_SIEMENS_802C", "SUB_TEXT7", 1},
    {4907, 8, 507, "P/lab/exp/template/HNC21T/All.ltl", "P/lab/exp/L/HNC21T/SysParamPLC.htm", "DEV_HNC_21T",
     "SUB_TEXT7", 0},
};

TEST(LabExercises, EveryCommandToItsPaths) {
    for (const Expected& e : kCommands) {
        const tag_LabExercise* row = CLabExercises::FindByCommand(e.command);
        // Stops the test at a missing command, because the row is dereferenced right after.
        ASSERT_TRUE(row) << e.command;
        EXPECT_EQ(row->number, e.number) << e.command;
        const tag_ExerciseLoad load = CLabExercises::Resolve(*row, e.labKind, "P", "L");
        EXPECT_EQ(load.templatePath, e.templatePath) << e.command << " kind " << e.labKind;
        EXPECT_EQ(load.pagePath, e.pagePath) << e.command << " kind " << e.labKind;
        EXPECT_EQ(load.section, e.section) << e.command;
        EXPECT_EQ(load.key, e.key) << e.command;
        // In the table the fault exercises expect background 1 and the others 0.
        EXPECT_EQ(load.background, e.background) << e.command;
    }
    // The shared page opens at the exercise's own part of it.
    EXPECT_EQ(CLabExercises::Resolve(*CLabExercises::FindByCommand(4883), 0, "P", "L").pageAnchor, "StartToTri");
    // An exercise with a page of its own has an empty anchor.
    EXPECT_EQ(CLabExercises::Resolve(*CLabExercises::FindByCommand(4107), 1, "P", "L").pageAnchor, "");
}

// Checks the table by arithmetic instead of by listed rows, so a gap, a swapped row or a number
// used twice shows up.
TEST(LabExercises, TheSixFamiliesHaveTheirCommandsAndNumbers) {
    const struct {
        int first, last, firstNumber;
        const char* section;
    } families[] = {{4107, 4112, 401, "DEV_SIEMENS_802CM"}, {4660, 4668, 201, "DEV_FANUC_0IMC"},
                    {4770, 4778, 301, "DEV_FANUC_0ITC"},    {4880, 4885, 101, "DEV_NORMAL"},
                    {4901, 4907, 501, "DEV_HNC_21T"}};
    // Collects the numbers of all families, so that duplicates between families are found as well
    // as those within one.
    std::set<int> numbers;
    for (const auto& f : families)
        for (int id = f.first; id <= f.last; ++id) {
            const tag_LabExercise* row = CLabExercises::FindByCommand(id);
            ASSERT_TRUE(row) << id;
            // Number and text key both follow from the distance to the first command: 4664 is 4
            // after 4660, so it has number 205 and key SUB_TEXT5.
            EXPECT_EQ(row->number, f.firstNumber + id - f.first) << id;
            EXPECT_STREQ(row->section, f.section) << id;
            EXPECT_EQ(row->key, "SUB_TEXT" + std::to_string(id - f.first + 1)) << id;
            numbers.insert(row->number);
        }
    // The fault numbers skip 1205.
    const int faultNumbers[] = {1201, 1202, 1203, 1204, 1206, 1207, 1208};
    // The fault numbers have a gap and need a lookup by position: 4154 is at index 4 and gives
    // 1206.
    for (int id = 4150; id <= 4156; ++id) {
        ASSERT_TRUE(CLabExercises::FindByCommand(id)) << id;
        EXPECT_EQ(CLabExercises::FindByCommand(id)->number, faultNumbers[id - 4150]);
        numbers.insert(faultNumbers[id - 4150]);
    }
    // The set drops duplicates, so it reaches 44 entries only if every number is unique.
    EXPECT_EQ(numbers.size(), 6u + 9 + 9 + 6 + 7 + 7);
    // Mostly ids just outside the families. Zero matters for another reason: some rows hold
    // command 0 to say that they have none, and a search for 0 must not return one of them.
    for (int id : {0, -1, 4113, 4157, 4669, 4886, 4900, 4908}) EXPECT_FALSE(CLabExercises::FindByCommand(id)) << id;
    // The rows without a command: only the alternative welcome items load them.
    const tag_LabExercise* param = CLabExercises::FindByTopic("DEV_SIEMENS_802CM", "mill_param");
    ASSERT_TRUE(param);
    // With neither command nor number, this row can be reached only by its section and topic.
    EXPECT_EQ(param->command, 0);
    EXPECT_EQ(param->number, 0);
    EXPECT_STREQ(param->key, "SUB_TEXT8");
    const tag_LabExercise* zero = CLabExercises::FindByTopic("FAULT_SIEMENS_802C", "Ref_zero_param");
    ASSERT_TRUE(zero);
    // A row without a command still resolves to a template path like the others.
    EXPECT_EQ(CLabExercises::Resolve(*zero, 1, "P", "L").templatePath,
              "P/lab/Fault/template/Siemens802CM/Ref_zero_param.ftl");
}

TEST(LabExercises, WelcomeItemsInBothBrandings) {
    using S = tag_WelcomeStart;
    // Items 12 to 18 start a lab, and the same items plus 26 start it with a fault: 14 and 40 both
    // give lab kind 6. Kinds do not rise with the item, as 15 gives 7 and 16 gives 4. Items 11,
    // 19, 37 and 45 lie just outside the two ranges. Branding 1 refuses item 12, and branding 2
    // refuses 12 and 1009.
    const struct {
        int branding, item;
        S::Kind kind;
        int labKind;
        bool fault;
        const char* titleKey;
    } labs[] = {
        {0, 12, S::Lab, 0, false, "SUB_TEXT5"},  {0, 13, S::Lab, 1, false, "SUB_TEXT6"},
        {0, 14, S::Lab, 6, false, "SUB_TEXT7"},  {0, 15, S::Lab, 7, false, "SUB_TEXT7"},
        {0, 16, S::Lab, 4, false, "SUB_TEXT8"},  {0, 17, S::Lab, 5, false, "SUB_TEXT8"},
        {0, 18, S::Lab, 8, false, "SUB_TEXT11"}, {0, 38, S::Lab, 0, true, "SUB_TEXT5"},
        {0, 40, S::Lab, 6, true, "SUB_TEXT7"},   {0, 44, S::Lab, 8, true, "SUB_TEXT11"},
        {0, 11, S::None, -1, false, ""},         {0, 19, S::None, -1, false, ""},
        {0, 37, S::None, -1, false, ""},         {0, 45, S::None, -1, false, ""},
        {0, 1009, S::None, -1, false, ""},       {1, 12, S::None, -1, false, ""},
        {2, 12, S::None, -1, false, ""},         {2, 1009, S::None, -1, false, ""},
    };
    for (const auto& c : labs) {
        const S start = CLabExercises::PlanWelcomeStart(c.branding, c.item);
        EXPECT_EQ(start.kind, c.kind) << c.branding << "/" << c.item;
        EXPECT_EQ(start.labKind, c.labKind) << c.item;
        EXPECT_EQ(start.fault, c.fault) << c.item;
        // The title key must be an empty string and not null when nothing is started, as this
        // compares the characters.
        EXPECT_STREQ(start.titleKey, c.titleKey) << c.item;
    }
    // Whether an item runs as a command cannot be told from its number: item 10007 has number
    // 1204, which belongs to command 4153, but is not started as a command.
    const struct {
        int item;
        const char* topic;
        bool asCommand;
        int number;
    } exercises[] = {
        {1009, "mill_trans", true, 401},      {1013, "mill_signal", true, 405},
        {1014, "mill_param", false, 0},       {1015, "mill_layout", true, 406},
        {10007, "spindle_speed", false, 1204}, {10008, "spindle_dir", false, 1203},
        {10009, "Ref_zero_param", false, 0},  {10010, "ServoDriver_Link", false, 1202},
    };
    for (const auto& c : exercises) {
        // These items are planned under branding 1; under branding 0, item 1009 starts nothing.
        const S start = CLabExercises::PlanWelcomeStart(1, c.item);
        // Kind and pointer are asserted before use, since a start of another kind need not carry
        // an exercise.
        ASSERT_EQ(start.kind, S::Exercise) << c.item;
        ASSERT_TRUE(start.exercise) << c.item;
        EXPECT_STREQ(start.exercise->templateTopic, c.topic) << c.item;
        EXPECT_EQ(start.asCommand, c.asCommand) << c.item;
        EXPECT_EQ(start.exercise->number, c.number) << c.item;
    }
    // The language folder is fixed in this path; only the root is passed in.
    EXPECT_EQ(CLabExercises::WebExamPage("P"), "P/lab/exp/Chinese/fanuc0iTC/All_yl.htm");
}

}  // namespace
