/*
 * Holds the program's menus as constant tables and hands them out by resource id, kind or pop-up
 * index. An item carries its position, its command id and the key of its text; MenuText turns a
 * key into the text when a menu is built or relabelled. The lookups return references or pointers
 * into these tables, which live as long as the program, so callers neither free nor change them.
 * The tables are filled during start-up, so another file's static initialiser must not rely on
 * them.
 */
#include "app/frame/MenuTables.h"

#include "common/GlobalIni.h"

namespace {

// Positions are written out because they have gaps: FILE goes from 6 to 8, so EXIT is the eighth
// entry of the table but stands at position 8 counted from 0. An item's place in the vector cannot
// replace its position.
const std::vector<MenuPopupSpec> kLabMenu = {
    {1, "FILE",
     {{0, 9005, "OPEN"}, {1, 30175, "LOADLAYOUT"}, {2, 30114, "SAVE"}, {3, 9000, "UPLOADTEMPLATE"},
      {4, 9001, "UPLOADFAULT"}, {5, 30191, "OPENFAULT"}, {6, 9003, "FAULTTEMPLATES"}, {8, 30182, "EXIT"}}},
    {2, "VIEW", {{0, 59392, "TOOLBAR"}, {1, 59393, "STATUSBAR"}, {3, 9103, "ELEMSTATUS"}}},
    {3, "EXETEST", {{0, 30133, "EXERCISES"}, {1, 30136, "TEST"}}},
    {4, "HELP", {{0, 30167, "HELP"}, {1, 57664, "ABOUT"}}},
};

// HELP is pop-up 2 here but 4 in the two longer menus, so a pop-up has to be found through its own
// table and not by a fixed number.
const std::vector<MenuPopupSpec> kShortMenu = {
    {1, "FILE", {{0, 30182, "EXIT"}}},
    {2, "HELP", {{0, 30167, "HELP"}, {1, 57664, "ABOUT"}}},
};

// The main frame's own menu, also the machining simulation's.
const std::vector<MenuPopupSpec> kMainMenu = {
    {1, "FILE",
     {{0, 57600, "NEW"}, {1, 57601, "OPEN"}, {2, 30114, "SAVE"}, {3, 30102, "SAVEAS"}, {4, 30113, "SAVEVIEW"}, {5, 30161, "UPLOADWP"},
      {6, 30160, "MAKEREPORT"}, {8, 30182, "EXIT"}}},
    {2, "VIEW",
     {{0, 59392, "TOOLBAR"}, {1, 59393, "STATUSBAR"}, {3, 30107, "SWITCHWIN"}, {4, 30165, "FULLSCREEN"},
      {6, 30121, "FRONTVIEW"}, {7, 30122, "RIGHTVIEW"}, {8, 30123, "TOPVIEW"}}},
    {3, "MACHINING",
     {{0, 30093, "PARAMSET"}, {1, 30124, "PLACEWORKPIECE"}, {2, 30127, "COOLANTADJUST"}, {3, 30134, "MACHINEPARAM"},
      {4, 30205, "TOOLLIB"}, {5, 30135, "VIEWCOLOURS"}, {7, 30112, "SAVEPROJECT"},
      {9, 30100, "WPMEASURE"}, {10, 30147, "FEATUREPOINT"}, {11, 30148, "FEATURELINE"}, {12, 30152, "ROUGHNESSMAP"},
      {13, 30149, "LEAVEMEASURE"}, {14, 30101, "TOOLPATHMEASURE"}, {16, 30132, "WPCLAMP"}, {17, 30126, "SELPROBE"},
      {18, 30131, "SELEDGEFINDER"}}},
    {4, "HELP",
     {{0, 30167, "HELPDOC"}, {1, 50, "TIPOFDAY"}, {2, 30163, "CHECKUPDATE"}, {4, 57664, "ABOUT"}}},
};

// Lets MenuResource return a reference for an unknown id too.
const std::vector<MenuPopupSpec> kNone;

// The order matters: LabMenuTable uses the kind as an index into this list, so kind 0 is Ed_Line
// and kind 3 is Ed_PLine. New menus belong at the end, or the existing kinds would shift. Ed_PLine
// repeats Ed_Line without its PROP item.
const std::vector<LabMenuSpec> kLabPopups = {
    {"Ed_Line",
     {{0, 9203, "DELETE"}, {1, 9206, "DELETEKNOT"}, {3, 30186, "CHANGE"}, {4, 42936, "RESTORE"},
      {5, 9200, "SETFAULT"}, {7, 30187, "PROP"}}},
    {"Ed_device",
     {{0, 9205, "SETTING"}, {2, 9204, "DELETE"}, {4, 30185, "CHANGE"}, {5, 42934, "RESTORE"},
      {6, 9202, "SETFAULT"}, {8, 30188, "PROP"}}},
    {"devaux",
     {{0, 9100, "METER"}, {1, 9101, "TRAVEL"}, {3, 9201, "FAULTSET"}, {5, 30189, "FINDFAULT"},
      {7, 9102, "CHECKFAULT"}, {8, 30192, "FAULTTIP"}, {10, 42941, "BGCOLOR"}}},
    {"Ed_PLine",
     {{0, 9203, "DELETE"}, {1, 9206, "DELETEKNOT"}, {3, 30186, "CHANGE"}, {4, 42936, "RESTORE"},
      {5, 9200, "SETFAULT"}}},
    {"AttachSocket", {{0, 32950, "NEWSOCKET"}}},
};

// Menu 343's pop-ups that the machining view opens: 0 the project and view saving, 6 the
// full-screen view's menu.
const std::vector<MenuItemSpec> kSaveMenu = {{0, 30112, "SAVEPROJECT"}, {1, 30113, "SAVEVIEW"}, {2, 30160, "MAKEREPORT"}};
const std::vector<MenuItemSpec> kFullScreenMenu = {{0, 30166, "EXITFULLSCREEN"}};
// 2: setting up the workpiece and the setting tools.
const std::vector<MenuItemSpec> kWorkpieceMenu = {{0, 30125, "WPSETTING"},     {1, 30132, "WPCLAMP"},
                                                  {2, 30124, "PLACEWORKPIECE"}, {3, 30126, "SELPROBE"},
                                                  {4, 30131, "SELEDGEFINDER"},  {5, 30127, "COOLANTADJUST"}};
// 4: the machine's parameters and display colours.
const std::vector<MenuItemSpec> kParameterMenu = {{0, 30134, "MACHINEPARAM"}, {1, 30135, "VIEWCOLOURS"}};
// Pop-up 7: the measuring button's.
const std::vector<MenuItemSpec> kMeasureMenu = {{0, 30100, "WPMEASURE"}, {1, 30101, "TOOLPATHMEASURE"}};
// Pop-up 8: the G-code list's.
const std::vector<MenuItemSpec> kGCodeListMenu = {{0, 30034, "GCODESELALL"}, {1, 30035, "GCODECLEARSEL"},
                                                  {2, 30036, "GCODEINVERTSEL"}, {3, 30037, "GCODETOFIRST"},
                                                  {4, 30038, "GCODETOLAST"}, {5, 30039, "GCODECOPY"}};

// Menu 202, the machining view's context menu; position 0 shows the machine position.
const std::vector<MenuItemSpec> kViewContextMenu = {
    {0, 0, "COORDINATE"}, {2, 30116, "ZOOMIN"},     {3, 30117, "ZOOMOUT"},     {4, 30118, "ZOOMTOOL"},
    {5, 30119, "PANTOOL"},  {6, 30120, "ROTATETOOL"}, {8, 30165, "FULLSCREEN"}, {10, 30040, "SLOWSPEED"},
    {11, 30041, "NORMALSPEED"}, {12, 30042, "FASTSPEED"}};

// Handed out by FrameSubMenu as pop-up 5.
const std::vector<MenuItemSpec> kRecorderMenu = {
    {0, 30156, "RECFIXED"}, {1, 30157, "RECWINDOW"}, {2, 30158, "RECFULLSCREEN"}, {3, 30159, "RECPARAM"}};

}  // namespace

// Two ids share the short menu. An unknown id gives an empty menu, not an error, so the result can
// be looped over without a check.
const std::vector<MenuPopupSpec>& MenuResource(int resourceId) {
    switch (resourceId) {
    case 128: return kMainMenu;
    case 393:
    case 395: return kShortMenu;
    case 394: return kLabMenu;
    default: return kNone;
    }
}

// Kinds 1 and 2 share their tables with resources 393, 395 and 394. Any other kind gives null,
// which the caller has to test for.
const std::vector<MenuPopupSpec>* MainMenuTranslation(int kind) {
    if (kind == 1) return &kShortMenu;
    if (kind == 2) return &kLabMenu;
    return nullptr;
}

const LabMenuSpec* LabMenuTable(int kind) {
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index. With five menus, kind 4 is the last valid one and 5 gives null.
    if (kind < 0 || kind >= int(kLabPopups.size())) return nullptr;
    return &kLabPopups[size_t(kind)];
}

// The numbers are pop-up positions, not a dense index: 1 and 3 have no table and give null like
// any value out of range.
const std::vector<MenuItemSpec>* FrameSubMenu(int index) {
    switch (index) {
    case 0: return &kSaveMenu;
    case 2: return &kWorkpieceMenu;
    case 4: return &kParameterMenu;
    case 5: return &kRecorderMenu;
    case 6: return &kFullScreenMenu;
    case 7: return &kMeasureMenu;
    case 8: return &kGCodeListMenu;
    default: return nullptr;
    }
}

const std::vector<MenuItemSpec>& ViewContextMenu() { return kViewContextMenu; }

// Picks the label of the two items that switch between mounting and unmounting. Their table
// entries hold only the SEL keys, so a menu built from the tables alone would offer to select a
// tool that is already mounted. For example, 30126 with stickMounted true gives UNMOUNTPROBE,
// whatever finderMounted says. Other ids give null, as their text does not depend on these flags.
const char* SettingToolMenuKey(int id, bool stickMounted, bool finderMounted) {
    if (id == 30126) return stickMounted ? "UNMOUNTPROBE" : "SELPROBE";
    if (id == 30131) return finderMounted ? "UNMOUNTFINDER" : "SELEDGEFINDER";
    return nullptr;
}

// Looked up on each call and not kept, so menus already built need their texts set again after a
// language change.
std::string MenuText(const std::string& key) { return g_LangMain.GetValueNoMark("MENU", key); }
