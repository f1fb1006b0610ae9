#pragma once
// What the HNC-21T's parameter and PLC pages show, worked out without their windows.
#include "controllers/hnc21t/core/HncBackupList.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CIniFile;

namespace hnc21t {

constexpr int kParamGroups = 14;
// The machine.ini section of a parameter group; empty outside 0-13.
std::string ParamGroupSection(int group);

struct ParamRow {
    std::string name;
    std::string value;
};
constexpr int kParamRows = 15;
// The fifteen rows of a group: parameters page × 15 + 1 onward, when the section's NUM reaches
// page × 15; else fifteen empty rows. `ini` holds machine.ini as read (empty when unreadable).
std::array<ParamRow, kParamRows> MachineParamRows(CIniFile& ini, int group, int page);
std::string MachineParamPath();

// The parameter load page's list: the memory chosen (0 electronic disk, 1 DNC, 2 floppy), the
// list page and the selected row of the thirteen.
class ParamLoadList {
public:
    static constexpr int kRows = 13;
    struct Row {
        std::string name, size, date;
    };

    int Memory() const { return m_memory; }
    int Page() const { return m_page; }
    int SelectedRow() const { return m_selected; }
    bool ShowsList() const { return m_memory == 0; }

    void PreviousMemory() { m_memory = m_memory > 0 ? m_memory - 1 : 0; }
    void NextMemory() { m_memory = m_memory < 2 ? m_memory + 1 : 2; }
    // The list keys act only on the electronic disk; none goes past the last backup's page.
    void MoveSelectionUp();
    void MoveSelectionDown(int count);
    void PreviousPage();
    void NextPage(int count);

    std::array<Row, kRows> Rows(const std::vector<tag_hncbackfile>& backups) const;

private:
    static int LastPage(int count) { return count > 0 ? (count - 1) / kRows : 0; }
    int m_memory = 0;
    int m_page = 0;
    int m_selected = 0;
};

// The I/O page pages both byte grids together over the 128 bytes of each image.
class PlcStatusPaging {
public:
    static constexpr int kBytes = 128;
    int Page() const { return m_page; }
    int RowsPerPage() const { return m_rows; }
    // `gridRows` is the X grid's row count, taken while no count is known; a grid too small for
    // one row still pages by one.
    bool NextPage(int gridRows);
    bool PreviousPage();

private:
    void TakeRows(int gridRows);
    int m_rows = 0;
    int m_page = 0;
};

// The register table: byte counts by kind (X, Y, F, G, R, P, B) and its 42 rows.
class RegisterTable {
public:
    static constexpr int kRows = 42;
    static int ByteCount(int kind);
    // Kinds above 6 keep the count.
    void SetRegister(int kind, int value);
    int Kind() const { return m_kind; }
    int Count() const { return m_count; }
    int Page() const { return m_page; }
    void SetPage(int page) { m_page = page < 0 ? 0 : page; }
    // Index "[%02d]" and value "%d" per row, both empty past the count. `byteValue` gives a byte.
    std::array<std::pair<std::string, std::string>, kRows> Rows(const std::function<int(int kind, int byte)>& byteValue) const;

private:
    int m_kind = 0;
    int m_value = 0;
    int m_count = 128;
    int m_page = 0;
};

}  // namespace hnc21t
