#pragma once
// The diagnosis entries of the FANUC 0i SYSTEM group's DGNOS page, read from the installation's
// "fanuc0im/dgnoscommon.ini" (a text file, not INI: a header line, then five lines an entry), and
// the page's paging over them, eight rows a page.
#include <string>
#include <vector>

// One row of the diagnosis lists.
struct DGNOSMENU {
    std::string name1;  // the diagnosis number ("0" + the file's number line)
    std::string name2;  // ":"
    std::string info1;  // the entry's name (the file's third line)
    std::string info2;  // the value text
    int index = 0;
    // The file's second line: the name in English, shown on English screens.
    std::string info1English;
    // What column 1 shows in the screen language (0 Chinese).
    const std::string& Name(int language) const { return language != 0 && !info1English.empty() ? info1English : info1; }
};

// The row type of the diagnosis menu and the servo page's lists.
struct PMC {
    std::string name1, name2, info1, info2;
    int index = 0;
};

namespace fanuc0i {

// The entries of a diagnosis file's text; lines are read whole (at most 4,096 bytes, the rest of
// a longer line skipped), so a long line shifts no later entry.
std::vector<DGNOSMENU> ParseDiagnosisText(std::string_view text);
std::string DiagnosisFilePath();

}  // namespace fanuc0i

// The program's one list of diagnosis entries: read once, however many units show it, and kept
// until the program ends.
class CDiagnosisList {
public:
    // Reads the file at the first call; a missing file is told once, by its path and
    // `missingText`, and leaves the list empty.
    void LoadOnce(const std::string& path, const std::string& missingText);
    const std::vector<DGNOSMENU>& Records() const { return m_records; }
    const DGNOSMENU* At(int position) const {
        return position >= 0 && position < int(m_records.size()) ? &m_records[size_t(position)] : nullptr;
    }
    int Count() const { return int(m_records.size()); }
    // Tests read another file.
    void Reset() {
        m_records.clear();
        m_loaded = false;
    }

private:
    std::vector<DGNOSMENU> m_records;
    bool m_loaded = false;
};
extern CDiagnosisList g_dgnosMenuList;

namespace fanuc0i {

// The DGNOS page's cursor over pages of eight records: every record is on a page, the last page
// may be shorter, the cursor stays on the value column.
class DiagnosisPaging {
public:
    static constexpr int kRows = 8;
    static constexpr int kValueColumn = 3;
    explicit DiagnosisPaging(const CDiagnosisList& list) : m_list(list) {}
    int Page() const { return m_page; }  // from 1
    int PageCount() const { return (m_list.Count() + kRows - 1) / kRows; }
    int CursorRow() const { return m_row; }
    int CursorColumn() const { return kValueColumn; }
    void CursorUp();
    void CursorDown();
    void PrevPage();
    void NextPage();
    // Record of row r on the current page, or none.
    const DGNOSMENU* RowRecord(int row) const { return m_list.At((m_page - 1) * kRows + row); }

private:
    const CDiagnosisList& m_list;
    int m_page = 1;
    int m_row = 0;
};

}  // namespace fanuc0i
