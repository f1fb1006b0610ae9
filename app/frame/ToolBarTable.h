#pragma once
// The tool bars of the main frame: sixteen bars (fifteen picture bars and the input-macro bar,
// index 15), their tool-bar resources, titles, pictures and docking sides; and the picture files
// named by "image/toolbar/toolbar.ini" of the program folder.
#include <array>
#include <string>
#include <vector>

// Docking sides, combined with "|".
enum DockSide : unsigned {
    DOCK_LEFT = 0x1,
    DOCK_TOP = 0x2,
    DOCK_RIGHT = 0x4,
    DOCK_BOTTOM = 0x8,
    DOCK_ANY = 0xF,
};

struct ToolBarSpec {
    int index;             // 0 .. 14 picture bars, 15 the macro bar
    int resource;          // tool-bar resource
    const char* prefix;    // fixed text before the title ("" for none)
    const char* titleKey;  // key of section MENU of the main text file (empty: no title)
    const char* imageKey;  // key of section NAME of toolbar.ini
    unsigned dockSides;
    bool dockedAtCreation;
    std::vector<int> buttons;  // command ids, 0 a separator
};

constexpr int kToolBarCount = 16;
constexpr int kMacroBar = 15;

// The table, by index.
const std::array<ToolBarSpec, kToolBarCount>& ToolBarTable();

// The creation groups, each in creation order: common, lab, machining, assembly.
const std::vector<int>& CommonBars();
const std::vector<int>& LabBars();
const std::vector<int>& MachiningBars();
const std::vector<int>& AssemblyBars();

// Command ids of the bars' special buttons and the macro-mode combo.
constexpr int ID_RECORD_SETTINGS = 30155;  // drop-down of bar 0
constexpr int ID_MACRO_COMBO_PLACE = 30178;
constexpr int ID_MACRO_MODE_COMBO = 30179;
constexpr int kToolBarButtonWidth = 32;

// The picture file of a key of section NAME in toolbar.ini (path of the ini file): the file of
// the ini's folder with that name (normal = true), or its disabled twin with "_d" before the last
// four characters (a name shorter than four characters gets "_d" in front). Empty when the key is
// missing or empty. Section and key are found without regard to case; a value is cut to 127
// characters.
std::string ToolBarImagePath(const std::string& iniPath, const std::string& key, bool normal);
// The disabled twin of a picture name ("lab.bmp" -> "lab_d.bmp").
std::string DisabledImageName(const std::string& name);
