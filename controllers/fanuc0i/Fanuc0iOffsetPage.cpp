/*
 * Shows eight rows of the tool offset table and passes key input on to it. CFanuc0iToolOffsets
 * holds the numbers, the list choice and the cursor; this page only mirrors them into cells.
 * Actions that move the cursor note its old cell, let the table move and then repaint through
 * Moved, while actions that write a value return a Result that After turns into a refresh or a
 * warning. The relative position and the headers change only in UpdateTexts.
 */
#include "controllers/fanuc0i/Fanuc0iOffsetPage.h"

#include "state/PositionFormat.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iOftCells.h"
#include "controllers/fanuc0i/core/Fanuc0iWorkShift.h"
#include "platform/MessageBox.h"
#include "state/OutputMessages.h"
#include "ui/ColorStaticST.h"

#include <cstdio>

namespace {

using fanuc0i::CFanuc0iToolOffsets;

constexpr kt::COLORREF kPageColour = fanuc0i::kOftPageColour;
using fanuc0i::OftCell;

}  // namespace

CFanuc0iOffsetPage::CFanuc0iOffsetPage(QWidget* parent) : QWidget(parent) {
    fanuc0i::FillOftPage(this);
    // OftCell scales its arguments by 1.5, but most cells are then placed again in plain pixels. A
    // later move keeps the scaled width, while setGeometry replaces the size as well.
    const Qt::Alignment centre = Qt::AlignHCenter, right = Qt::AlignRight, left = Qt::AlignLeft;
    m_headers[0] = OftCell(this, 5, 0, 30, "\xb7\xac\xba\xc5", centre);  // 番号
    const char* heads[4] = {"X", "Z", "R", "T"};
    // The columns are 59 pixels apart for cells 58 wide, and the rows 15 apart for cells 14 high,
    // which leaves a one-pixel gap. Row 7 starts at y 125 and ends just above the position header
    // at 140.
    const int columnX[4] = {45, 104, 163, 222};
    for (int c = 0; c < 4; ++c) OftCell(this, 0, 0, 0, heads[c], centre)->setGeometry(columnX[c], 2, 58, 14);
    for (int r = 0; r < 8; ++r) {
        m_labels[size_t(r)] = OftCell(this, 5, 10 + 10 * r, 30, "", left);
        m_labels[size_t(r)]->move(4, 20 + 15 * r);
        for (int c = 0; c < 4; ++c) {
            CColorStaticST*& cell = CellAt(r, c);
            cell = OftCell(this, 0, 0, 0, "", right);
            cell->setGeometry(columnX[c], 20 + 15 * r, 58, 14);
        }
    }
    // This caption and the "100" texts below stand only until UpdateTexts writes the real ones.
    m_headers[1] = OftCell(this, 5, 90, 130, "\xcf\xd6\xd4\xda\xce\xbb\xd6\xc3 (\xcf\xe0\xb6\xd4\xd7\xf8\xb1\xea)", left);  // 现在位置 (相对坐标)
    m_headers[1]->move(4, 140);
    OftCell(this, 11, 100, 8, "U", left)->move(16, 155);
    m_position[0] = OftCell(this, 29, 100, 37, "100", right);
    m_position[0]->move(43, 155);
    OftCell(this, 80, 100, 8, "W", left)->move(120, 155);
    m_position[1] = OftCell(this, 99, 100, 37, "100", right);
    m_position[1]->move(148, 155);
    PaintCursor(true);
    Refresh();
}

// Rewrites labels and values from the table without touching colours, so the highlight stays as it
// was painted.
void CFanuc0iOffsetPage::Refresh() {
    for (int r = 0; r < 8; ++r) {
        char label[16];
        // Offset number 7 shows as "G 007" in the geometry list and "W 007" in the wear list.
        std::snprintf(label, sizeof label, "%c %03d", m_table.Geometry() ? 'G' : 'W', m_table.NumberAt(r));
        m_labels[size_t(r)]->SetText(label);
        for (int c = 0; c < 3; ++c) {
            std::string text;
            FormatLength(m_table.Value(r, c), text);
            CellAt(r, c)->SetText(text);
        }
        // The tip is a whole number, so it bypasses the length formatting of X, Z and R.
        CellAt(r, 3)->SetText(std::to_string(m_table.Tip(r)));
    }
}

void CFanuc0iOffsetPage::UpdateTexts() {
    m_headers[0]->SetText(g_LangCnc.GetValueNoMark("CFanuc0iOffsetPage", "NOT"));
    m_headers[1]->SetText(g_LangCnc.GetValueNoMark("CFanuc0iOffsetPage", "POST"));
    // Only x and z are shown, as U and W.
    const AxisPositionInputs::Xyz rel = ComputeAxisPositions(GetAxisPositionInputs(), PositionSet::Relative);
    m_position[0]->SetText(fanuc0i::CFanuc0iWorkShift::PositionText(rel.x));
    m_position[1]->SetText(fanuc0i::CFanuc0iWorkShift::PositionText(rel.z));
}

void CFanuc0iOffsetPage::ShowList(bool geometry) {
    m_table.SetGeometry(geometry);
    Refresh();
}

void CFanuc0iOffsetPage::Page(bool up) {
    if (m_table.PageMove(up)) Refresh();
}

// Needs the cell the cursor has left, as the table already holds the new one. Without the first
// repaint the old cell would stay highlighted. The refresh covers moves that change which offset
// numbers the rows show.
void CFanuc0iOffsetPage::Moved(int fromRow, int fromColumn) {
    CColorStaticST* left = CellAt(fromRow, fromColumn);
    fanuc0i::PaintValueCell(left, m_lightScheme, false);
    PaintCursor(true);
    Refresh();
}

void CFanuc0iOffsetPage::Cursor(fanuc0i::IOftSubPages::Dir d) {
    // Read before Move, which changes both.
    const int row = m_table.Row(), column = m_table.Column();
    if (m_table.Move(d)) Moved(row, column);
}

void CFanuc0iOffsetPage::SearchNumber(int n) {
    const int row = m_table.Row(), column = m_table.Column();
    if (m_table.Search(n)) Moved(row, column);
}

// An ignored key-in changes nothing and a stored one refreshes the cells. Every other result is a
// refusal: its text goes to the output messages and a message box, and the cells are left alone.
void CFanuc0iOffsetPage::After(CFanuc0iToolOffsets::Result r) {
    const char* section = r == CFanuc0iToolOffsets::kTipNumberWarning ? "TOOL" : "FILE";
    switch (r) {
    case CFanuc0iToolOffsets::kIgnored: return;
    case CFanuc0iToolOffsets::kStored: Refresh(); return;
    default: {
        const std::string text = g_LangMain.GetValueNoMark(
            section, r == CFanuc0iToolOffsets::kTipNumberWarning ? "NOSENO" : "MEASURETFORMAT");
        AddOutputWarning(text, 1, 0);
        kt::MessageBox(text);
    }
    }
}

void CFanuc0iOffsetPage::InputValue(const std::string& keyIn, bool add) { After(m_table.Input(keyIn, add)); }

namespace {

// The tool's distance from the work origin, X as a radius.
AxisPositionInputs::Xyz FromWorkOrigin() {
    // Plain differences per axis: P.x 50 with O.x 20 gives 30. The callers use only x and z.
    const AxisPositionInputs in = GetAxisPositionInputs();
    return {in.P.x - in.O.x, in.P.y - in.O.y, in.P.z - in.O.z};
}

}  // namespace

void CFanuc0iOffsetPage::TakeCurrentPosition() {
    const AxisPositionInputs::Xyz d = FromWorkOrigin();
    After(m_table.TakePosition(d.x, d.z));
}

void CFanuc0iOffsetPage::MeasureInput(const std::string& keyIn) {
    const int row = m_table.Row(), column = m_table.Column();
    const AxisPositionInputs::Xyz d = FromWorkOrigin();
    const CFanuc0iToolOffsets::Result r = m_table.Measure(keyIn, d.x, d.z);
    // Measuring can move the cursor to another column. The highlight follows first, so it is
    // already in place when After reports a warning.
    if (m_table.Column() != column) Moved(row, column);
    After(r);
}

// Acts on the table's current cell only; a cell the cursor has left is repainted by Moved.
void CFanuc0iOffsetPage::PaintCursor(bool cursor) {
    fanuc0i::PaintValueCell(CellAt(m_table.Row(), m_table.Column()), m_lightScheme, cursor);
}

void CFanuc0iOffsetPage::ApplyLayout(const QFont& font, int variant) {
    // Must be set before the calls below, which pass it on to the cell painting.
    m_lightScheme = variant >= 5 && variant <= 8;
    // The order matters: this resets every cell to the page colours, including the highlighted
    // one. Then the value cells get their frame and light background, and the cursor is painted
    // last.
    fanuc0i::StyleOftCells(this, font);
    for (CColorStaticST* c : m_cells) fanuc0i::FrameValueCell(c, m_lightScheme);
    PaintCursor(true);
    Refresh();
}

// The masks here and in CellText wrap an index into range instead of failing: row 9 reads row 1,
// column 4 reads column 0.
std::string CFanuc0iOffsetPage::RowLabel(int row) const { return m_labels[size_t(row & 7)]->GetText(); }
std::string CFanuc0iOffsetPage::CellText(int row, int column) const { return m_cells[size_t((row & 7) * 4 + (column & 3))]->GetText(); }
std::string CFanuc0iOffsetPage::PositionText(int axis) const { return m_position[axis ? 1 : 0]->GetText(); }
std::string CFanuc0iOffsetPage::HeaderText(int n) const { return m_headers[n ? 1 : 0]->GetText(); }
