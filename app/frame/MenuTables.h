#pragma once
// The menus of the main window and of the wiring lab, built from tables of command ids and keys
// of section MENU of the main text file, so that every caption follows the language. Positions
// count the pop-ups of a menu bar from 1 and the items of a pop-up from 0; a position that a
// table leaves out is a separator.
#include <string>
#include <vector>

struct MenuItemSpec {
    int position;
    int id;
    const char* key;
};

struct MenuPopupSpec {
    int position;
    const char* key;
    std::vector<MenuItemSpec> items;
};

// Menu resources of the documents: 128 the main frame and the machining simulation, 393 the
// model view, 394 the wiring lab, 395 the assembly lab. Empty for another id.
const std::vector<MenuPopupSpec>& MenuResource(int resourceId);

// The translation tables of TranslateMainMenu by kind: 1 the short menu (393, 395), 2 the wiring
// lab (394). Null for other kinds.
const std::vector<MenuPopupSpec>* MainMenuTranslation(int kind);

// The wiring lab's pop-up menus by kind 0 .. 4 (Ed_Line, Ed_device, devaux, Ed_PLine,
// AttachSocket). Null for other kinds.
struct LabMenuSpec {
    const char* name;
    std::vector<MenuItemSpec> items;
};
const LabMenuSpec* LabMenuTable(int kind);

// Sub-menus of menu resource 343: 0 saving, 2 the workpiece and setting tools, 4 the machine
// parameters, 5 the recorder's drop-down, 6 the full-screen view's menu, 7 the measuring button's,
// 8 the G-code list's. Null for others (3, the pockets of the tool library, belongs to that dialog).
const std::vector<MenuItemSpec>* FrameSubMenu(int index);

// Menu 202, the machining view's context menu (the items of its one pop-up).
const std::vector<MenuItemSpec>& ViewContextMenu();

// The caption key of the stick's (30126) and the finder's (30131) item, which offers to take the
// mounted one out; null for another id.
const char* SettingToolMenuKey(int id, bool stickMounted, bool finderMounted);

// The caption of a key: section MENU of the main text file (CP936, "\n" a line break).
std::string MenuText(const std::string& key);
