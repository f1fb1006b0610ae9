/*
 * Shows four editable values as two X/Z pairs, with the relative position below them. The shift
 * object owns the cursor and decides whether an input or move takes effect; the page then repaints
 * only what changed. RefreshValues rewrites the four fields, whereas UpdateTexts rewrites the
 * captions and the position, so a caller needs both for a full update.
 */
#include "controllers/fanuc0i/Fanuc0iWPShiftPage.h"

#include "state/PositionFormat.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iOftCells.h"
#include "ui/ColorStaticST.h"

namespace {

constexpr kt::COLORREF kPageColour = fanuc0i::kOftPageColour;
using fanuc0i::OftCell;

}  // namespace

CFanuc0iWPShiftPage::CFanuc0iWPShiftPage(QWidget* parent) : QWidget(parent) {
    fanuc0i::FillOftPage(this);
    const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;
    // These built-in captions, and the position title below, stand until UpdateTexts puts the
    // language file's texts in their place.
    m_headers[0] = OftCell(this, 2, 1, 60, "(\xc6\xbd\xd2\xc6\xd6\xb5)", left);  // (平移值)
    m_headers[1] = OftCell(this, 103, 0, 60, "(\xb2\xe2\xb6\xa8\xd6\xb5)", left);  // (测定值)
    for (int pair = 0; pair < 2; ++pair) {
        // The second pair repeats the first 100 units to the right: labels at 10 and 110, values
        // at 42 and 142.
        const int lx = pair ? 110 : 10, vx = pair ? 142 : 42;
        OftCell(this, lx, 10, 8, "X", left);
        OftCell(this, lx, 20, 8, "Z", left);
        // A field's index is twice its pair plus its axis, so 0 and 1 are X and Z of the left
        // pair, 2 and 3 those of the right. RefreshValues and the cursor use the same numbering.
        m_fields[size_t(2 * pair)] = OftCell(this, vx, 10, 33, "0.000", right);
        m_fields[size_t(2 * pair + 1)] = OftCell(this, vx, 20, 33, "0.000", right);
    }
    m_positionTitle = OftCell(this, 5, 90, 100, "\xcf\xd6\xd4\xda\xce\xbb\xd6\xc3 (\xcf\xe0\xb6\xd4\xd7\xf8\xb1\xea)", left);  // 现在位置 (相对坐标)
    OftCell(this, 11, 100, 8, "U", left);
    // The "100" here and for W is only a filler until the first UpdateTexts.
    m_position[0] = OftCell(this, 29, 100, 40, "100", right);
    OftCell(this, 80, 100, 8, "W", left);
    m_position[1] = OftCell(this, 98, 100, 40, "100", right);
    PaintField(0, true);
    RefreshValues();
}

void CFanuc0iWPShiftPage::RefreshValues() {
    for (int f = 0; f < 4; ++f) m_fields[size_t(f)]->SetText(fanuc0i::CFanuc0iWorkShift::ValueText(fanuc0i::CFanuc0iWorkShift::Value(f)));
}

void CFanuc0iWPShiftPage::UpdateTexts() {
    m_headers[0]->SetText(g_LangCnc.GetValueNoMark("CFanuc0iWPShiftPage", "OFSVALUE"));
    m_headers[1]->SetText(g_LangCnc.GetValueNoMark("CFanuc0iWPShiftPage", "TSTVALUE"));
    m_positionTitle->SetText(g_LangCnc.GetValueNoMark("CFanuc0iWPShiftPage", "CURPOS"));
    // U is twice the X distance from the relative origin, as the lathe's relative position.
    const AxisPositionInputs::Xyz rel = ComputeAxisPositions(GetAxisPositionInputs(), PositionSet::Relative);
    m_position[0]->SetText(fanuc0i::CFanuc0iWorkShift::PositionText(rel.x));
    m_position[1]->SetText(fanuc0i::CFanuc0iWorkShift::PositionText(rel.z));
}

void CFanuc0iWPShiftPage::InputValue(bool parsed, double value) {
    // The parse flag is tested first, so an unparsed value never reaches the shift object; a
    // refused one leaves the cells as they are.
    if (!parsed || !m_shift.Input(value)) return;
    RefreshValues();
}

void CFanuc0iWPShiftPage::Cursor(fanuc0i::IOftSubPages::Dir d) {
    // Read before the move, because afterwards the shift object knows only the new field.
    const int from = m_shift.Cursor();
    if (!m_shift.Move(d)) return;
    PaintField(from, false);
    PaintField(m_shift.Cursor(), true);
}

void CFanuc0iWPShiftPage::PaintField(int field, bool cursor) {
    CColorStaticST* c = m_fields[size_t(field)];
    cursor ? c->SetColors(0, kPageColour) : c->SetColors(kPageColour, 0);
}

void CFanuc0iWPShiftPage::ApplyLayout(const QFont& font) {
    fanuc0i::StyleOftCells(this, font);
    // The styling covers every cell, the cursor field included, so the mark is painted after it.
    PaintField(m_shift.Cursor(), true);
    update();
}

// The mask keeps the index within the four fields: 5 reads field 1.
std::string CFanuc0iWPShiftPage::FieldText(int field) const { return m_fields[size_t(field & 3)]->GetText(); }
std::string CFanuc0iWPShiftPage::PositionText(int axis) const { return m_position[axis ? 1 : 0]->GetText(); }
std::string CFanuc0iWPShiftPage::HeaderText(int n) const { return m_headers[n ? 1 : 0]->GetText(); }
