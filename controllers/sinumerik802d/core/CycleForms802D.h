#pragma once
// The twenty parameter forms of the PROGRAM area's cycle editor, one table: per form its rows
// (label, number or choice, default, choices, help key), its pictures and the menu level it
// returns to when closed. The call text each form produces is CycleCallText802D's.
#include <string>
#include <vector>

namespace sinumerik {

// The 802D cycle codes that are not the cycle's number.
enum CycleForm802DId : int {
    kHoles1 = 100001,
    kHoles2 = 100002,
};

// The value of a row nothing was typed into.
constexpr double kCycleEmpty802D = 1e11;

struct CycleRow802D {
    std::string label;
    bool choice = false;
    // Number rows: the text the field starts with (empty: none) and its value.
    std::string defaultText;
    double defaultValue = kCycleEmpty802D;
    // Choice rows: the items in list order and the one selected when the form is built.
    std::vector<std::string> items;
    int selected = 0;
    std::string helpKey;  // section "C802SCycleEditor"
    int picture = 0;      // the picture shown while the row is current
};

struct CycleForm802D {
    int id = 0;
    std::string name;
    int family = 0;        // the menu level a closed form returns to
    int firstPicture = 0;  // shown when the form is built
    bool insertsCall = true;
    std::vector<CycleRow802D> rows;
};

const std::vector<CycleForm802D>& CycleForms802D();
// Null for a code without a form.
const CycleForm802D* FindCycleForm802D(int id);

}  // namespace sinumerik
