#pragma once
// The PMC I/O module assignments without their window: X and Y byte addresses (and any other
// letter the file names) with the group, base, slot and module name of each, read from
// "fanuc0im/pmc_param/pmc_io.ini", nine a page, with the cursor row, INPUT "g.b.s.name" and
// SEARCH. Edited in memory only; the PMC signal table does not read them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace fanuc0i {

// The lines of a PMC I/O file without their line ends, each cut at CPmcIoModules::kMaxLine.
std::vector<std::string_view> PmcIoLines(std::string_view text);

// A PMC I/O record: for a module, the address, group, base and slot (-1 not assigned) and name.
struct PmcIoRecord {
    std::string text1;
    int value1 = -1, value2 = -1, value3 = -1;
    std::string text2;
    int kind = 0;
};

class CPmcIoModules {
public:
    static constexpr int kRowsPerPage = 9;
    static constexpr int kMaxRecords = 10000;
    static constexpr size_t kMaxLine = 255;

    // False (no records) when the file cannot be opened.
    bool LoadModules(const std::string& path);
    // Blocks of four lines after a title line: a number, the address letter, "first-end" (end
    // not included) and a separator.
    void ParseModules(std::string_view text);
    // Page 1 on the record "Y000", cursor row 1, column 0.
    void Start();

    int FindRecord(const std::string& address) const;
    bool SetModule(const std::string& address, int group, int base, int slot, const std::string& name);
    // The five cells of a record's row: address, group, base, slot (blank when not assigned or
    // the base is not) and name.
    static std::array<std::string, 5> CellTexts(const PmcIoRecord& record);
    // The rows shown: the title row and the page's records; none past the last record.
    std::vector<std::array<std::string, 5>> PageRows() const;

    void OnPageUp();
    void OnPageDown();
    void MoveRowUp();
    void MoveRowDown();
    // INPUT: "group.base.slot.name" for the cursor row's record; false when it changed nothing.
    bool OnInputModule(const std::string& keyIn);
    // SEARCH: a letter and a number ("Y8" is Y008); the page that holds it, else page 1.
    void OnSearch(const std::string& keyIn);

    const std::vector<PmcIoRecord>& Records() const { return m_records; }
    int Page() const { return m_page; }
    int PageCount() const { return int(m_records.size()) / kRowsPerPage; }
    int CursorRow() const { return m_row; }
    int CursorColumn() const { return m_column; }

private:
    std::vector<PmcIoRecord> m_records;
    int m_page = 1;
    int m_row = 1;
    int m_column = 0;
};

}  // namespace fanuc0i
