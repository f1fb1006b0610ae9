#pragma once
// The functional instructions of the ladder screens (name and number) from "SelectEle.ini":
// section "count" key "acount", then "ELE0", "ELE1" ... with NAME (its first word) and INDEX.
// Read once for the whole program and shared by every CRT unit's screens.
#include <string>
#include <vector>

namespace ladder {

struct FunctionElement {
    int flag = 1;
    std::string name;  // at most kMaxName bytes
    int number = 0;
};

class CFunctionElementList {
public:
    static constexpr int kMaxEntries = 1000;
    static constexpr size_t kMaxName = 511;

    // False, and the list as it was, when the file cannot be read.
    bool Load(const std::string& path);
    // The program folder's "fanuc0im/SelectEle.ini", the first time only.
    void LoadOnce();
    const std::vector<FunctionElement>& Entries() const { return m_entries; }

private:
    std::vector<FunctionElement> m_entries;
    bool m_loaded = false;
};

// The one list of the program.
CFunctionElementList& FunctionElements();

}  // namespace ladder
