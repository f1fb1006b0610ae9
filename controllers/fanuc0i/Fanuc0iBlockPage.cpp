/*
 * Shows the executing block and, beside it, the next block or the modal state, in cells that the
 * constructor creates once; later calls change only text, colour, font and visibility.
 * SetExecutingLine just stores the line, and Refresh then takes the blocks from g_ProgramBuffer
 * and the state values from g_FanucLatheSettings and g_pStateParams. Refresh does not touch the G
 * codes of the modal cells: ShowModalCodes writes those. ShowNextBlockView and ShowModalView swap
 * two sets of cells that share the same area, so one of them has to be called after construction.
 */
#include "controllers/fanuc0i/Fanuc0iBlockPage.h"

#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iBlockRows.h"
#include "controllers/fanuc0i/core/Fanuc0iMdiModal.h"
#include "nc/FanucLatheConversion.h"
#include "nc/LumoCFLBuffer.h"
#include "state/StateParams.h"

namespace {

constexpr kt::COLORREF kPageColour = kt::RGB(192, 195, 203), kGreen = kt::RGB(0, 255, 0);

std::string Text(const char* key) { return g_LangFanucPages.GetValueNoMark("Fanuc0iBlockPage", key); }

}  // namespace

// The products are cut to whole pixels: Cell(15, 0, 45, ...) starts at pixel 22 and is 67 wide.
CColorStaticST* CFanuc0iBlockPage::Cell(int x, int y, int w, const char* text, Qt::Alignment align) {
    // The template's dialog units, its twelve rows in the view's 162 pixels.
    return NewPageCell(this, int(x * 1.5), int(y * 1.3), int(w * 1.5), text, align);
}

CFanuc0iBlockPage::CFanuc0iBlockPage(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kt::ToQColor(kPageColour));
    setPalette(palette);
    const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;
    // The titles a little wider than the template's, so that "(CURRNT)" is not cut.
    m_currentTitle = Cell(15, 0, 45, "", left);
    m_nextTitle = Cell(105, 0, 45, "", left);
    // The titles take the row at 0, so the first block row lies at 10. The columns of the next
    // block, from 95 to 160, overlap the modal cells from 110 on, so one set has to be hidden
    // while the other shows.
    for (int r = 0; r < kRows; ++r) {
        const int y = 10 * (r + 1);
        m_current.g[size_t(r)] = Cell(0, y, 15, "", left);
        m_current.address[size_t(r)] = Cell(25, y, 8, "", left);
        m_current.value[size_t(r)] = Cell(45, y, 25, "", right);
        m_next.g[size_t(r)] = Cell(95, y, 15, "", left);
        m_next.address[size_t(r)] = Cell(120, y, 8, "", left);
        m_next.value[size_t(r)] = Cell(135, y, 25, "", right);
    }
    m_modalTitle = Cell(111, 0, 45, "(MODAL)", left);
    for (int k = 0; k < 11; ++k) m_modal[size_t(k)] = Cell(110, 10 * (k + 1), 14, "", left);
    const char* fixed[4] = {"G64", "G18", "G50.2", "G13.1"};
    // Cells 11 to 14 stand in a column of their own and keep these texts; ShowModalCodes writes to
    // the first 11 only.
    for (int k = 0; k < 4; ++k) m_modal[size_t(11 + k)] = Cell(80, 10 * (k + 1), 20, fixed[k], left);
    m_modal[2]->SetText("G69");
    // The entries must keep the order of the enum Value, because Refresh finds its cells by those
    // indexes.
    const struct {
        const char* label;
        int lx, vx, y, lw, vw;
        const char* value;
    } values[kValues] = {{"F", 130, 145, 10, 8, 30, ""},         {"M", 130, 145, 20, 8, 30, ""},
                         {"T", 130, 145, 30, 8, 30, ""},         {"S", 130, 145, 40, 8, 30, ""},
                         {"WX", 130, 150, 60, 20, 25, "0.000"},  {"WZ", 130, 150, 70, 20, 25, "0.000"},
                         {"SRPM", 130, 150, 80, 20, 25, "0"},    {"SSPM", 130, 150, 90, 20, 25, "0"},
                         {"SMAX", 130, 150, 100, 20, 25, "32767"}, {"SACT", 130, 150, 110, 20, 25, "0"}};
    for (size_t i = 0; i < kValues; ++i) {
        m_labels[i] = Cell(values[i].lx, values[i].y, values[i].lw, values[i].label, left);
        m_values[i] = Cell(values[i].vx, values[i].y, values[i].vw, values[i].value, right);
    }
    ApplyColours(0, font());
    // No view chosen yet: all but the modal cells in view.
}

// Besides colours this resets content: the modal cells are hidden and the block cells emptied, and
// it takes ShowModalView and Refresh to bring them back. It uses the title, label and value cells,
// so the constructor calls it last.
void CFanuc0iBlockPage::ApplyColours(int variant, const QFont& font) {
    const bool greenLabels = variant < 3 || variant > 8;
    for (CColorStaticST* c : findChildren<CColorStaticST*>()) {
        c->SetColors(kPageColour, 0);
        c->setFont(font);
    }
    // This has to follow the loop above, which turns every cell's text black and would undo the
    // green.
    for (CColorStaticST* l : m_labels) l->SetColors(kPageColour, greenLabels ? kGreen : 0);
    for (CColorStaticST* m : m_modal) m->hide();
    // Nothing sets the spindle's limit values: they read 0.
    for (Value v : {kSRPM, kSSPM, kSMAX}) m_values[v]->SetText("0");
    ClearBlockCells();
    LoadTitles();
    ShowModalCodes();
}

void CFanuc0iBlockPage::LoadTitles() {
    m_currentTitle->SetText(Text("CUR"));
    m_nextTitle->SetText(Text("NXT"));
    m_modalTitle->SetText(Text("MODAL"));
}

void CFanuc0iBlockPage::SetExecutingLine(int line) {
    m_line = line < 0 || line >= g_ProgramBuffer.CountLines() ? 0 : line;
}

void CFanuc0iBlockPage::ShowModalCodes() {
    const FanucLatheSettings& s = g_FanucLatheSettings;
    const CheckModalTexts t = CheckModalTextsOf(s.hasPlayed ? &s.played : nullptr, s.xOffset);
    // Motion, surface speed, -, feed mode, inch/metric, compensation, fluctuation check, stroke
    // check, drilling, macro modal, work coordinate system.
    const int from[11] = {0, 3, -1, 9, 1, 4, 7, 10, 2, 5, 8};
    // Cell 1, for example, takes text 3; the -1 of cell 2 is skipped, so the "G69" from the
    // constructor stays.
    for (int k = 0; k < 11; ++k)
        if (from[k] >= 0) m_modal[size_t(k)]->SetText(t.g[size_t(from[k])]);
}

void CFanuc0iBlockPage::ClearBlockCells() {
    for (Rows* rows : {&m_current, &m_next})
        for (int r = 0; r < kRows; ++r)
            rows->g[size_t(r)]->SetText(""), rows->address[size_t(r)]->SetText(""), rows->value[size_t(r)]->SetText("");
}

void CFanuc0iBlockPage::FillRows(Rows& rows, const std::string& line) {
    // A block whose brackets do not balance leaves the last split as it stands.
    FanucWordServices::GetWordLetters(line, rows.letters, rows.count, FanucDialect::Lathe);
    FanucWordServices::SplitWords(line, rows.values, rows.count, FanucDialect::Lathe);
    // All 11 rows are written, so words of a longer block shown before do not remain; words past
    // the eleventh have no cell. Letter "G" with value "01" gives "G01" in the first column, while
    // "X" and "50." go to the second and third.
    for (int r = 0; r < kRows; ++r) {
        const bool word = r < rows.count && r < FanucWordServices::kMaxWords;
        const bool g = word && rows.letters[r] == "G";
        rows.g[size_t(r)]->SetText(g ? rows.letters[r] + rows.values[r] : "");
        rows.address[size_t(r)]->SetText(word && !g ? rows.letters[r] : "");
        rows.value[size_t(r)]->SetText(word && !g ? rows.values[r] : "");
    }
}

void CFanuc0iBlockPage::Refresh() {
    LoadTitles();
    const FanucLatheSettings& s = g_FanucLatheSettings;
    const ToolPathPoint* p = s.hasPlayed ? &s.played : nullptr;
    m_values[kF]->SetText(p ? std::to_string(int(p->feed)) : "0");
    m_values[kM]->SetText(p && p->m_nMCode >= 0 ? std::to_string(p->m_nMCode) : "");
    // Only the low eight bits are shown: 0x0103 gives 3.
    m_values[kT]->SetText(std::to_string(p ? p->m_nFanucWord1 & 0xff : 0));
    m_values[kS]->SetText(p ? std::to_string(int(p->speed)) : "0");
    m_values[kSACT]->SetText(std::to_string(g_pStateParams ? int(g_pStateParams->GetRunningSpindleSpeed()) : 0));
    std::string current, next;
    if (!g_ProgramBuffer.GetLine(current, m_line)) return;
    if (!g_ProgramBuffer.GetLine(next, m_line + 1)) return;
    FillRows(m_current, current);
    FillRows(m_next, next);
}

// Only visibility changes; Refresh fills hidden cells too, so a switch of view needs no new texts.
// The executing block stays in view in both.
void CFanuc0iBlockPage::ShowNextBlockView() {
    m_nextTitle->show();
    for (int r = 0; r < kRows; ++r) m_next.g[size_t(r)]->show(), m_next.address[size_t(r)]->show(), m_next.value[size_t(r)]->show();
    m_modalTitle->hide();
    for (size_t i = 0; i < kValues; ++i) m_labels[i]->hide(), m_values[i]->hide();
    for (CColorStaticST* m : m_modal) m->hide();
}

void CFanuc0iBlockPage::ShowModalView() {
    m_nextTitle->hide();
    for (int r = 0; r < kRows; ++r) m_next.g[size_t(r)]->hide(), m_next.address[size_t(r)]->hide(), m_next.value[size_t(r)]->hide();
    m_modalTitle->show();
    for (size_t i = 0; i < kValues; ++i) m_labels[i]->show(), m_values[i]->show();
    for (CColorStaticST* m : m_modal) m->show();
}

std::string CFanuc0iBlockPage::CellText(bool next, int row, int column) const {
    if (row < 0 || row >= kRows) return {};
    const Rows& rows = next ? m_next : m_current;
    const CColorStaticST* c = column == 0 ? rows.g[size_t(row)] : column == 1 ? rows.address[size_t(row)] : rows.value[size_t(row)];
    return c->GetText();
}
std::string CFanuc0iBlockPage::ModalText(int cell) const {
    return cell >= 0 && cell < 15 ? m_modal[size_t(cell)]->GetText() : std::string();
}
std::string CFanuc0iBlockPage::ValueText(Value value) const { return m_values[size_t(value)]->GetText(); }
// isHidden tells whether a cell itself was hidden, so the answer holds while the page is not on
// screen.
bool CFanuc0iBlockPage::NextBlockShown() const { return !m_nextTitle->isHidden() && m_modalTitle->isHidden(); }
// A cell is checked as well as the title, because ApplyColours hides the cells and leaves the
// title.
bool CFanuc0iBlockPage::ModalShown() const { return !m_modalTitle->isHidden() && !m_modal[0]->isHidden(); }
