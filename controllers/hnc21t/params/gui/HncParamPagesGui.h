#pragma once
// The HNC-21T screen's parameter pages (machine parameters, parameter load), its PLC I/O page with
// the two byte grids, and the register table. Children of the controller window, which places
// them over the page area and hands them what they show. Texts are CP936.
#include "controllers/hnc21t/params/HncParamPages.h"
#include "controllers/hnc21t/panels/gui/HncPanels.h"
#include "ui/ColorStaticST.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

// One group of machine.ini: fifteen rows of name and value, shown, not edited.
class CHNC21PageParamMachParam : public QWidget {
public:
    static constexpr int kTemplateId = 466;
    // `group` answers the window's current parameter group.
    CHNC21PageParamMachParam(QWidget* parent, const hnc21t::HncFonts& fonts, std::function<int()> group);
    // Re-reads machine.ini and shows the group (nothing while editing).
    void Fill();
    void ToggleEdit();
    int EditFlag() const { return m_edit; }
    CColorStaticST* NameCell(int row) const { return m_names[size_t(row)]; }
    CColorStaticST* ValueCell(int row) const { return m_values[size_t(row)]; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<int()> m_group;
    std::array<CColorStaticST*, hnc21t::kParamRows> m_names{}, m_values{};
    int m_page = 0;
    int m_edit = 0;
};

// The backups of the window's list, thirteen a page, and the memory they come from.
class CHNC21PageParamLoad : public QWidget {
public:
    static constexpr int kTemplateId = 467;
    using Backups = std::function<const std::vector<tag_hncbackfile>&()>;
    // `load` has the window read its backup list; it runs once, here.
    CHNC21PageParamLoad(QWidget* parent, const hnc21t::HncFonts& fonts, Backups backups, const std::function<void()>& load);
    void Fill();
    void ShowMemory();
    void PreviousMemory();
    void NextMemory();
    void MoveSelectionUp();
    void MoveSelectionDown();
    void PreviousPage();
    void NextPage();
    const hnc21t::ParamLoadList& List() const { return m_list; }
    CColorStaticST* Cell(int row, int column) const { return m_cells[size_t(row)][size_t(column)]; }
    CColorStaticST* MemoryLabel(int memory) const { return m_memories[size_t(memory)]; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Backups m_backups;
    hnc21t::ParamLoadList m_list;
    std::array<CColorStaticST*, 3> m_headers{}, m_memories{};
    CColorStaticST* m_memoryTitle = nullptr;
    std::array<std::array<CColorStaticST*, 3>, hnc21t::ParamLoadList::kRows> m_cells{};
};

// Reads the eight bits of a byte of the X (isX 1) or Y image, bit 0 first; 0 past the last byte.
using HncIoByteReader = std::function<int(int isX, int byte, int bits[8])>;

// A byte grid: one row per byte of an image, the byte's number and eight lamps, bit 7 first; or,
// in single-lamp mode, one lamp.
class CHNC21BlkCtrl2 : public CColorStaticST {
public:
    explicit CHNC21BlkCtrl2(QWidget* parent, HncIoByteReader reader = {});
    void SetReader(HncIoByteReader reader) { m_reader = std::move(reader); }
    void SetIoKind(int kind) { m_kind = kind; }
    void SetSingleLamp(int state);
    // The rows that fit the control with its line height; never 0 once the control has a size.
    int GetRowCount() const;
    void SetPage(int page);
    void ResetPage() { SetPage(0); }
    int Page() const { return m_page; }
    // Pixel distances of the lamps: from the left edge, per bit.
    static constexpr int kFirstLamp = 26;
    static constexpr int kLampStep = 17;
    static constexpr int kLampSize = 13;
    int LineHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HncIoByteReader m_reader;
    int m_page = 0;
    int m_kind = 1;
    int m_single = 0;
    int m_singleState = 1;
};

// The PLC I/O page: the X and Y grids paged together, a header over each and the legend.
class CHNC21PagePLCStatus : public QWidget {
public:
    static constexpr int kTemplateId = 30065;
    CHNC21PagePLCStatus(QWidget* parent, const hnc21t::HncFonts& fonts, const QFont* gridFont, HncIoByteReader reader);
    void NextPage();
    void PreviousPage();
    // After an I/O bit was written.
    void RedrawTables();
    CHNC21BlkCtrl2* Grid(int isX) const { return isX ? m_x : m_y; }
    const hnc21t::PlcStatusPaging& Paging() const { return m_paging; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Header;
    Header* m_header = nullptr;
    CHNC21BlkCtrl2* m_x = nullptr;
    CHNC21BlkCtrl2* m_y = nullptr;
    CColorStaticST* m_title = nullptr;
    std::array<CHNC21BlkCtrl2*, 2> m_lamps{};
    std::array<CColorStaticST*, 2> m_legend{};
    hnc21t::PlcStatusPaging m_paging;
};

// The register table of one area: 42 rows of index and byte value.
class CHNC21PageParamView : public QWidget {
public:
    static constexpr int kTemplateId = 469;
    using ByteValue = std::function<int(int kind, int byte)>;
    CHNC21PageParamView(QWidget* parent, const hnc21t::HncFonts& fonts, ByteValue value);
    void SetRegister(int kind, int value) { m_table.SetRegister(kind, value); }
    void SetPage(int page) { m_table.SetPage(page); }
    void Fill();
    const hnc21t::RegisterTable& Table() const { return m_table; }
    CColorStaticST* IndexCell(int row) const { return m_cells[size_t(row)].first; }
    CColorStaticST* ValueCell(int row) const { return m_cells[size_t(row)].second; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ByteValue m_value;
    hnc21t::RegisterTable m_table;
    CColorStaticST* m_title = nullptr;
    std::array<std::pair<CColorStaticST*, CColorStaticST*>, hnc21t::RegisterTable::kRows> m_cells{};
};
