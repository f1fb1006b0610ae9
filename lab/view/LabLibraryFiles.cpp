/*
 * Reads the device library and the wire file and turns them into the lists the library bar shows.
 * The path goes from a lab kind to its library file, from there to the categories, and from a
 * category number to its section and device entries. Wire kinds take a similar path: a kind
 * selects a section of the wire file, and that section yields the lines. Numbered keys run from 1
 * in the files, and a NUM key in each section says how far to read. The functions keep no state
 * between calls, so the files are read anew on each call.
 */
#include "lab/view/LabLibraryFiles.h"

#include "common/GlobalIni.h"
#include "lab/core/LabIniKeys.h"
#include "platform/Paths.h"
#include "platform/ProfileString.h"

#include <algorithm>
#include <strings.h>

using kt::lab::NumberedKey;

namespace {

// A missing key comes back as an empty text, which the readers below take as the sign to use the
// language text instead.
std::string Text(const std::string& section, const std::string& key, const std::string& path) {
    return kt::GetPrivateProfileString(section, key, "", CLabLibraryFiles::kTextBuffer, path);
}

int Number(const std::string& section, const std::string& key, const std::string& path) {
    return kt::GetPrivateProfileInt(section, key, 0, path);
}

}  // namespace

bool CLabLibraryFiles::LibraryFileOfLabKind(int labKind, const std::string& programFolder, std::string& path) {
    const char* name = nullptr;
    switch (labKind) {
    case 0: name = "lib_u.ini"; break;
    case 1: case 2: name = "lib_S802CM.ini"; break;
    case 3: name = "lib_S802DM.ini"; break;
    case 4: case 5: name = "lib_F0iCT.ini"; break;
    case 6: case 7: name = "lib_F0iDM.ini"; break;
    case 8: name = "lib_HNC21T.ini"; break;
    // Returning before the assignment leaves the caller's path as it was.
    default: return false;
    }
    path = kt::JoinPath(programFolder, "lib", name);
    return true;
}

std::string CLabLibraryFiles::WireFile(const std::string& programFolder) {
    return kt::JoinPath(programFolder, "lib", "line.ini");
}

tag_LibraryCategories CLabLibraryFiles::ReadCategories(const std::string& path) {
    tag_LibraryCategories categories;
    const int number = Number("ELEMENT", "NUM", path);
    // Only the upper end is limited here: 300 gives 256, while -1 stays -1 and the loop does not
    // run.
    const int count = std::min(number, kMaxCategories);
    for (int n = 1; n <= count; ++n) {
        categories.listText += g_LangLab.GetValue("LIB_ELEMENT_ELEMENT", NumberedKey("DISPLAY", n)) + ";";
        // A disabled category still adds its name to the list text, so chooser positions keep
        // matching the file's numbers; TYPE3 is recorded as index 2.
        if (strcasecmp(Text("ELEMENT", NumberedKey("TYPE", n), path).c_str(), "UNUSED") == 0)
            categories.disabled.push_back(n - 1);
    }
    categories.count = number < 0 ? 1 : count;
    return categories;
}

std::string CLabLibraryFiles::CategorySection(const std::string& path, int n) {
    return Text("ELEMENT", NumberedKey("NAME", n), path);
}

bool CLabLibraryFiles::EntryFromLanguageText(const std::string& text, tag_LibraryEntry& entry) {
    // The search starts at the second character, so a leading colon is part of the name: ":A:B"
    // gives the key "B".
    const size_t colon = text.find(':', 1);
    if (text.empty() || colon == std::string::npos) return false;
    entry.displayName = text;
    // "A:B:C" gives the key "B", and "A::B" gives ":B". The display name keeps the whole text in
    // both cases.
    std::string key = text.substr(colon + 1);
    // A colon that opens the rest belongs to the key.
    if (const size_t next = key.find(':'); next != std::string::npos && next != 0) key.resize(next);
    entry.key = key;
    return true;
}

std::vector<tag_LibraryEntry> CLabLibraryFiles::ReadEntries(const std::string& path, int n,
                                                            const ComponentName& componentName) {
    std::vector<tag_LibraryEntry> entries;
    const std::string section = CategorySection(path, n);
    const int count = std::min(Number(section, "NUM", path), kMaxEntries);
    for (int k = 1; k <= count; ++k) {
        tag_LibraryEntry entry;
        entry.key = Text(section, NumberedKey("ELEM", k), path);
        if (!entry.key.empty()) {
            // Without a callback a keyed entry gets no name and is dropped below.
            entry.displayName = componentName ? componentName(section, entry.key) : std::string();
        } else if (!EntryFromLanguageText(g_LangLab.GetValue("LIB_ELEMENT_" + section, NumberedKey("ELEM", k)), entry)) {
            continue;
        }
        // Skipped entries leave no gap, so a position in the result need not equal the ELEM
        // number.
        if (!entry.displayName.empty()) entries.push_back(std::move(entry));
    }
    return entries;
}

std::string CLabLibraryFiles::PickedKey(const std::string& key) {
    std::string picked = key;
    const bool trailingDash = !picked.empty() && picked.back() == '-';
    // The final dash is taken off before the replacement and put back after it: "A-1.5/2-" becomes
    // "A_1_5_2-".
    if (trailingDash) picked.pop_back();
    std::replace_if(picked.begin(), picked.end(), [](char c) { return c == '-' || c == '.' || c == '/'; }, '_');
    if (trailingDash) picked += '-';
    return picked;
}

void CLabLibraryFiles::ExtractTypeKey(std::string& key) {
    const size_t colon = key.find(':');
    if (colon == std::string::npos) return;
    std::string rest = key.substr(colon + 1);
    // Unlike EntryFromLanguageText, a colon right after the first one ends the text at once, so
    // "A::B" leaves an empty key.
    if (const size_t next = rest.find(':'); next != std::string::npos) rest.resize(next);
    key = rest;
}

// The combo position is not the kind: with only fanuc set and language index 0 the result is {1,
// 3, 4}, so position 0 means kind 1. Callers have to map a selection through this vector.
std::vector<int> CLabLibraryFiles::OfferedWireKinds(bool siemens, bool fanuc, bool hnc, int languageIndex) {
    std::vector<int> kinds;
    if (siemens) kinds.push_back(kSiemensCable);
    if (fanuc) kinds.push_back(kFanucCable);
    if (hnc) kinds.push_back(kHncCable);
    kinds.push_back(kWire);
    if (languageIndex == 0) kinds.push_back(kGasPipe);
    return kinds;
}

std::string CLabLibraryFiles::WireKindText(int kind) {
    auto text = [](const char* key) { return g_LangMain.GetValueNoMark("LABMODEL", key); };
    switch (kind) {
    case kSiemensCable: return "SIEMENS " + text("LABELCABLE");
    case kFanucCable: return "FANUC 0i " + text("LABELCABLE");
    case kHncCable: return "HNC21 " + text("LABELCABLE");
    case kWire: return text("LABELWIRE");
    case kGasPipe: return text("LABELGASPIPE");
    default: return {};
    }
}

const char* CLabLibraryFiles::WireSection(int kind) {
    switch (kind) {
    case kFanucCable: return "FANUC0ICABLE";
    case kHncCable: return "HNC21CABLE";
    case kWire: return "WIRE";
    default: return "SKINTUBE";
    }
}

std::vector<tag_WireLine> CLabLibraryFiles::ReadWireLines(const std::string& path, int kind) {
    std::vector<tag_WireLine> lines;
    const std::string section = WireSection(kind);
    const int count = std::min(Number(section, "NUM", path), kMaxEntries);
    // Picture and name are read just for kinds 1 and 2; lines of other kinds leave both empty.
    const bool cable = kind == kFanucCable || kind == kHncCable;
    for (int k = 1; k <= count; ++k) {
        tag_WireLine line;
        line.text = Text(section, NumberedKey("TYPE", k), path);
        if (line.text.empty()) line.text = g_LangLab.GetValue("LINK_" + section, NumberedKey("TYPE", k));
        if (cable) {
            line.image = Text(section, NumberedKey("IMAGE", k), path);
            line.name = Text(section, NumberedKey("NAME", k), path);
        }
        // Lines are added even when their text is empty, so index k - 1 always stands for TYPE<k>.
        lines.push_back(std::move(line));
    }
    return lines;
}
