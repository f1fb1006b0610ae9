/*
 * Builds and lays out the Qt widgets for the parameter, backup, PLC I/O and register pages. Each
 * page creates its cells once in the constructor, sizes them in resizeEvent, and later changes
 * only text, colours or visibility. Key handlers pass the move to a paging or list object, then
 * push the result into the cells or the byte grids. The data comes through callbacks or from
 * machine.ini and is fetched again at each fill or paint, so a page shows a change only after it
 * is refilled or repainted.
 */
#include "controllers/hnc21t/params/gui/HncParamPagesGui.h"

#include "common/IniFile.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "platform/gui/Colors.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

using hnc21t::HncFonts;
using hnc21t::kParamRows;
using hnc21t::MachineParamPath;
using hnc21t::MachineParamRows;
using hnc21t::ParamLoadList;
using hnc21t::RegisterTable;

namespace {

constexpr kt::COLORREF kYellow = kt::RGB(255, 255, 0);
constexpr kt::COLORREF kWhite = kt::RGB(255, 255, 255);
constexpr kt::COLORREF kBlack = kt::RGB(0, 0, 0);
constexpr kt::COLORREF kRed = kt::RGB(255, 0, 0);
constexpr kt::COLORREF kGreen = kt::RGB(0, 192, 0);
constexpr kt::COLORREF kBlue = kt::RGB(0, 0, 255);
constexpr kt::COLORREF kLightGrey = kt::RGB(192, 192, 192);

// Literals here are UTF-8 while the cells take CP936, so every Chinese caption has to pass through
// this.
std::string Cp(const char* utf8) { return hnc21t::ScreenText(utf8); }

// The Qt parent owns the cell, so pages keep plain pointers and delete nothing. The id also forms
// the object name, for instance hnc1711.
CColorStaticST* MakeCell(QWidget* parent, int id, const std::string& text, kt::COLORREF bk, kt::COLORREF ink, const QFont* font) {
    auto* s = new CColorStaticST(parent);
    s->setObjectName(QStringLiteral("hnc%1").arg(id));
    s->SetDlgCtrlID(id);
    s->SetColorsAndFont(bk, ink, font);
    s->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    s->SetText(text);
    return s;
}

// Dark pages: their cells stand on black.
void PaintBlack(QWidget* page) {
    // A plain child widget does not paint its own background unless this is set; the palette
    // colour alone would have no effect.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::black);
    page->setPalette(palette);
}

// The grids' own fixed font: the byte numbers and lamp rows are sized by it, not by the page's.
const QFont& GridFont() {
    // Built on the first call rather than at program start, because the font database needs the
    // running Qt application.
    static const QFont font = [] {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setPixelSize(12);
        return f;
    }();
    return font;
}

}  // namespace

// ---- machine parameters -------------------------------------------------------------------------

CHNC21PageParamMachParam::CHNC21PageParamMachParam(QWidget* parent, const HncFonts& fonts, std::function<int()> group)
    : QWidget(parent), m_group(std::move(group)) {
    setObjectName(QStringLiteral("hncPage%1").arg(kTemplateId));
    PaintBlack(this);
    // Starting captions only: Fill at the end of this constructor overwrites all fifteen rows with
    // what machine.ini gives.
    const char* const templateRows[3][2] = {{"直径/半径编程（1：直径，0：半径）", "1"},
                                             {"公制/英制编程（1：公制，0：英制）", "1"},
                                             {"是否采用断电保护机床位置（1：是，0：否）", "1"}};
    for (int r = 0; r < kParamRows; ++r) {
        // The ids step by three except at both ends: row 1 is 20551, row 13 is 20587, but row 14
        // is 20589. Each value cell takes the id after its name.
        const int nameId = r == 0 ? 1711 : r == 14 ? 20589 : 20551 + 3 * (r - 1);
        const std::string name = r < 3 ? Cp(templateRows[r][0]) : std::string();
        const std::string value = r < 3 ? Cp(templateRows[r][1]) : std::string();
        m_names[size_t(r)] = MakeCell(this, nameId, name, kBlack, kYellow, fonts.text);
        m_values[size_t(r)] = MakeCell(this, nameId + 1, value, kBlack, kYellow, fonts.text);
    }
    Fill();
}

void CHNC21PageParamMachParam::Fill() {
    // Keeps a refresh from overwriting the cells while the edit flag is set.
    if (m_edit) return;
    CIniFile ini(MachineParamPath());
    ini.ReadFile();  // unreadable: empty, so fifteen empty rows
    // Without a group callback the page shows group 0. The file is read afresh on each call, so
    // nothing cached can go stale.
    const auto rows = MachineParamRows(ini, m_group ? m_group() : 0, m_page);
    for (int r = 0; r < kParamRows; ++r) {
        // Only the name is converted for display; the value is shown as it was read.
        m_names[size_t(r)]->SetText(hnc21t::DataText(rows[size_t(r)].name));
        m_values[size_t(r)]->SetText(rows[size_t(r)].value);
    }
}

void CHNC21PageParamMachParam::ToggleEdit() {
    m_edit = m_edit ? 0 : 1;
    // Leaving edit mode reloads from the file, so whatever the cells held is replaced. The flag
    // must already be clear here, or Fill would return at once.
    if (!m_edit) Fill();
}

void CHNC21PageParamMachParam::resizeEvent(QResizeEvent*) {
    const int h = std::max(1, (height() - 8) / kParamRows);
    // At a width of 800 the names run from 8 to 596 and the values from 600 to 792, leaving a
    // margin of 8 on both sides.
    const int nameWidth = width() * 3 / 4;
    for (int r = 0; r < kParamRows; ++r) {
        m_names[size_t(r)]->setGeometry(8, 4 + r * h, nameWidth - 12, h - 2);
        m_values[size_t(r)]->setGeometry(nameWidth, 4 + r * h, width() - nameWidth - 8, h - 2);
    }
}

// ---- parameter load -----------------------------------------------------------------------------

CHNC21PageParamLoad::CHNC21PageParamLoad(QWidget* parent, const HncFonts& fonts, Backups backups,
                                         const std::function<void()>& load)
    : QWidget(parent), m_backups(std::move(backups)) {
    setObjectName(QStringLiteral("hncPage%1").arg(kTemplateId));
    PaintBlack(this);
    const char* const headers[3] = {"文件名", "大小", "日  期"};
    for (int c = 0; c < 3; ++c) m_headers[size_t(c)] = MakeCell(this, 20548 + c, Cp(headers[c]), kGreen, kWhite, fonts.text);
    // Ids run from 20551 to 20589. The machine parameter page uses many of the same numbers, so a
    // search by object name has to start from the right page.
    for (int r = 0; r < ParamLoadList::kRows; ++r)
        for (int c = 0; c < 3; ++c) m_cells[size_t(r)][size_t(c)] = MakeCell(this, 20551 + 3 * r + c, "", kBlack, kYellow, fonts.text);
    m_memoryTitle = MakeCell(this, 20533, Cp("当前存储器："), kBlack, kWhite, fonts.text);
    const char* const memories[3] = {"电子盘", "DNC", "软驱"};
    for (int m = 0; m < 3; ++m) {
        m_memories[size_t(m)] = MakeCell(this, 20534 + m, Cp(memories[m]), kLightGrey, kBlack, fonts.text);
        m_memories[size_t(m)]->setAlignment(Qt::AlignCenter);
    }
    // Must come before Fill, which reads the list this callback loads. ShowMemory comes last to
    // set the visibility and the label colours.
    if (load) load();
    Fill();
    ShowMemory();
}

void CHNC21PageParamLoad::Fill() {
    // A named static list lets both branches of the conditional yield a reference, so the backups
    // are not copied on each fill.
    static const std::vector<tag_hncbackfile> none;
    const auto rows = m_list.Rows(m_backups ? m_backups() : none);
    for (int r = 0; r < ParamLoadList::kRows; ++r) {
        // The highlight follows the row number, not the content: with no backups, row 0 is still
        // drawn as selected.
        const bool selected = r == m_list.SelectedRow();
        const std::string texts[3] = {rows[size_t(r)].name, rows[size_t(r)].size, rows[size_t(r)].date};
        for (int c = 0; c < 3; ++c) {
            CColorStaticST* cell = m_cells[size_t(r)][size_t(c)];
            cell->SetColors(selected ? kGreen : kBlack, selected ? kWhite : kYellow);
            cell->SetText(texts[c]);
        }
    }
}

// Changes only visibility and colours. No refill is needed, because the list ignores its keys
// while another memory is chosen, so page and selection are the same when it returns.
void CHNC21PageParamLoad::ShowMemory() {
    const bool list = m_list.ShowsList();
    for (CColorStaticST* h : m_headers) h->setVisible(list);
    for (auto& row : m_cells)
        for (CColorStaticST* cell : row) cell->setVisible(list);
    for (int m = 0; m < 3; ++m) {
        const bool chosen = m == m_list.Memory();
        m_memories[size_t(m)]->SetColors(chosen ? kBlue : kLightGrey, chosen ? kWhite : kBlack);
    }
}

void CHNC21PageParamLoad::PreviousMemory() {
    m_list.PreviousMemory();
    ShowMemory();
}

void CHNC21PageParamLoad::NextMemory() {
    m_list.NextMemory();
    ShowMemory();
}

void CHNC21PageParamLoad::MoveSelectionUp() {
    m_list.MoveSelectionUp();
    // Refills all rows, since the move may have turned the page as well as shifted the highlight.
    Fill();
}

void CHNC21PageParamLoad::MoveSelectionDown() {
    // The count is asked for at each key press, so the limit follows the current list. With no
    // callback it is 0 and the selection cannot move down.
    m_list.MoveSelectionDown(m_backups ? int(m_backups().size()) : 0);
    Fill();
}

void CHNC21PageParamLoad::PreviousPage() {
    m_list.PreviousPage();
    Fill();
}

void CHNC21PageParamLoad::NextPage() {
    m_list.NextPage(m_backups ? int(m_backups().size()) : 0);
    Fill();
}

void CHNC21PageParamLoad::resizeEvent(QResizeEvent*) {
    // The 60 pixels are kept for the margins and the memory line; the extra row is the header. At
    // height 480 rows are 30 high, the last ends at 424 and the memory line starts at 440.
    const int rowHeight = std::max(1, (height() - 60) / (ParamLoadList::kRows + 1));
    const int widths[3] = {width() * 2 / 5, width() / 5, width() * 2 / 5 - 16};
    int x = 8;
    for (int c = 0; c < 3; ++c) {
        m_headers[size_t(c)]->setGeometry(x, 6, widths[c] - 2, rowHeight - 2);
        for (int r = 0; r < ParamLoadList::kRows; ++r)
            m_cells[size_t(r)][size_t(c)]->setGeometry(x, 6 + (r + 1) * rowHeight, widths[c] - 2, rowHeight - 2);
        x += widths[c];
    }
    const int y = height() - 40;
    m_memoryTitle->setGeometry(8, y, 110, 28);
    for (int m = 0; m < 3; ++m) m_memories[size_t(m)]->setGeometry(126 + m * 86, y, 80, 28);
}

// ---- byte grid ----------------------------------------------------------------------------------

CHNC21BlkCtrl2::CHNC21BlkCtrl2(QWidget* parent, HncIoByteReader reader) : CColorStaticST(parent), m_reader(std::move(reader)) {}

// Switches the control to one lamp for good; nothing here turns the byte grid back on.
void CHNC21BlkCtrl2::SetSingleLamp(int state) {
    m_single = 1;
    m_singleState = state;
    update();
}

int CHNC21BlkCtrl2::LineHeight() const {
    // Never less than a lamp and its margins: the rows of lamps must not touch.
    const QFontMetrics metrics(GridFont());
    // The lamp sets a floor of 17 pixels; a larger font raises the line above that.
    return std::max(kLampSize + 4, metrics.height() + metrics.leading() - 1);
}

// Returns 0 only before layout, a case the paging object turns into one row. A height of 400 with
// 17-pixel lines gives 23 rows.
int CHNC21BlkCtrl2::GetRowCount() const {
    // A laid-out grid smaller than one line still shows one row: paging never divides by none.
    return height() > 0 ? std::max(1, height() / LineHeight()) : 0;
}

// The page is not checked here. The caller's paging object keeps it in range.
void CHNC21BlkCtrl2::SetPage(int page) {
    m_page = page;
    update();
}

void CHNC21BlkCtrl2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kt::ToQColor(CurrentBkColor()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor red = kt::ToQColor(kRed), yellow = kt::ToQColor(kYellow);
    if (m_single) {
        painter.setBrush(m_singleState ? red : yellow);
        painter.drawEllipse(QRect(1, 1, 13, 13));
        return;
    }
    if (!m_reader) return;
    painter.setFont(GridFont());
    const int line = LineHeight();
    const int rows = GetRowCount();
    for (int i = 0; i < rows; ++i) {
        // With 23 rows, page 2 starts at byte 46.
        const int byte = m_page * rows + i;
        // Cleared for each byte, so a bit the reader leaves untouched shows as clear.
        int bits[8] = {};
        if (!m_reader(m_kind, byte, bits)) break;  // past the image's last byte
        const int top = i * line;
        // The pen is needed for the number only and is removed again below, or the lamps would get
        // a white outline. Both switches therefore belong inside the loop.
        painter.setPen(kt::ToQColor(kWhite));
        painter.drawText(QRect(0, top, kFirstLamp, line), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(kt::FormatText("%03d", {byte})));
        painter.setPen(Qt::NoPen);
        // Bit 7 is leftmost at x 26 and bit 0 is at 26 + 7 × 17 = 145.
        for (int b = 7; b >= 0; --b) {
            painter.setBrush(bits[b] ? yellow : red);
            painter.drawEllipse(QRect(kFirstLamp + (7 - b) * kLampStep, top + 2, kLampSize, kLampSize));
        }
    }
}

// ---- PLC I/O page -------------------------------------------------------------------------------

// The line over both grids: the image's letter over the byte numbers, the bit numbers over the lamps.
class CHNC21PagePLCStatus::Header : public QWidget {
public:
    // The font is borrowed, not copied, so it must outlive the header. A null font leaves the
    // painter's default.
    Header(QWidget* parent, const QFont* font) : QWidget(parent), m_font(font) {
        setObjectName(QStringLiteral("hnc20592"));
    }
    // Takes page coordinates directly, which works because the header starts at the page's left
    // edge.
    void SetGridLefts(int x, int y) {
        m_x = x;
        m_y = y;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (m_font) painter.setFont(*m_font);
        painter.setPen(kt::ToQColor(kWhite));
        // Each digit box is a lamp step wide (17) and starts 2 pixels left of its 13-pixel lamp,
        // so both share the same centre.
        const auto column = [&](int left, const char* letter) {
            painter.drawText(QRect(left, 0, CHNC21BlkCtrl2::kFirstLamp, height()), Qt::AlignLeft | Qt::AlignVCenter, letter);
            for (int b = 7; b >= 0; --b)
                painter.drawText(QRect(left + CHNC21BlkCtrl2::kFirstLamp + (7 - b) * CHNC21BlkCtrl2::kLampStep - 2, 0,
                                       CHNC21BlkCtrl2::kLampStep, height()),
                                 Qt::AlignCenter, QString::number(b));
        };
        column(m_x, "X");
        column(m_y, "Y");
    }

private:
    const QFont* m_font;
    int m_x = 0, m_y = 0;
};

CHNC21PagePLCStatus::CHNC21PagePLCStatus(QWidget* parent, const HncFonts& fonts, const QFont* gridFont, HncIoByteReader reader)
    : QWidget(parent) {
    setObjectName(QStringLiteral("hncPage%1").arg(kTemplateId));
    PaintBlack(this);
    m_title = MakeCell(this, 20633, Cp("PLC输入输出对照:"), kBlack, kWhite, fonts.text);
    m_header = new Header(this, gridFont);
    m_x = new CHNC21BlkCtrl2(this, reader);
    m_y = new CHNC21BlkCtrl2(this, reader);
    for (auto [grid, id] : {std::pair{m_x, 1713}, std::pair{m_y, 1714}}) {
        grid->setObjectName(QStringLiteral("hnc%1").arg(id));
        grid->SetDlgCtrlID(id);
        grid->SetColorsAndFont(kBlack, kWhite, gridFont);
    }
    // Grids start as kind 1, the X image, so only this one needs changing.
    m_y->SetIoKind(0);
    const char* const legend[2] = {"高电平", "低电平"};
    const int lampIds[2] = {1715, 1716}, legendIds[2] = {20634, 20691};
    for (int i = 0; i < 2; ++i) {
        // Created without a reader: in single-lamp mode painting returns before a reader is
        // needed.
        m_lamps[size_t(i)] = new CHNC21BlkCtrl2(this);
        m_lamps[size_t(i)]->setObjectName(QStringLiteral("hnc%1").arg(lampIds[i]));
        m_lamps[size_t(i)]->SetColors(kBlack, kWhite);
        // High shows as a set bit does in the grids (yellow), low as a clear one (red).
        m_lamps[size_t(i)]->SetSingleLamp(i);
        m_legend[size_t(i)] = MakeCell(this, legendIds[i], Cp(legend[i]), kBlack, kWhite, fonts.text);
    }
}

void CHNC21PagePLCStatus::NextPage() {
    // The X grid's row count serves both, as resizeEvent gives them the same height. Both must
    // receive the same page to stay side by side.
    if (!m_paging.NextPage(m_x->GetRowCount())) return;
    m_x->SetPage(m_paging.Page());
    m_y->SetPage(m_paging.Page());
}

void CHNC21PagePLCStatus::PreviousPage() {
    if (!m_paging.PreviousPage()) return;
    m_x->SetPage(m_paging.Page());
    m_y->SetPage(m_paging.Page());
}

// The grids store no bits, so scheduling a repaint is enough to have them read again.
void CHNC21PagePLCStatus::RedrawTables() {
    m_x->update();
    m_y->update();
}

void CHNC21PagePLCStatus::resizeEvent(QResizeEvent*) {
    // Comes to 26 + 8 × 17 + 4 = 166. On a page 640 wide the gap is 142, so the Y grid starts at
    // 320.
    const int gridWidth = CHNC21BlkCtrl2::kFirstLamp + 8 * CHNC21BlkCtrl2::kLampStep + 4;
    int left = 12, gap = std::max(24, (width() - 2 * gridWidth - 24) / 2);
    // A page too narrow for the margin and the gap gives them up before the Y grid's last bits
    // go under the state panel beside it.
    if (left + 2 * gridWidth + gap > width()) {
        // At width 350 the room is 18, giving a margin and a gap of 6 each. Below 332 there is
        // none and the grids touch.
        const int room = std::max(0, width() - 2 * gridWidth);
        left = room / 3;
        gap = room - 2 * left;
    }
    m_title->setGeometry(left, 4, 240, 24);
    m_header->setGeometry(0, 30, width(), 22);
    const int top = 54, bottom = height() - 36;
    m_x->setGeometry(left, top, gridWidth, bottom - top);
    m_y->setGeometry(left + gridWidth + gap, top, gridWidth, bottom - top);
    m_header->SetGridLefts(left, left + gridWidth + gap);
    for (int i = 0; i < 2; ++i) {
        m_lamps[size_t(i)]->setGeometry(left + i * 140, bottom + 8, 16, 16);
        m_legend[size_t(i)]->setGeometry(left + i * 140 + 22, bottom + 4, 100, 24);
    }
}

// ---- register table -----------------------------------------------------------------------------

CHNC21PageParamView::CHNC21PageParamView(QWidget* parent, const HncFonts& fonts, ByteValue value)
    : QWidget(parent), m_value(std::move(value)) {
    setObjectName(QStringLiteral("hncPage%1").arg(kTemplateId));
    PaintBlack(this);
    m_title = MakeCell(this, 20548, "PMC:X", kBlack, kWhite, fonts.text);
    // The template's cell ids, in rows of index and value.
    std::vector<int> ids;
    // The list must hold 84 ids, two for each of the 42 rows: 28 here and four runs of 14 below.
    // The runs are not contiguous, so row 13 ends at 21028 and row 14 starts at 21031.
    for (int id = 21001; id <= 21028; ++id) ids.push_back(id);
    for (int start : {21031, 21046, 21061, 21076})
        for (int id = start; id < start + 14; ++id) ids.push_back(id);
    for (int r = 0; r < RegisterTable::kRows; ++r) {
        m_cells[size_t(r)].first = MakeCell(this, ids[size_t(2 * r)], "", kBlack, kWhite, fonts.text);
        m_cells[size_t(r)].second = MakeCell(this, ids[size_t(2 * r + 1)], "", kBlack, kYellow, fonts.text);
    }
}

// Call this after SetRegister or SetPage, which change only the table's state. The constructor
// does not call it, so the cells stay blank until then.
void CHNC21PageParamView::Fill() {
    static const char kLetters[] = "XYFGRPB";
    // The letter's position is the kind, so 4 shows PMC:R. Any other kind leaves the title as it
    // was.
    if (m_table.Kind() >= 0 && m_table.Kind() < 7) m_title->SetText(std::string("PMC:") + kLetters[m_table.Kind()]);
    const auto rows = m_table.Rows(m_value);
    for (int r = 0; r < RegisterTable::kRows; ++r) {
        m_cells[size_t(r)].first->SetText(rows[size_t(r)].first);
        m_cells[size_t(r)].second->SetText(rows[size_t(r)].second);
    }
}

void CHNC21PageParamView::resizeEvent(QResizeEvent*) {
    m_title->setGeometry(8, 4, 160, 24);
    // Three columns of fourteen rows.
    const int rowHeight = std::max(1, (height() - 36) / 14);
    const int columnWidth = (width() - 16) / 3;
    for (int r = 0; r < RegisterTable::kRows; ++r) {
        // Rows run down each column first: row 20 is in the second column, seventh line.
        const int x = 8 + (r / 14) * columnWidth, y = 32 + (r % 14) * rowHeight;
        m_cells[size_t(r)].first->setGeometry(x, y, columnWidth / 2 - 4, rowHeight - 2);
        m_cells[size_t(r)].second->setGeometry(x + columnWidth / 2, y, columnWidth / 2 - 8, rowHeight - 2);
    }
}
