#pragma once
// The lab view's command rules without windows: which tool-bar and menu commands are enabled and
// checked in which run mode, which lab-tools entries a mode takes away, what the element and wire
// commands need before they run, and the file kinds, filters and extensions of the lab's open and
// save commands.
#include <string>
#include <vector>

// What the rules look at; the view fills it from the shell, the controller state and its model.
struct tag_LabCommandContext {
    bool examScreen = false;
    bool networkMode = false;  // the networked classroom (run mode 1)
    bool standAlone = true;
    bool webLaunch = false;  // started with a web-exam file
    bool exerciseMode = false;
    int userType = 0;  // 1 teacher side
    int labVariant = 0;
    int documentMode = 0;  // 0 template, 1 troubleshooting, 2 fault file
    bool labNotEmpty = false;
    // A machining program plays (the run flag).
    bool programRunning = false;
    bool probeHeld = false;  // probe mode not 0
    bool hasSiemensSystem = false;
    int viewTool = 0;
    int editMode = 0;
};

namespace LabCommandRules {

// The enabling and check mark of a view or file command; false for an id the view does not
// handle.
bool GetState(int id, const tag_LabCommandContext& context, bool& enabled, bool& checked);
// Every command GetState knows, for the tool-bar buttons and menus that follow it.
const std::vector<int>& Commands();
// An entry of the lab tools menu (4336) the mode leaves enabled.
bool IsToolsEntryEnabled(int id, const tag_LabCommandContext& context);

// ---- element and wire commands of the context menus ---------------------------------------------
enum class Target { Element = 1, Wire = 2 };
struct tag_SelectionCommand {
    int id;
    Target target;
    // Section "EDeviceCheckWarningInfo": the refusal while the main switch is on.
    const char* refusalKey;
    // The main switch is tested before the selection (delete, reselect an end).
    bool switchFirst;
};
const tag_SelectionCommand* FindSelectionCommand(int id);
enum class Outcome { Nothing, Refused, Run };
// Selection kind 1 element, 2 wire, anything else none.
Outcome Plan(const tag_SelectionCommand& command, int selectionKind, bool mainSwitchOn);

// ---- file kinds ------------------------------------------------------------------------------
// A filter entry: the language key of section "FILE" and the extension without its dot.
struct tag_FileFilter {
    std::string key;
    std::string extension;
};
std::vector<tag_FileFilter> OpenFilters(bool examScreen);
// Empty for an exam screen with a lab variant other than 0-2.
std::vector<tag_FileFilter> SaveFilters(const tag_LabCommandContext& context);
// The name with the save's extension appended unless it already ends in it (case ignored).
std::string ForceSaveExtension(const std::string& path, const tag_LabCommandContext& context);
std::string ForceExtension(const std::string& path, const std::string& extension);
// How Open loads a chosen file: the document mode it sets (-1 keeps it) and whether it is a
// packed file the shell unpacks first. The extension counts whatever its case.
struct tag_OpenPlan {
    int documentMode = -1;
    bool packed = false;
};
tag_OpenPlan PlanOpen(const std::string& path, bool examScreen);

}  // namespace LabCommandRules
