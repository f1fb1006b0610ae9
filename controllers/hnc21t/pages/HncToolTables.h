#pragma once
// The HNC-21T tool tables of the MDI menu without their windows: the tool library (80 pockets),
// the tool offsets (100 entries, shown relative to the standard tool) and the tool compensation
// (100 nose radii and tip directions). Each shows 13 rows at a time, keeps a current row and
// column and edits the current cell in place; the values live in the HNC-21T state.
#include <array>
#include <functional>
#include <string>

class CStateParams_HNC21T;

namespace hnc21t {

// How a cell is drawn: black with yellow text, the current row's or cell's blue with white text,
// the standard tool's row red with yellow text.
enum class CellLook { Normal, Current, Standard };

// The whole text is one decimal number (blanks around it allowed), read the same in every locale;
// "", ".", "1-2" and "1,5" are not.
bool ReadWholeNumber(const std::string& text, double& value);

class HncToolTable {
public:
    static constexpr int kRows = 13;
    static constexpr int kMaxColumns = 7;
    enum class EnterResult { Started, Stored, NotANumber };

    HncToolTable(CStateParams_HNC21T& state, int entries, int valueColumns, int overflowRow);
    virtual ~HncToolTable() = default;

    // The visible rows filled again; nothing while a cell is edited.
    void ShowTable();
    // Not editing: the current cell's text goes into the cell editor. Editing: the editor's text
    // is stored into the current entry; a text that is not a complete number keeps the stored
    // value and the cell shows it again.
    EnterResult OnEnter();
    // 1 when the page may be left; while editing the edit is dropped and 0 returned.
    int OnEsc();
    // Digits, '+', ',', '-' and '.' go into the editor while editing.
    void OnChar(char c);
    void EditBackspace();
    void EditDelete();
    void EditLeft();
    void EditRight();
    void CursorUp();
    void CursorDown();
    void PageUp();
    void PageDown();
    // The column moves of the menu (0 = the first value column); nothing while editing.
    void ColumnLeft();
    void ColumnRight();

    int Editing() const { return m_editing; }
    int Page() const { return m_page; }
    int Row() const { return m_row; }
    int Column() const { return m_column; }
    int Entry() const { return m_page * kRows + m_row; }
    int LastPage() const { return (m_entries - 1) / kRows; }
    int ValueColumns() const { return m_valueColumns; }
    // Cell column 0 is the entry number, 1 .. the value columns.
    const std::string& CellText(int column, int row) const { return m_cells[size_t(column)][size_t(row)]; }
    CellLook Look(int column, int row) const;
    const std::string& EditText() const { return m_editText; }
    int EditCaret() const { return m_caret; }

protected:
    virtual std::string ValueText(int entry, int column) const = 0;
    virtual void Store(int entry, int column, double value) = 0;
    // The row drawn red.
    virtual bool IsStandardRow(int) const { return false; }
    void Moved() { ShowTable(); }

    CStateParams_HNC21T& m_state;
    int m_page = 0, m_row = 0, m_column = 0, m_editing = 0;

private:
    int m_entries, m_valueColumns, m_overflowRow;
    std::array<std::array<std::string, kRows>, kMaxColumns> m_cells{};
    std::string m_editText;
    int m_caret = 0;
};

// 80 pockets: tool number and group number.
class CHNC21PageToolLib : public HncToolTable {
public:
    static constexpr int kTemplateId = 20810;
    explicit CHNC21PageToolLib(CStateParams_HNC21T& state);

protected:
    std::string ValueText(int entry, int column) const override;
    void Store(int entry, int column, double value) override;
};

// 100 entries: nose radius and tip direction.
class CHNC21PageToolCompensate : public HncToolTable {
public:
    static constexpr int kTemplateId = 20812;
    explicit CHNC21PageToolCompensate(CStateParams_HNC21T& state);

protected:
    std::string ValueText(int entry, int column) const override;
    void Store(int entry, int column, double value) override;
};

// 100 entries: X and Z offset, X and Z wear, trial-cut diameter and length. With a standard tool
// the other entries' offsets are shown and entered relative to it.
class CHNC21PageToolOffset : public HncToolTable {
public:
    static constexpr int kTemplateId = 20811;
    // The current position and the work zero, X and Z, in mm (X a radius), for the trial cut.
    struct TrialReference {
        double x = 0.0, z = 0.0, zeroX = 0.0, zeroZ = 0.0;
    };
    CHNC21PageToolOffset(CStateParams_HNC21T& state, std::function<TrialReference()> reference);

    // No standard tool: the current entry becomes it; else the mark is cleared. Nothing while
    // editing.
    void SelectStandardTool();
    int StandardTool() const { return m_standard; }

protected:
    std::string ValueText(int entry, int column) const override;
    void Store(int entry, int column, double value) override;
    bool IsStandardRow(int row) const override { return m_standard >= 0 && m_page * kRows + row == m_standard; }

private:
    std::function<TrialReference()> m_reference;
    int m_standard;
};

}  // namespace hnc21t
