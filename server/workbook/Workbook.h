#pragma once
// The server's spreadsheet workbooks (.xls, BIFF8 in an OLE2 compound file; BIFF5 files are read
// too): load a file, list, find and add sheets, read and write cells, save under a name. Values
// only: formats, formulas (their last results are read as numbers), dates (read as their numbers)
// and charts of a loaded file are not kept. Texts are CP936 ("8-bit") or UTF-16 ("wide").
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CWorkbookCell {
public:
    enum Type { UNDEFINED, INT, DOUBLE, STRING, WSTRING };

    Type GetType() const { return m_type; }
    int GetInteger() const { return m_int; }
    double GetDouble() const { return m_double; }
    const std::string& GetString() const { return m_string; }     // CP936
    const std::u16string& GetWString() const { return m_wide; }

    void SetInteger(int value);
    void SetDouble(double value);
    // At most kMaxText bytes, never cutting a double-byte character.
    void SetString(const std::string& cp936);
    // At most kMaxText code units, never cutting a surrogate pair.
    void SetWString(const std::u16string& text);
    void EraseContents();

    static constexpr size_t kMaxText = 1023;

private:
    Type m_type = UNDEFINED;
    int m_int = 0;
    double m_double = 0;
    std::string m_string;
    std::u16string m_wide;
};

class CWorksheet {
public:
    static constexpr int kMaxRows = 65536, kMaxCols = 256;

    explicit CWorksheet(std::string name) : m_name(std::move(name)) {}
    const std::string& GetName() const { return m_name; }  // CP936
    // One past the last row and column holding or once given a cell.
    int GetTotalRows() const { return m_rows; }
    int GetTotalCols() const { return m_cols; }
    // Null outside 65536 rows and 256 columns; asking for a cell makes the sheet that large.
    CWorkbookCell* Cell(int row, int col);
    // Null for a cell outside the sheet or never set.
    const CWorkbookCell* Cell(int row, int col) const;
    // Every cell gone, the sheet empty again.
    void Clear();
    // Every cell of the first count columns gone; the sheet's size is what the others hold.
    void ClearColumns(int count);
    // The cells in row-then-column order.
    const std::map<uint32_t, CWorkbookCell>& Cells() const { return m_cells; }
    void Extend(int rows, int cols);

private:
    std::string m_name;
    int m_rows = 0, m_cols = 0;
    std::map<uint32_t, CWorkbookCell> m_cells;
};

class CWorkbook {
public:
    // The largest file handed to the reader.
    static constexpr int64_t kMaxFileBytes = int64_t(64) << 20;

    // Replaces the content with the file's; false (and an empty workbook) when the file is
    // missing, too large or not a workbook.
    bool Load(const std::string& path);
    int GetTotalWorkSheets() const { return int(m_sheets.size()); }
    // "" outside the sheets.
    std::string GetAnsiSheetName(int index) const;
    CWorksheet* GetWorksheet(int index);
    // By name, taken as AddWorksheet stores it.
    CWorksheet* GetWorksheet(const std::string& name);
    // A new sheet at index (at the end when beyond); null when a sheet of that name exists.
    CWorksheet* AddWorksheet(const std::string& name, int index);
    // Writes every sheet's values; written beside the file and renamed, so a failed save leaves
    // the old file.
    bool SaveAs(const std::string& path) const;

    // A name spreadsheet programs accept: ":" "\" "/" "?" "*" "[" "]" become "_", at most 31
    // characters, never empty.
    static std::string SheetName(const std::string& cp936);

private:
    std::vector<std::unique_ptr<CWorksheet>> m_sheets;
};

// The BIFF8 stream "Workbook" of the compound file, exposed for the tests.
std::string WorkbookStream(const CWorkbook& workbook);
