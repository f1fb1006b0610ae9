/*
 * Decisions on command ids, run-mode flags and file names; nothing is kept between calls except
 * constant tables. A menu command can meet two tests: GetState or IsToolsEntryEnabled says whether
 * it is offered, and for the element and wire commands FindSelectionCommand then gives the row
 * that Plan weighs against the selection and the main switch. File commands take their filters
 * from OpenFilters or SaveFilters, and the chosen path goes through PlanOpen or
 * ForceSaveExtension.
 */
#include "lab/view/LabCommandRules.h"

#include <strings.h>

#include <algorithm>
#include <cctype>

namespace LabCommandRules {

namespace {

// Commands that are always enabled and never checked (their menus apply their own rules).
constexpr int kAlwaysEnabled[] = {4331,  9100,  9101,  9102,  9200,  9201,  9202,  9203,  9204,  9205,
                                  9206,  21101, 21102, 21103, 21104, 30145, 30185, 30186, 30187, 30188,
                                  30189, 30190, 30192, 32950, 42934, 42936, 42941, 30175, 9103};

bool Contains(const int* first, const int* last, int id) { return std::find(first, last, id) != last; }

// These ids also stand in kAlwaysEnabled, so GetState never greys them out; Plan makes the real
// test when the command is invoked. Some actions have two ids with equal rows, such as 9203 and
// 32950, and both rows must change together.
const tag_SelectionCommand kSelectionCommands[] = {
    {9200, Target::Wire, "SETLINKFAULTTURNOFF", false},  {9202, Target::Element, "SETDEVFAULTTURNOFF", false},
    {9203, Target::Wire, "DELLINKTURNOFF", true},        {9204, Target::Element, "DELDEVTURNOFF", true},
    {30185, Target::Element, "UPDATEDEVTURNOFF", false}, {30186, Target::Wire, "ADDLINKTURNOFF", false},
    {42934, Target::Element, "UPDATEDEVTURNOFF", false}, {42936, Target::Wire, "ADDLINKTURNOFF", false},
    {32950, Target::Wire, "DELLINKTURNOFF", true},
};

// The length test must come first: with a text shorter than the end, the unsigned subtraction
// would wrap and the pointer would leave the string.
bool EndsWithNoCase(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && strcasecmp(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

std::string LowerExtension(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    // A dot before the last separator belongs to a folder: "lab.v2/name" has its dot at 3 and its
    // slash at 6, so it has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string extension = path.substr(dot + 1);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which the bytes of a non-ASCII name can be.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

}  // namespace

// Both outputs are written even for an unknown id (enabled, not checked), so the caller must look
// at the return value first. In the rule of 9005 the conditional takes the whole "||" as its test:
// outside the exam screen, or in exercise mode, standAlone decides; otherwise only a running
// program disables it.
bool GetState(int id, const tag_LabCommandContext& c, bool& enabled, bool& checked) {
    checked = false;
    enabled = true;
    switch (id) {
    case 4328:
    case 4329:
    case 4330: checked = c.viewTool == id; return true;
    case 4333:
    case 4334:
    case 4335:
        enabled = !c.probeHeld;
        checked = c.editMode == id;
        return true;
    case 4336:
    case 4337: enabled = !c.probeHeld; return true;
    // A lab loaded under a run would change the machine kind and the controller the run plays on.
    case 9005: enabled = !c.programRunning && (!c.examScreen || c.exerciseMode ? c.standAlone : true); return true;
    case 30114: enabled = c.labNotEmpty; return true;
    case 30146: enabled = !c.examScreen; return true;
    case 9000:
        enabled = c.networkMode && c.documentMode == 0 && c.userType == 1 && !c.exerciseMode && c.labNotEmpty;
        return true;
    case 9001: enabled = c.networkMode && c.labNotEmpty && c.exerciseMode; return true;
    case 9003:
    case 30191: enabled = c.examScreen && c.userType == 1; return true;
    case 4441: enabled = !c.exerciseMode; return true;
    case 4442: enabled = !c.exerciseMode && !c.programRunning; return true;
    case 4443: enabled = !c.exerciseMode && c.labNotEmpty; return true;
    case 4444:
        // The first part holds exactly when 9000 or 9001 would be enabled; a web launch with a lab
        // that is not empty is the other way in.
        enabled = (c.networkMode && c.labNotEmpty && ((c.documentMode == 0 && c.userType == 1) || c.exerciseMode)) ||
                  (c.webLaunch && c.labNotEmpty);
        return true;
    default: return Contains(std::begin(kAlwaysEnabled), std::end(kAlwaysEnabled), id);
    }
}

const std::vector<int>& Commands() {
    static const std::vector<int> all = [] {
        // This list repeats the case labels of GetState by hand. A case added there must be added
        // here too, or the buttons and menus that follow the list miss it.
        std::vector<int> ids = {4328, 4329, 4330, 4333, 4334, 4335, 4336, 4337, 9005, 30114, 30146,
                                9000, 9001, 9003, 30191, 4441, 4442, 4443, 4444};
        ids.insert(ids.end(), std::begin(kAlwaysEnabled), std::end(kAlwaysEnabled));
        return ids;
    }();
    return all;
}

bool IsToolsEntryEnabled(int id, const tag_LabCommandContext& c) {
    if (id == 9101 && !c.hasSiemensSystem) return false;
    if (!c.examScreen) {
        // Outside the exam screen these three entries are off whatever the variant.
        if (id == 9201 || id == 30189 || id == 9102) return false;
    } else if (c.labVariant != 0) {
        // In variant 0 the check stays open in the exam screen: it is the fault exercise's only
        // way to its scores there.
        if (id == 9102 && ((!c.webLaunch && c.exerciseMode) || (c.webLaunch && c.labVariant != 2))) return false;
        if (id == 30189 || id == 9201) return false;
    }
    if (id == 30192 && !c.exerciseMode) return false;
    return true;
}

const tag_SelectionCommand* FindSelectionCommand(int id) {
    for (const tag_SelectionCommand& command : kSelectionCommands)
        if (command.id == id) return &command;
    return nullptr;
}

// The order of the two tests decides what the user is told. With the main switch on and an element
// selected, the wire command 9203 (switchFirst) is Refused, while the wire command 9200 gives
// Nothing because the selection does not fit.
Outcome Plan(const tag_SelectionCommand& command, int selectionKind, bool mainSwitchOn) {
    const bool selected = selectionKind == static_cast<int>(command.target);
    if (command.switchFirst) {
        if (mainSwitchOn) return Outcome::Refused;
        return selected ? Outcome::Run : Outcome::Nothing;
    }
    if (!selected) return Outcome::Nothing;
    return mainSwitchOn ? Outcome::Refused : Outcome::Run;
}

std::vector<tag_FileFilter> OpenFilters(bool examScreen) {
    if (!examScreen) return {{"LINKFILE", "ltl"}};
    return {{"LINKFILE", "ltl"}, {"TEMPFILE", "ftl"}, {"FAULTFILE", "fcl"}};
}

// A web launch changes only the extension, not the language key, and the variant is still tested:
// an exam screen with variant 3 gets no filter even then.
std::vector<tag_FileFilter> SaveFilters(const tag_LabCommandContext& c) {
    auto one = [&c](const char* key, const char* extension) {
        return std::vector<tag_FileFilter>{{key, c.webLaunch ? "ktmac" : extension}};
    };
    if (!c.examScreen) return one("LINKFILE", "ltl");
    if (c.labVariant == 0) return one("TEMPFILE", "ftl");
    if (c.labVariant == 1 || c.labVariant == 2) return one("FAULTFILE", "fcl");
    return {};
}

// The extension is passed with its dot and is appended, never exchanged: "a.ftl" forced to ".ltl"
// becomes "a.ftl.ltl", while "A.LTL" stays as it is.
std::string ForceExtension(const std::string& path, const std::string& extension) {
    return EndsWithNoCase(path, extension) ? path : path + extension;
}

std::string ForceSaveExtension(const std::string& path, const tag_LabCommandContext& c) {
    if (c.webLaunch) return ForceExtension(path, ".ktmac");
    if (c.examScreen) return ForceExtension(path, c.labVariant == 0 ? ".ftl" : ".fcl");
    return ForceExtension(path, ".ltl");
}

// Outside the exam screen the defaults come back: mode kept, not packed. In it, a name with an
// unlisted extension or none at all counts as packed.
tag_OpenPlan PlanOpen(const std::string& path, bool examScreen) {
    if (!examScreen) return {};
    const std::string extension = LowerExtension(path);
    if (extension == "ltl" || extension == "ftl") return {0, false};
    if (extension == "fcl") return {2, false};
    return {-1, true};
}

}  // namespace LabCommandRules
