/*
 * Holds the table of prepared exercises and turns a row into the files to load. A tool-bar command
 * reaches its row through FindByCommand; a welcome item goes through PlanWelcomeStart, which gives
 * either a plain lab kind or a row found by command or by topic. Resolve then builds the template
 * and page paths from that row, the lab kind and the folders. The shared state is the constant
 * table, built on first use, so row pointers stay valid afterwards.
 */
#include "lab/view/LabExercises.h"

#include "platform/Paths.h"

#include <array>
#include <utility>

namespace {

// These sections are also the family keys that FindByTopic searches by. Two families with the same
// section could hide each other's topics, as "SysCable" occurs in three of them.
constexpr const char* kSiemens = "DEV_SIEMENS_802CM";
constexpr const char* kFanucMC = "DEV_FANUC_0IMC";
constexpr const char* kFanucTC = "DEV_FANUC_0ITC";
constexpr const char* kNormal = "DEV_NORMAL";
constexpr const char* kFault = "FAULT_SIEMENS_802C";
constexpr const char* kHnc = "DEV_HNC_21T";

// The topic is given twice because template and page have the same base name. The variant fields
// keep their defaults, so the lab kind makes no difference to this family.
tag_LabExercise Siemens(int command, int number, const char* topic, const char* key) {
    return {command, number, "Siemens802CM", topic, topic, kSiemens, key, 0};
}

// Lab kind 7 switches the row to the folder fanuc0iMD and to mdTemplate, which is a full file name
// with its extension, unlike the topic.
tag_LabExercise FanucMC(int command, int number, const char* topic, const char* key, const char* mdTemplate) {
    return {command, number, "fanuc0iMC", topic, topic, kFanucMC, key, 0, 7, "fanuc0iMD", mdTemplate};
}

tag_LabExercise FanucTC(int command, int number, const char* topic, const char* key, const char* tdTemplate) {
    return {command, number, "fanuc0iTC", topic, topic, kFanucTC, key, 0, 5, "fanuc0iTD", tdTemplate};
}

// sharedPage is set by name after the aggregate, which leaves the variant fields before it at
// their defaults. The topic then no longer names a page file but the anchor within the shared
// page.
tag_LabExercise General(int command, int number, const char* topic, const char* key) {
    tag_LabExercise row{command, number, "normal", topic, topic, kNormal, key, 0};
    row.sharedPage = "normal";
    return row;
}

// The closing 1 is the background that makes Resolve use the Fault folder and the .ftl extension.
// The template and page topics are separate because several exercises load one template but show
// different pages.
tag_LabExercise Fault(int command, int number, const char* templateTopic, const char* pageTopic, const char* key) {
    return {command, number, "Siemens802CM", templateTopic, pageTopic, kFault, key, 1};
}

tag_LabExercise Hnc(int command, int number, const char* templateTopic, const char* pageTopic, const char* key) {
    return {command, number, "HNC21T", templateTopic, pageTopic, kHnc, key, 0};
}

// The branding-1 welcome items: item, command of the row to run (0: load the row of the topic
// without its command), family section and template topic.
struct AlternativeItem {
    int item;
    int command;
    const char* section;
    const char* topic;
};
// Items with a command leave the topic unused. The others are found by section and topic, even
// where the row has a command: 10007 loads the row of 4153 without running it.
constexpr std::array<AlternativeItem, 11> kAlternativeItems = {{
    {1009, 4107, kSiemens, ""},
    {1010, 4108, kSiemens, ""},
    {1011, 4109, kSiemens, ""},
    {1012, 4110, kSiemens, ""},
    {1013, 4111, kSiemens, ""},
    {1014, 0, kSiemens, "mill_param"},
    {1015, 4112, kSiemens, ""},
    {10007, 0, kFault, "spindle_speed"},
    {10008, 0, kFault, "spindle_dir"},
    {10009, 0, kFault, "Ref_zero_param"},
    {10010, 0, kFault, "ServoDriver_Link"},
}};

// Standard welcome items 12 .. 18 (electrical labs) and 38 .. 44 (their fault labs): the key of
// the title's second part and the lab kind.
constexpr std::array<std::pair<const char*, int>, 7> kStandardItems = {{
    {"SUB_TEXT5", 0}, {"SUB_TEXT6", 1}, {"SUB_TEXT7", 6}, {"SUB_TEXT7", 7},
    {"SUB_TEXT8", 4}, {"SUB_TEXT8", 5}, {"SUB_TEXT11", 8},
}};

}  // namespace

// FindByTopic takes the first match, so the order of rows with the same template topic matters:
// "AxisZ" in the fault section gives 4154, not 4155 or 4156.
const std::vector<tag_LabExercise>& CLabExercises::Table() {
    static const std::vector<tag_LabExercise> table = {
        Siemens(4107, 401, "mill_trans", "SUB_TEXT1"),
        Siemens(4108, 402, "mill_Servo", "SUB_TEXT2"),
        Siemens(4109, 403, "mill_cool", "SUB_TEXT3"),
        Siemens(4110, 404, "mill_asst", "SUB_TEXT4"),
        Siemens(4111, 405, "mill_signal", "SUB_TEXT5"),
        Siemens(4112, 406, "mill_layout", "SUB_TEXT6"),
        Siemens(0, 0, "mill_param", "SUB_TEXT8"),

        FanucMC(4660, 201, "SysCable", "SUB_TEXT1", "qrfncMDSysCable.ltl"),
        FanucMC(4661, 202, "ServoFeed", "SUB_TEXT2", "qrfncMDServoFeed.ltl"),
        FanucMC(4662, 203, "Spindle", "SUB_TEXT3", "qrfncMDSpindle.ltl"),
        FanucMC(4663, 204, "Magazine", "SUB_TEXT4", "qrfncMDMagazine.ltl"),
        FanucMC(4664, 205, "Lights", "SUB_TEXT5", "qrfncMDLight.ltl"),
        FanucMC(4665, 206, "SysParamBackUP", "SUB_TEXT6", "qrfncMDParamBackUP.ltl"),
        FanucMC(4666, 207, "SysParamDebug", "SUB_TEXT7", "qrfncParamDebug.ltl"),
        FanucMC(4667, 208, "SysParamPLC", "SUB_TEXT8", "qrfncMDParamPLC.ltl"),
        FanucMC(4668, 209, "All", "SUB_TEXT9", "qrfncMDAll.ltl"),

        FanucTC(4770, 301, "SysCable", "SUB_TEXT1", "qrfncTDSysCable.ltl"),
        FanucTC(4771, 302, "ServoFeed", "SUB_TEXT2", "qrfncTDServoFeed.ltl"),
        FanucTC(4772, 303, "Spindle", "SUB_TEXT3", "qrfncTDSpindle.ltl"),
        FanucTC(4773, 304, "Magazine", "SUB_TEXT4", "qrfncTDMagazine.ltl"),
        FanucTC(4774, 305, "Lights", "SUB_TEXT5", "qrfncTDLights.ltl"),
        FanucTC(4775, 306, "SysParamBackUP", "SUB_TEXT6", "qrfncTDParamBackUP.ltl"),
        FanucTC(4776, 307, "SysParamDebug", "SUB_TEXT7", "qrfncTDParamDebug.ltl"),
        FanucTC(4777, 308, "SysParamPLC", "SUB_TEXT8", "qrfncTDParamPLC.ltl"),
        FanucTC(4778, 309, "All", "SUB_TEXT9", "qrfncTDAll.ltl"),

        General(4880, 101, "CA6140Lathe", "SUB_TEXT1"),
        General(4881, 102, "JOG", "SUB_TEXT2"),
        General(4882, 103, "JOGLock", "SUB_TEXT3"),
        General(4883, 104, "StartToTri", "SUB_TEXT4"),
        General(4884, 105, "TravelAuto", "SUB_TEXT5"),
        General(4885, 106, "CwCCW", "SUB_TEXT6"),

        // The numbers skip 1205; three commands share the template AxisZ.
        Fault(4150, 1201, "Axis_param", "Axis_param", "SUB_TEXT1"),
        Fault(4151, 1202, "ServoDriver_Link", "ServoDriver_Link", "SUB_TEXT2"),
        Fault(4152, 1203, "spindle_dir", "spindle_dir", "SUB_TEXT3"),
        Fault(4153, 1204, "spindle_speed", "spindle_speed", "SUB_TEXT4"),
        Fault(4154, 1206, "AxisZ", "AxisZ", "SUB_TEXT5"),
        Fault(4155, 1207, "AxisZ", "AxisX", "SUB_TEXT6"),
        Fault(4156, 1208, "AxisZ", "Fan", "SUB_TEXT7"),
        Fault(0, 0, "Ref_zero_param", "Ref_zero_param", "SUB_TEXT8"),

        Hnc(4901, 501, "SysCable", "SysCable", "SUB_TEXT1"),
        Hnc(4902, 502, "ServoFeed", "ServoFeed", "SUB_TEXT2"),
        Hnc(4903, 503, "Spindle", "Spindle", "SUB_TEXT3"),
        Hnc(4904, 504, "Magazine", "Magazine", "SUB_TEXT4"),
        Hnc(4905, 505, "Lights", "Lights", "SUB_TEXT5"),
        Hnc(4906, 506, "SysParamBackUP", "SysParamBackUP", "SUB_TEXT6"),
        Hnc(4907, 507, "All", "SysParamPLC", "SUB_TEXT7"),
    };
    return table;
}

const tag_LabExercise* CLabExercises::FindByCommand(int command) {
    // Rows without a command hold 0, so a search for 0 would return the "mill_param" row if it
    // were not stopped here.
    if (command <= 0) return nullptr;
    for (const tag_LabExercise& row : Table())
        if (row.command == command) return &row;
    return nullptr;
}

// Both strings are compared by content and with case, so "Ref_zero_param" must be written exactly
// as in the table.
const tag_LabExercise* CLabExercises::FindByTopic(const std::string& section, const std::string& templateTopic) {
    for (const tag_LabExercise& row : Table())
        if (section == row.section && templateTopic == row.templateTopic) return &row;
    return nullptr;
}

tag_ExerciseLoad CLabExercises::Resolve(const tag_LabExercise& row, int labKind, const std::string& programFolder,
                                        const std::string& languageFolder) {
    tag_ExerciseLoad load;
    const bool fault = row.background == 1;
    const char* sort = fault ? "Fault" : "exp";
    const char* extension = fault ? ".ftl" : ".ltl";
    // The test for a kind of at least 0 is needed: a labKind of -1 would otherwise equal the -1 of
    // rows without a variant, and their null variantFolder would be made into a string.
    const bool variant = row.variantKind >= 0 && labKind == row.variantKind;
    const std::string pageFolder = variant ? row.variantFolder : row.folder;
    load.templatePath = variant ? kt::JoinPath(programFolder, "lab", sort, "template", row.variantFolder, row.variantTemplate)
                                : kt::JoinPath(programFolder, "lab", sort, "template", row.folder,
                                               std::string(row.templateTopic) + extension);
    // Reads the first character, so sharedPage must never be null; a family without a shared page
    // keeps the empty default.
    const bool shared = *row.sharedPage != '\0';
    load.pagePath = kt::JoinPath(kt::JoinPath(programFolder, "lab", sort, languageFolder), pageFolder,
                                 std::string(shared ? row.sharedPage : row.pageTopic) + ".htm");
    if (shared) load.pageAnchor = row.templateTopic;
    load.section = row.section;
    load.key = row.key;
    load.background = row.background;
    return load;
}

tag_WelcomeStart CLabExercises::PlanWelcomeStart(int brandingMode, int item) {
    tag_WelcomeStart start;
    if (brandingMode == 0) {
        const bool electrical = item >= 12 && item <= 18, fault = item >= 38 && item <= 44;
        if (!electrical && !fault) return start;
        // Both item ranges have seven members and share one table, and the range check above keeps
        // the index within it. Item 40 gives index 2, so "SUB_TEXT7" and lab kind 6 as a fault
        // lab; item 14 gives the same without the fault.
        const auto& [key, kind] = kStandardItems[size_t(item - (fault ? 38 : 12))];
        start.kind = tag_WelcomeStart::Lab;
        start.labKind = kind;
        start.fault = fault;
        start.titleKey = key;
        return start;
    }
    if (brandingMode != 1) return start;
    for (const AlternativeItem& alternative : kAlternativeItems) {
        if (alternative.item != item) continue;
        // The kind is set before the lookup, so an entry whose command or topic left the table
        // would give an Exercise with a null row. The listed entries all have their row now; keep
        // both tables in step.
        start.kind = tag_WelcomeStart::Exercise;
        start.asCommand = alternative.command != 0;
        start.exercise = start.asCommand ? FindByCommand(alternative.command)
                                         : FindByTopic(alternative.section, alternative.topic);
        return start;
    }
    return start;
}

// The path is fixed to the fanuc0iTC folder and takes neither a row nor a lab kind, so changes to
// the table do not affect it.
std::string CLabExercises::WebExamPage(const std::string& programFolder) {
    return kt::JoinPath(programFolder, "lab", "exp", "Chinese", "fanuc0iTC", "All_yl.htm");
}
