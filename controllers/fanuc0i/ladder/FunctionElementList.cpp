/*
 * Reads the functional instructions from an ini file into a vector and serves them from one
 * program-wide instance. Screens call LoadOnce and then Entries; a direct Load replaces the whole
 * list.
 */
#include "controllers/fanuc0i/ladder/FunctionElementList.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

#include <algorithm>

namespace ladder {

bool CFunctionElementList::Load(const std::string& path) {
    CIniFile file(path);
    if (!file.ReadFile()) return false;
    m_entries.clear();
    // A negative count becomes 0, which gives an empty list and still counts as success.
    const int count = std::clamp(file.GetValueI("count", "acount"), 0, kMaxEntries);
    for (int i = 0; i < count; ++i) {
        const std::string section = "ELE" + std::to_string(i);
        const std::string text = file.GetValue(section, "NAME");
        // Cuts out the first word: with two leading blanks before "MOV X", first is 2 and last is
        // 5. An all-blank NAME gives an empty name.
        size_t first = 0;
        while (first < text.size() && kt::IsSpace(text[first])) ++first;
        size_t last = first;
        while (last < text.size() && !kt::IsSpace(text[last])) ++last;
        FunctionElement entry;
        entry.name = text.substr(first, std::min(last - first, kMaxName));
        const int number = file.GetValueI(section, "INDEX");
        entry.number = number == -999999 ? 0 : number;
        m_entries.push_back(std::move(entry));
    }
    return true;
}

void CFunctionElementList::LoadOnce() {
    if (m_loaded) return;
    // Set before the read, so a file that cannot be read is not tried again by later calls.
    m_loaded = true;
    Load(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "fanuc0im", "SelectEle.ini")));
}

CFunctionElementList& FunctionElements() {
    static CFunctionElementList list;
    return list;
}

}  // namespace ladder
