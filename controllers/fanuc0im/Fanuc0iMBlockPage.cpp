/*
 * Lays out a fixed set of text cells and fills them from two globals: the program text in
 * g_LumoCFLBuffer_M gives the current and next block, g_pStateParams the modal codes and values.
 * The next block's grid and the modal fields share the right half, so ShowLowerArea hides one
 * group when it shows the other. SetCurrentBlock only stores a line index; the cells change at the
 * next FillBlocks. The modal G codes are written by ShowModalCodes alone, so a full refresh takes
 * both calls.
 */
#include "controllers/fanuc0im/Fanuc0iMBlockPage.h"

#include "common/GlobalIni.h"
#include "controllers/fanuc0im/PageFields.h"
#include "controllers/fanuc0im/program/ProgramTexts.h"
#include "nc/LumoCFLBuffer_M.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <cstdio>

namespace {

constexpr int kRowHeight = 12, kTop = 16;

std::string Number(int value) {
    // The longest 32-bit value, -2147483648, takes 12 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

CFanuc0iMBlockPage::CFanuc0iMBlockPage(const QFont& font, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fanuc0iMBlockPage"));
    auto field = [this, &font](int x, int y, int w, Qt::Alignment align, const char* text = "") {
        return AddPageField(this, font, QRect(x, y, w, kRowHeight), align, text);
    };
    // The current block at the left, the next block or the modal state at the right.
    m_currentTitle = field(5, 0, 140, Qt::AlignLeft);
    m_nextTitle = field(155, 0, 140, Qt::AlignLeft);
    m_modalTitle = field(155, 0, 140, Qt::AlignLeft, "(MODAL)");
    for (int r = 0; r < 11; ++r) {
        const int y = kTop + r * kRowHeight;
        for (int side = 0; side < 2; ++side) {
            std::array<Column, 3>& cells = side == 0 ? m_current : m_next;
            // Side 1 starts at 155, in line with the right-hand titles.
            const int x = 5 + 150 * side;
            cells[0][size_t(r)] = field(x, y, 44, Qt::AlignLeft);
            cells[1][size_t(r)] = field(x + 46, y, 16, Qt::AlignLeft);
            cells[2][size_t(r)] = field(x + 64, y, 78, Qt::AlignLeft);
        }
    }
    static constexpr const char* kLastTwo[2] = {"G40.1", "G25"};
    // Three fields to a row: k = 16 gives column 1 of row 5, so x = 203 and y = 76. Fields 16 and
    // 17 get their fixed texts here, and ShowModalCodes leaves them alone.
    for (size_t k = 0; k < m_gFields.size(); ++k)
        m_gFields[k] = field(155 + 48 * int(k % 3), kTop + kRowHeight * int(k / 3), 46, Qt::AlignLeft, k >= 16 ? kLastTwo[k - 16] : "");
    static constexpr const char* kLabels[5] = {"F", "H", "D", "T", "S"};
    for (size_t i = 0; i < 5; ++i) {
        // The 18 G fields fill rows 0 to 5, so the values start at row 6, y = 88.
        const int y = kTop + kRowHeight * (6 + int(i));
        m_labels[i] = field(155, y, 14, Qt::AlignLeft, kLabels[i]);
        m_values[i] = field(172, y, 70, Qt::AlignLeft);
    }
    // ApplyColors paints and refills every cell, so it has to come after all of them are created.
    ApplyColors(0);
    ShowLowerArea(false);
}

void CFanuc0iMBlockPage::SetCurrentBlock(int index) {
    // The index is clamped against the text as it is now; a program that gets shorter later does
    // not move m_block until the next call.
    m_block = fanuc0im::ClampBlockIndex(index, fanuc0im::CBufferText(g_LumoCFLBuffer_M).LineCount());
}

void CFanuc0iMBlockPage::ShowModalCodes() {
    const CStateParams* state = g_pStateParams;
    if (!state) return;
    char text[16];
    for (size_t k = 0; k < 16; ++k) {
        // Two digits at least: 1 reads G01, 54 reads G54.
        std::snprintf(text, sizeof text, "G%02d", int(state->m_fanucMill.modal.gCodes[k]));
        m_gFields[k]->SetText(text);
    }
}

void CFanuc0iMBlockPage::FillBlocks() {
    if (const CStateParams* state = g_pStateParams) {
        const FanucModalState& m = state->m_fanucMill.modal;
        m_values[0]->SetText(Number(int(m.feed)));
        // H and D show blank for 0, while T, F and S show the 0.
        m_values[1]->SetText(m.h == 0 ? std::string() : Number(m.h));
        m_values[2]->SetText(m.d == 0 ? std::string() : Number(m.d));
        m_values[3]->SetText(Number(m.t));
        m_values[4]->SetText(Number(int(m.spindleSpeed)));
    }
    fanuc0im::CBufferText text(g_LumoCFLBuffer_M);
    fanuc0im::BlockGrid current, next;
    // On failure both grids and the titles keep their old texts, although the modal values above
    // are already renewed. A caller that wants empty cells calls ClearGrids first.
    if (!fanuc0im::FillBlockGrids(text, m_block, current, next)) return;
    ShowGrid(m_current, current);
    ShowGrid(m_next, next);
    SetTitles();
}

void CFanuc0iMBlockPage::ShowGrid(const std::array<Column, 3>& cells, const fanuc0im::BlockGrid& grid) {
    for (size_t r = 0; r < grid.size(); ++r) {
        // Cells are indexed by column, then row, with no range check, so the grid may not have
        // more rows than the 11 of a Column.
        cells[0][r]->SetText(grid[r].g);
        cells[1][r]->SetText(grid[r].address);
        cells[2][r]->SetText(grid[r].value);
    }
}

void CFanuc0iMBlockPage::ClearGrids() {
    for (const std::array<Column, 3>* side : {&m_current, &m_next})
        for (const Column& column : *side)
            for (CColorStaticST* cell : column) cell->SetText("");
}

void CFanuc0iMBlockPage::SetTitles() {
    m_currentTitle->SetText("(" + g_LangFanucPages.GetValueNoMark("CFanuc0iBlockPage", "CURB") + ")");
    m_nextTitle->SetText("(" + g_LangFanucPages.GetValueNoMark("CFanuc0iBlockPage", "NEXTB") + ")");
}

void CFanuc0iMBlockPage::ApplyColors(int variant) {
    // Variants 3, 4 and 5 get the light background with all text black; the colours passed to
    // paint count only for the others.
    const bool light = variant == 3 || variant == 4 || variant == 5;
    const kt::COLORREF background = light ? kt::RGB(192, 195, 203) : kt::RGB(64, 64, 64);
    const kt::COLORREF black = kt::RGB(0, 0, 0);
    auto paint = [&](CColorStaticST* f, kt::COLORREF dark) { f->SetColors(background, light ? black : dark); };
    for (CColorStaticST* t : {m_currentTitle, m_nextTitle, m_modalTitle}) paint(t, kt::RGB(0, 155, 155));
    for (const std::array<Column, 3>* side : {&m_current, &m_next})
        for (const Column& column : *side)
            for (CColorStaticST* cell : column) paint(cell, kt::RGB(0, 155, 155));
    for (CColorStaticST* g : m_gFields) paint(g, kt::RGB(255, 255, 255));
    for (CColorStaticST* l : m_labels) paint(l, kt::RGB(0, 255, 0));
    for (CColorStaticST* v : m_values) paint(v, kt::RGB(255, 255, 255));
    setAutoFillBackground(true);
    QPalette pal = palette();
    // A COLORREF keeps red in the lowest byte: RGB(192, 195, 203) is 0xCBC3C0, and the lowest byte
    // C0 gives back 192.
    pal.setColor(QPalette::Window, QColor(int(background & 0xFF), int((background >> 8) & 0xFF), int((background >> 16) & 0xFF)));
    setPalette(pal);
    // Cleared first, because FillBlocks can return without writing the grids.
    ClearGrids();
    FillBlocks();
}

void CFanuc0iMBlockPage::ShowLowerArea(bool next) {
    m_nextShown = next;
    m_modalTitle->setVisible(!next);
    for (CColorStaticST* g : m_gFields) g->setVisible(!next);
    for (size_t i = 0; i < 5; ++i) m_labels[i]->setVisible(!next), m_values[i]->setVisible(!next);
    m_nextTitle->setVisible(next);
    for (const Column& column : m_next)
        for (CColorStaticST* cell : column) cell->setVisible(next);
    // The titles are looked up at every call, so a changed language text appears with the next
    // switch or fill.
    SetTitles();
}

void CFanuc0iMBlockPage::ShowModalDisplay() {
    // Only the G codes are renewed here; F, H, D, T and S still show what the last FillBlocks
    // wrote.
    ShowModalCodes();
    ShowLowerArea(false);
}

void CFanuc0iMBlockPage::ShowNextBlockDisplay() { ShowLowerArea(true); }

std::string CFanuc0iMBlockPage::CellText(bool next, int row, int column) const {
    // Row and column are not checked: the caller keeps row within 0 to 10 and column within 0 to
    // 2.
    return (next ? m_next : m_current)[size_t(column)][size_t(row)]->text().toStdString();
}

std::string CFanuc0iMBlockPage::TitleText(bool next) const { return (next ? m_nextTitle : m_currentTitle)->text().toStdString(); }

std::string CFanuc0iMBlockPage::ValueText(int n) const { return m_values[size_t(n)]->text().toStdString(); }

// Fields 16 and 17 return the fixed G40.1 and G25 whatever the modal state is.
std::string CFanuc0iMBlockPage::GFieldText(int k) const { return m_gFields[size_t(k)]->text().toStdString(); }
