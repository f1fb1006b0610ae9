/*
 * Holds the fixed description of the frame's tool bars and finds their picture files. A bar's
 * number is its place in the table, and the group lists below and the work-mode plans refer to
 * bars by that number alone, so moving or inserting a row means renumbering them as well. Pictures
 * are found through a key in the ini file and lie in the same folder as that file.
 */
#include "app/frame/ToolBarTable.h"

#include "platform/Paths.h"
#include "platform/ProfileString.h"

namespace {

// Both ends are included: Range(4000, 4007) gives eight ids. A first above last gives none.
std::vector<int> Range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

constexpr unsigned kLeftTop = DOCK_LEFT | DOCK_TOP;
constexpr unsigned kLeftTopRight = DOCK_LEFT | DOCK_TOP | DOCK_RIGHT;

// The picture file names are at most 127 characters (a buffer of 128).
constexpr size_t kImageNameBuffer = 128;

}  // namespace

const std::array<ToolBarSpec, kToolBarCount>& ToolBarTable() {
    // Built at the first call, because the button lists are vectors, and kept until the program
    // ends, so the returned reference stays valid. Rows must stand in index order.
    static const std::array<ToolBarSpec, kToolBarCount> table = {{
        {0, 494, "", "RECORD", "IMG3", DOCK_ANY, true, {30155, 30153, 30154}},
        {1, 3998, "", "MACMODE", "IMG1", kLeftTop, true, Range(4000, 4007)},
        {2, 4332, "", "STANDARD", "IMG5", kLeftTopRight, false, {4333, 4334, 4335, 0, 4336, 4337}},
        {3, 4113, "Siemens ", "STANDARD", "IMG2", kLeftTopRight, false, Range(4107, 4112)},
        {4, 4114, "Fanuc ", "ELECTRIC", "IMG8", kLeftTopRight, false, Range(4660, 4668)},
        {5, 4115, "Fanuc ", "ELECTRIC", "IMG10", kLeftTopRight, false, Range(4770, 4778)},
        {6, 4158, "HNC ", "ELECTRIC", "IMG15", kLeftTopRight, false, Range(4901, 4907)},
        {7, 4116, "", "ELECTRICTRACTION", "IMG9", kLeftTopRight, false, Range(4880, 4885)},
        {8, 4117, "Siemens 802C ", "FAULT", "IMG12", kLeftTopRight, true, Range(4150, 4156)},
        {9, 4220, "", "OPERATION", "IMG6", kLeftTop, true, Range(4221, 4225)},
        {10, 4327, "", "OPERATION", "IMG11", kLeftTopRight, false, Range(4328, 4331)},
        {11, 4440, "", "", "IMG7", DOCK_ANY, true, Range(4441, 4444)},
        {12, 3999, "", "DISASSEMBLY", "IMG1", kLeftTop, true, Range(4010, 4017)},
        {13, 4240, "", "ASSEMVIEW", "IMG13", kLeftTop, true, Range(4241, 4246)},
        {14, 4260, "", "ANIMATE", "IMG14", kLeftTop, true, Range(4261, 4265)},
        {kMacroBar, 495, "", "BROADCAST", "IMG4", DOCK_ANY, true, {ID_MACRO_COMBO_PLACE, 0, 30180, 30181}},
    }};
    return table;
}

// Together the four groups name each of the sixteen bars exactly once; a bar added to the table
// has to join one of them.
const std::vector<int>& CommonBars() {
    static const std::vector<int> bars = {11, 0, kMacroBar};
    return bars;
}
const std::vector<int>& LabBars() {
    static const std::vector<int> bars = {2, 3, 4, 5, 6, 7, 10, 8};
    return bars;
}
const std::vector<int>& MachiningBars() {
    static const std::vector<int> bars = {1, 9};
    return bars;
}
const std::vector<int>& AssemblyBars() {
    static const std::vector<int> bars = {12, 13, 14};
    return bars;
}

std::string DisabledImageName(const std::string& name) {
    if (name.size() < 4) return "_d" + name;
    // The last four characters are taken as the point and extension, so a longer extension is
    // split: "a.jpeg" becomes "a._djpeg".
    return name.substr(0, name.size() - 4) + "_d" + name.substr(name.size() - 4);
}

std::string ToolBarImagePath(const std::string& iniPath, const std::string& key, bool normal) {
    const std::string name = kt::GetPrivateProfileString("NAME", key, "", kImageNameBuffer, iniPath);
    // Tested before the name is altered, since the disabled twin of an empty name would be "_d".
    if (name.empty()) return {};
    return kt::JoinPath(kt::ParentPath(iniPath), normal ? name : DisabledImageName(name));
}
