/*
 * Builds nine fixed rows of cells once and then only rewrites, hides or recolours them. The
 * settings object keeps the page and row; the cells just mirror it. A cursor step unmarks the old
 * value, moves, then marks the new one, and rewrites the rows only when the step changed the page.
 * Values are read through a static function, so they don't belong to this widget.
 */
#include "controllers/fanuc0i/Fanuc0iSettingPage.h"

#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iOftCells.h"
#include "ui/ColorStaticST.h"

#include <string>

namespace {

using fanuc0i::CFanuc0iSettings;
using fanuc0i::OftCell;

constexpr kt::COLORREF kPageColour = fanuc0i::kOftPageColour;
constexpr kt::COLORREF kLightCell = kt::RGB(213, 213, 213);
// Indexed by row and used on page 0 only; the mirror-image page gives its rows one common hint.
const char* const kHints[9] = {"(0:DISABLE 1:ENABLE)", "(0:OFF 1:ON)",       "(0:EIA 1:ISO)",
                               "(0:MM 1:INCH)",        "(0-3:CHANNEL NO.)",  "(0:OFF 1:ON)",
                               "(0:NO CNV 1:F10/11)",  "(PROGRAM NO.)",      "(SEQUENCE NO.)"};

// Row 2's caption is fixed; the others come from the language file.
std::string Caption(int row) {
    if (row == 2) return "PUNCH CODE";
    return g_LangCnc.GetValueNoMark("Fanuc0iSettingPage", ("TITLE" + std::to_string(row)).c_str());
}

}  // namespace

CFanuc0iSettingPage::CFanuc0iSettingPage(QWidget* parent) : QWidget(parent) {
    fanuc0i::FillOftPage(this);
    for (int r = 0; r < 9; ++r) {
        // Rows stand 10 units apart, from 5 for row 0 to 85 for row 8.
        const int y = 5 + 10 * r;
        Row& row = m_rows[size_t(r)];
        // The captions are wider than the template's 63 units, so that "PARAMETER WRITE" fits
        // the screen font; "=" and the value move right within the hint's margin.
        row.caption = OftCell(this, 3, y, 72, "", Qt::AlignLeft);
        row.equals = OftCell(this, 75, y, 8, "=", Qt::AlignHCenter);
        row.value = OftCell(this, 87, y, 16, "0", Qt::AlignRight);
        row.value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        row.hint = OftCell(this, 107, y, 80, "", Qt::AlignLeft);
    }
    Mark(true);
    Refresh();
}

void CFanuc0iSettingPage::Refresh() {
    const int page = m_settings.Page();
    for (int r = 0; r < 9; ++r) {
        const Row& row = m_rows[size_t(r)];
        // Rows past the page's count are hidden and keep their old texts. The comparison uses
        // visibility relative to this page, so it also works while the page itself is hidden.
        const bool shown = r < CFanuc0iSettings::RowsOf(page);
        for (CColorStaticST* c : {row.caption, row.equals, row.value, row.hint})
            if (c->isVisibleTo(this) != shown) c->setVisible(shown);
        if (!shown) continue;
        row.caption->SetText(page == 0 ? Caption(r) : r == 0 ? "MIRROR IMAGE X" : "MIRROR IMAGE Z");
        row.hint->SetText(page == 0 ? kHints[r] : "(0:OFF 1:ON)");
        row.value->SetText(std::to_string(CFanuc0iSettings::Value(page, r)));
    }
}

void CFanuc0iSettingPage::Mark(bool cursor) {
    // The row is taken from the settings at the moment of the call, so the old cell must be
    // unmarked before the settings move.
    CColorStaticST* c = m_rows[size_t(m_settings.Row())].value;
    // The cursor is shown by swapping the cell's two colours.
    cursor ? c->SetColors(0, kPageColour) : c->SetColors(kPageColour, 0);
}

void CFanuc0iSettingPage::Moved(bool pageChanged) {
    Mark(true);
    if (pageChanged) Refresh();
}

void CFanuc0iSettingPage::CursorDown() {
    Mark(false);
    Moved(m_settings.Down());
}

void CFanuc0iSettingPage::CursorUp() {
    Mark(false);
    Moved(m_settings.Up());
}

void CFanuc0iSettingPage::PageMove() {
    // Unlike the cursor steps, this one remembers the row first and touches colours only if the
    // page change moved the cursor. The texts are rewritten either way.
    const int row = m_settings.Row();
    m_settings.PageMove();
    if (m_settings.Row() != row) {
        m_rows[size_t(row)].value->SetColors(kPageColour, 0);
        Mark(true);
    }
    Refresh();
}

CFanuc0iSettings::InputResult CFanuc0iSettingPage::Input(const std::string& keyIn, double workOriginX, double workOriginZ) {
    const CFanuc0iSettings::InputResult r = m_settings.Input(keyIn, workOriginX, workOriginZ);
    // The rows are rewritten whatever the result, so the cells show what the settings hold after a
    // refused input too.
    Refresh();
    return r;
}

void CFanuc0iSettingPage::ApplyLayout(const QFont& font, int variant) {
    const bool light = variant >= 5 && variant <= 8;
    for (const Row& row : m_rows) {
        for (CColorStaticST* c : {row.caption, row.equals, row.value, row.hint}) {
            c->SetColors(kPageColour, 0);
            c->setFont(font);
        }
        // This must follow the loop above, which gives the value cell the page colour as well.
        if (light) row.value->SetColors(kLightCell, 0);
    }
    // The framed looks mark no row until the cursor moves; the plain looks mark row 0.
    if (!light) m_rows[0].value->SetColors(0, kPageColour);
    Refresh();
}

// The four readers wrap the row, so 9 reads row 0 again.
std::string CFanuc0iSettingPage::CaptionText(int row) const { return m_rows[size_t(row % 9)].caption->GetText(); }
std::string CFanuc0iSettingPage::ValueText(int row) const { return m_rows[size_t(row % 9)].value->GetText(); }
std::string CFanuc0iSettingPage::HintText(int row) const { return m_rows[size_t(row % 9)].hint->GetText(); }
bool CFanuc0iSettingPage::RowVisible(int row) const { return m_rows[size_t(row % 9)].value->isVisibleTo(this); }
