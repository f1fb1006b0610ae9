/*
 * Builds, places and fills the windows of the program page, copying a bound model into child
 * controls. The constructors create the controls, Layout gives them fixed pixel positions and ends
 * in RefreshFromModel, and RefreshTexts first lets the model renew its language strings and then
 * refreshes too. Bind has to come before a refresh can show anything, because RefreshFromModel
 * returns at once without a model. Data flows one way, from model to controls; nothing here writes
 * typed input back. The registration at the end puts these windows in front of the factory that
 * was set before.
 */
#include "controllers/sinumerik802s/dialogs/gui/SinumerikProgramWindows.h"

#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SEdit.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENSEdit.h"
#include "controllers/sinumerik802s/controls/gui/SIMENSScrollBar.h"
#include "controllers/sinumerik802s/dialogs/C802SCycleEditor.h"
#include "controllers/sinumerik802s/dialogs/C802SProgramLists.h"
#include "controllers/sinumerik802s/dialogs/gui/SinumerikDialogWindows.h"
#include "controllers/sinumerik802s/dialogs/gui/ScreenWindowParts.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Resources.h"
#include "ui/ColorStaticST.h"

#include <QLabel>

namespace {

using namespace screen_colours;
constexpr kt::COLORREF kBlack = kt::RGB(0, 0, 0);
// Background of the selected line in the insert lists, under black text; the two-column lists mark
// theirs with kGrey and kGreen instead.
constexpr kt::COLORREF kChosen = kt::RGB(25, 255, 25);
constexpr kt::COLORREF kFieldHighlight = kt::RGB(255, 0, 25);

using screen_parts::Cell;
using screen_parts::FillWhite;

// Leaves a control alone when its text is the same. A caller that has changed the colours
// therefore has to call update() itself.
void SetIfChanged(CColorStaticST& cell, const std::string& text) {
    if (cell.GetText() != text) cell.SetText(text);
}

}  // namespace

// ---- two-column lists --------------------------------------------------------------------------

C802STwoColumnListWindow::C802STwoColumnListWindow(int templateId, const QFont& font, QWidget* parent)
    : CSinumerikScreenDialog(templateId, parent) {
    FillWhite(*this);
    m_nameHeader = Cell(this, kGrey, kGreen, font);
    m_typeHeader = Cell(this, kGrey, kGreen, font);
    for (auto& row : m_cells)
        for (auto*& cell : row) cell = Cell(this, kWhite, kBlue, font);
    m_scroll = new CSIMENSScrollBar(this);
    m_scroll->SetBkColor(kGrey);
}

// Row r starts at 16 + 16 * r, so row 7 covers 128 to 144, where the bar (16 + 128) ends as well.
// The type cells stop at 286 to leave 14 pixels for the bar, while the header above runs on to
// 300.
void C802STwoColumnListWindow::Layout() {
    m_nameHeader->setGeometry(0, 0, 140, 15);
    m_typeHeader->setGeometry(140, 0, 160, 15);
    for (int r = 0; r < 8; ++r) {
        m_cells[size_t(r)][0]->setGeometry(0, 16 + 16 * r, 140, 16);
        m_cells[size_t(r)][1]->setGeometry(140, 16 + 16 * r, 146, 16);
    }
    m_scroll->SetWindowPosSize(286, 16, 14, 128);
    // A virtual call that reaches the list class derived from this one, so the rows are filled as
    // soon as they are placed.
    RefreshFromModel();
}

void C802STwoColumnListWindow::ShowRows(const std::string& nameHeader, const std::string& typeHeader,
                                        const std::array<std::array<std::string, 2>, 8>& rows, int selected,
                                        int scrollMax, int scrollPos) {
    SetIfChanged(*m_nameHeader, nameHeader);
    SetIfChanged(*m_typeHeader, typeHeader);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 2; ++c) {
            CColorStaticST& cell = *m_cells[size_t(r)][size_t(c)];
            // selected is a row on the screen, 0 to 7; any other value leaves the eight rows
            // unmarked.
            if (r == selected) cell.SetColors(kGrey, kGreen);
            else cell.SetColors(kWhite, kBlue);
            SetIfChanged(cell, rows[size_t(r)][size_t(c)]);
            // Needed when the selection moves over unchanged text: SetIfChanged then does nothing
            // and just the colours differ.
            cell.update();
        }
    // scrollMax is the last position, not a count. The range goes first so that the position is
    // set against the new limits.
    m_scroll->SetRange(0, scrollMax);
    m_scroll->SetPos(scrollPos);
    update();
}

C802SPrgListWindow::C802SPrgListWindow(const QFont& font, QWidget* parent)
    : C802STwoColumnListWindow(C802SPrgListDlg::kTemplateId, font, parent) {}

void C802SPrgListWindow::RefreshTexts() {
    // The headers live in the model, so they must be reloaded before the refresh copies them.
    if (m_model) m_model->LoadTexts();
    RefreshFromModel();
}

void C802SPrgListWindow::RefreshFromModel() {
    if (!m_model) return;
    std::array<std::array<std::string, 2>, 8> rows;
    for (int r = 0; r < 8; ++r) m_model->RowText(r, rows[size_t(r)][0], rows[size_t(r)][1]);
    // Two different positions are passed: m_nCurRow marks the line on the screen, SelectedIndex()
    // places the bar within the whole list.
    ShowRows(m_model->m_strNameHeader, m_model->m_strTypeHeader, rows, m_model->m_nCurRow, m_model->ScrollMax(),
             m_model->SelectedIndex());
}

C802SCycleListWindow::C802SCycleListWindow(const QFont& font, QWidget* parent)
    : C802STwoColumnListWindow(C802SCycleListDlg::kTemplateId, font, parent) {}

void C802SCycleListWindow::RefreshTexts() {
    if (m_model) m_model->LoadTexts();
    RefreshFromModel();
}

void C802SCycleListWindow::RefreshFromModel() {
    if (!m_model) return;
    std::array<std::array<std::string, 2>, 8> rows;
    for (int r = 0; r < 8; ++r) rows[size_t(r)] = {m_model->RowName(r), m_model->RowType(r)};
    // The bar runs from 0 to kEntries - 1, the index of the last entry.
    ShowRows(m_model->m_strNameHeader, m_model->m_strTypeHeader, rows, m_model->m_nCurRow,
             C802SCycleListDlg::kEntries - 1, m_model->SelectedEntry());
}

// ---- cycle form --------------------------------------------------------------------------------

C802SCycleEditorWindow::C802SCycleEditorWindow(const QFont& font, QWidget* parent)
    : CSinumerikScreenDialog(C802SCycleEditor::kTemplateId, parent) {
    FillWhite(*this);
    m_title = Cell(this, kGrey, kBlack, font);
    m_help = Cell(this, kGrey, kBlack, font);
    for (auto*& label : m_labels) label = Cell(this, kWhite, kBlack, font);
    for (auto*& field : m_fields) {
        field = new CSIEMENSEdit(this);
        field->SetColorsAndFont(kGrey, kBlack, &font);
        field->SetColors(kWhite, kFieldHighlight);
    }
    // Qt deletes the label together with its parent window.
    m_picture = new QLabel(this);
    m_scroll = new CSIMENSScrollBar(this);
    m_scroll->SetBkColor(kGrey);
}

// The six rows are 17 pixels apart from y = 22, the last at 107. The bar's height of 102 is 6 *
// 17, so it spans the rows and ends above the help line at 128.
void C802SCycleEditorWindow::Layout() {
    m_title->setGeometry(0, 0, 300, 16);
    m_picture->setGeometry(0, 18, 149, 97);
    for (int i = 0; i < 6; ++i) {
        const int y = 22 + 17 * i;
        m_labels[size_t(i)]->setGeometry(160, y, 40, 15);
        m_fields[size_t(i)]->SetWindowPosSize(210, y, 70, 15);
    }
    m_scroll->SetWindowPosSize(285, 22, 15, 102);
    m_help->setGeometry(10, 128, 290, 16);
    RefreshFromModel();
}

void C802SCycleEditorWindow::RefreshTexts() {
    // ReloadTexts renews the title and help but keeps typed values, caret and scroll position, so
    // switching language in the middle of an entry loses nothing.
    if (m_model) m_model->ReloadTexts();
    RefreshFromModel();
}

void C802SCycleEditorWindow::RefreshFromModel() {
    if (!m_model) return;
    SetIfChanged(*m_title, m_model->m_strTitle);
    SetIfChanged(*m_help, m_model->m_strHelp);
    for (int i = 0; i < 6; ++i) {
        // An empty label marks a row without a parameter; its label and field are hidden together.
        const bool shown = !m_model->m_labels[size_t(i)].empty();
        m_labels[size_t(i)]->setVisible(shown);
        m_fields[size_t(i)]->setVisible(shown);
        SetIfChanged(*m_labels[size_t(i)], m_model->m_labels[size_t(i)]);
        const sinumerik::SinumerikParameterField& from = m_model->m_fields[size_t(i)];
        CSIEMENSEdit& to = *m_fields[size_t(i)];
        // The model's field is plain data and the control a widget, so text, caret and state are
        // copied one by one. Writing the members directly triggers no repaint, hence the update()
        // after them.
        to.m_strText = from.m_strText;
        to.m_nCursor = from.m_nCursor;
        to.m_nState = from.m_nState;
        to.update();
    }
    // The bitmap is loaded again just when its number changes, not at each keystroke. m_nPicture
    // starts at 0, so a model still at 0 leaves the picture empty.
    if (m_nPicture != m_model->m_nPicture) {
        m_nPicture = m_model->m_nPicture;
        m_picture->setPixmap(kt::LoadBitmapResource(m_nPicture));
    }
    m_scroll->SetRange(0, m_model->m_nScrollMax);
    // Here m_nCurRow counts through the cycle's whole table, not the visible lines: with eleven
    // parameters it runs from 0 to 10, and m_nScrollMax is 10.
    m_scroll->SetPos(m_model->m_nCurRow);
    update();
}

// ---- insert list -------------------------------------------------------------------------------

C802SPrgInsertWindow::C802SPrgInsertWindow(const QFont& font, QWidget* parent)
    : CSinumerikScreenDialog(C802SPrgInsertDlg::kTemplateId, parent) {
    // The two lists sit in separate containers, so the cycle names can be hidden or raised as one
    // piece over the functions.
    m_functions = new QWidget(this);
    FillWhite(*m_functions);
    m_header = Cell(m_functions, kGrey, kBlack, font);
    for (int r = 0; r < 7; ++r) {
        m_rows[size_t(r)] = Cell(m_functions, kWhite, kBlack, font);
        // The row texts are set once, here; later refreshes change the colours, the header and the
        // visibility of the cycle list.
        m_rows[size_t(r)]->SetText(C802SPrgFunInsertDlg::RowText(r));
    }
    m_cycles = new QWidget(this);
    FillWhite(*m_cycles);
    for (int r = 0; r < 5; ++r) {
        m_cycleRows[size_t(r)] = Cell(m_cycles, kWhite, kBlack, font);
        m_cycleRows[size_t(r)]->SetText(C802SCycInsertDlg::kNames[size_t(r)]);
    }
    // A child widget appears with its parent unless it was hidden explicitly.
    m_cycles->hide();
}

// The row coordinates are relative to their container. The cycle list at x = 110 overlaps the
// function list, which reaches to 200. Function rows are 15 high at a pitch of 16, leaving a white
// line between them.
void C802SPrgInsertWindow::Layout() {
    m_functions->setGeometry(3, 3, 197, 141);
    m_header->setGeometry(0, 0, 197, 16);
    for (int r = 0; r < 7; ++r) m_rows[size_t(r)]->setGeometry(0, 16 + 16 * r, 197, 15);
    m_cycles->setGeometry(110, 3, 82, 124);
    for (int r = 0; r < 5; ++r) m_cycleRows[size_t(r)]->setGeometry(0, 15 * r, 80, 15);
    RefreshFromModel();
}

void C802SPrgInsertWindow::RefreshTexts() {
    if (m_model) m_model->m_functions.UpdateHeader();
    RefreshFromModel();
}

void C802SPrgInsertWindow::RefreshFromModel() {
    if (!m_model) return;
    SetIfChanged(*m_header, m_model->m_functions.m_strHeader);
    for (int r = 0; r < 7; ++r) {
        if (r == m_model->m_functions.m_nSel) m_rows[size_t(r)]->SetColors(kChosen, kBlack);
        else m_rows[size_t(r)]->SetColors(kWhite, kBlack);
        m_rows[size_t(r)]->update();
    }
    for (int r = 0; r < 5; ++r) {
        if (r == m_model->m_cycles.m_nSel) m_cycleRows[size_t(r)]->SetColors(kChosen, kBlack);
        else m_cycleRows[size_t(r)]->SetColors(kWhite, kBlack);
        m_cycleRows[size_t(r)]->update();
    }
    m_cycles->setVisible(m_model->m_bCycleListActive != 0);
    // Brings the cycle list in front of the function list it overlaps.
    if (m_model->m_bCycleListActive) m_cycles->raise();
    update();
}

// ---- search box --------------------------------------------------------------------------------

C802SPrgSearchWindow::C802SPrgSearchWindow(const QFont& font, QWidget* parent)
    : CSinumerikScreenDialog(C802SPrgSearchDlg::kTemplateId, parent) {
    FillWhite(*this);
    m_title = Cell(this, kGrey, kBlack, font);
    m_label = Cell(this, kWhite, kBlack, font);
    m_input = new CSIEMENS802SEdit(this);
    m_input->SetColorsAndFont(kGrey, kBlack, &font);
}

void C802SPrgSearchWindow::Layout() {
    m_title->setGeometry(0, 0, 300, 16);
    m_label->setGeometry(0, 20, 300, 16);
    m_input->SetWindowPosSize(40, 40, 100, 16);
    // Part of the layout, so the input is activated anew each time the window is placed.
    m_input->Activate();
    RefreshFromModel();
}

void C802SPrgSearchWindow::RefreshTexts() {
    if (m_model) m_model->LoadTexts();
    RefreshFromModel();
}

void C802SPrgSearchWindow::RefreshFromModel() {
    if (!m_model) return;
    SetIfChanged(*m_title, m_model->m_strTitle);
    SetIfChanged(*m_label, m_model->m_strLabel);
    if (m_input->m_strText != m_model->m_input.m_strText) m_input->SetText(m_model->m_input.m_strText);
    // Copied after the text, so the model's caret position is the one that stands.
    m_input->m_nCursor = m_model->m_input.m_nCursor;
    m_input->update();
    update();
}

// ---- registration ------------------------------------------------------------------------------

void RegisterSinumerikProgramWindows() {
    // Fetched before SetFactory replaces it. Fetching it later would make the new factory fall
    // back on itself.
    CSinumerikScreenDialog::Factory previous = CSinumerikScreenDialog::GetFactory();
    CSinumerikScreenDialog::SetFactory(
        [previous](int templateId, QWidget* parent) -> std::unique_ptr<CSinumerikScreenDialog> {
            // The font comes from the panel. A parent of another type, or null, gives null here
            // and is passed on to the previous factory.
            auto* panel = dynamic_cast<CSIEMENS802SCRTDlg*>(parent);
            if (panel) {
                const QFont& font = panel->m_fontA;
                switch (templateId) {
                // The new window has no model yet; until Bind is called its refreshes do nothing.
                case C802SPrgListDlg::kTemplateId: return std::make_unique<C802SPrgListWindow>(font, parent);
                case C802SCycleListDlg::kTemplateId: return std::make_unique<C802SCycleListWindow>(font, parent);
                case C802SCycleEditor::kTemplateId: return std::make_unique<C802SCycleEditorWindow>(font, parent);
                case C802SPrgInsertDlg::kTemplateId: return std::make_unique<C802SPrgInsertWindow>(font, parent);
                case C802SPrgSearchDlg::kTemplateId: return std::make_unique<C802SPrgSearchWindow>(font, parent);
                default: break;
                }
            }
            // Other template numbers go down the chain, and with no earlier factory the answer is
            // null.
            return previous ? previous(templateId, parent) : nullptr;
        });
}
